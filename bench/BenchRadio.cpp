// Locator maths on the map engine's hot path: distance/heading and position-to-locator per
// projected point, beside a straightforward textbook version of each for comparison.
#include "radio/ToLocator.h"

#include "BenchAnker.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct Punkt
{
    double lon, lat;
};

// Built on the first call and shared by all four benchmarks. The fixed seed gives both sides of a
// pair the same points in the same order, and fetching the reference before the timed loop keeps
// the generation out of the measurement.
const std::vector<Punkt>& punkte()
{
    static const std::vector<Punkt> p = [] {
        std::mt19937 rng(99);
        // The upper bounds are exclusive, so a longitude stays below 180, which lehrbuchLocator
        // needs for its first letter.
        std::uniform_real_distribution<double> lon(-180.0, 180.0), lat(-89.0, 89.0);
        // The size must stay a power of two, because the loops wrap their index with & 4095.
        std::vector<Punkt> v(4096);
        for (Punkt& x : v)
            x = { lon(rng), lat(rng) };
        return v;
    }();
    return p;
}

// The fixed start point of both distance benchmarks, the middle of a locator subsquare:
// lehrbuchLocator would turn it into JO62MM, with 12.5 before truncation for both last letters.
constexpr double EigLaenge = 13.0416667;
constexpr double EigBreite = 52.5208333;

// Textbook: haversine distance and atan2 initial bearing, everything computed per call.
void lehrbuchEntfernung(double lon1, double lat1, double lon2, double lat2, double& km, double& beam)
{
    constexpr double rad = M_PI / 180.0;
    const double p1 = lat1 * rad, p2 = lat2 * rad, dl = (lon2 - lon1) * rad;
    const double a
        = std::pow(std::sin((p2 - p1) / 2), 2) + std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
    km = 2 * 6366.707019493709 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    // atan2 yields -180 to 180 degrees; adding 360 before fmod maps this to a compass bearing, so
    // -90 becomes 270.
    beam = std::fmod(std::atan2(y, x) / rad + 360.0, 360.0);
}

// Textbook: floor-based Maidenhead encoding (north-positive latitude).
QString lehrbuchLocator(double lon, double lat)
{
    // Shifting the origin makes both values non-negative, so the int casts below round down.
    // Longitude 180 would give f = 18 and the letter S, beyond the last field R.
    double x = lon + 180.0, y = lat + 90.0;
    char s[6];
    int f = int(x / 20), g = int(y / 10);
    s[0] = char('A' + f);
    s[1] = char('A' + g);
    x -= f * 20;
    y -= g * 10;
    int q = int(x / 2), r = int(y);
    s[2] = char('0' + q);
    s[3] = char('0' + r);
    x -= q * 2;
    y -= r;
    // What remains is under 2 degrees of longitude and 1 of latitude, so the factors 12 and 24
    // both give 0 to 23, A to X.
    s[4] = char('A' + int(x * 12));
    s[5] = char('A' + int(y * 24));
    return QString::fromLatin1(s, 6);
}

void BM_GradGrad2Entf(benchmark::State& state)
{
    const std::vector<Punkt>& p = punkte();
    const TToLocator& l = ToLocator;
    size_t i = 0;
    double entf, beam;
    for (auto _ : state) {
        const Punkt& q = p[i++ & 4095];
        l.GradGrad2Entf(EigLaenge, EigBreite, q.lon, q.lat, entf, beam);
        benchmark::DoNotOptimize(entf);
        benchmark::DoNotOptimize(beam);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GradGrad2Entf);

void BM_LehrbuchEntfernung(benchmark::State& state)
{
    const std::vector<Punkt>& p = punkte();
    size_t i = 0;
    double entf, beam;
    for (auto _ : state) {
        const Punkt& q = p[i++ & 4095];
        lehrbuchEntfernung(EigLaenge, EigBreite, q.lon, q.lat, entf, beam);
        benchmark::DoNotOptimize(entf);
        benchmark::DoNotOptimize(beam);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LehrbuchEntfernung);

void BM_Grad2Loc(benchmark::State& state)
{
    const std::vector<Punkt>& p = punkte();
    const TToLocator& l = ToLocator;
    size_t i = 0;
    for (auto _ : state) {
        const Punkt& q = p[i++ & 4095];
        // Grad2Loc gets the latitude with its sign flipped, whereas lehrbuchLocator counts north
        // as positive and takes it unchanged.
        benchmark::DoNotOptimize(l.Grad2Loc(q.lon, -q.lat));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Grad2Loc);

void BM_LehrbuchLocator(benchmark::State& state)
{
    const std::vector<Punkt>& p = punkte();
    size_t i = 0;
    for (auto _ : state) {
        const Punkt& q = p[i++ & 4095];
        benchmark::DoNotOptimize(lehrbuchLocator(q.lon, q.lat));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LehrbuchLocator);

} // namespace

// The first two strings repeat the registered function names, so a renamed benchmark must be
// renamed here too.
MORVATH_ANKER("BM_GradGrad2Entf", "BM_LehrbuchEntfernung", 0, "distance and heading vs haversine/atan2");
MORVATH_ANKER("BM_Grad2Loc", "BM_LehrbuchLocator", 0, "position to locator vs floor-based encoding");
