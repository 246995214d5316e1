// CPU time of the whole process (every thread) and of the child processes it waited for.
// Google Benchmark's CPU column counts the calling thread only, which hides the work of the
// map's painter threads; these counters say what a frame costs the machine.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

inline double prozessCpuSekunden()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The children that were waited for, as for an outside program run once per iteration.
inline double kinderCpuSekunden()
{
    rusage r {};
    getrusage(RUSAGE_CHILDREN, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec)
        + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

// The counter the benchmark main reads beside the wall time: CPU milliseconds per iteration.
constexpr const char* CpuZaehler = "CPU_ms";

// Started before the timed loop, reported after it: the process's CPU time per iteration.
class ProzessCpuZaehler
{
public:
    explicit ProzessCpuZaehler(bool kinder = false)
        : m_kinder(kinder)
        , m_start(jetzt())
    { }
    void melde(benchmark::State& state) const
    {
        state.counters[CpuZaehler]
            = benchmark::Counter((jetzt() - m_start) * 1e3, benchmark::Counter::kAvgIterations);
    }

private:
    double jetzt() const { return m_kinder ? kinderCpuSekunden() : prozessCpuSekunden(); }
    bool m_kinder;
    double m_start;
};
