// The base layers drawn off screen: scale bar, Germany map with shadows, locator grid and
// locator display, places and lighthouses, zones, distance rings, the degree grid and the
// colour-band smoothing.
#include "KarteMapUmgebung.h"

#include "db/TdbLocAnzeige.h"
#include "map/TKarteLocNetz.h"
#include "map/TKarteMassstab.h"
#include "map/TKarteOrtRegeln.h"
#include "map/TpzInteraktivImage.h"
#include "platform/DelphiMath.h"
#include "radio/ToLocator.h"
#include "refdata/TdbOrte.h"

#include <QTest>
#include <QWidget>

namespace {

// Holds a map built without window or panel, so zeichnealle() leaves its picture in
// transferbitmap. The constructor sets projection, data and zoom first and clears stopzeichnen
// last; a test then sets its layers and position on k before it calls zeichne().
struct TransferKarte
{
    TKarteAllBasis k;
    TransferKarte(int w, int h, int art = 0, bool dl = false, bool physis = false)
        : k(nullptr, nullptr, 0, 0, 0, 0, false, true, w, h)
    {
        k.SetDarstellungsart(ProjektionsArtAus(art));
        // Political and physical drawing exclude each other here: physis = true turns pol off and
        // phys on. The projection passed is the one just given to SetDarstellungsart, so the two
        // calls agree.
        k.initZeichnung_({ .dl = dl, .pol = !physis, .phys = physis }, ProjektionsArtAus(art), nullptr);
        k.setCzeichneDL(dl);
        k.resetzoomfaktor();
        k.stopzeichnen = false;
    }
    // Returns a reference into k. A test that draws twice, or that lets the object go, has to keep
    // a QImage copy, as the callers with a plain QImage do.
    const QImage& zeichne()
    {
        k.zeichnealle();
        return k.transferbitmap;
    }
};

// A map on a shown window, as the map window holds it.
struct FensterKarte
{
    // The order of the members matters: k is declared last and so destroyed first, while the
    // window and the panel it was given still exist. The panel belongs to fenster as its Qt child
    // and needs no delete.
    QWidget fenster;
    QWidget* panel;
    std::unique_ptr<TKarteAllBasis> k;
    FensterKarte(int w, int h, const QString& name)
    {
        fenster.setObjectName(name);
        fenster.resize(w, h);
        panel = new QWidget(&fenster);
        panel->setGeometry(0, 0, w, h);
        k = std::make_unique<TKarteAllBasis>(&fenster, panel, 0, 0, 0, 0, false, false, 0, 0);
        k->setKarteRect(0, 0, w, h, false);
        k->initZeichnung_({ .pol = true }, enumProjektionsArt::Rechteck, nullptr);
        k->resetzoomfaktor();
        fenster.show();
        // EXPECT and not ASSERT, because a fatal GoogleTest assertion returns from the function
        // and cannot be used in a constructor. The map is drawn after the window has been exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        k->stopzeichnen = false;
    }
    // Returns the picture by value from the map's image object, so an earlier result can still be
    // compared after the next drawing.
    QImage zeichne()
    {
        k->zeichnealle();
        return k->_GetKarteImage()->bild();
    }
};

// Counts lines and not occurrences: a line that holds the text twice still adds 1. The tests use
// it on the monitor lines to see whether a layer was drawn.
int zeilenMit(const QStringList& zeilen, const QString& teil)
{
    int n = 0;
    for (const QString& z : zeilen)
        n += z.contains(teil) ? 1 : 0;
    return n;
}

// Length of the black run that ends at (x, y), counted leftwards.
int schwarzNachLinks(const QImage& b, int x, int y)
{
    int n = 0;
    // The mask drops the alpha byte, so opaque black 0xFF000000 counts as 0. The test for x - n >=
    // 0 has to stand first, as it stops the loop at the left edge before pixel() is asked for a
    // column outside the picture. A start pixel that is not black gives 0.
    while (x - n >= 0 && (b.pixel(x - n, y) & 0xFFFFFF) == 0)
        ++n;
    return n;
}

// Feeds KarteDB() from vectors in memory instead of tables. KarteDB() outlives a test while the
// source is a local variable, so the tests that set it put nullptr back at their end.
class OrteQuelle : public TKarteDBQuelle
{
public:
    std::vector<TOrtRec> welt, dl;
    std::vector<TLighthouseRec> leuchttuerme;
    // Passes on the list that belongs to the requested kind. For other kinds it calls ziel not
    // once and still returns true, which means no places and not a failure.
    bool Orte(enumKarteOrte was, const std::function<void(const TOrtRec&)>& ziel) override
    {
        if (was == eKarteOrteWelt2)
            for (const TOrtRec& r : welt)
                ziel(r);
        if (was == eKarteOrteDL2)
            for (const TOrtRec& r : dl)
                ziel(r);
        return true;
    }
    bool Leuchttuerme(const std::function<void(const TLighthouseRec&)>& ziel) override
    {
        for (const TLighthouseRec& l : leuchttuerme)
            ziel(l);
        return true;
    }
    void AdifFarben(const std::function<void(int32_t, int32_t)>&) override { }
};

// Longitude comes before latitude. The name is read as UTF-8, and fields not listed here, such as
// posoffsetx, keep the record's own defaults; a test sets them afterwards.
TOrtRec ort(int tag, const char* name, float lon, float lat, int zoom, float groesse, uint8_t was = 0)
{
    TOrtRec r;
    r.caption = QString::fromUtf8(name);
    r.tag = tag;
    r.longitude = lon;
    r.latitude = lat;
    r.zoom = zoom;
    r.groesse = groesse;
    r.was = was;
    return r;
}

} // namespace

