// Display regions and centring: the fixed regions, radius regions around the own station, the
// extent of an entity and of an IOTA group, and centring on a locator on both map kinds.
#include "KarteMapUmgebung.h"

#include "map/TKarteRegion.h"
#include "radio/ToLocator.h"

namespace {

struct RegionKarte
{
    TKarteAllBasis k;
    RegionKarte(int w, int h, int art = 0, bool dl = false)
        : k(nullptr, nullptr, 0, 0, 0, 0, false, true, w, h)
    {
        k.SetDarstellungsart(ProjektionsArtAus(art));
        k.setCzeichneDL(dl);
        k.resetzoomfaktor();
    }
    const TKarteAnsicht& a() const { return k.ansicht(); }
    // Pixel of a map fraction in the current view.
    QPointF pixel(double fx, double fy) const
    {
        float aw, ah;
        k.GetWidthHeightAktzoom(aw, ah);
        return { fx * aw - a().i_zoomoffsetx, fy * ah - a().i_zoomoffsety };
    }
};

} // namespace

TEST_F(KarteMapTest, FesteRegionenWerdenEingepasstUndZentriert)
{
    struct Case
    {
        enumKarteLandabgrenzung e;
        double x, y, w, h;
    };
    const Case faelle[] = {
        { eKarteLandabgrenzungEU, 0.4125, 0.0555, 0.207, 0.2778 },
        { eKarteLandabgrenzungSA, 0.1975, 0.3849, 0.218, 0.496 },
        { eKarteLandabgrenzungAF, 0.3969, 0.2584, 0.2514, 0.533 },
        { eKarteLandabgrenzungDLaufWelt, 0.475, 0.19, 0.034, 0.064 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(int(c.e));
        RegionKarte m(800, 600);
        m.k.SetLandabgrenzung(c.e, true, QStringLiteral("JO62QM"));
        EXPECT_EQ(m.k.GetLandabgrenzungEingestellt(), c.e);
        EXPECT_NEAR(m.k.LandAbgrenzung.minx, c.x, 1e-6);
        EXPECT_NEAR(m.k.LandAbgrenzung.maxy, c.y + c.h, 1e-6);
        // Fitted: the tighter side fills the image, and the region is centred in it.
        const QPointF lo = m.pixel(c.x, c.y), ru = m.pixel(c.x + c.w, c.y + c.h);
        const double z = std::min(800 / (25924 * c.w), 600 / (13000 * c.h));
        EXPECT_NEAR(m.a().d_zoomfaktor, std::min(z, KarteHooks::MaxZoomFaktor()), 1e-5);
        EXPECT_NEAR((lo.x() + ru.x()) / 2, 400, 1.5);
        EXPECT_NEAR((lo.y() + ru.y()) / 2, 300, 1.5);
        EXPECT_GE(lo.x(), -1);
        EXPECT_LE(ru.x(), 801);
        // Only the world and the radius regions bring a simplified locator view along.
        EXPECT_FALSE(m.k.czeichneLocEinfach_NurGroesstFelder || m.k.czeichneLocEinfach_NurGrossFelderDuenn
            || m.k.czeichneLocEinfach_GroesstFelderMitGrossfeldGitter);
    }

    RegionKarte welt(800, 600);
    welt.k.SetLandabgrenzung(eKarteLandabgrenzungwelt, true, QStringLiteral("JO62QM"));
    EXPECT_TRUE(welt.k.czeichneLocEinfach_NurGroesstFelder);
    welt.k.SetLandabgrenzung(eKarteLandabgrenzungEU, true, QStringLiteral("JO62QM"));
    EXPECT_FALSE(welt.k.czeichneLocEinfach_NurGroesstFelder);
}

TEST_F(KarteMapTest, RadiusRegionUmDenStandort)
{
    struct Case
    {
        const char* loc;
        enumKarteLandabgrenzung e;
        double breite; // expected width as a fraction
        bool amRand;
    };
    // The width grows with the own latitude: 1000 km at 60 degrees is twice that at the equator.
    const Case faelle[] = {
        { "JP90MA", eKarteLandabgrenzung1000, 2000 / (0.5 * 40075.217747508315), false },
        { "JJ00MM", eKarteLandabgrenzung1000, 2000 / 40075.217747508315, false },
        { "BK50MM", eKarteLandabgrenzung3000, 6000 / (std::cos(10.52 * M_PI / 180) * 40075.217747508315),
            true },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.loc);
        RegionKarte m(800, 600);
        m.k.SetLandabgrenzung(c.e, true, QString::fromLatin1(c.loc));
        const MinMaxRec& r = m.k.LandAbgrenzung;
        EXPECT_NEAR(r.maxx - r.minx, c.breite, 0.002);
        if (c.amRand) {
            // Near the map's west edge the region is shifted to begin at it.
            EXPECT_EQ(r.minx, 0);
        } else {
            double lon, lat;
            ToLocator.Loc2Grad(QString::fromLatin1(c.loc), lon, lat);
            const TSPunkt s = weltSkalar(lon > 180 ? lon - 360 : lon, lat);
            EXPECT_NEAR((r.minx + r.maxx) / 2, s.sg_x, 0.002);
        }
    }
    RegionKarte m(800, 600);
    m.k.SetLandabgrenzung(eKarteLandabgrenzung500, true, QStringLiteral("JO62QM"));
    EXPECT_TRUE(m.k.czeichneLocEinfach_NurGrossFelderDuenn);
    // At a pole the latitude circle has no length: the region takes the whole width.
    m.k.SetLandabgrenzung(eKarteLandabgrenzung500, false, QString());
    m.k.SetStandort(10, 90);
    m.k.SetLandabgrenzung(eKarteLandabgrenzung500, false, QStringLiteral("JR00AX"));
    EXPECT_LE(m.k.LandAbgrenzung.maxx - m.k.LandAbgrenzung.minx, 1.0);
    EXPECT_GT(m.a().d_zoomfaktor, 0);
}

