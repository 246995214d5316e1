// The table layer beside plain prepared SQLite statements on the same work: 100,000 records of
// a 20-column table added in one cached transaction, walked in key order, and 10,000 found by key.
#include "BenchLaufFixture.h"
#include "base/pzstring.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"

#include "BenchAnker.h"
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstring>
#include <random>
#include <sqlite3.h>

namespace {

constexpr int Anzahl = 100000;
constexpr int Suchen = 10000;

struct BenchRec
{
    int32_t autore = 0;
    pzstring20 call;
    int32_t zahl[9] = {};
    pzstring10 text[8];
};

const QString& spaltenName(int i)
{
    static const QStringList namen = [] {
        QStringList n { QStringLiteral("Call") };
        for (int k = 1; k <= 9; ++k)
            n << QStringLiteral("I%1").arg(k);
        for (int k = 1; k <= 8; ++k)
            n << QStringLiteral("S%1").arg(k);
        return n;
    }();
    return namen[i];
}

void zuordnen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    auto* r = static_cast<BenchRec*>(buf);
    // Positions are fixed by the field list: hrowID, autore, Call, I1..I9, S1..S8, Rec.
    if (InBuffer) {
        r->autore = F.getWert(2).toInt();
        r->call = F.getWert(3);
        for (int k = 0; k < 9; ++k)
            r->zahl[k] = F.getWert(4 + k).toInt();
        for (int k = 0; k < 8; ++k)
            r->text[k] = F.getWert(13 + k);
    } else {
        F.SetWert(2, QString::number(r->autore));
        F.SetWert(3, r->call.str());
        for (int k = 0; k < 9; ++k)
            F.SetWert(4 + k, QString::number(r->zahl[k]));
        for (int k = 0; k < 8; ++k)
            F.SetWert(13 + k, r->text[k].str());
    }
}

QString callNr(int i)
{
    return QStringLiteral("DL%1").arg(i * 7919 % Anzahl, 6, 10, QChar(u'0'));
}

void fuelle(BenchRec& r, int i)
{
    r.call = callNr(i);
    for (int k = 0; k < 9; ++k)
        r.zahl[k] = i * (k + 1);
    for (int k = 0; k < 8; ++k)
        r.text[k] = QStringLiteral("T%1-%2").arg(k).arg(i % 1000);
}

std::unique_ptr<TSqLiteDriver> oeffne(const std::shared_ptr<TSqlConnection>& c)
{
    TSqliteFelder F;
    F.add(QStringLiteral("autore"), QStringLiteral("INTEGER"), QStringLiteral("KEY"));
    for (int i = 0; i < 18; ++i)
        F.add(spaltenName(i),
            i == 0 || i > 9 ? QStringLiteral("VARCHAR COLLATE NOCASE") : QStringLiteral("INTEGER"),
            i == 0 ? QStringLiteral("KEY") : QString());
    F.add(QStringLiteral("Rec"), QStringLiteral("BLOB"), QString());
    auto d = std::make_unique<TSqLiteDriver>(
        int(sizeof(BenchRec)), c, QStringLiteral("BENCH"), F, &zuordnen, false, nullptr);
    d->addSortKey(QStringLiteral("autore AUTOKEY"));
    d->addSortKey(QStringLiteral("Call"));
    d->InitKeys();
    d->InitTable(true);
    return d;
}

std::shared_ptr<TSqlConnection> neueDatei(const QTemporaryDir& dir, const QString& name)
{
    const QString pfad = dir.filePath(name);
    QFile::remove(pfad);
    QFile(pfad).open(QIODevice::WriteOnly);
    auto c = std::make_shared<TSqlConnection>(pfad, false);
    c->open(nullptr);
    return c;
}

void layerAdd(TSqLiteDriver& d)
{
    d.StartCache(true);
    for (int i = 0; i < Anzahl; ++i) {
        d.Clear();
        fuelle(*static_cast<BenchRec*>(d.getPRec(false)), i);
        d.Add(0, true);
    }
    d.EndCache();
}

// Plain SQLite: the same table, columns, indexes and record BLOB, bound by position.
const char* PlainCreate
    = "CREATE TABLE PLAIN (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, Call VARCHAR COLLATE "
      "NOCASE,"
      "I1 INTEGER,I2 INTEGER,I3 INTEGER,I4 INTEGER,I5 INTEGER,I6 INTEGER,I7 INTEGER,I8 INTEGER,I9 INTEGER,"
      "S1 VARCHAR COLLATE NOCASE,S2 VARCHAR COLLATE NOCASE,S3 VARCHAR COLLATE NOCASE,S4 VARCHAR COLLATE "
      "NOCASE,"
      "S5 VARCHAR COLLATE NOCASE,S6 VARCHAR COLLATE NOCASE,S7 VARCHAR COLLATE NOCASE,S8 VARCHAR COLLATE "
      "NOCASE,"
      "Rec BLOB); CREATE INDEX PLAIN_index0 ON PLAIN (hrowID); CREATE INDEX PLAIN_index1 ON PLAIN (Call);";

