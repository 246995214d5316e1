// The base services on hot paths: the trace call without a monitor, path texts, the folder list,
// and the block copy.
#include "base/BaseSettingsLink.h"
#include "base/TFileBaseSS.h"
#include "base/TProgrammFkt.h"
#include "base/ToVerzeichnisse.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_SQLMonitorOhneMonitor(benchmark::State& state)
{
    const QString text = QStringLiteral("TdbBase.First in");
    for (auto _ : state) {
        ProgrammFkt.SQLMonitor(text);
        // Forces the hook to be read again each time, as it is between two real trace calls.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SQLMonitorOhneMonitor);

static void BM_JustExtension(benchmark::State& state)
{
    const QString name = QStringLiteral("/home/otto/Dokumente/Draskel Ombrel/Draskel/Logbuch/log.tar.gz");
    for (auto _ : state)
        benchmark::DoNotOptimize(TFileBaseSS::JustExtension(name));
}
BENCHMARK(BM_JustExtension);

static void BM_FindePrimOhneListe(benchmark::State& state)
{
    BaseSettingsLink::setSettingsExist(false); // keep the protocol log out of the figure
    BaseSettingsLink::setDraskelPfadDaten(QStringLiteral("/daten/draskel/"));
    ToVerzeichnisse v;
    for (auto _ : state) {
        QString ordner = QStringLiteral("Logbuch/");
        v.FindePrim(QStringLiteral("DirLogbuch"), QStringLiteral("DirLogbook"), ordner);
        benchmark::DoNotOptimize(ordner);
    }
    BaseSettingsLink::setSettingsExist(true);
}
BENCHMARK(BM_FindePrimOhneListe);

static void BM_Kopiere(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString q = dir.filePath(QStringLiteral("q.bin"));
    {
        QFile f(q);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(state.range(0), 'x'));
    }
    const QString z = dir.filePath(QStringLiteral("z.bin"));
    for (auto _ : state)
        benchmark::DoNotOptimize(FileBaseSS.Kopiere(q, z, QString(), {}));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Kopiere)->Arg(60000)->Arg(8 << 20);