// ---- scale bar --------------------------------------------------------------------------------

TEST(KarteMassstab, RundetAufEineStelle)
{
    struct Case
    {
        double km;
        const char* gerundet;
        const char* beschriftung;
    };
    // One significant digit remains: 347.8 becomes 300, 15 becomes 20, and 950 carries over to
    // 1000. Inputs with a fraction keep a ".0" in the rounded text, whole ones do not, and the
    // label drops it in both cases. Zero, negative values and 0.4 give an empty text, which stands
    // for no bar.
    const Case faelle[] = {
        { 347.8, "300.0", "300 km" },
        { 1562, "2000", "2000 km" },
        { 96.3, "100.0", "100 km" },
        { 9.7, "10.0", "10 km" },
        { 4.4, "4.0", "4 km" },
        { 15, "20", "20 km" },
        { 950, "1000", "1000 km" },
        { 0, "", "" },
        { -3, "", "" },
        { 0.4, "", "" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.km);
        // The decimal separator is the user's; the rounding works with either.
        const QString s = TKarteMassstab::Runden(c.km);
        // replace() changes the string it is called on, so it works on a copy; s itself goes to
        // Beschriftung with the user's separator still in it.
        EXPECT_EQ(QString(s).replace(u',', u'.'), QLatin1String(c.gerundet));
        if (!s.isEmpty()) {
            EXPECT_EQ(TKarteMassstab::Beschriftung(s), QLatin1String(c.beschriftung));
        }
    }
    // 96.3 km over W / 8 = 100 pixels: a bar of 100 km, about 1.04 x 100 pixels.
    EXPECT_EQ(TKarteMassstab::Balken(100, 96.3, QStringLiteral("100.0")), 104);
    // The two ways to have no bar: a distance of 0, which could not be divided by, and the empty
    // text that Runden returns for values too small. Both must give length 0.
    EXPECT_EQ(TKarteMassstab::Balken(100, 0, QStringLiteral("100.0")), 0);
    EXPECT_EQ(TKarteMassstab::Balken(100, 5, QString()), 0);
}

TEST_F(KarteMapTest, MassstabNurAufDerKarteDesKartenfensters)
{
    schreibeWelt();
    const int W = 800, H = 400;
    {
        FensterKarte f(W, H, QStringLiteral("mv4containerform"));
        // Fitted: no bar.
        QImage b = f.zeichne();
        ASSERT_EQ(b.width(), W);
        // Up to two dark pixels are tolerated at this spot. A real bar could not pass as that,
        // since it would be at least 66 pixels long at this width.
        EXPECT_LT(schwarzNachLinks(b, b.width() - 20, b.height() - 20), 3);
        // Zoomed in: a bar ending 20 pixels from the corner, of a round length near W / 8.
        f.k->setPosDaten(0.5f, 5500, 1000);
        b = f.zeichne();
        ablegen(b, QStringLiteral("massstab"));
        // The bar and its left tick: B + 1 pixels.
        const int B = schwarzNachLinks(b, b.width() - 20, b.height() - 20) - 1;
        // The limits follow from rounding to one digit. A distance of 150 becomes 200, which makes
        // the bar 4/3 of W / 8; just under 150 becomes 100, which makes it 2/3. With W = 800 that
        // is 66 to 133 pixels, and the upper limit has 2 pixels to spare.
        EXPECT_GE(B, b.width() / 8 * 2 / 3);
        EXPECT_LE(B, b.width() / 8 * 4 / 3 + 2);
        EXPECT_EQ(b.pixel(b.width() - 20, b.height() - 22) & 0xFFFFFF, 0u) << "right tick";
        EXPECT_EQ(b.pixel(b.width() - 20 - B, b.height() - 22) & 0xFFFFFF, 0u) << "left tick";
    }
    {
        // Zoomed in so far that W / 8 pixels lie inside one locator subsquare: the bar is still
        // measured between the two positions, not between equal square centres.
        KarteHooks::setMaxZoomFaktor(40);
        FensterKarte f(W, H, QStringLiteral("mv4containerform"));
        double lon1, lat1, lon2, lat2, D, beam;
        // Moved in steps until both reference points lie in one subsquare (180 pixels wide).
        for (int schritt = 0; schritt < 10; ++schritt) {
            f.k->setPosDaten(30.0f, 30 * 12582 + schritt * 40, 30 * 2771);
            f.k->xiyi2longlat(W, H, lon1, lat1);
            f.k->xiyi2longlat(W - W / 8, H, lon2, lat2);
            if (ToLocator.Grad2Loc(lon1, lat1) == ToLocator.Grad2Loc(lon2, lat2))
                break;
        }
        const QImage b = f.zeichne();
        ASSERT_EQ(b.size(), QSize(W, H));
        // The points are taken again from the size of the picture really drawn, and the subsquare
        // is checked once more, because the loop above would also end without having found a
        // position.
        ASSERT_TRUE(f.k->xiyi2longlat(b.width(), b.height(), lon1, lat1));
        ASSERT_TRUE(f.k->xiyi2longlat(b.width() - b.width() / 8, b.height(), lon2, lat2));
        EXPECT_EQ(ToLocator.Grad2Loc(lon1, lat1), ToLocator.Grad2Loc(lon2, lat2)) << "same subsquare";
        // Both latitudes change sign together. That mirrors the pair at the equator and leaves the
        // distance D as it is.
        ToLocator.GradGrad2Entf(lon1, -lat1, lon2, -lat2, D, beam);
        ASSERT_GT(D, 0);
        const int B = schwarzNachLinks(b, b.width() - 20, b.height() - 20) - 1;
        EXPECT_EQ(B, TKarteMassstab::Balken(b.width() / 8, D, TKarteMassstab::Runden(D)));
        EXPECT_GT(B, 0);
        KarteHooks::setMaxZoomFaktor(1.0);
    }
    {
        // Another form: no bar, however far zoomed in.
        FensterKarte f(W, H, QStringLiteral("anderesFenster"));
        // Same zoom and position as in the first block, where a bar appeared, so the object name
        // of the window is the one thing that differs.
        f.k->setPosDaten(0.5f, 5500, 1000);
        const QImage b = f.zeichne();
        EXPECT_LT(schwarzNachLinks(b, b.width() - 20, b.height() - 20), 3);
    }
}

