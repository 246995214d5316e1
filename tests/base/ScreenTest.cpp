#include "base/RecordingHooks.h"
#include "base/TScreenSS.h"
#include "base/ToWinskal.h"

#include <QFontDatabase>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(FensterKoordinaten, StayOnTheVisibleDesktop)
{
    struct Case
    {
        const char* name;
        QRect desktop;
        TCBounds in;
        std::optional<TCBounds> form;
        TCBounds expected;
    };
    const QRect single(0, 0, 1920, 1080);
    const QRect twoScreens(-1920, 0, 3840, 1080);
    const Case cases[] = {
        { "zeros take the form", single, {}, TCBounds { 10, 20, 300, 200 }, { 10, 20, 300, 200 } },
        { "zeros without a form", single, {}, std::nullopt, { 0, 0, 100, 100 } },
        { "too small", single, { 10, 10, 50, 80 }, std::nullopt, { 10, 10, 100, 100 } },
        { "beyond the right edge", single, { 3000, 10, 800, 600 }, std::nullopt, { 1120, 10, 800, 600 } },
        { "left of the desktop", single, { -500, 10, 800, 600 }, std::nullopt, { 0, 10, 800, 600 } },
        { "wider than the desktop", single, { 0, 10, 2500, 600 }, std::nullopt, { 0, 10, 1920, 600 } },
        { "below the bottom", single, { 10, 1000, 800, 600 }, std::nullopt, { 10, 480, 800, 600 } },
        { "second screen on the left", twoScreens, { -1800, 10, 800, 600 }, std::nullopt,
            { -1800, 10, 800, 600 } },
        { "wider than both", twoScreens, { 0, 10, 4000, 600 }, std::nullopt, { -1920, 10, 3840, 600 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCBounds b = c.in;
        TScreenSS::KorrigiereAufDesktop(c.desktop, c.form, b);
        EXPECT_EQ(b.left, c.expected.left);
        EXPECT_EQ(b.top, c.expected.top);
        EXPECT_EQ(b.width, c.expected.width);
        EXPECT_EQ(b.height, c.expected.height);
    }
}

TEST(ScreenLocks, TracedAndSingle)
{
    RecordingTraceMonitor monitor;
    BaseHooks::ScopedTraceMonitor scope(&monitor);
    TScreenSS screen;
    QWidget a, b;

    EXPECT_FALSE(screen.Lockwindow(nullptr, QStringLiteral("X")));
    EXPECT_TRUE(screen.Lockwindow(&a, QStringLiteral("TpzBrow.AnpassungPanels")));
    EXPECT_FALSE(a.updatesEnabled());
    screen.Unlockwindow(&a, QStringLiteral("TpzBrow.AnpassungPanels"));
    EXPECT_TRUE(a.updatesEnabled());
    EXPECT_TRUE(monitor.lines.isEmpty());
    EXPECT_TRUE(screen.Lockwindow(&a, QStringLiteral("TRechtsCtrlBasis.CheckboxExpertenClick")));
    EXPECT_EQ(
        monitor.lines.last(), QStringLiteral("TScreenSS.Lockwindow TRechtsCtrlBasis.CheckboxExpertenClick"));
    screen.Unlockwindow(&a, QStringLiteral("x"));

    EXPECT_TRUE(screen.LockForm(&a, QStringLiteral("eins")));
    EXPECT_FALSE(screen.LockForm(&b, QStringLiteral("zwei"))); // only one lock at a time
    EXPECT_FALSE(a.updatesEnabled());
    EXPECT_TRUE(b.updatesEnabled());
    EXPECT_FALSE(screen.LockHauptWin(QStringLiteral("drei")));
    EXPECT_TRUE(screen.LockForm(nullptr, QStringLiteral("frei")));
    EXPECT_TRUE(a.updatesEnabled());
    EXPECT_FALSE(screen.hauptwinlocked);

    screen.UnlockHauptwin(QStringLiteral("nichts")); // nothing held: no trace line
    const qsizetype n = monitor.lines.size();
    EXPECT_TRUE(screen.LockHauptWin(QStringLiteral("vier")));
    EXPECT_FALSE(screen.LockHauptWin(QStringLiteral("fuenf")));
    screen.UnlockHauptwin(QStringLiteral("vier"));
    EXPECT_FALSE(screen.hauptwinlocked);
    EXPECT_EQ(monitor.lines.mid(n),
        (QStringList { QStringLiteral("TScreenSS.LockHauptwin vier 0"),
            QStringLiteral("TScreenSS.UnLockHauptwin vier ") }));
}

TEST(ScreenBounds, SetCBoundsChangesOnlyWhatDiffers)
{
    QWidget parent;
    QWidget* c = new QWidget(&parent);
    c->setGeometry(10, 20, 30, 40);
    TCBounds b;
    ScreenSS.InitCBounds(c, b);
    EXPECT_EQ(b, (TCBounds { 10, 20, 30, 40 }));
    b.width = 99;
    ScreenSS.SetCBounds(c, b);
    EXPECT_EQ(c->geometry(), QRect(10, 20, 99, 40));
    ScreenSS.SetCBounds(c, { 1, 2, 3, 4 });
    EXPECT_EQ(c->geometry(), QRect(1, 2, 3, 4));
}

TEST(ScreenFonts, Lookup)
{
    EXPECT_FALSE(ScreenSS.fontexists(QStringLiteral("Keine Schrift dieses Namens")));
    const QStringList f = QFontDatabase::families();
    if (f.isEmpty())
        GTEST_SKIP() << "no fonts installed";
    EXPECT_TRUE(ScreenSS.fontexists(f.first().toUpper()));
    EXPECT_EQ(ScreenSS.pixelsperinch(), 96);
}

namespace {
// A scaling service looking at a screen of the given resolution.
ToWinskal winskalBei(int ppi, enumSkalMode mode)
{
    ToWinskal w;
    w.setBildschirmAufloesungDC(ppi);
    w.SkalMode = mode;
    return w;
}
} // namespace

TEST(DpiScaling, RunTimeFactorIsOne)
{
    ToWinskal w;
    EXPECT_EQ(w.SkalMode, eSkalModeWin10);
    TSkalFormZustand form;
    form.Scaled = true;
    for (int v : { 0, 1, 7, 13, 250, -9 }) {
        SCOPED_TRACE(v);
        EXPECT_EQ(w.Wert2ScreenX(v, &form, false), v);
        EXPECT_EQ(w.Screen2WertX(v, form, true), v);
        EXPECT_EQ(w.Wert2Screenalt2(true, v, nullptr), v);
        EXPECT_EQ(w.Wert2Screenalt10(v, &form), v);
        EXPECT_EQ(w.Wert2ScreenFontdialog(v, 96), v);
    }
    EXPECT_FALSE(w.vergroessert(&form));
}

TEST(DpiScaling, ConversionsRoundHalfToEven)
{
    struct Case
    {
        int ppi;
        int value;
        int screen; // Wert2Screenalt2
        int design; // Screen2Wertalt2
    };
    const Case cases[] = {
        { 120, 2, 2, 2 }, // 2.5 -> 2, 1.6 -> 2
        { 120, 6, 8, 5 }, // 7.5 -> 8, 4.8 -> 5
        { 120, 10, 12, 8 }, // 12.5 -> 12
        { 120, 15, 19, 12 }, // 18.75 -> 19, 12
        { 144, 3, 4, 2 }, // 4.5 -> 4, 2
        { 144, 5, 8, 3 }, // 7.5 -> 8, 3.33 -> 3
        { 96, 7, 7, 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ppi << " dpi, " << c.value);
        ToWinskal w = winskalBei(c.ppi, eSkalModeWin10);
        EXPECT_EQ(w.Wert2Screenalt2(true, c.value, nullptr), c.screen);
        EXPECT_EQ(w.Screen2Wertalt2(true, c.value, nullptr), c.design);
        EXPECT_EQ(w.Wert2Screenalt2(false, c.value, nullptr), c.value);
        EXPECT_EQ(w.Wert2Screenalt(true, c.value, nullptr), c.value); // only in mode None
    }
}

TEST(DpiScaling, FormRules)
{
    TSkalFormZustand keine;
    TSkalFormZustand scaled;
    scaled.Scaled = true;
    TSkalFormZustand war;
    war.Form_warscaled = true;

    ToWinskal none = winskalBei(120, eSkalModeNone);
    EXPECT_EQ(none.Wert2ScreenX(10, &keine, false), 10); // no scaled flag: unchanged
    EXPECT_EQ(none.Wert2ScreenX(10, nullptr, false), 10);
    EXPECT_EQ(none.Wert2ScreenX(10, &scaled, true), 10); // a font size of a Scaled form in mode None
    EXPECT_EQ(none.Wert2ScreenX(10, &scaled, false), 12); // a width is converted
    EXPECT_EQ(none.Wert2ScreenX(10, &war, true), 12);
    EXPECT_EQ(none.Screen2WertX(15, scaled, false), 12);
    EXPECT_EQ(none.Wert2Screenalt(true, 10, nullptr), 12);
    EXPECT_EQ(none.Wert2ScreenFontdialog(10, 120), 10); // mode None keeps font-dialog values

    // Mode Win10: a Scaled form takes its monitor's resolution, or its own once set.
    ToWinskal w10 = winskalBei(96, eSkalModeWin10);
    scaled.monitorPpi = 144;
    EXPECT_EQ(w10.getBildschirmAufloesung(&scaled), 144);
    EXPECT_EQ(w10.Wert2Screenalt10(10, &scaled), 15);
    EXPECT_EQ(w10.Screen2Wertalt10(15, &scaled), 10);
    scaled.Form_dpiwurdegesetzt = true;
    scaled.eigenePpi = 120;
    EXPECT_EQ(w10.getBildschirmAufloesung(&scaled), 120);
    EXPECT_EQ(w10.getBildschirmAufloesung(&keine), 96);
    EXPECT_EQ(w10.Wert2ScreenFontdialog(10, 120), 12);
    EXPECT_EQ(w10.Screen2WertFontdialog(12, 120), 10);

    TSkalFormZustand f;
    f.Scaled = true;
    EXPECT_TRUE(w10.Skal10(f));
    EXPECT_TRUE(f.Form_origscaled);
    EXPECT_EQ(ToWinskal::ScaleProzent(120), 125);
    EXPECT_EQ(ToWinskal::ScaleProzent(144), 150);
}

TEST(DpiScaling, FitToTheScreen)
{
    struct Case
    {
        const char* name;
        TRescaleEingabe e;
        int expected;
    };
    const Case cases[] = {
        { "small fixed dialog grows by 15 %", { 400, 500, 1080, 1920 }, 115 },
        { "gain of 15 pixels is too little", { 100, 200, 1080, 1920 }, 0 },
        { "sizeable form stays", { 400, 500, 1080, 1920, 96, true }, 0 },
        { "auto-sized form stays", { 400, 500, 1080, 1920, 96, false, true }, 0 },
        { "norescale form stays", { 400, 500, 1080, 1920, 96, false, false, true }, 0 },
        { "grows only up to the screen", { 1000, 500, 1080, 1920 }, 103 },
        { "too tall shrinks", { 1100, 500, 1080, 1920 }, 93 },
        { "too tall shrinks at any resolution", { 1100, 500, 1080, 1920, 144 }, 93 },
        { "only too wide stays", { 500, 2000, 1080, 1920, 144 }, 0 },
        { "fitted once grows no more", { 460, 500, 1080, 1920, 96, false, false, false, 115 }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToWinskal::RescaleProzent(c.e), c.expected);
    }
}

TEST(DpiScaling, RescaleAndUndo)
{
    ToWinskal w;
    TSkalFormZustand z;
    QWidget dialog;
    const int sh = ScreenSS.currentheight();
    if (sh < 600)
        GTEST_SKIP() << "screen too small";
    dialog.resize(300, 400);
    w.RescaleForm(&dialog, z, false);
    EXPECT_EQ(z.Form_SkalFaktorRescale, 115);
    EXPECT_EQ(dialog.height(), 460);
    w.RescaleForm(&dialog, z, false); // a second run leaves it
    EXPECT_EQ(dialog.height(), 460);
    w.ReRescaleForm(&dialog, z);
    EXPECT_EQ(dialog.height(), 400);
    EXPECT_EQ(z.Form_SkalFaktorRescale, 0);

    RecordingTraceMonitor monitor;
    BaseHooks::ScopedTraceMonitor scope(&monitor);
    QWidget sizeable;
    sizeable.setObjectName(QStringLiteral("FormX"));
    sizeable.resize(300, 400);
    TSkalFormZustand s;
    EXPECT_FALSE(w.ScaleForm(&sizeable, s, true, true));
    EXPECT_EQ(sizeable.height(), 400);
    EXPECT_EQ(monitor.lines,
        (QStringList { QStringLiteral("ToWinskal.ScaleForm in (FormX,auto:ja)"),
            QStringLiteral("ToWinskal.ScaleForm out") }));
}
