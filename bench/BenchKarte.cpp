// The map redraw: the political world (4000 lists of 20 to 2000 points, the layers present
// so far) at 1920 x 1080 into a picture, and the same frame with 100,000 (and 1,000,000) QSO
// marks and 1,000 hit tests; beside it an outside renderer drawing a world map of the same size
// to a file. Every map benchmark counts the CPU time of the whole process (CPU_ms per frame):
// the painter works on several threads, which the library's own CPU column does not see.
#include "BenchAnker.h"
#include "BenchAnwendung.h"
#include "BenchCpu.h"
#include "BenchLaufFixture.h"
#include "BenchZufallsFlaechen.h"

#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "map/TKarteRaster.h"
#include "refdata/TKarteDB.h"
#include "refdata/TdbPunkte.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>

namespace {

// Rounded blobs scattered over the world, as many and as large as the real political map.
struct BenchWelt
{
    QTemporaryDir dir;
    BenchWelt()
    {
        const QString daten = dir.path() + QStringLiteral("/");
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(daten);
        ToSetups.getDirs()->setDirTemp(daten);
        ToDBFkt().Initialisiere_Datenbanken();
        ToSetupKarten k = *ToSetups.getKarten();
        k.ResetPaletten();
        k.setFarbenIndexPolBunt(1);
        k.setFarbenIndexPhysBunt(4);
        k.setFarbenIndexDLBunt(1);
        ToSetups.setKarten(k);
        std::mt19937 rnd(11);
        TdbPunkte db(ePunkte, eTreiberSQLite);
        db.StartCache(false);
        BenchFlaechenFuellen(db, rnd, { 4000, 0.02f, 0.96f, 0.05f, 0.9f, 0.001f, 0.012f, 20, 1980, 0.8f, 0.2f });
        db.EndCache(true);
        KarteDB().Init(false);
        // The caches are in memory now; the connections are let go so the next benchmark can
        // open its own data folder.
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
    }
};

// QSOs of one call in five spread over the locator fields, in call order (100,000 QSOs:
// 20,000 calls).
class BenchQSOs : public IKarteQSOQuelle
{
public:
    std::vector<TKarteQSO> qsos;
    explicit BenchQSOs(int anzahl = 100000)
    {
        std::mt19937 rnd(5);
        qsos.reserve(size_t(anzahl));
        for (int i = 0; i < anzahl; ++i) {
            const int call = i / 5;
            const int f1 = call % 18, f2 = (call / 18) % 18, d = call % 100;
            QString loc;
            loc += QChar(u'A' + f1);
            loc += QChar(u'A' + f2);
            loc += QChar(u'0' + d / 10);
            loc += QChar(u'0' + d % 10);
            loc += QChar(u'A' + int(rnd() % 24));
            loc += QChar(u'A' + int(rnd() % 24));
            qsos.push_back({ int64_t(i) + 1, QStringLiteral("C%1").arg(call), loc, (rnd() % 3) == 0 });
        }
    }
    void fuerAlle(const std::function<bool(const TKarteQSO&)>& f) override
    {
        for (const TKarteQSO& q : qsos)
            if (!f(q))
                return;
    }
};

// Painting needs the GUI application, as in the program: it sets up the drawing routines for
// this processor, without which some of them are missing.
void guiAnwendung()
{
    benchAnwendung();
}

BenchWelt& benchWelt()
{
    guiAnwendung();
    return laufFixture<BenchWelt>();
}

struct BenchKarte
{
    TKarteAllBasis k { nullptr, nullptr, 0, 0, 0, 0, false, true, 1920, 1080 };
    BenchKarte()
    {
        k.initZeichnung_(
            false, false, false, false, false, false, false, false, false, true, false, 0, nullptr);
        k.resetzoomfaktor();
        k.stopzeichnen = false;
    }
};

// Times the frames of map m, each after vorher() changed what it depends on and followed by
// danach() (hit tests), with the process's CPU time. One untimed frame first: the first frame of
// a map grows its layers and buffers once (about a second), which is start-up cost.
template <class Vorher, class Danach>
void zeitBilder(benchmark::State& state, BenchKarte& m, Vorher vorher, Danach danach)
{
    m.k.zeichnealle();
    const ProzessCpuZaehler cpu;
    for (auto _ : state) {
        vorher();
        m.k.zeichnealle();
        benchmark::DoNotOptimize(m.k.transferbitmap.constBits());
        danach();
    }
    cpu.melde(state);
}

void nichts() { }

// Changes the zoom by a thousandth back and forth: nothing of the last frame's base map can be
// reused, as while the user zooms or pans.
std::function<void()> neueAnsicht(BenchKarte& m)
{
    float z0;
    int x0, y0;
    m.k.getPosDaten(z0, x0, y0);
    return [&m, z0, x0, y0, anders = false]() mutable {
        anders = !anders;
        m.k.setPosDaten(anders ? z0 * 1.001f : z0, x0, y0);
    };
}

// 1,000 hit tests at random pixels, as the pointer moving over the marks asks.
std::function<void()> trefferTests(BenchKarte& m, int64_t& treffer)
{
    return [&m, &treffer, rnd = std::mt19937(3)]() mutable {
        for (int i = 0; i < 1000; ++i)
            treffer += m.k.GetTestQSO(int(rnd() % 1920), int(rnd() % 1080)) >= 0;
    };
}

// The same frame again and again: view, palettes and data never change, so every frame copies
// the kept base picture and draws nothing of the world. Shows what a repaint without a change
// costs (a window uncovered, a mark blinking); it is no redraw of the world.
void BM_KarteGrundbildKopie(benchmark::State& state)
{
    benchWelt();
    KarteDB().Init(false);
    BenchKarte m;
    zeitBilder(state, m, nichts, nichts);
}
BENCHMARK(BM_KarteGrundbildKopie)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same view with the political palette switched between two colour schemes every frame, as
// when the user picks another scheme: the kept base picture no longer fits, so the whole world
// is drawn again at an unchanged zoom and position.
void BM_KarteWeltNeueFarben(benchmark::State& state)
{
    benchWelt();
    KarteDB().Init(false);
    BenchKarte m;
    const ToSetupKarten vorher = *ToSetups.getKarten();
    ToSetupKarten k = vorher;
    const int index = k.FarbenIndexPolBunt();
    bool anders = false;
    zeitBilder(
        state, m,
        [&]() {
            anders = !anders;
            k.setFarbenIndexPolBunt(anders ? index % 6 + 1 : index);
            ToSetups.setKarten(k);
        },
        nichts);
    ToSetups.setKarten(vorher);
}
BENCHMARK(BM_KarteWeltNeueFarben)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first frame of a new map, as the map window's first picture after the start: the map's
// layers and buffers are made with it.
void BM_KarteErstesBild(benchmark::State& state)
{
    benchWelt();
    KarteDB().Init(false);
    const ProzessCpuZaehler cpu;
    for (auto _ : state) {
        BenchKarte m;
        m.k.zeichnealle();
        benchmark::DoNotOptimize(m.k.transferbitmap.constBits());
    }
    cpu.melde(state);
}
BENCHMARK(BM_KarteErstesBild)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new view every frame: the cost of drawing the world afresh.
void BM_KarteWeltNeueAnsicht(benchmark::State& state)
{
    benchWelt();
    KarteDB().Init(false);
    BenchKarte m;
    zeitBilder(state, m, neueAnsicht(m), nichts);
}
BENCHMARK(BM_KarteWeltNeueAnsicht)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the areas painted one after the other on one thread, as before they were
// split into blocks: shows what the blocks gain on this machine.
void BM_KarteWeltNeueAnsichtEinFaden(benchmark::State& state)
{
    TKartePinsel::setzeParallel(1, 0);
    BM_KarteWeltNeueAnsicht(state);
    TKartePinsel::setzeParallel(0, 20000);
}
BENCHMARK(BM_KarteWeltNeueAnsichtEinFaden)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with every area filled and outlined by the painter itself on the worker threads:
// shows what drawing the plain areas straight into the pictures gains.
void BM_KarteWeltNeueAnsichtMaler(benchmark::State& state)
{
    TKarteRaster::setzeModus(TKarteRaster::Modus::Nie);
    BM_KarteWeltNeueAnsicht(state);
    TKarteRaster::setzeModus(TKarteRaster::Modus::Pruefen);
}
BENCHMARK(BM_KarteWeltNeueAnsichtMaler)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame with the logbook's marks and 1,000 hit tests; the argument is the number of QSOs.
// The view stays, so the base map under the marks is the kept picture.
void BM_KarteWeltMitQSOMarken(benchmark::State& state)
{
    benchWelt();
    KarteDB().Init(false);
    // One logbook per size for the whole run: a million QSOs take a while to make.
    static std::map<int64_t, std::unique_ptr<BenchQSOs>> logbuecher;
    std::unique_ptr<BenchQSOs>& qsos = logbuecher[state.range(0)];
    if (!qsos)
        qsos = std::make_unique<BenchQSOs>(int(state.range(0)));
    BenchKarte m;
    m.k.setQSOQuelle(qsos.get());
    m.k.zeichneQSOs = true;
    int64_t treffer = 0;
    zeitBilder(state, m, nichts, trefferTests(m, treffer));
    benchmark::DoNotOptimize(treffer);
    state.counters["Marken"] = double(m.k.gezeichneteQSOs().size());
}
BENCHMARK(BM_KarteWeltMitQSOMarken)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame on a freshly drawn base map: the zoom changes every frame, so the world under
// the marks is drawn again each time.
void BM_KarteWeltMitQSOMarkenNeueAnsicht(benchmark::State& state)
{
    benchWelt();
    KarteDB().Init(false);
    static BenchQSOs qsos;
    BenchKarte m;
    m.k.setQSOQuelle(&qsos);
    m.k.zeichneQSOs = true;
    int64_t treffer = 0;
    zeitBilder(state, m, neueAnsicht(m), trefferTests(m, treffer));
    benchmark::DoNotOptimize(treffer);
    state.counters["Marken"] = double(m.k.gezeichneteQSOs().size());
}
BENCHMARK(BM_KarteWeltMitQSOMarkenNeueAnsicht)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same logbook with its texts held anew every frame (two copies of it, taken in turn), as a
// freshly read logbook gives them: the marks list cannot keep the last frame's texts.
void BM_KarteWeltMitQSOMarkenNeueTexte(benchmark::State& state)
{
    benchWelt();
    KarteDB().Init(false);
    BenchQSOs kopie[2]; // each built on its own: no text is shared between them
    BenchKarte m;
    m.k.zeichneQSOs = true;
    int64_t treffer = 0;
    m.k.setQSOQuelle(&kopie[1]);
    int n = 0;
    zeitBilder(state, m, [&]() { m.k.setQSOQuelle(&kopie[n++ % 2]); }, trefferTests(m, treffer));
    benchmark::DoNotOptimize(treffer);
    state.counters["Marken"] = double(m.k.gezeichneteQSOs().size());
}
BENCHMARK(BM_KarteWeltMitQSOMarkenNeueTexte)->Unit(benchmark::kMillisecond)->UseRealTime();

// xplanet drawing the earth (its day and night pictures from Debian's xplanet-images, lit by the
// sun of the moment) as a rectangular map into a TIFF file: one whole program run per frame. Its
// CPU time is that of the finished child process.
void BM_Xplanet(benchmark::State& state)
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("xplanet"));
    if (programm.isEmpty()) {
        state.SkipWithError("xplanet is not installed (Debian package xplanet)");
        return;
    }
    QTemporaryDir dir;
    const QString ziel = dir.path() + QStringLiteral("/welt.tif");
    const ProzessCpuZaehler cpu(true);
    for (auto _ : state) {
        QProcess p;
        p.start(programm,
            { QStringLiteral("-num_times"), QStringLiteral("1"), QStringLiteral("-geometry"),
                QStringLiteral("1920x1080"), QStringLiteral("-projection"), QStringLiteral("rectangular"),
                QStringLiteral("-output"), ziel });
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("xplanet failed");
            return;
        }
        // Without its pictures xplanet shades a plain sphere, far less work than a map.
        if (p.readAllStandardError().contains("Can't find")) {
            state.SkipWithError("xplanet finds no earth picture (Debian package xplanet-images)");
            return;
        }
    }
    cpu.melde(state);
}
BENCHMARK(BM_Xplanet)->Unit(benchmark::kMillisecond)->UseRealTime();

MORVATH_ANKER("BM_KarteWeltNeueAnsicht", "BM_Xplanet", 0.5,
    "political world drawn afresh (new view every frame) at 1920x1080 against xplanet");
MORVATH_ANKER("BM_KarteWeltNeueFarben", "BM_Xplanet", 0.5,
    "political world drawn afresh at the same view (palette changed every frame) at 1920x1080 against xplanet");

} // namespace
