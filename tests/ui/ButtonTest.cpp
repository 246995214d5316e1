// The own push button: kinds, automatic width, clicks with modal result, menu and split
// buttons, and what it paints.
#include "base/ToWinskal.h"
#include "ui/ToBildressourcen.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzForm.h"
#include "ui/TpzPanel.h"
#include "ui/UiHooks.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace TColors;

namespace {

std::string btnStr(const QString& s)
{
    return s.toStdString();
}

// Closes every visible pop-up menu, so that no test leaves one open for the next.
void btnSchliesseMenues()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            m->close();
}

} // namespace

TEST(TpzBitBtnKind, KindSetsCaptionRolesAndModalResult)
{
    struct Case
    {
        TpzBitBtnKind kind;
        const char* caption; // the caption after setting the kind on a button captioned "vorher"
        bool istDefault;
        bool cancel;
        int modalResult;
        QSize glyph;
    };
    const Case cases[] = {
        { bkOK, "OK", true, false, 1, QSize(48, 24) },
        { bkCancel, "Abbrechen", false, true, 2, QSize(48, 24) },
        { bkHelp, "&Hilfe", false, false, 0, QSize(48, 24) },
        { bkYes, "&Ja", true, false, 6, QSize(48, 24) },
        { bkNo, "&Nein", false, true, 7, QSize(48, 24) },
        { bkAbort, "Abbruch", false, false, 3, QSize(48, 24) },
        { bkAll, "&Alles", false, false, 12, QSize(48, 24) },
        { bkWeiter, "&Weiter", false, false, 15, QSize(48, 24) },
        { bkZurueck, "&Zurück", false, false, 16, QSize(48, 24) },
        { bkEdit, "&Eigenschaften", false, false, 17, QSize(48, 24) },
        { bkUebernahme, "&Übernehmen", true, false, 1, QSize(48, 24) },
        { bkZusatz, "&Zusatz-|funktionen", false, false, 0, QSize(48, 24) },
        { bkSuche, "&erweiterte|Suche", false, false, 0, QSize(48, 24) },
        { bkGHelp, "&Hilfe", false, false, 0, QSize(64, 32) },
        { bkGSuche, "&erweiterte Suche", false, false, 0, QSize(64, 32) },
        { bkGLabel, "&QSL-Label", false, false, 0, QSize(64, 32) },
        // The small kinds empty the caption.
        { bkKReset, "", false, false, 0, QSize(30, 15) },
        { bkKEditUp, "", false, false, 0, QSize(30, 15) },
        // These leave the caption and share another kind's glyph.
        { bkExportWeb, "vorher", false, false, 0, QSize(48, 24) },
        { bkSpeichernAlsDatei, "vorher", false, false, 0, QSize(48, 24) },
        { bkGSpalten, "vorher", false, false, 0, QSize(64, 32) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        QWidget host;
        TpzBitBtn b(&host);
        b.SetCaption(QStringLiteral("vorher"));
        b.SetpzKind(c.kind);
        EXPECT_EQ(btnStr(b.Caption()), c.caption);
        EXPECT_EQ(b.Default(), c.istDefault);
        EXPECT_EQ(b.Cancel(), c.cancel);
        EXPECT_EQ(b.ModalResult(), c.modalResult);
        EXPECT_EQ(b.Glyph().size(), c.glyph);
        EXPECT_EQ(b.NumGlyphs(), 2);
        EXPECT_EQ(b.pzKindDk5(), c.kind);
        EXPECT_EQ(b.pzKind(), c.kind);
    }
}

TEST(TpzBitBtnKind, EveryKindWithAGlyphHasOne)
{
    int mitGlyph = 0;
    for (int k = 1; k < TpzBitBtnKindAnzahl; ++k) {
        const auto kind = TpzBitBtnKind(k);
        const QString name = TpzBitBtn::KindGlyphName(kind);
        if (name.isEmpty())
            continue;
        ++mitGlyph;
        SCOPED_TRACE(btnStr(name));
        const QImage g = TpzBitBtn::KindGlyph(kind);
        ASSERT_FALSE(g.isNull());
        EXPECT_EQ(g.width(), 2 * g.height());
    }
    // Kinds 1 to 61 by the naming rule, three export kinds and the column kind.
    EXPECT_EQ(mitGlyph, 61 + 3 + 1);
}

TEST(TpzBitBtnKind, LookKindStaysAndHandGlyphMakesCustom)
{
    TpzBitBtn b;
    b.SetpzKindDk5(bkGOK);
    b.SetpzKind(bkOK);
    EXPECT_EQ(b.pzKindDk5(), bkGOK);
    EXPECT_EQ(b.pzKind(), bkOK);

    QImage eigen(16, 16, QImage::Format_ARGB32);
    eigen.fill(Qt::red);
    b.SetGlyph(eigen);
    EXPECT_EQ(b.pzKind(), bkCustom);
    EXPECT_EQ(b.NumGlyphs(), 1);
    // The roles stay as the kind left them.
    EXPECT_TRUE(b.Default());
}

TEST(TpzBitBtnAutoWidth, TextsMeasured)
{
    struct Case
    {
        const char* caption;
        const char* text;
        const char* tail;
    };
    const Case cases[] = {
        { "&Zusatz-|funktionen", "Zusatz-", "funktionen" },
        { "&Neu", "Neu", "" },
        { "Rock && Roll", "Rock && Roll", "" }, // "&&" keeps its ampersands
        { "a|b|c", "a", "b|c" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const auto t = TpzBitBtn::AutoWidthText(QString::fromUtf8(c.caption));
        EXPECT_EQ(btnStr(t.text), c.text);
        EXPECT_EQ(btnStr(t.tail), c.tail);
    }
}

TEST(TpzBitBtnAutoWidth, WidthRule)
{
    struct Case
    {
        const char* name;
        TpzBitBtn::AutoWidthEingabe e;
        int w;
    };
    auto eingabe = [](int v, int textWidth) {
        TpzBitBtn::AutoWidthEingabe e;
        e.v = v;
        e.pzTextWidth = textWidth;
        return e;
    };
    Case cases[] = {
        // The example: text drawn 80 wide, 10 more, glyph left with spacing 4: 80 + 10 + 4 + 24.
        { "drawn width", eingabe(10, 80), 118 },
        { "measured", eingabe(10, 0), 50 + 10 + 4 + 24 },
        { "measured tail wider", eingabe(10, 0), 70 + 10 + 4 + 24 },
        { "menu arrow", eingabe(10, 0), 50 + 10 + 12 + 4 + 24 },
        { "no form", eingabe(10, 0), 4 + 24 },
        { "glyph right", eingabe(10, 80), 90 },
        { "picture wider", eingabe(10, 0), 200 + 10 },
        { "picture narrower", eingabe(10, 80), 80 + 10 + 4 + 24 + 10 },
    };
    for (Case& c : cases) {
        c.e.kannMessen = true;
        c.e.textBreite = 50;
    }
    cases[2].e.hatTail = true;
    cases[2].e.tailBreite = 70;
    cases[3].e.menue = true;
    cases[4].e.kannMessen = false;
    cases[5].e.glyphLinks = false;
    cases[6].e.bildBreite = 200;
    cases[7].e.bildBreite = 32;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TpzBitBtn::BerechneAutoWidth(c.e), c.w);
    }
}

