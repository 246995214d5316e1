// Surroundings of the map-engine tests: the map-data fixture (folders, databases, point lists)
// with a small world, map settings with the standard palettes, and helpers for the pictures.
#pragma once

#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "refdata/KarteTestUmgebung.h"
#include "ui/ToGrafik.h"

#include <QImage>
#include <QProcessEnvironment>

// Map fraction of a position on the world map.
inline TSPunkt weltSkalar(double lon, double lat)
{
    const double x = ((lon >= -160 ? lon : lon + 360) + 160) * 72 + 630;
    const double y = (90 - lat) * 72 + 35;
    return { float(x / 25924), float(y / 13000) };
}

// A box outline in degrees as a point list; a box across the date line runs on past 180.
inline KarteListe weltBox(
    int32_t nr, double lon0, double lat0, double lon1, double lat1, uint8_t farbe = 0, int32_t adif = 0)
{
    KarteListe l { nr, farbe, adif, {} };
    // Several points per edge, so the shape survives the globe and the azimuthal map.
    for (int i = 0; i <= 8; ++i)
        l.punkte.push_back(weltSkalar(lon0 + (lon1 - lon0) * i / 8, lat0));
    for (int i = 0; i <= 8; ++i)
        l.punkte.push_back(weltSkalar(lon1, lat0 + (lat1 - lat0) * i / 8));
    for (int i = 0; i <= 8; ++i)
        l.punkte.push_back(weltSkalar(lon1 - (lon1 - lon0) * i / 8, lat1));
    for (int i = 0; i <= 8; ++i)
        l.punkte.push_back(weltSkalar(lon0, lat1 - (lat1 - lat0) * i / 8));
    return l;
}

class KarteMapTest : public KarteTest
{
protected:
    ToSetupAnimation alteAnimation = *ToSetups.getAnimation();
    TColor alteEmpfang = ToSetups.FarbeStatEmpfang_gc(), alteBestaetigt = ToSetups.FarbeStatBestaetigt_gc();
    ToSetupEigDaten alteEigDaten = *ToSetups.getEigDaten();

    KarteMapTest()
    {
        ToSetupKarten k;
        k.ResetPaletten();
        k.setFarbenIndexPolBunt(1);
        k.setFarbenIndexPhysBunt(4);
        k.setFarbenIndexDLBunt(1);
        k.setminAufloesung(0);
        ToSetups.setKarten(k);
        ToSetupAnimation an;
        an.setMitSchatten(false);
        ToSetups.setAnimation(an);
        ToSetups.setFarbeStatEmpfang_gc(0x008000);
        ToSetups.setFarbeStatBestaetigt_gc(0x0000FF);
        KarteHooks::setMaxZoomFaktor(1.0);
        // No own station: its cross would lie over what the tests look at.
        ToSetups.getEigDaten()->seteigLaenge(0);
        ToSetups.getEigDaten()->seteigBreite(0);
    }
    ~KarteMapTest() override
    {
        ToSetups.setAnimation(alteAnimation);
        ToSetups.setEigDaten(alteEigDaten);
        ToSetups.setFarbeStatEmpfang_gc(alteEmpfang);
        ToSetups.setFarbeStatBestaetigt_gc(alteBestaetigt);
        KarteHooks::setMaxZoomFaktor(0.65);
    }

    // Europe (an entity), an island group across the date line, a block in the Pacific that
    // lies on the far side of the default globe, a block without entity, and a physical land
    // and water pair.
    void schreibeWelt()
    {
        schreibeListen(ePunkte,
            { weltBox(1, 0, 40, 30, 60, 0, 230), weltBox(2, 175, -20, 185, -15, 0, 176),
                weltBox(3, -140, 10, -120, 30, 0, 110), weltBox(4, 60, -70, 90, -60, 0, 0) });
        schreibeListen(ePunktePhysis, { weltBox(1, -10, 30, 40, 65, 2), weltBox(2, 10, 40, 20, 45, 14) });
        KarteDB().Init(false);
    }

    static TColor pixel(const QImage& b, int x, int y) { return TColors::fromQColor(QColor(b.pixel(x, y))); }
    // The colour at a position on the map.
    static TColor farbeBei(const TKarteAllBasis& k, const QImage& b, double lon, double lat)
    {
        int x, y;
        k.longlat2xiyi(float(lon), float(lat), x, y);
        if (x < 0 || y < 0 || x >= b.width() || y >= b.height())
            return -1;
        return pixel(b, x, y);
    }
    static TColor pol(int k) { return TColors::ColorToRGB(ToSetups.getKarten()->FarbenPol_tca(1, k)); }
    static TColor phys(int k) { return TColors::ColorToRGB(ToSetups.getKarten()->FarbenPhys_tca(4, k)); }
    // While developing: MORVATH_KARTE_PNG=<folder> keeps the pictures to look at.
    static void ablegen(const QImage& b, const QString& name)
    {
        const QString ordner
            = QProcessEnvironment::systemEnvironment().value(QStringLiteral("MORVATH_KARTE_PNG"));
        if (!ordner.isEmpty())
            b.save(ordner + u'/' + name + QStringLiteral(".png"));
    }
};