TEST_F(KarteMapTest, AzimutalNieNaeherAls1500km)
{
    RegionKarte m(600, 600, 2);
    m.k.SetStandort(13.4, 52.5);
    m.k.SetMitteStandort();
    m.k.SetLandabgrenzungPrim(0.53f, 0.19f, 0.001f, 0.001f, true);
    const double zEng = m.a().d_zoomfaktor;
    // A disc of radius 1500 km: 600 / (13000 * 2 * 1500 / equator).
    EXPECT_NEAR(zEng, 600 / (13000 * 2 * 1500 / 40075.217747508315), 1e-6);
}

TEST_F(KarteMapTest, EinheitUndIOTAGruppe)
{
    schreibeWelt();
    RegionKarte m(800, 600);
    // Entity 230 is the Europe box of the fixture: 0..30 E, 40..60 N.
    m.k.KartePrefix.setADIFNr(230);
    m.k.KartePrefix.setDXCC(QStringLiteral("DL"));
    m.k.KartePrefix.setPrefix(QStringLiteral("DL"));
    ASSERT_TRUE(m.k.SetLandabgrenzungDXCC());
    const TSPunkt lo = weltSkalar(0, 60), ru = weltSkalar(30, 40);
    EXPECT_NEAR(m.k.LandAbgrenzung.minx, lo.sg_x, 1e-4);
    EXPECT_NEAR(m.k.LandAbgrenzung.maxy, ru.sg_y, 1e-4);

    // Entities without a usable extent are shown by their locator.
    struct Case
    {
        const char* prefix;
        const char* dxcc;
    };
    for (const Case& c : { Case { "KH6", "KH6" }, { "EA9", "EA9" }, { "3D2", "3D2" } }) {
        SCOPED_TRACE(c.prefix);
        m.k.KartePrefix.setPrefix(QString::fromLatin1(c.prefix));
        m.k.KartePrefix.setDXCC(QString::fromLatin1(c.dxcc));
        EXPECT_FALSE(m.k.SetLandabgrenzungDXCC());
    }
    m.k.KartePrefix.setPrefix(QStringLiteral("ZZ"));
    m.k.KartePrefix.setDXCC(QStringLiteral("ZZ"));
    m.k.KartePrefix.setADIFNr(999); // no outline
    EXPECT_FALSE(m.k.SetLandabgrenzungDXCC());
    EXPECT_EQ(m.k.LandAbgrenzung.maxx, 1);

    // An entity across the date line keeps its larger edge piece.
    m.k.KartePrefix.setADIFNr(176);
    ASSERT_TRUE(m.k.SetLandabgrenzungDXCC());
    EXPECT_LT(m.k.LandAbgrenzung.maxx - m.k.LandAbgrenzung.minx, 0.9);

    // An IOTA rectangle from its corner degrees, fitted and centred.
    ASSERT_TRUE(m.k.SetLandabgrenzungIOTA(QStringLiteral("EU-005"), -8, 59, 2, 50));
    EXPECT_LT(m.k.LandAbgrenzung.minx, m.k.LandAbgrenzung.maxx);
    EXPECT_LT(m.k.LandAbgrenzung.miny, m.k.LandAbgrenzung.maxy);
    EXPECT_NEAR(m.k.LandAbgrenzung.minx, weltSkalar(-8, 0).sg_x, 1e-4);
    m.k.setIOTAZoomOffset(0);
    EXPECT_NEAR(
        (m.pixel(m.k.LandAbgrenzung.minx, 0).x() + m.pixel(m.k.LandAbgrenzung.maxx, 0).x()) / 2, 400, 1.5);
    EXPECT_FALSE(m.k.SetLandabgrenzungIOTA(QStringLiteral("XX-000"), 3, 5, 3, 9));

    // Shown through the one entry point: entity mode with its border, IOTA mode with its box.
    m.k.KartePrefix.setADIFNr(230);
    m.k.KartePrefix.setDXCC(QStringLiteral("DL"));
    m.k.KartePrefix.setPrefix(QStringLiteral("DL"));
    m.k._SetPositionLocDXCCIOTA(QString(), QStringLiteral("DL"), QString(), false, 0);
    EXPECT_EQ(m.k.eZeichenmodus, eKarteZeichneModusMitDXCCGrenze);
    m.k._SetPositionLocDXCCIOTA(QString(), QString(), QStringLiteral("EU-005"), false, 0,
        TIOTAEcken { QStringLiteral("EU-005"), -8, 59, 2, 50 });
    EXPECT_EQ(m.k.eZeichenmodus, eKarteZeichneModusIOTARechteck);
}

