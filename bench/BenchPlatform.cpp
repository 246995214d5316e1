// Benchmarks of the platform helpers that sit on every record conversion.
#include "platform/Cp1252.h"

#include <benchmark/benchmark.h>

static void BM_Cp1252RoundTrip(benchmark::State& state)
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    for (auto _ : state) {
        QString s = Cp1252::toUnicode(bytes);
        benchmark::DoNotOptimize(Cp1252::fromUnicode(s));
    }
}
BENCHMARK(BM_Cp1252RoundTrip);
