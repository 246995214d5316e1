// The information boxes: sizes of box and text picture, the line counts of the builders, the
// two-line split, the country box's link rectangles, the arrow's edge and the growing steps.
#include "app/container/TMV4ContainerFkt.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "platform/FontSubstitution.h"

#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Kasten
{
    TMV4ContainerFkt c;
    TInfoBild tb, text;
    explicit Kasten(int breite, int panel = 1000) { c.infoinitBitmaps(tb, text, nullptr, breite, panel, 9); }
    double a(int panel = 1000) const { return c.GetZHeight(text, panel, nullptr); }
};

constexpr TColor Titel = 0x804020;

} // namespace

TEST(ContainerInfobox, GroesseVonKastenUndText)
{
    Kasten breit(300), schmal(300, 799);
    EXPECT_EQ(breit.tb.bild.width(), 300);
    EXPECT_EQ(breit.text.bild.width(), 270);
    EXPECT_EQ(breit.text.bild.height(), 1000);
    EXPECT_EQ(schmal.tb.bild.width(), 200);
    EXPECT_EQ(schmal.text.bild.width(), 170);
    EXPECT_EQ(schmal.text.schrift.family(), FontSubstitution::familyFor(QStringLiteral("MS Sans Serif")));
    EXPECT_EQ(breit.text.schrift.family(), FontSubstitution::familyFor(QStringLiteral("Arial")));
    // From 800 pixels of map background on the lines are 2 pixels higher.
    Kasten grenze(300, 800);
    EXPECT_EQ(grenze.a(800) - grenze.a(799), 2);

    // A box without lines is four line heights: title bar and frame.
    breit.c.infozeichneBitmap(breit.tb, breit.text, QStringLiteral("Landinfo"), 0, nullptr, 1000, Titel);
    EXPECT_EQ(breit.tb.bild.height(), int(4 * breit.a()));
    EXPECT_EQ(breit.tb.bild.width(), 300);
    // Title colour in the title bar, body colour below it.
    EXPECT_EQ(TColors::fromQColor(breit.tb.bild.pixelColor(40, 12)), Titel);
    EXPECT_EQ(
        TColors::fromQColor(breit.tb.bild.pixelColor(40, breit.tb.bild.height() - 8)), TColor(0xFCFCFC));
    breit.c.infozeichneBitmap(breit.tb, breit.text, QStringLiteral("Landinfo"), 2.5, nullptr, 1000, Titel);
    EXPECT_EQ(breit.tb.bild.height(), int(6.5 * breit.a()));
}

