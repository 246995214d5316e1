// One SQLite table as the table layer sees it: its column list, record buffer and keys, ten
// query slots over the connection of its file group, and the statements (texts from
// SqlTextBuilder) it runs to create, walk, search, change and copy rows by key number, page
// by page, as the ISAM engine serves the same calls.
#pragma once

#include "db/SqlTextBuilder.h"
#include "db/TSqlErgebnis.h"
#include "db/TSqlZeilen.h"
#include "db/TSqliteFelder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class TSqlConnection;
class TSqLiteDriver;
struct sqlite3_stmt;

// Copies between a record buffer and the column values: InBuffer true fills the record.
using FelderZuordnenProc
    = void (*)(void* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* SQLTreiber);

class TSqLiteDriver
{
public:
    using Params = std::vector<std::pair<QString, QString>>;

    TSqLiteDriver(int SizeRec, std::shared_ptr<TSqlConnection> FDConnection, const QString& TabelleName,
        const TSqliteFelder& F, FelderZuordnenProc P, bool varrec, void* Zusatzobject);
    virtual ~TSqLiteDriver();

    // Keys and table
    void setAutokey(const QString& Name);
    QString getAutoKey() const;
    void addSortKey(const QString& sql);
    void InitKeys();
    bool KeyIstNr(int Keynr) const;
    bool InitTable(bool MitIndex);
    // The column names of a stored table in their order (vorhanden false when there is no such
    // table). False with the error text when the file cannot be asked.
    static bool TabellenSpalten(
        TSqlConnection& c, const QString& tabelle, bool& vorhanden, QStringList& spalten, QString* fehler);
    bool ErstelleIndexe();
    bool LoescheIndexeVonTabelle(
        const QString& ausser1 = {}, const QString& ausser2 = {}, const QString& ausser3 = {});
    bool ResetIndexeFuerTabelle(
        const QString& ausser1 = {}, const QString& ausser2 = {}, const QString& ausser3 = {});
    QString BuildKeyWithNumber(int keynr);
    void InitQuery(int Nr);
    void setAktFDQuery(int Nr);
    int getAktFDQuery() const { return aktFDQuery; }

    // Navigation and search
    bool Erste(int index, bool NurErste, bool MitCacheLimit, const QString& SQLZusatz = {},
        const QString& nurspalten = {});
    bool Letzte(int index, bool nurLetzte, bool MitCacheLimit);
    bool Finde(int index, const QString& was, bool NurErste, bool alle, const QString& SQLZusatz = {});
    bool Search(int index, const QString& was, bool NurErste, bool alle, const QString& SQLZusatz = {});
    bool SearchKey(int index, const QString& was, const QString& gg);
    // Values of parameters named in the SQLZusatz of the next Erste, Finde or Search (and its pages);
    // that call takes them, so they never reach another statement.
    void setZusatzParams(Params p) { zusatzParams = std::move(p); }
    bool Naechste(int index);
    bool Vorige(int index);
    bool NaechsteSQL();
    bool NextKey(int Keynr, qint64& Ref, QString& KS);
    bool PrevKey(int Keynr, qint64& Ref, QString& KS);
    bool FindKeyAndRef(int Keynr, qint64& Ref, QString& KS);
    bool getrecbyrefnr(qint64 i);
    qint64 GetWorkRefNr() const;
    int RecordCount() const;
    qint64 zaehle(const QString& sqlzusatz, const QString& distinct);
    qint64 UsedKeys(int keynr);
    bool DoSQL(const QString& sqlzusatz);
    // The named columns of every row that satisfies SQLZusatz, in the order of key index, read at
    // once into zeilen, with the parameters of setZusatzParams. The query slots, the current row
    // and the record buffer stay as they are: for a walk that needs a few columns of each row.
    // False on an SQL error. With gruppe: one row for each value of that column (its last).
    bool LeseSpalten(int index, const QString& SQLZusatz, const QStringList& spalten, TSqlZeilen& zeilen,
        const QString& gruppe = QString());
    int DoExecuteSQL(const QString& sqlzusatz);
    void setCacheLimit(int Limit, int Limitab);
    void setGroupBy(bool an, const QString& zusatz);

    QString AufbauWhere(int index, const QString& was, bool MitWhere, const QString& gg, bool Param);
    QString AufbauWhereRange(int index, const QString& LowKey, const QString& HighKey, bool MitWhere);
    // The same range with every value bound: the condition names its parameters after the
    // column with "_lo" or "_hi" behind, and params receives them. For key texts a user typed.
    QString AufbauWhereRangeParam(int index, const QString& LowKey, const QString& HighKey, Params& params);
    QString AufbauOrder(int index, const QString& gg, bool MitOrderBy, bool OrderIndexed) const;
    QString AufbauGroupBy(int index) const;