TEST(TpzBitBtnAutoWidth, ButtonTakesTheWidth)
{
    QWidget host;
    TpzBitBtn b(&host);
    b.SetCaption(QStringLiteral("&Neu"));
    b.pzTextWidth = 80;
    b.SetpzautoWidth(10);
    EXPECT_EQ(b.width(), 118);

    // Before its first drawing the two-line caption measures its wider line.
    TpzBitBtn z(&host);
    z.SetpzKind(bkZusatz);
    z.SetpzautoWidth(10);
    const QFontMetrics fm(z.font());
    const int breiter = qMax(
        fm.horizontalAdvance(QStringLiteral("Zusatz-")), fm.horizontalAdvance(QStringLiteral("funktionen")));
    EXPECT_EQ(z.width(), breiter + 10 + 4 + 24);

    // Drawing records the caption's width; a reset measures anew.
    z.grab();
    EXPECT_GT(z.pzTextWidth, 0);
    z.resetpztextwidth();
    EXPECT_EQ(z.pzTextWidth, 0);
}

TEST(TpzBitBtnClick, ModalResultClosesTheDialogAfterTheHandlers)
{
    QDialog dlg;
    dlg.setModal(true);
    dlg.resize(300, 100);
    TpzBitBtn ok(&dlg);
    ok.SetpzKind(bkOK);
    ok.setGeometry(10, 10, 100, 35);
    bool sichtbarImHandler = false;
    QObject::connect(&ok, &QPushButton::clicked, &dlg, [&] { sichtbarImHandler = dlg.isVisible(); });
    dlg.show();
    QTest::mouseClick(&ok, Qt::LeftButton, {}, QPoint(50, 17));
    EXPECT_TRUE(sichtbarImHandler);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 1);
}

