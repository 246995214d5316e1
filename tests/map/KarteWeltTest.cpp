// The world maps drawn off screen from the fixture data in every projection: entity colours,
// water, the date line, the globe's far side, shadows, the highlighted entity and the physical
// map.
#include "KarteMapUmgebung.h"

namespace {

struct WeltKarte
{
    TKarteAllBasis k;
    WeltKarte(int w, int h, int art)
        : k(nullptr, nullptr, 0, 0, 0, 0, false, true, w, h)
    {
        k.SetDarstellungsart(ProjektionsArtAus(art));
        k.initZeichnung_({ .pol = true }, ProjektionsArtAus(art), nullptr);
        k.resetzoomfaktor();
        k.stopzeichnen = false;
    }
    const QImage& zeichne()
    {
        k.zeichnealle();
        return k.transferbitmap;
    }
};

} // namespace

TEST_F(KarteMapTest, PolitischeWeltInAllenProjektionen)
{
    schreibeWelt();
    const TColor land = pol(1); // lists without an ADIF colour: code 202
    const TColor wasser = pol(9);
    ASSERT_NE(land, wasser);
    struct Case
    {
        const char* name;
        int w, h, art;
    };
    for (const Case& c :
        { Case { "rechteck", 1024, 520, 0 }, { "globus", 600, 600, 1 }, { "azimutal", 600, 600, 2 } }) {
        SCOPED_TRACE(c.name);
        WeltKarte m(c.w, c.h, c.art);
        const QImage& b = m.zeichne();
        ASSERT_FALSE(b.isNull());
        ablegen(b, QStringLiteral("welt_") + QLatin1String(c.name));
        EXPECT_EQ(farbeBei(m.k, b, 15, 50), land) << "Europe";
        EXPECT_EQ(farbeBei(m.k, b, -30, 0), wasser) << "Atlantic";
    }
}

TEST_F(KarteMapTest, DatumsgrenzeUndRueckseite)
{
    schreibeWelt();
    const TColor land = pol(1);
    WeltKarte m(2048, 1040, 0);
    m.k.setPosDaten(0.5f, 11800, 3500); // around the date line, 180 at x 25110 * 0.5
    const QImage& b = m.zeichne();
    ablegen(b, QStringLiteral("datumsgrenze"));
    EXPECT_EQ(farbeBei(m.k, b, 178, -17.5), land);
    EXPECT_EQ(farbeBei(m.k, b, -178, -17.5), land);
    EXPECT_NE(farbeBei(m.k, b, 170, -17.5), land);

    // The Pacific block lies on the far side of the default globe and is not drawn there;
    // turned to the front it is.
    WeltKarte g(600, 600, 1);
    const QImage vorne = g.zeichne();
    int x, y;
    g.k.longlat2xiyi(-130, 20, x, y);
    EXPECT_LT(x, 0); // behind the globe: beside the picture, on the side it lies behind
    const_cast<TKarteAnsicht&>(g.k.ansicht()).d_globusxmitte = (-130 + 168.75) / 360.0;
    const QImage gedreht = g.zeichne();
    ablegen(gedreht, QStringLiteral("globus_rueckseite"));
    EXPECT_EQ(farbeBei(g.k, gedreht, -130, 20), land);
    EXPECT_NE(vorne, gedreht);
}

