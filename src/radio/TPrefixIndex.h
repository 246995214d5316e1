// The prefix table "WJPREFIX" held in memory for the call-sign resolution: every record as the
// table accessor loads it, in the three key orders the resolution searches (prefix; prefix and
// menu; entity key and prefix). A lookup answers with the record the SQL search would give:
// texts compare free of ASCII case as the table's columns do, equal keys in row order. Built
// from the open data connection on first use; built again for another connection and after
// Verwerfen(), which every writer of the prefix table calls.
#pragma once

#include "radio/TPrefix.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

class TSqlConnection;

class TPrefixIndex
{
public:
    struct Eintrag
    {
        TPrefix rec; // as the accessor loads it: the stored bytes, the row number as autore
        QString prefix, menue, dxcc; // the key columns, ASCII letters folded to lower case
        QString prefixText; // the record's prefix as the accessor shows it
    };

    // The program's one index.
    static TPrefixIndex& Global();
    // Forgets the index of every connection: the next resolution reads the table again. For the
    // update's prefix import, a repair, and any other writer of the prefix table.
    static void Verwerfen();
    // Verwerfen() with the memory given back at once, as in a process that has not resolved a
    // call yet. Only where nobody holds a record of the index.
    static void Freigeben();

    // True when the index holds the prefix table of this connection; builds it when it holds
    // another or was dropped. False when the table cannot be read (callers then search in SQL).
    bool Bereit(TSqlConnection& verbindung);

    // First record with Prefix >= text, in prefix order.
    const Eintrag* AbPrefix(const QString& text) const;
    // The same search as a position in the prefix order (Anzahl() when none), with the record
    // there and its prefix as the accessor shows it: the resolution weighs a candidate by its
    // prefix from one contiguous array and touches the record only when it takes it.
    // grenze, when given, is a place the answer is known not to lie beyond (that of a text this
    // one begins): the search then gallops down from it, as a shortened candidate's place mostly
    // lies close below its longer form's.
    size_t AbPrefixStelle(QStringView text, size_t grenze = SIZE_MAX) const;
    const Eintrag* AnStelle(size_t stelle) const
    {
        return stelle < saetze.size() ? &saetze[stelle] : nullptr;
    }
    QStringView PrefixTextAn(size_t stelle) const;
    // First record with Prefix >= text, in prefix and menu order.
    const Eintrag* AbPrefixMenue(const QString& text) const;
    // First record with Prefix = prefix and, unless menue is empty, Menue = menue.
    const Eintrag* PrefixMenue(const QString& prefix, const QString& menue) const;
    // First record with DXCC = dxcc and Prefix = prefix.
    const Eintrag* DXCCPrefix(const QString& dxcc, const QString& prefix) const;
    // First record with DXCC >= dxcc, in entity and prefix order.
    const Eintrag* AbDXCC(const QString& dxcc) const;

    // A search text the lookups compare exactly as SQL does. Others (empty, blanks, the key
    // separator, LIKE patterns, control characters, characters beyond the basic plane) are left
    // to the SQL search.
    static bool Tauglich(QStringView s);

    qsizetype Anzahl() const { return qsizetype(saetze.size()); }
    // Bytes held: records, key texts and the three orders.
    qint64 Speicher() const;
    // Milliseconds the last build took.
    double BauMs() const { return bauMs; }

private:
    bool baue(TSqlConnection& verbindung);
    // Position of the first prefix at or above the text within [lo, hi) of the prefix order.
    size_t abPrefixStelle(const char16_t* t, qsizetype tn, size_t lo, size_t hi) const;
    // Whether the key at this place of the prefix order sorts before the text.
    bool vorText(size_t stelle, const char16_t* t, qsizetype tn) const;

    // A short folded prefix kept beside the prefix order, so the search touches one small array;
    // n 255 marks a longer one, compared through its record.
    struct Kurz
    {
        char16_t z[7];
        uint8_t n;
    };

    // The records stand in prefix order (equal prefixes in row order); the other two orders
    // index them.
    std::vector<Eintrag> saetze;
    std::vector<int32_t> nachPrefixMenue, nachDXCCPrefix;
    std::vector<Kurz> kurzNachPrefix;
    // The records' prefixes as the accessor shows them, in prefix order (n 255: through the record).
    std::vector<Kurz> textNachPrefix;
    // Where texts of one or two printable ASCII characters would stand in the prefix order: a
    // longer text is then searched only between its first two characters and their successor.
    static constexpr char16_t ZeichenVon = u'!', ZeichenBis = u'~';
    static constexpr int ZeichenAnzahl = ZeichenBis - ZeichenVon + 1;
    std::vector<uint32_t> stelleEins, stelleZwei;
    qint64 verbindungNr = -1;
    bool gueltig = false;
    double bauMs = 0;
};
