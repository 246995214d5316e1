// The benchmark main: runs every benchmark as Google Benchmark would, then prints one line per
// registered pair with our time against the anchor's, from the same run.
#include "BenchAnker.h"
#include "BenchCpu.h"
#include "BenchLaufFixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <unistd.h>

std::vector<BenchAnker>& benchAnker()
{
    static std::vector<BenchAnker> liste;
    return liste;
}

std::vector<std::function<void()>>& benchAufraeumen()
{
    static std::vector<std::function<void()>> liste;
    return liste;
}

namespace {

struct Messung
{
    double ns = 0;
    double cpuMs = 0; // the process's CPU time per iteration where the benchmark counts it
    bool median = false;
    std::string fehler;
};

// Keeps each benchmark's time per iteration (the median when repetitions ran) beside the
// normal console output.
class AnkerReporter : public benchmark::ConsoleReporter
{
public:
    using ConsoleReporter::ConsoleReporter;
    std::map<std::string, Messung> messungen;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty())
                name += "/" + r.run_name.args;
            Messung& m = messungen[name];
            if (r.error_occurred) {
                m.fehler = r.error_message;
                continue;
            }
            const bool istMedian = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !istMedian)
                continue;
            if (m.median && !istMedian)
                continue;
            m.ns = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
            const auto cpu = r.counters.find(CpuZaehler);
            m.cpuMs = cpu == r.counters.end() ? 0 : double(cpu->second);
            m.median = istMedian;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

std::string zeit(double ns)
{
    char b[32];
    if (ns >= 1e6)
        std::snprintf(b, sizeof b, "%.1f ms", ns / 1e6);
    else if (ns >= 1e3)
        std::snprintf(b, sizeof b, "%.1f us", ns / 1e3);
    else
        std::snprintf(b, sizeof b, "%.1f ns", ns);
    return b;
}

std::string zahl(double x)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", x);
    return b;
}

void druckeVerhaeltnisse(const AnkerReporter& rep)
{
    bool kopf = false;
    for (const BenchAnker& a : benchAnker()) {
        const auto u = rep.messungen.find(a.unser);
        if (u == rep.messungen.end())
            continue; // filtered out of this run
        if (!kopf) {
            std::printf("\nRatios (ours / anchor, time per iteration; below 1 means ours is faster)\n");
            kopf = true;
        }
        const auto k = rep.messungen.find(a.anker);
        std::string ziel = a.ziel > 0 ? " (goal <= " + std::to_string(a.ziel).substr(0, 4) + ")" : "";
        if (!u->second.fehler.empty() || u->second.ns <= 0) {
            std::printf("%-28s failed: %s\n", a.unser.c_str(), u->second.fehler.c_str());
        } else if (k == rep.messungen.end() || !k->second.fehler.empty() || k->second.ns <= 0) {
            const std::string warum = k == rep.messungen.end() ? "not run" : k->second.fehler;
            std::printf("%-28s %s; anchor %s missing: %s\n", a.unser.c_str(), zeit(u->second.ns).c_str(),
                a.anker.c_str(), warum.c_str());
        } else {
            const double r = u->second.ns / k->second.ns;
            const char* urteil = a.ziel <= 0 ? "" : (r <= a.ziel ? "  met" : "  MISSED");
            // Where both sides count the CPU time of all their threads, that ratio too: a
            // frame drawn on six threads can beat the wall time of a one-thread anchor and
            // still cost the machine more.
            std::string cpu;
            if (u->second.cpuMs > 0 && k->second.cpuMs > 0)
                cpu = "; CPU " + zahl(u->second.cpuMs / k->second.cpuMs) + "x (" + zeit(u->second.cpuMs * 1e6)
                    + " vs " + zeit(k->second.cpuMs * 1e6) + ")";
            std::printf("%-28s %6.2fx  %s vs %s (%s)%s%s%s — %s\n", a.unser.c_str(), r,
                zeit(u->second.ns).c_str(), zeit(k->second.ns).c_str(), a.anker.c_str(), ziel.c_str(), urteil,
                cpu.c_str(), a.was.c_str());
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Colours only on a terminal, as the library's own reporter does.
    AnkerReporter rep(
        isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&rep);
    druckeVerhaeltnisse(rep);
    // The run's fixtures go now, newest first, each with its temporary folder.
    auto& aufraeumen = benchAufraeumen();
    while (!aufraeumen.empty()) {
        const std::function<void()> weg = std::move(aufraeumen.back());
        aufraeumen.pop_back();
        weg();
    }
    benchmark::Shutdown();
    return 0;
}
