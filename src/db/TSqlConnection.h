// One SQLite database file of a file group: the open handle, a cache of prepared statements
// (an identical text is prepared once) and transactions that nest (savepoints below the
// outermost level), shared by every table of the group.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

class TSqlConnection
{
public:
    // How long a statement waits for another connection's lock (the support centre, a
    // thumbnail worker, a second program on a shared data folder) before it reports the file
    // busy. Every connection of the program sets it (setzeWartezeit).
    static constexpr int WarteMs = 5000;
    static void setzeWartezeit(sqlite3* h);

    // Which file lies at a path: a restore that puts a new file in place of the old one changes
    // it, while a connection kept open goes on reading the old, unlinked file.
    struct DateiKennung
    {
        quint64 geraet = 0;
        quint64 knoten = 0;
        bool gueltig = false;
        bool operator==(const DateiKennung&) const = default;
    };
    static DateiKennung kennungVon(const QString& pfad);

    TSqlConnection(QString database, bool readOnly);
    ~TSqlConnection();
    TSqlConnection(const TSqlConnection&) = delete;
    TSqlConnection& operator=(const TSqlConnection&) = delete;

    // Opens the file (it must exist unless it is ":memory:"). False with the error text. Every
    // connection knows the SQL function mvgross(text): the text in upper case letter by letter
    // as ToStrings.AnsiUpperCase folds it, for case-free comparisons beyond ASCII.
    bool open(QString* fehler);
    // Opens an in-memory connection (":memory:") on a database image held in bytes, read only; the
    // connection keeps the bytes until it closes. False with the error text when they are no
    // database.
    bool oeffneAbbild(QByteArray abbild, QString* fehler);
    void close();
    bool isOpen() const { return db != nullptr; }
    const QString& database() const { return datei; }
    bool readOnly() const { return nurLesen; }
    sqlite3* handle() const { return db; }
    // Different for every open() in the process: data kept beside a connection (a table held in
    // memory) knows whether it still belongs to the one now open.
    qint64 nummer() const { return oeffnungNr; }

    // The prepared statement of this text, reset and with its bindings cleared. Owned by the
    // connection; nullptr with the error text.
    sqlite3_stmt* prepare(const QString& sql, QString* fehler);
    // Grows whenever cached statements are finalized: a statement of prepare() kept by a
    // caller stays valid while this is what it was when prepared.
    qint64 cacheStand() const { return cacheGeneration; }
    // Runs a prepared statement of this connection that yields no row and resets it; false with
    // the error text (when fehler is given) when it does not finish.
    bool schritt(sqlite3_stmt* st, QString* fehler);
    // Runs every row of a statement without parameters through zeile and resets it; false with the
    // error text when it cannot be prepared or does not finish.
    bool jedeZeile(const QString& sql, const std::function<void(sqlite3_stmt*)>& zeile, QString* fehler);
    // Runs schreibe in one transaction: all of it, or nothing when schreibe returns false (it has
    // said why) or the commit fails (said in fehler).
    bool inTransaktion(const std::function<bool()>& schreibe, QString* fehler);
    // Rows the last statement changed.
    int geaendert() const;
    // Whether the database holds a table of this name; false also when it cannot be asked.
    bool hatTabelle(const QString& name);
    // Runs a statement without parameters (several separated by ';' are allowed).
    bool exec(const QString& sql, QString* fehler, int* changes = nullptr);
    // The last error in words; what the user can act on is said in German (see meldung).
    QString fehlerText() const;
    // For a file the program reads or adds to without having made it (a data folder of an older
    // version, a restored backup): a fault of a statement itself (a table, a column or a type
    // other than the statement expects) is then said in German as a database built otherwise
    // than the program expects, in every error text of the connection.
    void setzeFremderAufbau(bool fremd) { fremderAufbau = fremd; }
    // The message for result code rc on the file datenbank: a German sentence naming the file and
    // the cause for what the user can act on or must know about (a full disk, a file busy or
    // locked by another connection, a file or folder that cannot be written or opened, a read or
    // write error, a damaged file, too little memory), else SQLite's own text (a fault of the
    // statement itself). systemFehler is the errno of the failed read or write, where there was
    // one.
    static QString meldung(int rc, const QString& sqliteText, const QString& datenbank, int systemFehler = 0);
    // Whether a result code says the disk is full: SQLite's own, or an I/O error whose write
    // failed for want of space, quota or file size (a size limit makes the write fail with
    // EFBIG, which SQLite reports as a plain I/O error). A full disk is noted in DatentraegerVoll.
    static bool istVoll(int rc, int systemFehler);
    // The words every disk-full message holds, so the message service can say it once.
    static QString vollKennung();

    // Nested transactions: the outermost level is BEGIN/COMMIT, inner levels savepoints, so an
    // inner rollback undoes only its own work.
    bool begin(QString* fehler);
    bool commit(QString* fehler);
    bool rollback(QString* fehler);
    int transactionDepth() const { return tiefe; }
    bool inTransaction() const;

    // A second database file under an alias, its path bound as a value.
    bool attach(const QString& pfad, const QString& alias, QString* fehler);
    bool detach(const QString& alias, QString* fehler);

    qint64 lastInsertRowId() const;
    // Grows with every row changed on this connection; a cursor kept across calls is only
    // valid while it stays the same.
    qint64 aenderungen() const;

    // A statement kept open across calls to walk a result page by page (not cached). Every
    // exec() (DDL, transaction boundaries) resets the open cursors, so none blocks them; a
    // cursor is valid while cursorEpoche() and aenderungen() are what they were when it stepped.
    sqlite3_stmt* oeffneCursor(const QString& sql, QString* fehler);
    void schliesseCursor(sqlite3_stmt* st);
    qint64 cursorEpoche() const { return epoche; }

    static bool bindText(sqlite3_stmt* st, int idx, const QString& v);
    static bool bindBlob(sqlite3_stmt* st, int idx, const void* p, int n);

private:
    QString datei;
    bool nurLesen;
    sqlite3* db = nullptr;
    QHash<QString, sqlite3_stmt*> cache;
    qint64 cacheGeneration = 0;
    int tiefe = 0;
    qint64 epoche = 0;
    QList<sqlite3_stmt*> cursors;
    qint64 oeffnungNr = -1;
    bool fremderAufbau = false;
    QByteArray abbildDaten; // the image an in-memory connection reads in place (oeffneAbbild)

    void setzeCursorZurueck();
    // The errno of the last failed read or write, from SQLite or, where SQLite has lost it, from
    // what the failing call left in errno.
    int systemFehler(int errnoDanach) const;
    // The German sentence for a statement fault on a file of another build, where that applies.
    QString aufbauFehler(int rc) const;
    // SQLite ended the transaction on its own: every level is gone.
    void transaktionVorbei();
};
