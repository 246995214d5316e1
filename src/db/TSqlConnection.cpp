#include "db/TSqlConnection.h"

#include "base/TSchreibschutz.h"
#include "base/ToStrings.h"
#include "db/TDatentraegerVoll.h"
#include "platform/Cp1252.h"
#include "platform/DateiPruefung.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Enough for every statement shape of all tables of one group; past it the cache starts again.
constexpr int MaxCache = 400;
// Page cache limits (negative: KiB): SQLite's default, and up to 128 MiB in a transaction.
constexpr int CacheNormal = -2000;
constexpr int CacheInTransaktion = -131072;

// Upper case of a text letter by letter, as the program folds texts everywhere else: SQLite's own
// upper() and LIKE fold only ASCII, so a case-free search through this function also finds
// "München" for "mü", and a condition in SQL decides as the same test on one record does (no
// letter changes the length: "ß" stays "ß").
void mvgross(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    if (!t) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // A condition calls this once per row and term (QSL texts, keys, calls), and such texts are
    // mostly plain ASCII: their letters fold byte by byte, as the round trip would fold them.
    if (std::all_of(t, t + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        auto* g = static_cast<char*>(sqlite3_malloc(n + 1));
        if (!g) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        for (int i = 0; i < n; ++i)
            g[i] = t[i] >= 'a' && t[i] <= 'z' ? char(t[i] - ('a' - 'A')) : t[i];
        g[n] = 0;
        sqlite3_result_text(ctx, g, n, sqlite3_free);
        return;
    }
    const QByteArray g = ToStrings.AnsiUpperCase(QString::fromUtf8(t, n)).toUtf8();
    sqlite3_result_text(ctx, g.constData(), int(g.size()), SQLITE_TRANSIENT);
}

// The short string at a byte offset of a record blob (a length byte, then Windows-1252 text of at
// most the given size), so that a condition reaches a record field without a column of its own.
// NULL where the blob holds no such field; a length past the blob's end is cut to it.
void mvkurztext(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* b = static_cast<const unsigned char*>(sqlite3_value_blob(argv[0]));
    const sqlite3_int64 n = sqlite3_value_bytes(argv[0]);
    const sqlite3_int64 pos = sqlite3_value_int64(argv[1]);
    const sqlite3_int64 groesse = sqlite3_value_int64(argv[2]);
    if (sqlite3_value_type(argv[0]) != SQLITE_BLOB || !b || pos < 0 || pos >= n || groesse < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const sqlite3_int64 laenge = std::min({ sqlite3_int64(b[pos]), groesse, n - pos - 1 });
    const QByteArray t
        = Cp1252::toUnicode(reinterpret_cast<const char*>(b + pos + 1), qsizetype(laenge)).toUtf8();
    sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

// A transaction's page cache (up to 128 MiB, one allocation per page) is given back page by page
// when the commit shrinks the cache. With glibc's starting limits every page freed at the top of
// the heap returns memory to the system at once (one brk and a TLB flush each: a fifth of a bulk
// add's time); the allocator raises those limits by itself only after freeing a large block.
// Its upper limits are set at the first connection instead, so the heap keeps up to 64 MiB free
// at its top and blocks below 32 MiB come from the heap.
void setzeSpeicherGrenzen()
{
#if defined(__GLIBC__)
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}
}

void TSqlConnection::setzeWartezeit(sqlite3* h)
{
    if (h)
        sqlite3_busy_timeout(h, WarteMs);
}

TSqlConnection::DateiKennung TSqlConnection::kennungVon(const QString& pfad)
{
    struct stat st
    {
    };
    if (pfad.isEmpty() || ::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return {};
    return { quint64(st.st_dev), quint64(st.st_ino), true };
}

TSqlConnection::TSqlConnection(QString database, bool readOnly)
    : datei(std::move(database))
    , nurLesen(readOnly)
{ }

TSqlConnection::~TSqlConnection()
{
    close();
}

bool TSqlConnection::open(QString* fehler)
{
    if (db)
        return true;
    setzeSpeicherGrenzen();
    const bool mem = datei == QLatin1String(":memory:");
    // SQLite would open a named pipe and then wait at its first read for good.
    if (const QString grund = mem ? QString() : DateiPruefung::Hindernis(datei); !grund.isEmpty()) {
        if (fehler)
            *fehler = grund;
        return false;
    }
    int flags = nurLesen ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mem)
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY;
    // No shared cache, normal locking: other processes may open the same files.
    flags |= SQLITE_OPEN_PRIVATECACHE;
    sqlite3* h = nullptr;
    errno = 0;
    const int rc = sqlite3_open_v2(datei.toUtf8().constData(), &h, flags, nullptr);
    const int errnoDanach = errno;
    if (rc != SQLITE_OK) {
        const int system = h && sqlite3_system_errno(h) != 0 ? sqlite3_system_errno(h) : errnoDanach;
        if (fehler)
            *fehler = meldung(rc,
                h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc)), datei,
                system);
        sqlite3_close_v2(h);
        return false;
    }
    sqlite3_extended_result_codes(h, 1);
    setzeWartezeit(h);
    sqlite3_create_function_v2(h, "mvgross", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
        nullptr, mvgross, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(h, "mvkurztext", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
        nullptr, mvkurztext, nullptr, nullptr, nullptr);
    db = h;
    static std::atomic<qint64> oeffnungen { 0 };
    oeffnungNr = ++oeffnungen;
    return true;
}

void TSqlConnection::close()
{
    if (!db)
        return;
    for (sqlite3_stmt* st : std::as_const(cache))
        sqlite3_finalize(st);
    cache.clear();
    ++cacheGeneration;
    for (sqlite3_stmt* st : std::as_const(cursors))
        sqlite3_finalize(st);
    cursors.clear();
    ++epoche;
    // close_v2: statements a driver still holds keep the handle alive until finalized.
    sqlite3_close_v2(db);
    db = nullptr;
    tiefe = 0;
    abbildDaten.clear();
}

bool TSqlConnection::oeffneAbbild(QByteArray abbild, QString* fehler)
{
    if (datei != QLatin1String(":memory:") || abbild.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Die Daten sind keine Datenbank.");
        return false;
    }
    if (!open(fehler))
        return false;
    // SQLite reads the bytes where they lie for as long as the connection is open.
    abbildDaten = std::move(abbild);
    const int rc = sqlite3_deserialize(db, "main", reinterpret_cast<unsigned char*>(abbildDaten.data()),
        abbildDaten.size(), abbildDaten.size(), SQLITE_DESERIALIZE_READONLY);
    if (rc == SQLITE_OK)
        return true;
    if (fehler)
        *fehler = meldung(rc, QString::fromUtf8(sqlite3_errstr(rc)), datei);
    close();
    return false;
}

QString TSqlConnection::fehlerText() const
{
    if (!db)
        return QStringLiteral("Datenbank nicht geöffnet");
    if (const QString a = aufbauFehler(sqlite3_errcode(db)); !a.isEmpty())
        return a;
    return meldung(
        sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), datei, systemFehler(errno));
}

