// The map redraw: the political world (4000 lists of 20 to 2000 points, the layers present
// so far) at 1920 x 1080 into a picture, and the same frame with 100,000 (and 1,000,000) QSO
// marks and 1,000 hit tests; beside it an outside renderer drawing a world map of the same size
// to a file. Every map benchmark counts the CPU time of the whole process (CPU_ms per frame):
// the painter works on several threads, which the library's own CPU column does not see.
#include "BenchAnker.h"
#include "BenchAnwendung.h"
#include "BenchCpu.h"
#include "BenchDatenbanken.h"
#include "BenchLaufFixture.h"
#include "BenchZufallsFlaechen.h"

#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "map/TKarteRaster.h"
#include "map/TTrefferBild.h"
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
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

// Rounded blobs scattered over the world, as many and as large as the real political map.
struct BenchWelt
{
    QTemporaryDir dir;
    QString daten;
    ToSetupKarten karten;
    TToSetups einstellungen;
    BenchWelt()
    {
        daten = dir.path() + QStringLiteral("/");
        ToSetups.getDirs()->setDirDaten(daten);
        ToSetups.getDirs()->setDirTemp(daten);
        benchDatenbankenStarten();
        karten = *ToSetups.getKarten();
        karten.ResetPaletten();
        karten.setFarbenIndexPolBunt(1);
        karten.setFarbenIndexPhysBunt(4);
        karten.setFarbenIndexDLBunt(1);
        ToSetups.setKarten(karten);
        std::mt19937 rnd(11);
        TdbPunkte db(ePunkte, eTreiberSQLite);
        db.StartCache(false);
        BenchFlaechenFuellen(
            db, rnd, { 4000, 0.02f, 0.96f, 0.05f, 0.9f, 0.001f, 0.012f, 20, 1980, 0.8f, 0.2f });
        db.EndCache(true);
        // The map caches are written into this folder, and the settings that guard them kept.
        KarteDB().Init(false);
        karten = *ToSetups.getKarten();
        einstellungen = ToSetups;
        // The connections are let go so the next benchmark can open its own data folder.
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
    }
    // Each benchmark starts from the same state: the settings as made here, this data folder,
    // and the map caches read from it. Benchmarks before it (the map window's start, other data
    // folders) leave other settings and other map data behind.
    void waehle() const
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups = einstellungen;
        ToSetups.getDirs()->setDirDaten(daten);
        ToSetups.getDirs()->setDirTemp(daten);
        ToSetups.setKarten(karten);
        KarteDB().Init(false);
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
    // As the map window's source: the same logbook, read once, is the same stand.
    uint64_t stand() override { return m_stand; }

private:
    const uint64_t m_stand = neuerStand();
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
    BenchWelt& w = laufFixture<BenchWelt>();
    w.waehle();
    return w;
}

// A checksum of a frame's pixels, shown beside the figures: the same in a run of the map
// benchmarks alone and in the full run shows that both drew the same data.
void meldeBild(benchmark::State& state, const QImage& bild)
{
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < bild.height(); ++y) {
        const auto* z = reinterpret_cast<const uint32_t*>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            h = (h ^ z[x]) * 1099511628211ull;
    }
    char text[32];
    std::snprintf(text, sizeof text, "Bild %08x", unsigned(h ^ (h >> 32)));
    state.SetLabel(text);
}