void plainAdd(sqlite3* db)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO PLAIN (Call,I1,I2,I3,I4,I5,I6,I7,I8,I9,S1,S2,S3,S4,S5,S6,S7,S8,Rec) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        -1, &st, nullptr);
    BenchRec r;
    for (int i = 0; i < Anzahl; ++i) {
        fuelle(r, i);
        const QByteArray call = r.call.str().toUtf8();
        sqlite3_bind_text(st, 1, call.constData(), int(call.size()), SQLITE_TRANSIENT);
        for (int k = 0; k < 9; ++k)
            sqlite3_bind_int(st, 2 + k, r.zahl[k]);
        for (int k = 0; k < 8; ++k) {
            const QByteArray t = r.text[k].str().toUtf8();
            sqlite3_bind_text(st, 11 + k, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_blob(st, 19, &r, int(sizeof r), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void plainLeseZeile(sqlite3_stmt* st, BenchRec& r)
{
    std::memcpy(
        &r, sqlite3_column_blob(st, 19), std::min<size_t>(sizeof r, size_t(sqlite3_column_bytes(st, 19))));
    r.autore = sqlite3_column_int(st, 0);
    r.call = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    for (int k = 0; k < 9; ++k)
        r.zahl[k] = sqlite3_column_int(st, 2 + k);
    for (int k = 0; k < 8; ++k)
        r.text[k] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 11 + k)));
}

struct Fixture
{
    QTemporaryDir dir;
    std::shared_ptr<TSqlConnection> conn = neueDatei(dir, QStringLiteral("layer.db"));
    std::unique_ptr<TSqLiteDriver> d = oeffne(conn);
    std::shared_ptr<TSqlConnection> plain = neueDatei(dir, QStringLiteral("plain.db"));
    Fixture()
    {
        layerAdd(*d);
        sqlite3_exec(plain->handle(), PlainCreate, nullptr, nullptr, nullptr);
        plainAdd(plain->handle());
    }
};

Fixture& fixture()
{
    return laufFixture<Fixture>();
}

void BM_TabelleAdd(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = neueDatei(dir, QStringLiteral("add.db"));
        auto d = oeffne(c);
        state.ResumeTiming();
        layerAdd(*d);
    }
    state.SetItemsProcessed(state.iterations() * Anzahl);
}

void BM_PlainAdd(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = neueDatei(dir, QStringLiteral("add.db"));
        sqlite3_exec(c->handle(), PlainCreate, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        plainAdd(c->handle());
    }
    state.SetItemsProcessed(state.iterations() * Anzahl);
}

void BM_TabelleWalk(benchmark::State& state)
{
    TSqLiteDriver& d = *fixture().d;
    for (auto _ : state) {
        int n = 0;
        int64_t summe = 0;
        for (bool gef = d.Erste(2, false, true); gef; gef = d.Naechste(2)) {
            summe += static_cast<BenchRec*>(d.getPRec(false))->zahl[3];
            ++n;
        }
        if (n != Anzahl)
            state.SkipWithError("walk incomplete");
        benchmark::DoNotOptimize(summe);
    }
    state.SetItemsProcessed(state.iterations() * Anzahl);
}

void BM_PlainWalk(benchmark::State& state)
{
    sqlite3* db = fixture().plain->handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM PLAIN ORDER BY Call", -1, &st, nullptr);
    BenchRec r;
    for (auto _ : state) {
        int64_t summe = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            plainLeseZeile(st, r);
            summe += r.zahl[3];
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(summe);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * Anzahl);
}

void BM_TabelleFind(benchmark::State& state)
{
    TSqLiteDriver& d = *fixture().d;
    std::mt19937 rnd(4711);
    for (auto _ : state) {
        int treffer = 0;
        for (int i = 0; i < Suchen; ++i)
            if (d.Finde(2, callNr(int(rnd() % Anzahl)), true, false) && d.getPRec(false))
                ++treffer;
        if (treffer != Suchen)
            state.SkipWithError("key not found");
    }
    state.SetItemsProcessed(state.iterations() * Suchen);
}

void BM_PlainFind(benchmark::State& state)
{
    sqlite3* db = fixture().plain->handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM PLAIN WHERE Call=? ORDER BY Call LIMIT 1", -1, &st, nullptr);
    std::mt19937 rnd(4711);
    BenchRec r;
    for (auto _ : state) {
        int treffer = 0;
        for (int i = 0; i < Suchen; ++i) {
            const QByteArray k = callNr(int(rnd() % Anzahl)).toUtf8();
            sqlite3_bind_text(st, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) {
                plainLeseZeile(st, r);
                ++treffer;
            }
            sqlite3_reset(st);
        }
        if (treffer != Suchen)
            state.SkipWithError("key not found");
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * Suchen);
}

} // namespace

BENCHMARK(BM_TabelleAdd)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainAdd)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TabelleWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TabelleFind)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainFind)->Unit(benchmark::kMillisecond)->Iterations(3);

MORVATH_ANKER("BM_TabelleAdd", "BM_PlainAdd", 1.5, "100,000 adds: table layer vs prepared SQLite");
MORVATH_ANKER("BM_TabelleWalk", "BM_PlainWalk", 1.5, "walk in key order: table layer vs SQLite");
MORVATH_ANKER("BM_TabelleFind", "BM_PlainFind", 0, "10,000 finds by key: table layer vs SQLite");