TEST(TpzBitBtnClick, EscapeClicksTheCancelButton)
{
    QDialog dlg;
    dlg.setModal(true);
    TpzBitBtn ok(&dlg);
    ok.SetpzKind(bkOK);
    TpzBitBtn abbrechen(&dlg);
    abbrechen.SetpzKind(bkCancel);
    abbrechen.move(100, 0);
    dlg.show();
    dlg.activateWindow();
    if (!QTest::qWaitForWindowActive(&dlg))
        GTEST_SKIP() << "the platform does not activate windows";
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 2);
}

TEST(TpzBitBtnClick, CloseKindClosesItsWindow)
{
    QWidget fenster;
    TpzBitBtn b(&fenster);
    b.SetpzKind(bkClose);
    int klicks = 0;
    QObject::connect(&b, &QPushButton::clicked, [&] { ++klicks; });
    fenster.show();
    QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_EQ(klicks, 1);
}

TEST(TpzBitBtnClick, HelpKindCallsTheHelpOfItsContext)
{
    QWidget fenster;
    fenster.setProperty("HelpContext", 4711);
    QWidget panel(&fenster);
    TpzBitBtn b(&panel);
    b.SetpzKind(bkHelp);
    int gerufen = 0;
    {
        UiHooks::Scoped hilfe(TUiHooks { .hilfe = [&](int ctx) { gerufen = ctx; } });
        b.Click();
    }
    EXPECT_EQ(gerufen, 4711);

    // Without a context the button acts as a plain button.
    QWidget ohne;
    TpzBitBtn h(&ohne);
    h.SetpzKind(bkHelp);
    int klicks = 0;
    QObject::connect(&h, &QPushButton::clicked, [&] { ++klicks; });
    h.Click();
    EXPECT_EQ(klicks, 1);
}

TEST(TpzBitBtnMenu, MenuOnlyButtonOpensItsMenuOnAnyPress)
{
    QWidget fenster;
    fenster.resize(300, 200);
    TpzBitBtn b(&fenster);
    b.setGeometry(10, 10, 100, 35);
    QMenu menue;
    menue.addAction(QStringLiteral("Eins"));
    b.SetpzMenue(&menue);
    fenster.show();
    EXPECT_FALSE(b.HatOnClick());
    EXPECT_FALSE(b.IstSplitButton());
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(menue.isVisible());
    // Below the button's lower-left corner.
    const QPoint unten = b.mapToGlobal(QPoint(0, b.height()));
    EXPECT_NEAR(menue.pos().x(), unten.x(), 2);
    EXPECT_NEAR(menue.pos().y(), unten.y(), 2);
    btnSchliesseMenues();
}

TEST(TpzBitBtnMenu, SplitButtonOpensItsMenuOnlyFromTheArrow)
{
    QWidget fenster;
    fenster.resize(300, 200);
    TpzBitBtn b(&fenster);
    b.setGeometry(10, 10, 100, 35);
    QMenu menue;
    menue.addAction(QStringLiteral("Eins"));
    b.SetpzMenue(&menue);
    int klicks = 0;
    QObject::connect(&b, &QPushButton::clicked, [&] { ++klicks; });
    fenster.show();
    ASSERT_TRUE(b.IstSplitButton());

    struct Case
    {
        int x;
        bool menue;
    };
    // The arrow part is the rightmost 12 pixels: 100 − 13 < x < 100.
    const Case cases[] = { { 50, false }, { 87, false }, { 88, true }, { 99, true }, { 5, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        klicks = 0;
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(c.x, 17));
        EXPECT_EQ(menue.isVisible(), c.menue);
        EXPECT_EQ(klicks, c.menue ? 0 : 1);
        btnSchliesseMenues();
    }
}

