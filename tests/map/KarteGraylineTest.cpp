// The grayline pass over drawn frames (which pixels darken, which stay) and the mouse texts at
// known points of the world map and the globe.
#include "KarteMapUmgebung.h"
#include "base/ToDates.h"
#include "map/TKarteSonne.h"
#include "map/TpzInteraktivImage.h"

#include <QRegularExpression>
#include <QTest>
#include <QWidget>

namespace {

// Draws one complete frame in the constructor, so a test can run the grayline pass on it at once.
// The world has to be written with schreibeWelt before this is built, or it would miss from the
// frame.
struct GrayKarte
{
    TKarteAllBasis k;
    // The art number chooses the projection through ProjektionsArtAus: 0 is the flat world map, 1
    // the globe, 2 the azimuthal map.
    GrayKarte(int w, int h, int art)
        : k(nullptr, nullptr, 0, 0, 0, 0, false, true, w, h)
    {
        k.SetDarstellungsart(ProjektionsArtAus(art));
        k.initZeichnung_({ .pol = true }, ProjektionsArtAus(art), nullptr);
        k.resetzoomfaktor();
        k.stopzeichnen = false;
        k.zeichnealle();
    }
    // The result indexes both the frame and the grayline picture. It is not checked against the
    // picture's size, so pass only positions that are visible in the current view.
    QPoint bei(double lon, double lat) const
    {
        int x = 0, y = 0;
        k.longlat2xiyi(float(lon), float(lat), x, y);
        return { x, y };
    }
};

// Channel 0 is red, 1 is green, and any other index gives blue.
int kanal(QRgb p, int i)
{
    return i == 0 ? qRed(p) : i == 1 ? qGreen(p) : qBlue(p);
}

} // namespace

TEST_F(KarteMapTest, GraylineWeltkarteNachtseiteDunkler)
{
    schreibeWelt();
    GrayKarte m(1024, 520, 0);
    ASSERT_FALSE(m.k.tempbitmapA32.isNull());
    // Noon UTC at the equinox: Europe and Africa in daylight, the mid-Pacific at night.
    m.k.zeichneGraylineZu(79, 12 * 3600, false);
    const QImage& g = m.k.graylineBild();
    ASSERT_FALSE(g.isNull());
    ablegen(g, QStringLiteral("grayline_welt"));
    // Taken in ARGB32 so that the frame's pixels can be compared channel by channel with the
    // grayline picture at the same point.
    const QImage quelle = m.k.tempbitmapA32.convertToFormat(QImage::Format_ARGB32);
    struct Case
    {
        double lon, lat;
        bool nacht;
    };
    // At an equinox noon the sun stands near 0 N 0 E, so longitude alone decides: within 90
    // degrees of Greenwich is day, beyond it night, whatever the latitude. Hence -60 is lit and
    // -100 dark, both at 30 N.
    for (const Case& c : { Case { 10, 0, false }, { 15, 50, false }, { -170, 0, true }, { 170, -10, true },
             { 100, 40, true }, { -60, 30, false }, { -100, 30, true } }) {
        SCOPED_TRACE(c.lon);
        const QPoint p = m.bei(c.lon, c.lat);
        const QRgb q = quelle.pixel(p), z = g.pixel(p);
        // Night scales each channel by 0.85 and cuts off the fraction: 101 gives 85.85 and so 85.
        // Rounding instead would fail here, as would any change to a day pixel.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(kanal(z, i), c.nacht ? int(kanal(q, i) * 0.85) : kanal(q, i)) << "channel " << i;
    }
    // The frame itself keeps its colours.
    EXPECT_EQ(m.k.tempbitmapA32.convertToFormat(QImage::Format_ARGB32), quelle);
}