QString TSqlConnection::aufbauFehler(int rc) const
{
    if (!fremderAufbau)
        return {};
    switch (rc & 0xff) {
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
    case SQLITE_RANGE:
    case SQLITE_TOOBIG:
    case SQLITE_MISUSE:
    case SQLITE_INTERNAL:
        return QStringLiteral("Die Datenbank \"%1\" ist nicht so aufgebaut, wie das Programm es erwartet; "
                              "sie bleibt, wie sie ist.")
            .arg(QFileInfo(datei).fileName());
    default:
        return {};
    }
}

int TSqlConnection::systemFehler(int errnoDanach) const
{
    // SQLite keeps the errno of a failed write only until its own rollback has run other calls;
    // the errno the failing call left behind still names the cause (EFBIG, ENOSPC).
    const int e = db ? sqlite3_system_errno(db) : 0;
    return e != 0 ? e : errnoDanach;
}

bool TSqlConnection::istVoll(int rc, int systemFehler)
{
    const int grund = rc & 0xff;
    const bool voll = grund == SQLITE_FULL
        || (grund == SQLITE_IOERR
            && (systemFehler == ENOSPC || systemFehler == EFBIG || systemFehler == EDQUOT));
    if (voll)
        DatentraegerVoll.merke();
    return voll;
}

