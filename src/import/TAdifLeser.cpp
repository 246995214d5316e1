#include "import/TAdifLeser.h"

#include "platform/Cp1252.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

char gross(char c)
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

template <size_t N> bool beginntGross(QByteArrayView a, const char (&b)[N])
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

bool leerzeichen(char c)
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

// A UTF-8 value as the log stores it, trimmed: one Windows-1252 byte a character (the log reads
// its fields byte by byte), "?" for a character without one; ersetzt gets the text when a
// character was replaced.
QByteArray getrimmt(QByteArrayView v, QString& ersetzt)
{
    const QString text = QString::fromUtf8(v.data(), v.size()).trimmed();
    if (ersetzt.isEmpty() && !Cp1252::representable(text))
        ersetzt = text;
    return Cp1252::fromUnicode(text);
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

// Bytes of the UTF-8 sequence a lead byte starts; a stray byte counts as one.
int folgeLaenge(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF8 ? 4 : 1;
}

// A hash of a short text from a seed, eight bytes a step: a byte-wise hash waits for one multiply
// per byte, and tag names come by the million.
uint64_t streuwert(QByteArrayView t, uint64_t saat)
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
uint32_t schluesselVon(QByteArrayView name)
{
    const auto k = uint32_t(streuwert(name, 0));
    return k != 0 ? k : 1;
}

// Bytes compared in place: the texts are short, a call to memcmp costs more than the comparison.
bool gleicheBytes(const char* a, const char* b, qsizetype n)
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

bool istFolgebyte(QByteArrayView d, qsizetype i)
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
constexpr Namenszeichen kNamenszeichen;

// A name of 1 to 11 characters, not "1", whose normalised forms need neither trimming nor a cut.
// 1: letters, digits and "_" without a small letter, so the name is all three of its forms; 2:
// the same with a small letter; 3: other ASCII characters too (a "-", "." or an inner blank),
// which normalising turns into "_" one by one; 0: none of these (a blank at either end, a control
// or a byte from 0x80 on).
int einfacherName(QByteArrayView n)
{
    if (n.isEmpty() || n.size() > 11 || (n.size() == 1 && n[0] == '1') || n.front() == ' ' || n.back() == ' ')
        return 0;
    unsigned arten = 0;
    for (const char c : n)
        arten |= kNamenszeichen.art[static_cast<unsigned char>(c)];
    return arten & 4 ? 0 : arten & 2 ? 3 : arten & 1 ? 2 : 1;
}

// The upper-case and (with norm) the normalised form of a name of kind 2 or 3 above into the
// buffers, one table look-up a byte.
void schreibeNamen(QByteArrayView roh, QByteArray& gross, QByteArray* norm)
{
    const qsizetype n = roh.size();
    if (gross.size() != n || !gross.isDetached())
        gross.resize(n);
    char* g = gross.data();
    if (!norm) {
        for (qsizetype i = 0; i < n; ++i)
            g[i] = kNamenszeichen.gross[static_cast<unsigned char>(roh[i])];
        return;
    }
    if (norm->size() != n || !norm->isDetached())
        norm->resize(n);
    char* m = norm->data();
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(roh[i]);
        g[i] = kNamenszeichen.gross[c];
        m[i] = kNamenszeichen.norm[c];
    }
}

// Two tags trade their buffers field by field: no tag is made or let go on the way.
void tausche(TAdifTag& a, TAdifTag& b) noexcept
{
    static_assert(sizeof(TAdifTag) == 5 * sizeof(QByteArray) + sizeof(QString) + 8,
        "a field of TAdifTag is not traded");
    a.tagText.swap(b.tagText);
    a.nameGanz.swap(b.nameGanz);
    a.name.swap(b.name);
    a.nameVoll.swap(b.nameVoll);
    std::swap(a.hatLaenge, b.hatLaenge);
    std::swap(a.nameSchluessel, b.nameSchluessel);
    a.wert.swap(b.wert);
    a.ersetzt.swap(b.ersetzt);
}

// Blanks and line ends, then a tag or the end of the data.
bool vorTag(QByteArrayView d, qsizetype i)
{
    while (i < d.size() && (d[i] == ' ' || d[i] == '\t' || d[i] == '\r' || d[i] == '\n'))
        ++i;
    return i >= d.size() || d[i] == '<';
}

// Where a well-formed tag that starts at i ends (its ">"); -1 when none starts there. Well-formed
// are "<NAME:n>" and "<NAME:n:T>" with a name as the reader reads names: any printable character
// but "<", ">" and ":", letters in any case, blanks inside or around, or no name at all (such a
// tag is read and passed over); n one to ten digits ("8d" reads as 8); T letters, digits and "_".
// And "<EOR>" and "<EOH>" in any letter case. eoh tells the header's end. Names and types are
// bounded: no field name comes near it, and a flood of name characters costs no long walk per "<".
qsizetype tagSchluss(QByteArrayView d, qsizetype i, bool* eoh = nullptr)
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

// The next well-formed tag from i on but "<EOH>", which never ends a value's text; the end of the
// data when none follows.
qsizetype naechsterTag(QByteArrayView d, qsizetype i)
{
    for (i = findeZeichen(d, '<', i); i >= 0; i = findeZeichen(d, '<', i + 1)) {
        bool eoh = false;
        if (tagSchluss(d, i, &eoh) >= 0 && !eoh)
            return i;
    }
    return d.size();
}

// The tag a value now ends before, as the file writes it, or the end of the data.
QString folgtText(QByteArrayView d, qsizetype ende)
{
    while (ende < d.size() && leerzeichen(d[ende]))
        ++ende;
    const qsizetype schluss = tagSchluss(d, ende);
    return schluss < 0 ? QStringLiteral("am Dateiende")
                       : QStringLiteral("vor ") + QString::fromLatin1(d.sliced(ende, schluss - ende + 1));
}

