// The map window's rules on their own: where information boxes and the photo pop-up go, which
// arrangement the switch bar takes, the overview map's size, visibility and frame, and the
// three-ring background of the boxes on the map.
#include "app/Tmv4containerformRegeln.h"
#include "ui/ToGrafik.h"

#include <gtest/gtest.h>
#include <random>

using namespace TColors;

namespace {

using R = Tmv4containerformRegeln;

struct LandinfoFall
{
    const char* was;
    R::Landinfo e;
    QPoint erwartet;
};

TEST(KartenfensterRegeln, InformationBoxesStayBesideTheirAnchorInsideTheMap)
{
    auto e = [](int x1, int y1, int x2, int y2, int w = 800, int l = 10) {
        R::Landinfo r;
        r.x1 = x1;
        r.y1 = y1;
        r.x2 = x2;
        r.y2 = y2;
        r.bw = 200;
        r.bh = 100;
        r.d = 60;
        r.l = l;
        r.w = w;
        r.h = 600;
        return r;
    };
    const LandinfoFall faelle[] = {
        { "room left and above: left of and above the point with the gap", e(500, 400, 500, 400),
            { 240, 240 } },
        { "near the left edge: right of the point with the gap; below without gap", e(100, 50, 100, 50),
            { 160, 50 } },
        { "too narrow on both sides: ends 10 pixels before the right edge", e(150, 150, 150, 150, 300),
            { 90, 150 } },
        { "a visible search panel: never left of its edge", e(500, 400, 500, 400, 800, 400), { 560, 240 } },
        { "country bounds near the top: at the margin", e(100, 120, 300, 200), { 360, 10 } },
        { "never closer than the margin to the bottom", e(100, 50, 300, 495), { 360, 490 } },
    };
    for (const auto& f : faelle)
        EXPECT_EQ(R::GetLandinfoXYEnd(f.e), f.erwartet) << f.was;
}

TEST(KartenfensterRegeln, ThePhotoPopUpKeepsClearOfTheOverviewMap)
{
    auto foto = [](int x, int y, int bw, int bh, int g) {
        R::Fotoinfo e;
        e.x1 = e.x2 = x;
        e.y1 = e.y2 = y;
        e.bw = bw;
        e.bh = bh;
        e.g = g;
        return e;
    };
    R::Fotoinfo e = foto(100, 30, 100, 80, 20);
    e.w = 800;
    e.h = 600;
    EXPECT_EQ(R::GetFotoinfoXYEnd(e), QPoint(120, 30));
    e.uebersicht = QSize(200, 100);
    EXPECT_EQ(R::GetFotoinfoXYEnd(e), QPoint(120, 101));
    // Squeezed between the edges, with a search panel: flush with the right edge.
    R::Fotoinfo r = foto(150, 300, 200, 80, 60);
    r.w = 300;
    r.h = 600;
    r.l = 10;
    EXPECT_EQ(R::GetFotoinfoXYEnd(r).x(), 100);
    // Bounds of the search panels push the pop-up right.
    R::Fotoinfo p = foto(500, 300, 100, 80, 20);
    p.w = 800;
    p.h = 600;
    p.l = 420;
    EXPECT_EQ(R::GetFotoinfoXYEnd(p).x(), 520);
}

TEST(KartenfensterRegeln, TheSwitchBarTakesOneRowOrTheFirstLayoutThatFits)
{
    std::array<int, R::SchalterAnzahl> w {};
    w.fill(50);
    const std::pair<int, int> faelle[] = { { 800, 0 }, { 799, 1 }, { 750, 1 }, { 749, 2 }, { 699, 3 },
        { 649, 4 }, { 600, 4 }, { 599, 5 }, { 100, 5 } };
    for (const auto& [a, layout] : faelle)
        EXPECT_EQ(R::SchalterLayout(300, a, w), layout) << a;
    // Wide Präfix: it moves to the second row first.
    w[R::Praefix] = 200;
    EXPECT_EQ(R::SchalterLayout(300, 800, w), 1);
    // Second rows in the order Präfix, Loc, ITU, Grayline, Fotos.
    EXPECT_EQ(R::UnterSchalter(1, R::Praefix), R::Orte);
    EXPECT_EQ(R::UnterSchalter(1, R::Loc), -1);
    EXPECT_EQ(R::UnterSchalter(2, R::Loc), R::Grd);
    EXPECT_EQ(R::UnterSchalter(3, R::ITU), R::CQ);
    EXPECT_EQ(R::UnterSchalter(4, R::Grayline), R::LGT);
    EXPECT_EQ(R::UnterSchalter(5, R::Fotos), R::Flaggen);
    EXPECT_EQ(R::UnterSchalter(0, R::Praefix), -1);
    for (int layout = 0; layout <= 5; ++layout) {
        int zweite = 0;
        for (int s = 0; s < R::SchalterAnzahl; ++s)
            zweite += R::UnterSchalter(layout, s) >= 0;
        EXPECT_EQ(int(R::ErsteReihe(layout).size()) + zweite, R::SchalterAnzahl) << layout;
    }
}

TEST(KartenfensterRegeln, TheOverviewFollowsTheMapKindZoomAndProjection)
{
    EXPECT_EQ(R::UebersichtGroesse(false, 800, 400), QSize(200, 100));
    EXPECT_EQ(R::UebersichtGroesse(true, 800, 600), QSize(146, 200));
    EXPECT_TRUE(R::UebersichtSichtbar(1.5f, 1.0f, enumProjektionsArt::Rechteck));
    EXPECT_FALSE(R::UebersichtSichtbar(1.49f, 1.0f, enumProjektionsArt::Rechteck));
    EXPECT_FALSE(R::UebersichtSichtbar(3.0f, 1.0f, enumProjektionsArt::Globus));
    EXPECT_FALSE(R::UebersichtSichtbar(3.0f, 1.0f, enumProjektionsArt::Azimutal));
    // At the fit the frame covers the whole overview; zoomed in it covers the visible part.
    EXPECT_EQ(R::UebersichtRahmen(200, 100, 800, 400, 800, 400, 0, 0), QRect(0, 0, 200, 100));
    EXPECT_EQ(R::UebersichtRahmen(200, 100, 800, 400, 1600, 800, 400, 200), QRect(50, 25, 100, 50));
    EXPECT_TRUE(R::UebersichtRahmen(200, 100, 800, 400, 0, 800, 0, 0).isNull());

    QImage u(20, 10, QImage::Format_ARGB32_Premultiplied);
    u.fill(Qt::black);
    const QImage m = R::UebersichtMitRahmen(u, QRect(5, 2, 6, 4), RGB(0xFF, 0x80, 0x00));
    EXPECT_EQ(m.pixel(5, 2), qRgb(0xFF, 0x80, 0x00));
    EXPECT_EQ(m.pixel(10, 5), qRgb(0xFF, 0x80, 0x00));
    EXPECT_EQ(m.pixel(11, 5), qRgb(0, 0, 0));
    // Inside: white of alpha 100 over black.
    EXPECT_NEAR(qRed(m.pixel(7, 3)), 100, 1);
}

TEST(KartenfensterRegeln, BoxBackgroundsHaveThreeDarkenedRingsAndAWhiteInside)
{
    QImage karte(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < karte.height(); ++y)
        for (int x = 0; x < karte.width(); ++x)
            karte.setPixel(x, y, qRgb(200, 4 * x, 5 * y));
    auto dunkler = [](QRgb q, double p) {
        const TColor c = grafik().GetColorProzent_gc(RGB(qRed(q), qGreen(q), qBlue(q)), p);
        return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
    };
    const QImage b = R::SchattenBild(karte, QPoint(2, 3), QSize(10, 10), clWhite, false);
    ASSERT_EQ(b.size(), QSize(10, 10));
    EXPECT_EQ(b.pixel(0, 0), dunkler(karte.pixel(2, 3), -7));
    EXPECT_EQ(b.pixel(1, 1), dunkler(karte.pixel(3, 4), -15));
    EXPECT_EQ(b.pixel(2, 5), dunkler(karte.pixel(4, 8), -20));
    EXPECT_EQ(b.pixel(9, 4), dunkler(karte.pixel(11, 7), -7));
    int weiss = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            weiss += b.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_EQ(weiss, 16);
    // A 5 by 5 box is all rings; outside the map the background colour stands in.
    const QImage k = R::SchattenBild(karte, QPoint(37, 27), QSize(5, 5), RGB(0, 0, 255), false);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_NE(k.pixel(x, y), qRgb(255, 255, 255));
    EXPECT_EQ(k.pixel(4, 4), dunkler(qRgb(0, 0, 255), -7));
    EXPECT_EQ(k.pixel(0, 0), dunkler(karte.pixel(37, 27), -7));
    // Told to, the box is plain white.
    const QImage w = R::SchattenBild(karte, QPoint(0, 0), QSize(6, 6), clWhite, true);
    EXPECT_EQ(w.pixel(0, 0), qRgb(255, 255, 255));
}

// A small map of pixels of random colours, the same for a seed.
QImage zufallsKarte(unsigned seed)
{
    QImage karte(64, 48, QImage::Format_RGB32);
    std::mt19937 rnd(seed);
    for (int y = 0; y < karte.height(); ++y)
        for (int x = 0; x < karte.width(); ++x)
            karte.setPixel(x, y, qRgb(int(rnd() % 256), int(rnd() % 256), int(rnd() % 256)));
    return karte;
}

TEST(KartenfensterRegeln, BoxBackgroundsEqualTheColourServiceAtEveryPixel)
{
    // Every pixel of boxes of many sizes, inside the map and reaching past each of its edges,
    // is the colour service's shade of the map pixel (or of the background) for its ring.
    const QImage karte = zufallsKarte(5);
    const TColor untergrund = RGB(17, 130, 250);
    for (const QSize g : { QSize(1, 1), QSize(2, 9), QSize(6, 6), QSize(7, 7), QSize(8, 3), QSize(30, 20) })
        for (const QPoint pos :
            { QPoint(0, 0), QPoint(5, 7), QPoint(-4, -3), QPoint(50, 40), QPoint(60, -2) }) {
            SCOPED_TRACE(
                testing::Message() << g.width() << "x" << g.height() << " at " << pos.x() << "," << pos.y());
            const QImage b = R::SchattenBild(karte, pos, g, untergrund, false);
            int falsch = 0;
            for (int j = 0; j < g.height(); ++j)
                for (int i = 0; i < g.width(); ++i) {
                    const int r = std::min({ i, j, g.width() - 1 - i, g.height() - 1 - j });
                    QRgb soll = qRgb(255, 255, 255);
                    if (r < 3) {
                        const QPoint q = pos + QPoint(i, j);
                        TColor c = untergrund;
                        if (karte.rect().contains(q)) {
                            const QRgb k = karte.pixel(q);
                            c = RGB(qRed(k), qGreen(k), qBlue(k));
                        }
                        const TColor d = grafik().GetColorProzent_gc(c, r == 0 ? -7 : r == 1 ? -15 : -20);
                        soll = qRgb(GetRValue(d), GetGValue(d), GetBValue(d));
                    }
                    falsch += b.pixel(i, j) != soll;
                }
            EXPECT_EQ(falsch, 0);
        }
}

TEST(KartenfensterRegeln, ABoxBackgroundsSourceIsItsThreeRingsOfMapPixels)
{
    // The list a redraw compares to know whether a box must be shaded again: the ring pixels
    // the background is made from, 0 beside the map, read alike from a picture the pixels are
    // taken from directly and from one that is read pixel by pixel.
    const QImage karte = zufallsKarte(9);
    const QImage andere = karte.convertToFormat(QImage::Format_RGB888);
    for (const QSize g : { QSize(1, 1), QSize(2, 9), QSize(6, 6), QSize(7, 7), QSize(8, 3), QSize(30, 20) })
        for (const QPoint pos : { QPoint(0, 0), QPoint(5, 7), QPoint(-4, -3), QPoint(50, 40), QPoint(60, -2),
                 QPoint(-40, 10), QPoint(70, 50) }) {
            SCOPED_TRACE(
                testing::Message() << g.width() << "x" << g.height() << " at " << pos.x() << "," << pos.y());
            std::vector<QRgb> ring, ring2;
            R::SchattenQuelle(karte, pos, g, ring);
            R::SchattenQuelle(andere, pos, g, ring2);
            EXPECT_EQ(ring, ring2);
            // Row by row: whole rows near the top and bottom edge, else three pixels at each side.
            std::vector<QPoint> stellen;
            for (int j = 0; j < g.height(); ++j)
                for (int i = 0; i < g.width(); ++i)
                    if (std::min({ i, j, g.width() - 1 - i, g.height() - 1 - j }) < 3)
                        stellen.push_back(pos + QPoint(i, j));
            ASSERT_EQ(ring.size(), stellen.size());
            for (size_t k = 0; k < stellen.size(); ++k)
                EXPECT_EQ(ring[k], karte.rect().contains(stellen[k]) ? karte.pixel(stellen[k]) : QRgb(0))
                    << k;
        }
}

} // namespace

