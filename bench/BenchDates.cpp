// Benchmarks of the date service: list columns format and imports parse a date per row.
#include "base/ToDates.h"

#include <benchmark/benchmark.h>

static void BM_DateToDateString(benchmark::State& state)
{
    const QString picture = QStringLiteral("dd.mm.yyyy");
    int32_t day = 146097;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToDates.DateToDateString(day, picture));
        day = day < 160000 ? day + 1 : 146097;
    }
}
BENCHMARK(BM_DateToDateString);

static void BM_DateStringToDate(benchmark::State& state)
{
    const QString picture = QStringLiteral("dd.mm.yyyy");
    const QString text = QStringLiteral("12.05.2025");
    for (auto _ : state)
        benchmark::DoNotOptimize(ToDates.DateStringToDate(text, picture));
}
BENCHMARK(BM_DateStringToDate);

static void BM_TimeStringToTime(benchmark::State& state)
{
    const QString picture = QStringLiteral("hh:mm");
    const QString text = QStringLiteral("12:30");
    for (auto _ : state)
        benchmark::DoNotOptimize(ToDates.TimeStringToTime(text, picture));
}
BENCHMARK(BM_TimeStringToTime);

static void BM_DayNumberRoundTrip(benchmark::State& state)
{
    int32_t n = 0;
    for (auto _ : state) {
        int d, m, y;
        ToDates.DateToDMY(n, d, m, y);
        benchmark::DoNotOptimize(ToDates.DMYtoDate(d, m, y));
        n = n < TToDates::MaxDate ? n + 1 : 0;
    }
}
BENCHMARK(BM_DayNumberRoundTrip);

static void BM_GetKW(benchmark::State& state)
{
    int32_t n = 146097;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToDates.GetKW(n));
        n = n < 160000 ? n + 1 : 146097;
    }
}
BENCHMARK(BM_GetKW);