TEST(TpzBitBtnPaint, FlatBackgroundInTheParentsColour)
{
    TpzPanel panel;
    panel.resize(200, 100);
    panel.SetColor(RGB(0x20, 0x80, 0x40));
    TpzBitBtn b(&panel);
    b.setGeometry(10, 10, 100, 35);
    b.SetCaption(QStringLiteral("x"));
    const QImage img = b.grab().toImage();
    // Left of the centred caption only the background shows.
    EXPECT_EQ(img.pixelColor(3, 17), QColor(0x20, 0x80, 0x40));
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0x20, 0x80, 0x40));

    // An own colour replaces the parent's.
    b.SetpznichtTransparent(true);
    b.SetpznichtTransparentColor(RGB(0xFF, 0xFF, 0xEF));
    EXPECT_EQ(b.grab().toImage().pixelColor(3, 17), QColor(0xFF, 0xFF, 0xEF));
}

TEST(TpzBitBtnPaint, HoverRaisesAndPressSinksTheFrame)
{
    QWidget host;
    host.resize(200, 100);
    TpzBitBtn b(&host);
    b.setGeometry(10, 10, 100, 35);
    const QColor hell = toQColor(clBtnHighlight);
    const QColor dunkel = toQColor(clBtnShadow);
    ASSERT_NE(hell, dunkel);

    // Flat: no edge.
    QImage img = b.grab().toImage();
    EXPECT_NE(img.pixelColor(0, 0), hell);
    EXPECT_NE(img.pixelColor(99, 34), dunkel);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(15, 15));
    QApplication::sendEvent(&b, &enter);
    img = b.grab().toImage();
    EXPECT_EQ(img.pixelColor(0, 0), hell);
    EXPECT_EQ(img.pixelColor(99, 34), dunkel);

    b.setDown(true);
    img = b.grab().toImage();
    EXPECT_EQ(img.pixelColor(0, 0), dunkel);
    EXPECT_EQ(img.pixelColor(99, 34), hell);
    b.setDown(false);

    // Without frames on hover nothing is raised.
    b.pzFlatBeiMouseover = true;
    img = b.grab().toImage();
    EXPECT_NE(img.pixelColor(0, 0), hell);
}

TEST(TpzBitBtnPaint, ClearBrushLetsThePatternShowThrough)
{
    // A parent that paints a pattern different from its palette colour.
    struct MusterFlaeche : QWidget
    {
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.fillRect(rect(), QColor(0, 0, 200));
        }
    } flaeche;
    flaeche.resize(200, 100);
    QPalette pal = flaeche.palette();
    pal.setColor(QPalette::Window, Qt::white);
    flaeche.setPalette(pal);
    TpzBitBtn b(&flaeche);
    b.setGeometry(10, 10, 100, 35);
    EXPECT_EQ(flaeche.grab().toImage().pixelColor(10 + 5, 10 + 17), QColor(Qt::white));
    b.zeigehauptuntergrund_startseiten = 2;
    EXPECT_EQ(flaeche.grab().toImage().pixelColor(10 + 5, 10 + 17), QColor(0, 0, 200));
}

TEST(TpzBitBtnPaint, MenuArrowOfSplitAndMenuOnlyButton)
{
    QWidget host;
    host.resize(200, 100);
    QPalette pal = host.palette();
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Window, Qt::white);
    host.setPalette(pal);
    TpzBitBtn b(&host);
    b.setGeometry(0, 0, 100, 36);
    QMenu menue;
    b.SetpzMenue(&menue);

    // Menu only: the five lines start at top + 6, the widest 9 pixels from x0 − 2.
    QImage img = b.grab().toImage();
    const int x0 = 100 - 12;
    EXPECT_EQ(img.pixelColor(x0 - 2, 6), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(x0 + 6, 6), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(x0 + 7, 6), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(x0 + 2, 10), QColor(Qt::black));

    // Split: centred vertically, tip at cy + 2.
    QObject::connect(&b, &QPushButton::clicked, [] {});
    img = b.grab().toImage();
    const int cy = 36 / 2;
    EXPECT_EQ(img.pixelColor(x0, cy - 2), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(x0 + 8, cy - 2), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(x0 + 4, cy + 2), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(x0 + 4, cy + 3), QColor(Qt::white));

    // No arrow when asked for none.
    b.OhnePfeil = true;
    img = b.grab().toImage();
    EXPECT_EQ(img.pixelColor(x0 + 4, cy + 2), QColor(Qt::white));
}