// ---- Germany map ------------------------------------------------------------------------------

TEST_F(KarteMapTest, DeutschlandkarteMitSchattenAuchFuerLangeUmrisse)
{
    // The German land area as an outline of 4500 points: its shadow doubles that, more than a
    // point list holds.
    KarteListe land { 1, 20, 0, {} };
    // Four sides of 1125 points make the 4500. Each loop stops one step short of its corner,
    // because the next side begins with that corner; so no point appears twice. The coordinates
    // are fractions of the map's width and height.
    const int proKante = 1125;
    for (int i = 0; i < proKante; ++i)
        land.punkte.push_back({ 0.3f + 0.3f * i / proKante, 0.3f });
    for (int i = 0; i < proKante; ++i)
        land.punkte.push_back({ 0.6f, 0.3f + 0.3f * i / proKante });
    for (int i = 0; i < proKante; ++i)
        land.punkte.push_back({ 0.6f - 0.3f * i / proKante, 0.6f });
    for (int i = 0; i < proKante; ++i)
        land.punkte.push_back({ 0.3f, 0.6f - 0.3f * i / proKante });
    schreibeListen(ePunkteDL, { land, rechteck(2, 0.4f, 0.4f, 0.45f, 0.45f, 21) });
    KarteDB().Init(false);
    ToSetupAnimation an;
    an.setMitSchatten(true);
    ToSetups.setAnimation(an);

    TransferKarte m(600, 800, 0, true);
    const QImage& b = m.zeichne();
    ASSERT_FALSE(b.isNull());
    ablegen(b, QStringLiteral("deutschland"));
    float aw, ah;
    m.k.GetWidthHeightAktzoom(aw, ah);
    // Turns a fraction of the whole map into a picture pixel: times the map size at the current
    // zoom, minus the offset of the visible part.
    auto bei = [&](double fx, double fy) {
        return pixel(
            b, int(fx * aw) - m.k.ansicht().i_zoomoffsetx, int(fy * ah) - m.k.ansicht().i_zoomoffsety);
    };
    const TColor landFarbe = TColors::ColorToRGB(ToSetups.getKarten()->FarbenDL_tca(1, 0));
    const TColor hintergrund = TColors::ColorToRGB(ToSetups.getKarten()->FarbenDL_tca(1, 16));
    const TColor schatten = TColors::ColorToRGB(grafik().GetSchatten_tc(pol(9), 0.85));
    EXPECT_EQ(bei(0.35, 0.35), landFarbe) << "the map is drawn";
    // The shadow lies to the south-east of the outline.
    const int sx = int(0.6 * aw) + 2, sy = int(0.6 * ah) + 2;
    EXPECT_EQ(pixel(b, sx, sy), schatten);
    EXPECT_EQ(bei(0.2, 0.2), hintergrund);
    EXPECT_EQ(zeilenMit(monitor.lines, QStringLiteral(" ZeichneDL out ")), 2);
}

// ---- locator grid and display -----------------------------------------------------------------

