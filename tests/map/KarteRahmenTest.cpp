// The frame pipeline on screen and off: quick pass then full pass in a test window, what a
// moving frame leaves out, the conditions under which nothing is drawn, the map rectangles and
// the background colour.
#include "KarteMapUmgebung.h"

#include "map/TpzInteraktivImage.h"

#include <QTest>
#include <QWidget>

namespace {

int zaehle(const QStringList& zeilen, const QString& teil)
{
    int n = 0;
    for (const QString& z : zeilen)
        n += z.contains(teil);
    return n;
}

class EineQSO : public IKarteQSOQuelle
{
public:
    void fuerAlle(const std::function<bool(const TKarteQSO&)>& f) override
    {
        f({ 1, QStringLiteral("DL1ABC"), QStringLiteral("JO62QM"), true });
    }
};

} // namespace

TEST_F(KarteMapTest, FensterZeigtErstSchnellDannVoll)
{
    schreibeWelt();
    QWidget fenster;
    fenster.resize(420, 260);
    auto* panel = new QWidget(&fenster);
    panel->setGeometry(0, 0, 420, 260);
    QImage nachSchnell;
    bool markenNachSchnell = true;
    int post = 0;
    TKarteAllBasis* karte = nullptr;
    TKarteHooks h;
    h.postZeichnealle = [&](TKarteAllBasis*) { ++post; };
    h.hauptfensterUpdate = [&] {
        nachSchnell = karte->_GetKarteImage()->bild();
        markenNachSchnell = karte->testqsobmp().has_value();
    };
    KarteHooks::Scoped hooks(h);
    TKarteAllBasis k(&fenster, panel, 0, 0, 0, 0, false, false, 0, 0);
    karte = &k;
    EineQSO quelle;
    k.setQSOQuelle(&quelle);
    k.zeichneQSOs = true;
    k.setKarteRect(0, 0, 420, 260, false);
    k.initZeichnung_({ .pol = true }, enumProjektionsArt::Rechteck, nullptr);
    k.resetzoomfaktor();
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    monitor.lines.clear();
    k.zeichnealle(); // still held back: the holder has not cleared stopzeichnen
    EXPECT_EQ(monitor.lines.size(), 2);
    EXPECT_EQ(k.aktivStatus(), 0);
    k.stopzeichnen = false;
    k.zeichnealle();
    EXPECT_EQ(k.aktivStatus(), 1);
    EXPECT_EQ(zaehle(monitor.lines, QStringLiteral(" ZeichnePrim NachZeichnen ")), 2);
    EXPECT_EQ(post, 1);
    ASSERT_FALSE(nachSchnell.isNull());
    EXPECT_FALSE(markenNachSchnell); // marks only in the full pass
    const QImage voll = k._GetKarteImage()->bild();
    EXPECT_EQ(voll.width(), 420);
    EXPECT_EQ(voll.height(), int(13000 * k.ansicht().d_zoomfaktor));
    EXPECT_TRUE(k._GetKarteImage()->isVisible());
    EXPECT_NE(voll, nachSchnell);
    ablegen(voll, QStringLiteral("fenster"));

    // Moving: the quick pass alone.
    monitor.lines.clear();
    k.moving = true;
    k.zeichnealle();
    EXPECT_EQ(zaehle(monitor.lines, QStringLiteral(" ZeichnePrim NachZeichnen ")), 1);
    k.moving = false;

    // A hidden window draws nothing.
    fenster.hide();
    monitor.lines.clear();
    k.zeichnealle();
    EXPECT_EQ(zaehle(monitor.lines, QStringLiteral(" ZeichnePrim NachZeichnen ")), 0);
    EXPECT_EQ(zaehle(monitor.lines, QStringLiteral(" ZeichnePrim Out ")), 2);

    // Inactive: not even a pass trace.
    fenster.show();
    k.setaktiv(false);
    monitor.lines.clear();
    k.zeichnealle();
    EXPECT_EQ(zaehle(monitor.lines, QStringLiteral("ZeichnePrim")), 0);
}

TEST_F(KarteMapTest, OhneOwnerUndTransferWirdNieGezeichnet)
{
    schreibeWelt();
    TKarteAllBasis k(nullptr, nullptr, 5, 5, 5, 5, false, false, 200, 100);
    EXPECT_EQ(k.GetOwner(), nullptr);
    EXPECT_EQ(k._GetKarteImage(), nullptr);
    EXPECT_FALSE(k.TimerResizeEnabled());
    k.stopzeichnen = false;
    monitor.lines.clear();
    k.zeichnealle();
    EXPECT_EQ(zaehle(monitor.lines, QStringLiteral(" InitBitmaps out ")), 0);
    EXPECT_TRUE(k.transferbitmap.isNull());
    // The borders of a map without owner stay 0.
    EXPECT_EQ(k.GetKarteImageRect(), (TIRect { 0, 0, 200, 100 }));
}

TEST_F(KarteMapTest, KartenRechteckMitRaendern)
{
    QWidget fenster;
    TKarteAllBasis k(&fenster, nullptr, 5, 6, 7, 8, false, false, 0, 0);
    k.setKarteRect(10, 20, 800, 600, true);
    EXPECT_EQ(k.GetKarteImageRect(), (TIRect { 15, 26, 788, 586 }));
    EXPECT_EQ(k.GetKarteRandRect(), (TIRect { 10, 20, 800, 600 }));
    EXPECT_EQ(k._GetKarteImage()->parentWidget(), &fenster);
}

