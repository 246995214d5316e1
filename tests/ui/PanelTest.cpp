// Own panel (bevels, border, slides, shadows) and painted panels over the main window's page
// background, rendered off screen.
#include "base/ToSetupLayout.h"
#include "base/ToSetups.h"
#include "ui/ToGrafik.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzForm.h"
#include "ui/TpzPaintFkt.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzShadowWindow.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace TColors;

namespace {

// The mask drops the alpha byte, so a pixel from an opaque grab and a computed colour compare as
// the same six digits, and a failing check prints a readable RRGGBB value such as 202020.
std::string panelHex(QRgb c)
{
    return QString::asprintf("%06X", c & 0xFFFFFF).toStdString();
}
// Expected colours take the same QRgb form that QImage::pixel returns, so both sides of a
// comparison go through panelHex with the same channel order.
QRgb panelQ(TColor c)
{
    return toQColor(c).rgb();
}

} // namespace

// One panel is changed step by step and grabbed again after each change, so every check builds on
// the properties set before it. The panel is 40 x 30, which makes (39, 29) its last pixel.
TEST(TpzPanel, BorderAndBevels)
{
    QWidget host;
    host.resize(100, 100);
    TpzPanel p(&host);
    p.setGeometry(0, 0, 40, 30);
    p.SetColor(clWhite);
    p.SetLightColor(clRed);
    p.SetShadowColor(clBlue);

    QImage img = p.grab().toImage();
    EXPECT_EQ(panelHex(img.pixel(0, 0)), panelHex(panelQ(clRed))); // raised: light top-left
    EXPECT_EQ(panelHex(img.pixel(39, 29)), panelHex(panelQ(clBlue))); // shadow bottom-right
    EXPECT_EQ(panelHex(img.pixel(20, 15)), panelHex(panelQ(clWhite)));

    // Lowering swaps the two bevel colours, so the top-left corner now takes the shadow colour.
    p.BevelOuter = bvLowered;
    img = p.grab().toImage();
    EXPECT_EQ(panelHex(img.pixel(0, 0)), panelHex(panelQ(clBlue)));

    // The border is one pixel wide: (0, 0) and (39, 29) carry it, while (1, 1) already shows the
    // fill.
    p.SetBorderColor(RGB(0, 0x80, 0)); // also switches the bevels off
    EXPECT_EQ(p.BevelOuter, bvNone);
    img = p.grab().toImage();
    EXPECT_EQ(panelHex(img.pixel(0, 0)), panelHex(panelQ(RGB(0, 0x80, 0))));
    EXPECT_EQ(panelHex(img.pixel(39, 29)), panelHex(panelQ(RGB(0, 0x80, 0))));
    EXPECT_EQ(panelHex(img.pixel(1, 1)), panelHex(panelQ(clWhite)));

    // The bevels stay off after the border is gone, so the corner shows the white fill and neither
    // red nor blue.
    p.SetBorderColor(0); // black means no border
    img = p.grab().toImage();
    EXPECT_EQ(panelHex(img.pixel(0, 0)), panelHex(panelQ(clWhite)));
}

