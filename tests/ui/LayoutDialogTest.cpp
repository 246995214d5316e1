// Dialog styling: font size and font factors, the Arial and bold rules, grid rows, the desktop
// fit, button margins, and the button pictures by kind.
#include "UiTestSchrift.h"

#include "base/RecordingHooks.h"
#include "base/TScreenSS.h"
#include "base/ToSetups.h"
#include "ui/THinweisForm.h"
#include "ui/TJaNeinFrageForm.h"
#include "ui/ToBildressourcen.h"
#include "ui/ToLayout.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzForm.h"
#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// A form with one control for each styling rule. Controls with a setFont call have a font of their
// own, the others follow the form. The label and grid sizes are chosen to scale evenly by 12/9,
// for example 90 to 120 and 30 to 40. All children have the form as parent, which deletes them.
class LdForm : public TpzForm
{
public:
    LdForm()
    {
        setObjectName(QStringLiteral("LdForm"));
        resize(300, 200);
        arial = new QLabel(QStringLiteral("Arial"), this);
        arial->setObjectName(QStringLiteral("lArial"));
        arial->setGeometry(9, 18, 90, 30);
        arial->setFont(testSchrift("Arial", 9, true));
        courier = new QLabel(QStringLiteral("Courier"), this);
        courier->setFont(testSchrift("Courier New", 9, true));
        courier->setGeometry(9, 60, 90, 30);
        // Deliberately without setFont: it inherits the form's font, so scaling it separately
        // would enlarge it twice.
        folgt = new QLabel(QStringLiteral("folgt der Form"), this);
        folgt->setGeometry(9, 100, 90, 30);
        statisch = new QLabel(QStringLiteral("Statisch"), this);
        // The property tells the styling to treat this QLabel as a static text. It has the same
        // bold Courier New as the label above, yet ends up semibold, while that one stays as
        // designed.
        statisch->setProperty("vcl", QStringLiteral("TStaticText"));
        statisch->setFont(testSchrift("Courier New", 9, true));
        checkliste = new QListWidget(this);
        // Marks the list as a check list box, whose font size is exempt from scaling although the
        // font name is still replaced.
        checkliste->setProperty("vcl", QStringLiteral("TCheckListBox"));
        checkliste->setFont(testSchrift("Arial", 9, false));
        checkliste->setGeometry(120, 18, 90, 60);
        grid = new QTableWidget(3, 2, this);
        grid->setGeometry(120, 100, 150, 80);
        grid->setColumnWidth(0, 60);
        btn = new TpzBitBtn(this);
        btn->setObjectName(QStringLiteral("btnRand"));
        btn->setFont(testSchrift("Arial", 9));
        btn->SetMargin(4);
    }
    QLabel *arial, *courier, *folgt, *statisch;
    QListWidget* checkliste;
    QTableWidget* grid;
    TpzBitBtn* btn;
};

// The layout settings and the picture store are shared by the whole test program. They are
// therefore reset before each test, so that it starts from known values, and again afterwards, so
// that later tests don't inherit a changed font or a missing picture form.
class LayoutDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ToSetups.ResetLayout();
        ToBildressourcen::instance().SetExistiert(true);
    }
    void TearDown() override
    {
        ToSetups.ResetLayout();
        ToBildressourcen::instance().SetExistiert(true);
    }
    // Gives the live shared settings. Changes must be made before the form is styled, since a form
    // takes them over in the styling call.
    ToSetupLayout& lay() { return ToUiAnbindung::Layout(); }
    // A fixed desktop in place of the real screen, so that the size limits are the same on every
    // machine.
    ToUiAnbindung::ScopedDesktop m_desktop { [] { return QRect(0, 0, 1920, 1080); } };
};

} // namespace