TEST_F(KarteMapTest, GraylineTerminatorAmSommeranfang)
{
    schreibeWelt();
    GrayKarte m(1024, 520, 0);
    // Midnight UTC on 21 June: the midnight sun north of the polar circle, polar night in the
    // south; along the equator the terminator lies near 90 E and 90 W.
    m.k.zeichneGraylineZu(172, 0, false);
    const QImage& g = m.k.graylineBild();
    ASSERT_FALSE(g.isNull());
    const QImage quelle = m.k.tempbitmapA32.convertToFormat(QImage::Format_ARGB32);
    // Dark means that the pixel changed at all. The probed points need a colour other than black,
    // which darkening would leave as it is.
    auto dunkel = [&](double lon, double lat) {
        const QPoint p = m.bei(lon, lat);
        return g.pixel(p) != quelle.pixel(p) || qRed(g.pixel(p)) < qRed(quelle.pixel(p));
    };
    // With the sun at about 23.4 N, its midnight height at 75 N is 75 + 23.4 - 90 = 8.4 degrees,
    // still above the horizon.
    EXPECT_FALSE(dunkel(0, 75)) << "midnight sun";
    EXPECT_TRUE(dunkel(0, -75)) << "polar night";
    EXPECT_TRUE(dunkel(0, 0));
    EXPECT_FALSE(dunkel(180, 0));
    // The pairs at 80 and 100 degrees bracket the terminator on either side, ten degrees off, so a
    // swapped or shifted night half shows up.
    EXPECT_TRUE(dunkel(80, 0));
    EXPECT_FALSE(dunkel(100, 0));
    EXPECT_TRUE(dunkel(-80, 0));
    EXPECT_FALSE(dunkel(-100, 0));
}

TEST_F(KarteMapTest, GraylineGlobusUndWoNichtGezeichnet)
{
    schreibeWelt();
    {
        GrayKarte m(600, 600, 1);
        m.k.zeichneGraylineZu(79, 0, false);
        const QImage& g = m.k.graylineBild();
        ASSERT_FALSE(g.isNull());
        const QImage quelle = m.k.tempbitmapA32.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(g.pixel(0, 0), quelle.pixel(0, 0)) << "outside the disc";
        double lon = 0, lat = 0;
        ASSERT_TRUE(m.k.xiyi2longlat(300, 300, lon, lat));
        // Midnight at the centre of the disc when it lies near the prime meridian: about 0.35.
        if (std::abs(lon) < 40) {
            // The limit of 0.6 lies between the globe's factor of about 0.35 and the flat map's
            // 0.85. A channel sum of 600 must fall below 360; flat-map shading would leave about
            // 510 and fail.
            const QRgb q = quelle.pixel(300, 300), z = g.pixel(300, 300);
            EXPECT_LT(qRed(z) + qGreen(z) + qBlue(z), (qRed(q) + qGreen(q) + qBlue(q)) * 0.6);
        }
    }
    // The azimuthal map and a zoom beyond 0.25 keep the frame as drawn.
    {
        GrayKarte m(600, 600, 2);
        m.k.zeichneGraylineZu(79, 0, false);
        EXPECT_TRUE(m.k.graylineBild().isNull());
    }
    {
        GrayKarte m(600, 300, 0);
        m.k.setPosDaten(0.5f, 1000, 1000);
        m.k.zeichneGraylineZu(79, 0, false);
        EXPECT_TRUE(m.k.graylineBild().isNull());
    }
}