// Each row slides a hidden panel out beside a dock control in a 400 x 300 parent, then closes it
// again. Rows one and three share the dock and the requested directions and differ only in the
// panel's starting x (50 against 250), yet one turns right and the other opens left, so the
// starting position is part of the input.
TEST(TpzPanel, SlideOpenBesideDockControl)
{
    struct Case
    {
        const char* name;
        QRect vorher;
        // The first is the side of the dock the panel slides to, the second the way it extends
        // along the dock's edge. Extending upwards aligns the bottoms: 100 + 20 - 80 = 40.
        // Extending left aligns the right edges: 150 + 50 - 100 = 100.
        enumAnimRichtung richtung, ausdehnung;
        QRect dock;
        // Differs from the requested direction in the rows where the panel turns to the opposite
        // side.
        enumAnimRichtung erwarteteRichtung;
        // Left, up and down leave a gap of one pixel to the dock: 150 - 100 - 1 = 49, 100 - 80 - 1
        // = 19 and 100 + 20 + 1 = 121. To the right the panel starts directly at 150 + 50 = 200.
        // In the last row x = 350 would end at 450, so it is pulled back to 400 - 100 = 300.
        QRect ziel;
    } cases[] = {
        { "left without room turns right", QRect(50, 0, 100, 80), eAnimRichtungNachLinks,
            eAnimRichtungNachUnten, QRect(150, 100, 50, 20), eAnimRichtungNachRechts,
            QRect(200, 100, 100, 80) },
        { "right, extending upwards", QRect(0, 0, 100, 80), eAnimRichtungNachRechts, eAnimRichtungNachOben,
            QRect(150, 100, 50, 20), eAnimRichtungNachRechts, QRect(200, 40, 100, 80) },
        { "left, extending downwards", QRect(250, 0, 100, 80), eAnimRichtungNachLinks, eAnimRichtungNachUnten,
            QRect(150, 100, 50, 20), eAnimRichtungNachLinks, QRect(49, 100, 100, 80) },
        { "down, extending left", QRect(0, 10, 100, 80), eAnimRichtungNachUnten, eAnimRichtungNachLinks,
            QRect(150, 100, 50, 20), eAnimRichtungNachUnten, QRect(100, 121, 100, 80) },
        { "up, extending right", QRect(0, 200, 100, 80), eAnimRichtungNachOben, eAnimRichtungNachRechts,
            QRect(150, 100, 50, 20), eAnimRichtungNachOben, QRect(150, 19, 100, 80) },
        { "down without room turns up", QRect(0, 250, 100, 80), eAnimRichtungNachUnten,
            eAnimRichtungNachRechts, QRect(150, 200, 50, 20), eAnimRichtungNachOben,
            QRect(150, 119, 100, 80) },
        { "down without room either way shrinks", QRect(0, 240, 100, 250), eAnimRichtungNachUnten,
            eAnimRichtungNachRechts, QRect(150, 100, 50, 20), eAnimRichtungNachUnten,
            QRect(150, 121, 100, 10) },
        { "kept inside the right edge", QRect(0, 0, 100, 80), eAnimRichtungNachUnten, eAnimRichtungNachRechts,
            QRect(350, 100, 50, 20), eAnimRichtungNachUnten, QRect(300, 121, 100, 80) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh parent per row keeps one slide from influencing the next. It is declared before
        // its children, so they are destroyed first and detach themselves instead of being deleted
        // by it.
        QWidget parent;
        parent.resize(400, 300);
        QWidget dock(&parent);
        dock.setGeometry(c.dock);
        TpzPanel p(&parent);
        p.setGeometry(c.vorher);
        p.hide();
        p.AnimOpen(c.richtung, &dock, c.ausdehnung);
        EXPECT_EQ(p.animRichtung, c.erwarteteRichtung);
        // Ends the slide at once, so the final geometry can be read without waiting for the
        // animation to run.
        p.BeendeAnimation();
        EXPECT_EQ(p.geometry(), c.ziel);
        // The parent is never shown, so isVisible would be false here; isVisibleTo asks only
        // whether the panel itself is hidden.
        EXPECT_TRUE(p.isVisibleTo(&parent));
        EXPECT_TRUE(p.Shadow());

        p.AnimClose();
        p.BeendeAnimation();
        EXPECT_FALSE(p.isVisibleTo(&parent));
        // Closing must hand back the full size, since a panel left at its collapsed size would
        // have nothing to slide open to next time.
        EXPECT_EQ(p.size(), c.ziel.size()); // ready to open again
    }
}

// Abdunkeln works in place on an image of what lies under the shadow. On white, 58/150 towards
// black gives 255 - 98.6 = 156, and 13/150 gives 255 - 22.1 = 233.
TEST(TpzShadowWindow, DarkensTheAreaUnderIt)
{
    QImage rechts(4, 20, QImage::Format_RGB32);
    rechts.fill(Qt::white);
    // Column 0 is where the darkening is strongest, so an unchanged value here shows that dark
    // pixels are skipped rather than merely darkened a little.
    rechts.setPixel(0, 12, qRgb(0x20, 0x20, 0x20)); // dark: lightness below 58
    TpzShadowWindow::Abdunkeln(rechts, csRight);
    EXPECT_EQ(qRed(rechts.pixel(0, 10)), 156); // next to the control: 58/150 towards black
    EXPECT_EQ(qRed(rechts.pixel(3, 10)), 233); // outer column: 13/150
    EXPECT_EQ(qRed(rechts.pixel(3, 0)), 255); // top-right triangle stays clear
    EXPECT_EQ(qRed(rechts.pixel(0, 12)), 0x20);
    EXPECT_LT(qRed(rechts.pixel(0, 1)), 255); // fades in
    EXPECT_GT(qRed(rechts.pixel(0, 1)), qRed(rechts.pixel(0, 10)));

    QImage unten(30, 4, QImage::Format_RGB32);
    unten.fill(Qt::white);
    // The same profile turned by 90 degrees: row 0 touches the control and gets the value that
    // column 0 gets on the right side.
    TpzShadowWindow::Abdunkeln(unten, csBottom);
    EXPECT_EQ(qRed(unten.pixel(15, 0)), 156);
    EXPECT_EQ(qRed(unten.pixel(0, 3)), 255); // ends cut diagonally
    EXPECT_EQ(qRed(unten.pixel(29, 3)), 255);
}

// The strips are 4 pixels thick and start 4 pixels along the edge. For the panel at (20, 30) sized
// 100 x 50, the right one covers y 34 to 79 and the lower one starts at y 80, reaching x 123. They
// meet at the corner without overlapping, so no pixel is darkened twice.
TEST(TpzShadowWindow, PlacedBesideTheControl)
{
    QWidget parent;
    parent.resize(300, 200);
    TpzPanel p(&parent);
    p.setGeometry(20, 30, 100, 50);
    p.SetShadow(true);
    // The checks below use isVisible, which needs a parent that is really shown.
    parent.show();
    p.ShowShadows();
    ASSERT_NE(p.RechterSchatten(), nullptr);
    EXPECT_EQ(p.RechterSchatten()->geometry(), QRect(120, 34, 4, 46));
    EXPECT_EQ(p.UntererSchatten()->geometry(), QRect(24, 80, 100, 4));
    EXPECT_TRUE(p.RechterSchatten()->isVisible());
    // Switching the shadow off hides the strip but keeps its object, which is why the pointer can
    // still be used.
    p.SetShadow(false);
    EXPECT_FALSE(p.RechterSchatten()->isVisible());

    TpzPanel flach(&parent);
    // Starting 4 pixels down leaves 4 - 4 = 0 rows for the right strip, while the lower one
    // depends on the width alone.
    flach.setGeometry(0, 150, 100, 4); // too low for a right shadow
    flach.SetShadow(true);
    // A child created after its parent was shown stays hidden until it is shown itself.
    flach.show();
    flach.ShowShadows();
    EXPECT_FALSE(flach.RechterSchatten()->isVisible());
    EXPECT_TRUE(flach.UntererSchatten()->isVisible());
}

namespace {

// Three page panels nested in a main window, each with a lighter pattern than the one around it.
// The layout settings and the painter are shared by the whole program, so both are set up before
// and put back after each test.
class Seiten : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first, because it would otherwise undo the background colour set next.
        ToSetups.ResetLayout();
        ToUiAnbindung::Layout().setHintergrundStd_gc(RGB(0x30, 0x60, 0xA0));
        hw.resize(400, 300);
        // The panels belong to their Qt parents and go away with hw, so the raw pointers need no
        // delete.
        ug = new TpzPaintPanel(&hw);
        ug->setGeometry(0, 0, 400, 300);
        ug->SetMuster(ePaintPSeiten);
        innen = new TpzPaintPanel(ug);
        innen->setGeometry(50, 40, 200, 150);
        innen->SetMuster(ePaintPSeitenHell);
        innenInnen = new TpzPaintPanel(innen);
        innenInnen->setGeometry(10, 10, 80, 60);
        innenInnen->SetMuster(ePaintPSeitenHellHell);
        // Makes ug the source of the page background for panels inside this window; the build
        // counters are cleared because the shared painter may have counted in earlier tests.
        paintFkt().SetHauptWin(&hw, ug);
        paintFkt().AufbauS = paintFkt().AufbauL = paintFkt().AufbauLL = 0;
    }
    void TearDown() override
    {
        // The painter outlives the fixture, and hw is destroyed after this method, so the pointers
        // must be withdrawn here or they would dangle.
        paintFkt().SetHauptWin(nullptr, nullptr);
        ToSetups.ResetLayout();
    }
    TpzForm hw;
    TpzPaintPanel* ug = nullptr;
    TpzPaintPanel* innen = nullptr;
    TpzPaintPanel* innenInnen = nullptr;
};

} // namespace