TEST(KarteLocNetz, ZellenUndIhreLocatoren)
{
    struct Case
    {
        bool dl;
        double n;
        int c, r;
        const char* loc;
    };
    // World cells are 20 / n by 10 / n degrees, counted from 1 at 160 W and 90 N. Column 84 at n =
    // 10 begins at -160 + 83 * 2 = 6 E, and row 39 ends at 90 - 39 = 51 N, hence JO31. Germany
    // cells are 1 / n degree both ways from 6 E and 55 N, named by their upper left corner: column
    // 3, row 5 at n = 1 is 8 E, just below 51 N, hence JO40AX.
    const Case faelle[] = {
        { false, 1, 1, 1, "BR00AA" }, // the field east of -160, north of 80
        { false, 1, 10, 4, "KO00AA" },
        { false, 10, 84, 39, "JO31AA" }, // 6 E, 51 N
        { true, 1, 1, 1, "JO34AX" }, // 6 E, just below 55 N
        { true, 1, 3, 5, "JO40AX" },
        { true, 24, 1, 1, "JO34AX" },
        { true, 24, 3, 2, "JO34BW" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.loc);
        const TKarteLocNetz netz { c.dl, c.n };
        EXPECT_EQ(netz.loc(c.c, c.r), QLatin1String(c.loc));
    }
}

TEST(KarteLocNetz, GewaehlteTexte)
{
    struct Case
    {
        bool dl, locStat;
        double n, z;
        const char* loc;
        const char* text;
        int groesse;
        bool zentriert;
    };
    // The cell density n decides how much of the locator is shown, the zoom z how large. With
    // statistics on, squares at zoom 0.13 lose their field letters, and fields grow to centred
    // size 32 between 0.11 and 0.13. On the Germany map at n = 24 a subsquare in column A carries
    // all six characters, while JO31XA shows just its last pair.
    const Case faelle[] = {
        { false, false, 1, 0.1, "JO31AA", "JO", 8, false },
        { false, false, 10, 0.2, "JO31AA", "JO31", 7, false },
        { false, false, 10, 0.5, "JO31AA", "JO31", 8, false },
        { false, true, 10, 0.13, "JO31AA", "31", 7, false },
        { false, true, 10, 0.2, "JO31AA", "JO31", 7, false },
        { false, true, 1, 0.13, "JO31AA", "JO", 32, true },
        { false, true, 1, 0.11, "JO31AA", "JO", 8, false },
        { true, false, 24, 0.2, "JO31AA", "JO31AA", 8, false },
        { true, false, 24, 0.2, "JO31AX", "JO31AX", 8, false },
        { true, false, 24, 0.2, "JO31XA", "XA", 8, false },
        { true, false, 1, 0.1, "JO31AA", "JO31", 7, false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.loc)).arg(c.z).toStdString());
        const auto b = TKarteAllBasis::LocZellenText(QLatin1String(c.loc), c.n, c.z, 1, 1, c.dl, c.locStat);
        EXPECT_EQ(b.text, QLatin1String(c.text));
        EXPECT_EQ(b.groesse, c.groesse);
        EXPECT_EQ(b.zentriert, c.zentriert);
    }
    // Field letters large in the middle of the cell with the statistics on.
    const auto feld = TKarteAllBasis::LocZellenText(QStringLiteral("JO31AA"), 0.5, 0.13, 1, 1, false, true);
    EXPECT_EQ(feld.text, QStringLiteral("JO"));
    EXPECT_TRUE(feld.zentriert);
    EXPECT_EQ(feld.groesse, 32);
}