TEST_F(KarteMapTest, ZentrierenAufLocator)
{
    // World map: a square lies in the middle of the image at the largest zoom.
    RegionKarte m(800, 600);
    m.k._s6_zeigelocators = QStringLiteral("JO31");
    m.k.setLocZoomOffset(0);
    EXPECT_TRUE(m.k.czeichneLocator);
    EXPECT_DOUBLE_EQ(m.a().d_zoomfaktor, KarteHooks::MaxZoomFaktor());
    int x, y;
    m.k.longlat2xiyi(7, 51.5, x, y); // centre of JO31
    EXPECT_NEAR(x, 400, 80);
    EXPECT_NEAR(y, 300, 40);
    EXPECT_TRUE(m.k.zeigeposition);

    // A placeholder locator counts as none: the whole map.
    m.k._SetPositionLocDXCCIOTA(QStringLiteral("JO51"), QString(), QString(), false, 0);
    EXPECT_EQ(m.a().i_zoomoffsetx, 0);
    EXPECT_EQ(m.a().i_zoomoffsety, 0);

    // Germany map: a 3-character locator changes nothing; every 4-character square, even at the
    // map's edge, leaves zoom and offsets inside the map.
    RegionKarte d(600, 800, 0, true);
    d.k.setPosDaten(0.2f, 100, 200);
    d.k._s6_zeigelocators = QStringLiteral("JO3");
    d.k.setLocZoomOffset(0);
    EXPECT_EQ(d.a().i_zoomoffsetx, 100);
    EXPECT_EQ(d.a().i_zoomoffsety, 200);
    for (const char* loc : { "JO31", "JO21", "JO55", "JN37", "JO75", "JN27" }) {
        SCOPED_TRACE(loc);
        d.k._s6_zeigelocators = QString::fromLatin1(loc);
        d.k.setLocZoomOffset(0);
        EXPECT_TRUE(d.k.CheckZoomOffset()) << "offsets left the map";
        EXPECT_GE(d.a().i_zoomoffsetx, 0);
        EXPECT_GE(d.a().i_zoomoffsety, 0);
    }
    // An inner square ends up in the middle.
    d.k._s6_zeigelocators = QStringLiteral("JO40");
    d.k.setLocZoomOffset(0);
    const double z = d.a().d_zoomfaktor;
    const double cx = ((9 - 6) * 783 + 300) * z - d.a().i_zoomoffsetx; // JO40: 8..10 E, 50..51 N
    const double cy = ((55 - 50.5) * 1306 - 10) * z - d.a().i_zoomoffsety;
    EXPECT_NEAR(cx, 300, 20);
    EXPECT_NEAR(cy, 400, 20);
}

