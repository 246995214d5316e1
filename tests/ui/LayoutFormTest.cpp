// Plain form styling by names and tags: panel and label rules, the title strip and its text,
// sub-heading bars, the bottom button bar, fonts and the trace lines of the walk.
#include "UiTestSchrift.h"

#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "base/ToWinskal.h"
#include "ui/TSAPBtn.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayout.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzAlign.h"
#include "ui/TpzForm.h"
#include "ui/TpzGradient.h"
#include "ui/TpzPanel.h"
#include "ui/pzTag.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A form designed as the dialogs are: free-standing panels and labels with names and tags.
class LfForm : public TpzForm
{
public:
    // The tree is built by parenting: each widget gets a Qt parent and is deleted with it, so a
    // form on the stack cleans up the rest. Order matters too, since Qt appends new widgets to the
    // focus chain and stacks later siblings above earlier ones.
    LfForm()
    {
        setObjectName(QStringLiteral("LfForm"));
        setWindowTitle(QStringLiteral("Fenstertitel"));
        resize(500, 400);

        allgemein = panel(QStringLiteral("panelAllgemein"), this, 0, 60, 500, 280);
        allgemein->setFont(testSchrift("Courier New")); // another font: kept, but the panel rules apply

        arialPanel = panel(QStringLiteral("panelArial"), allgemein, 10, 10, 200, 40);
        arialPanel->setFont(testSchrift("Arial"));

        getaggt = panel(QStringLiteral("pInhalt"), allgemein, 10, 200, 200, 40);
        // The name pInhalt has nothing in common with panelAllgemein, so the equal result checked
        // later comes from the tag.
        pzSetTag(getaggt, 10010);

        // Left 5 and width 300 put the right edge at 305. The sub-heading test relies on these
        // numbers: the left side moves to 15 and the right edge stays, which leaves a width of
        // 290.
        unterkopf = panel(QStringLiteral("pUnterkopf"), allgemein, 5, 60, 300, 30);
        pzSetTag(unterkopf, 10004);
        unterLabel1 = label(QStringLiteral("lUnter1"), QStringLiteral("Abschnitt"), unterkopf, 40, 5);
        unterLabel2 = label(QStringLiteral("lUnter2"), QStringLiteral("Zweiter"), unterkopf, 120, 5);

        arialLabel = label(QStringLiteral("lArial"), QStringLiteral("Arial"), allgemein, 10, 110);
        arialLabel->setFont(testSchrift("Arial"));
        courierLabel = label(QStringLiteral("lCourier"), QStringLiteral("Courier"), allgemein, 10, 140);
        courierLabel->setFont(testSchrift("Courier New"));

        falscheGross = panel(QStringLiteral("PanelCaption"), this, 0, 0, 500, 30); // exact rule: not a strip
        buttons = panel(QStringLiteral("PanelButtonsDK4"), this, 0, 360, 500, 40); // lower rule: bar
        buttonsdk3 = panel(QStringLiteral("panelButtonsDk3"), this, 0, 340, 500, 20);

        // The edit and the cancel button are created before the default button, so OK starts as
        // the last of the bar's three in Tab order. That makes its later place at the front a
        // result of the styling.
        eingabe = new QLineEdit(buttons);
        eingabe->setObjectName(QStringLiteral("eEingabe"));
        abbrechen = new QPushButton(QStringLiteral("Abbrechen"), buttons);
        abbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
        ok = new QPushButton(QStringLiteral("OK"), buttons);
        ok->setObjectName(QStringLiteral("btnOK"));
        ok->setDefault(true);

        sap = new TSAPBtn(this);
        sap->setObjectName(QStringLiteral("sapSchalter"));
    }

    // Static, so tests that use a bare TpzForm can build panels with it as well. The position is
    // relative to the parent, which owns the panel; the returned pointer is for access only.
    static TpzPanel* panel(const QString& name, QWidget* parent, int x, int y, int w, int h)
    {
        auto* p = new TpzPanel(parent);
        p->setObjectName(name);
        p->setGeometry(x, y, w, h);
        return p;
    }
    static QLabel* label(const QString& name, const QString& text, QWidget* parent, int x, int y)
    {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        l->move(x, y);
        // The size comes from the text and the font at this moment. Nothing lays these labels out,
        // so a font set by the caller afterwards does not resize them.
        l->adjustSize();
        return l;
    }

