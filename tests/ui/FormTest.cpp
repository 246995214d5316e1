// The base form on a small fixture form: conversions, font factor, font rules from the layout
// settings, flicker suppression and modal display; and the main window's size rules.
#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "base/ToWinskal.h"
#include "platform/FontSubstitution.h"
#include "ui/ToBildressourcen.h"
#include "ui/ToLayoutFenster.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzForm.h"
#include "ui/pzTag.h"

#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A dialog laid out by hand, as the designed forms are: free-standing controls with names and tags.
class FixtureForm : public TpzForm
{
public:
    // The label is given no font, so it takes the form's, while the title gets one of its own. The
    // font tests compare these two behaviours, and the button is there to be found again by name
    // and tag.
    FixtureForm()
    {
        setObjectName(QStringLiteral("FormFixture"));
        resize(300, 200);
        label = new QLabel(QStringLiteral("Rufzeichen"), this);
        label->setObjectName(QStringLiteral("lCall"));
        pzSetTag(label, 3);
        // Multiples of nine and three keep the scaled results easy to follow: at 12 points, 12/9
        // turns 9, 18, 90, 30 into 12, 24, 120, 40 without rounding. At 8 points only the height
        // rounds, 26.67 to 27.
        label->setGeometry(9, 18, 90, 30);
        titel = new QLabel(QStringLiteral("Titel"), this);
        titel->setObjectName(QStringLiteral("lTitel"));
        QFont f = titel->font();
        f.setPointSize(15);
        titel->setFont(f); // a font of its own: scaled by the font factor
        titel->setGeometry(0, 0, 300, 15);
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("btnOK"));
        pzSetTag(ok, 1);
        ok->setGeometry(200, 150, 75, 25);
    }
    // Plain pointers to children of the form. Qt deletes them with their parent, so they are valid
    // only as long as the form lives.
    QLabel* label;
    QLabel* titel;
    QPushButton* ok;
};

// Collects what the code under test writes to three channels: trace, debug and protocol. The
// lambdas hold this object's address, so it must stay where it was built while the hooks are
// installed.
struct Aufzeichnung
{
    // Declared before the hook that is given its address: members are built in order and destroyed
    // in reverse, so the monitor outlives its hook.
    RecordingTraceMonitor monitor;
    QStringList& trace = monitor.lines;
    QStringList debug, protokoll;
    BaseHooks::ScopedTraceMonitor traceHook { &monitor };
    ToUiAnbindung::ScopedSsProt debugHook { [this](const QString& s) { debug << s; } };
    ToUiAnbindung::ScopedProtokoll protokollHook { [this](const QString& s) { protokoll << s; } };
};

// The layout settings are shared by the whole program and several tests write to them. They are
// reset before each test and again after it, so neither an earlier nor a later test sees changed
// values.
class FormTest : public ::testing::Test
{
protected:
    void SetUp() override { ToSetups.ResetLayout(); }
    void TearDown() override { ToSetups.ResetLayout(); }
    Aufzeichnung rec;
};

} // namespace

TEST_F(FormTest, LayoutValueConversion)
{
    struct Case
    {
        int dpi;
        bool scaled;
        // wert is the layout value and pixel its expected screen value, wert * dpi / 96. zurueck
        // is what that pixel gives on the way back, so the return conversion starts from the
        // rounded number: 6 becomes 8, and 8 * 96 / 120 = 6.4 becomes 6.
        int wert;
        int pixel;
        int zurueck;
    } cases[] = {
        { 96, true, 270, 270, 270 }, { 144, true, 270, 405, 270 },
        { 120, true, 2, 2, 2 }, // 2.5 rounds to the even neighbour; back 1.6 → 2
        { 120, true, 6, 8, 6 }, // 7.5 rounds to 8; back 6.4 → 6
        { 144, false, 270, 270, 270 }, // a form that is not scaled keeps every value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " " + std::to_string(c.wert));
        // The resolution is held in a program-wide object, so it is set before the form is built,
        // and it stays set for later tests until it is put back after the loop.
        Winskal.setBildschirmAufloesungDC(c.dpi);
        FixtureForm f;
        // The form is never shown here, so its scaling state is written by hand. PixelsPerInch has
        // to match the resolution given to Winskal, and both scaled flags carry the same value.
        f.Form_dpiwurdegesetzt = true;
        f.PixelsPerInch = c.dpi;
        f.Scaled = c.scaled;
        f.Form_warscaled = c.scaled;
        EXPECT_EQ(f.Wert2ScreenX(c.wert, false, eFontFaktorHeight), c.pixel);
        EXPECT_EQ(f.Screen2WertX(c.pixel, false, eFontFaktorHeight), c.zurueck);
    }
    // Reached even when a check above fails, because EXPECT lets the test go on. An ASSERT in the
    // loop would return early and leave the last case's 144 dpi to the tests that follow.
    Winskal.setBildschirmAufloesungDC(96);
}

