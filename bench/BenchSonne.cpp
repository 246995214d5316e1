// Sun and grayline: the grayline pass over a finished frame of the world map and of the globe at
// 1920 x 1080, and sunrise/sunset computations per second beside the npm package suncalc under
// Node.js in the same run (sunrise and sunset only, its twilight times switched off), with the
// times for Berlin on 21 June 2025 compared.
#include "BenchAnker.h"
#include "BenchAnwendung.h"
#include "BenchDatenbanken.h"
#include "BenchLaufFixture.h"
#include "BenchZufallsFlaechen.h"

#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteSonne.h"
#include "refdata/TKarteDB.h"
#include "refdata/TdbPunkte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// Painting needs the GUI application, as in the program.
void sonneGuiAnwendung()
{
    benchAnwendung();
}

// 600 rounded land masses scattered over the world: the pass works per pixel, so the frame only
// has to look like a map, not carry the full data set.
struct SonnenWelt
{
    QTemporaryDir dir;
    QString daten;
    SonnenWelt()
    {
        daten = dir.path() + QStringLiteral("/");
        waehle();
        benchDatenbankenStarten();
        ToSetupKarten k = *ToSetups.getKarten();
        k.ResetPaletten();
        k.setFarbenIndexPolBunt(1);
        k.setFarbenIndexPhysBunt(4);
        k.setFarbenIndexDLBunt(1);
        ToSetups.setKarten(k);
        std::mt19937 rnd(23);
        TdbPunkte db(ePunkte, eTreiberSQLite);
        db.StartCache(false);
        BenchFlaechenFuellen(db, rnd, { 600, 0.05f, 0.9f, 0.1f, 0.8f, 0.005f, 0.03f, 40, 400, 0.7f, 0.3f });
        db.EndCache(true);
        KarteDB().Init(false);
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
    }
    // Other benchmarks point the data folder elsewhere; each grayline benchmark takes it back.
    void waehle() const
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(daten);
        ToSetups.getDirs()->setDirTemp(daten);
    }
};

SonnenWelt& sonnenWelt()
{
    sonneGuiAnwendung();
    SonnenWelt& w = laufFixture<SonnenWelt>();
    w.waehle();
    KarteDB().Init(false);
    return w;
}

// art 0: world map, 1: globe. Noon UTC at the June solstice puts the terminator across both.
void graylineDurchlauf(benchmark::State& state, int art)
{
    sonnenWelt();
    TKarteAllBasis k(nullptr, nullptr, 0, 0, 0, 0, false, true, 1920, 1080);
    k.SetDarstellungsart(ProjektionsArtAus(art));
    k.initZeichnung_({ .pol = true }, ProjektionsArtAus(art), nullptr);
    k.resetzoomfaktor();
    k.stopzeichnen = false;
    k.zeichnealle();
    for (auto _ : state) {
        k.zeichneGraylineZu(172, 12 * 3600, false);
        benchmark::DoNotOptimize(k.graylineBild().constBits());
    }
    if (k.graylineBild().isNull())
        state.SkipWithError("the grayline pass drew nothing");
    state.SetItemsProcessed(int64_t(state.iterations()) * 1920 * 1080);
}

void BM_GraylineWeltkarte(benchmark::State& state)
{
    graylineDurchlauf(state, 0);
}
BENCHMARK(BM_GraylineWeltkarte)->Unit(benchmark::kMillisecond);

void BM_GraylineGlobus(benchmark::State& state)
{
    graylineDurchlauf(state, 1);
}
BENCHMARK(BM_GraylineGlobus)->Unit(benchmark::kMillisecond);

// Both sides compute sunrise and sunset for the same 100,000 cases: 1,000 positions between
// 60 S and 60 N on every 73rd day of 2025, 100 days in all.
constexpr int SonnePositionen = 1000;
constexpr int SonneTage = 100;

struct SonnenOrt
{
    double lon, lat;
};

const std::vector<SonnenOrt>& sonnenOrte()
{
    static const std::vector<SonnenOrt> orte = [] {
        std::vector<SonnenOrt> o;
        for (int i = 0; i < SonnePositionen; ++i)
            o.push_back({ -180.0 + (i * 7919 % 3600) * 0.1, -60.0 + (i * 104729 % 1200) * 0.1 });
        return o;
    }();
    return orte;
}

int sonnenTag(int i)
{
    return 1 + (i * 73) % 365;
}

void BM_Sonnenzeiten(benchmark::State& state)
{
    const std::vector<SonnenOrt>& orte = sonnenOrte();
    int64_t summe = 0;
    for (auto _ : state) {
        for (int t = 0; t < SonneTage; ++t) {
            const int tag = sonnenTag(t);
            for (const SonnenOrt& o : orte) {
                TKarteSonne::Zeiten z;
                TKarteSonne::Berechne(o.lon, o.lat, tag, z);
                summe += z.aufgang + z.untergang;
            }
        }
    }
    benchmark::DoNotOptimize(summe);
    state.SetItemsProcessed(int64_t(state.iterations()) * SonnePositionen * SonneTage);
}
BENCHMARK(BM_Sonnenzeiten)->Unit(benchmark::kMillisecond);

