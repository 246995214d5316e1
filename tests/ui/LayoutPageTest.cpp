// Page windows: the bottom area with spacer, gradient and button panel on large and small screens,
// its resize rule, the full-page header, the data-list preparation and the page caption.
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "ui/ToBildressourcen.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayout.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzAlign.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzForm.h"
#include "ui/TpzGradient.h"
#include "ui/TpzPaintPanel.h"
#include "ui/pzTag.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The screen height the small-window rule sees, for ScopedSeam.
std::function<int()>& bildschirmHoehe()
{
    // Returned by reference so that the seam replaces the function inside the layout object. A
    // copy would leave the styling with the real screen height.
    return pzLayout().BildschirmHoehe;
}

// A page window: page panel, header panel, bottom panel with its button panel and two buttons.
class LpForm : public TpzForm
{
public:
    // The nesting matters to the styling: the page panel holds the header and the bottom panel,
    // and the bottom panel holds the button panel and the bevel. Qt parents own all of them.
    LpForm()
    {
        setObjectName(QStringLiteral("LpForm"));
        resize(600, 400);
        pForm = new TpzPaintPanel(this);
        pForm->setObjectName(QStringLiteral("pForm"));
        pForm->setGeometry(0, 0, 600, 400);
        oben = new TpzPanel(pForm);
        oben->setObjectName(QStringLiteral("panelCaption"));
        oben->setGeometry(0, 0, 600, 50);
        // This text does double duty: it becomes the title of the full-page header, and it selects
        // the header picture.
        auto* t = new QLabel(QStringLiteral("Online-Update"), oben);
        t->setObjectName(QStringLiteral("lTitel"));
        unten = new TpzPaintPanel(pForm);
        unten->setObjectName(QStringLiteral("panelunten"));
        unten->setGeometry(0, 300, 600, 50);
        // The bottom and button panels start in two different colours, so the data-list test can
        // tell that both were really set to the common background.
        unten->SetColor(0x00804020);
        buttons = new TpzPaintPanel(unten);
        buttons->setObjectName(QStringLiteral("panelbuttonsdk4"));
        buttons->setGeometry(0, 0, 600, 40);
        buttons->SetColor(0x00202020);
        ok = new TpzBitBtn(buttons);
        ok->SetpzKind(bkOK);
        ok->setGeometry(10, 5, 100, 35);
        schliessen = new TpzBitBtn(buttons);
        schliessen->SetpzKind(bkClose);
        schliessen->setGeometry(120, 5, 100, 35);
        bevel = new QFrame(unten);
        bevel->setFrameShape(QFrame::HLine);
    }
    TpzPaintPanel *pForm, *unten, *buttons;
    TpzPanel* oben;
    TpzBitBtn *ok, *schliessen;
    QFrame* bevel;
};

class LayoutPageTest : public ::testing::Test
{
protected:
    void SetUp() override { ToSetups.ResetLayout(); }
    void TearDown() override { ToSetups.ResetLayout(); }
    void bildschirm(int hoehe)
    {
        // emplace destroys the old seam before it builds the new one, so the previous height is
        // taken back first and seams do not overlap. The height is captured by value because the
        // lambda outlives this call.
        hoeheHook.emplace([hoehe] { return hoehe; });
    }
    // The screen height the test set, until the next or the end of the test.
    std::optional<BaseHooks::ScopedSeam<&bildschirmHoehe>> hoeheHook;
    // One fixed set of arguments for all page tests. The screen height must be set before, since
    // the styling reads it to choose between the large and small measures.
    static void style(LpForm& f)
    {
        pzLayout().FormLayoutDk5(f.bevel, nullptr, f.unten, f.buttons, 0, f.pForm, f.oben, &f, true, true);
    }
    // The spacer is made by the styling, so this returns null for a form that has not been styled.
    static TpzPaintPanel* abstand(LpForm& f)
    {
        return f.unten->findChild<TpzPaintPanel*>(
            QStringLiteral("panelAbstandUnten"), Qt::FindDirectChildrenOnly);
    }
};

} // namespace