TEST(ContainerInfobox, LandinfoZeilenLinksUndUmbruch)
{
    Tlip_Array li {};
    li[2] = QStringLiteral("Deutschland   ( DL )");
    li[3] = QStringLiteral("EU");
    li[0] = QStringLiteral("14");
    li[4] = QStringLiteral("Berlin");
    li[7] = QStringLiteral("https://land.example/");
    Kasten k(300);
    double ohne = 0;
    k.c.ErstelleTextbitmapPrefix(k.text, li, ohne, 1000, nullptr);
    // Country 1.6, continent line 1.6, heading 1, capital 1, web 1, gap 0.6, heading 1.
    EXPECT_DOUBLE_EQ(ohne, 7.8);
    EXPECT_TRUE(k.text.links[0].isNull());
    EXPECT_TRUE(k.text.links[1].isNull());

    // A long web address takes a second line; the second line is not split again.
    li[7] = QString(400, u'w');
    Kasten lang(300);
    double zwei = 0;
    lang.c.ErstelleTextbitmapPrefix(lang.text, li, zwei, 1000, nullptr);
    EXPECT_DOUBLE_EQ(zwei, ohne + 1);

    // Links: the radio-amateur information with an address and the club's page.
    li[7] = QStringLiteral("https://land.example/");
    li[15] = QStringLiteral("Info: http://x.example/DE");
    li[14] = QStringLiteral("https://klub.example/");
    Kasten mit(300);
    double n = 0;
    mit.c.ErstelleTextbitmapPrefix(mit.text, li, n, 1000, nullptr);
    EXPECT_DOUBLE_EQ(n, ohne + 2);
    const double a = mit.a();
    ASSERT_FALSE(mit.text.links[0].isNull());
    ASSERT_FALSE(mit.text.links[1].isNull());
    EXPECT_EQ(mit.text.links[0].top(), int(6.2 * a));
    EXPECT_LT(mit.text.links[0].bottom(), mit.text.links[1].top());
    // The link is written in its own colour.
    const QRect l0 = mit.text.links[0];
    bool blau = false;
    for (int x = l0.left(); x <= l0.right() && !blau; ++x)
        for (int y = l0.top(); y <= l0.bottom() && !blau; ++y)
            blau = TColors::fromQColor(mit.text.bild.pixelColor(x, y)) == TColor(0xFF0014);
    EXPECT_TRUE(blau);
    mit.c.infozeichneBitmap(mit.tb, mit.text, QStringLiteral("Landinfo"), n, nullptr, 1000, Titel);
    EXPECT_EQ(mit.tb.links[0], mit.text.links[0].translated(15, int(3 * a)));
    EXPECT_EQ(mit.tb.links[1], mit.text.links[1].translated(15, int(3 * a)));
    EXPECT_TRUE(QRect(QPoint(0, 0), mit.tb.bild.size()).contains(mit.tb.links[1]));
    EXPECT_EQ(TMV4ContainerFkt::LinkBei(mit.tb, mit.tb.links[1].center()), 1);
    EXPECT_EQ(TMV4ContainerFkt::LinkBei(mit.tb, mit.tb.links[0].topLeft()), 0);
    EXPECT_EQ(TMV4ContainerFkt::LinkBei(mit.tb, QPoint(2, 2)), -1);
}

// A box keeps its design width while its lines fit and grows by what the widest one needs,
// never wider than the map less 10 pixels either side; written again at that width every line
// stands whole in it, the bold title of the longest entity and a long distance line included.
TEST(ContainerInfobox, KastenWaechstBisSeineZeilenPassen)
{
    Tlip_Array li {};
    li[3] = QStringLiteral("EU");
    li[0] = QStringLiteral("15");
    li[4] = QStringLiteral("Rom");
    Tlic_Array liC {};
    liC[0] = QStringLiteral("HB0/DL1ABC");
    liC[11] = QStringLiteral("JN47RD");
    liC[14] = QStringLiteral("12345 km");
    liC[15] = QStringLiteral("123,4 °");
    struct Fall
    {
        const char* name;
        int breite; // design width of the box
        int karte; // width of the map's base panel
        QString titel; // country line of the country box; empty: a call box
        bool waechst;
    };
    const Fall faelle[] = {
        { "short country, narrow map", 300, 799, QStringLiteral("Italien   ( I )"), false },
        { "longest entity, narrow map", 300, 799,
            QStringLiteral("Sovereign Military Order of Malta   ( 1A )"), true },
        { "longest entity, wide map", 300, 1000, QStringLiteral("Sovereign Military Order of Malta   ( 1A )"),
            false },
        { "distance in a place-sized box", 200, 799, QString(), true },
        { "title wider than the map", 300, 260, QString(200, u'W'), true },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TMV4ContainerFkt c;
        const auto schreibe = [&](TInfoBild& text) {
            if (f.titel.isEmpty()) {
                int n = 0;
                c.ErstelleTextbitmapCallSuchePrim(text, liC, n, f.karte, nullptr);
            } else {
                li[2] = f.titel;
                double n = 0;
                c.ErstelleTextbitmapPrefix(text, li, n, f.karte, nullptr);
            }
        };
        TInfoBild tb, text;
        c.infoinitBitmaps(tb, text, nullptr, f.breite, f.karte, 9);
        const int entwurf = tb.bild.width();
        schreibe(text);
        const int breite = TMV4ContainerFkt::InfoBreiteFuer(tb, text, f.karte);
        EXPECT_EQ(breite > entwurf, f.waechst) << breite << " from " << entwurf;
        EXPECT_LE(breite, f.karte - 20);
        c.infoinitBitmaps(tb, text, nullptr, f.breite, f.karte, 9, breite);
        EXPECT_EQ(tb.bild.width(), breite);
        EXPECT_EQ(text.bild.width(), breite - 30) << "the margins stay";
        schreibe(text);
        if (f.karte - 20 > breite || text.rechts <= text.bild.width()) {
            EXPECT_LE(text.rechts, text.bild.width()) << text.texte.join(u'|').toStdString();
        } else {
            EXPECT_EQ(breite, f.karte - 20) << "only the map's width bounds it";
        }
        // Written again, it needs no more.
        EXPECT_EQ(TMV4ContainerFkt::InfoBreiteFuer(tb, text, f.karte), breite);
    }
}