TEST_F(LayoutDialogTest, FontFactorsNineAndTwelvePoints)
{
    struct Case
    {
        int fontSize;
        QSize form;
        // Both sides are scaled and rounded: 300 × 12 / 9 = 400, and 200 × 12 / 9 = 266.67 becomes
        // 267.
        QRect arial;
        int arialPunkte;
        int randDanach;
    } faelle[] = {
        { 9, { 300, 200 }, { 9, 18, 90, 30 }, 9, 4 },
        // 12/9: sizes and own fonts grow; the margin becomes (12 − 9) × 3.
        { 12, { 400, 267 }, { 12, 24, 120, 40 }, 12, 9 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.fontSize);
        lay().setFontSize(c.fontSize);
        // A new form for each row, because the styling changes sizes and fonts in place and a
        // second pass would start from the already changed values.
        LdForm f;
        // False in the 12-point row too, although the sizes grow there: the result does not tell
        // whether controls were resized.
        EXPECT_FALSE(pzLayout().FormDk4(&f, true, false, true, nullptr));
        EXPECT_EQ(f.font().pointSize(), c.fontSize);
        EXPECT_EQ(f.font().family(), QStringLiteral("Segoe UI"));
        EXPECT_EQ(f.size(), c.form);
        EXPECT_EQ(f.arial->geometry(), c.arial);
        EXPECT_EQ(f.arial->font().pointSize(), c.arialPunkte);
        // A control that follows the form's font takes the new size once, not scaled again.
        EXPECT_EQ(f.folgt->font().pointSize(), c.fontSize);
        // Check list boxes keep their font size.
        EXPECT_EQ(f.checkliste->font().pointSize(), 9);
        EXPECT_EQ(f.btn->font().pointSize(), c.arialPunkte);
        EXPECT_EQ(f.btn->Margin(), c.randDanach);
        // The column scales with the same factor: 60 × 12 / 9 = 80.
        EXPECT_EQ(f.grid->columnWidth(0), c.fontSize == 9 ? 60 : 80);
        // Row heights are set with any factor.
        const QFontMetrics fm(f.grid->font());
        // The metrics are taken after the styling, because the expected height is 1.2 times that
        // of the grid's final font.
        EXPECT_EQ(f.grid->verticalHeader()->defaultSectionSize(), qRound(1.2 * fm.height()));
    }
}

TEST_F(LayoutDialogTest, MarginNeedsAFactorAboveOnePointTwo)
{
    // 10.8/9 = 1.2 exactly is not above 1.2: Qt keeps whole point sizes, so take 11 (factor 1.22)
    // against a form whose factors are set by hand to 1.2.
    LdForm f;
    f.Form_SkalFaktorFontFont = f.Form_SkalFaktorFontWidth = f.Form_SkalFaktorFontHeight = 1.2;
    lay().setFontSize(11);
    pzLayout().FormDk4(&f, true, false, true, nullptr);
    // Had the margin rule applied, (11 − 9) × 3 = 6 would stand here. The designed 4 shows that it
    // did not.
    EXPECT_EQ(f.btn->Margin(), 4);
}

