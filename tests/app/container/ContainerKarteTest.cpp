// Map moves per projection, the mouse mode with the map window's buttons and cursors, and the
// choice of world or Germany map for a locator.
#include "app/container/ContainerHooks.h"
#include "app/container/TMV4ContainerFkt.h"
#include "map/KarteHooks.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Checks the map container against real map objects by comparing their state, not their pictures.
// The struct builds an 800 by 600 map without parent widgets, sets a projection and then resets
// the zoom, so two maps built with the same number start from the same view. The move tests rely
// on this: they steer one map through the container and its twin directly. The cursor test needs a
// map inside a window and replaced container hooks instead. The locator tests first check the bare
// rule that picks the map, then the call that applies it.
struct KarteOhneFenster
{
    TKarteallInterface k { nullptr, nullptr, 0, 0, 0, 0, false, true, 800, 600 };
    explicit KarteOhneFenster(int art = 0)
    {
        k.SetDarstellungsart(ProjektionsArtAus(art));
        k.resetzoomfaktor();
        k.keineInterpolation = true;
    }
};

// The doubles can be compared exactly because the two views come either from the same steps run
// from the same start or from a map that should not have moved. The projection is not part of the
// comparison, so a test that cares about it must check it separately.
bool gleicheAnsicht(const TKarteAnsicht& a, const TKarteAnsicht& b)
{
    return a.d_globusxmitte == b.d_globusxmitte && a.d_globusymitte == b.d_globusymitte
        && a.i_zoomoffsetx == b.i_zoomoffsetx && a.i_zoomoffsety == b.i_zoomoffsety
        && a.d_zoomfaktor == b.d_zoomfaktor;
}

} // namespace

TEST(ContainerKarte, AzimutaleKarteDrehtWieDerGlobusLinksUndRechtsVertauscht)
{
    TMV4ContainerFkt c;
    KarteOhneFenster ueber(2), direkt(2);
    // For this projection a move to the left is a turn to the right, so the twin gets the opposite
    // call.
    c.MoveLeft(&ueber.k, true);
    direkt.k.DrehRight(true);
    EXPECT_TRUE(gleicheAnsicht(ueber.k.ansicht(), direkt.k.ansicht()));
    // Without this check the comparison above would also hold if neither call moved anything.
    EXPECT_NE(ueber.k.ansicht().d_globusxmitte, KarteOhneFenster(2).k.ansicht().d_globusxmitte);

    // Neither map is reset between the steps, so each comparison also covers the moves made before
    // it.
    c.MoveRight(&ueber.k, true);
    direkt.k.DrehLeft(true);
    EXPECT_TRUE(gleicheAnsicht(ueber.k.ansicht(), direkt.k.ansicht()));

    c.MoveTop(&ueber.k, true);
    direkt.k.DrehTop(true);
    EXPECT_TRUE(gleicheAnsicht(ueber.k.ansicht(), direkt.k.ansicht()));
    c.MoveBottom(&ueber.k, true);
    direkt.k.DrehBottom(true);
    EXPECT_TRUE(gleicheAnsicht(ueber.k.ansicht(), direkt.k.ansicht()));
}

TEST(ContainerKarte, GlobusBleibtBeiHochUndRunterStehen)
{
    TMV4ContainerFkt c;
    KarteOhneFenster g(1);
    const TKarteAnsicht vorher = g.k.ansicht();
    c.MoveTop(&g.k, true);
    c.MoveBottom(&g.k, true);
    // Up followed by down could cancel out and hide a movement. This single third move has no
    // counterpart and would show it; it also covers the other value of the flag.
    c.MoveTop(&g.k, false);
    EXPECT_TRUE(gleicheAnsicht(vorher, g.k.ansicht()));
}

TEST(ContainerKarte, ResetKartePosLaesstZoomUndProjektion)
{
    TMV4ContainerFkt c;
    KarteOhneFenster g(2);
    // The fields get values other than the ones expected afterwards, so the checks show that the
    // reset really wrote them.
    g.k.d_zeigePositionLongitude = 13;
    g.k.d_zeigePositionLatitude = 52;
    g.k.zeigeposition = true;
    g.k.eZeichenmodus = eKarteZeichneModusMitDXCCGrenze;
    g.k.KartePrefix.setDXCC(QStringLiteral("DL"));
    const TKarteAnsicht vorher = g.k.ansicht();
    c.resetKartePos(&g.k);
    EXPECT_EQ(g.k.d_zeigePositionLongitude, 0);
    EXPECT_EQ(g.k.d_zeigePositionLatitude, 0);
    EXPECT_FALSE(g.k.zeigeposition);
    EXPECT_EQ(g.k.eZeichenmodus, eKarteZeichneModusNormal);
    EXPECT_TRUE(g.k.KartePrefix.DXCC().isEmpty());
    EXPECT_TRUE(gleicheAnsicht(vorher, g.k.ansicht()));
    // gleicheAnsicht does not look at the projection, hence this extra check; number 2 in the
    // constructor stands for the azimuthal one.
    EXPECT_EQ(g.k.rectglobaz(), enumProjektionsArt::Azimutal);
}

