// Short strings of stored records: a length byte followed by up to N Windows-1252 bytes,
// N + 1 bytes in all. Bytes behind the length carry no meaning. Assigning a longer text keeps
// its first N characters without notice, as the record layouts rely on.
#pragma once

#include "platform/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

template <int N> struct pzstring
{
    static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");
    static constexpr int capacity = N;

    uint8_t len = 0;
    char data[N] = {};

    pzstring() = default;
    pzstring(const QString& text) { assign(text); }
    // Source literals are UTF-8; they go through the code page like any other text.
    pzstring(const char* utf8) { assign(QString::fromUtf8(utf8)); }

    template <int M> pzstring(const pzstring<M>& other) { assignBytes(other.bytes()); }

    pzstring& operator=(const QString& text)
    {
        assign(text);
        return *this;
    }

    template <int M> pzstring& operator=(const pzstring<M>& other)
    {
        assignBytes(other.bytes());
        return *this;
    }

    // The first N characters, counting one beyond U+FFFF as one: 2 N UTF-16 halves always hold
    // N whole characters, and assignBytes keeps the first N bytes of them.
    void assign(const QString& text) { assignBytes(Cp1252::fromUnicode(text.left(2 * N))); }

    void assignBytes(const QByteArray& b)
    {
        len = uint8_t(std::min<qsizetype>(b.size(), N));
        std::memcpy(data, b.constData(), len);
    }

    // Sets the length byte only (the bytes behind it keep whatever they held).
    void setLength(int n) { len = uint8_t(std::clamp(n, 0, N)); }
    void clear() { len = 0; }

    int length() const { return len; }
    bool isEmpty() const { return len == 0; }
    QByteArray bytes() const { return QByteArray(data, std::min<int>(len, N)); }
    QString str() const { return Cp1252::toUnicode(data, std::min<int>(len, N)); }
    operator QString() const { return str(); }

    // 1-based access like the records' own code; position 0 is the length byte.
    unsigned char at(int pos) const
    {
        if (pos == 0)
            return len;
        return pos >= 1 && pos <= N ? static_cast<unsigned char>(data[pos - 1]) : 0; // outside the field: 0
    }
    void setAt(int pos, unsigned char c)
    {
        if (pos == 0)
            len = uint8_t(std::min<int>(c, N));
        else if (pos >= 1 && pos <= N)
            data[pos - 1] = char(c);
    }

    template <int M> bool operator==(const pzstring<M>& o) const { return bytes() == o.bytes(); }
    bool operator==(const QString& s) const { return str() == s; }
    template <int M> bool operator!=(const pzstring<M>& o) const { return !(*this == o); }
    bool operator!=(const QString& s) const { return !(*this == s); }
};

#define MORVATH_PZSTRING(n)                                                                                  \
    using pzstring##n = pzstring<n>;                                                                         \
    static_assert(sizeof(pzstring<n>) == n + 1)
MORVATH_PZSTRING(1);
MORVATH_PZSTRING(2);
MORVATH_PZSTRING(3);
MORVATH_PZSTRING(4);
MORVATH_PZSTRING(5);
MORVATH_PZSTRING(6);
MORVATH_PZSTRING(7);
MORVATH_PZSTRING(8);
MORVATH_PZSTRING(10);
MORVATH_PZSTRING(11);
MORVATH_PZSTRING(12);
MORVATH_PZSTRING(14);
MORVATH_PZSTRING(15);
MORVATH_PZSTRING(19);
MORVATH_PZSTRING(20);
MORVATH_PZSTRING(23);
MORVATH_PZSTRING(24);
MORVATH_PZSTRING(25);
MORVATH_PZSTRING(30);
MORVATH_PZSTRING(40);
MORVATH_PZSTRING(49);
MORVATH_PZSTRING(50);
MORVATH_PZSTRING(60);
MORVATH_PZSTRING(70);
MORVATH_PZSTRING(80);
MORVATH_PZSTRING(100);
MORVATH_PZSTRING(120);
MORVATH_PZSTRING(150);
MORVATH_PZSTRING(199);
MORVATH_PZSTRING(200);
MORVATH_PZSTRING(255);
#undef MORVATH_PZSTRING

using pzShortString = pzstring<255>;