// The ">" that closes the tag opened at auf, -1 when none; auf moves to the last "<" before it, for
// a tag's text never holds one. Eight bytes at a time: a tag's text mostly ends within one or two
// such steps, fewer than one look a byte costs.
[[gnu::always_inline]] inline qsizetype findeTagSchluss(QByteArrayView d, qsizetype& auf)
{
    static_assert(std::endian::native == std::endian::little, "the first byte of a word is its lowest");
    constexpr uint64_t eins = 0x0101010101010101ULL;
    constexpr uint64_t hoch = 0x8080808080808080ULL;
    const char* p = d.data();
    const qsizetype n = d.size();
    qsizetype i = auf + 1;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        const uint64_t g = w ^ (eins * uint64_t('>'));
        const uint64_t k = w ^ (eins * uint64_t('<'));
        // The lowest byte flagged is exact; one above it may be flagged wrongly, never one below.
        const uint64_t zu = (g - eins) & ~g & hoch;
        const uint64_t auch = (k - eins) & ~k & hoch;
        if (auch != 0 && (zu == 0 || (auch & (zu - 1)) != 0)) [[unlikely]]
            break; // a "<" before the ">": looked at byte by byte below
        if (zu != 0)
            return i + (std::countr_zero(zu) >> 3);
    }
    for (; i < n; ++i) {
        if (p[i] == '>')
            return i;
        if (p[i] == '<')
            auf = i;
    }
    return -1;
}

} // namespace

TAdifLeser::TAdifLeser(QByteArrayView d)
    : daten(d)
    , hashSaat(QRandomGenerator::global()->generate64())
{
    kopfEnde = kopfEndeVon(d);
    // The header decides nothing: a comment in it naming "UTF8", or an umlaut in it, says
    // nothing of the records.
    istAscii = nurAscii(d.sliced(kopfEnde));
    istUtf8 = istAscii || erkenneUtf8(d);
}

bool TAdifLeser::nurAscii(QByteArrayView d)
{
    const char* p = d.data();
    const qsizetype n = d.size();
    qsizetype i = 0;
    // Eight bytes a step, their high bits gathered over a block before the one test.
    for (; i + 64 <= n; i += 64) {
        uint64_t oder = 0;
        for (int k = 0; k < 64; k += 8) {
            uint64_t w;
            std::memcpy(&w, p + i + k, 8);
            oder |= w;
        }
        if (oder & 0x8080808080808080ULL)
            return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) & 0x80)
            return false;
    return true;
}

bool TAdifLeser::erkenneUtf8(QByteArrayView d)
{
    const QByteArrayView saetze = d.sliced(kopfEndeVon(d));
    // Pure ASCII reads the same either way; it needs no decoding to be told.
    if (nurAscii(saetze))
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works when its result is taken; only then it knows of an error.
    const QString text = utf8.decode(saetze);
    return !utf8.hasError();
}

qsizetype TAdifLeser::kopfEndeVon(QByteArrayView d)
{
    // A header begins with text, and its first "<EOH>" ends it, whatever its text holds (an
    // example record in a comment too). A file that begins with a tag has none here: its tags
    // before an "<EOH>" are dropped as they are read, and an "<eoh>" in a value ends nothing.
    qsizetype i = d.startsWith("\xef\xbb\xbf") ? 3 : 0;
    while (i < d.size() && leerzeichen(d[i]))
        ++i;
    if (i >= d.size() || d[i] == '<')
        return 0;
    for (i = findeZeichen(d, '<', i); i >= 0; i = findeZeichen(d, '<', i + 1)) {
        bool eoh = false;
        if (const qsizetype zu = tagSchluss(d, i, &eoh); zu >= 0 && eoh)
            return zu + 1;
    }
    return 0;
}

bool TAdifLeser::landetSauber(QByteArrayView d, qsizetype ende)
{
    if (ende < 0 || ende > d.size())
        return false;
    while (ende < d.size() && leerzeichen(d[ende]))
        ++ende;
    bool eoh = false;
    return ende == d.size() || (tagSchluss(d, ende, &eoh) >= 0 && !eoh);
}

bool TAdifLeser::endetSauber(qsizetype ende, qsizetype grenze) const
{
    if (!landetSauber(daten, ende))
        return false;
    // Past the record's "<EOR>" a value holds at most MaxEigeneEOR of its own: a wrong length
    // that happens to land cleanly many records on swallows none of them.
    int k = 0;
    for (qsizetype i = grenze; i < ende; i = findeEOR(daten, i + 1, daten.size()))
        if (i < 0 || ++k > MaxEigeneEOR)
            return i < 0;
    return true;
}

qint64 TAdifLeser::laengeAus(QByteArrayView tagText, qsizetype doppel)
{
    QByteArrayView lt = tagText.sliced(doppel + 1);
    if (const qsizetype d2 = lt.indexOf(':'); d2 >= 0)
        lt = lt.first(d2);
    if (lt == "8d" || lt == "8D")
        lt = "8";
    if (lt.isEmpty())
        return 0;
    qint64 n = 0;
    for (char c : lt) {
        // No whole number: an empty value.
        if (c < '0' || c > '9')
            return 0;
        // Held just above what any record can reach: an overflowing length is cut below.
        n = std::min<qint64>(n * 10 + (c - '0'), qint64(std::numeric_limits<int32_t>::max()) + 1);
    }
    return n;
}

qsizetype TAdifLeser::ersterTagIn(qsizetype von, qsizetype bis) const
{
    bis = std::min(bis, daten.size());
    for (qsizetype i = findeZeichen(daten, '<', von); i >= 0 && i < bis;
         i = findeZeichen(daten, '<', i + 1)) {
        bool eoh = false;
        const qsizetype zu = tagSchluss(daten, i, &eoh);
        if (zu >= 0 && !eoh && daten.sliced(i, zu - i).contains(':'))
            return i;
    }
    return -1;
}

