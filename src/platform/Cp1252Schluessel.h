// Key strings of the legacy ISAM files as bytes. A key string mixes two things: text parts,
// which the files hold in Windows-1252 (so "€", "Œ" or "š" are the single bytes 0x80, 0x8C,
// 0x9A), and number parts, which are raw bytes already carried one per character. Characters
// up to U+00FF therefore stand for their own byte, every other character goes through the code
// page ('?' when it has no byte there). Writing and searching a key use the same conversion,
// so a key the sibling product wrote is found again.
#pragma once

#include <QByteArray>
#include <QString>

namespace Cp1252 {

QByteArray schluesselBytes(const QString& key);
// The way back for keys read from an index: one character per byte, so the number parts stay
// as they are and the result converts to the same bytes again.
QString schluesselText(const QByteArray& bytes);

} // namespace Cp1252
