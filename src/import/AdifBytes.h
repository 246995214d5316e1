// The byte helpers the ADIF reader's parts share: the tag walk (TAdifLeser.cpp), the name table
// (TAdifLeserNamen.cpp) and the rule where a value with a length ends (TAdifLeserLaenge.cpp).
// Finding characters and tags, trimming, copying short texts in place, comparing names in any
// letter case, the hash of the name table and the character classes of names; the helpers of the
// tag loop are inlined, as their calls cost more per tag than their work.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace AdifBytes {

inline char gross(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// The texts compared are literals: their length is known when compiling, no strlen per tag.
template <size_t N> [[gnu::always_inline]] inline bool gleichGross(QByteArrayView a, const char (&b)[N])
{
    constexpr qsizetype n = qsizetype(N - 1);
    if (a.size() != n)
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (gross(a[i]) != b[i])
            return false;
    return true;
}

template <size_t N> inline bool beginntGross(QByteArrayView a, const char (&b)[N])
{
    constexpr qsizetype n = qsizetype(N - 1);
    return a.size() >= n && gleichGross(a.first(n), b);
}

// The next c from von on; -1 when none. Tags and short values end within a few bytes: those are
// looked at in place before the library's search is called. The helpers of the tag loop are
// inlined: their calls cost more per tag than their work.
[[gnu::always_inline]] inline qsizetype findeZeichen(QByteArrayView d, char c, qsizetype von)
{
    const qsizetype nah = std::min(d.size(), von + 16);
    for (qsizetype i = von; i < nah; ++i)
        if (d[i] == c)
            return i;
    return nah < d.size() ? d.indexOf(c, nah) : -1;
}

// Position of "<EOR>" in any letter case from von on; -1 when none. Once a record in the tag loop.
[[gnu::always_inline]] inline qsizetype findeEOR(QByteArrayView d, qsizetype von, qsizetype bis)
{
    for (qsizetype i = findeZeichen(d, '<', von); i >= 0 && i + 5 <= bis; i = findeZeichen(d, '<', i + 1))
        if (gleichGross(d.sliced(i + 1, 4), "EOR>"))
            return i;
    return -1;
}

inline bool leerzeichen(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Trimmed as QByteArray trims, without a call into the library for a value that needs none.
[[gnu::always_inline]] inline QByteArrayView getrimmtRoh(QByteArrayView v)
{
    qsizetype a = 0;
    qsizetype e = v.size();
    while (a < e && leerzeichen(v[a]))
        ++a;
    while (e > a && leerzeichen(v[e - 1]))
        --e;
    return v.sliced(a, e - a);
}

// n bytes from q to z; the short texts of tags are copied without a call into the library.
[[gnu::always_inline]] inline void kopiereBytes(char* z, const char* q, qsizetype n)
{
    if (n > 16) {
        std::memcpy(z, q, size_t(n));
    } else if (n >= 8) {
        uint64_t a, b;
        std::memcpy(&a, q, 8);
        std::memcpy(&b, q + n - 8, 8);
        std::memcpy(z, &a, 8);
        std::memcpy(z + n - 8, &b, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, q, 4);
        std::memcpy(&b, q + n - 4, 4);
        std::memcpy(z, &a, 4);
        std::memcpy(z + n - 4, &b, 4);
    } else {
        for (qsizetype i = 0; i < n; ++i)
            z[i] = q[i];
    }
}

// Into the buffer z holds already where it fits; one that somebody else still shares is copied
// first (QByteArray detaches), so what a caller kept of the last record stays as it was.
[[gnu::always_inline]] inline void kopiereInPlatz(QByteArray& z, QByteArrayView q)
{
    // Most texts fit the buffer's length already: no call into the library then.
    if (z.size() != q.size() || !z.isDetached())
        z.resize(q.size());
    if (!q.isEmpty())
        kopiereBytes(z.data(), q.data(), q.size());
}

// A hash of a short text from a seed, eight bytes a step: a byte-wise hash waits for one multiply
// per byte, and tag names come by the million.
inline uint64_t streuwert(QByteArrayView t, uint64_t saat)
{
    const char* p = t.data();
    qsizetype n = t.size();
    uint64_t h = saat ^ (uint64_t(n) * 0x9E3779B97F4A7C15ULL);
    const auto mische = [&h](uint64_t w) {
        h = (h ^ w) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
    };
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        mische(w);
    }
    if (n > 0) {
        uint64_t w = 0;
        for (qsizetype i = 0; i < n; ++i)
            w |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
        mische(w);
    }
    h *= 0x94D049BB133111EBULL;
    return h ^ (h >> 29);
}

// A short key of the name before the length: the search for a tag of the last records compares
// it before the bytes, so a miss costs no visit to each candidate's text. Never 0, which stands
// for a key not yet worked out.
inline uint32_t schluesselVon(QByteArrayView name)
{
    const auto k = uint32_t(streuwert(name, 0));
    return k != 0 ? k : 1;
}

// Bytes compared in place: the texts are short, a call to memcmp costs more than the comparison.
inline bool gleicheBytes(const char* a, const char* b, qsizetype n)
{
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return false;
    }
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

inline bool istFolgebyte(QByteArrayView d, qsizetype i)
{
    return i < d.size() && (static_cast<unsigned char>(d[i]) & 0xC0) == 0x80;
}

// Per byte: what kind of character it is in a name (a bit: 0 for A-Z, 0-9 and "_", 1 a small
// letter, 2 another ASCII character from the blank to "~", 4 any other byte), its upper-case form
// and its normalised one (upper case; "_" for anything but A-Z, 0-9, "_" and the blank).
struct Namenszeichen
{
    std::array<uint8_t, 256> art {};
    std::array<char, 256> gross {};
    std::array<char, 256> norm {};
    constexpr Namenszeichen()
    {
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const bool klein = c >= 'a' && c <= 'z';
            const char g = klein ? char(c - 'a' + 'A') : c;
            const bool eigen = (g >= 'A' && g <= 'Z') || (g >= '0' && g <= '9') || g == '_';
            art[size_t(b)] = klein ? 1 : eigen ? 0 : b >= ' ' && b <= '~' ? 2 : 4;
            gross[size_t(b)] = g;
            norm[size_t(b)] = eigen || g == ' ' ? g : '_';
        }
    }
};