TEST_F(KarteMapTest, MaustexteAnBekanntenPunkten)
{
    schreibeWelt();
    // The fixture zeroes the own station, so it is set here as the origin for distance and
    // bearing. This locator square lies at about 13.4 E, 52.5 N, which is why the Berlin case
    // expects 0 km.
    ToSetups.getEigDaten()->setEigLoc(QStringLiteral("JO62QM"));
    GrayKarte m(2048, 1040, 0);
    // The longitude and latitude texts are matched as patterns, the locator as a prefix. A
    // negative beam skips the bearing check, since a bearing to one's own position means nothing.
    struct Case
    {
        const char* name;
        double lon, lat;
        const char *llong, *llat, *loc;
        double entf, beam;
    };
    // Minutes stay open because a pixel covers a fraction of a degree. A whole value such as 74.0
    // W may therefore read as 73 or 74.
    for (const Case& c : { Case { "Berlin", 13.4, 52.5, "^13:\\d\\d O$", "^52:\\d\\d N$", "JO62", 0, -1 },
             { "New York", -74.0, 40.7, "^7[34]:\\d\\d W$", "^40:\\d\\d N$", "FN", 6390, 296 },
             { "Kapstadt", 18.4, -33.9, "^18:\\d\\d O$", "^3[34]:\\d\\d S$", "JF9", 9590, 174 } }) {
        SCOPED_TRACE(c.name);
        const QPoint p = m.bei(c.lon, c.lat);
        QString llong, llat, lentf, lbeam, lsonne, lloc;
        m.k.BerechneKoordinaten(p.x(), p.y(), llong, llat, lentf, lbeam, lsonne, lloc);
        EXPECT_TRUE(QRegularExpression(QLatin1String(c.llong)).match(llong).hasMatch())
            << llong.toStdString();
        EXPECT_TRUE(QRegularExpression(QLatin1String(c.llat)).match(llat).hasMatch()) << llat.toStdString();
        EXPECT_TRUE(lloc.startsWith(QLatin1String(c.loc))) << lloc.toStdString();
        ASSERT_TRUE(lentf.endsWith(QLatin1String(" km"))) << lentf.toStdString();
        // The tolerance is one percent plus 40 km: 40 km for Berlin, about 104 km for New York.
        EXPECT_NEAR(lentf.chopped(3).toDouble(), c.entf, c.entf * 0.01 + 40);
        ASSERT_TRUE(QRegularExpression(QStringLiteral("^\\d+,\\d\\d °$")).match(lbeam).hasMatch())
            << lbeam.toStdString();
        if (c.beam >= 0) {
            EXPECT_NEAR(QString(lbeam).replace(u',', u'.').chopped(2).toDouble(), c.beam, 2);
        }
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d - \\d\\d:\\d\\d$|^ganztägig"))
                        .match(lsonne)
                        .hasMatch())
            << lsonne.toStdString();
    }
}

TEST_F(KarteMapTest, MaustexteAusserhalbDesGlobus)
{
    schreibeWelt();
    GrayKarte m(600, 600, 1);
    // The marker text shows afterwards which strings were left untouched. lsonne starts empty
    // because it is written even off the disc.
    QString llong = QStringLiteral("alt"), llat = llong, lentf = llong, lbeam = llong, lsonne, lloc = llong;
    // Above the disc: no geographic position.
    m.k.BerechneKoordinaten(300, -50, llong, llat, lentf, lbeam, lsonne, lloc);
    for (const QString* s : { &llong, &llat, &lentf, &lbeam, &lloc })
        EXPECT_EQ(*s, QStringLiteral("alt"));
    EXPECT_EQ(lsonne, TKarteAllBasis::SonnenText(0, 0, TKarteSonne::TagDesJahres(ToDates.Today())));
}

namespace {

// Supplies lighthouses from memory and reports success without delivering any places or colours.
class TurmQuelle : public TKarteDBQuelle
{
public:
    std::vector<TLighthouseRec> leuchttuerme;
    bool Orte(enumKarteOrte, const std::function<void(const TOrtRec&)>&) override { return true; }
    bool Leuchttuerme(const std::function<void(const TLighthouseRec&)>& ziel) override
    {
        for (const TLighthouseRec& l : leuchttuerme)
            ziel(l);
        return true;
    }
    void AdifFarben(const std::function<void(int32_t, int32_t)>&) override { }
};

} // namespace