// The factor is the form's point size divided by 9. The return value tells whether the factor in
// force differs from 1, and the argument true forces a new computation where false may keep the
// old one.
TEST_F(FormTest, FontFactorAgainstNinePoints)
{
    FixtureForm f;
    QFont font = f.font();
    font.setPointSize(9);
    f.setFont(font);
    EXPECT_FALSE(f.BerechneFontFaktor(false));
    EXPECT_DOUBLE_EQ(f.Form_SkalFaktorFontFont, 1.0);
    EXPECT_DOUBLE_EQ(f.Form_SkalFaktorFontWidth, 1.0);

    font.setPointSize(12);
    f.setFont(font);
    EXPECT_TRUE(f.BerechneFontFaktor(false)); // a factor of 1 is computed again
    EXPECT_NEAR(f.Form_SkalFaktorFontHeight, 12.0 / 9.0, 1e-12);

    font.setPointSize(9);
    f.setFont(font);
    EXPECT_TRUE(f.BerechneFontFaktor(false)); // a factor other than 1 is kept
    // The form is back at 9 points, yet the factor is still 12/9 = 1.333, because the call with
    // false found a factor other than 1 and kept it.
    EXPECT_NEAR(f.Form_SkalFaktorFontFont, 12.0 / 9.0, 1e-12);
    // Forcing the computation drops the kept 12/9 and takes 9/9 = 1, so the answer turns to false.
    EXPECT_FALSE(f.BerechneFontFaktor(true));
    EXPECT_DOUBLE_EQ(f.Form_SkalFaktorFontFont, 1.0);

    // A width factor of 1.5 must not change values passed through these two calls. If it were
    // applied, 17 would become 25.5 when multiplied and 11.3 when divided.
    f.Form_SkalFaktorFontWidth = 1.5;
    EXPECT_EQ(f.MultFontFaktor(17, eFontFaktorWidth), 17);
    EXPECT_EQ(f.DivFontFaktor(17, eFontFaktorWidth), 17);
}

TEST_F(FormTest, FontRulesFromLayoutSettings)
{
    struct Case
    {
        const char* fontName;
        int fontSize;
        const char* family;
        // The client size is 300 x 200 times fontSize / 9, rounded. 12 points give 400 x 266.67,
        // so 267 high, and 8 points give 266.67 x 177.78, so 267 x 178.
        QSize client;
        QRect label;
        // The title starts at 15 points and is scaled by the same factor: 15 * 12 / 9 = 20, and 15
        // * 8 / 9 = 13.33, which becomes 13.
        int titelPunkte;
    } cases[] = {
        { "Segoe UI", 9, "DejaVu Sans", QSize(300, 200), QRect(9, 18, 90, 30), 15 },
        { "Arial", 12, "Liberation Sans", QSize(400, 267), QRect(12, 24, 120, 40), 20 },
        { "Tahoma", 8, "DejaVu Sans", QSize(267, 178), QRect(8, 16, 80, 27), 13 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontName);
        ToUiAnbindung::Layout().setFontName(QString::fromLatin1(c.fontName));
        ToUiAnbindung::Layout().setFontSize(c.fontSize);
        // A new form for each case, made after the settings are written. Reusing one would scale
        // geometry that an earlier case had already scaled.
        FixtureForm f;
        f.WendeLayoutSchriftAn();
        // The form carries the family that replaces the Windows font name from the settings, so
        // Segoe UI and Tahoma both arrive as DejaVu Sans.
        EXPECT_EQ(f.font().family(), QString::fromLatin1(c.family));
        EXPECT_EQ(f.font().pointSize(), c.fontSize);
        EXPECT_EQ(f.size(), c.client);
        EXPECT_EQ(f.label->geometry(), c.label);
        EXPECT_EQ(f.label->font().pointSize(), c.fontSize); // follows the form
        EXPECT_EQ(f.titel->font().pointSize(), c.titelPunkte);
        // Names and tags the styling finds the controls by survive.
        EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("btnOK")), f.ok);
        EXPECT_EQ(pzTag(f.ok), 1);
        EXPECT_EQ(pzTag(f.label), 3);
    }
}