qsizetype TAdifLeser::zeichenEnde(qsizetype von, qint64 n, qsizetype grenze, int weiter) const
{
    qsizetype i = von;
    qsizetype bis = grenze;
    for (qint64 k = 0; k < n; ++k) {
        if (i >= bis) {
            if (i >= daten.size() || weiter-- == 0)
                return -1;
            const qsizetype naechstes = findeEOR(daten, i + 1, daten.size());
            bis = naechstes < 0 ? daten.size() : naechstes;
        }
        i = std::min(daten.size(), i + folgeLaenge(daten[i]));
    }
    return i;
}

qsizetype TAdifLeser::wertEnde(qint64 n, qsizetype grenze, bool& fraglich) const
{
    const qsizetype bytes = pos + qsizetype(n);
    fraglich = false;
    if (!istUtf8 || istAscii)
        return bytes;
    const qsizetype zeichen = zeichenEnde(pos, n, grenze, 0);
    if (zeichen == bytes)
        return bytes;
    // The reading of the length that lands cleanly, bytes first.
    if (endetSauber(bytes, grenze))
        return bytes;
    if (zeichen >= 0 && endetSauber(zeichen, grenze))
        return zeichen;
    // Neither does: the rule's other steps decide. Until then: counting bytes would leave half a
    // character, or text before the next tag that counting characters takes in: the writer
    // counted characters.
    fraglich = true;
    if (zeichen < 0)
        return bytes;
    if (istFolgebyte(daten, bytes) || (!vorTag(daten, bytes) && vorTag(daten, zeichen)))
        return zeichen;
    return bytes;
}

TAdifLeser::Berichtigung TAdifLeser::gewandeltesEnde(const Wertlage& w) const
{
    const bool utf8 = istUtf8 && !istAscii;
    // A Windows-1252 file whose writer counted its characters as UTF-8 bytes.
    const bool w1252 = !istUtf8;
    const char* d = daten.data();
    // How far the search looks: past the record's end up to MaxEigeneEOR more "<EOR>", found as it
    // goes: a value that ends soon costs no look further.
    qsizetype bis = w.grenze;
    int eorWeiter = 0;
    // What the value holds up to the place looked at: bytes, characters, the UTF-8 bytes of its
    // Windows-1252 characters, LF alone, CR LF, CR alone.
    qint64 bytes = 0;
    qint64 zeichen = 0;
    qint64 u8 = 0;
    qint64 lf = 0;
    qint64 crlf = 0;
    qint64 cr = 0;
    const auto passt = [&](qint64 mehr, bool& alsU8) {
        alsU8 = false;
        if (bytes + mehr == w.n || (utf8 && zeichen + mehr == w.n))
            return true;
        alsU8 = w1252 && u8 > bytes && u8 + mehr == w.n;
        return alsU8;
    };
    for (qsizetype i = w.anfang;; ++i) {
        // No end between the CR and the LF of a line end.
        const bool inZeilenende = i > w.anfang && i < daten.size() && d[i] == '\n' && d[i - 1] == '\r';
        if (!inZeilenende) {
            bool alsU8 = false;
            Zeilenzaehlung wie = Zeilenzaehlung::keine;
            if (lf > 0 && crlf == 0 && passt(lf, alsU8))
                wie = Zeilenzaehlung::lfAlsCrLf;
            else if (crlf > 0 && lf == 0 && passt(-crlf, alsU8))
                wie = Zeilenzaehlung::lfAlsEins;
            else if (cr > 0 && lf == 0 && crlf == 0 && passt(cr, alsU8))
                wie = Zeilenzaehlung::crAlsCrLf;
            else if (passt(0, alsU8) && alsU8)
                wie = Zeilenzaehlung::keine;
            else
                alsU8 = false;
            if ((wie != Zeilenzaehlung::keine || alsU8) && endetSauber(i, w.grenze))
                return { i, wie, alsU8, false };
        }
        // Every count only grows from here: past the length, no end can fit it.
        if (i >= daten.size() || (utf8 ? zeichen : bytes) - crlf > w.n)
            return {};
        if (i >= bis) {
            if (eorWeiter++ == MaxEigeneEOR)
                return {};
            const qsizetype naechstes = findeEOR(daten, i + 1, daten.size());
            bis = naechstes < 0 ? daten.size() : naechstes;
        }
        const char c = d[i];
        const auto b = static_cast<unsigned char>(c);
        ++bytes;
        zeichen += (b & 0xC0) != 0x80;
        // A Windows-1252 byte from 0x80 on is two UTF-8 bytes, three for most of 0x80 to 0x9F.
        u8 += b < 0x80 ? 1 : b >= 0xA0 ? 2 : Cp1252::toUnicode(&c, 1).toUtf8().size();
        if (c == '\r') {
            ++cr;
        } else if (c == '\n') {
            if (i > w.anfang && d[i - 1] == '\r') {
                --cr;
                ++crlf;
            } else {
                ++lf;
            }
        }
    }
}

namespace {

// How the length counted, for the report.
QString zaehlweise(bool zeilenenden, int wie, bool utf8Bytes)
{
    QStringList teile;
    if (zeilenenden)
        teile << (wie == 1 ? QStringLiteral("zählt die Zeilenenden als CR LF, die Datei hat nur LF")
                : wie == 2 ? QStringLiteral("zählt die Zeilenenden als LF, die Datei hat CR LF")
                           : QStringLiteral("zählt die Zeilenenden als CR LF, die Datei hat nur CR"));
    if (utf8Bytes)
        teile << QStringLiteral("zählt UTF-8-Bytes, die Datei ist Windows-1252");
    return teile.join(QStringLiteral(" und "));
}

} // namespace