TEST_F(KarteMapTest, LocatorAnzeigeGearbeitetUndBestaetigt)
{
    schreibeWelt();
    // The statistics colours of the fixture are the two values that yield to the map's own
    // locator colours, one step apart.
    ASSERT_EQ(ToSetups.FarbeStatBestaetigt_gc(), 255);
    ASSERT_EQ(ToSetups.FarbeStatEmpfang_gc(), 0x8000);
    // The expected colours are one step beside the map colours set below: 0x00C0BF for confirmed
    // and 0xC0C001 for worked. If the fixture's statistics colours changed, these values would no
    // longer fit, which is why the two assertions above are fatal.
    const TColor bestaetigt = 0x00C0C0 - 1, gearbeitet = 0xC0C000 + 1;
    auto karte = [&](bool umranden) {
        auto m = std::make_unique<TransferKarte>(1024, 520);
        // The settings are changed on a copy and written back as a whole. They belong to ToSetups
        // and not to the map, so they have to be in place before the caller draws.
        ToSetupKarten k = *ToSetups.getKarten();
        k.setFarbeLocBestaetigt_gc(0x00C0C0);
        k.setFarbeLocGearbeitet_gc(0xC0C000);
        k.setLocNurUmranden(umranden);
        ToSetups.setKarten(k);
        m->k.setPosDaten(0.2f, 2300, 400);
        m->k.czeichneLocStat = true;
        // A square counted from a lower-case locator is drawn as well.
        m->k.tsLocAnzeige = { { QStringLiteral("JN58"), false }, { QStringLiteral("jo31"), true } };
        return m;
    };
    // The middle of a square: only the squares at a field's edge carry captions at this zoom.
    auto eckpunkt = [](const TKarteAllBasis& k, const QImage& b, const char* loc) {
        double lon, lat;
        // M is the 13th of 24 letters, so the added MM leads to the middle of the square: JO31MM
        // begins at 7 E, 51.5 N.
        ToLocator.Loc2Grad(QString::fromLatin1(loc) + QStringLiteral("MM"), lon, lat);
        return farbeBei(k, b, lon, lat);
    };
    {
        auto m = karte(false);
        const QImage b = m->zeichne();
        ablegen(b, QStringLiteral("locanzeige"));
        EXPECT_EQ(eckpunkt(m->k, b, "JO31"), bestaetigt);
        EXPECT_EQ(eckpunkt(m->k, b, "JN58"), gearbeitet);
        EXPECT_NE(eckpunkt(m->k, b, "JO41"), bestaetigt);
        EXPECT_NE(eckpunkt(m->k, b, "JO41"), gearbeitet);
    }
    {
        // Outlined: 2 pixels inside the cell's left edge, the inside left free.
        auto m = karte(true);
        const QImage b = m->zeichne();
        EXPECT_NE(eckpunkt(m->k, b, "JO31"), bestaetigt);
        const TKarteLocNetz netz { false, 10 };
        // Column 84 and row 39 at n = 10 are the square JO31, as worked out in the test of the
        // cells.
        const int x = netz.spalteX(m->k.ansicht(), 84), y = netz.zeileY(m->k.ansicht(), 39);
        EXPECT_EQ(pixel(b, x + 3, y + netz.zellenHoehe(m->k.ansicht()) - 3), bestaetigt);
    }
    {
        // With a simplified view the squares come from the locator-display table, in each
        // record's own colour, cut to the field.
        TdbLocAnzeige db(eLocAnzeige, eTreiberSQLite);
        db.Clear();
        db.setLoc(QStringLiteral("JO62QM"));
        db.setFarbe(0xFF00FF);
        db.setBestaetigt(true);
        ASSERT_TRUE(db.Add());
        auto m = karte(false);
        m->k.czeichneLocEinfach_NurGroesstFelder = true;
        // With the list emptied, the colour can come from the table alone. The record is marked
        // confirmed, yet its own colour is expected and not the one for confirmed squares.
        m->k.tsLocAnzeige.clear();
        const QImage b = m->zeichne();
        ablegen(b, QStringLiteral("locanzeige_tabelle"));
        // The record is in JO62, but this point lies in JO72. It has the colour because the whole
        // field JO, 0 to 20 E and 50 to 60 N, is filled; the point 5 degrees further south lies in
        // JN and stays free.
        EXPECT_EQ(farbeBei(m->k, b, 15.5, 52.3), TColor(0xFF00FF)) << "field JO";
        EXPECT_NE(farbeBei(m->k, b, 15.5, 47.3), TColor(0xFF00FF)) << "field JN";
    }
}

TEST_F(KarteMapTest, LocatorFeldHervorheben)
{
    schreibeWelt();
    FensterKarte f(800, 400, QStringLiteral("mv4containerform"));
    f.k->setPosDaten(0.2f, 2300, 400);
    // ZeichneLocFeld paints into the picture that is already there, so the map has to be drawn
    // first. The second call below fills the square over the outline of the first, without a new
    // drawing between them.
    f.zeichne();
    f.k->ZeichneLocFeld(QStringLiteral("JO31"), false, TColors::clRed);
    const QImage b = f.k->_GetKarteImage()->bild();
    const TKarteLocNetz netz { false, 10 };
    const int x = netz.spalteX(f.k->ansicht(), 84), y = netz.zeileY(f.k->ansicht(), 39);
    const int hoehe = netz.zellenHoehe(f.k->ansicht());
    EXPECT_EQ(pixel(b, x + 2, y + hoehe / 2), TColors::clRed) << "outline";
    EXPECT_NE(pixel(b, x + 8, y + hoehe / 2), TColors::clRed) << "inside";
    f.k->ZeichneLocFeld(QStringLiteral("JO31"), true, TColors::clRed);
    EXPECT_EQ(pixel(f.k->_GetKarteImage()->bild(), x + 8, y + hoehe / 2), TColors::clRed) << "filled";
}

// ---- places and lighthouses ----------------------------------------------------------------------

