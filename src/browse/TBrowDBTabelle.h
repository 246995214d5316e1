// The table component of the DB views: one SQLite table opened by name with a sort key, a filter
// (key range and the owner's condition, their values bound) and a list of fields. Rows come in
// windows of 50 that are found by key from a neighbouring row already read, never by counting
// from the start, so a list of any length costs only the rows on screen. It keeps a current
// record with its number, counts the records, locates a row id and finds the nearest key.
#pragma once

#include "db/TSqLiteDriver.h"
#include "db/TSqlErgebnis.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class TSqlConnection;
struct sqlite3_stmt;

class TBrowDBTabelle
{
public:
    using Params = TSqLiteDriver::Params;
    // Values bound with their own SQLite type (a key of numbers compares as numbers).
    using WertParams = std::vector<std::pair<QString, TSqlWert>>;
    static constexpr int FensterZeilen = 50;

    struct Zeile
    {
        qint64 ref = 0;
        std::vector<TSqlWert> werte; // one per entry of Spalten()
    };

    // --- set-up (takes effect at the next Open) ----------------------------------------------
    void SetTabelle(std::shared_ptr<TSqlConnection> verbindung, const QString& tabelle);
    // The key's column list as the table keeps it ("Call,Nr", "hrowID", "QSO_DATE DESC,Call");
    // empty sorts by row id. The row id always closes the order, so equal keys keep one order.
    void SetSortSpalten(const QString& key);
    const QString& SortKey() const { return sortKey; }
    // A condition in SQL and the values it names; user text only ever comes in as such a value.
    void SetFilter(const QString& bedingung, const Params& params);
    // Fields to read besides row id and key; empty reads every column that is not a BLOB.
    void SetFelder(const QStringList& namen);

    bool Open(QString* fehler);
    void Close();
    bool IsOpen() const { return offen; }
    // Counts again and forgets every row read; the current record stays by its row id when it
    // is still there, else by its number.
    bool Refresh(QString* fehler);

    const QString& TabelleName() const { return tabelle; }
    const QStringList& Spalten() const { return spalten; }
    bool HatFeld(const QString& name) const { return spalten.contains(name); }
    // Columns of the table itself (without calculated ones).
    const QStringList& TabellenSpalten() const { return tabellenSpalten; }

    int RecordCount() const { return anzahl; }
    // 1-based; 0 with no current record.
    int RecNo() const { return akt + 1; }
    int AktZeile() const { return akt; }
    bool IstLeer() const { return anzahl == 0; }

    bool First();
    bool Last();
    // Moves by n records within the table; returns how many were moved (signed).
    int MoveBy(int n);
    bool GotoZeile(int zeile);
    // The row with this row id within the filter becomes current; false when it is not there.
    bool Locate(qint64 ref);
    // The first record whose key is at or after the given key parts becomes current, the last
    // one when every key is lower; false on an empty table or an error.
    bool FindNearest(const QStringList& keyTeile);

    // The row, read with its window when needed; nullptr outside the table or on an error.
    const Zeile* GetZeile(int zeile);
    qint64 AktRef();
    QString FeldText(int zeile, const QString& name);
    // The key of a row in the form of a browse key: parts joined by "||".
    QString KeyText(int zeile);

    // Counters for tests and the benchmark: statements run to read rows, and rows read.
    int Abrufe() const { return abrufe; }
    int GeleseneZeilen() const { return gelesen; }
    int ZeilenImSpeicher() const { return int(cache.size()); }
    const QString& LetzterFehler() const { return fehlerText; }

private:
    struct KeySpalte
    {
        QString name;
        bool desc = false;
    };
    enum class Richtung { Vor, Zurueck };

    bool leseSpalten(QString* fehler);
    QString bedingung() const;
    // The rows after (before) the first n key values in key order; gleich takes equal keys in.
    QString vergleich(
        const std::vector<TSqlWert>& werte, size_t n, Richtung r, bool gleich, WertParams& wp) const;
    std::vector<TSqlWert> keyWerte(const Zeile& z) const;
    QString ordnung(Richtung r) const;
    QString wo(const QString& zusatz) const;
    bool lese(const QString& sql, const WertParams& wp, int max, std::vector<Zeile>& ergebnis);
    sqlite3_stmt* bereite(const QString& sql, const WertParams& wp);
    bool zaehle(const QString& zusatz, const WertParams& wp, int& n);
    // Reads the window that holds the row: from the nearest row read before it, else from the
    // nearer end of the table.
    bool holeFenster(int zeile);
    void speichere(int ab, std::vector<Zeile>& zeilen, bool rueckwaerts);
    void raeume(int um);
    // Number of rows before a row by key.
    bool positionVon(const Zeile& z, int& pos);
    // A row read on its own becomes current at its place in the order.
    bool wirdAktuell(Zeile&& z);
    bool fehler(const QString& text);

    std::shared_ptr<TSqlConnection> conn;
    QString tabelle;
    QString sortKey;
    std::vector<KeySpalte> keys; // the key's columns, closed by the row id
    std::vector<int> keyPos; // column of each key column in a row
    QString filter;
    Params filterParams;
    QStringList felderWunsch;
    QStringList tabellenSpalten;
    QStringList spalten; // hrowID, key columns, then the wanted fields
    QString select;
    bool offen = false;
    int anzahl = 0;
    int akt = -1;
    std::map<int, Zeile> cache;
    int abrufe = 0;
    int gelesen = 0;
    QString fehlerText;
};
