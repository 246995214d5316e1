// Benchmarks of the string helpers that every record, key and list line passes through.
#include "base/IsamKeyStr.h"
#include "base/ToStrings.h"

#include <benchmark/benchmark.h>

static void BM_FormMask(benchmark::State& state)
{
    double v = -1234.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToStrings.__Form("###,###.##", v));
        v += 0.25;
    }
}
BENCHMARK(BM_FormMask);

static void BM_StrWidth(benchmark::State& state)
{
    int32_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ToStrings.NullStr(i++, 6));
}
BENCHMARK(BM_StrWidth);

static void BM_PadCutKey(benchmark::State& state)
{
    const QString call = QStringLiteral("dl1abc");
    for (auto _ : state)
        benchmark::DoNotOptimize(ToStrings.PadCutUpcase(call, 10, true));
}
BENCHMARK(BM_PadCutKey);

static void BM_IntLinkIsam(benchmark::State& state)
{
    int32_t i = -500000;
    for (auto _ : state)
        benchmark::DoNotOptimize(ToStrings.int2link(i++, true));
}
BENCHMARK(BM_IntLinkIsam);

static void BM_FindeWertCSV(benchmark::State& state)
{
    const QString line
        = QStringLiteral("DL;Germany;EU;14;28;51.0;-10.0;1;DA0,DB,DC,DD,DE,DF,DG,DH,DI,DJ,DK,DL;230;");
    for (auto _ : state)
        benchmark::DoNotOptimize(ToStrings.FindeWertCSV(9, line, true));
}
BENCHMARK(BM_FindeWertCSV);

static void BM_SetzeWertCSV(benchmark::State& state)
{
    const QString line = QStringLiteral("DL;Germany;EU;14;28;51.0;-10.0;1;DA0;230;");
    for (auto _ : state) {
        QString s = line;
        ToStrings.SetzeWertCSV(3, QStringLiteral("AF"), s);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SetzeWertCSV);

static void BM_FindeWertADIFs(benchmark::State& state)
{
    const QString line = QStringLiteral("<CALL:6>DL1ABC <QSO_DATE:8>20240101 <TIME_ON:4>1200 <BAND:3>20M "
                                        "<MODE:3>SSB <COMMENT:11>a <b> c d e <GRIDSQUARE:6>JO31aa <EOR>");
    for (auto _ : state)
        benchmark::DoNotOptimize(ToStrings.FindeWertADIFs(QStringLiteral("gridsquare"), line, QString()));
}
BENCHMARK(BM_FindeWertADIFs);