TEST_F(LayoutPageTest, BottomAreaOnLargeAndSmallScreens)
{
    struct Case
    {
        int bildschirm;
        int unten;
        int buttonsHoehe;
        int buttonsOben;
        // The button top is the spacer plus the two-pixel gradient: 30 + 2 = 32 on a large screen,
        // 8 + 2 = 10 on a small one. Heights of 649 and 650 mark the border, and 650 already
        // counts as large.
        int abstand;
    } faelle[] = {
        { 1080, 120, 75, 32, 30 },
        { 600, 100, 75, 10, 8 },
        { 649, 100, 75, 10, 8 },
        { 650, 120, 75, 32, 30 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.bildschirm);
        bildschirm(c.bildschirm);
        LpForm f;
        style(f);
        EXPECT_EQ(f.unten->height(), c.unten);
        EXPECT_EQ(f.buttons->height(), c.buttonsHoehe);
        EXPECT_EQ(f.buttons->y(), c.buttonsOben);
        TpzPaintPanel* a = abstand(f);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->height(), c.abstand);
        // Spacer first, the two-pixel white-to-form gradient right under it.
        const auto verlaeufe = f.unten->findChildren<TpzGradient*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(verlaeufe.size(), 1);
        EXPECT_EQ(a->y(), 0);
        // The gradient starts exactly where the spacer ends, and the button panel follows two
        // pixels further down.
        EXPECT_EQ(verlaeufe[0]->y(), c.abstand);
        EXPECT_EQ(verlaeufe[0]->height(), 2);
        EXPECT_EQ(verlaeufe[0]->StartColor(), TColor(0x00FFFFFF));
        EXPECT_EQ(verlaeufe[0]->EndColor(), ToLayoutBasis::Farbe(&f));
        EXPECT_EQ(verlaeufe[0]->Style(), TGradientStyle::gsHorizontal);
    }
}

