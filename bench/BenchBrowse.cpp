// The DB views' table component on a list of 100,000 rows sorted by call sign: opened, paged
// to the end and back a window of 50 at a time, and positioned on 100 keys, beside a plain
// LIMIT/OFFSET walk over the same pages in the same run. The counter ms_per_page is the time
// of one page.
#include "BenchLaufFixture.h"
#include "browse/TBrowDBTabelle.h"
#include "db/TSqlConnection.h"

#include "BenchAnker.h"
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <sqlite3.h>

namespace {

constexpr int ListenZeilen = 100000;
constexpr int Seite = TBrowDBTabelle::FensterZeilen;

QString benchCall(std::mt19937& r)
{
    static const char* const p[] = { "DL", "DK", "OE", "HB9", "G", "K", "VK", "ZL", "JA", "PA" };
    std::uniform_int_distribution<int> z(0, 9), b(0, 25);
    return QString::fromLatin1(p[z(r)]) + QString::number(z(r)) + QChar(u'A' + char16_t(b(r)))
        + QChar(u'A' + char16_t(b(r))) + QChar(u'A' + char16_t(b(r)));
}

// One list table in a file of its own, built once for every benchmark of the run.
struct BrowseListe
{
    QTemporaryDir dir;
    std::shared_ptr<TSqlConnection> conn;

    BrowseListe()
    {
        const QString datei = dir.path() + QStringLiteral("/browse.db");
        sqlite3* db = nullptr;
        sqlite3_open(datei.toUtf8().constData(), &db);
        sqlite3_close(db);
        conn = std::make_shared<TSqlConnection>(datei, false);
        conn->open(nullptr);
        conn->exec(
            QStringLiteral("CREATE TABLE LISTE (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
                           "Call VARCHAR(20) COLLATE NOCASE, Nr INTEGER, Name VARCHAR(40));"
                           "CREATE INDEX LISTE_index1 ON LISTE (Call);"),
            nullptr);
        conn->begin(nullptr);
        sqlite3_stmt* st = conn->prepare(
            QStringLiteral("INSERT INTO LISTE (Call, Nr, Name) VALUES (?, ?, 'Name des OM')"), nullptr);
        std::mt19937 r(4711);
        for (int i = 0; i < ListenZeilen; ++i) {
            TSqlConnection::bindText(st, 1, benchCall(r));
            sqlite3_bind_int(st, 2, i % 500);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        conn->commit(nullptr);
    }
};

BrowseListe& liste()
{
    return laufFixture<BrowseListe>();
}

void oeffne(TBrowDBTabelle& t)
{
    t.SetTabelle(liste().conn, QStringLiteral("LISTE"));
    t.SetSortSpalten(QStringLiteral("Call"));
    t.Open(nullptr);
}

void BM_BrowseOpen(benchmark::State& state)
{
    liste(); // built once, outside the time
    for (auto _ : state) {
        TBrowDBTabelle t;
        oeffne(t);
        benchmark::DoNotOptimize(t.GetZeile(0));
    }
}
BENCHMARK(BM_BrowseOpen)->Unit(benchmark::kMillisecond);

// Page by page to the end and back, as Page Down and Page Up walk a list.
void BM_BrowsePagesByKey(benchmark::State& state)
{
    liste();
    int seiten = 0;
    QElapsedTimer uhr;
    qint64 ns = 0;
    for (auto _ : state) {
        TBrowDBTabelle t;
        oeffne(t);
        seiten = 0;
        uhr.start();
        for (int z = 0; z < t.RecordCount(); z += Seite, ++seiten)
            benchmark::DoNotOptimize(t.GetZeile(z));
        // Backwards from a fresh table, as a list opened at its end pages up.
        TBrowDBTabelle r;
        oeffne(r);
        for (int z = r.RecordCount() - 1; z >= 0; z -= Seite, ++seiten)
            benchmark::DoNotOptimize(r.GetZeile(z));
        ns = uhr.nsecsElapsed();
    }
    state.counters["ms_per_page"] = double(ns) / 1e6 / std::max(1, seiten);
    state.counters["pages"] = seiten;
}
BENCHMARK(BM_BrowsePagesByKey)->Unit(benchmark::kMillisecond);

// The same pages the plain way: counted off from the start every time.
void BM_BrowsePagesLimitOffset(benchmark::State& state)
{
    liste();
    const QString sql
        = QStringLiteral("SELECT hrowID, Call, Nr, Name FROM LISTE ORDER BY Call, hrowID LIMIT ")
        + QString::number(Seite) + QStringLiteral(" OFFSET ?");
    int seiten = 0;
    QElapsedTimer uhr;
    qint64 ns = 0;
    for (auto _ : state) {
        seiten = 0;
        uhr.start();
        auto seite = [&](int ab) {
            sqlite3_stmt* st = liste().conn->prepare(sql, nullptr);
            sqlite3_bind_int(st, 1, ab);
            int n = 0;
            while (sqlite3_step(st) == SQLITE_ROW)
                n += int(sqlite3_column_int64(st, 0) & 1);
            sqlite3_reset(st);
            benchmark::DoNotOptimize(n);
            ++seiten;
        };
        for (int z = 0; z < ListenZeilen; z += Seite)
            seite(z);
        for (int z = ListenZeilen - Seite; z >= 0; z -= Seite)
            seite(z);
        ns = uhr.nsecsElapsed();
    }
    state.counters["ms_per_page"] = double(ns) / 1e6 / std::max(1, seiten);
    state.counters["pages"] = seiten;
}
BENCHMARK(BM_BrowsePagesLimitOffset)->Unit(benchmark::kMillisecond);

// 100 jumps to a key (the search field's nearest key), each reading the window shown there.
void BM_BrowseJumpToKeys(benchmark::State& state)
{
    liste();
    std::mt19937 r(99);
    QStringList keys;
    for (int i = 0; i < 100; ++i)
        keys << benchCall(r).left(4);
    QElapsedTimer uhr;
    qint64 ns = 0;
    for (auto _ : state) {
        TBrowDBTabelle t;
        oeffne(t);
        uhr.start();
        for (const QString& k : keys) {
            t.FindNearest({ k });
            for (int z = t.AktZeile(); z < t.AktZeile() + 20; ++z)
                benchmark::DoNotOptimize(t.GetZeile(z));
        }
        ns = uhr.nsecsElapsed();
    }
    state.counters["ms_per_jump"] = double(ns) / 1e6 / keys.size();
}
BENCHMARK(BM_BrowseJumpToKeys)->Unit(benchmark::kMillisecond);

} // namespace

MORVATH_ANKER(
    "BM_BrowsePagesByKey", "BM_BrowsePagesLimitOffset", 1.0, "paging 100,000 rows by key vs LIMIT/OFFSET");