    // Plain pointers into the widget tree, valid as long as the form lives and not to be deleted
    // by a test.
    TpzPanel *allgemein, *arialPanel, *getaggt, *unterkopf, *falscheGross, *buttons, *buttonsdk3;
    QLabel *unterLabel1, *unterLabel2, *arialLabel, *courierLabel;
    QLineEdit* eingabe;
    QPushButton *abbrechen, *ok;
    TSAPBtn* sap;
};

class LayoutFormTest : public ::testing::Test
{
protected:
    // The layout settings are shared between tests. They are reset first and then given their
    // font, and TearDown resets them again so that neither Tahoma nor a colour set by a test
    // reaches the next one.
    void SetUp() override
    {
        ToSetups.ResetLayout();
        // Another font than the dialog font, so that only the plain styling's font rule acts.
        ToUiAnbindung::Layout().setFontName(QStringLiteral("Tahoma"));
    }
    void TearDown() override { ToSetups.ResetLayout(); }
    // Returned by reference, because the title colour test writes through it and the styling has
    // to see that value.
    ToSetupLayout& lay() { return ToUiAnbindung::Layout(); }
    // Expected shades go through the same colour helper as the application. The tests that use it
    // therefore pin the base colour and the percentage, not the arithmetic behind them.
    static TColor P(TColor c, double p) { return grafik().GetColorProzent_gc(c, p); }
    static TColor SW(TColor c) { return grafik().GetColorSchwarzWeiss_gc(c); }

    // Must stay declared before the hook. Members are destroyed in reverse order, so the hook that
    // holds this address goes first and no trace line can reach a dead monitor.
    RecordingTraceMonitor monitor;
    BaseHooks::ScopedTraceMonitor traceHook { &monitor };
};

} // namespace