namespace {

TEST(KartenfensterFotos, MarkerEntriesAndTheLinesOfThePhotoBox)
{
    using R = Tmv4containerformRegeln;
    EXPECT_EQ(R::FotoReferenzen(QStringLiteral("B;A:12")), QStringList { "A:12" });
    EXPECT_EQ(R::FotoReferenzen(QStringLiteral("O;Q:3;V:Urlaub 2019;O:7")),
        (QStringList { "Q:3", "V:Urlaub 2019", "O:7" }));
    struct Fall
    {
        const char* ref;
        enumFoto art;
        const char* schluessel;
        bool alsText;
    };
    const Fall faelle[] = { { "A:12", eADIFFoto, "12", false }, { "Q:3", eQSLFotoWj, "3", false },
        { "O:7", eQSLFotoDk, "7", false },
        // A folder picture is found by its remark, a text that may hold digits.
        { "V:0815", eVerzeichnisDirekt, "0815", true },
        { "V:DL 2019", eVerzeichnisDirekt, "DL 2019", true } };
    for (const Fall& c : faelle) {
        const auto r = R::FotoReferenzVon(QLatin1String(c.ref));
        EXPECT_EQ(r.art, c.art) << c.ref;
        EXPECT_EQ(r.schluessel, QLatin1String(c.schluessel)) << c.ref;
        EXPECT_EQ(r.alsText, c.alsText) << c.ref;
    }
    EXPECT_EQ(R::FotoBoxZeilen(1), 9);
    EXPECT_EQ(R::FotoBoxZeilen(2), 9);
    EXPECT_EQ(R::FotoBoxZeilen(3), 13);
    EXPECT_EQ(R::FotoBoxZeilen(5), 17);
    EXPECT_EQ(R::FotoBoxZeilen(6), 14);
}

} // namespace

