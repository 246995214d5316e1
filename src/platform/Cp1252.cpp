#include "platform/Cp1252.h"

#include <QStringDecoder>

#include <array>

namespace {

// 0x80..0x9F; all other bytes equal their Unicode code point.
// clang-format off
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

int byteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

} // namespace

namespace Cp1252 {

char16_t toUnicode(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? kHigh[byte - 0x80] : char16_t(byte);
}

unsigned char fromUnicode(QChar ch)
{
    const int b = byteOf(ch.unicode());
    return b < 0 ? '?' : static_cast<unsigned char>(b);
}

bool representable(QChar ch)
{
    return byteOf(ch.unicode()) >= 0;
}

bool representable(const QString& text)
{
    for (QChar c : text)
        if (!representable(c))
            return false;
    return true;
}

QString toUnicode(const char* bytes, qsizetype length)
{
    QString out(length, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < length; ++i)
        d[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

QString toUnicode(const QByteArray& bytes)
{
    return toUnicode(bytes.constData(), bytes.size());
}

QByteArray fromUnicode(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* d = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond U+FFFF is one character in two UTF-16 halves: one '?' for it, so it
        // takes one byte of a fixed-width field like any other character it cannot hold.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        d[n++] = static_cast<char>(fromUnicode(text[i]));
    }
    out.truncate(n);
    return out;
}

QString utf8OderAnsi(const QByteArray& bytes)
{
    bool ascii = true;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) > 127) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? toUnicode(bytes) : text;
}

} // namespace Cp1252