qsizetype TAdifLeser::pruefeEnde(TAdifSatz& satz, QByteArrayView tagText, const Wertlage& w)
{
    const qsizetype groesse = daten.size();
    const QString tag = QStringLiteral("<%1>").arg(QString::fromLatin1(tagText.toByteArray()));
    // The lines are counted again when the end moves.
    const auto geheBis = [this, &w](qsizetype ende) {
        if (ende != pos) {
            pos = w.anfang;
            zeileNr = w.zeile;
            vorigesCR = w.cr;
            gehe(ende);
        }
        return ende;
    };
    const auto berichtige = [&](qsizetype ende, const QString& wie) {
        if (satz.berichtigt++ == 0)
            satz.berichtigtWie
                = QStringLiteral("Länge von %1 %2; Wert endet %3").arg(tag, wie, folgtText(daten, ende));
        return geheBis(ende);
    };
    // 1. Where the length says, in bytes or characters, when that lands cleanly.
    qsizetype ende = -1;
    if (w.n <= groesse - w.anfang && endetSauber(w.anfang + qsizetype(w.n), w.grenze)) {
        ende = w.anfang + qsizetype(w.n);
    } else if (istUtf8 && !istAscii) {
        const qsizetype z = zeichenEnde(w.anfang, w.n, w.grenze, MaxEigeneEOR);
        if (z >= 0 && endetSauber(z, w.grenze))
            ende = z;
    }
    if (ende >= 0)
        return geheBis(waehleLesart(satz, tagText, w, ende));
    // 2. Where the file explains it: bytes of a UTF-8 file that stop inside a character end with
    // it, and lengths that counted the line ends the other way or a Windows-1252 file's
    // characters as UTF-8 bytes end where that count gives.
    if (istUtf8 && !istAscii && w.n < groesse - w.anfang && istFolgebyte(daten, w.anfang + qsizetype(w.n))) {
        qsizetype e = w.anfang + qsizetype(w.n);
        while (istFolgebyte(daten, e))
            ++e;
        if (endetSauber(e, w.grenze))
            return berichtige(e, QStringLiteral("endet in einem UTF-8-Zeichen"));
    }
    if (const Berichtigung b = gewandeltesEnde(w); b.ende >= 0) {
        if (b.wie != Zeilenzaehlung::keine)
            ++gesammelt.gewandelt;
        return berichtige(b.ende, zaehlweise(b.wie != Zeilenzaehlung::keine, int(b.wie), b.utf8Bytes));
    }
    // 3. A length that reaches into a well-formed tag ends before it: the tag and its value are
    // read.
    const qsizetype angegeben
        = std::min<qsizetype>(w.grenze, w.n < groesse - w.anfang ? w.anfang + qsizetype(w.n) : groesse);
    if (const qsizetype t = ersterTagIn(w.anfang, std::max(angegeben, w.ende)); t >= 0) {
        return berichtige(t, QStringLiteral("reicht in das nächste Feld"));
    }
    // 4. Where its length says, never past the record's end.
    if (w.ueber) {
        if (satz.gekuerzt.isEmpty())
            satz.gekuerzt = QStringLiteral("Länge von %1 reicht über das Satzende").arg(tag);
        return w.ende;
    }
    qsizetype t = w.ende;
    while (t < groesse && leerzeichen(daten[t]))
        ++t;
    if (t >= groesse || !satz.beschaedigt.isEmpty())
        return w.ende;
    // What follows up to the next tag belongs to no field. After a value on several lines only a
    // well-formed tag ends it, and "<EOH>" only right after it in the file's header: a "<" there
    // more likely belongs to the value whose length the file contradicts.
    const bool mehrzeilig = zeileNr != w.zeile;
    bool eoh = false;
    if (daten[t] == '<' && (!mehrzeilig || (tagSchluss(daten, t, &eoh) >= 0 && !(eoh && kopfGelesen))))
        return w.ende;
    qsizetype bis = groesse;
    if (mehrzeilig) {
        bis = naechsterTag(daten, t);
    } else if (const qsizetype auf = findeZeichen(daten, '<', t); auf >= 0) {
        bis = auf;
    }
    merkeZwischentext(satz, w.ende, bis);
    if (mehrzeilig)
        gehe(bis);
    return w.ende;
}

qsizetype TAdifLeser::waehleLesart(TAdifSatz& satz, QByteArrayView tagText, const Wertlage& w, qsizetype ende)
{
    const QString tag = QStringLiteral("<%1>").arg(QString::fromLatin1(tagText.toByteArray()));
    const auto nurLeer = [this](qsizetype a, qsizetype b) {
        for (qsizetype i = std::min(a, b); i < std::max(a, b); ++i)
            if (!leerzeichen(daten[i]))
                return false;
        return true;
    };
    const auto zweideutig = [&](const QString& wie) {
        if (satz.zweideutig++ == 0)
            satz.zweideutigWie
                = QStringLiteral("Länge von %1 endet sauber %2, %3; Wert wie angegeben gelesen")
                      .arg(tag, folgtText(daten, ende), wie);
    };
    // The line ends counted the other way end it cleanly elsewhere as well: the file's other
    // values tell how its lengths count them, and where they tell nothing, the length holds.
    bool zeilen = false;
    for (qsizetype i = w.anfang; i < ende && !zeilen; ++i)
        zeilen = daten[i] == '\n' || daten[i] == '\r';
    if (zeilen) {
        const Berichtigung b = gewandeltesEnde(w);
        if (b.ende >= 0 && b.wie != Zeilenzaehlung::keine && !nurLeer(b.ende, ende)) {
            if (nurBelegen)
                return ende;
            const Belege& f = belegeDerDatei();
            if (f.gewandelt > f.wieGeschrieben) {
                if (satz.berichtigt++ == 0)
                    satz.berichtigtWie
                        = QStringLiteral("Länge von %1 %2, wie die übrigen Werte der Datei; Wert endet %3")
                              .arg(tag, zaehlweise(true, int(b.wie), b.utf8Bytes), folgtText(daten, b.ende));
                return b.ende;
            }
            if (f.wieGeschrieben <= f.gewandelt)
                zweideutig(
                    QStringLiteral("mit den Zeilenenden anders gezählt %1").arg(folgtText(daten, b.ende)));
            return ende;
        }
        ++gesammelt.wieGeschrieben;
    }
    // A tag in the value whose own length ends cleanly too: the value may hold a field.
    for (qsizetype t = ersterTagIn(w.anfang, ende); t >= 0 && !nurBelegen; t = ersterTagIn(t + 1, ende)) {
        const qsizetype schluss = tagSchluss(daten, t);
        const QByteArrayView text = daten.sliced(t + 1, schluss - t - 1);
        const qint64 n = laengeAus(text, text.indexOf(':'));
        if (n <= daten.size() - schluss - 1 && endetSauber(schluss + 1 + qsizetype(n), w.grenze)) {
            zweideutig(QStringLiteral("schließt aber %1 ein")
                           .arg(QString::fromLatin1(text.toByteArray()).prepend(u'<').append(u'>')));
            break;
        }
    }
    return ende;
}