QString TSqlConnection::vollKennung()
{
    return QStringLiteral("Der Datenträger ist voll");
}

namespace {

// The cause of a failed access to a file in ordner, from the system's error number, in German;
// empty when the number names nothing the user could act on.
QString systemUrsache(int systemFehler, const QString& ordner)
{
    if (const QString d = DateiPruefung::DatentraegerUrsache(systemFehler); !d.isEmpty())
        return d;
    switch (systemFehler) {
    case EACCES:
    case EPERM:
        return QStringLiteral("der Ordner \"%1\" oder die Datei ist schreibgeschützt (keine Berechtigung)")
            .arg(ordner);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("die Datei oder der Ordner \"%1\" ist nicht mehr vorhanden").arg(ordner);
    case EMFILE:
    case ENFILE:
        return QStringLiteral("es sind zu viele Dateien geöffnet");
    case ENOMEM:
        return QStringLiteral("der Arbeitsspeicher reicht nicht aus");
    default:
        return {};
    }
}

bool nichtSchreibbar(int systemFehler)
{
    return systemFehler == EROFS || systemFehler == EACCES || systemFehler == EPERM;
}

// Why a database or the journal beside it cannot be opened. SQLite's error number says little
// here: when the journal cannot be made, it tries to open it for reading too, and that leaves
// ENOENT behind whatever stopped the first try. schreibschutz: the folder cannot be written, as
// far as can be told.
QString oeffnenUrsache(const QString& datenbank, const QString& ordner, int systemFehler, bool& schreibschutz)
{
    schreibschutz = false;
    if (nichtSchreibbar(systemFehler)) {
        schreibschutz = true;
        return systemUrsache(systemFehler, ordner);
    }
    const QFileInfo fi(datenbank);
    if (!QFileInfo(ordner).isDir())
        return QStringLiteral("den Ordner gibt es nicht");
    if (!fi.exists())
        return QStringLiteral("die Datei gibt es nicht");
    // A cause of its own (too many open files, a full disk, a read error) is said as such.
    if (systemFehler != ENOENT) {
        const QString eigene = systemUrsache(systemFehler, ordner);
        if (!eigene.isEmpty())
            return eigene;
    }
    schreibschutz = true;
    if (::access(QFile::encodeName(ordner).constData(), W_OK) != 0) {
        const int grund = errno;
        if (grund == EROFS || grund == EACCES)
            return systemUrsache(grund, ordner);
    }
    return QStringLiteral("im Ordner lässt sich keine Hilfsdatei anlegen, wohl weil er oder der Datenträger "
                          "schreibgeschützt ist");
}

} // namespace