struct BenchKarte
{
    TKarteAllBasis k { nullptr, nullptr, 0, 0, 0, 0, false, true, 1920, 1080 };
    BenchKarte()
    {
        k.initZeichnung_({ .pol = true }, enumProjektionsArt::Rechteck, nullptr);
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
    // The changes go back and forth: after an even number of them the frame is the first one
    // again, whose picture is the same however many frames ran.
    if (state.iterations() % 2 != 0) {
        vorher();
        m.k.zeichnealle();
    }
    meldeBild(state, m.k.transferbitmap);
}

void nichts() { }

// Changes the zoom by a thousandth back and forth: nothing of the last frame's base map can be
// reused, as while the user zooms or pans.
std::function<void()> neueAnsicht(BenchKarte& m)
{
    float z0;
    int x0, y0;
    m.k.getPosDaten(z0, x0, y0);
    // The first frame at the view the changes return to: the map keeps its zoom as a double and
    // hands it out rounded to a float, so a first frame at the unrounded zoom is another picture.
    m.k.setPosDaten(z0, x0, y0);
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
// pictures, the painter's layers and its buffers are made with it. A map's painters hand their
// memory on to the next map of the thread, and the allocator keeps what was freed and hands it
// out again or not as its thresholds move: before each frame both are let go, so every frame
// starts with no memory at hand, as in a new process.
void BM_KarteErstesBild(benchmark::State& state)
{
    benchWelt();
    // What a process pays once (the painter's check of the raster engine, the place lists) is
    // no cost of a map's first frame.
    {
        BenchKarte vorlauf;
        vorlauf.k.zeichnealle();
    }
    double cpuSekunden = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TKartePinsel::vorratFreigeben();
        malloc_trim(0);
        const double t0 = prozessCpuSekunden();
        state.ResumeTiming();
        BenchKarte m;
        m.k.zeichnealle();
        benchmark::DoNotOptimize(m.k.transferbitmap.constBits());
        state.PauseTiming();
        cpuSekunden += prozessCpuSekunden() - t0;
        meldeBild(state, m.k.transferbitmap);
        state.ResumeTiming();
    }
    state.counters[CpuZaehler] = benchmark::Counter(cpuSekunden * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KarteErstesBild)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new view every frame: the cost of drawing the world afresh.
void BM_KarteWeltNeueAnsicht(benchmark::State& state)
{
    benchWelt();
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
    BenchQSOs kopie[2]; // each built on its own: no text is shared between them
    BenchKarte m;
    m.k.zeichneQSOs = true;
    int64_t treffer = 0;
    m.k.setQSOQuelle(&kopie[1]);
    int n = 0;
    zeitBilder(
        state, m, [&]() { m.k.setQSOQuelle(&kopie[n++ % 2]); }, trefferTests(m, treffer));
    benchmark::DoNotOptimize(treffer);
    state.counters["Marken"] = double(m.k.gezeichneteQSOs().size());
}
BENCHMARK(BM_KarteWeltMitQSOMarkenNeueTexte)->Unit(benchmark::kMillisecond)->UseRealTime();

// The marks' circles alone: 100,000 circles of the default size, where a logbook crowds them
// (in a few hundred locator squares, a dozen to a square), drawn in one batch with their
// hit-test values into a picture and hit-test picture of the map's size, the hit test emptied
// first as each new view does. Shows what the circles cost apart from finding their places.
void BM_KarteQSOKreise(benchmark::State& state)
{
    guiAnwendung();
    std::mt19937 rnd(23);
    std::vector<TEllipsenMarke> marken;
    for (int i = 0; i < 100000; ++i) {
        const int feld = int(rnd() % 800);
        const int x = 20 + (feld % 40) * 47 + int(rnd() % 11), y = 30 + (feld / 40) * 50 + int(rnd() % 6);
        const TColor farbe = rnd() % 3 == 0 ? 0x00FF00 : 0x0000FF;
        marken.push_back({ x - 5, y - 5, farbe, 0xFFFFFE, i + 1 });
    }
    QImage bild(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    bild.fill(0xFF204060u);
    TTrefferBild treffer(1920, 1080);
    const ProzessCpuZaehler cpu;
    for (auto _ : state) {
        TKartePinsel p(bild);
        p.PenWidth(2);
        p.PenStyle(Qt::SolidLine);
        p.BrushClear(false);
        p.Ellipsen(marken, 10, 10, &treffer, true);
        benchmark::DoNotOptimize(bild.constBits());
    }
    cpu.melde(state);
    meldeBild(state, bild);
}
BENCHMARK(BM_KarteQSOKreise)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    "political world drawn afresh at the same view (palette changed every frame) at 1920x1080 against "
    "xplanet");
MORVATH_ANKER("BM_KarteWeltMitQSOMarkenNeueAnsicht", "BM_KarteWeltNeueAnsicht", 1.3,
    "100,000 QSO marks and 1,000 hit tests on a world drawn afresh (new view every frame) against the same "
    "new view without marks");

} // namespace
