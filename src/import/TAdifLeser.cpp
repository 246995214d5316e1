// The tag walk of the ADIF reader: the encoding and the header, the records tag by tag, the
// list of a record's tags kept in place. Where a value with a length ends is TAdifLeserLaenge.cpp,
// the names of a tag text TAdifLeserNamen.cpp.
#include "import/TAdifLeser.h"

#include "import/AdifBytes.h"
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

using namespace AdifBytes;

// The length of the right UTF-8 character that starts at i (a byte from 0x80 on), 0 where none
// does: overlong forms, surrogates and code points beyond U+10FFFF are none.
qsizetype utf8Zeichen(QByteArrayView d, qsizetype i)
{
    const auto b = [&d](qsizetype k) { return static_cast<unsigned char>(d[k]); };
    const unsigned char c = b(i);
    const qsizetype n = c >= 0xC2 && c <= 0xDF ? 2
        : c >= 0xE0 && c <= 0xEF               ? 3
        : c >= 0xF0 && c <= 0xF4               ? 4
                                               : 0;
    if (n == 0 || i + n > d.size())
        return 0;
    for (qsizetype k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80)
            return 0;
    const unsigned char z = b(i + 1);
    if ((c == 0xE0 && z < 0xA0) || (c == 0xED && z > 0x9F) || (c == 0xF0 && z < 0x90)
        || (c == 0xF4 && z > 0x8F))
        return 0;
    return n;
}

// Whether every character beyond ASCII of v is right UTF-8.
bool gueltigesUtf8(QByteArrayView v)
{
    for (qsizetype i = 0; i < v.size();) {
        if (static_cast<unsigned char>(v[i]) < 0x80) {
            ++i;
            continue;
        }
        const qsizetype n = utf8Zeichen(v, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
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
    // Characters of right UTF-8 beyond ASCII against bytes that are none: a file written in UTF-8
    // with one record of Windows-1252 is still a UTF-8 file.
    qsizetype richtig = 0, falsch = 0;
    for (qsizetype i = 0; i < saetze.size();) {
        if (static_cast<unsigned char>(saetze[i]) < 0x80) {
            ++i;
            continue;
        }
        const qsizetype n = utf8Zeichen(saetze, i);
        if (n > 0) {
            ++richtig;
            i += n;
        } else {
            ++falsch;
            ++i;
        }
    }
    return richtig > falsch;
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
    const bool alsUtf8 = istUtf8 && !istAscii && gueltigesUtf8(roh);
    if (alsUtf8) {
        tag.wert = getrimmt(roh, tag.ersetzt);
    } else {
        kopiereInPlatz(tag.wert, getrimmtRoh(roh));
        // A value of a UTF-8 file that is none: its bytes are Windows-1252, the record says so.
        if (istUtf8 && !istAscii && satz.alsWindows1252++ == 0)
            satz.alsWindows1252Erster
                = QStringLiteral("%1 \"%2\"")
                      .arg(QString::fromLatin1(tag.nameGanz), Cp1252::toUnicode(tag.wert));
    }
    // The stored line separates values by ";": one in a value is stored as "," and the record
    // says so, as for a character Windows-1252 lacks.
    if (findeZeichen(tag.wert, ';', 0) >= 0) {
        if (tag.ersetzt.isEmpty())
            tag.ersetzt = alsUtf8 ? QString::fromUtf8(roh).trimmed() : Cp1252::toUnicode(tag.wert);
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
