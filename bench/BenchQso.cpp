// The QSO store beside plain SQLite on the same rows: 100,000 QSOs added to a kind-9 log in
// one cached transaction field by field, a walk reading the locator of each, and 10,000
// duplicate tests. The anchors work on a copy of the store's own table (the same columns and
// all its indexes) and insert, walk and look up the rows the store wrote, with prepared
// statements. The two sides of the duplicate tests run in turn, round by round
// (duplikatRunden below).
#include "BenchAnker.h"
#include "BenchCpu.h"
#include "BenchDatenbanken.h"
#include "BenchLaufFixture.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/TLbFeldKette.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <time.h>
#include <vector>

namespace {

constexpr int QsoAnzahl = 100000;
constexpr int QsoDoppelt = 10000;

struct QsoZeile
{
    QString call, datum, zeit, mode, freq, loc;
};

QsoZeile qsoZeile(int i)
{
    static const char* const modi[] = { "CW", "SSB", "FT8", "RTTY" };
    static const char* const freqs[] = { "14,025", "7,074", "3,550", "21,200", "28,400" };
    const int tag = 1 + i % 28;
    const int minute = (i * 7) % 1440;
    return { QStringLiteral("DL%1X").arg(i % 30000, 5, 10, QChar(u'0')),
        QStringLiteral("%1.%2.2023").arg(tag, 2, 10, QChar(u'0')).arg(1 + (i / 28) % 12, 2, 10, QChar(u'0')),
        QStringLiteral("%1:%2:00").arg(minute / 60, 2, 10, QChar(u'0')).arg(minute % 60, 2, 10, QChar(u'0')),
        QString::fromLatin1(modi[i % 4]), QString::fromLatin1(freqs[i % 5]),
        QStringLiteral("JO%1%2").arg(i % 10).arg((i / 10) % 10) + QStringLiteral("QM") };
}

// The program's surroundings on a temporary folder: settings folders, databases, a project.
struct QsoUmgebung
{
    QTemporaryDir dir;
    int nummer = 0;
    QsoUmgebung()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetupDirs& d = *ToSetups.getDirs();
        for (const char* o : { "daten", "logbuch", "temp" })
            QDir(dir.path()).mkdir(QLatin1String(o));
        d.setDirDaten(dir.path() + QStringLiteral("/daten/"));
        d.setDirLogbuch(dir.path() + QStringLiteral("/logbuch/"));
        d.setDirTemp(dir.path() + QStringLiteral("/temp/"));
        schwesterLogbuch(dir.path());
        benchDatenbankenStarten();
    }
    // A project whose log is a new, empty table.
    std::unique_ptr<TdbProject> projekt()
    {
        auto p = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        p->Clear();
        TLLogbuch LL = p->getLL_();
        LL.setDateiTyp(enumDateiTyp::SQLite);
        LL.setLogbuchprogramm(QStringLiteral("DRASKEL3"));
        LL.setImportDatei(dir.path() + QStringLiteral("/logbuch/bench%1.db").arg(++nummer));
        p->setLL(LL);
        return p;
    }
};

QsoUmgebung& qsoUmgebung()
{
    return laufFixture<QsoUmgebung>();
}

void qsoFuellen(TdbQSO& q)
{
    q.StartCache(true);
    for (int i = 0; i < QsoAnzahl; ++i) {
        const QsoZeile z = qsoZeile(i);
        q.Clear();
        q.LbSet(GlobCNr::Call, z.call);
        q.LbSet(GlobCNr::Datum, z.datum);
        q.LbSet(GlobCNr::UTC, z.zeit);
        q.LbSet(GlobCNr::Mode, z.mode);
        q.LbSet(GlobCNr::Freq1, z.freq);
        q.LbSet(GlobCNr::Locator, z.loc);
        q.Add(eDBAddFast, false);
    }
    q.EndCache(true);
}