QString TSqlConnection::meldung(int rc, const QString& sqliteText, const QString& datenbank, int systemFehler)
{
    const int grund = rc & 0xff;
    const QString name = QFileInfo(datenbank).fileName();
    const QString datei = name.isEmpty() ? datenbank : name;
    // A full disk is said as such: SQLite's "disk I/O error" names no cause the user could mend.
    // SQLite has undone the unfinished change itself, so what was stored before is still there.
    if (istVoll(rc, systemFehler))
        return vollKennung()
            + QStringLiteral(
                ": Die Datenbank \"%1\" kann nicht geschrieben werden. Die Änderung wird nicht "
                "gespeichert; was vorher gespeichert war, bleibt erhalten. Schaffen Sie Platz auf dem "
                "Datenträger und versuchen Sie es dann erneut.")
                  .arg(datei);
    // The one error a user can mend: another program (a second copy, the support centre, a
    // database tool) holds the file while it writes, longer than this connection waits.
    if (grund == SQLITE_BUSY || grund == SQLITE_LOCKED)
        return QStringLiteral("Ein anderes Programm hält die Datenbank \"%1\" gesperrt, weil es gerade darin "
                              "schreibt. Beenden Sie das andere Programm oder warten Sie, bis es fertig ist, "
                              "und versuchen Sie es dann erneut.")
            .arg(datei);
    // A data folder that turns read-only, goes away or fails to be read: SQLite's English words
    // ("disk I/O error", "unable to open database file") name neither the file nor the cause.
    // A failed write is undone by SQLite itself; what was stored before stays.
    const QString ordner = QFileInfo(datenbank).absolutePath();
    const QString ursache = systemUrsache(systemFehler, ordner);
    const QString unveraendert
        = QStringLiteral("Die Änderung wird nicht gespeichert; was vorher gespeichert war, bleibt erhalten.");
    // A change that was not finished left its journal beside the file, and the folder cannot be
    // written to roll it back: the file cannot be read as it was, and must not read as empty.
    // Not worded as a refused write, which a read-only run takes for its own refusal.
    if (rc == SQLITE_READONLY_ROLLBACK)
        return QStringLiteral(
            "Die Datenbank \"%1\" kann erst wieder gelesen werden, wenn der Ordner \"%2\" "
            "beschrieben werden kann: Eine Änderung wurde nicht zu Ende gespeichert und muss "
            "zuerst zurückgenommen werden (ihre Hilfsdatei \"%3\" liegt noch im Ordner). Das "
            "geschieht von selbst, sobald der Ordner wieder beschreibbar ist; dann ist alles "
            "wieder da, was vorher gespeichert war.")
            .arg(datei, ordner, datei + QStringLiteral("-journal"));
    // A folder that cannot be written (it turned read-only during the run, or lost its write
    // permission) is noted for the run: what the program still writes after this meets it too.
    // A file opened for reading only by design is no such folder.
    if ((grund == SQLITE_IOERR && nichtSchreibbar(systemFehler)) || rc == SQLITE_READONLY_DIRECTORY
        || rc == SQLITE_READONLY_CANTINIT)
        TSchreibschutz::MerkeNichtSchreibbar(ordner);
    switch (grund) {
    case SQLITE_READONLY:
        // The error number of a refused write is not SQLite's to keep: it names no cause here.
        return QStringLiteral("Die Datenbank \"%1\" kann nicht geschrieben werden: %2. %3")
            .arg(datei,
                rc == SQLITE_READONLY_DBMOVED
                    ? QStringLiteral("die Datei wurde während der Arbeit verschoben oder gelöscht")
                    : QStringLiteral("die Datei, der Ordner \"%1\" oder der Datenträger ist schreibgeschützt")
                          .arg(ordner),
                unveraendert);
    case SQLITE_IOERR:
        return QStringLiteral("Die Datenbank \"%1\" kann nicht gelesen oder geschrieben werden: %2. %3")
            .arg(datei,
                ursache.isEmpty() ? QStringLiteral("Fehler beim Zugriff auf den Datenträger") : ursache,
                unveraendert);
    case SQLITE_CANTOPEN: {
        // Also a journal beside the file that cannot be made: the folder is what the user checks.
        bool schreibschutz = false;
        const QString warum = oeffnenUrsache(datenbank, ordner, systemFehler, schreibschutz);
        if (schreibschutz)
            TSchreibschutz::MerkeNichtSchreibbar(ordner);
        return QStringLiteral("Die Datenbank \"%1\" oder ihre Hilfsdatei im Ordner \"%2\" kann nicht "
                              "geöffnet werden: %3. %4")
            .arg(datei, ordner, warum, unveraendert);
    }
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("Der Zugriff auf die Datenbank \"%1\" wurde verweigert. %2")
            .arg(datei, unveraendert);
    case SQLITE_CORRUPT:
        return QStringLiteral("Die Datenbank \"%1\" ist beschädigt; die Änderung wird nicht gespeichert.")
            .arg(datei);
    case SQLITE_NOTADB:
        return QStringLiteral("Die Datei \"%1\" ist keine Datenbank oder ist beschädigt.").arg(datei);
    case SQLITE_NOMEM:
        return QStringLiteral("Der Arbeitsspeicher reicht für die Datenbank \"%1\" nicht aus. %2")
            .arg(datei, unveraendert);
    default:
        return sqliteText;
    }
}