TEST(ContainerInfobox, CallZeilen)
{
    Tlic_Array liC {};
    liC[0] = QStringLiteral("DL1ABC");
    liC[1] = QStringLiteral("Main Street 1, Springfield");
    liC[6] = QStringLiteral("DL");
    liC[9] = QStringLiteral("Deutschland   ( DL )");
    liC[10] = QStringLiteral("EU");
    Kasten k(300);
    int n = 0;
    k.c.ErstelleTextbitmapCallSuchePrim(k.text, liC, n, 1000, nullptr);
    EXPECT_EQ(n, 11);
    liC[1] = QStringLiteral("Main Street 1 Springfield");
    Kasten ohneKomma(300);
    ohneKomma.c.ErstelleTextbitmapCallSuchePrim(ohneKomma.text, liC, n, 1000, nullptr);
    EXPECT_EQ(n, 10);
    liC[11] = QStringLiteral("JO62MM");
    Kasten mitLoc(300);
    mitLoc.c.ErstelleTextbitmapCallSuchePrim(mitLoc.text, liC, n, 1000, nullptr);
    EXPECT_EQ(n, 13);
}

TEST(ContainerInfobox, LocatorUndGradText)
{
    Kasten k(150);
    double n = 5;
    k.c.ErstelleTextBitmapLoc(k.text, QStringLiteral("jo62qm"), n, 1000, nullptr);
    EXPECT_EQ(n, 1);
    struct Fall
    {
        double d;
        bool breite;
        const char* text;
    };
    const Fall faelle[] = { { -33.87, true, "33,87 S" }, { 0, true, "0,00 N" }, { 0, false, "0,00 O" },
        { -1.5, false, "1,50 W" }, { 52.123, true, "52,12 N" } };
    for (const Fall& f : faelle)
        EXPECT_EQ(TMV4ContainerFkt::GradString(f.d, f.breite), QString::fromUtf8(f.text));
}

TEST(ContainerInfobox, PfeilKante)
{
    using K = TMV4ContainerFkt::PfeilKante;
    const QRect box(100, 100, 200, 100); // right edge 300, bottom 200
    struct Fall
    {
        QPoint p;
        K kante;
    };
    const Fall faelle[] = {
        { { 50, 260 }, K::Unten }, // left and below, farther below
        { { 20, 230 }, K::Links }, // farther left than below
        { { 50, 250 }, K::Links }, // equal distances
        { { 380, 80 }, K::Rechts }, // right and above, farther right
        { { 310, 20 }, K::Oben },
        { { 200, 400 }, K::Unten }, // under the horizontal span
        { { 200, 100 }, K::Oben },
        { { 40, 150 }, K::Links },
        { { 340, 150 }, K::Rechts },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.p.x() << "," << f.p.y());
        EXPECT_EQ(TMV4ContainerFkt::PfeilKanteFuer(f.p, box), f.kante);
    }
    const auto unten = TMV4ContainerFkt::PfeilBasis(K::Unten, box, 7);
    EXPECT_EQ(unten[0], QPoint(193, 200));
    EXPECT_EQ(unten[1], QPoint(207, 200));
    const auto rechts = TMV4ContainerFkt::PfeilBasis(K::Rechts, box, 7);
    EXPECT_EQ(rechts[0], QPoint(300, 143));
    EXPECT_EQ(rechts[1], QPoint(300, 157));
}