TEST_F(LayoutDialogTest, ArialAndBoldRules)
{
    LdForm f;
    // The font size stays at the default 9 here, so only the font replacement is at work and no
    // scaling mixes in.
    pzLayout().FormDk4(&f, true, false, true, nullptr);
    // Bold Arial turns into the semibold face, regular.
    EXPECT_EQ(f.arial->font().family(), QStringLiteral("Segoe UI Semibold"));
    // Bold is switched off because the semibold face carries the weight itself; both together
    // would make the text heavier still.
    EXPECT_FALSE(f.arial->font().bold());
    // Bold Courier New stays as designed.
    EXPECT_EQ(f.courier->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(f.courier->font().bold());
    // Static texts become semibold whatever their font; the name is replaced only for Arial.
    EXPECT_EQ(f.statisch->font().family(), QStringLiteral("Segoe UI Semibold"));
    EXPECT_FALSE(f.statisch->font().bold());
    // The list and the button have regular Arial, so they get the plain face and not the semibold
    // one.
    EXPECT_EQ(f.checkliste->font().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(f.btn->font().family(), QStringLiteral("Segoe UI"));

    // Another layout font leaves every control as designed; only the form's font changes.
    lay().setFontName(QStringLiteral("Tahoma"));
    // A second form is needed, since the fonts of the first have already been replaced.
    LdForm g;
    pzLayout().FormDk4(&g, true, false, true, nullptr);
    EXPECT_EQ(g.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(g.arial->font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(g.arial->font().bold());
    EXPECT_EQ(g.statisch->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(g.statisch->font().bold());
}

// A label whose size equals what its text needs is measured again after its font changes; a label
// with any other size keeps it. Both styling entry points must follow this rule, or texts would be
// cut off.
TEST_F(LayoutDialogTest, LabelsSizedToTheirTextFollowTheirNewFont)
{
    struct Case
    {
        const char* name;
        // Chooses the entry point: FormLayout when true, else FormDk4.
        bool mitFormLayout;
    };
    const Case faelle[] = { { "FormDk4", false }, { "FormLayout", true } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        TpzForm f;
        f.resize(400, 200);
        // The font must be set before adjustSize, so that the label leaves here with exactly the
        // size its text needs in that font.
        const auto neu = [&f](const char* name, const QFont& font) {
            auto* l = new QLabel(QStringLiteral("Fehlermeldung: Datei nicht gefunden"), &f);
            l->setObjectName(QString::fromLatin1(name));
            l->setFont(font);
            l->move(10, 10);
            l->adjustSize();
            return l;
        };
        // A bold Arial heading becomes the wider semibold face; the form's font grows to 9 points.
        QLabel* fett = neu("lFett", testSchrift("Arial", 8, true));
        QLabel* erbt = new QLabel(QStringLiteral("Text in der Schrift der Form"), &f);
        // Set before erbt is measured, so that its size fits 6-point text. Only then does the
        // later growth of the form's font show whether the label follows.
        f.setFont(testSchrift("Arial", 6));
        erbt->adjustSize();
        // Given a size of its own: kept.
        QLabel* fest = neu("lFest", testSchrift("Arial", 8, true));
        // Now the size differs from the text's own, which marks it as chosen by the designer.
        fest->resize(40, 20);
        if (c.mitFormLayout)
            pzLayout().FormLayout(&f, false);
        else
            pzLayout().FormDk4(&f, true, false, true, nullptr);
        // sizeHint is computed here with the new font, so equality proves that the label was
        // measured again after the change.
        EXPECT_EQ(fett->size(), fett->sizeHint());
        EXPECT_EQ(erbt->size(), erbt->sizeHint());
        EXPECT_EQ(fest->size(), QSize(40, 20));
    }
}

// The limit is the desktop less 50 pixels each way: 1920 − 50 = 1870 and 1080 − 50 = 1030. The
// last row lies exactly on the limit and must stay unchanged. A fixed border keeps its size even
// when it is too large for the desktop.
TEST_F(LayoutDialogTest, DesktopFitOnlyForSizeableForms)
{
    struct Case
    {
        const char* name;
        bool fest;
        bool maximiert;
        QSize groesse;
        QSize erwartet;
    } faelle[] = {
        { "sizeable", false, false, { 2000, 1200 }, { 1870, 1030 } },
        { "fixed border", true, false, { 2000, 1200 }, { 2000, 1200 } },
        { "fits", false, false, { 1870, 1030 }, { 1870, 1030 } },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        TpzForm f;
        if (c.fest)
            f.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
        // The window flag is set before the size and the styling, since FormDk4 decides by the
        // border whether it may shrink the form.
        f.resize(c.groesse);
        pzLayout().FormDk4(&f, true, false, true, nullptr);
        EXPECT_EQ(f.size(), c.erwartet);
    }
}

TEST_F(LayoutDialogTest, ScaledFormReportsTheScaling)
{
    TpzForm f;
    f.resize(300, 200);
    f.Scaled = true;
    RecordingTraceMonitor monitor;
    BaseHooks::ScopedTraceMonitor trace(&monitor);
    // With Scaled set, the call returns true and also leaves its mark in Form_neuscaled.
    EXPECT_TRUE(pzLayout().FormDk4(&f, true, true, true, nullptr));
    EXPECT_TRUE(f.Form_neuscaled);
    f.Scaled = false;
    // The same form is used twice, so the state is cleared by hand; the second result then depends
    // on Scaled being off.
    f.Form_warscaled = false;
    EXPECT_FALSE(pzLayout().FormDk4(&f, true, true, true, nullptr));
    // The monitor collects the lines of both calls. The test asks only for the closing line, so
    // other trace lines may change freely.
    EXPECT_TRUE(monitor.lines.contains(QStringLiteral("ToLayoutBasis.FormDk4 out")));
}

// Each row is checked twice: through the lookup functions, and through the picture a styled button
// really shows.
TEST_F(LayoutDialogTest, ButtonKindsGiveTheirPictures)
{
    struct Case
    {
        TpzBitBtnKind kind;
        // The look kind. bkCustom means that none is set and the ordinary kind applies.
        TpzBitBtnKind kindDk5;
        const char* bild;
    } faelle[] = {
        { bkOK, bkCustom, "imgbtnok24" },
        { bkOK, bkGOK, "imgbtnok32" }, // the look kind decides
        { bkYes, bkCustom, "imgbtnok24" },
        { bkNo, bkCustom, "imgbtnabbrechen24" },
        { bkCancel, bkCustom, "imgbtnabbrechen24" },
        { bkClose, bkCustom, "imgbtnclose24" },
        { bkWeiter, bkCustom, "imgbtnweiter24" },
        { bkLoeschen, bkCustom, "imgbtnpapierkorb24" },
        { bkKUebernahme, bkCustom, "imgbtnUebernahme15" },
        { bkGHome, bkCustom, "imgbtnhome24" }, // no style colours: the 24-pixel picture
        { bkLupe, bkCustom, "imgLupe24" }, // glyph kind without the glyph wish
        { bkKReset, bkCustom, "imgbtnreseto15" },
    };
    ToBildressourcen& store = ToBildressourcen::instance();
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.bild);
        // Repeats the choice expected of the styling: bkOK with bkGOK resolves to bkGOK and
        // therefore to the 32-pixel picture.
        const TpzBitBtnKind k = c.kindDk5 != bkCustom ? c.kindDk5 : c.kind;
        // Null for a kind without a symbol entry. The picture name then comes from KindBildname
        // instead.
        const ToLayoutBasis::GlyphEintrag* g = ToLayoutBasis::KindGlyph(k);
        EXPECT_EQ(g ? QString::fromLatin1(g->bild) : ToLayoutBasis::KindBildname(k, false),
            QString::fromLatin1(c.bild));
        TpzBitBtn b;
        // Both kinds are set before the styling call, which needs them to choose the picture.
        b.SetpzKindDk5(c.kindDk5);
        b.SetpzKind(c.kind);
        pzLayout().AnpassungEinButtonDk5(&b, false, nullptr);
        const QImage erwartet = store.Bild(QString::fromLatin1(c.bild));
        // Two null images compare equal, so without this check a picture missing from the store
        // would let the comparison below pass.
        ASSERT_FALSE(erwartet.isNull());
        EXPECT_EQ(b.ImageNormal(), erwartet);
    }
    TpzBitBtn home;
    home.SetpzKind(bkHome);
    pzLayout().AnpassungEinButtonDk5(&home, false, nullptr);
    // The home kind brings its own caption; the test sets none.
    EXPECT_EQ(home.Caption(), QStringLiteral("&Startseite"));
    // Kinds without a picture keep the button as it is.
    EXPECT_TRUE(ToLayoutBasis::KindBildname(bkCustom, false).isEmpty());
    // The second argument switches this kind from the 24-pixel to the 32-pixel picture.
    EXPECT_EQ(ToLayoutBasis::KindBildname(bkGHome, true), QStringLiteral("imgbtnhome32"));
}

TEST_F(LayoutDialogTest, ButtonsKeepTheirPicturesWithoutThePictureForm)
{
    // Plays a program without the picture form. TearDown switches it back on for the following
    // tests.
    ToBildressourcen::instance().SetExistiert(false);
    TpzBitBtn b;
    b.SetpzKind(bkOK);
    pzLayout().AnpassungEinButtonDk5(&b, false, nullptr);
    EXPECT_TRUE(b.ImageNormal().isNull());
    TpzBitBtn lupe;
    lupe.SetpzKind(bkLupe);
    lupe.pzVirtSchrift = true;
    pzLayout().AnpassungEinButtonDk5(&lupe, false, nullptr);
    // With the picture form present, the same settings end in bkCustom and an image from the list.
    // Here there is nothing to replace the magnifier with, so it keeps its kind.
    EXPECT_EQ(lupe.pzKind(), bkLupe);
}

TEST_F(LayoutDialogTest, SymbolGlyphButtons)
{
    // Which branch runs depends on the fonts of the machine. The skip leaves the whole test, so
    // the symbol table checks at its end are not made either.
    if (ScreenSS.fontexists(QStringLiteral("Segoe MDL2 Assets"))
        || ScreenSS.fontexists(QStringLiteral("Segoe UI Symbol")))
        GTEST_SKIP() << "a symbol font is installed here; the image-list fallback is not reached";
    struct Case
    {
        TpzBitBtnKind kind;
        // Gives the button a white font. The styling then takes the white variant of the image,
        // which stays visible on a dark button.
        bool weiss;
        const char* liste;
    } faelle[] = {
        { bkLupe, false, "lupe_rechts_dgrau" },
        { bkLupe, true, "lupe_rechts_weiss" },
        { bkKReset, false, "webbrow-reset_schwarz" },
        { bkKReset, true, "webbrow-reset_weiss" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.liste);
        TpzBitBtn b;
        b.SetpzKind(c.kind);
        b.pzVirtSchrift = true;
        if (c.weiss)
            ToLayoutBasis::SetzeSchriftFarbe(&b, 0x00FFFFFF);
        pzLayout().AnpassungEinButtonDk5(&b, false, nullptr);
        // Once the list image is assigned, both kinds are cleared. bkCustom has no picture of its
        // own, so the image from the list is the only one left.
        EXPECT_EQ(b.pzKind(), bkCustom);
        EXPECT_EQ(b.pzKindDk5(), bkCustom);
        EXPECT_TRUE(b.Glyph().isNull() || b.Glyph().width() == 0);
        // Image name and image list belong together: the name is looked up in the list checked
        // next.
        EXPECT_EQ(b.ImageName().toStdString(), c.liste);
        EXPECT_EQ(b.Images(), ToBildressourcen::instance().virtualimagelistrechts_15());
        EXPECT_TRUE(b.Caption().isEmpty());
    }
    // The symbol glyph table: a reset button would show U+2B6E in "Segoe UI Symbol", the
    // magnifier has no glyph there.
    ASSERT_TRUE(ToLayoutBasis::KindGlyph(bkKReset));
    EXPECT_EQ(ToLayoutBasis::KindGlyph(bkKReset)->symbol, u'\u2B6E');
    // Zero marks an entry without a symbol, so the entry itself exists but offers no character to
    // draw.
    EXPECT_EQ(ToLayoutBasis::KindGlyph(bkLupe)->symbol, 0);
}

// The form walk must also reach buttons inside panels, while the panel walk stops at direct
// children. Callers that style a single panel have to handle nested panels themselves.
TEST_F(LayoutDialogTest, FormWalkGivesEveryButtonItsPicture)
{
    TpzForm f;
    auto* panel = new TpzPanel(&f);
    auto* innen = new TpzBitBtn(panel);
    innen->SetpzKind(bkHelp);
    auto* direkt = new TpzBitBtn(&f);
    direkt->SetpzKind(bkCancel);
    pzLayout().FormDk4(&f, true, false, true, nullptr);
    EXPECT_EQ(innen->ImageNormal(), ToBildressourcen::instance().Bild(QStringLiteral("imgbtnhilfe24")));
    EXPECT_EQ(direkt->ImageNormal(), ToBildressourcen::instance().Bild(QStringLiteral("imgbtnabbrechen24")));

    // A panel walk reaches its own child buttons only.
    auto* p2 = new TpzPanel(&f);
    // The inner panel has no name because its parent p2 owns it. This button therefore sits one
    // level too deep for the walk over p2.
    auto* tief = new TpzBitBtn(new TpzPanel(p2));
    tief->SetpzKind(bkOK);
    auto* flach = new TpzBitBtn(p2);
    flach->SetpzKind(bkOK);
    // p2 was created after the form had been styled, so the pictures checked below can come only
    // from this call.
    pzLayout().AnpassungButtonsDk5(p2, &f);
    EXPECT_FALSE(flach->ImageNormal().isNull());
    EXPECT_TRUE(tief->ImageNormal().isNull());
}

TEST_F(LayoutDialogTest, MessageDialogsTakeTheLayoutFontAndButtonPictures)
{
    TJaNeinFrageForm f;
    // Filling in the data also styles the dialog, so no layout call is needed before the checks.
    f.DatenInForm({ QStringLiteral("Frage"), QStringLiteral("Löschen?"),
        QStringLiteral("Soll der Eintrag wirklich gelöscht werden?"), false });
    EXPECT_EQ(f.font().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(f.font().pointSize(), 9);
    // The bold Arial heading takes the layout font, still bold (it is styled before the bold rule).
    EXPECT_EQ(f.Label1->font().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(f.Label2->font().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(ToLayoutBasis::Farbe(&f), lay().HGColorEingFenster_gc());
    ToBildressourcen& store = ToBildressourcen::instance();
    EXPECT_EQ(f.pzBitBtn1->pzKind(), bkYes);
    EXPECT_EQ(f.pzBitBtn2->pzKind(), bkNo);
    EXPECT_EQ(f.pzBitBtn1->ImageNormal(), store.Bild(QStringLiteral("imgbtnok24")));
    EXPECT_EQ(f.pzBitBtn2->ImageNormal(), store.Bild(QStringLiteral("imgbtnabbrechen24")));
    // The button for No is both the default and the cancel button, so the harmless answer is the
    // preselected one.
    EXPECT_TRUE(f.pzBitBtn2->isDefault());
    EXPECT_TRUE(f.pzBitBtn2->Cancel());

    THinweisForm h;
    THinweisWinRec rec;
    rec.hinweis_text = QStringLiteral("Weiter geht's");
    // Turns the button into a "continue" button: caption, modal result and picture all change
    // together.
    rec.weiter = true;
    h.DatenInForm(rec);
    EXPECT_EQ(h.pzBitBtn1->Caption(), QStringLiteral("&Weiter"));
    EXPECT_EQ(h.pzBitBtn1->ModalResult(), int(mrWeiter));
    EXPECT_EQ(h.pzBitBtn1->ImageNormal(), store.Bild(QStringLiteral("imgbtnweiter24")));

    f.show();
    const QImage bild = f.grab().toImage();
    // Shows that the styled dialog can be rendered at all; its contents are not compared.
    ASSERT_FALSE(bild.isNull());
    const QByteArray ziel = qgetenv("MORVATH_PNG_DIR");
    // The picture is written only when the environment variable names a directory. It is meant for
    // looking at, and the result of saving does not affect the test.
    if (!ziel.isEmpty())
        bild.save(QDir(QString::fromLocal8Bit(ziel)).filePath(QStringLiteral("layout-janeinfrage.png")));
}