bool TSqlConnection::schritt(sqlite3_stmt* st, QString* fehler)
{
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc == SQLITE_DONE)
        return true;
    if (fehler)
        *fehler = fehlerText();
    return false;
}

bool TSqlConnection::jedeZeile(
    const QString& sql, const std::function<void(sqlite3_stmt*)>& zeile, QString* fehler)
{
    sqlite3_stmt* st = prepare(sql, fehler);
    if (!st)
        return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        zeile(st);
    sqlite3_reset(st);
    if (rc == SQLITE_DONE)
        return true;
    if (fehler)
        *fehler = fehlerText();
    return false;
}

bool TSqlConnection::inTransaktion(const std::function<bool()>& schreibe, QString* fehler)
{
    if (!begin(fehler))
        return false;
    if (!schreibe()) {
        rollback(nullptr);
        return false;
    }
    if (commit(fehler))
        return true;
    rollback(nullptr);
    return false;
}

int TSqlConnection::geaendert() const
{
    return db ? sqlite3_changes(db) : 0;
}

bool TSqlConnection::hatTabelle(const QString& name)
{
    QString fehler;
    sqlite3_stmt* st
        = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1;"), &fehler);
    if (!st || !bindText(st, 1, name))
        return false;
    const bool da = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    return da;
}

sqlite3_stmt* TSqlConnection::prepare(const QString& sql, QString* fehler)
{
    if (!db) {
        if (fehler)
            *fehler = fehlerText();
        return nullptr;
    }
    if (sqlite3_stmt* st = cache.value(sql)) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return st;
    }
    if (cache.size() >= MaxCache) {
        for (sqlite3_stmt* st : std::as_const(cache))
            sqlite3_finalize(st);
        cache.clear();
        ++cacheGeneration;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v3(db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr)
            != SQLITE_OK
        || !st) {
        if (fehler)
            *fehler = st
                ? fehlerText()
                : (sqlite3_errcode(db) == SQLITE_OK ? QStringLiteral("leere Anweisung") : fehlerText());
        sqlite3_finalize(st);
        return nullptr;
    }
    cache.insert(sql, st);
    return st;
}

bool TSqlConnection::exec(const QString& sql, QString* fehler, int* changes)
{
    if (!db) {
        if (fehler)
            *fehler = fehlerText();
        return false;
    }
    setzeCursorZurueck();
    char* msg = nullptr;
    const QByteArray text = sql.toUtf8();
    errno = 0;
    const int rc = sqlite3_exec(db, text.constData(), nullptr, nullptr, &msg);
    const int errnoDanach = errno;
    if (rc != SQLITE_OK) {
        const QString aufbau = aufbauFehler(rc);
        if (fehler)
            *fehler = !aufbau.isEmpty() ? aufbau
                : msg ? meldung(rc, QString::fromUtf8(msg), datei, systemFehler(errnoDanach))
                      : fehlerText();
        sqlite3_free(msg);
        return false;
    }
    if (changes)
        *changes = sqlite3_changes(db);
    return true;
}

bool TSqlConnection::begin(QString* fehler)
{
    // A bulk transaction keeps its changed pages in memory instead of spilling them into the
    // file while it runs: the QSO tables update dozens of indexes with every row.
    const QString sql = tiefe == 0
        ? QStringLiteral("BEGIN TRANSACTION; PRAGMA cache_size=%1;").arg(CacheInTransaktion)
        : QStringLiteral("SAVEPOINT mvsp%1;").arg(tiefe + 1);
    if (!exec(sql, fehler))
        return false;
    ++tiefe;
    return true;
}