TEST(TpzBitBtnPaint, DisabledPictureIsFaded)
{
    QImage bild(24, 24, QImage::Format_ARGB32);
    bild.fill(QColor(200, 0, 0));
    const QImage blass = TpzBitBtn::FadedCopy(bild);
    EXPECT_EQ(qAlpha(blass.pixel(5, 5)), 255 / 3);
    EXPECT_EQ(qRed(blass.pixel(5, 5)), 200);

    // A palette picture keeps its opacity.
    QImage palette = bild.convertToFormat(QImage::Format_Indexed8);
    EXPECT_EQ(qAlpha(TpzBitBtn::FadedCopy(palette).pixel(5, 5)), 255);

    // Assigned directly, the faded copy follows at the next paint.
    QWidget host;
    host.resize(200, 100);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, Qt::white);
    host.setPalette(pal);
    TpzBitBtn b(&host);
    b.setGeometry(0, 0, 60, 40);
    b.fImageNormal = bild;
    QImage img = b.grab().toImage();
    const QPoint mitte(30, 20); // no caption: the picture is centred
    EXPECT_EQ(img.pixelColor(mitte), QColor(200, 0, 0));
    b.setEnabled(false);
    img = b.grab().toImage();
    const QColor aus = img.pixelColor(mitte);
    // One third of red over white.
    EXPECT_NEAR(aus.green(), 255 - 255 / 3, 3);
    EXPECT_NEAR(aus.red(), 255 - (255 - 200) / 3, 3);

    // Deactivated looks disabled while staying enabled; a symbol-font button draws no picture.
    b.setEnabled(true);
    b.SetpzDeaktiviert(true);
    EXPECT_EQ(b.ButtonState(), bsDisabled);
    EXPECT_TRUE(b.isEnabled());
    b.SetpzDeaktiviert(false);
    b.pzVirtSchrift = true;
    EXPECT_EQ(b.grab().toImage().pixelColor(mitte), QColor(Qt::white));
}

TEST(TpzBitBtnPaint, ImageListPictureByName)
{
    QWidget host;
    host.resize(200, 100);
    TpzBitBtn b(&host);
    b.setGeometry(0, 0, 40, 40);
    b.pzVirtSchrift = true;
    b.SetImages(ToBildressourcen::instance().virtualimagelistrechts_15());
    b.SetImageName(QStringLiteral("lupe_rechts_dgrau"));
    const QImage img = b.grab().toImage();
    int dunkel = 0;
    for (int y = 12; y < 28; ++y)
        for (int x = 12; x < 28; ++x)
            if (img.pixelColor(x, y).lightness() < 128)
                ++dunkel;
    EXPECT_GT(dunkel, 5);
}

TEST(TpzBitBtnPaint, MarginBelowMinusOneIsRefused)
{
    TpzBitBtn b;
    b.SetMargin(4);
    b.SetMargin(-2);
    EXPECT_EQ(b.Margin(), 4);
    b.SetMargin(-1);
    EXPECT_EQ(b.FMargin, -1);
}

TEST(TpzBitBtnPaint, DisabledCaptionIsPlainGrey)
{
    QWidget host;
    host.resize(200, 100);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::black);
    host.setPalette(pal);
    TpzBitBtn b(&host);
    b.setGeometry(0, 0, 120, 35);
    b.SetCaption(QStringLiteral("MWMW"));
    auto dunkelstes = [&] {
        const QImage img = b.grab().toImage();
        int l = 255;
        for (int y = 2; y < 33; ++y)
            for (int x = 2; x < 118; ++x)
                l = qMin(l, img.pixelColor(x, y).lightness());
        return l;
    };
    EXPECT_LT(dunkelstes(), 40);
    b.setEnabled(false);
    // No etched copy, nothing darker than the grey.
    EXPECT_NEAR(dunkelstes(), 128, 2);
    // Also for the default button, whose caption is bold.
    b.SetDefault(true);
    EXPECT_NEAR(dunkelstes(), 128, 2);
}