const TAdifLeser::Belege& TAdifLeser::belegeDerDatei()
{
    if (!belegeGelesen) {
        belegeGelesen = true;
        TAdifLeser probe(daten);
        probe.nurBelegen = true;
        TAdifSatz s;
        while (probe.naechster(s)) { }
        belege = probe.gesammelt;
    }
    return belege;
}

void TAdifLeser::merkeZwischentext(TAdifSatz& satz, qsizetype von, qsizetype bis) const
{
    if (satz.zwischentext++ > 0)
        return;
    const QByteArrayView ganz = getrimmtRoh(daten.sliced(von, bis - von));
    // A few dozen characters name it; a cut inside a UTF-8 character goes back to its start.
    qsizetype n = std::min<qsizetype>(ganz.size(), 40);
    while (n > 0 && n < ganz.size() && istUtf8 && istFolgebyte(ganz, n))
        --n;
    const QByteArrayView text = ganz.first(n);
    satz.zwischentextErster = istUtf8 ? QString::fromUtf8(text) : Cp1252::toUnicode(text.data(), text.size());
    if (n < ganz.size())
        satz.zwischentextErster += QStringLiteral("...");
}

void TAdifLeser::zurueck()
{
    pos = 0;
    zeileNr = 1;
    satzNr = 0;
    vorigesCR = false;
    kopfGelesen = false;
}

void TAdifLeser::gehe(qsizetype ziel)
{
    ziel = std::min(ziel, daten.size());
    const char* d = daten.data();
    bool cr = vorigesCR;
    int zeilen = 0;
    for (qsizetype i = pos; i < ziel; ++i) {
        // Eight bytes at a time while none of them is below 14 (no line end among them).
        while (i + 8 <= ziel) {
            uint64_t w;
            std::memcpy(&w, d + i, 8);
            if ((w - 0x0E0E0E0E0E0E0E0EULL) & ~w & 0x8080808080808080ULL)
                break;
            cr = false;
            i += 8;
        }
        if (i >= ziel)
            break;
        const auto c = static_cast<unsigned char>(d[i]);
        // Most bytes are no line end: one test for them.
        if (c > '\r') {
            cr = false;
            continue;
        }
        if (c == '\n') {
            zeilen += !cr;
            cr = false;
        } else if (c == '\r') {
            ++zeilen;
            cr = true;
        } else
            cr = false;
    }
    if (ziel > pos) {
        pos = ziel;
        zeileNr += zeilen;
        vorigesCR = cr;
    }
}