bool TSqlConnection::commit(QString* fehler)
{
    if (tiefe <= 0)
        return true;
    // SQLite undid the transaction after a failed write: nothing is left to commit, and the
    // changes are lost for the reason that write gave.
    if (db && sqlite3_get_autocommit(db)) {
        transaktionVorbei();
        if (fehler)
            *fehler = DatentraegerVoll.gesehen()
                ? meldung(SQLITE_FULL, QString(), datei)
                : QStringLiteral("Die Änderungen an \"%1\" wurden nach einem Fehler bereits "
                                 "zurückgenommen.")
                      .arg(QFileInfo(datei).fileName());
        return false;
    }
    const QString sql = tiefe == 1 ? QStringLiteral("COMMIT; PRAGMA cache_size=%1;").arg(CacheNormal)
                                   : QStringLiteral("RELEASE mvsp%1;").arg(tiefe);
    // A failed commit leaves the transaction open, so a later attempt can still finish it;
    // unless SQLite has rolled it back itself (a full disk, an I/O error), which ends every level.
    if (!exec(sql, fehler)) {
        if (sqlite3_get_autocommit(db))
            transaktionVorbei();
        return false;
    }
    --tiefe;
    return true;
}

bool TSqlConnection::rollback(QString* fehler)
{
    if (tiefe <= 0)
        return true;
    // After a full disk or an I/O error SQLite has already rolled the whole transaction back:
    // a ROLLBACK now would only fail with "no transaction is active", and the undo is done.
    if (db && sqlite3_get_autocommit(db)) {
        transaktionVorbei();
        return true;
    }
    const QString sql = tiefe == 1 ? QStringLiteral("ROLLBACK; PRAGMA cache_size=%1;").arg(CacheNormal)
                                   : QStringLiteral("ROLLBACK TO mvsp%1; RELEASE mvsp%1;").arg(tiefe);
    const bool ok = exec(sql, fehler);
    if (ok || sqlite3_get_autocommit(db))
        --tiefe;
    return ok;
}

void TSqlConnection::transaktionVorbei()
{
    tiefe = 0;
    exec(QStringLiteral("PRAGMA cache_size=%1;").arg(CacheNormal), nullptr);
}

bool TSqlConnection::inTransaction() const
{
    return db && !sqlite3_get_autocommit(db);
}

qint64 TSqlConnection::lastInsertRowId() const
{
    return db ? sqlite3_last_insert_rowid(db) : 0;
}

qint64 TSqlConnection::aenderungen() const
{
    return db ? sqlite3_total_changes64(db) : 0;
}

bool TSqlConnection::bindText(sqlite3_stmt* st, int idx, const QString& v)
{
    const QByteArray u = v.toUtf8();
    return sqlite3_bind_text(st, idx, u.constData(), int(u.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool TSqlConnection::bindBlob(sqlite3_stmt* st, int idx, const void* p, int n)
{
    return sqlite3_bind_blob(st, idx, p, n, SQLITE_TRANSIENT) == SQLITE_OK;
}

void TSqlConnection::setzeCursorZurueck()
{
    ++epoche;
    for (sqlite3_stmt* st : std::as_const(cursors))
        sqlite3_reset(st);
}

sqlite3_stmt* TSqlConnection::oeffneCursor(const QString& sql, QString* fehler)
{
    if (!db) {
        if (fehler)
            *fehler = fehlerText();
        return nullptr;
    }
    sqlite3_stmt* st = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st, nullptr) != SQLITE_OK || !st) {
        if (fehler)
            *fehler = fehlerText();
        sqlite3_finalize(st);
        return nullptr;
    }
    cursors.append(st);
    return st;
}

void TSqlConnection::schliesseCursor(sqlite3_stmt* st)
{
    // After close() the list is empty and the statement already finalized.
    if (st && cursors.removeOne(st))
        sqlite3_finalize(st);
}

bool TSqlConnection::attach(const QString& pfad, const QString& alias, QString* fehler)
{
    setzeCursorZurueck();
    sqlite3_stmt* st = prepare(QStringLiteral("ATTACH :pfad AS ") + alias + u';', fehler);
    if (!st)
        return false;
    bindText(st, 1, pfad);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && fehler)
        *fehler = fehlerText();
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}

bool TSqlConnection::detach(const QString& alias, QString* fehler)
{
    return exec(QStringLiteral("DETACH DATABASE ") + alias + u';', fehler);
}
