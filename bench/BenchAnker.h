// Pairs of benchmarks: ours beside an anchor doing the same work another way (plain SQLite, a
// textbook formula, an outside program). The benchmark main prints one ratio line per pair after
// the run, so nobody has to divide figures by hand.
#pragma once

#include <benchmark/benchmark.h>
#include <string>
#include <unistd.h>
#include <vector>

struct BenchAnker
{
    std::string unser; // our benchmark: function name, plus "/arg" where it takes arguments
    std::string anker; // the anchor it is measured against
    double ziel = 0; // goal: at most this many times the anchor's time; 0 when there is none
    std::string was; // one line for the reader: what is compared
};

std::vector<BenchAnker>& benchAnker();

inline int registriereAnker(BenchAnker a)
{
    benchAnker().push_back(std::move(a));
    return 0;
}

#define MORVATH_BENCH_CAT2(a, b) a##b
#define MORVATH_BENCH_CAT(a, b) MORVATH_BENCH_CAT2(a, b)
// MORVATH_ANKER("BM_Ours", "BM_Anchor", 1.5, "what is compared"): registers a pair at start.
#define MORVATH_ANKER(unser, anker, ziel, was)                                                               \
    [[maybe_unused]] static const int MORVATH_BENCH_CAT(morvathAnker_, __COUNTER__)                          \
        = registriereAnker({ unser, anker, ziel, was })

// Called first in every timed pass of both sides of a pair that writes files: what earlier
// passes wrote is put on the disk untimed, so no pass pays the write-back of another (with a
// hundred megabytes left dirty the kernel writes back while the next pass runs, and a side's
// figures wandered by half between runs).
inline void ohneAlteSchreibarbeit(benchmark::State& state)
{
    state.PauseTiming();
    ::sync();
    state.ResumeTiming();
}