TEST(TpzBitBtnClick, DefaultStaysWhenTheFocusMoves)
{
    QDialog dlg;
    TpzBitBtn ok(&dlg);
    ok.SetpzKind(bkOK);
    TpzBitBtn andere(&dlg);
    andere.move(100, 0);
    dlg.show();
    andere.setFocus();
    EXPECT_TRUE(ok.Default());
    EXPECT_FALSE(andere.Default());
    // The default look goes to the focused push button meanwhile.
    EXPECT_FALSE(ok.IstFokussiert() && andere.hasFocus());
}

TEST(TpzBitBtnPaint, DeactivatedKindGlyphShowsNormalImageWhileHovered)
{
    QWidget host;
    host.resize(200, 100);
    TpzBitBtn b(&host);
    b.setGeometry(0, 0, 110, 35);
    b.SetpzKind(bkOK);
    auto gruenePixel = [&] {
        const QImage img = b.grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.green() > c.red() + 40 && c.green() > c.blue() + 40)
                    ++n;
            }
        return n;
    };
    EXPECT_GT(gruenePixel(), 10);
    b.SetpzDeaktiviert(true);
    EXPECT_EQ(gruenePixel(), 0);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&b, &enter);
    EXPECT_GT(gruenePixel(), 10);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&b, &leave);
    EXPECT_EQ(gruenePixel(), 0);
    // Disabled: the disabled image, hover or not.
    b.SetpzDeaktiviert(false);
    b.setEnabled(false);
    EXPECT_EQ(gruenePixel(), 0);
}

TEST(TpzBitBtnPaint, PictureGrowsAboveNinetySixDpi)
{
    QImage rot(24, 24, QImage::Format_ARGB32);
    rot.fill(QColor(255, 0, 0));
    auto roteBreite = [&](int dpi) {
        Winskal.setBildschirmAufloesungDC(dpi);
        TpzForm f;
        f.Form_dpiwurdegesetzt = true;
        f.PixelsPerInch = dpi;
        f.Scaled = true;
        f.Form_warscaled = true;
        f.resize(300, 100);
        TpzBitBtn b(&f);
        b.setGeometry(0, 0, 150, 60);
        b.SetCaption(QStringLiteral("OK"));
        b.SetImageNormal(rot);
        const QImage img = b.grab().toImage();
        int breiteste = 0;
        for (int y = 0; y < img.height(); ++y) {
            int n = 0;
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    ++n;
            }
            breiteste = qMax(breiteste, n);
        }
        return breiteste;
    };
    EXPECT_EQ(roteBreite(96), 24);
    // 100 becomes 150 on the form: with a caption 1.05 times the picture, 25 pixels.
    const int gross = roteBreite(144);
    Winskal.setBildschirmAufloesungDC(96);
    EXPECT_EQ(gross, 25);
}

TEST(TpzBitBtnPaint, OwnFrameColourClosesItsCorners)
{
    QWidget host;
    host.resize(200, 100);
    TpzBitBtn b(&host);
    b.setGeometry(0, 0, 100, 35);
    b.SetCaption(QStringLiteral("x"));
    b.SetpznichtTransparent(true);
    b.SetpznichtTransparentColor(RGB(0xFF, 0xFF, 0xE0));
    b.SetpznichtTransparentRahmenColor(RGB(0x40, 0x80, 0xC0));
    const QImage img = b.grab().toImage();
    const QColor rahmen(0x40, 0x80, 0xC0);
    // The frame is closed at every corner, also at the pixel inside the outer corner.
    for (const QPoint pt : { QPoint(0, 0), QPoint(1, 1), QPoint(98, 1), QPoint(1, 33), QPoint(98, 33),
             QPoint(2, 17), QPoint(50, 2), QPoint(97, 17), QPoint(50, 32) }) {
        SCOPED_TRACE(testing::Message() << pt.x() << "," << pt.y());
        EXPECT_EQ(img.pixelColor(pt), rahmen);
    }
    // Inside the frame the own colour.
    EXPECT_EQ(img.pixelColor(10, 10), QColor(0xFF, 0xFF, 0xE0));
}