TEST(ContainerKarte, ZoomLinseSetztKnoepfeUndCursor)
{
    QWidget fenster;
    fenster.resize(400, 300);
    TKarteallInterface k(&fenster, nullptr, 0, 0, 0, 0, false, false, 0, 0);
    ASSERT_NE(k._GetKarteImage(), nullptr);
    std::vector<int> gedrueckt;
    bool istFenster = true;
    // The first hook decides whether the parent counts as the map window, the second records the
    // mode whose button is pressed. Both capture locals by reference, so those locals are declared
    // before the hooks and outlive them.
    ContainerHooks::Scoped hooks(
        TContainerHooks { [&](const QWidget* w) { return istFenster && w == &fenster; },
            [&](QWidget*, uint8_t m) { gedrueckt.push_back(m); }, {}, {}, {} });
    TMV4ContainerFkt c;

    struct Fall
    {
        uint8_t modus;
        std::optional<Qt::CursorShape> form;
    };
    // Modes 0 to 2 take the resource cursors (bitmap cursors), 3 the default, 4 leaves it.
    const Fall faelle[] = { { 0, Qt::BitmapCursor }, { 1, Qt::BitmapCursor }, { 2, Qt::BitmapCursor },
        { 3, Qt::ArrowCursor } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.modus));
        c.SetZoomLinse(&k, f.modus);
        EXPECT_EQ(k.b_zoomlinse, f.modus);
        EXPECT_EQ(k._GetKarteImage()->cursor().shape(), *f.form);
        EXPECT_EQ(gedrueckt.back(), f.modus);
    }
    // The loop ended with the arrow, which has no picture to compare. Mode 1 puts a bitmap cursor
    // back, so that mode 4 has something it can be seen to leave alone.
    c.SetZoomLinse(&k, 1);
    const QPixmap linse = k._GetKarteImage()->cursor().pixmap();
    EXPECT_FALSE(linse.isNull());
    c.SetZoomLinse(&k, 4);
    EXPECT_EQ(gedrueckt.back(), 4);
    EXPECT_EQ(k.b_zoomlinse, 4);
    // QPixmap has no comparison of contents, so both pictures are compared as QImage.
    EXPECT_EQ(k._GetKarteImage()->cursor().pixmap().toImage(), linse.toImage());

    // A map of another form: mode and cursor only.
    istFenster = false;
    const size_t anzahl = gedrueckt.size();
    c.SetZoomLinse(&k, 2);
    EXPECT_EQ(gedrueckt.size(), anzahl);
    EXPECT_EQ(k.b_zoomlinse, 2);
}

TEST(ContainerKarte, CursorBilderSindVerschieden)
{
    const auto a = TMV4ContainerFkt::ZoomCursor(0), b = TMV4ContainerFkt::ZoomCursor(1),
               h = TMV4ContainerFkt::ZoomCursor(2);
    // The cursors come as optionals and must hold a value before they are dereferenced below; a
    // mode without a picture, such as 7, gives an empty one.
    ASSERT_TRUE(a && b && h);
    EXPECT_FALSE(a->pixmap().isNull());
    EXPECT_NE(a->pixmap().toImage(), b->pixmap().toImage());
    EXPECT_NE(b->pixmap().toImage(), h->pixmap().toImage());
    EXPECT_FALSE(TMV4ContainerFkt::ZoomCursor(7).has_value());
}

