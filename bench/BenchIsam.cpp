// ISAM engine: 100,000 records with two keys inserted, then every index walked and every record
// found again. Reports records per second for each phase.
#include "isam/IsamEngine.h"

#include "BenchAnker.h"
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Records = 100000;
constexpr int32_t RecLen = 64;

QByteArray callKey(int i)
{
    return "DL" + QByteArray::number((i * 7919) % 1000003).rightJustified(7, '0');
}
QByteArray bandKey(int i)
{
    return QByteArray::number(i % 13).rightJustified(2, '0');
}

struct Table
{
    QTemporaryDir dir;
    IsamEngine engine;
    IsamFileBlock* fb = nullptr;

    // Network mode 2 (the program's) locks every transfer through the operating system; mode 0
    // keeps the lock table as bookkeeping only.
    explicit Table(int mode)
    {
        engine.IsamInit(mode, 160);
        const std::string name = dir.path().toStdString() + "/bench";
        engine.IsamCreateFileBlock(name, RecLen, 2, { { 12, false }, { 2, true } });
        engine.IsamOpenFileBlock(fb, name, false);
    }
    ~Table()
    {
        engine.IsamCloseFileBlock(fb);
        engine.IsamExit();
    }
    void fill()
    {
        QByteArray rec(RecLen, '\0');
        for (int i = 0; i < Records; ++i) {
            const QByteArray call = callKey(i);
            rec.replace(4, call.size(), call);
            int32_t ref = 0;
            engine.IsamAddRec(fb, ref, rec.data());
            engine.IsamAddKey(fb, 1, ref, call);
            engine.IsamAddKey(fb, 2, ref, bandKey(i));
        }
    }
};

void BM_IsamInsertTwoKeys(benchmark::State& state)
{
    for (auto _ : state) {
        Table t(int(state.range(0)));
        t.fill();
        benchmark::DoNotOptimize(t.engine.IsamUsedRecs(t.fb));
    }
    state.counters["records/s"]
        = benchmark::Counter(double(Records) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IsamInsertTwoKeys)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IsamWalkAndFind(benchmark::State& state)
{
    Table t(int(state.range(0)));
    t.fill();
    QByteArray rec(RecLen, '\0');
    for (auto _ : state) {
        int n = 0;
        for (int key = 1; key <= 2; ++key) {
            QByteArray k;
            int32_t ref = 0;
            t.engine.IsamClearKey(t.fb, key);
            while (t.engine.IsamNextKey(t.fb, key, ref, k)) {
                t.engine.IsamGetRec(t.fb, ref, rec.data());
                ++n;
            }
        }
        for (int i = 0; i < Records; ++i) {
            int32_t ref = 0;
            if (t.engine.IsamFindKey(t.fb, 1, ref, callKey(i)))
                ++n;
        }
        if (n != 3 * Records)
            state.SkipWithError("not every record was found");
    }
    state.counters["records/s"]
        = benchmark::Counter(double(Records) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IsamWalkAndFind)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

MORVATH_ANKER(
    "BM_IsamInsertTwoKeys/0", "BM_TabelleAdd", 0, "100,000 adds: ISAM engine vs table layer on SQLite");