TEST_F(FormTest, FlickerSuppressionWritesTraceOnly)
{
    FixtureForm f;
    f.setWindowOpacity(0.5);
    f.UnterdrueckeFlackern(true);
    // The whole list is compared, so an additional trace line would fail as well. Both lines say
    // nein although the call passes true, so the word in brackets does not echo the argument.
    EXPECT_EQ(rec.trace,
        (QStringList { QStringLiteral("pzForm FormFixture KeinFlackern in (nein)"),
            QStringLiteral("pzForm FormFixture KeinFlackern out (nein)") }));
    // Qt keeps the opacity in steps of 1/255, so 0.5 reads back as about 0.498 and an exact
    // comparison would fail.
    EXPECT_NEAR(f.windowOpacity(), 0.5, 0.01); // left as it was
}

TEST_F(FormTest, ModalDisplayReturnsTheModalResult)
{
    FixtureForm f;
    EXPECT_EQ(f.SetupID, ToSetups.getSetupAllg().setupid());
    EXPECT_EQ(f.RechtsCtrl(), nullptr);
    // Called while RechtsCtrl() is null, so it has to cope with having no control to act on.
    f.OeffneRechts(3, 5);
    // The timer cannot fire before an event loop runs, and that happens inside the modal call
    // below. It has to be queued first, as the modal call does not return until the form is
    // closed.
    QTimer::singleShot(0, &f, [&f] { f.done(7); });
    EXPECT_EQ(f.ShowTransparentModal(nullptr), 7);
    EXPECT_EQ(
        rec.debug, (QStringList { QStringLiteral("showmodal in nein"), QStringLiteral("showmodal out 7") }));
}

