// ISAM driver layer against the engine core: 100,000 records with two keys added, then walked
// by the first key with every record read. The same files and keys both ways, so the
// difference is what the call protocol, the lazy open and the primitives cost.
#include "isam/IFDFileManager.h"
#include "isam/IFDriver.h"
#include "isam/IsamEngine.h"

#include "BenchAnker.h"
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int IfdRecords = 100000;
constexpr uint16_t IfdRecLen = 64;

// Record: 4 bytes 0, the call at 4 (12 bytes, zero padded, key 1), the band at 16 (key 2).
QByteArray ifdCall(int i)
{
    return "DL" + QByteArray::number((i * 7919) % 1000003).rightJustified(7, '0');
}
void ifdFillRecord(uint8_t* rec, int i)
{
    std::memset(rec, 0, IfdRecLen);
    const QByteArray call = ifdCall(i);
    std::memcpy(rec + 4, call.constData(), size_t(call.size()));
    const QByteArray band = QByteArray::number(i % 13).rightJustified(2, '0');
    std::memcpy(rec + 16, band.constData(), 2);
}
QByteArray ifdBuildKey(const void* DatS, uint16_t KeyNr)
{
    const auto* b = static_cast<const char*>(DatS);
    if (KeyNr == 1)
        return QByteArray(b + 4, int(strnlen(b + 4, 12)));
    return QByteArray(b + 16, 2);
}
bool ifdYes(const QString&, IFDUserMsgType)
{
    return true;
}

// A started file manager and one driver over a fresh file in a temporary folder.
struct IfdTable
{
    QTemporaryDir dir;
    IFDriver* drv = nullptr;

    IfdTable()
    {
        IFDInitFileManager(2, 160, 32);
        IFDSetDefaultUserAnswer(&ifdYes);
        drv = new IFDriver;
        drv->InitEMS(&drv, "BENCH", (dir.path() + QStringLiteral("/bench")).toLocal8Bit(), false, false,
            false, true, IfdRecLen, 2, nullptr, IfdRecLen, &ifdBuildKey, 32);
        drv->IFDDefineKey(1, 12, false);
        drv->IFDDefineKey(2, 2, true);
    }
    ~IfdTable()
    {
        drv->Destroy();
        QByteArray open;
        IFDExitFileManager(open);
    }
    void fill()
    {
        auto* rec = static_cast<uint8_t*>(drv->IFDGetWorkBufferAddress());
        for (int i = 0; i < IfdRecords; ++i) {
            ifdFillRecord(rec, i);
            drv->IFDAddRec();
        }
    }
};

// The same file through the engine core of the process, without the driver layer.
struct CoreTable
{
    QTemporaryDir dir;
    IsamFileBlock* fb = nullptr;

    CoreTable()
    {
        IFDInitFileManager(2, 160, 32); // starts the core the way the program does
        const std::string name = dir.path().toStdString() + "/bench";
        isamEngine().IsamCreateFileBlock(name, IfdRecLen, 2, { { 12, false }, { 2, true } });
        isamEngine().IsamOpenFileBlock(fb, name, false);
    }
    ~CoreTable()
    {
        isamEngine().IsamCloseFileBlock(fb);
        QByteArray open;
        IFDExitFileManager(open);
    }
    void fill()
    {
        uint8_t rec[IfdRecLen];
        IsamEngine& e = isamEngine();
        for (int i = 0; i < IfdRecords; ++i) {
            ifdFillRecord(rec, i);
            int32_t ref = 0;
            e.IsamAddRec(fb, ref, rec);
            e.IsamAddKey(fb, 1, ref, ifdBuildKey(rec, 1));
            e.IsamAddKey(fb, 2, ref, ifdBuildKey(rec, 2));
        }
    }
};

void ifdRate(benchmark::State& state)
{
    state.counters["records/s"]
        = benchmark::Counter(double(IfdRecords) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_IfdAddDriver(benchmark::State& state)
{
    for (auto _ : state) {
        IfdTable t;
        t.fill();
        if (t.drv->IFDUsedRecs() != IfdRecords)
            state.SkipWithError("not every record was added");
    }
    ifdRate(state);
}
BENCHMARK(BM_IfdAddDriver)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IfdAddCore(benchmark::State& state)
{
    for (auto _ : state) {
        CoreTable t;
        t.fill();
        if (isamEngine().IsamUsedRecs(t.fb) != IfdRecords)
            state.SkipWithError("not every record was added");
    }
    ifdRate(state);
}
BENCHMARK(BM_IfdAddCore)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IfdWalkDriver(benchmark::State& state)
{
    IfdTable t;
    t.fill();
    for (auto _ : state) {
        int n = 0;
        for (t.drv->IFDFirstRec(1); MaxErrorClass == 0; t.drv->IFDNextRec(1))
            ++n;
        if (n != IfdRecords)
            state.SkipWithError("not every record was read");
    }
    ifdRate(state);
}
BENCHMARK(BM_IfdWalkDriver)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IfdWalkCore(benchmark::State& state)
{
    CoreTable t;
    t.fill();
    IsamEngine& e = isamEngine();
    uint8_t rec[IfdRecLen];
    for (auto _ : state) {
        int n = 0;
        QByteArray k;
        int32_t ref = 0;
        e.IsamClearKey(t.fb, 1);
        while (e.IsamNextKey(t.fb, 1, ref, k) && e.IsamGetRec(t.fb, ref, rec))
            ++n;
        if (n != IfdRecords)
            state.SkipWithError("not every record was read");
    }
    ifdRate(state);
}
BENCHMARK(BM_IfdWalkCore)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

MORVATH_ANKER("BM_IfdAddDriver", "BM_IfdAddCore", 0, "100,000 adds: ISAM driver layer vs engine core");
MORVATH_ANKER("BM_IfdWalkDriver", "BM_IfdWalkCore", 0, "walk by key: ISAM driver layer vs engine core");
