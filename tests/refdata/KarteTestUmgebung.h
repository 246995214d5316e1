// Surroundings of the map-data tests: data and temporary folder in a temporary folder, the
// databases started, trace and messages recorded, and point lists written into daten.db.
#pragma once

#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "refdata/TKarteDB.h"
#include "refdata/TdbPunkte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// One point list for a fixture: number, colour, ADIF and its points; the box is taken from
// the points unless given.
struct KarteListe
{
    int32_t nummer = 0;
    uint8_t farbe = 0;
    int32_t adif = 0;
    std::vector<TSPunkt> punkte;
};

class KarteTest : public ::testing::Test
{
protected:
    RecordingMessageService dienst;
    RecordingTraceMonitor monitor;
    BaseHooks::ScopedMessageService dienstHook { &dienst };
    BaseHooks::ScopedTraceMonitor monitorHook { &monitor };
    QTemporaryDir dir;
    QString daten, temp;
    ToSetupDirs alteOrdner = *ToSetups.getDirs();
    ToSetupKarten alteKarten = *ToSetups.getKarten();

    KarteTest()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        daten = dir.path() + QStringLiteral("/daten/");
        temp = dir.path() + QStringLiteral("/temp/");
        QDir().mkpath(daten);
        QDir().mkpath(temp);
        ToSetups.getDirs()->setDirDaten(daten);
        ToSetups.getDirs()->setDirTemp(temp);
        ToSetups.setKarten(ToSetupKarten {});
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    }
    ~KarteTest() override
    {
        KarteDB().DeInit();
        KarteDB().setQuelle(nullptr);
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups.setDirs(alteOrdner);
        ToSetups.setKarten(alteKarten);
    }

    static void schreibeListen(enumPunkte tab, const std::vector<KarteListe>& listen)
    {
        TdbPunkte db(tab, eTreiberSQLite);
        for (const KarteListe& l : listen) {
            db.Clear();
            TPunkte& r = db.neuRec();
            r.setLi_Nummer(l.nummer);
            r.setB_Farbe(l.farbe);
            r.setLi_ADIF(l.adif);
            r.setLi_AnzPunkte(int32_t(l.punkte.size()));
            float minx = 1e9f, maxx = -1e9f, miny = 1e9f, maxy = -1e9f;
            for (size_t i = 0; i < l.punkte.size(); ++i) {
                r.setPunkt(int(i), l.punkte[i]);
                minx = std::min(minx, l.punkte[i].sg_x);
                maxx = std::max(maxx, l.punkte[i].sg_x);
                miny = std::min(miny, l.punkte[i].sg_y);
                maxy = std::max(maxy, l.punkte[i].sg_y);
            }
            r.setSg_minx(minx);
            r.setSg_maxx(maxx);
            r.setSg_miny(miny);
            r.setSg_maxy(maxy);
            ASSERT_TRUE(db.Add()) << l.nummer;
        }
    }
    // A rectangle outline of four points.
    static KarteListe rechteck(
        int32_t nr, float x0, float y0, float x1, float y1, uint8_t farbe = 7, int32_t adif = 0)
    {
        return { nr, farbe, adif, { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } } };
    }
    QByteArray lies(int nr) const
    {
        QFile f(temp + QStringLiteral("dktemp%1.dat").arg(nr));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
