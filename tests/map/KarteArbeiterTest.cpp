// The map's kept worker threads: every number of a split runs once, the first on the caller,
// and splits inside splits and splits from several threads at once all finish.
#include "map/TKarteArbeiter.h"
#include "map/TKartePinsel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Zaehlung
{
    std::vector<std::atomic<int>> gelaufen;
    std::thread::id aufrufer, erster;
    explicit Zaehlung(int n)
        : gelaufen(size_t(n))
    { }
};

void zaehle(void* k, int nr)
{
    auto& z = *static_cast<Zaehlung*>(k);
    if (nr == 0)
        z.erster = std::this_thread::get_id();
    ++z.gelaufen[size_t(nr)];
}

} // namespace

TEST(KarteArbeiter, JedeNummerEinmalDieErsteBeimAufrufer)
{
    for (int n : { 0, 1, 2, 3, 7, 8, 9, 64, 1000 }) {
        SCOPED_TRACE(testing::Message() << n << " numbers");
        for (int runde = 0; runde < 20; ++runde) {
            Zaehlung z(n);
            TKarteArbeiter::fuerAlle(n, zaehle, &z);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(z.gelaufen[size_t(i)].load(), 1) << "number " << i << ", round " << runde;
            if (n > 0) {
                ASSERT_EQ(z.erster, std::this_thread::get_id());
            }
        }
    }
}

TEST(KarteArbeiter, VerschachtelteUndGleichzeitigeAufteilungen)
{
    // Four threads each split 30 times into 6, each of those splitting again into 5 (as a band
    // of the marks that draws its own bands): every inner number runs once, nothing waits for ever.
    constexpr int Aufrufer = 4, Runden = 30, Aussen = 6, Innen = 5;
    std::vector<std::atomic<int>> gelaufen(size_t(Aufrufer * Runden * Aussen * Innen));
    std::vector<std::thread> aufrufer;
    for (int a = 0; a < Aufrufer; ++a)
        aufrufer.emplace_back([a, &gelaufen] {
            for (int r = 0; r < Runden; ++r) {
                auto aussen = [&](int o) {
                    auto innen
                        = [&](int i) { ++gelaufen[size_t(((a * Runden + r) * Aussen + o) * Innen + i)]; };
                    TKarteArbeiter::fuerAlle(
                        Innen, [](void* k, int i) { (*static_cast<decltype(innen)*>(k))(i); }, &innen);
                };
                TKarteArbeiter::fuerAlle(
                    Aussen, [](void* k, int o) { (*static_cast<decltype(aussen)*>(k))(o); }, &aussen);
            }
        });
    for (std::thread& t : aufrufer)
        t.join();
    int falsch = 0;
    for (const std::atomic<int>& g : gelaufen)
        falsch += g.load() != 1;
    EXPECT_EQ(falsch, 0);
}

TEST(KarteArbeiter, BaenderDeckenDenBereichGenauEinmal)
{
    // The painter's bands over 0 .. anzahl - 1: consecutive, none empty when the minimum
    // allows, every index once, whatever the thread count asked for; up to four a thread where
    // there are enough, so a thread that is done early takes another.
    struct Fall
    {
        int faeden, anzahl, mindestens, baender;
    };
    for (const Fall f : { Fall { 1, 100, 1, 1 }, { 2, 100, 1, 8 }, { 2, 7, 1, 2 }, { 3, 100, 10, 10 },
             { 8, 5, 1, 5 }, { 8, 1000, 64, 15 }, { 8, 63, 64, 1 }, { 5, 0, 1, 1 } }) {
        SCOPED_TRACE(testing::Message()
            << f.faeden << " threads, " << f.anzahl << " items, at least " << f.mindestens);
        TKartePinsel::setzeParallel(f.faeden, 0);
        std::vector<std::atomic<int>> gesehen(size_t(f.anzahl));
        std::atomic<int> baender { 0 }, leer { 0 };
        TKartePinsel::inBaendern(f.anzahl, f.mindestens, [&](int von, int bis) {
            ++baender;
            leer += von >= bis;
            for (int i = von; i < bis; ++i)
                ++gesehen[size_t(i)];
        });
        TKartePinsel::setzeParallel(0, 20000);
        int falsch = 0;
        for (const std::atomic<int>& g : gesehen)
            falsch += g.load() != 1;
        EXPECT_EQ(falsch, 0);
        EXPECT_EQ(baender.load(), f.baender);
        EXPECT_EQ(leer.load(), f.anzahl == 0 ? 1 : 0);
    }
}