TAdifLeser::NamenSicht TAdifLeser::namenVon(
    QByteArrayView tagText, QByteArrayView nameRoh, QByteArrayView nameT, uint32_t schluessel)
{
    constexpr size_t plaetze = 8192; // a power of two, twice the entries kept at most
    constexpr size_t maxNamen = plaetze / 2;
    constexpr qsizetype maxLaenge = 64; // longer tag texts are no real tags: not kept
    // A name is looked for on at most this many places from its home; one that finds none free
    // there is worked out anew each time. Names picked to share home places then cost what a
    // name never seen costs, not a walk over the table.
    constexpr size_t maxSuche = 16;
    static_assert(maxLaenge < 0x100, "lengths are kept in a byte");
    // Line numbers + 1 fit the 16 bits below the hash bits.
    static_assert(maxNamen * ((sizeof(NamenKopf) + 4 * maxLaenge) / sizeof(Zeile) + 1) < 0x10000);
    const auto sicht = [](const char* e) {
        NamenKopf k;
        std::memcpy(&k, e, sizeof k);
        const char* t = e + sizeof k + k.textLaenge;
        NamenSicht v;
        v.nameGanz = QByteArrayView(t, k.ganzLaenge);
        v.name = QByteArrayView(t + k.ganzLaenge, k.nameLaenge);
        v.nameVoll = QByteArrayView(t + k.ganzLaenge + k.nameLaenge, k.vollLaenge);
        v.nameSchluessel = k.nameSchluessel;
        v.ausgelassen = k.ausgelassen;
        return v;
    };
    // A name of letters, digits and "_" of at most 11 characters, upper-cased, is all three of
    // its names: working that out costs less than a look-up, and a flood of ever new such names
    // costs little more than names seen before. A short ASCII name with other characters ("APP-X")
    // differs from its normalised forms only character by character: it is worked out as well,
    // so rotating such names costs no look-up either. Other names (longer, with a blank at an
    // end, or with bytes beyond ASCII) are normalised through the table.
    if (const int art = einfacherName(nameRoh); art != 0) {
        QByteArrayView n = nameRoh;
        if (art >= 2) {
            schreibeNamen(nameRoh, einzelnGanz, art == 3 ? &einzelnName : nullptr);
            n = einzelnGanz;
        }
        NamenSicht v;
        v.nameGanz = n;
        v.name = art == 3 ? QByteArrayView(einzelnName) : n;
        v.nameVoll = v.name;
        v.nameSchluessel = schluessel != 0 ? schluessel : schluesselVon(nameRoh);
        v.ausgelassen = beginntGross(n, "ADIF_VERS") || beginntGross(n, "PROGRAMID");
        return v;
    }
    size_t platz = 0;
    bool frei = false;
    uint32_t hashBits = 0;
    const bool behalten = tagText.size() <= maxLaenge;
    if (behalten) {
        // From the reader's own seed: where a name lands cannot be chosen in the file.
        const uint64_t h = streuwert(tagText, hashSaat);
        hashBits = uint32_t(h >> 32) & 0xFFFF0000U;
        if (namenPlatz.empty())
            namenPlatz.assign(plaetze, 0);
        platz = size_t(h) & (plaetze - 1);
        for (size_t schritt = 0; schritt < maxSuche; ++schritt, platz = (platz + 1) & (plaetze - 1)) {
            const uint32_t p = namenPlatz[platz];
            if (p == 0) {
                frei = true;
                break;
            }
            if ((p & 0xFFFF0000U) != hashBits)
                continue;
            const char* e = zeilen[size_t(p & 0xFFFFU) - 1].b;
            NamenKopf k;
            std::memcpy(&k, e, sizeof k);
            if (k.textLaenge == size_t(tagText.size())
                && gleicheBytes(e + sizeof k, tagText.data(), tagText.size()))
                return sicht(e);
        }
    }
    NamenSicht v;
    v.ausgelassen = beginntGross(nameT, "ADIF_VERS") || beginntGross(nameT, "PROGRAMID")
        || beginntGross(nameT, "PROGRAMVERSION");
    // Into the reader's own buffers: a name the table does not keep costs no allocation.
    kopiereInPlatz(einzelnGanz, nameT);
    for (char& c : einzelnGanz)
        c = gross(c);
    normalisiereInPlatz(einzelnName, nameRoh, 11);
    if (nameRoh.trimmed().size() <= 11)
        kopiereInPlatz(einzelnVoll, einzelnName);
    else
        normalisiereInPlatz(einzelnVoll, nameRoh, nameRoh.size());
    v.nameSchluessel = schluessel != 0 ? schluessel : schluesselVon(nameRoh);
    v.nameGanz = einzelnGanz;
    v.name = einzelnName;
    v.nameVoll = einzelnVoll;
    if (!behalten || !frei || namenAnzahl >= maxNamen)
        return v;
    // Every name is cut from the tag text: none is longer than maxLaenge.
    NamenKopf k;
    k.nameSchluessel = v.nameSchluessel;
    k.textLaenge = uint8_t(tagText.size());
    k.ganzLaenge = uint8_t(v.nameGanz.size());
    k.nameLaenge = uint8_t(v.name.size());
    k.vollLaenge = uint8_t(v.nameVoll.size());
    k.ausgelassen = v.ausgelassen;
    const size_t bytes
        = sizeof k + size_t(tagText.size() + v.nameGanz.size() + v.name.size() + v.nameVoll.size());
    const size_t erste = zeilen.size();
    zeilen.resize(erste + (bytes + sizeof(Zeile) - 1) / sizeof(Zeile));
    char* e = zeilen[erste].b;
    std::memcpy(e, &k, sizeof k);
    char* z = e + sizeof k;
    for (const QByteArrayView t : { tagText, v.nameGanz, v.name, v.nameVoll }) {
        if (!t.isEmpty())
            std::memcpy(z, t.data(), size_t(t.size()));
        z += t.size();
    }
    ++namenAnzahl;
    namenPlatz[platz] = hashBits | uint32_t(erste + 1);
    return sicht(e);
}

QByteArray TAdifLeser::normalisiereName(QByteArrayView roh, qsizetype laenge)
{
    QByteArray n;
    normalisiereInPlatz(n, roh, laenge);
    return n;
}

void TAdifLeser::normalisiereInPlatz(QByteArray& n, QByteArrayView roh, qsizetype laenge)
{
    const QByteArrayView t = roh.trimmed();
    kopiereInPlatz(n, t.first(std::min<qsizetype>(t.size(), laenge)).trimmed());
    // ";" becomes "," and then "_" as every other character outside A-Z, 0-9, "_" and blank.
    for (char& c : n) {
        c = gross(c);
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' '))
            c = '_';
    }
    if (n.size() == 1 && n[0] == '1')
        n.append('_');
}

bool TAdifLeser::holeTag(
    std::vector<TAdifTag>& tags, size_t stelle, QByteArrayView nameRoh, uint32_t& schluessel)
{
    // The same name before the length ("CALL" of "CALL:4" and "CALL:6") gives the same names.
    const auto gleich = [nameRoh](const TAdifTag& t) {
        const qsizetype n = nameRoh.size();
        return t.tagText.size() >= n && (t.tagText.size() == n || t.tagText.at(n) == ':')
            && gleicheBytes(t.tagText.constData(), nameRoh.data(), n);
    };
    schluessel = 0;
    if (stelle < tags.size() && gleich(tags[stelle]))
        return true;
    if (neueOrdnung)
        return false;
    // Further away the keys are compared first.
    schluessel = schluesselVon(nameRoh);
    const auto passt = [&](const TAdifTag& t) { return t.nameSchluessel == schluessel && gleich(t); };
    // A tag left out or added in this record shifts the rest by a few places.
    for (size_t k = stelle + 1; k < std::min(tags.size(), stelle + 9); ++k)
        if (passt(tags[k])) {
            tausche(tags[stelle], tags[k]);
            return true;
        }
    for (size_t v = 0; v < maxVorrat; ++v)
        if (vorratSchluessel[v] == schluessel && gleich(vorrat[v])) {
            platzFuerNeuen(tags, stelle);
            tausche(tags[stelle], vorrat[v]);
            vorratSchluessel[v] = 0;
            return true;
        }
    return false;
}