TEST(KarteOrtRegeln, OrteNachZoomstufe)
{
    using R = TKarteOrtRegeln;
    struct Welt
    {
        int stufe;
        double z;
        float fontSkal;
        bool sichtbar;
    };
    // The table fits the limit level <= 200 * z / fontSkal: at zoom 0.5 that is 100, so 100 shows
    // and 101 does not; with a font scale of 2 it is 50. At 0.99 the limit is 198, which hides
    // level 199. Levels outside 0 to 199 stay hidden at any zoom tried here.
    for (const Welt& c : { Welt { 0, 0.015, 1, true }, { 100, 0.5, 1, true }, { 101, 0.5, 1, false },
             { 199, 0.99, 1, false }, { 199, 1.0, 1, true }, { 50, 0.5, 2, true }, { 51, 0.5, 2, false },
             { 200, 5, 1, false }, { -1, 1, 1, false } }) {
        SCOPED_TRACE(QStringLiteral("%1 bei %2").arg(c.stufe).arg(c.z).toStdString());
        EXPECT_EQ(R::WeltSichtbar(c.stufe, c.z, c.fontSkal), c.sichtbar);
    }
    struct DL
    {
        const char* name;
        int stufe;
        double A, z;
        bool alle, sichtbar;
    };
    // The pairs stand on either side of a limit. Berlin and Köln show with the same numbers that
    // hide Potsdam, so the name counts too, and Köln also checks the umlaut. Level 0 appears
    // between A = 7.4 and 7.6, and level 32 stays hidden even at A = 40.
    for (const DL& c : { DL { "Berlin", 1, 1, 0.04, false, true }, { "Potsdam", 1, 1, 0.04, false, false },
             { "Potsdam", 1, 1.4, 0.06, false, true }, { "Kassel", 0, 7.6, 0.2, false, true },
             { "Kassel", 0, 7.4, 0.2, false, false }, { "Ort", 20, 2, 0.5, true, false },
             { "Ort", 12, 2, 0.5, true, true }, { "Ort", 31, 2, 0.7, false, true },
             { "Ort", 32, 40, 0.7, false, false }, { "Köln", 1, 1, 0.04, false, true } }) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(c.name)).arg(c.stufe).toStdString());
        EXPECT_EQ(R::DLSichtbar(QString::fromUtf8(c.name), c.stufe, c.A, c.z, c.alle), c.sichtbar);
    }
    EXPECT_EQ(R::Radius(5, 0.65), 16);
    // A tiny place still gets a radius of 1, so its marker does not vanish. The spaced text below
    // has a blank after every letter, the last one included.
    EXPECT_EQ(R::Radius(0.05f, 0.1), 1);
    EXPECT_EQ(R::Gesperrt(QStringLiteral("Rhein")), QStringLiteral("R h e i n "));
}

TEST_F(KarteMapTest, OrteUndLeuchttuermeAufDerWeltkarte)
{
    schreibeWelt();
    OrteQuelle q;
    // At the zoom of 0.5 used below, levels up to 100 are visible: the town with level 0 appears,
    // the village with level 199 does not.
    q.welt = { ort(1, "Stadt", 10, 50, 0, 5), ort(2, "Dorf", 20, 50, 199, 0.05) };
    TLighthouseRec l;
    l.caption = QStringLiteral("0001 Turm");
    l.tag = 1;
    l.longitude = 15;
    l.latitude = 45;
    TLighthouseRec null = l;
    null.tag = 2;
    null.longitude = 0;
    q.leuchttuerme = { l, null };
    // The source is set before InitRest, so that the places and lighthouses are at hand when the
    // map is drawn.
    KarteDB().setQuelle(&q);
    KarteDB().InitRest();

    TransferKarte m(1024, 520);
    m.k.czeichneOrte = true;
    m.k.czeichneLighthouse = true;
    m.k.setPosDaten(0.5f, 5900, 1200);
    const QImage b = m.zeichne();
    ablegen(b, QStringLiteral("orte"));
    int x, y;
    m.k.longlat2xiyi(10, 50, x, y);
    const int r = TKarteOrtRegeln::Radius(5, 0.5);
    EXPECT_EQ(pixel(b, x, y), pol(10)) << "town marker";
    // TColor holds red in its lowest byte, so 0x000080 is a dark red. The point x - r is the left
    // edge of the marker, whose middle has another colour.
    EXPECT_EQ(pixel(b, x - r, y), TColor(0x000080)) << "maroon square of a big town";
    const TColor vorher = farbeBei(m.k, b, 20, 50);
    EXPECT_EQ(vorher, pol(1)) << "the village needs a higher zoom";
    m.k.longlat2xiyi(15, 45, x, y);
    EXPECT_EQ(pixel(b, x + 1, y - 8), TColors::clYellow) << "the light on the tower";
    EXPECT_EQ(pixel(b, x, y - 1), TColors::clRed);

    m.k.setPosDaten(0.2f, 2300, 480);
    const QImage klein = m.zeichne();
    // Zoom and offset have changed, so the pixel of the lighthouse has to be worked out again. The
    // same two places as before tell the small dot from the tower with its light.
    m.k.longlat2xiyi(15, 45, x, y);
    EXPECT_EQ(pixel(klein, x - 1, y - 1), TColors::clRed) << "a red dot";
    EXPECT_NE(pixel(klein, x + 1, y - 8), TColors::clYellow);
    KarteDB().setQuelle(nullptr);
}