// Runs under node: loads suncalc from the path given, keeps only sunrise/sunset, warms up, times
// one round over the same cases and prints the round's nanoseconds and Berlin's times.
const char* const suncalcSkript = R"JS(
const SunCalc = require(process.argv[2]);
SunCalc.times.length = 1; // sunrise and sunset only, as ours computes
const positionen = +process.argv[3], tage = +process.argv[4];
const orte = [];
for (let i = 0; i < positionen; ++i)
    orte.push([-180 + (i * 7919 % 3600) * 0.1, -60 + (i * 104729 % 1200) * 0.1]);
const daten = [];
for (let t = 0; t < tage; ++t)
    daten.push(new Date(Date.UTC(2025, 0, 1 + (t * 73) % 365, 12)));
function runde() {
    let s = 0;
    for (const d of daten)
        for (const [lon, lat] of orte) {
            const r = SunCalc.getTimes(d, lat, lon);
            if (r.sunrise) s += r.sunrise.getTime() % 1000;
        }
    return s;
}
runde(); runde();
const t0 = process.hrtime.bigint();
const summe = runde();
const ns = Number(process.hrtime.bigint() - t0);
const b = SunCalc.getTimes(new Date(Date.UTC(2025, 5, 21, 12)), 52.52, 13.405);
const minute = (d) => (d.getTime() % 86400000) / 60000;
console.log(JSON.stringify({ ns, summe, aufgang: minute(b.sunrise), untergang: minute(b.sunset) }));
)JS";

// Where suncalc lies: MORVATH_SUNCALC, else build/anchors (installed there with
// `npm install --prefix build/anchors suncalc`) seen from the working folder or the binary,
// else wherever node itself finds it.
QString suncalcPfad()
{
    const QString env = qEnvironmentVariable("MORVATH_SUNCALC");
    if (!env.isEmpty())
        return QFileInfo(env).absoluteFilePath();
    const QString rel = QStringLiteral("anchors/node_modules/suncalc");
    sonneGuiAnwendung(); // the binary's folder is known to the application object only
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString& d : { QDir::currentPath() + QStringLiteral("/build/") + rel,
             bin + QStringLiteral("/../../") + rel, bin + QStringLiteral("/../") + rel,
             QDir::currentPath() + QStringLiteral("/node_modules/suncalc") })
        if (QFileInfo::exists(d + QStringLiteral("/package.json")))
            return QFileInfo(d).canonicalFilePath();
    return QStringLiteral("suncalc");
}

void berlinVergleich(double aufgang, double untergang)
{
    static bool gemeldet = false;
    if (gemeldet)
        return;
    gemeldet = true;
    TKarteSonne::Zeiten z;
    TKarteSonne::Berechne(13.405, 52.52, 172, z);
    const double da = std::abs(z.aufgang - aufgang), du = std::abs(z.untergang - untergang);
    std::fprintf(stderr,
        "Berlin 2025-06-21 (UTC): ours sunrise %s sunset %s, suncalc %.2f / %.2f min of day; "
        "differences %.2f / %.2f min: %s\n",
        qPrintable(TKarteSonne::Uhrzeit(z.aufgang)), qPrintable(TKarteSonne::Uhrzeit(z.untergang)), aufgang,
        untergang, da, du, da <= 1.0 && du <= 1.0 ? "within one minute" : "MORE THAN ONE MINUTE APART");
}

void BM_SuncalcNode(benchmark::State& state)
{
    sonneGuiAnwendung();
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        state.SkipWithError("Node.js is not installed (Debian packages nodejs npm), suncalc anchor skipped");
        return;
    }
    QTemporaryDir dir;
    const QString skript = dir.path() + QStringLiteral("/suncalc-bench.cjs");
    {
        QFile f(skript);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the node script");
            return;
        }
        f.write(suncalcSkript);
    }
    const QString modul = suncalcPfad();
    double aufgang = 0, untergang = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(node, { skript, modul, QString::number(SonnePositionen), QString::number(SonneTage) });
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            const QByteArray fehler = p.readAllStandardError();
            state.SkipWithError(fehler.contains("Cannot find module")
                    ? "suncalc is not installed (npm install --prefix build/anchors suncalc)"
                    : "node running suncalc failed");
            return;
        }
        const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        if (!o.contains(QStringLiteral("ns"))) {
            state.SkipWithError("node gave no timing");
            return;
        }
        state.SetIterationTime(o.value(QStringLiteral("ns")).toDouble() / 1e9);
        aufgang = o.value(QStringLiteral("aufgang")).toDouble();
        untergang = o.value(QStringLiteral("untergang")).toDouble();
    }
    berlinVergleich(aufgang, untergang);
    TKarteSonne::Zeiten z;
    TKarteSonne::Berechne(13.405, 52.52, 172, z);
    state.counters["BerlinAufgangDiffMin"] = std::abs(z.aufgang - aufgang);
    state.counters["BerlinUntergangDiffMin"] = std::abs(z.untergang - untergang);
    state.SetItemsProcessed(int64_t(state.iterations()) * SonnePositionen * SonneTage);
}
BENCHMARK(BM_SuncalcNode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

MORVATH_ANKER("BM_Sonnenzeiten", "BM_SuncalcNode", 0.1,
    "100,000 sunrise/sunset computations against npm suncalc under Node.js (sunrise and sunset only)");

} // namespace