void TAdifLeser::platzFuerNeuen(std::vector<TAdifTag>& tags, size_t stelle)
{
    // The tags after the place move up by one, so a tag added in this record leaves the rest of
    // the last one's where holeTag looks for them. A long rest is not moved: a record of ever new
    // names would move it for each of its tags. Then the last one's tag at the place goes to the
    // end of holeTag's window, where the next place still finds it, the one from there to the
    // end of the list, and the new tag takes the buffers of the list's last tag, the one least
    // likely to come again soon.
    constexpr size_t maxSchieben = 64;
    constexpr size_t fenster = 8;
    if (neueOrdnung) {
        // Nothing of the last record's order is kept: its tag at the place is written over.
        if (stelle >= tags.size())
            tags.emplace_back();
        return;
    }
    if (tags.size() - std::min(stelle, tags.size()) <= maxSchieben) {
        tags.emplace(tags.begin() + qsizetype(std::min(stelle, tags.size())));
        return;
    }
    tausche(tags[stelle], tags[stelle + fenster]);
    tausche(tags[stelle], tags.back());
}

void TAdifLeser::legeZurueck(std::vector<TAdifTag>& tags, size_t anzahl, size_t neu)
{
    // A record of mostly new tags: its names follow no order the next record could reuse. A
    // handful of tags says little either way.
    constexpr size_t mindestens = 8;
    neueOrdnung = anzahl >= mindestens && neu * 2 > anzahl;
    if (tags.size() <= anzahl)
        return;
    // A few of the tags a record did not have wait for the next one that has them, in a ring
    // whose oldest place is written over; the tags trade buffers, none is made or let go.
    for (size_t k = anzahl; k < tags.size() && k < anzahl + maxVorrat; ++k) {
        tausche(vorrat[vorratNaechster], tags[k]);
        vorratSchluessel[vorratNaechster] = vorrat[vorratNaechster].nameSchluessel;
        vorratNaechster = (vorratNaechster + 1) % maxVorrat;
    }
    tags.erase(tags.begin() + qsizetype(anzahl), tags.end());
}

qsizetype TAdifLeser::wertMitLaenge(TAdifSatz& satz, QByteArrayView tagText, qint64 n, qsizetype grenze)
{
    const qsizetype anfang = pos;
    const bool ueber = n > grenze - pos;
    bool fraglich = false;
    // Without a byte from 0x80 on, bytes and characters are one: no call for that.
    const qsizetype ende = istAscii || !istUtf8 ? pos + (ueber ? grenze - pos : qsizetype(n))
                                                : wertEnde(ueber ? grenze - pos : n, grenze, fraglich);
    // Counted in bytes and in characters it ends elsewhere, neither cleanly: the rule decides.
    const bool sauber = !ueber && !fraglich && endetSauber(ende, grenze);
    const int zeileVorher = zeileNr;
    const bool crVorher = vorigesCR;
    gehe(ende);
    // Mostly a value on one line ends cleanly and holds no "<": no other reading can end it.
    if (sauber && zeileNr == zeileVorher && findeZeichen(daten.first(ende), '<', anfang) < 0) [[likely]]
        return ende;
    return pruefeEnde(satz, tagText, Wertlage { anfang, ende, n, grenze, zeileVorher, crVorher, ueber });
}

void TAdifLeser::beginneSatz(TAdifSatz& satz)
{
    satz.nr = 0;
    satz.zeile = 0;
    satz.vergissLeseNotizen();
    satz.beschaedigt.clear();
    satz.ersetzt.clear();
    satz.ohneEnde = false;
    // The header is never a record: an example record in its comment neither.
    if (pos < kopfEnde) {
        gehe(kopfEnde);
        kopfGelesen = true;
    }
}

[[gnu::always_inline]] inline bool TAdifLeser::findeTag(
    TAdifSatz& satz, Satzlauf& lauf, QByteArrayView& tagText)
{
    qsizetype auf = findeZeichen(daten, '<', pos);
    if (auf < 0) {
        gehe(daten.size());
        return false;
    }
    // A tag's text never holds a "<": the tag starts at the last one before its ">", and the
    // text before it belongs to no field (a value's text never names a column).
    const qsizetype erstes = auf;
    const qsizetype zu = findeTagSchluss(daten, auf);
    if (zu < 0) {
        // A "<" that no ">" closes is no tag: its text belongs to no field.
        if (lauf.begonnen)
            merkeZwischentext(satz, erstes, daten.size());
        gehe(daten.size());
        return false;
    }
    if (auf != erstes) [[unlikely]]
        merkeZwischentext(satz, erstes, auf);
    // Lines are counted in one walk over the text before the tag and the tag itself; only a
    // record's first tag needs the line it stands on.
    if (!lauf.begonnen) {
        gehe(auf);
        lauf.begonnen = true;
        satz.zeile = zeileNr;
    }
    tagText = daten.sliced(auf + 1, zu - auf - 1);
    gehe(zu + 1);
    return true;
}

void TAdifLeser::neuerKopf(TAdifSatz& satz, Satzlauf& lauf)
{
    // Everything so far was the header. After a header or a record it is the header of a log
    // joined to this one: what reading its text noted stays with the record that follows, so a
    // "<EOH>" in the text a wrong length left over drops nothing unsaid.
    lauf.anzahl = 0;
    lauf.neu = 0;
    lauf.satzBytes = 0;
    lauf.begonnen = false;
    satz.beschaedigt.clear();
    satz.ersetzt.clear();
    if (!kopfGelesen)
        satz.vergissLeseNotizen();
    satz.zeile = 0;
    kopfGelesen = true;
}

[[gnu::always_inline]] inline qsizetype TAdifLeser::wertEndeVon(
    TAdifSatz& satz, Satzlauf& lauf, QByteArrayView tagText, qsizetype doppel)
{
    // With a length the next n bytes, never over the record's end; without, the text up to the
    // next "<".
    if (lauf.eor != -1 && lauf.eor < pos)
        lauf.eor = findeEOR(daten, pos, daten.size());
    if (doppel >= 0)
        return wertMitLaenge(
            satz, tagText, laengeAus(tagText, doppel), lauf.eor < 0 ? daten.size() : lauf.eor);
    const qsizetype naechstes = findeZeichen(daten, '<', pos);
    const qsizetype ende = naechstes < 0 ? daten.size() : naechstes;
    gehe(ende);
    return ende;
}

