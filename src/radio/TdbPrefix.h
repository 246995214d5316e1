// The prefix accessor the program creates wherever it needs prefix data: keyed lookups by
// number, ADIF number, DXCC key, prefix and menu key, WAE and country; the resolution of a call
// sign and a QSO date to its entity; and the cached ADIF number and country of a DXCC key.
// Memorised lookups keep a one-entry memo, together with the record they left in the buffer,
// so a repeated identical lookup costs no table access and still shows its own record.
#pragma once

#include "radio/TPrefixIndex.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefixBase.h"

class TdbPrefix : public TdbPrefixBase
{
public:
    explicit TdbPrefix(enumPrefix Typ, enumTreiberTyp TreiberTyp = eTreiberSQLite);

    // Lookups; each answers true when a record was loaded into the buffers.
    bool FindeNr(const QString& s);
    bool FindeNr(int i);
    bool FindeAutore(int i);
    bool FindeADIF(int i);
    bool SearchADIF(int i);
    bool FindePrefixMenue(const QString& prefix, const QString& menue);
    bool SearchPrefixMenue(
        const QString& prefix, const QString& menue, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool FindeDXCCPrefix(const QString& dxcc, const QString& prefix);
    bool SearchDXCC(const QString& dxcc, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchPrefixPrim(
        const QString& pref, enumDBLimitTyp dbLimit, bool auchnachfolgende, enumDBSearch gleich);
    bool SearchWAEPrim(const QString& wae, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool FindeCountry(const QString& country);
    bool SearchHauptDXCC(const QString& dxcc, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    // The record in the buffer lies outside its validity today.
    bool IstDeleted();
    // 0 found, 1 not found. A key an ADIF number had before (DxccTabellen) finds its entity's
    // record, whose key is today's.
    uint8_t FindeDXCC(const QString& aDXCC, bool CacheErlaubt);
    // The prefix an entity is shown with: its key, or for a deleted entity (key "*" and its
    // number) the prefix it had: a record of its own, else one that was its earlier, else the
    // key it was known by. Empty for a number the table does not hold. Moves the buffer.
    // A deleted entity whose prefix another entity is shown by as well gets the year of its end
    // behind it ("DL (bis 1973)"), so every entity's caption is its own.
    QString AnzeigeSchluessel(int adif);
    // The ADIF number of a DXCC key, trimmed; empty when the key is unknown.
    QString _FindeADIFNrCache(const QString& amDXCC);
    QString FindeCountryCache(const QString& amDXCC);
    void ResetLast();

    // Resolution of a call and a QSO date: 0 found and valid, 1 not found, 2 found but not valid
    // on that date. Datum 0 or less means today in UTC. With a QSO the user is never asked.
    uint8_t FindePrefix(const QString& Call, int32_t Datum, const TdbBase* qso, bool& MMenue);
    uint8_t FindePrefixHeute(const QString& Call, bool Menue);
    // Moves the buffer to the entity that applies on Dat.
    void GetPref(int32_t Dat);
    QString GetPrefDXCC(int32_t Dat);
    QString GetQSLBureau(const QString& acall, QString aqslvia, const QString& adxcc, bool FuerSortierung);

    // Bound of the wildcard retries of one longest-match search: one per character of the text.
    static int MaxWildcardVersuche(const QString& text) { return int(text.size()); }

    // Resolutions (FindePrefix and what calls it, FindeDXCC) read the prefix table from the
    // in-memory index; with NurSQL they search the table in SQL as every other lookup does, so
    // the two can be compared.
    void setNurSQL(bool b) { m_nurSQL = b; }
    bool NurSQL() const { return m_nurSQL; }

private:
    // While one lives, the lookups of a resolution answer from the index (when it can be had).
    class IndexBereich
    {
    public:
        explicit IndexBereich(TdbPrefix& db);
        ~IndexBereich();
        IndexBereich(const IndexBereich&) = delete;
        IndexBereich& operator=(const IndexBereich&) = delete;

    private:
        TdbPrefix& db;
    };
    // The index of this resolution, or none; used only for texts it compares as SQL does.
    const TPrefixIndex* indexFuer(QStringView a) const;
    const TPrefixIndex* indexFuer(QStringView a, QStringView b) const;
    // The record at an index place into both buffers, or the empty record a failed search
    // leaves (a place past the last).
    bool ladeAusIndex(const TPrefixIndex& ix, size_t stelle);
    // Search in SQL; a search an index answer left pending is dropped, as this one replaces it.
    bool suche(const QString& s, uint8_t index, enumDBLimitTyp dbLimit, enumDBSearch gleich,
        const QString& SQLZusatz = {});
    void offenLaden();

    struct Kandidat
    {
        bool gefunden = false;
        QChar joker; // 0 for none
    };
    enum class Modus { DXCC, Prefix };

    // The call read as the call analysis reads it (TToPrefix::AufloesungsLesart).
    uint8_t LiesCall(const QString& call, int32_t datum);
    // One reading of a text from its start, with the display adjustments; counters and choice
    // start afresh.
    uint8_t LiesVonVorn(const QString& text, int32_t datum);
    // AnzeigeSchluessel before it is told apart from the other entities'.
    QString EigenerAnzeigeSchluessel(int adif);
    // The text is a whole call's record of the table.
    bool IstGanzerCallSatz(const QString& text);
    // The text is the key and main record of a current entity of two parts (FT/G, E5/N).
    bool IstGebietsSatz(const QString& text);
    // The territory a call with one letter behind it names together with its home prefix, as
    // its key; empty when it names none.
    QString GebietAusCall(const QString& call);
    enum class Rufgebiet {
        Keins, // the call's country has no call areas
        Mehrdeutig, // the area's record stands for one of several entities in it
        Eindeutig,
    };
    // What a digit behind a call (lesart with imRufgebiet) can tell. Moves the buffer.
    Rufgebiet PruefeRufgebiet(const TToPrefix::Lesart& lesart);
    uint8_t FindeLaengstenPrefix(const QString& text, int32_t datum);
    // stelle, when given: on entry a place in the index's prefix order the text's cannot lie
    // beyond (that of a longer candidate it begins), on return the text's place (SIZE_MAX when
    // the index did not search).
    Kandidat FindeKandidat(QStringView text, Modus modus, size_t* stelle = nullptr);
    uint8_t PruefeGueltigkeit(const QString& text, const QString& call, int32_t datum, bool alternative);
    bool FrageDXCCAuswahl(int32_t datum);
    void AnzeigePrefix(const QString& call);
    QString keyTeil(const QString& s, int laenge) const;
    bool memoTrifft(const char* fkt, const QString& menue, const QString& dxcc, const QString& prefix);
    // Clears the memo and keeps the lookup, its arguments and the buffers it left.
    void merke(const char* fkt, const QString& menue, const QString& dxcc, const QString& prefix);
    QString cacheZeile(const QString& dxcc);

    // The memo of the last memorised lookup and the record it left in the buffers.
    int32_t LastResultI = 0;
    bool LastResultB = false;
    bool LastPMenue = false;
    bool LastMMenue = false;
    QString LastFkt;
    QString LastMenue, LastDXCC, LastCall, LastPrefix;
    int32_t LastDatum = 0;
    TPrefix LastRecI, LastRecNeu;
    TPrefixPos LastPosI, LastPosNeu;

    // State of one resolution.
    int m_treffer = 0;
    int m_regeln = 0;
    bool m_auswahl = false;
    const TdbBase* m_qso = nullptr;

    bool m_nurSQL = false;
    int m_indexTiefe = 0;
    const TPrefixIndex* m_index = nullptr;
    // A candidate's index search whose record is not yet in the buffers (none found: the place
    // past the last, the empty record); offenLaden puts it there.
    const TPrefixIndex* m_offenIndex = nullptr;
    size_t m_offen = 0;
    // Its prefix as the accessor shows it.
    TPrefixIndex::Text m_offenText;
    bool m_hatOffen = false;
};