inline constexpr Namenszeichen kNamenszeichen;

// Where a well-formed tag that starts at i ends (its ">"); -1 when none starts there. Well-formed
// are "<NAME:n>" and "<NAME:n:T>" with a name as the reader reads names: any printable character
// but "<", ">" and ":", letters in any case, blanks inside or around, or no name at all (such a
// tag is read and passed over); n one to ten digits ("8d" reads as 8); T letters, digits and "_".
// And "<EOR>" and "<EOH>" in any letter case. eoh tells the header's end. Names and types are
// bounded: no field name comes near it, and a flood of name characters costs no long walk per "<".
inline qsizetype tagSchluss(QByteArrayView d, qsizetype i, bool* eoh = nullptr)
{
    constexpr qsizetype maxName = 100;
    const qsizetype n = d.size();
    if (i < 0 || i >= n || d[i] != '<')
        return -1;
    const auto namenszeichen = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 || (b >= ' ' && b != 0x7F && c != '<' && c != '>' && c != ':');
    };
    qsizetype k = i + 1;
    while (k < n && k - i <= maxName && namenszeichen(d[k]))
        ++k;
    if (k >= n)
        return -1;
    const QByteArrayView name = getrimmtRoh(d.sliced(i + 1, k - i - 1));
    if (eoh)
        *eoh = gleichGross(name, "EOH");
    if (d[k] == '>')
        return gleichGross(name, "EOR") || gleichGross(name, "EOH") ? k : -1;
    if (d[k] != ':')
        return -1;
    const qsizetype ziffern = ++k;
    while (k < n && k - ziffern < 10 && d[k] >= '0' && d[k] <= '9')
        ++k;
    if (k == ziffern || k >= n)
        return -1;
    if (k - ziffern == 1 && d[ziffern] == '8' && (d[k] == 'd' || d[k] == 'D') && k + 1 < n)
        ++k;
    if (d[k] == ':') {
        const qsizetype art = ++k;
        while (k < n && k - art < 10 && kNamenszeichen.art[static_cast<unsigned char>(d[k])] <= 1)
            ++k;
        if (k == art || k >= n)
            return -1;
    }
    return d[k] == '>' ? k : -1;
}

} // namespace AdifBytes