TEST_F(KarteMapTest, RegionstabelleVollstaendig)
{
    // Every region but "not set", "current" and the Germany map has a box or a radius.
    for (int e = 0; e <= int(ekarteLandabgrenzungDL); ++e) {
        SCOPED_TRACE(e);
        const TKarteRegion r = TKarteRegion::fuer(enumKarteLandabgrenzung(e));
        const bool leer = e == eKarteLandabgrenzungNichtEingestellt || e == eKarteLandabgrenzungAktuell
            || e == ekarteLandabgrenzungDL;
        EXPECT_EQ(r.vorhanden, !leer);
        if (r.vorhanden) {
            EXPECT_GT(r.h, 0);
            EXPECT_EQ(r.umStandort, r.radiusKm > 0);
            // h is twice the radius over the equator.
            if (r.umStandort) {
                EXPECT_NEAR(r.h, 2 * r.radiusKm / 40075.217747508315, 1e-6);
            }
        }
    }
}

TEST_F(KarteMapTest, IOTARechteckWirdAufMindestgroesseGebracht)
{
    schreibeWelt();
    TKarteAllBasis k(nullptr, nullptr, 0, 0, 0, 0, false, true, 800, 400);
    k.initZeichnung_({ .pol = true }, enumProjektionsArt::Rechteck, nullptr);
    k.resetzoomfaktor();
    k.setPosDaten(0.5f, 5000, 1000);
    k.stopzeichnen = false;
    float aw, ah;
    k.GetWidthHeightAktzoom(aw, ah);
    auto fx = [&](int px) { return (px + 5000) / double(aw); };
    auto fy = [&](int py) { return (py + 1000) / double(ah); };
    // A box from x 100 to 103 (and y 200 to 250) is widened to 92 .. 107.
    k.LandAbgrenzung = { fx(100), fx(103), fy(200), fy(250) };
    k.eZeichenmodus = eKarteZeichneModusIOTARechteck;
    k.zeichnealle();
    const QImage& b = k.transferbitmap;
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(pixel(b, 92, 225), TColors::clRed);
    EXPECT_EQ(pixel(b, 106, 225), TColors::clRed);
    EXPECT_NE(pixel(b, 91, 225), TColors::clRed);
    EXPECT_NE(pixel(b, 107, 225), TColors::clRed);
    EXPECT_NE(pixel(b, 100, 225), TColors::clRed) << "a frame, not a filled box";
    EXPECT_EQ(pixel(b, 100, 200), TColors::clRed);
}