TEST_F(KarteMapTest, LeuchtturmUnterDerMausAuchNachGrayline)
{
    schreibeWelt();
    TurmQuelle q;
    TLighthouseRec l;
    l.caption = QStringLiteral("0001 Turm");
    l.tag = 1;
    l.longitude = 15;
    l.latitude = 45;
    q.leuchttuerme = { l };
    // Registered before the first frame is drawn, so the tower is known by then.
    KarteDB().setQuelle(&q);
    KarteDB().InitRest();

    QWidget fenster;
    fenster.resize(1024, 520);
    auto* panel = new QWidget(&fenster);
    panel->setGeometry(0, 0, 1024, 520);
    TKarteAllBasis k(&fenster, panel, 0, 0, 0, 0, false, false, 0, 0);
    k.setKarteRect(0, 0, 1024, 520, false);
    k.initZeichnung_({ .lh = true, .pol = true }, enumProjektionsArt::Rechteck, nullptr);
    k.czeichneLighthouse = true;
    // By the fixture's 25924 x 13000 scale, 15 E 45 N lies at (13230, 3275). Half of that less the
    // offsets gives about (715, 437), inside the 1024 x 520 picture.
    k.setPosDaten(0.5f, 5900, 1200);
    auto* symbol = new QWidget(&fenster);
    symbol->resize(16, 20);
    // Hidden first, so that being visible later proves the hit test showed it. That also needs the
    // window shown, as a child of a hidden window never counts as visible.
    symbol->hide();
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    k.stopzeichnen = false;
    k.zeichnealle();
    int x = 0, y = 0;
    k.longlat2xiyi(15, 45, x, y);
    // Makes sure the probed pixel really belongs to the red symbol before the hit test relies on
    // it.
    ASSERT_EQ(pixel(k.tempbitmapA32, x, y - 1), TColors::clRed);

    // The picture shown darkened as by a grayline pass: the drawn frame still names the tower.
    QImage dunkel = k._GetKarteImage()->bild().convertToFormat(QImage::Format_ARGB32);
    // Darkening turns pure red into another colour, so a hit test that read the displayed picture
    // would miss the tower.
    for (int j = 0; j < dunkel.height(); ++j)
        for (int i = 0; i < dunkel.width(); ++i)
            dunkel.setPixel(i, j, grafik().GetSchatten32(dunkel.pixel(i, j), 0.85));
    k._GetKarteImage()->setBild(dunkel);
    EXPECT_TRUE(k.TestLeuchtturm(x, y - 1, symbol));
    EXPECT_EQ(k.leuchtturmText(), QStringLiteral("0001 Turm"));
    EXPECT_TRUE(symbol->isVisible());
    const QPoint bild = k._GetKarteImage()->pos();
    // The symbol is 20 pixels high and is raised by that much, so its lower edge meets the mouse
    // point, offset by the picture's place in the window.
    EXPECT_EQ(symbol->pos(), QPoint(bild.x() + x, bild.y() + y - 20));

    EXPECT_FALSE(k.TestLeuchtturm(x + 40, y + 40, symbol)) << "ground, not the symbol";
    k.setPosDaten(0.35f, 4000, 800);
    EXPECT_FALSE(k.TestLeuchtturm(x, y - 1, symbol)) << "too far out";
    // q is local to this test and must not stay registered after it.
    KarteDB().setQuelle(nullptr);
}

TEST_F(KarteMapTest, GraylineGestopptUndMomentaufnahme)
{
    schreibeWelt();
    GrayKarte m(1024, 520, 0);
    // A pass told to stop (a new frame began) leaves the picture alone.
    m.k.stopgrayline = true;
    m.k.zeichneGraylineZu(79, 0, false);
    EXPECT_TRUE(m.k.graylineBild().isNull());
    EXPECT_FALSE(m.k.InGrayline);
    // The Germany map gets none.
    m.k.stopgrayline = false;
    // The stop flag is already cleared, so only the Germany setting can keep the picture empty
    // now.
    m.k.setCzeichneDL(true);
    m.k.zeichneGraylineZu(79, 0, false);
    EXPECT_TRUE(m.k.graylineBild().isNull());
    // Switched back because the snapshot below is expected to report it as off.
    m.k.setCzeichneDL(false);

    TGrayLineRec r;
    m.k.getGrayLineRec(r);
    int w = 0, h = 0;
    // The snapshot is compared with the map's own current size and zoom, not with the
    // constructor's numbers.
    m.k.GetKarteImageWidthHeight(w, h);
    EXPECT_EQ(r.awidth, w);
    EXPECT_EQ(r.aheight, h);
    EXPECT_EQ(r.RectGlobAz, enumProjektionsArt::Rechteck);
    EXPECT_DOUBLE_EQ(r.d_zoomfaktor, m.k.ansicht().d_zoomfaktor);
    EXPECT_FALSE(r.czeichnedl);
}