    // Changes, copies, transactions
    void* getPRec(bool erzwingen);
    void finalizePRec();
    void Clear();
    bool Change(int worklen, bool Fast);
    bool ChangeSQL(int index, const QString& where, const QString& setsql);
    virtual bool Add(int worklen, bool Fast);
    bool Copy(TSqLiteDriver* T2, const QString& Wer, const QString& Zusatz);
    bool Loesche(bool naechste, int index);
    bool LoescheSQL(const QString& where);
    bool Leeretabelle(bool loeschen);
    bool StartCache(bool schluesselsicher);
    // Builds the keys put off by SchluesselAufschieben first; false (transaction still open)
    // when that or the commit fails.
    bool EndCache();
    // Undoes the work since StartCache (a failed bulk change must not leave half its rows).
    bool AbbruchCache();
    // For a bulk load of many rows inside the open cache transaction: the table's key indexes
    // are dropped now and built again by EndCache after the last row, one sorted pass per key
    // instead of one B-tree insert per row and key, whose pages outgrow the cache at a million
    // rows. Both steps lie inside the transaction, so a crash or a rollback leaves the table
    // with every index. Searches in between do without the keys. False outside a transaction.
    bool SchluesselAufschieben();
    bool isCached() const;

    void FelderSetInaktiv(const QString& aktNamen) { Felder.SetInaktiv(aktNamen); }
    QString GetAlleFelder() { return Felder.AlleFelder(); }
    bool FeldVorhanden(const QString& s) const;
    void ResetDatenbank();

    // The BLOB columns beside the record ("Image", "Thumb") come with every row read unless
    // switched off; LeseFeld then fetches such a value of the current row when asked. Change
    // never writes them: SchreibeFeld does.
    void FetchBlobs(bool an) { blobsHolen = an; }
    // Columns that only mirror the record for SQL (sorting, searching): a read does not fetch
    // them, since the record holds every value. Their values in the column list are fetched for
    // the current row only when it is written back, as far as the mapper does not set them anew.
    void SpiegelSpalten(const QStringList& namen) { spiegel = namen; }
    bool getFetchBlobs() const { return blobsHolen; }
    // One named column of the current row; false without a current row or such a column.
    bool LeseFeld(const QString& name, TSqlWert& wert);
    // Writes one named column of the current row as a bound value (integer, text, BLOB or
    // NULL); the row read shows it afterwards, the record buffer stays as it is.
    bool SchreibeFeld(const QString& name, const TSqlWert& wert);

    TSqliteFelder& getFelder() { return Felder; }
    const QString& getTabelleName() const { return TabelleName; }
    const std::shared_ptr<TSqlConnection>& getConnection() const { return FDConnection; }
    void* getZusatzObject() const { return ZusatzObject_; }
    int getSizeRec() const { return SizeRec; }
    const QStringList& getSortKeys() const { return sortkeys; }

    bool keinSQLMonitor = false;
    bool SearchDESC = false;
    bool Locatestattselect = false;
    uint8_t mitprec = 0;
    qint64 BlobError = 0;
    qint64 AnzGefunden = 0;
    bool inTransaction = false;

private:
    struct Slot
    {
        bool vorhanden = false;
        QString altsqltext;
        qint64 altAenderungen = -1;
        TSqlZeilen erg;
        std::vector<int> spaltenVonFeld; // result column of each column-list position (-1 none)
        qint64 spaltenStand = 0; // set anew whenever spaltenVonFeld and the columns are
        int pos = -1;
        qint64 pageStart = 0; // -1: the page ends at the last row, start unknown
        qint64 aktqref = 0;
        qint64 aktid = -1;
        bool pagebar = false;
        // The page holds every row of its statement (no LIMIT); while the connection changed
        // nothing since (ganzStand), there is nothing behind its last row to read.
        bool ganz = false;
        qint64 ganzStand = -1;
        QString pageBase;
        Params pageParams;
        // pageBase with placeholders for the columns it left out (empty: it has none), the
        // names its columns read as, and which columns were left out then: only while a read
        // leaves out the same is it what pageBase would give.
        QString pageSchmal;
        std::vector<QByteArray> pageNamen;
        QStringList pageAuslassen;
        bool cursorSchmal = false;
        sqlite3_stmt* cursor = nullptr;
        qint64 cursorBis = 0;
        qint64 cursorEpoche = -1;
        qint64 cursorAenderungen = -1;
    };