TEST(ContainerKarte, WeltOderDeutschlandkarteAmKastenrand)
{
    struct Fall
    {
        bool vonDL;
        // The position is passed separately and need not lie in the locator: the first row pairs
        // longitude 6 with JN39XX, whose subsquare lies almost two degrees further east.
        double lon, lat;
        const char* loc;
        bool welt;
    };
    // The starting map matters as much as the place. Longitude 6 at latitude 50 stays on the
    // Germany map when coming from it (false) but stays on the world map when coming from there
    // (true), so a position on the edge causes no switch either way.
    const Fall faelle[] = {
        // The box's edges: inside from the Germany map, outside from the world map.
        { true, 6, 50, "JN39XX", false },
        { false, 6, 50, "JN39XX", true },
        { true, 10, 47.22, "JN47AA", false },
        { false, 10, 47.22, "JN47AA", true },
        { true, 14.5, 50, "JO60AA", false },
        { false, 14.5, 50, "JO60AA", true },
        { true, 10, 54.57, "JO54AA", false },
        { false, 10, 54.57, "JO54AA", true },
        // Inside the box from the Germany map: any square stays.
        { true, 13, 48, "JN78AA", false },
        // From the world map JN77 to JN79 never go to the Germany map.
        { false, 13, 48, "JN77AA", true },
        { false, 13, 48, "JN78MM", true },
        { false, 13, 48, "JN79AA", true },
        // Short locators.
        { false, 10, 50, "JO", true },
        { false, 10, 50, "JO6", true },
        { true, 10, 50, "JO6", true },
        { false, 10, 50, "JO50", false },
        // Border rules from the Germany map for positions outside the box.
        { true, 15, 54.6, "JO74BB", false },
        { true, 15, 54.6, "JO74CB", true },
        { true, 15, 50.8, "JO70MS", false },
        { true, 15, 50.8, "JO70MU", true },
        // ... and from the world map for positions inside it (JO70 reversed there).
        { false, 14, 50.9, "JO70MU", false },
        { false, 14, 50.9, "JO70MS", true },
        { false, 12, 47.5, "JN67MO", false },
        { false, 12, 47.5, "JN67NO", true },
        { false, 7, 50.5, "JO30BA", false },
        { false, 7, 50.5, "JO30AA", true },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.loc);
        SCOPED_TRACE(f.vonDL);
        EXPECT_EQ(
            TMV4ContainerFkt::LocAufWeltkarte(f.vonDL, f.lon, f.lat, QString::fromLatin1(f.loc)), f.welt);
    }
}

TEST(ContainerKarte, LocatorVonBeidenKarten)
{
    struct Fall
    {
        bool vonDL;
        const char* eingabe;
        bool welt;
    };
    // Input may be in lower case or have blanks around it. The length matters too: from the world
    // map JO74 stays there, while JO74AA goes to the Germany map and JO74DA does not.
    const Fall faelle[] = {
        { false, "jo62qm", false },
        { false, " JO62 ", false },
        { false, "JO", true },
        { true, "JO", true },
        { false, "JO6", true },
        { true, "JO6", true },
        { false, "JN79AA", true },
        { false, "JO74", true },
        { false, "JO74AA", false },
        { false, "JO74DA", true },
        { true, "JO74GA", true },
        { true, "JO70MS", false },
        { true, "JO62QM", false },
    };
    // This limit is shared by the maps and not owned by one of them, so it is put back after the
    // loop for the tests that follow.
    KarteHooks::setMaxZoomFaktor(10);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        SCOPED_TRACE(f.vonDL);
        TMV4ContainerFkt c;
        KarteOhneFenster g;
        g.k.setCzeichneDL(f.vonDL);
        g.k.zeigeposition = true;
        // Starts with the opposite of the expected answer, so a call that leaves the reference
        // unwritten fails.
        bool welt = !f.welt;
        c.InitKarte_fuer_Loc(&g.k, QString::fromLatin1(f.eingabe), welt);
        EXPECT_EQ(welt, f.welt);
        // The call only reports which map is wanted. The map keeps its own kind, and switching is
        // left to the caller.
        EXPECT_EQ(g.k.czeichneDL(), f.vonDL);
        EXPECT_FALSE(g.k.zeigeposition);
        const QString t = QString::fromLatin1(f.eingabe).trimmed().toUpper();
        EXPECT_EQ(c.webloc, t);
        EXPECT_EQ(g.k._s6_zeigelocators, t);

        // Zoom and offsets are computed again only when the other map is to show the locator.
        KarteOhneFenster nurDiese;
        // Reference map: same kind and same locator, but with its zoom and offsets computed for
        // the kind it already has.
        nurDiese.k.setCzeichneDL(f.vonDL);
        nurDiese.k._s6_zeigelocators = t;
        nurDiese.k.setLocZoomOffset(0);
        float z1 = 0, z2 = 0;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        g.k.getPosDaten(z1, x1, y1);
        nurDiese.k.getPosDaten(z2, x2, y2);
        const bool gleich = z1 == z2 && x1 == x2 && y1 == y2;
        // Equal numbers are expected when the wanted map is the current one. With JO62QM from the
        // Germany map, welt is false and vonDL true, so they must match; with JO6 from there both
        // are true, the other map is wanted and the numbers must differ.
        EXPECT_EQ(gleich, f.welt != f.vonDL);
    }
    KarteHooks::setMaxZoomFaktor(0.65);
}
