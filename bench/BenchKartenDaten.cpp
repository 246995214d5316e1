// Layer iteration over a full-size synthetic world: every layer for the whole world and for a
// zoomed window, as the map engine walks them on each redraw.
#include "BenchDatenbanken.h"
#include "BenchLaufFixture.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "refdata/TKarteDB.h"
#include "refdata/TdbPunkte.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// 4000 political, 6000 physical and 1500 Germany lists of 20 to 2000 points, built once.
struct KartenWelt
{
    QTemporaryDir dir;
    QString daten;
    KartenWelt()
    {
        daten = dir.path() + QStringLiteral("/");
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(daten);
        ToSetups.getDirs()->setDirTemp(daten);
        benchDatenbankenStarten();
        std::mt19937 rnd(7);
        std::uniform_real_distribution<float> u(0.0f, 0.98f);
        for (auto [tab, anzahl] :
            { std::pair { ePunkte, 4000 }, { ePunktePhysis, 6000 }, { ePunkteDL, 1500 } }) {
            TdbPunkte db(tab, eTreiberSQLite);
            db.StartCache(false);
            for (int i = 1; i <= anzahl; ++i) {
                db.Clear();
                TPunkte& r = db.neuRec();
                const float x = u(rnd), y = u(rnd), w = 0.001f + u(rnd) * 0.02f;
                const int n = 20 + int(rnd() % 1980);
                r.setLi_Nummer(i);
                r.setLi_ADIF(1 + int32_t(rnd() % 400));
                r.setB_Farbe(uint8_t(1 + rnd() % 20));
                r.setLi_AnzPunkte(n);
                for (int k = 0; k < n; ++k)
                    r.setPunkt(k, { x + w * float(k) / float(n), y + w * float(k % 7) / 7.0f });
                r.setSg_minx(x);
                r.setSg_maxx(x + w);
                r.setSg_miny(y);
                r.setSg_maxy(y + w);
                db.Add();
            }
            db.EndCache(true);
        }
        KarteDB().Init(false);
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
    }
    // The map caches are the process's: other benchmarks load their own data into them. Each
    // benchmark here reads this folder's again.
    void waehle() const
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups.getDirs()->setDirDaten(daten);
        ToSetups.getDirs()->setDirTemp(daten);
        KarteDB().Init(false);
    }
};

KartenWelt& welt()
{
    KartenWelt& w = laufFixture<KartenWelt>();
    w.waehle();
    return w;
}

void iteriereAlle(benchmark::State& state, float sw, float sh, float nw, float nh)
{
    welt();
    static TDLPunktRec punkt;
    int64_t listen = 0, punkte = 0;
    for (auto _ : state) {
        for (bool ok = KarteDB().WeltPhysisPunkteFirstRec(
                 sw, sh, nw, nh, 0, 0, enumProjektionsArt::Rechteck, 0.5, punkt);
             ok; ok = KarteDB().WeltPhysisPunkteNextRec(
                     sw, sh, nw, nh, 0, 0, enumProjektionsArt::Rechteck, 0.5, punkt),
                  ++listen)
            punkte += punkt.punkti;
        for (uint8_t d = 1; d <= 3; ++d)
            for (bool ok = KarteDB().WeltPunkteFirstRec(sw, sh, nw, nh, 0, 0, d, eKarteZeichneModusNormal,
                     enumProjektionsArt::Rechteck, 0.5, punkt);
                 ok; ok = KarteDB().WeltPunkteNextRec(sw, sh, nw, nh, 0, 0, d, eKarteZeichneModusNormal,
                         enumProjektionsArt::Rechteck, 0.5, punkt),
                      ++listen)
                punkte += punkt.punkti;
        for (bool ok = KarteDB().DLPunkteFirstRec(sw, sh, nw, nh, 0, 0, punkt); ok;
             ok = KarteDB().DLPunkteNextRec(sw, sh, nw, nh, 0, 0, punkt), ++listen)
            punkte += punkt.punkti;
    }
    state.counters["Listen/ms"] = benchmark::Counter(double(listen) / 1000.0, benchmark::Counter::kIsRate);
    state.counters["Punkte/ms"] = benchmark::Counter(double(punkte) / 1000.0, benchmark::Counter::kIsRate);
}

void BM_KartenLayerGanzeWelt(benchmark::State& state)
{
    iteriereAlle(state, 1, 1, 0, 0);
}
BENCHMARK(BM_KartenLayerGanzeWelt)->Unit(benchmark::kMillisecond);

void BM_KartenLayerGezoomt(benchmark::State& state)
{
    iteriereAlle(state, 0.56f, 0.32f, 0.46f, 0.22f);
}
BENCHMARK(BM_KartenLayerGezoomt)->Unit(benchmark::kMillisecond);

} // namespace