TEST_F(KarteMapTest, OrteDerDeutschlandkarte)
{
    OrteQuelle q;
    TOrtRec weiler = ort(3, "Weiler", 9, 50.5f, 1, 0.05f);
    weiler.posoffsetx = 30;
    q.dl = { ort(1, "Dorf", 10, 51, 2, 0.05f), ort(2, "Stadt", 11, 51.5f, 31, 0.05f), weiler };
    KarteDB().setQuelle(&q);
    KarteDB().InitRest();
    TransferKarte m(600, 800, 0, true);
    m.k.czeichneOrte = true;
    m.k.setPosDaten(0.2f, 300, 600);
    const QImage b = m.zeichne();
    ablegen(b, QStringLiteral("orte_dl"));
    // Germany map coordinates: 783 pixels per degree of longitude from 6 E and 1306 per degree of
    // latitude from 55 N at zoom 1, plus a fixed shift. For 10 E, 51 N at zoom 0.2, x is (4 * 783
    // + 300) * 0.2 = 686.4 and y is (4 * 1306 - 10) * 0.2 = 1042.8; less the offsets 300 and 600
    // that gives 386 and 443.
    auto dlPixel = [&](double lon, double lat) {
        const double z = m.k.ansicht().d_zoomfaktor;
        return pixel(b, int(DelphiMath::Round(((lon - 6) * 783 + 300) * z - m.k.ansicht().i_zoomoffsetx)),
            int(DelphiMath::Round(((55 - lat) * 1306 - 10) * z - m.k.ansicht().i_zoomoffsety)));
    };
    const TColor stadt = TColors::ColorToRGB(ToSetups.getKarten()->FarbenDL_tca(1, 13));
    const TColor hintergrund = TColors::ColorToRGB(ToSetups.getKarten()->FarbenDL_tca(1, 16));
    EXPECT_EQ(dlPixel(10, 51), stadt) << "a small place of level 2 has a marker";
    // This place and the next fall inside the 600 by 800 picture, at about (543, 312) and (230,
    // 573), so finding the background there really shows that no marker was drawn.
    EXPECT_EQ(dlPixel(11, 51.5), hintergrund) << "level 31 needs a larger zoom";
    EXPECT_EQ(dlPixel(9, 50.5), hintergrund) << "level 1: a label, no marker";
    KarteDB().setQuelle(nullptr);
}

// ---- zones, rings, grid, smoothing --------------------------------------------------------------

TEST_F(KarteMapTest, ZonenNurAufDerRechteckkarte)
{
    for (const auto& [z, skal, g] :
        { std::tuple { 0.5, 2.0f, 50 }, { 0.2, 1.4f, 45 }, { 0.1, 1.0f, 16 }, { 0.03, 1.0f, 8 } })
        EXPECT_EQ(TKarteAllBasis::ZonenSchrift(z, skal), g) << z;
    schreibeWelt();
    // Zone 14 is a box from 30 W to 10 W and from 10 N to 30 N. The table record below has its
    // middle, 20 W, 20 N, and the colour test takes the middle of the west edge.
    schreibeListen(ePunkteCQ, { weltBox(14, -30, 10, -10, 30) });
    {
        TdbOrte db(eITUCQ, eTreiberSQLite);
        db.Clear();
        db.setITUCQ(u'c');
        db.setNummer(QStringLiteral("14"));
        db.setLongitude(-20);
        db.setLatitude(20);
        ASSERT_TRUE(db.Add());
    }
    KarteDB().InitRest();
    TransferKarte m(1024, 520);
    m.k.czeichneCQ = true;
    m.k.setPosDaten(0.15f, 1000, 400);
    // Lines logged before this point would spoil the count, so the list is emptied directly before
    // each of the two drawings.
    monitor.lines.clear();
    const QImage b = m.zeichne();
    ablegen(b, QStringLiteral("cq"));
    EXPECT_EQ(farbeBei(m.k, b, -30, 20), pol(14)) << "zone line";
    EXPECT_EQ(zeilenMit(monitor.lines, QStringLiteral(" ZeichneCQ out ")), 2);

    TransferKarte g(600, 600, 1);
    // The layer is switched on here as well; that nothing is logged is therefore due to the
    // projection and not to the switch.
    g.k.czeichneCQ = true;
    monitor.lines.clear();
    g.zeichne();
    EXPECT_EQ(zeilenMit(monitor.lines, QStringLiteral(" ZeichneCQ out ")), 0);
}

TEST_F(KarteMapTest, EntfernungsringeDerAzimutalkarte)
{
    schreibeWelt();
    TransferKarte m(600, 600, 2);
    m.k.czeichneLocator = true;
    const QImage b = m.zeichne();
    ablegen(b, QStringLiteral("ringe"));
    const auto g = m.k.Entfernungsgeometrie();
    EXPECT_EQ(g.s, 600);
    // Six rings 3000 km apart at the smallest density; every second one black.
    auto ringFarbe = [&](double km) {
        const double r = km * g.s / 40075.217747508315, w = 15 * M_PI / 180;
        const int x = int(g.mx + std::cos(w) * r), y = int(g.my + std::sin(w) * r);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const TColor c = pixel(b, x + dx, y + dy);
                if (c == TColors::clBlack || c == TColors::clGray)
                    return c;
            }
        return TColor(-1);
    };
    EXPECT_EQ(ringFarbe(3000), TColors::clGray);
    EXPECT_EQ(ringFarbe(6000), TColors::clBlack);
    EXPECT_EQ(ringFarbe(9000), TColors::clGray);
    EXPECT_EQ(ringFarbe(12000), TColors::clBlack);
    // 4500 km are about 67 pixels, well between the rings at 45 and 90, so the search cannot touch
    // either of them.
    EXPECT_EQ(ringFarbe(4500), TColor(-1)) << "no ring between";
}