TEST(TpzBitBtnPaint, FocusRectangleIsEveryOtherPixel)
{
    struct Case
    {
        const char* name;
        bool split;
        int rechts; // right edge of the focus rectangle
    };
    const Case cases[] = {
        { "plain", false, 100 - 5 },
        // A split button keeps its arrow part outside the rectangle.
        { "split", true, 100 - 5 - 17 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dlg;
        dlg.resize(200, 100);
        TpzPanel panel(&dlg);
        panel.setGeometry(0, 0, 200, 100);
        panel.SetColor(RGB(0xFF, 0xFF, 0xFF));
        TpzBitBtn b(&panel);
        b.setGeometry(0, 0, 100, 35);
        QMenu menue;
        if (c.split) {
            b.SetpzMenue(&menue);
            QObject::connect(&b, &QPushButton::clicked, [] {});
        }
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        b.setFocus();
        if (!b.hasFocus())
            GTEST_SKIP() << "the platform gives no focus";
        const QImage img = b.grab().toImage();
        const QColor punkt = toQColor(clWindowFrame);
        const QColor weiss(Qt::white);
        // Top edge at y = 4 from x = 4: dots on every other pixel, ending at the right edge.
        for (int x = 4; x <= c.rechts; ++x) {
            SCOPED_TRACE(x);
            EXPECT_EQ(img.pixelColor(x, 4), (x % 2 == 0) ? punkt : weiss);
        }
        EXPECT_EQ(img.pixelColor(c.rechts + 1, 4 + 1), weiss);
        EXPECT_EQ(img.pixelColor(c.rechts, 4 + 1 + (c.rechts + 5) % 2), punkt);
        // Left edge likewise.
        for (int y = 4; y <= 30; ++y) {
            SCOPED_TRACE(y);
            EXPECT_EQ(img.pixelColor(4, y), (y % 2 == 0) ? punkt : weiss);
        }
    }
}

TEST(TpzBitBtnSizeHint, SqueezedLayoutKeepsTheWholeCaption)
{
    struct Case
    {
        const char* caption;
        TpzBitBtnKind kind;
        bool istDefault;
        bool menue;
        bool split;
    };
    const Case faelle[] = {
        { "Programm mit gewählten Einstellungen starten", bkCustom, false, false, false },
        { nullptr, bkCancel, false, false, false },
        { "&Übernehmen", bkUebernahme, true, false, false },
        { "Standardeinstellung", bkCustom, false, true, false },
        { "Beenden und Morvath starten", bkCustom, false, true, true },
        { "Zusatz-|funktionen", bkCustom, false, false, false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.caption ? c.caption : "kind caption");
        QWidget host;
        auto* l = new QHBoxLayout(&host);
        auto* b = new TpzBitBtn(&host);
        b->SetpzKind(c.kind);
        if (c.caption)
            b->SetCaption(QString::fromUtf8(c.caption));
        b->SetDefault(c.istDefault);
        QMenu menue;
        menue.addAction(QStringLiteral("eins"));
        if (c.menue)
            b->SetpzMenue(&menue);
        if (c.split)
            QObject::connect(b, &QPushButton::clicked, [] {});
        l->addWidget(b);
        host.resize(1, 1);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        EXPECT_GE(b->width(), b->minimumSizeHint().width());
        EXPECT_GE(b->minimumSizeHint().width(), 24);
        EXPECT_GE(b->sizeHint().width(), 75);
        EXPECT_GE(b->sizeHint().height(), 35);

        // The caption as drawn is as wide as its widest line: neither wrapped nor cut.
        QFont f = b->font();
        f.setBold(c.istDefault);
        const QFontMetrics fm(f);
        int zeile = 0;
        QString text = b->Caption();
        text.remove(QLatin1Char('&'));
        for (const QString& z : text.split(QLatin1Char('|')))
            zeile = qMax(zeile, fm.horizontalAdvance(z));
        b->grab();
        EXPECT_GE(b->pzTextWidth - (c.menue ? 12 : 0), zeile) << "button " << b->width();
    }
}