TEST(ContainerInfobox, WachsenInSchritten)
{
    const QRect start(10, 10, 1, 1), ende(60, 40, 300, 200);
    const auto s = TMV4ContainerFkt::AnimationsSchritte(start, ende, 20);
    EXPECT_GE(s.size(), 14u);
    EXPECT_LE(s.size(), 17u);
    EXPECT_EQ(s.back(), ende);
    for (size_t i = 1; i < s.size(); ++i)
        EXPECT_GE(s[i].width(), s[i - 1].width());
    // Shrinking works the same way.
    EXPECT_EQ(TMV4ContainerFkt::AnimationsSchritte(ende, start, 20).back(), start);
}

TEST(ContainerInfobox, KastenAufDerKarte)
{
    QWidget fenster;
    fenster.resize(600, 400);
    auto* unter = new QWidget(&fenster);
    unter->setGeometry(0, 0, 600, 400);
    TKarteallInterface karte(&fenster, unter, 0, 0, 0, 0, false, false, 0, 0);
    karte.setKarteRect(0, 0, 600, 400, false);
    karte.resetzoomfaktor();
    TMV4ContainerFkt c;
    QImage box(120, 80, QImage::Format_ARGB32);
    box.fill(Qt::white);
    QPointer<QWidget> panel;
    auto* bild = new QLabel(&fenster);
    QImage weiss(600, 400, QImage::Format_ARGB32);
    weiss.fill(Qt::white);
    karte._GetKarteImage()->setBild(weiss);
    c.landinfopLefttop = QPointF(10, 50);
    c.infoAnimationundPfeil(
        box, bild, QPoint(200, 100), false, &karte, panel, unter, nullptr, nullptr, Titel);
    // The arrow runs from the point to the middle of the box edge that faces it.
    int px = 0, py = 0;
    karte.longlat2xiyi(10, 50, px, py);
    ASSERT_TRUE(weiss.rect().contains(px, py));
    const QRect kasten(200, 100, 120, 80);
    const auto basis
        = TMV4ContainerFkt::PfeilBasis(TMV4ContainerFkt::PfeilKanteFuer({ px, py }, kasten), kasten, 7);
    const QPoint mitte = (QPoint(px, py) + (basis[0] + basis[1]) / 2) / 2;
    EXPECT_EQ(TColors::fromQColor(karte._GetKarteImage()->bild().pixelColor(mitte)), Titel);
    ASSERT_TRUE(panel);
    EXPECT_EQ(c.Landinfowidth, 120);
    EXPECT_EQ(c.landinfoheight, 80);
    EXPECT_EQ(panel->size(), QSize(128, 88));
    ASSERT_TRUE(c.tilandinfoschattenrechts_);
    EXPECT_EQ(c.tilandinfoschattenrechts_->geometry(), QRect(120, 0, 8, 88));
    EXPECT_EQ(c.tilandinfoschattenunten_->geometry(), QRect(0, 80, 128, 8));
    EXPECT_FALSE(c.landinfoohneschatten);
    QWidget* erstes = panel;
    QPointer<QLabel> rechts = c.tilandinfoschattenrechts_;
    // Grown on the timer: the box starts small at its point and ends in place on the same panel.
    c.infoAnimationundPfeil(box, bild, QPoint(220, 90), true, &karte, panel, unter, nullptr, nullptr, Titel);
    EXPECT_TRUE(c.animiert());
    EXPECT_LT(bild->width(), 120);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.animiert(); }, 20000));
    EXPECT_EQ(panel.data(), erstes);
    EXPECT_EQ(c.tilandinfoschattenrechts_.data(), rechts.data());
    EXPECT_EQ(panel->pos(), QPoint(220, 90) + karte._GetKarteImage()->pos());
    EXPECT_EQ(bild->size(), QSize(120, 80));
    EXPECT_EQ(bild->parentWidget(), panel.data());
}