TEST_F(FormTest, MainWindowSizeAcrossScreens)
{
    struct Case
    {
        const char* name;
        QRect desktop;
        // state 1 asks for a normal window and 0 for a maximised one. left and top place a normal
        // window, leftMax and topMax a maximised one, while width and height serve both.
        int state, left, top, width, height, leftMax, topMax;
        bool maximiert;
        // A normal window may pass the right edge by up to 50 pixels: 970 + 1000 = 1970 is still
        // accepted on a desktop 1920 wide, 971 + 1000 is not. A window that does not fit is
        // maximised instead and takes leftMax and topMax.
        QRect erwartet;
    } cases[] = {
        { "normal, fits", QRect(0, 0, 1920, 1080), 1, 100, 50, 1000, 700, -8, -8, false,
            QRect(100, 50, 1000, 700) },
        { "stored maximised", QRect(0, 0, 1920, 1080), 0, 100, 50, 1000, 700, -8, -8, true,
            QRect(-8, -8, 1000, 700) },
        { "right edge 50 beyond", QRect(0, 0, 1920, 1080), 1, 970, 50, 1000, 700, 0, 0, false,
            QRect(970, 50, 1000, 700) },
        { "right edge 51 beyond", QRect(0, 0, 1920, 1080), 1, 971, 50, 1000, 700, 0, 0, true,
            QRect(0, 0, 1000, 700) },
        { "small screen", QRect(0, 0, 1024, 768), 1, 100, 50, 1000, 700, 0, 0, true, QRect(0, 0, 1000, 700) },
        { "bottom beyond", QRect(0, 0, 1920, 1080), 1, 0, 400, 800, 800, 0, 0, true, QRect(0, 0, 800, 800) },
        { "monitor left of primary", QRect(-1920, 0, 3840, 1080), 1, -1800, 0, 1000, 700, 0, 0, false,
            QRect(-1800, 0, 1000, 700) },
        { "maximised on second monitor", QRect(0, 0, 3840, 1080), 0, 10, 10, 800, 600, 1912, -8, true,
            QRect(1912, -8, 800, 600) },
        // The size the window was built with, as a first start has stored none.
        { "never stored", QRect(0, 0, 1920, 1080), 1, 0, 0, 0, 0, 0, 0, false, QRect(0, 0, 480, 360) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder lives through the whole test, so lines from the case before would otherwise
        // be counted here.
        rec.protokoll.clear();
        ToUiAnbindung::ScopedDesktop desktop([&c] { return c.desktop; });
        ToSetupLayout& l = ToUiAnbindung::Layout();
        l.setHauptwinState(c.state);
        l.setHauptWinLeftNormal(c.left);
        l.setHauptWinTopNormal(c.top);
        l.setHauptWinWidth(c.width);
        l.setHauptWinHeight(c.height);
        l.setHauptWinLeftMax(c.leftMax);
        l.setHauptWinTopMax(c.topMax);
        TpzForm hw;
        hw.resize(480, 360);
        // Smaller than the stored sizes on purpose. Qt cuts a resize to the maximum size, so the
        // call must lift this limit before it applies a width of 1000, and the check for
        // QWIDGETSIZE_MAX shows that it did.
        hw.setMaximumSize(500, 500);
        layoutFenster().InitFensterGroesseHauptwin(&hw);
        EXPECT_EQ(bool(hw.windowState() & Qt::WindowMaximized), c.maximiert);
        EXPECT_EQ(hw.geometry(), c.erwartet);
        EXPECT_EQ(hw.maximumWidth(), QWIDGETSIZE_MAX);
        if (!c.maximiert) {
            // %2 stands twice in the pattern and arg() fills both places, so the top is written
            // twice. The first case gives DKF:100/50/(50)/1000/700.
            EXPECT_EQ(rec.protokoll,
                QStringList { QStringLiteral("DKF:%1/%2/(%2)/%3/%4")
                                  .arg(c.erwartet.left())
                                  .arg(c.erwartet.top())
                                  .arg(c.erwartet.width())
                                  .arg(c.erwartet.height()) });
        }
    }
}

// A window beyond the right edge is moved back by its own width, 1920 - 800 = 1120. One that is
// too wide is cut to the desktop, and sides of 50 are raised to 100.
TEST_F(FormTest, MainWindowResetOntoDesktop)
{
    ToUiAnbindung::ScopedDesktop desktop([] { return QRect(0, 0, 1920, 1080); });
    struct Case
    {
        const char* name;
        QRect vorher;
        QRect nachher;
        // Counts calls of OnResize, which do not simply follow a change of size: the window that
        // is only moved gets none, while the one already in place gets one.
        int resizes;
    } cases[] = {
        { "off to the right", QRect(2500, 100, 800, 600), QRect(1120, 100, 800, 600), 0 },
        { "wider than the desktop", QRect(0, 0, 2500, 600), QRect(0, 0, 1920, 600), 1 },
        { "in place", QRect(10, 10, 800, 600), QRect(10, 10, 800, 600), 1 },
        { "tiny", QRect(10, 10, 50, 50), QRect(10, 10, 100, 100), 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TpzForm hw;
        int resizes = 0;
        hw.OnResize = [&resizes] { ++resizes; };
        // Set after the counter is attached, so a call made here would count too. The expected 0
        // of the first case shows that placing a window not yet shown makes none.
        hw.setGeometry(c.vorher);
        layoutFenster().ResetFensterGroesseHauptwin(&hw);
        EXPECT_EQ(hw.geometry(), c.nachher);
        EXPECT_EQ(resizes, c.resizes);
    }

    rec.trace.clear();
    TpzForm max;
    // Far outside the 1920 pixels of the desktop, so a normal window would be pulled back. A
    // maximised one must keep its position and leave no trace line.
    max.setGeometry(5000, 0, 800, 600);
    max.setWindowState(Qt::WindowMaximized);
    layoutFenster().ResetFensterGroesseHauptwin(&max);
    EXPECT_EQ(max.geometry().left(), 5000);
    EXPECT_TRUE(rec.trace.isEmpty());
}

TEST(ToLayoutFenster, TitlePictureByCaption)
{
    struct Case
    {
        const char* caption;
        const char* bild;
    } cases[] = {
        { "SATELLITEN", "imghauptsatwgross" },
        { "MATRIX", "imghauptstatwgross" },
        { "DOK-LISTE", "imghauptlistewgross" },
        { "MEIN LOGBUCH", "imghauptlistewgross" },
        { "LOGBUCH VORAUSWAHL", "imghauptdiplomwgross" }, // the later rule wins
        { "DX-CLUSTER", "imghauptdxclusterwgross" },
        { "ONLINE-UPDATE", "imghauptupdatewgross" },
        { "AUSGEWÄHLTE QSOS", "imghauptlogcheckwgross" },
        { "GEDRUCKTE DATENSÄTZE", "imghauptdruckenwgross" },
        { "QSOS ZUM DRUCK AUSWÄHLEN", "imghauptdruckenwgross" },
        { "LISTE DER LOGBÜCHER", "imghauptlistewgross" },
        { "UNBEKANNT", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The captions hold umlauts and are read as UTF-8, since Latin-1 would split Ä into two
        // characters and no rule with an umlaut could match.
        EXPECT_EQ(ToLayoutFenster::TitelbildName(QString::fromUtf8(c.caption)), QString::fromLatin1(c.bild));
    }

    // Every picture a title can ask for is one of the picture form's, drawn on the strip.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // An empty name means that the caption has no picture, so there is nothing to look up.
        if (*c.bild) {
            EXPECT_FALSE(ToBildressourcen::instance().Bild(QString::fromLatin1(c.bild)).isNull());
        }
    }
    QLabel bild;
    layoutFenster().SetzeTitelbild(&bild, nullptr, QStringLiteral("UNBEKANNT"));
    EXPECT_TRUE(bild.pixmap().isNull());
    layoutFenster().SetzeTitelbild(&bild, nullptr, QStringLiteral("DIPLOME"));
    EXPECT_EQ(bild.property("bildname").toString(), QStringLiteral("imghauptdiplomwgross"));
    EXPECT_EQ(
        bild.pixmap().toImage(), ToBildressourcen::instance().Bild(QStringLiteral("imghauptdiplomwgross")));
    // Without the picture form the title strip stays bare.
    ToBildressourcen::instance().SetExistiert(false);
    // A fresh label is needed, because the one above already shows a picture and could not prove
    // that none was set.
    QLabel ohne;
    layoutFenster().SetzeTitelbild(&ohne, nullptr, QStringLiteral("DIPLOME"));
    EXPECT_TRUE(ohne.pixmap().isNull());
    // The picture resources are one shared object, so the flag has to be put back for tests that
    // run later.
    ToBildressourcen::instance().SetExistiert(true);
}

TEST(ToLayoutFenster, FontDialogDefaultsAndCancel)
{
    QString name;
    int size = 0;
    QFont::Weight weight = QFont::Normal;
    bool italic = false;
    TColor colour = 0;
    QFont gezeigt;
    // An empty name and size 0 ask for the defaults, Arial at 9 points. The callback takes the
    // place of the user: it looks at the dialog, and its result counts as OK or Cancel.
    const bool ok = layoutFenster().SchriftDialog(
        name, size, weight, italic, colour, nullptr, false, [&gezeigt](QFontDialog& d) {
            gezeigt = d.currentFont();
            return false;
        });
    EXPECT_FALSE(ok);
    EXPECT_EQ(gezeigt.family(), FontSubstitution::familyFor(QStringLiteral("Arial")));
    EXPECT_EQ(gezeigt.pointSize(), 9);
    EXPECT_TRUE(name.isEmpty()); // cancelled: nothing changes
    EXPECT_EQ(size, 0);

    bool mitFarbknopf = false;
    // The cancelled call left the variables untouched, so this one starts from the same defaults.
    // This time the colour button is asked for, and the callback accepts.
    const bool ok2 = layoutFenster().SchriftDialog(
        name, size, weight, italic, colour, nullptr, true, [&mitFarbknopf](QFontDialog& d) {
            mitFarbknopf = d.findChild<QPushButton*>(QStringLiteral("btnFarbe")) != nullptr;
            return true;
        });
    EXPECT_TRUE(ok2);
    EXPECT_TRUE(mitFarbknopf);
    EXPECT_EQ(name, QStringLiteral("Arial")); // stored under the Windows name it was asked for
    EXPECT_EQ(size, 9);
}

TEST(ToLayoutFenster, WheelScrollsOneIncrement)
{
    QScrollArea box;
    auto* inhalt = new QWidget;
    inhalt->resize(100, 5000);
    box.setWidget(inhalt);
    box.resize(100, 100);
    // Showing the box lets its size take effect and gives the scroll bar a range. Without a range,
    // setValue(100) would be cut to the maximum.
    box.show();
    QScrollBar* sb = box.verticalScrollBar();
    sb->setSingleStep(20);
    sb->setValue(100);
    struct Case
    {
        int delta;
        // The cases build on each other from 100. Only the sign of the delta counts: -360 moves
        // one step of 20 to 120, -120 another to 140, 1200 one step back to 120, and 0 stays there
        // but is still reported as handled.
        int erwartet;
    } cases[] = { { -360, 120 }, { -120, 140 }, { 1200, 120 }, { 0, 120 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        bool handled = false;
        layoutFenster().ScrollBoxMouseWheel(&box, c.delta, handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(sb->value(), c.erwartet);
    }
}
