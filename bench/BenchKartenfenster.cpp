// The map window in a running program: from the main window's creation on the starter data to
// the end of the first full drawing at 1920 x 1080 (beside an outside renderer drawing one
// rectangular world), and one redraw through the map window with its hooks, overview map and box
// backgrounds beside the engine's bare drawing of the same map.
#include "BenchAnker.h"
#include "BenchAnwendung.h"
#include "BenchCpu.h"
#include "BenchGrosseEinstellungen.h"
#include "BenchLaufFixture.h"

#include "app/THauptwinDienste.h"
#include "app/TStartWinCtrl.h"
#include "app/Tmv4containerform.h"
#include "app/TwjHauptWin.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "map/KarteHooks.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "platform/RegistryStore.h"
#include "ui/ToMessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

bool guiDa()
{
    benchAnwendung();
    return true;
}

QTemporaryDir& datenOrdner()
{
    return laufFixture<QTemporaryDir>();
}

// One start of the program on the data folder, with its messages recorded instead of shown.
struct Lauf
{
    std::unique_ptr<THauptwinDienste> dienste;
    std::unique_ptr<TwjHauptWin> w;

    bool starte()
    {
        ToMessages::instance().setTestModus(true);
        // A start begins as a fresh process would: the data fixtures of earlier benchmarks leave
        // the database layer started on their own folders, and the program's start refuses a
        // file manager that is already running.
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups = TToSetups();
        ToSetups.getExtern()->Programme().setMorvathPfadDaten(datenOrdner().path() + u'/');
        dienste = std::make_unique<THauptwinDienste>();
        w = std::make_unique<TwjHauptWin>(*dienste);
        if (!w->FormCreate() || w->BeendenVerlangt())
            return false;
        w->resize(1920, 1080);
        w->show();
        return true;
    }

    // Until the map has finished its first full-quality drawing. The window draws it as it first
    // shows; a resize timer still running then (a size the layout settled on after the first
    // paint) is not waited for: the full map is on the screen already.
    bool warteAufVolleZeichnung()
    {
        Tmv4containerform* f = dienste->Kartenfenster();
        if (!f || !f->Karte_)
            return false;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            TKarteallInterface& k = *f->Karte_;
            if (k.VolleZeichnungen() > 0 && !k._GetKarteImage()->bild().isNull() && !k.inZeichnung())
                return true;
            QThread::msleep(1);
        }
        return false;
    }

    ~Lauf()
    {
        if (w)
            w->close();
        w.reset();
        dienste.reset();
        delete GlobStartWinCtrl;
        GlobStartWinCtrl = nullptr;
    }
};

// A start before the timed ones: the first start installs the starter data, which a user pays
// once. False (with the reason given to state) when no start is possible.
bool vorlaufGestartet(benchmark::State& state)
{
    if (!guiDa()) {
        state.SkipWithError("no GUI application");
        return false;
    }
    Lauf vorlauf;
    if (!vorlauf.starte() || !vorlauf.warteAufVolleZeichnung()) {
        state.SkipWithError("the program did not start");
        return false;
    }
    return true;
}

void BM_KartenfensterStart(benchmark::State& state)
{
    if (!vorlaufGestartet(state))
        return;
    double cpu = 0; // the process's CPU time of the timed part, the teardown left out
    for (auto _ : state) {
        const double t0 = prozessCpuSekunden();
        auto l = std::make_unique<Lauf>();
        if (!l->starte() || !l->warteAufVolleZeichnung()) {
            state.SkipWithError("the first drawing did not finish");
            return;
        }
        cpu += prozessCpuSekunden() - t0;
        state.PauseTiming();
        l.reset();
        state.ResumeTiming();
    }
    state.counters[CpuZaehler] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KartenfensterStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same start with a user settings file of 16 MB of valid keys: it is parsed once, and every
// later setting comes from memory. Goal: under 2 s.
void BM_KartenfensterStartGrosseEinstellungen(benchmark::State& state)
{
    if (!vorlaufGestartet(state))
        return;
    BenchGrosseEinstellungen einstellungen;
    const qint64 lesungenVorher = RegistryStore::dateiLesungen();
    for (auto _ : state) {
        // As a new process: nothing of the file is known yet.
        RegistryStore::vergissGemeldeteSchaeden();
        auto l = std::make_unique<Lauf>();
        if (!l->starte() || !l->warteAufVolleZeichnung()) {
            state.SkipWithError("the first drawing did not finish");
            return;
        }
        state.PauseTiming();
        l.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = double(einstellungen.groesse) / 1e6;
    state.counters["Lesungen"] = benchmark::Counter(
        double(RegistryStore::dateiLesungen() - lesungenVorher), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KartenfensterStartGrosseEinstellungen)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// A zoomed world with the overview map on, ready for full drawings.
struct Gezoomt
{
    Lauf l;
    Tmv4containerform* f = nullptr;
    bool ok = false;
    Gezoomt()
    {
        if (!guiDa() || !l.starte() || !l.warteAufVolleZeichnung())
            return;
        f = l.dienste->Kartenfenster();
        ToSetups.getKarten()->setNavigationskarte(true);
        TKarteallInterface& k = *f->Karte_;
        k.setPosDaten(k.getMinZoomFaktor() * 2, 200, 100);
        k.EnableTimerResize(false);
        k.moving = false;
        ok = true;
    }
};

void BM_KartenfensterZeichneallewj(benchmark::State& state)
{
    Gezoomt g;
    if (!g.ok) {
        state.SkipWithError("the program did not start");
        return;
    }
    const ProzessCpuZaehler cpu;
    for (auto _ : state) {
        g.f->zeichneallewj();
        benchmark::DoNotOptimize(g.f->Karte_->_GetKarteImage()->bild().constBits());
    }
    cpu.melde(state);
}
BENCHMARK(BM_KartenfensterZeichneallewj)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KartenfensterEngineZeichnealle(benchmark::State& state)
{
    Gezoomt g;
    if (!g.ok) {
        state.SkipWithError("the program did not start");
        return;
    }
    // The same frame through the engine alone: no window hooks, no overview, no boxes.
    g.f->zeichneallewj();
    TKarteHooks ohne = KarteHooks::hooks();
    ohne.preZeichnealle = {};
    ohne.postZeichnealle = {};
    KarteHooks::Scoped bare(ohne);
    const ProzessCpuZaehler cpu;
    for (auto _ : state) {
        g.f->Karte_->zeichnealle();
        benchmark::DoNotOptimize(g.f->Karte_->_GetKarteImage()->bild().constBits());
    }
    cpu.melde(state);
}
BENCHMARK(BM_KartenfensterEngineZeichnealle)->Unit(benchmark::kMillisecond)->UseRealTime();

MORVATH_ANKER("BM_KartenfensterStart", "BM_Xplanet", 4.0,
    "main window creation on the starter data to the first full map drawing at 1920x1080 against xplanet "
    "rendering a rectangular world");
MORVATH_ANKER("BM_KartenfensterZeichneallewj", "BM_KartenfensterEngineZeichnealle", 1.15,
    "one map-window redraw with hooks, overview map and box backgrounds against the engine's bare drawing");

} // namespace
