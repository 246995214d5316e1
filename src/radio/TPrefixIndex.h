// The prefix table "WJPREFIX" held in memory for the call-sign resolution: every record as the
// table accessor loads it, in the three key orders the resolution searches (prefix; prefix and
// menu; entity key and prefix). A lookup answers with the record the SQL search would give:
// texts compare free of ASCII case as the table's columns do, equal keys in row order. Built
// from the open data connection on first use; built again for another connection and after
// Verwerfen(), which every writer of the prefix table calls.
//
// The program's first resolution pays the build, fresh memory included, so the index is kept
// small: one fixed-size place per row in prefix order, the menu and entity keys packed in one
// array, and each distinct record body (the record without its prefix and number, which most
// rows of one entity share) held once.
#pragma once

#include "radio/TPrefix.h"

#include <QStringView>
#include <cstdint>
#include <vector>

class TSqlConnection;

class TPrefixIndex
{
public:
    // The program's one index.
    static TPrefixIndex& Global();
    // Forgets the index of every connection: the next resolution reads the table again. For the
    // update's prefix import, a repair, and any other writer of the prefix table.
    static void Verwerfen();
    // Verwerfen() with the memory given back at once, as in a process that has not resolved a
    // call yet. Only where nobody holds a place of the index.
    static void Freigeben();

    // True when the index holds the prefix table of this connection; builds it when it holds
    // another or was dropped. False when the table cannot be read (callers then search in SQL).
    bool Bereit(TSqlConnection& verbindung);

    // The lookups answer with a place in the prefix order, Anzahl() when there is none.
    //
    // First record with Prefix >= text. grenze, when given, is a place the answer is known not
    // to lie beyond (that of a text this one begins): the search then gallops down from it, as a
    // shortened candidate's place mostly lies close below its longer form's.
    size_t AbPrefixStelle(QStringView text, size_t grenze = SIZE_MAX) const;
    // First record with Prefix >= text, in prefix and menu order.
    size_t AbPrefixMenue(QStringView text) const;
    // First record with Prefix = prefix and, unless menue is empty, Menue = menue.
    size_t PrefixMenue(QStringView prefix, QStringView menue) const;
    // First record with DXCC = dxcc and Prefix = prefix.
    size_t DXCCPrefix(QStringView dxcc, QStringView prefix) const;
    // First record with DXCC >= dxcc, in entity and prefix order.
    size_t AbDXCC(QStringView dxcc) const;

    // The record at a place as the accessor loads it: the stored bytes, the row number as
    // autore. False, and ziel untouched, when the place holds none.
    bool Lade(size_t stelle, TPrefix& ziel) const;
    // Its lower bound of a range's last character, without loading it.
    uint8_t VonCharAn(size_t stelle) const;
    // Its prefix as the accessor shows it; the resolution weighs each candidate by it and loads
    // the record only when it takes it.
    struct Text
    {
        char16_t z[6] {};
        uint8_t n = 0;
        QStringView sicht() const { return QStringView(z, n); }
    };
    // (Written into the caller's text: it is read for every candidate, and a copy of it would
    // cost more than its making.)
    void PrefixTextAn(size_t stelle, Text& t) const
    {
        t.n = 0;
        if (stelle >= stellen.size())
            return;
        // As the record's text field reads: a stored length above six reads as six; bytes beyond
        // ASCII take the code page's way.
        const uint8_t* p = stellen[stelle].prefixRoh;
        t.n = p[0] < 6 ? p[0] : 6;
        bool hoch = false;
        for (int i = 0; i < 6; ++i) {
            t.z[i] = p[1 + i];
            hoch |= p[1 + i] >= 0x80;
        }
        if (hoch)
            codeSeite(t, p);
    }

    // A search text the lookups compare exactly as SQL does. Others (empty, blanks, the key
    // separator, LIKE patterns, control characters, characters beyond the basic plane) are left
    // to the SQL search.
    static bool Tauglich(QStringView s);

    qsizetype Anzahl() const { return qsizetype(stellen.size()); }
    // Bytes held: places, record bodies, keys and the orders.
    qint64 Speicher() const;
    // Milliseconds the last build took.
    double BauMs() const { return bauMs; }

private:
    // One row at its place in the prefix order. The folded Prefix column stands here when it has
    // up to seven characters (n 255: longer, then in the key array), so the search reads one
    // small array; the record is its body with the prefix field's raw bytes and the row number.
    struct Stelle
    {
        char16_t z[7];
        uint8_t n;
        uint8_t prefixRoh[7]; // the record's prefix field as stored: length byte and six bytes
        uint32_t koerper; // its body in koerperListe
        int32_t zeile; // rowid
        uint32_t schluessel; // its menu, entity key (and long prefix) in schluesselTexte
    };
    struct Ansicht
    {
        const char16_t* z;
        qsizetype n;
    };
    Ansicht prefixVon(const Stelle& s) const;
    Ansicht menueVon(const Stelle& s) const;
    Ansicht dxccVon(const Stelle& s) const;

    static void codeSeite(Text& t, const uint8_t* roh);
    bool baue(TSqlConnection& verbindung);
    // Position of the first prefix at or above the text within [lo, hi) of the prefix order.
    size_t abPrefixStelle(const char16_t* t, qsizetype tn, size_t lo, size_t hi) const;
    // Whether the key at this place of the prefix order sorts before the text.
    bool vorText(size_t stelle, const char16_t* t, qsizetype tn) const;

    std::vector<Stelle> stellen;
    // Distinct record bodies: the record with its prefix field and autore zero.
    std::vector<TPrefix> koerperListe;
    // Per row: the folded Menue column (length, characters), the folded DXCC column (the same),
    // and for a Prefix longer than a place holds, that one too.
    std::vector<char16_t> schluesselTexte;
    // The other two orders as places, made on the first lookup that needs them: resolving a call
    // mostly needs neither.
    void ordne() const;
    mutable std::vector<int32_t> nachPrefixMenue, nachDXCCPrefix;
    mutable bool geordnet = false;
    // Where texts of one or two printable ASCII characters would stand in the prefix order: a
    // longer text is then searched only between its first two characters and their successor.
    static constexpr char16_t ZeichenVon = u'!', ZeichenBis = u'~';
    static constexpr int ZeichenAnzahl = ZeichenBis - ZeichenVon + 1;
    std::vector<uint32_t> stelleEins, stelleZwei;
    qint64 verbindungNr = -1;
    bool gueltig = false;
    double bauMs = 0;
};