TEST_F(KarteMapTest, GradnetzUndSeineBeschriftung)
{
    struct Case
    {
        bool dl, breite;
        int t, nummer;
        const char* text;
    };
    // World lines are 10 / t degrees apart, from 90 N downwards and from 160 W eastwards: t = 5,
    // number 3 is -160 + 2 * 2 = -156. Germany lines are 1 / t degree apart from 55 N and 6 E, and
    // the digit after the comma is tens of minutes, not a decimal: t = 6, number 2 is 54 degrees
    // 50 minutes, written 54,5, and half a degree past 6 is 6,3.
    for (const Case& c : { Case { false, true, 1, 1, "90" }, { false, true, 1, 10, "0" },
             { false, false, 1, 1, "-160" }, { false, false, 2, 2, "-155" }, { false, false, 5, 3, "-156" },
             { false, false, 10, 1, "-160" }, { false, false, 10, 2, "-159" }, { true, true, 6, 2, "54,5" },
             { true, false, 6, 1, "6,0" }, { true, true, 1, 1, "55" }, { true, false, 2, 2, "6,3" } }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TKarteAllBasis::GradText(c.dl, c.breite, c.t, c.nummer), QLatin1String(c.text));
    }
    schreibeWelt();
    FensterKarte f(800, 400, QStringLiteral("mv4containerform"));
    f.k->czeichneGradnetz = true;
    f.k->setPosDaten(0.05f, 0, 0);
    const QImage b = f.zeichne();
    ablegen(b, QStringLiteral("gradnetz"));
    // At zoom 0.05 every second 10-degree line: the equator, not 10 degrees north.
    const TColor linie = pol(12);
    // 5 E lies between two 10-degree meridians, so the line colour at this point can come from a
    // parallel alone.
    EXPECT_EQ(farbeBei(*f.k, b, 5, 0), linie);
    EXPECT_NE(farbeBei(*f.k, b, 5, 10), linie);
}

TEST_F(KarteMapTest, FarbbaenderWerdenGeglaettet)
{
    schreibeWelt();
    // The map lives just for one call, so the picture is returned by value. The position is set
    // for the rectangular map alone; the azimuthal one keeps its fitted view.
    auto zeichne = [&](int art, bool glaetten) {
        TransferKarte m(1024, 520, art, false, true);
        m.k.keineInterpolation = !glaetten;
        if (art == 0)
            m.k.setPosDaten(0.2f, 2500, 500);
        return m.zeichne();
    };
    const QImage ohne = zeichne(0, false), mit = zeichne(0, true);
    ablegen(mit, QStringLiteral("geglaettet"));
    ASSERT_EQ(ohne.size(), mit.size());
    EXPECT_NE(ohne, mit);
    // Deep inside a band nothing changes; the changes lie along the band edges.
    TransferKarte probe(1024, 520, 0, false, true);
    probe.k.setPosDaten(0.2f, 2500, 500);
    EXPECT_EQ(farbeBei(probe.k, ohne, 15, 42.5), farbeBei(probe.k, mit, 15, 42.5));
    EXPECT_EQ(farbeBei(probe.k, ohne, 0, 55), farbeBei(probe.k, mit, 0, 55));
    // The azimuthal map is never smoothed.
    EXPECT_EQ(zeichne(2, false), zeichne(2, true));
}

// The picture the page gets holds the border with the degree values where the border shows: the
// border at its size, the map at its place inside it.
TEST_F(KarteMapTest, DruckbildTraegtDenRandMitDenGradzahlen)
{
    schreibeWelt();
    FensterKarte f(800, 400, QStringLiteral("mv4containerform"));
    // Both passes use the same map, the one with the grid first, so the second also shows that the
    // border goes away again once the grid is switched off.
    for (const bool grad : { true, false }) {
        SCOPED_TRACE(grad);
        f.k->czeichneGradnetz = grad;
        f.k->setPosDaten(0.05f, 0, 0);
        f.zeichne();
        const TpzInteraktivImage* bild = f.k->_GetKarteImage();
        const TpzInteraktivImage* rand = f.k->_GetKarteRand();
        ASSERT_NE(rand, nullptr);
        const QImage druck = f.k->BildMitAuflagen();
        ASSERT_EQ(druck.size(), rand->bild().size());
        // The place of the map inside the border is the difference of the two positions.
        const QRect innen(bild->pos() - rand->pos(), bild->bild().size());
        // Comparing two QImages takes their format into account, so the map picture is brought to
        // RGB32 before it is compared with the cut-out.
        EXPECT_EQ(druck.copy(innen), bild->bild().convertToFormat(QImage::Format_RGB32));
        QImage randBild = rand->bild().convertToFormat(QImage::Format_RGB32);
        int hell = 0;
        for (int y = 0; y < druck.height(); ++y)
            for (int x = 0; x < druck.width(); ++x)
                if (!innen.contains(x, y)) {
                    EXPECT_EQ(druck.pixel(x, y), randBild.pixel(x, y)) << x << ',' << y;
                    hell += qGray(druck.pixel(x, y)) > 200;
                    // Ends the test at the first wrong pixel; otherwise a shifted border would
                    // report thousands of failures.
                    if (druck.pixel(x, y) != randBild.pixel(x, y))
                        return;
                }
        // The values are light text on the dark border; without the grid there is no border.
        if (grad) {
            EXPECT_GT(hell, 20);
        } else {
            // The print picture is then just as large as the map, so innen covers all of it and
            // the loop above has compared no border pixel.
            EXPECT_EQ(druck.size(), bild->bild().size());
        }
    }
}