TEST_F(LayoutFormTest, PanelAndLabelRulesByNameAndTag)
{
    LfForm f;
    // The checks below read the state that this one call leaves behind. The form is not shown at
    // any point.
    pzLayout().FormLayout(&f, false);
    const TColor hg = lay().HGColorEingFenster_gc();

    EXPECT_EQ(ToLayoutBasis::Farbe(&f), hg);
    EXPECT_EQ(f.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(ToLayoutBasis::SchriftFarbe(&f), SW(hg));

    // panelAllgemein keeps its own font but takes the panel colours and fills its parent.
    EXPECT_EQ(f.allgemein->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(f.allgemein->Color(), lay().EingPanelColor_gc());
    EXPECT_EQ(ToLayoutBasis::SchriftFarbe(f.allgemein), lay().EingSchriftColor_gc());
    EXPECT_EQ(TpzAlign::Align(f.allgemein), alClient);
    EXPECT_TRUE(ToLayoutBasis::HatEigeneSchrift(f.allgemein));
    // Tag 10010 gets the same.
    EXPECT_EQ(f.getaggt->Color(), lay().EingPanelColor_gc());
    EXPECT_EQ(TpzAlign::Align(f.getaggt), alClient);

    // Arial becomes the layout font, any other font stays.
    EXPECT_EQ(f.arialPanel->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(f.arialLabel->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(f.courierLabel->font().family(), QStringLiteral("Courier New"));

    // Lower-case rules ignore case, exact ones do not.
    EXPECT_EQ(TpzAlign::Align(f.buttons), alBottom);
    // The bar was created 40 high and is raised to 57, here taken through the form's own scaling.
    EXPECT_EQ(f.buttons->height(), f.Wert2ScreenX(57));
    EXPECT_TRUE(f.buttonsdk3->isHidden());
    // isHidden() is used because the form is not shown: isVisible() would be false for every
    // child, while isHidden() reports just those that were hidden themselves.
    EXPECT_FALSE(f.falscheGross->isHidden());
    EXPECT_NE(pzLayout().LastGradientPanel.data(), f.falscheGross);
    // No panel here is named exactly panelCaption, so no title strip takes the text over and the
    // window keeps it. With a strip the window title ends up empty, as the title strip test
    // checks.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Fenstertitel"));

    // The speed button takes the switch colour, the default button leads its bar's Tab order.
    EXPECT_EQ(f.sap->sapcolor, lay().SchalterColor_gc());
    // The focus chain is a ring through the whole window, so the walk starts after the form and
    // stops at the first direct child of the bar. It needs at least one such child to come to an
    // end. Without a reordering it would stop at eEingabe.
    QWidget* erster = f.nextInFocusChain();
    while (erster && erster->parentWidget() != f.buttons)
        erster = erster->nextInFocusChain();
    EXPECT_EQ(erster, f.ok);

    EXPECT_TRUE(monitor.lines.contains(QStringLiteral("ToLayoutBasis.FormLayout in")));
    EXPECT_TRUE(monitor.lines.contains(QStringLiteral("ToLayoutBasis.FormDk4 in (LfForm)")));
    EXPECT_TRUE(monitor.lines.contains(QStringLiteral("ToLayoutBasis.FormLayout out")));
    // The inner walk has to report its end before the outer call does, which shows that the calls
    // are nested and not run one after the other.
    EXPECT_LT(monitor.lines.indexOf(QStringLiteral("ToLayoutBasis.FormDk4 out")),
        monitor.lines.indexOf(QStringLiteral("ToLayoutBasis.FormLayout out")));
}

TEST_F(LayoutFormTest, SubHeadingBar)
{
    LfForm f;
    pzLayout().FormLayout(&f, false);
    const TColor hg = lay().HGColorEingFenster_gc();

    // The bar takes its parent's colour and moves right to the margin, keeping its right edge.
    EXPECT_EQ(f.unterkopf->Color(), f.allgemein->Color());
    EXPECT_EQ(f.unterkopf->x(), 15);
    // 15 + 290 = 305, the same edge as 5 + 300 before styling. A bar that was merely shifted would
    // end at 315.
    EXPECT_EQ(f.unterkopf->x() + f.unterkopf->width(), 305);
    EXPECT_EQ(f.unterkopf->height(), 40);
    // Its first label is the heading: left-aligned, 13 pt, regular; both labels end at left 0.
    EXPECT_EQ(TpzAlign::Align(f.unterLabel1), alLeft);
    EXPECT_EQ(f.unterLabel1->font().pointSize(), 13);
    EXPECT_FALSE(f.unterLabel1->font().bold());
    EXPECT_EQ(f.unterLabel1->x(), 0);
    // Left alignment stretches the heading over the full height of the bar, so it follows the rise
    // from 30 to 40.
    EXPECT_EQ(f.unterLabel1->height(), f.unterkopf->height());
    EXPECT_EQ(TpzAlign::Align(f.unterLabel2), alNone);
    // This label started at 120 and has no alignment, so its left of 0 is set directly and not by
    // the aligning code.
    EXPECT_EQ(f.unterLabel2->x(), 0);
    // The text shade is derived from the form's background and not from the bar's own colour,
    // which by now is that of panelAllgemein.
    EXPECT_EQ(ToLayoutBasis::SchriftFarbe(f.unterLabel1), P(hg, -60));
    EXPECT_EQ(ToLayoutBasis::SchriftFarbe(f.unterLabel2), P(hg, -60));
}

TEST_F(LayoutFormTest, ButtonBarKeepsAHigherHeight)
{
    struct Case
    {
        int hoehe;
        // The result is the larger of the start height and 57. The rows 56 and 57 sit on both
        // sides of the limit, and 80 shows that a taller bar is not shrunk.
        int erwartet;
    } faelle[] = { { 40, 57 }, { 56, 57 }, { 57, 57 }, { 80, 80 } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.hoehe);
        TpzForm f;
        f.resize(300, 200);
        TpzPanel* bar = LfForm::panel(QStringLiteral("panelbuttonsdk4"), &f, 0, 0, 300, c.hoehe);
        // Hidden beforehand, so that the check below proves that the styling shows the bar again.
        bar->setVisible(false);
        pzLayout().FormLayout(&f, false);
        EXPECT_EQ(bar->height(), c.erwartet);
        EXPECT_FALSE(bar->isHidden());
        // The bar is created at the top and must end on the form's lower edge: in a form 200 high,
        // a bar of 57 starts at 143 and one of 80 at 120.
        EXPECT_EQ(bar->y() + bar->height(), f.height());
    }
}

TEST_F(LayoutFormTest, TitleStripTextRules)
{
    // What the strip's sub-panel holds: no sub-panel, a label as its first child, or an edit field
    // ahead of the label. The last one decides whether the label still counts as the leading one.
    enum Inhalt { Keiner, LabelZuerst, EditZuerst };
    struct Case
    {
        const char* name;
        bool lCaption1;
        Inhalt unterpanel;
        // Expected source of the text, in falling priority: a label that leads the sub-panel, then
        // lCaption1, then the window title.
        const char* titel;
    } faelle[] = {
        { "sub-panel label wins over lCaption1", true, LabelZuerst, "Aus dem Unterpanel" },
        { "sub-panel without a leading label", true, EditZuerst, "Aus lCaption1" },
        { "no label at all", false, Keiner, "Fenstertitel" },
        { "only a sub-panel label", false, LabelZuerst, "Aus dem Unterpanel" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        TpzForm f;
        f.setWindowTitle(QStringLiteral("Fenstertitel"));
        f.resize(400, 300);
        TpzPanel* strip = LfForm::panel(QStringLiteral("panelCaption"), &f, 0, 0, 400, 50);
        if (c.lCaption1) {
            QLabel* l
                = LfForm::label(QStringLiteral("lCaption1"), QStringLiteral("Aus lCaption1"), strip, 5, 5);
            l->setFont(testSchrift("Arial"));
        }
        if (c.unterpanel != Keiner) {
            TpzPanel* unter = LfForm::panel(QStringLiteral("pUnter"), strip, 0, 0, 100, 20);
            // Created before the label, because Qt keeps children in creation order and the rule
            // looks at what comes first.
            if (c.unterpanel == EditZuerst)
                new QLineEdit(unter);
            LfForm::label(QStringLiteral("lUnter"), QStringLiteral("Aus dem Unterpanel"), unter, 0, 0);
        }
        pzLayout().FormLayout(&f, false);

        // The layout object remembers the strip and title it styled last. A mismatch ends the test
        // here, since the lines below would otherwise judge another strip or follow a null label.
        ASSERT_EQ(pzLayout().LastGradientPanel.data(), strip);
        QLabel* titel = pzLayout().LastGradientLabel;
        ASSERT_TRUE(titel);
        EXPECT_EQ(titel->text().toStdString(), c.titel);
        EXPECT_EQ(titel->parentWidget(), strip);
        // Empty in all four cases, also where the title came from the window. The text must
        // therefore be read before the window title is cleared.
        EXPECT_TRUE(f.windowTitle().isEmpty());
        EXPECT_EQ(titel->x(), 16);
        EXPECT_EQ(titel->y(), 8);
        EXPECT_EQ(titel->font().family(), QStringLiteral("Segoe UI"));
        EXPECT_EQ(titel->font().pointSize(), 14);
        // The strip's own labels and panels are hidden; it is one flat band at the top.
        for (QLabel* l : strip->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            EXPECT_EQ(l->isHidden(), l != titel) << l->objectName().toStdString();
        // Only direct children are looked at. The label inside pUnter is covered by its hidden
        // parent and needs no flag of its own.
        for (TpzPanel* p : strip->findChildren<TpzPanel*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(p->isHidden());
        EXPECT_EQ(TpzAlign::Align(strip), alTop);
        EXPECT_EQ(strip->height(), 40);
        EXPECT_EQ(strip->y(), 0);
        // Both gradients run from this shade to the same shade, which is what makes the band look
        // flat although gradients paint it.
        const TColor band = P(lay().EingCaptionPanelColor_gc(), 10);
        EXPECT_EQ(strip->Color(), band);
        const auto verlaeufe = strip->findChildren<TpzGradient*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(verlaeufe.size(), 2);
        for (TpzGradient* g : verlaeufe) {
            EXPECT_EQ(g->StartColor(), band);
            EXPECT_EQ(g->EndColor(), band);
        }
        // The index follows creation order, and the size check above keeps it in range.
        EXPECT_EQ(verlaeufe[0]->height(), 13);
    }
}

TEST_F(LayoutFormTest, TitleColourContrastsWithTheStrip)
{
    struct Case
    {
        // A TColor holds red in its lowest byte, then green, then blue: 0x002BA540 is red 0x40,
        // green 0xA5 and blue 0x2B, hence a green.
        TColor captionFarbe;
        TColor titelFarbe;
    } faelle[] = {
        { 0x002BA540, 0x00FFFFFF }, // dark green strip: white title
        { 0x00F0F0F0, 0x00191919 }, // light strip: dark grey, not black
        { 0x00000000, 0x00FFFFFF },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.captionFarbe);
        // Has to be set before the call, which reads the caption colour while it makes the strip.
        lay().setEingCaptionPanelColor_gc(c.captionFarbe);
        TpzForm f;
        f.resize(300, 200);
        // With no panel passed, the call creates the strip itself and leaves it, with its title
        // label, in the two Last pointers.
        pzLayout().ErstelleTitelGradientenDk5(&f, nullptr, false, false, false, true);
        QLabel* titel = pzLayout().LastGradientLabel;
        ASSERT_TRUE(titel);
        EXPECT_EQ(ToLayoutBasis::SchriftFarbe(titel), c.titelFarbe);
        // A strip made here is a new panel of the form, its title further in.
        EXPECT_EQ(pzLayout().LastGradientPanel->parentWidget(), &f);
        EXPECT_EQ(titel->x(), 20);
        // The prefix with the trailing l is what PagesSetCaption goes by later to find the title.
        // A label named plain lCaption1 is left alone there.
        EXPECT_TRUE(titel->objectName().startsWith(QStringLiteral("lCaption1l")));
    }
}

TEST_F(LayoutFormTest, BigPagesKeepAlignmentAndWindowCaption)
{
    TpzForm f;
    f.setWindowTitle(QStringLiteral("Seiten"));
    f.resize(300, 200);
    TpzPanel* strip = LfForm::panel(QStringLiteral("pStrip"), &f, 0, 50, 300, 60);
    pzLayout().ErstelleTitelGradientenDk5(&f, strip, true, false, false, false);
    EXPECT_EQ(TpzAlign::Align(strip), alNone);
    // The strip stays where it was placed, while one found by FormLayout is moved to the top. The
    // title text is copied from the window, which keeps its own.
    EXPECT_EQ(strip->y(), 50);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Seiten"));
    EXPECT_EQ(pzLayout().LastGradientLabel->x(), 20);
    EXPECT_EQ(pzLayout().LastGradientLabel->text(), QStringLiteral("Seiten"));
}

TEST_F(LayoutFormTest, CaptionPanelsAndStrip)
{
    TpzForm f;
    f.resize(300, 200);
    // Starts at 100, so a top of 0 after styling shows that the alignment has moved it.
    TpzPanel* captions = LfForm::panel(QStringLiteral("panelCaptions"), &f, 0, 100, 300, 30);
    TpzPanel* caption1 = LfForm::panel(QStringLiteral("panelCaption1"), &f, 0, 0, 300, 30);
    QLabel* l = LfForm::label(QStringLiteral("lCaption1"), QStringLiteral("Titel"), caption1, 0, 0);
    TpzPanel* zwei = LfForm::panel(QStringLiteral("panelCaption2"), &f, 0, 150, 300, 30);
    pzLayout().FormLayout(&f, false);
    EXPECT_EQ(captions->Color(), lay().EingPanelColor_gc());
    EXPECT_EQ(TpzAlign::Align(captions), alTop);
    EXPECT_EQ(captions->y(), 0);
    EXPECT_EQ(caption1->Color(), lay().EingCaptionPanelColor_gc());
    EXPECT_TRUE(caption1->isHidden());
    // The label is recoloured even though its panel is hidden, to contrast with the panel's
    // caption colour.
    EXPECT_EQ(ToLayoutBasis::SchriftFarbe(l), SW(lay().EingCaptionPanelColor_gc()));
    // The named sub-heading bar is a bar like one tagged 10004: it ends in its parent's colour.
    EXPECT_EQ(zwei->Color(), ToLayoutBasis::Farbe(&f));
    EXPECT_EQ(zwei->x(), 15);
}

TEST_F(LayoutFormTest, RenderStyledDialog)
{
    LfForm f;
    TpzPanel* strip = LfForm::panel(QStringLiteral("panelCaption"), &f, 0, 0, 500, 50);
    LfForm::label(QStringLiteral("lCaption1"), QStringLiteral("Einstellungen"), strip, 5, 5);
    pzLayout().FormLayout(&f, false);
    const QImage bild = f.grab().toImage();
    ASSERT_FALSE(bild.isNull());
    // The strip band and the bar's background are painted in their colours.
    EXPECT_EQ(TColors::fromQColor(bild.pixelColor(250, 2)), P(lay().EingCaptionPanelColor_gc(), 10));
    // Without the variable nothing is written. The picture is for looking at, and no check depends
    // on it; the directory has to exist, as saving does not create it.
    const QByteArray ziel = qgetenv("MORVATH_PNG_DIR");
    if (!ziel.isEmpty())
        bild.save(QDir(QString::fromLocal8Bit(ziel)).filePath(QStringLiteral("layout-formlayout.png")));
}
