// Windows-1252 text as stored in records and legacy files. Qt 6 without ICU has no such codec,
// so this one table converts both ways. The five codes Windows leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control of the same value, so every byte round-trips.
#pragma once

#include <QByteArray>
#include <QString>

namespace Cp1252 {

// One byte to its Unicode character.
char16_t toUnicode(unsigned char byte);
// One character to its byte; characters outside the code page become '?'.
unsigned char fromUnicode(QChar ch);
// True when the character has a byte of its own in the code page.
bool representable(QChar ch);
// True when every character of the text has a byte: stored, it reads back as the same text.
bool representable(const QString& text);

QString toUnicode(const QByteArray& bytes);
QString toUnicode(const char* bytes, qsizetype length);
// One byte per character: a character beyond U+FFFF (two UTF-16 halves) becomes one '?'.
QByteArray fromUnicode(const QString& text);

// Text of unknown origin (files, server answers): bytes that form valid UTF-8 are UTF-8, anything
// else is Windows-1252. Pure ASCII takes the short way.
QString utf8OderAnsi(const QByteArray& bytes);

} // namespace Cp1252