[[gnu::always_inline]] inline TAdifTag* TAdifLeser::platzFuer(TAdifSatz& satz, Satzlauf& lauf,
    QByteArrayView tagText, QByteArrayView nameRoh, QByteArrayView nameT, qsizetype groesse)
{
    // The names follow from the name before the length alone: a tag of the last records with
    // the same name (kept, so neither left out nor without a name) has them already.
    uint32_t schluessel = 0;
    const bool bekannt = holeTag(satz.tags, lauf.anzahl, nameRoh, schluessel);
    NamenSicht eintrag;
    if (!bekannt) {
        eintrag = namenVon(tagText, nameRoh, nameT, schluessel);
        if (eintrag.ausgelassen)
            return nullptr;
        if (eintrag.name.isEmpty()) {
            // No field to put the value in; its length has said where it ends, so the tags
            // after it are read as usual.
            if (satz.ohneName++ == 0)
                satz.ohneNameTag = '<' + tagText.toByteArray() + '>';
            return nullptr;
        }
    }
    if (lauf.anzahl >= size_t(MaxTags) || lauf.satzBytes + groesse > MaxSatzBytes) {
        const QString rest = lauf.eor < 0 ? QStringLiteral("der Rest bis zum Dateiende übergangen")
                                          : QStringLiteral("der Rest bis zum nächsten <EOR> übergangen");
        satz.beschaedigt = lauf.anzahl >= size_t(MaxTags)
            ? QStringLiteral("Satz beschädigt, mehr als %1 Felder: %2").arg(MaxTags).arg(rest)
            : QStringLiteral("Satz beschädigt, größer als %1 MB: %2")
                  .arg(MaxSatzBytes / (1024 * 1024))
                  .arg(rest);
        return nullptr;
    }
    lauf.satzBytes += groesse;
    if (!bekannt) {
        platzFuerNeuen(satz.tags, lauf.anzahl);
        ++lauf.neu;
    }
    TAdifTag& tag = satz.tags[lauf.anzahl++];
    if (!bekannt) {
        // Into the tag's own buffers: copying a dozen bytes costs less than sharing the table's
        // buffers, whose counts every tag would change and let go again.
        kopiereInPlatz(tag.nameGanz, eintrag.nameGanz);
        kopiereInPlatz(tag.name, eintrag.name);
        kopiereInPlatz(tag.nameVoll, eintrag.nameVoll);
        tag.nameSchluessel = eintrag.nameSchluessel;
    }
    // The text too (another length, or a new tag).
    if (tag.tagText.size() != tagText.size()
        || !gleicheBytes(tag.tagText.constData(), tagText.data(), tagText.size()))
        kopiereInPlatz(tag.tagText, tagText);
    return &tag;
}

[[gnu::always_inline]] inline void TAdifLeser::setzeWert(TAdifSatz& satz, TAdifTag& tag, QByteArrayView roh)
{
    if (!tag.ersetzt.isEmpty())
        tag.ersetzt.clear();
    if (istUtf8 && !istAscii) {
        tag.wert = getrimmt(roh, tag.ersetzt);
    } else {
        kopiereInPlatz(tag.wert, getrimmtRoh(roh));
    }
    // The stored line separates values by ";": one in a value is stored as "," and the record
    // says so, as for a character Windows-1252 lacks.
    if (findeZeichen(tag.wert, ';', 0) >= 0) {
        if (tag.ersetzt.isEmpty())
            tag.ersetzt
                = istUtf8 && !istAscii ? QString::fromUtf8(roh).trimmed() : Cp1252::toUnicode(tag.wert);
        tag.wert.replace(';', ',');
    }
    if (satz.ersetzt.isEmpty() && !tag.ersetzt.isEmpty())
        satz.ersetzt = tag.ersetzt;
}

bool TAdifLeser::naechster(TAdifSatz& satz)
{
    // The tags of the last record stay in the list and are overwritten in place: records repeat
    // the same tags, so a tag at the same place mostly has the same text (its names are kept,
    // with no look-up) and a value fits into the last one's buffer. The list is cut to the
    // tags read before every return.
    Satzlauf lauf;
    struct Kuerzen
    {
        TAdifLeser& leser;
        std::vector<TAdifTag>& tags;
        const Satzlauf& lauf;
        ~Kuerzen() { leser.legeZurueck(tags, lauf.anzahl, lauf.neu); }
    } kuerzen { *this, satz.tags, lauf };
    beginneSatz(satz);
    QByteArrayView tagText;
    while (pos < daten.size() && findeTag(satz, lauf, tagText)) {
        const qsizetype doppel = findeZeichen(tagText, ':', 0);
        const QByteArrayView nameRoh = doppel < 0 ? tagText : tagText.first(doppel);
        const QByteArrayView nameT = getrimmtRoh(nameRoh);
        if (gleichGross(nameT, "EOH")) {
            neuerKopf(satz, lauf);
            continue;
        }
        if (gleichGross(nameT, "EOR")) {
            kopfGelesen = true;
            satz.nr = ++satzNr;
            return true;
        }
        const qsizetype wertAnfang = pos;
        const qsizetype wertEnd = wertEndeVon(satz, lauf, tagText, doppel);
        if (!satz.beschaedigt.isEmpty())
            continue;
        TAdifTag* tag
            = platzFuer(satz, lauf, tagText, nameRoh, nameT, tagText.size() + (wertEnd - wertAnfang));
        if (!tag)
            continue;
        tag->hatLaenge = doppel >= 0;
        setzeWert(satz, *tag, daten.sliced(wertAnfang, wertEnd - wertAnfang));
    }
    // The data ended: what was gathered is the last record.
    if (!lauf.begonnen)
        return false;
    satz.nr = ++satzNr;
    satz.ohneEnde = true;
    return true;
}