struct QsoBestand
{
    std::unique_ptr<TdbProject> p = qsoUmgebung().projekt();
    std::unique_ptr<TdbQSO> q
        = std::make_unique<TdbQSO>(p.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
    QsoBestand() { qsoFuellen(*q); }
};

QsoBestand& qsoBestand()
{
    return laufFixture<QsoBestand>();
}

void BM_QsoAdd(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto p = qsoUmgebung().projekt();
        auto q = std::make_unique<TdbQSO>(p.get(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        state.ResumeTiming();
        ohneAlteSchreibarbeit(state);
        qsoFuellen(*q);
    }
    state.SetItemsProcessed(state.iterations() * QsoAnzahl);
}

void BM_QsoWalk(benchmark::State& state)
{
    TdbQSO& q = *qsoBestand().q;
    for (auto _ : state) {
        int n = 0;
        int64_t laenge = 0;
        for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true)) {
            laenge += q.LbGet(GlobCNr::Locator).size();
            ++n;
        }
        if (n != QsoAnzahl)
            state.SkipWithError("walk incomplete");
        benchmark::DoNotOptimize(laenge);
    }
    state.SetItemsProcessed(state.iterations() * QsoAnzahl);
}

// Plain SQLite on the store's own table: the CREATE TABLE and CREATE INDEX statements the store
// wrote (every mirror column and every index), renamed to Q, and the very rows it stored, read
// back once before any timing. The anchor then only binds and inserts them with one prepared
// statement: what the same rows cost SQLite itself.
struct QsoPlainVorlage
{
    std::vector<QByteArray> ddl;
    QByteArray insert;
    int spalten = 0; // bound columns per row: all but the row number
    // One row: per column a type byte, a 4-byte length and the bytes (text, BLOB, or the
    // decimal text of an integer bound as integer).
    std::vector<QByteArray> zeilen;
};

const QsoPlainVorlage& qsoPlainVorlage()
{
    static const QsoPlainVorlage v = [] {
        QsoPlainVorlage r;
        // Read through the store's own connection: the table as it stands after the fill.
        TSqLiteDriver& t = *qsoBestand().q->getDB()->SqLiteTreiber;
        sqlite3* db = t.getConnection()->handle();
        const QByteArray tabelle = t.getTabelleName().toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
            "SELECT type, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL AND tbl_name <> "
            "'sqlite_sequence' ORDER BY type = 'index', rowid",
            -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QByteArray sql(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            if (name != tabelle)
                continue;
            // Index names carry the table name too; every spelling becomes Q.
            r.ddl.push_back(sql.replace(tabelle, "Q"));
        }
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, QByteArray("SELECT * FROM \"" + tabelle + "\" ORDER BY hrowID").constData(),
            -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        QByteArray namen, fragen;
        for (int c = 1; c < n; ++c) {
            namen += (c > 1 ? "," : "") + QByteArray("\"") + sqlite3_column_name(st, c) + '"';
            fragen += c > 1 ? ",?" : "?";
        }
        r.spalten = n - 1;
        r.insert = "INSERT INTO Q (" + namen + ") VALUES (" + fragen + ")";
        while (sqlite3_step(st) == SQLITE_ROW) {
            QByteArray z;
            for (int c = 1; c < n; ++c) {
                const int typ = sqlite3_column_type(st, c);
                QByteArray w;
                if (typ == SQLITE_INTEGER)
                    w = QByteArray::number(sqlite3_column_int64(st, c));
                else if (typ == SQLITE_BLOB)
                    w = QByteArray(
                        static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
                else if (typ != SQLITE_NULL)
                    w = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                        sqlite3_column_bytes(st, c));
                const int32_t l = int32_t(w.size());
                z += char(typ);
                z += QByteArray(reinterpret_cast<const char*>(&l), 4);
                z += w;
            }
            r.zeilen.push_back(z);
        }
        sqlite3_finalize(st);
        return r;
    }();
    return v;
}