// The photo-folder list's entries name their picture stores by the words they contain.
TEST(KartenfensterRegeln, PhotoFolderEntriesNameTheirStores)
{
    using R = Tmv4containerformRegeln;
    using Q = R::FotoOrdnerQuelle;
    struct Fall
    {
        const char* eintrag;
        std::vector<Q> quellen;
    };
    const Fall faelle[] = {
        { "Morvath", { { eADIFFoto, {}, false, 3 }, { eQSLFotoWj, {}, false, 1 } } },
        { "Draskel Scan-Datenbank", { { eQSLFotoDk, {}, false, 1 } } },
        { "Draskel QSL-Fotos [/d/QSLFotos/]", { { eVerzeichnisDirekt, "/q/", false, 1 } } },
        // Operator photos show while they are placed.
        { "Draskel OP-Fotos [/d/OPFotos/]", { { eVerzeichnisDirekt, "/o/", true, 1 } } },
        { "Draskel EQSL-Karten 2024 [/d/EQSL/2024/]", { { eVerzeichnisDirekt, "/d/EQSL/2024/", false, 1 } } },
        { "Draskel EQSL-Karten []", {} },
        { "Fremd", {} },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        EXPECT_EQ(
            R::FotoOrdnerQuellen(QString::fromUtf8(f.eintrag), QStringLiteral("/q/"), QStringLiteral("/o/")),
            f.quellen);
    }
}