    Slot& akt() { return abfragen[size_t(aktFDQuery)]; }
    const Slot& akt() const { return abfragen[size_t(aktFDQuery)]; }
    void trace(const QString& tag, const QString& detail) const;
    QString slotTag(const char* wort) const;
    bool meldeFehler(const QString& text) const;
    bool ausfuehren(const QString& sql, const Params& params, int* changes, QString* fehler);
    bool binde(sqlite3_stmt* st, const Params& params, QString* fehler);
    // Runs a SELECT on the active slot and reads up to maxRows rows; the current row becomes
    // the first one. With immer false an unchanged text on an unchanged database is not re-run.
    // namen as TSqlZeilen::lese takes them, for a statement with placeholders.
    bool oeffne(const QString& sql, const Params& params, int maxRows, bool immer, bool& gefunden,
        const std::vector<QByteArray>* namen = nullptr);
    // After a move: the current row's number, or no current row at all.
    void nachLesen(bool gefunden);
    // schmal: base with placeholders (platzhalter), read as namen.
    void setzePage(const QString& base, const Params& params, qint64 start, bool ganz = false,
        const QString& schmal = QString(), const std::vector<QByteArray>& namen = {});
    // Whether the slot's page base has placeholders that fit the columns a read leaves out now.
    bool schmalGueltig(const Slot& s) const;
    // A read of many rows names the columns it keeps and puts a placeholder where it leaves one
    // out (Sql::platzhalterListe): liste for the table as it is now, and its columns' names.
    // False when a read leaves out none of them. The names come from a statement stepped
    // without a row, so they follow a change of the table's layout.
    bool platzhalter(QString& liste, std::vector<QByteArray>& namen);
    bool ladePage(qint64 start, int anzahl, QString* fehler);
    void schliesseCursor(Slot& s);
    // The result column of a name on the slot's current row; -1 without such a row or column.
    int feldSpalte(const Slot& s, const QString& name) const;
    int gespeicherteGroesse(int worklen) const;
    bool bindeSpalten(sqlite3_stmt* st, const std::vector<int>& positionen, QString* fehler);
    // The keys as the SQL texts read them.
    SqlTextBuilder::Schluessel schluessel() const;
    // Whether the key indexes exist to be named in INDEXED BY.
    bool indexeDa() const;
    // The parameters and the trace text of the condition built last.
    void merkeBedingung(const std::vector<TSqliteWhereEintrag>& eintraege, bool Param);
    bool istAlteTabelle(bool& vorhanden, bool& alt, QString* fehler);
    bool erstelleIndexe(QString* fehler);
    // The index name of each sort key (empty where the key has none: the row number).
    QStringList indexNamen() const;
    bool umbau(bool MitIndex, const QString& ausser1, const QString& ausser2, const QString& ausser3);
    QStringList nebenBlobs() const;
    // The columns a read leaves out: side BLOBs unless asked for, and the mirror columns.
    QStringList auslassListe() const;
    // The left-out values of the current row into the column list, before a write.
    void holeAusgelassene();
    bool sucheIntern(
        int index, const QString& was, bool NurErste, bool alle, const QString& SQLZusatz, const QString& gg);
    // The statement of a search under the condition w. A search repeated with new values (a
    // duplicate test per imported QSO) has the same condition text and takes the last one.
    const SqlTextBuilder::Abfrage& sucheAbfrage(
        int index, const QString& w, const QString& SQLZusatz, bool NurErste, bool alle);
    struct SucheText
    {
        bool da = false;
        int index = 0;
        bool nurErste = false, alle = false, absteigend = false, indexe = false;
        int limit = 0;
        QString tabelle, w, zusatz, autoKey;
        QStringList sortkeys;
        SqlTextBuilder::Abfrage abfrage;
    };
    SucheText letzteSuche;

    std::array<Slot, 10> abfragen;
    int aktFDQuery = 0;
    QString aktwhere;
    int cacheLimit = 50;
    int cacheLimitab = 0;
    std::vector<uint8_t> WorkBuffer;
    int SizeRec;
    TSqliteFelder Felder;
    FelderZuordnenProc FelderZuordnen;
    bool varrec;
    void* ZusatzObject_;
    std::shared_ptr<TSqlConnection> FDConnection;
    QString TabelleName;
    QStringList sortkeys;
    Params letzteParams;
    Params zusatzParams;
    qint64 iusedrecs_i = -1;
    QString iusedrecs_s;
    QString paramstr;
    bool istgroupby = false;
    QString groupbyZusatz;
    bool WorkBufferGelesen = false;
    bool blobsHolen = true;
    QStringList spiegel;
    bool ausgelasseneOffen = false; // the column list lacks left-out values of the current row
    bool feldanzahleingeschraenkt = false;
    bool schluesselAufgeschoben = false; // the key indexes are dropped until EndCache
    QString insertFelder, insertSql;
    sqlite3_stmt* insertStmt = nullptr; // of insertSql while the connection's cache keeps it
    qint64 insertStand = -1;
    int posRowID = 0, posRec = 0, posRecSize = 0; // the column list is fixed after creation
    // What getPRec does with a column of the current row: the row number's text, the value's
    // text, or (left out of the read) an empty value. Kept for the column list of lesePlanFelder
    // and the read of lesePlanStand; the left-out columns apart.
    enum : uint8_t { SchrittRowID, SchrittText, SchrittAus };
    struct LeseSchritt
    {
        int p; // column position
        int c; // result column
        uint8_t art;
    };
    std::vector<LeseSchritt> lesePlan, lesePlanAus;
    qint64 lesePlanStand = -1, lesePlanFelder = -1;
    qint64 spaltenZaehler = 0; // numbers each Slot::spaltenStand
    enum : uint8_t { BindText, BindInteger, BindBlob, BindRecSize };
    std::vector<uint8_t> bindArt; // per column position, for the column list of bindArtStand
    qint64 bindArtStand = -1;
    std::vector<QByteArray> textPuffer; // per column position: its bound UTF-8 text until the step
    // The placeholder list built last, for these columns of the table and this left-out list.
    std::vector<QByteArray> platzhalterSpalten;
    QStringList platzhalterAuslassen;
    QString platzhalterText;
};