TEST_F(LayoutPageTest, PatternsButtonsAndHeader)
{
    bildschirm(1080);
    LpForm f;
    style(f);
    EXPECT_EQ(f.pForm->Muster(), ePaintPSeiten);
    EXPECT_EQ(f.unten->Muster(), ePaintPSeitenHell);
    EXPECT_EQ(f.buttons->Muster(), ePaintPSeitenHell);
    // The spacer carries the pattern of the page and not the lighter one of the bottom panel, so
    // it looks like part of the page above.
    EXPECT_EQ(abstand(f)->Muster(), ePaintPSeiten);
    EXPECT_TRUE(f.bevel->isHidden());
    for (TpzBitBtn* b : { f.ok, f.schliessen }) {
        EXPECT_EQ(b->zeigehauptuntergrund_startseiten, 2);
        // The text contrasts with the button panel behind the button, not with a colour of the
        // button itself.
        EXPECT_EQ(ToLayoutBasis::SchriftFarbe(b), grafik().GetColorSchwarzWeiss_gc(f.buttons->Color()));
    }
    // The full-page header: 80 high, the title from the panel's label, a painted page inside.
    EXPECT_EQ(pzLayout().LastGradientPanel.data(), f.oben);
    EXPECT_EQ(f.oben->height(), 80);
    QLabel* titel = pzLayout().LastGradientLabel;
    ASSERT_TRUE(titel);
    EXPECT_EQ(titel->text(), QStringLiteral("Online-Update"));
    // In a full-page header the title sits on a painted page inside the panel, whereas in a plain
    // strip it is a direct child of the strip.
    auto* seite = qobject_cast<TpzPaintPanel*>(titel->parentWidget());
    ASSERT_TRUE(seite);
    EXPECT_EQ(seite->Muster(), ePaintPSeiten);
    EXPECT_EQ(titel->font().pointSize(), 20);
    // The title is set from the lower edge with two pixels to spare: a label 37 high would start
    // at 41 in the 80 high header.
    EXPECT_EQ(titel->y(), 80 - titel->height() - 2);
    for (TpzGradient* g : f.oben->findChildren<TpzGradient*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(g->isHidden());
    // The window caption stays with a full-page header.
    const QImage bild = f.grab().toImage();
    ASSERT_FALSE(bild.isNull());
    const QByteArray ziel = qgetenv("MORVATH_PNG_DIR");
    if (!ziel.isEmpty())
        bild.save(QDir(QString::fromLocal8Bit(ziel)).filePath(QStringLiteral("layout-seite.png")));
}

TEST_F(LayoutPageTest, HeaderPictureByTitle)
{
    bildschirm(1080);
    LpForm f;
    style(f);
    QLabel* bild = nullptr;
    // Pictures are labels too, told apart from text by their vcl property. The search goes through
    // all levels because the header's content lies on the inner page, and hidden pictures are
    // passed over.
    for (QLabel* l : f.oben->findChildren<QLabel*>())
        if (l->property("vcl").toString() == QStringLiteral("TImage") && !l->isHidden())
            bild = l;
    ASSERT_TRUE(bild);
    EXPECT_EQ(bild->property("bildname").toString(), QStringLiteral("imghauptupdatewgross"));
    const QImage erwartet = ToBildressourcen::instance().Bild(QStringLiteral("imghauptupdatewgross"));
    // Makes sure that the comparison below is not between two empty images.
    ASSERT_FALSE(erwartet.isNull());
    EXPECT_EQ(bild->pixmap().toImage(), erwartet);
    // Placed on the header's bottom line, 30 in from the left; the title follows it.
    EXPECT_EQ(bild->geometry(), QRect(30, 30 + 50 - erwartet.height(), erwartet.width(), erwartet.height()));
    EXPECT_EQ(pzLayout().LastGradientLabel->x(), 30 + erwartet.width() + 16);
}

TEST_F(LayoutPageTest, PicturePanel)
{
    TpzForm f;
    auto* p = new TpzPanel(&f);
    p->setGeometry(0, 0, 120, 300);
    // Pure blue, as the highest of the three colour bytes is blue in a TColor. The pixel check
    // below expects it as QColor(0, 0, 255).
    p->SetColor(0x00FF0000);
    pzLayout().ImageLinksDk5(&f, p, true);
    auto* bild = p->findChild<QLabel*>();
    ASSERT_TRUE(bild);
    EXPECT_EQ(bild->geometry(), QRect(0, 0, 120, 300));
    EXPECT_TRUE(bild->hasScaledContents());
    // The panel's blue with the gradient's sheen over it: lighter at the top, plain at the bottom.
    const QImage b = bild->pixmap().toImage();
    EXPECT_EQ(b.pixelColor(60, 299), QColor(0, 0, 255));
    // Blue is already at its maximum, so the lighter sheen can show only in red and green. The
    // last row, 299, has none of it left.
    EXPECT_GT(b.pixelColor(60, 0).red(), 0x30);
    EXPECT_EQ(b.pixelColor(60, 0).blue(), 255);
}

TEST_F(LayoutPageTest, StylingAgainAddsNoSecondGradient)
{
    bildschirm(1080);
    LpForm f;
    style(f);
    // A window can be styled more than once, so the second pass has to reuse the spacer and
    // gradient of the first instead of stacking new ones.
    style(f);
    EXPECT_EQ(f.unten->findChildren<TpzGradient*>(Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(f.unten->findChildren<TpzPaintPanel*>(QStringLiteral("panelAbstandUnten")).size(), 1);
}

TEST_F(LayoutPageTest, BottomPanelOnResize)
{
    struct Case
    {
        int bildschirm;
        int hoehe;
        int unten;
        int buttonsOben;
        // The requested height less 45 in each row, for example 170 - 45 = 125, even where the
        // bottom panel itself is cut to 100.
        int buttonsHoehe;
    } faelle[] = {
        { 600, 150, 150, 10, 105 }, // small: the panel keeps 150, the buttons move up
        { 600, 170, 100, 10, 125 },
        { 600, 180, 100, 32, 135 },
        { 600, 90, 90, 32, 45 },
        { 1080, 170, 170, 32, 125 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(std::to_string(c.bildschirm) + " " + std::to_string(c.hoehe));
        bildschirm(c.bildschirm);
        LpForm f;
        // Called on a form that has not been styled, so the results come from this rule alone.
        pzLayout().AnpassungPanelUnten(&f, c.hoehe, f.unten, f.buttons);
        EXPECT_EQ(f.unten->height(), c.unten);
        EXPECT_EQ(f.buttons->y(), c.buttonsOben);
        EXPECT_EQ(f.buttons->height(), c.buttonsHoehe);
    }
    // Without a button panel only the bottom panel changes.
    bildschirm(600);
    LpForm f;
    // Null is allowed for the button panel, and the small-screen limit still brings 120 down to
    // 100.
    pzLayout().AnpassungPanelUnten(&f, 120, f.unten, nullptr);
    EXPECT_EQ(f.unten->height(), 100);
}

TEST_F(LayoutPageTest, DataListWindowPreparation)
{
    bildschirm(1080);
    LpForm f;
    auto* gOben = new TpzGradient(f.oben);
    auto* gUnten = new TpzGradient(f.oben);
    auto* lcaption = new QLabel(QStringLiteral("Liste"), f.oben);
    // Hidden first, so that the later check shows that the preparation makes the button panel
    // visible.
    f.buttons->setVisible(false);
    pzLayout().AnpassungLayoutBrow(&f, f.pForm, nullptr, f.oben, f.unten, nullptr, gOben, gUnten, nullptr,
        nullptr, lcaption, nullptr, f.buttons, 0, nullptr, nullptr, nullptr, nullptr, true, false, 0);
    const TColor b = ToUiAnbindung::HintergrundColor_gc();
    EXPECT_EQ(f.unten->Color(), b);
    EXPECT_EQ(f.oben->Color(), b);
    // The two gradients mirror each other: the upper one runs from the 50 percent shade to the
    // background, the lower one from the background back to that shade.
    EXPECT_EQ(gOben->StartColor(), grafik().GetColorProzent_gc(b, 50));
    EXPECT_EQ(gOben->EndColor(), b);
    EXPECT_EQ(gUnten->StartColor(), b);
    EXPECT_EQ(gUnten->EndColor(), grafik().GetColorProzent_gc(b, 50));
    EXPECT_EQ(ToLayoutBasis::SchriftFarbe(lcaption), ToUiAnbindung::Layout().UeberschriftColorKlassisch_gc());
    EXPECT_FALSE(f.buttons->isHidden());
    EXPECT_EQ(f.buttons->Color(), b);
    // The default height of the page styling wins over the list's own.
    EXPECT_EQ(f.unten->height(), 120);
}

TEST_F(LayoutPageTest, PagesSetCaption)
{
    // Builds the nesting that the caption search recognises by its tags: an area 10013, in it a
    // title 10001, in that one label 10003 per text, in the order given.
    const auto titelFlaeche = [](QWidget* parent, std::initializer_list<const char*> texte) {
        auto* bereich = new QFrame(parent);
        pzSetTag(bereich, 10013);
        auto* titel = new QFrame(bereich);
        pzSetTag(titel, 10001);
        for (const char* t : texte) {
            auto* l = new QLabel(QString::fromUtf8(t), titel);
            pzSetTag(l, 10003);
        }
        return bereich;
    };
    struct Case
    {
        const char* name;
        std::function<void(QWidget*)> baue;
        const char* erwartet;
    } faelle[] = {
        { "no title area", [](QWidget* page) { new QLabel(QStringLiteral("Beschriftung"), page); }, "alt" },
        { "later label wins",
            [&](QWidget* page) {
                // Within one area the last label decides, but between two areas the first one
                // does, as the row with Vorn and Hinten shows.
                titelFlaeche(page, { "Erste", "Zweite" });
            },
            "Zweite" },
        { "nested area",
            [&](QWidget* page) {
                // Two plain frames lie between the page and the area, so the search has to go
                // deeper than the direct children.
                auto* innen = new QFrame(new QFrame(page));
                titelFlaeche(innen, { "Grüße" });
            },
            "Grüße" },
        { "first area with a caption wins",
            [&](QWidget* page) {
                titelFlaeche(page, { "Vorn" });
                titelFlaeche(page, { "Hinten" });
            },
            "Vorn" },
        { "empty caption changes nothing", [&](QWidget* page) { titelFlaeche(page, { "" }); }, "alt" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        TpzForm f;
        auto* l1 = new QLabel(QStringLiteral("alt"), &f);
        l1->setObjectName(QStringLiteral("lCaption1lpanelCaption"));
        auto* l2 = new QLabel(QStringLiteral("alt"), &f);
        // Both names start with lCaption1l and must change together, whatever follows the prefix.
        // The third label lacks the final l and stays as it is.
        l2->setObjectName(QStringLiteral("lCaption1lzwei"));
        auto* andere = new QLabel(QStringLiteral("alt"), &f);
        andere->setObjectName(QStringLiteral("lCaption1"));
        auto* page = new QWidget(&f);
        c.baue(page);
        // The call with false comes first, while the labels still read alt, since after the other
        // call an unwanted change could no longer be seen.
        pzLayout().PagesSetCaption(&f, page, false);
        EXPECT_EQ(l1->text(), QStringLiteral("alt"));
        pzLayout().PagesSetCaption(&f, page, true);
        EXPECT_EQ(l1->text().toStdString(), c.erwartet);
        EXPECT_EQ(l2->text().toStdString(), c.erwartet);
        EXPECT_EQ(andere->text(), QStringLiteral("alt"));
    }
}