void qsoPlainFuellen(sqlite3* db)
{
    const QsoPlainVorlage& v = qsoPlainVorlage();
    for (const QByteArray& sql : v.ddl)
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    // The page cache the store's bulk transaction runs with (128 MiB), so both keep the
    // indexes' pages in memory alike.
    sqlite3_exec(db, "BEGIN; PRAGMA cache_size=-131072;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, v.insert.constData(), -1, &st, nullptr);
    for (const QByteArray& z : v.zeilen) {
        const char* p = z.constData();
        for (int k = 1; k <= v.spalten; ++k) {
            const int typ = *p;
            int32_t l = 0;
            std::memcpy(&l, p + 1, 4);
            const char* w = p + 5;
            p = w + l;
            if (typ == SQLITE_INTEGER)
                sqlite3_bind_int64(st, k, QByteArray::fromRawData(w, l).toLongLong());
            else if (typ == SQLITE_BLOB)
                sqlite3_bind_blob(st, k, w, l, SQLITE_STATIC);
            else if (typ == SQLITE_NULL)
                sqlite3_bind_null(st, k);
            else
                sqlite3_bind_text(st, k, w, l, SQLITE_STATIC);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT; PRAGMA cache_size=-2000;", nullptr, nullptr, nullptr);
}

sqlite3* qsoPlainDatei(int nr)
{
    const QString pfad = qsoUmgebung().dir.path() + QStringLiteral("/plain%1.db").arg(nr);
    QFile::remove(pfad);
    sqlite3* db = nullptr;
    sqlite3_open(pfad.toUtf8().constData(), &db);
    return db;
}

sqlite3* qsoPlainBestand()
{
    static sqlite3* db = [] {
        sqlite3* d = qsoPlainDatei(0);
        qsoPlainFuellen(d);
        return d;
    }();
    return db;
}

void BM_QsoPlainAdd(benchmark::State& state)
{
    int nr = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = qsoPlainDatei(++nr);
        state.ResumeTiming();
        ohneAlteSchreibarbeit(state);
        qsoPlainFuellen(db);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * QsoAnzahl);
}

void BM_QsoPlainWalk(benchmark::State& state)
{
    sqlite3* db = qsoPlainBestand();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Q ORDER BY hrowID", -1, &st, nullptr);
    int rec = 0;
    while (rec < sqlite3_column_count(st) && std::strcmp(sqlite3_column_name(st, rec), "Rec") != 0)
        ++rec;
    for (auto _ : state) {
        int64_t laenge = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            TLogbuchQn r;
            std::memcpy(r.roh(), sqlite3_column_blob(st, rec), size_t(sqlite3_column_bytes(st, rec)));
            QByteArray loc;
            TLbFeldKette::lese(r, GlobCNr::Locator, loc);
            laenge += Cp1252::toUnicode(loc.constData(), int(loc.size())).size();
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(laenge);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * QsoAnzahl);
}

// The duplicate tests of one side: 10,000 QSOs of the store looked up by call, date, minute,
// mode and band. False when one was not found.
bool unsereDuplikate(TdbQSO& q)
{
    int treffer = 0;
    for (int i = 0; i < QsoDoppelt; ++i) {
        const QsoZeile z = qsoZeile(i * 7 % QsoAnzahl);
        const QString band = z.freq == QLatin1String("14,025") ? QStringLiteral("20m")
            : z.freq == QLatin1String("7,074")                 ? QStringLiteral("40m")
            : z.freq == QLatin1String("3,550")                 ? QStringLiteral("80m")
            : z.freq == QLatin1String("21,200")                ? QStringLiteral("15m")
                                                               : QStringLiteral("10m");
        treffer
            += q.SearchCallDatumUTCminuteModeBand(z.call, z.datum, z.zeit.left(5), z.mode, band, eDBLimit1, 2)
            ? 1
            : 0;
    }
    return treffer == QsoDoppelt;
}

// The same lookups as one bound SELECT each on the plain copy.
bool plainDuplikate(sqlite3_stmt* st)
{
    int treffer = 0;
    for (int i = 0; i < QsoDoppelt; ++i) {
        const QsoZeile z = qsoZeile(i * 7 % QsoAnzahl);
        const QByteArray call = z.call.toUtf8();
        const QByteArray datum = (z.datum.mid(6, 4) + z.datum.mid(3, 2) + z.datum.left(2)).toUtf8();
        const QByteArray von = z.zeit.left(5).remove(u':').toUtf8();
        const int m = von.toInt() + 1;
        const QByteArray bis = QByteArray::number(m / 100 * 100 + m % 100).rightJustified(4, '0');
        const QByteArray mode = z.mode.toUtf8();
        sqlite3_bind_text(st, 1, call.constData(), int(call.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, datum.constData(), int(datum.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, von.constData(), int(von.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, bis.constData(), int(bis.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, mode.constData(), int(mode.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            ++treffer;
        sqlite3_reset(st);
    }
    return treffer == QsoDoppelt;
}

// The two sides of the duplicate pair are timed in turn, not one after the other: one pass of
// each per round, which side goes first changing every round, for DuplikatRunden rounds; each
// benchmark reports one repetition per round. A slow stretch of the machine then falls on
// both sides alike and on a few rounds only, and the medians the pair line compares come from
// the same rounds.
constexpr int DuplikatRunden = 9;

struct DuplikatLauf
{
    std::array<std::vector<double>, 2> sekunden, cpuSekunden; // [0] ours, [1] plain; one per round
    std::string fehler;
};

double fadenCpuSekunden()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Run at the first of the two benchmarks that is called.
const DuplikatLauf& duplikatRunden()
{
    static const DuplikatLauf lauf = [] {
        DuplikatLauf r;
        TdbQSO& q = *qsoBestand().q;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(qsoPlainBestand(),
            "SELECT * FROM Q WHERE CALL = ? AND QSO_DATE = ? AND TIME_ON >= ? AND TIME_ON < ? AND "
            "UPPER(MODE) = ? ORDER BY CALL, QSO_DATE, TIME_ON LIMIT 1",
            -1, &st, nullptr);
        // One untimed pass of each first: the pages of both tables and the statements are in.
        const auto seite = [&](int k) { return k == 0 ? unsereDuplikate(q) : plainDuplikate(st); };
        if (!seite(0) || !seite(1))
            r.fehler = "duplicate not found";
        for (int runde = 0; runde < DuplikatRunden && r.fehler.empty(); ++runde)
            for (int j = 0; j < 2; ++j) {
                const int k = (runde + j) % 2;
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = fadenCpuSekunden();
                const bool ok = seite(k);
                r.cpuSekunden[size_t(k)].push_back(fadenCpuSekunden() - cpuStart);
                const std::chrono::duration<double> t = std::chrono::steady_clock::now() - start;
                r.sekunden[size_t(k)].push_back(t.count());
                if (!ok)
                    r.fehler = "duplicate not found";
            }
        sqlite3_finalize(st);
        return r;
    }();
    return lauf;
}

// One repetition: the side's time in the next round.
void duplikatRunde(benchmark::State& state, int k)
{
    static std::array<int, 2> naechste {};
    const DuplikatLauf& lauf = duplikatRunden();
    if (!lauf.fehler.empty()) {
        state.SkipWithError(lauf.fehler.c_str());
        return;
    }
    const size_t r = size_t(naechste[size_t(k)]++ % DuplikatRunden);
    for (auto _ : state)
        state.SetIterationTime(lauf.sekunden[size_t(k)][r]);
    // Both sides run on this thread: its CPU time is what the machine gave them.
    state.counters[CpuZaehler] = lauf.cpuSekunden[size_t(k)][r] * 1e3;
    state.SetItemsProcessed(state.iterations() * QsoDoppelt);
}

void BM_QsoDuplicate(benchmark::State& state)
{
    duplikatRunde(state, 0);
}

void BM_QsoPlainDuplicate(benchmark::State& state)
{
    duplikatRunde(state, 1);
}

} // namespace

BENCHMARK(BM_QsoAdd)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QsoPlainAdd)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QsoWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QsoPlainWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QsoDuplicate)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(DuplikatRunden);
BENCHMARK(BM_QsoPlainDuplicate)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(DuplikatRunden);

MORVATH_ANKER("BM_QsoAdd", "BM_QsoPlainAdd", 2.0, "100,000 QSOs added field by field vs plain INSERT");
MORVATH_ANKER("BM_QsoWalk", "BM_QsoPlainWalk", 2.0, "walk reading the locator of each QSO vs plain SELECT");
MORVATH_ANKER(
    "BM_QsoDuplicate", "BM_QsoPlainDuplicate", 2.0, "10,000 duplicate tests vs one bound SELECT each");