TEST_F(KarteMapTest, SchalterBeimVorbereiten)
{
    TKarteAllBasis k(nullptr, nullptr, 0, 0, 0, 0, false, true, 100, 100);
    k.initZeichnung_({ .dl = true, .itu = true, .cq = true, .pol = true, .phys = true },
        enumProjektionsArt::Azimutal, nullptr);
    EXPECT_TRUE(k.czeichnePhysis);
    EXPECT_FALSE(k.czeichnePolitisch);
    EXPECT_FALSE(k.czeichneDL());
    EXPECT_FALSE(k.czeichneCQ);
    EXPECT_FALSE(k.czeichneITU);
    EXPECT_FALSE(k.czeichneOrte);
    // Zoomed in far enough, places are forced on.
    k.setPosDaten(0.3f, 0, 0);
    k.initZeichnung_({ .pol = true }, enumProjektionsArt::Globus, nullptr);
    EXPECT_TRUE(k.czeichneOrte);
}

TEST_F(KarteMapTest, JedeEbeneErreichtIhrenSchalter)
{
    // One layer at a time on the zoomed-out rectangular map: each reaches its own switch and no
    // other; the Germany map brings the places with it.
    using Ebenen = SetupsPersistenzHooks::Ebenen;
    struct Fall
    {
        const char* name;
        bool Ebenen::*ebene;
    };
    const Fall faelle[] = { { "dl", &Ebenen::dl }, { "prefix", &Ebenen::prefix }, { "orte", &Ebenen::orte },
        { "grad", &Ebenen::grad }, { "loc", &Ebenen::loc }, { "itu", &Ebenen::itu }, { "cq", &Ebenen::cq },
        { "lh", &Ebenen::lh }, { "pol", &Ebenen::pol }, { "phys", &Ebenen::phys },
        { "klflaggen", &Ebenen::klflaggen } };
    const auto geschaltet = [](const TKarteAllBasis& k) {
        return Ebenen { .dl = k.czeichneDL(),
            .prefix = k.czeichnePrefix,
            .orte = k.czeichneOrte,
            .grad = k.czeichneGradnetz,
            .loc = k.czeichneLocator,
            .itu = k.czeichneITU,
            .cq = k.czeichneCQ,
            .lh = k.czeichneLighthouse,
            .pol = k.czeichnePolitisch,
            .phys = k.czeichnePhysis,
            .klflaggen = k.czeichneFlaggend };
    };
    TKarteAllBasis k(nullptr, nullptr, 0, 0, 0, 0, false, true, 100, 100);
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        Ebenen e;
        e.*c.ebene = true;
        k.initZeichnung_(e, enumProjektionsArt::Rechteck, nullptr);
        Ebenen soll = e;
        soll.orte = e.orte || e.dl;
        EXPECT_TRUE(geschaltet(k) == soll);
    }
}

TEST_F(KarteMapTest, UntergrundfarbeJeKarte)
{
    TKarteAllBasis k(nullptr, nullptr, 0, 0, 0, 0, false, true, 100, 100);
    k.globfarbenindexdl = 1;
    k.globfarbenindexphys = 1;
    k.globfarbenindexPOL = 1;
    k.globfarbendl_tca[16] = 0x111111;
    k.globfarbenphys_tca[4] = 0x222222;
    k.globfarbenPOL_tca[9] = 0x333333;
    EXPECT_EQ(k.GetUntergrundfarbe(true, true, true), 0x111111); // Germany decides
    EXPECT_EQ(k.GetUntergrundfarbe(true, false, false), 0x222222);
    EXPECT_EQ(k.GetUntergrundfarbe(false, true, false), 0x333333);
    // An empty engine entry falls back to the stored palette.
    k.globfarbenPOL_tca[9] = 0;
    EXPECT_EQ(k.GetUntergrundfarbe(false, true, false), ToSetups.getKarten()->FarbenPol_tca(1, 9));
    k.UntergrundMuster = ePaintPSeiten;
    EXPECT_EQ(k.GetUntergrundfarbe(true, true, true), ToSetups.HintergrundColor_gc());
}

// Colour codes resolved by zoom and layer switches: what is drawn, with which pen.
TEST_F(KarteMapTest, FlaechenNachCodeUndZoom)
{
    schreibeWelt();
    TKarteAllBasis k(nullptr, nullptr, 0, 0, 0, 0, false, true, 40, 40);
    k.initZeichnung_({ .phys = true }, enumProjektionsArt::Rechteck, nullptr);
    k.stopzeichnen = false;
    k.zeichnealle(); // fills the palettes
    EXPECT_EQ(k.FlaechenFarbe(2), k.globfarbenphys_tca[3 * 20 + 10]);
    EXPECT_EQ(k.FlaechenFarbe(200), 0xFF0000);
    EXPECT_EQ(k.FlaechenFarbe(150), 0);
    k.UntergrundMuster = ePaintPSeiten;
    EXPECT_EQ(k.FlaechenFarbe(14), 0xABCDEF);
    k.UntergrundMuster = ePaintPNone;
    k.czeichnePhysis = false;
    EXPECT_EQ(k.FlaechenFarbe(21), 0xABCDEF);
}