TEST_F(KarteMapTest, AktuelleEinheitWeissUndSchattenAbBreite301)
{
    schreibeWelt();
    WeltKarte m(1024, 520, 0);
    m.k.KartePrefix.setADIFNr(230);
    const QImage& b = m.zeichne();
    EXPECT_EQ(farbeBei(m.k, b, 15, 50), TColors::clWhite);
    // The date-line group (another entity) keeps its colour; with no current entity nothing
    // is highlighted.
    EXPECT_EQ(farbeBei(m.k, b, 178, -17.5), pol(1));
    EXPECT_EQ(farbeBei(m.k, b, 75, -65), pol(1));
    m.k.KartePrefix.setADIFNr(0);
    const QImage& ohne = m.zeichne();
    EXPECT_EQ(farbeBei(m.k, ohne, 15, 50), pol(1));
    EXPECT_EQ(farbeBei(m.k, ohne, 75, -65), pol(1)) << "a list without entity is no current entity";

    ToSetups.getAnimation()->setMitSchatten(true);
    const TColor schatten = TColors::ColorToRGB(grafik().GetSchatten_tc(pol(9), 0.85));
    auto schattenPixel = [&](int breite) {
        WeltKarte s(breite, 300, 0);
        s.k.setPosDaten(0.3f, 4143, 940); // the south-east corner of Europe in the middle
        const QImage& bild = s.zeichne();
        ablegen(bild, QStringLiteral("schatten_%1").arg(breite));
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                n += pixel(bild, x, y) == schatten;
        return n;
    };
    EXPECT_EQ(schattenPixel(300), 0);
    EXPECT_GT(schattenPixel(301), 0);
}

TEST_F(KarteMapTest, PhysischeKarte)
{
    schreibeWelt();
    for (int art : { 0, 1, 2 }) {
        SCOPED_TRACE(art);
        WeltKarte m(600, art == 0 ? 300 : 600, art);
        m.k.initZeichnung_({ .pol = true, .phys = true }, ProjektionsArtAus(art), nullptr);
        EXPECT_FALSE(m.k.czeichnePolitisch); // the physical map wins
        const QImage& b = m.zeichne();
        ablegen(b, QStringLiteral("physisch_%1").arg(art));
        EXPECT_EQ(farbeBei(m.k, b, 0, 55), phys(10)) << "land";
        EXPECT_EQ(farbeBei(m.k, b, 15, 42.5), phys(0)) << "water code 14";
    }
}

TEST_F(KarteMapTest, GemerktePixelFolgenAnsichtUndDaten)
{
    // A kept map carries buffers and pictures from frame to frame; after each change of view,
    // size, projection or data it must draw exactly what a fresh map with the same view draws.
    schreibeWelt();
    ToSetups.getAnimation()->setMitSchatten(true);
    WeltKarte m(800, 400, 0);
    auto wieNeu = [&](const char* schritt) -> QImage {
        SCOPED_TRACE(schritt);
        const QImage gemerkt = m.zeichne();
        int w, h;
        m.k.GetKarteRectWidthHeight(w, h);
        WeltKarte f(w, h, int(m.k.rectglobaz()));
        const_cast<TKarteAnsicht&>(f.k.ansicht()) = m.k.ansicht();
        const QImage frisch = f.zeichne();
        EXPECT_FALSE(frisch.isNull());
        EXPECT_TRUE(gemerkt == frisch);
        return gemerkt;
    };
    const QImage erstes = wieNeu("erster Rahmen");
    EXPECT_TRUE(wieNeu("gleiche Ansicht") == erstes);
    m.k.ZoomPlusMinus(true, 300, 200);
    EXPECT_FALSE(wieNeu("hineingezoomt") == erstes);
    m.k.VerschiebeZoomOffset(40, -25);
    wieNeu("verschoben");
    m.k.setKarteRect(0, 0, 640, 360, false);
    wieNeu("kleiner");
    m.k.SetDarstellungsart(enumProjektionsArt::Globus);
    wieNeu("Globus");
    const_cast<TKarteAnsicht&>(m.k.ansicht()).d_globusxmitte = 0.3;
    wieNeu("Globus gedreht");
    m.k.SetDarstellungsart(enumProjektionsArt::Rechteck);
    m.k.resetzoomfaktor();
    const QImage vorher = wieNeu("wieder flach");
    schreibeListen(ePunkte, { weltBox(5, 100, 0, 140, 30, 0, 230) });
    KarteDB().Init(false);
    EXPECT_FALSE(wieNeu("neue Liste") == vorher);
}