// The probes pick one layer each: (5, 5) lies in ug alone, (55, 45) in innen but before
// innenInnen, which starts at 50 + 10 = 60 and 40 + 10 = 50, and (70, 60) in innenInnen.
TEST_F(Seiten, NestedPanelsShareOneBackgroundBuiltOncePerChange)
{
    const QImage a = hw.grab().toImage();
    // Nothing changed since the first grab, so this one must reuse the built pages: the counters
    // stay at 1 and the images are identical.
    const QImage b = hw.grab().toImage();
    EXPECT_EQ(paintFkt().AufbauS, 1);
    EXPECT_EQ(paintFkt().AufbauL, 1);
    EXPECT_EQ(paintFkt().AufbauLL, 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(panelHex(a.pixel(5, 5)), panelHex(panelQ(RGB(0x30, 0x60, 0xA0))));
    // The light page last built from a page panel holds the background colour.
    EXPECT_EQ(panelHex(a.pixel(55, 45)), panelHex(panelQ(RGB(0x30, 0x60, 0xA0))));
    // The lightest page is the background lightened by 30 %.
    EXPECT_EQ(
        panelHex(a.pixel(70, 60)), panelHex(panelQ(grafik().GetColorProzent_gc(RGB(0x30, 0x60, 0xA0), 30))));

    ToUiAnbindung::Layout().setHintergrundStd_gc(RGB(0xE0, 0xE0, 0xD0));
    const QImage c = hw.grab().toImage();
    EXPECT_EQ(paintFkt().AufbauS, 2);
    EXPECT_EQ(panelHex(c.pixel(5, 5)), panelHex(panelQ(RGB(0xE0, 0xE0, 0xD0))));
    // A further grab with the new colour must not build again, so the count stays at 2.
    hw.grab();
    EXPECT_EQ(paintFkt().AufbauS, 2);

    // Forces one rebuild although the colour is the same; the paint clears the flag, otherwise
    // each later paint would build anew.
    ug->forcewechsel = true;
    hw.grab();
    EXPECT_EQ(paintFkt().AufbauS, 3);
    EXPECT_FALSE(ug->forcewechsel);
}

TEST_F(Seiten, PatternsOutsideThePageBackground)
{
    // No pattern of the painter's: the own-panel look, then OnPaint.
    TpzPaintPanel eigen(&hw);
    eigen.setGeometry(0, 0, 40, 30);
    eigen.SetColor(RGB(0x12, 0x34, 0x56));
    eigen.BevelOuter = bvNone;
    int gemalt = 0;
    eigen.OnPaint = [&gemalt] { ++gemalt; };
    const QImage e = eigen.grab().toImage();
    EXPECT_EQ(panelHex(e.pixel(20, 15)), panelHex(panelQ(RGB(0x12, 0x34, 0x56))));
    EXPECT_EQ(gemalt, 1);

    // A page panel on a separate visible dialog gets nothing painted, and no own-panel look.
    TpzForm dialog;
    dialog.resize(100, 100);
    dialog.show();
    TpzPaintPanel fremd(&dialog);
    fremd.setGeometry(0, 0, 50, 50);
    QImage leer(50, 50, QImage::Format_RGB32);
    // Magenta marks untouched pixels. Paint still returns true, so true means the pattern was
    // dealt with, not that something was drawn.
    leer.fill(Qt::magenta);
    {
        // The inner scope ends the painter before the image is read.
        QPainter p(&leer);
        EXPECT_TRUE(paintFkt().Paint(ePaintPSeiten, eThemaMusterIDNone, &fremd, p));
    }
    EXPECT_EQ(leer.pixel(25, 25), QColor(Qt::magenta).rgb());

    // Fill only: a plain rectangle in the brush colour.
    TpzPaintPanel voll(&hw);
    voll.setGeometry(0, 0, 40, 30);
    voll.SetColor(RGB(0x40, 0x80, 0x20));
    voll.SetMuster(ePaintPAbgerundetUG);
    voll.RundungOhneRahmen = true;
    const QImage v = voll.grab().toImage();
    EXPECT_EQ(panelHex(v.pixel(0, 0)), panelHex(panelQ(RGB(0x40, 0x80, 0x20))));

    // Rounded on top, square at the bottom.
    voll.RundungOhneRahmen = false;
    voll.SetMuster(ePaintPAbgerundetUGO);
    const QImage o = voll.grab().toImage();
    EXPECT_EQ(panelHex(o.pixel(1, 1)), panelHex(panelQ(ColorToRGB(clBtnFace)))); // outside the rounded corner
    // A dark panel colour is framed 50 % darker (a light one 10 %).
    const QRgb rahmen = panelQ(grafik().GetColorProzent_gc(RGB(0x40, 0x80, 0x20), -50));
    EXPECT_EQ(panelHex(o.pixel(1, 29)), panelHex(rahmen)); // square corner drawn in the frame colour
    EXPECT_EQ(panelHex(o.pixel(20, 15)), panelHex(panelQ(RGB(0x40, 0x80, 0x20))));
}

TEST_F(Seiten, APartRepaintedEqualsTheSamePartOfTheWholePanel)
{
    // A paint of part of a panel (a box changing over it) gives exactly the pixels a paint of the
    // whole panel gives there: patterns, nested pages, rounded corners, frames and bevels.
    TpzPaintPanel rund(innen);
    // Inside innen at (50, 40), this puts the panel at (150, 60) in window coordinates, where some
    // of the parts below cut through it. Both extra panels are locals and are destroyed before the
    // fixture's window, so their parents do not delete them.
    rund.setGeometry(100, 20, 70, 50);
    rund.SetColor(RGB(0x40, 0x80, 0x20));
    rund.SetMuster(ePaintPAbgerundetUGO);
    TpzPanel kante(ug);
    kante.setGeometry(280, 200, 90, 70);
    kante.SetColor(clWhite);
    kante.SetLightColor(clRed);
    kante.SetShadowColor(clBlue);
    const QImage ganz = hw.grab().toImage();
    // The parts are in window coordinates. The first is the whole window; (3, 7, 61, 45) ends at
    // (63, 51) and just catches the corner of innenInnen at (60, 50); two cut opposite corners of
    // kante; the last is a single pixel column through innen and rund.
    for (const QRect teil :
        { QRect(0, 0, 400, 300), QRect(3, 7, 61, 45), QRect(55, 43, 140, 20), QRect(148, 60, 30, 35),
            QRect(275, 190, 50, 50), QRect(365, 265, 35, 35), QRect(199, 1, 1, 298) }) {
        SCOPED_TRACE(
            testing::Message() << teil.x() << "," << teil.y() << " " << teil.width() << "x" << teil.height());
        QImage bild(hw.size(), QImage::Format_ARGB32_Premultiplied);
        // A pixel that the partial paint leaves out stays magenta and counts as wrong.
        bild.fill(Qt::magenta);
        // The target offset equals the part's corner, so the part lands at its own place and the
        // same x and y address both images.
        hw.render(&bild, teil.topLeft(), QRegion(teil));
        const QImage soll = ganz.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Differences are counted instead of checked singly, because the whole window alone would
        // give 400 x 300 = 120000 checks.
        int falsch = 0;
        // QRect's bottom and right are the last row and column inside the rectangle, hence the
        // inclusive comparison.
        for (int y = teil.top(); y <= teil.bottom(); ++y)
            for (int x = teil.left(); x <= teil.right(); ++x)
                falsch += bild.pixel(x, y) != soll.pixel(x, y);
        EXPECT_EQ(falsch, 0);
    }
}
