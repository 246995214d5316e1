// Window positions in the registry store: the value text (both separators, empty and missing
// fields, damaged values) and restoring onto a faked desktop.
#include "base/ToStrings.h"
#include "platform/RegistryStore.h"
#include "ui/ToLayout.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzForm.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test its own empty registry store and a desktop of known size. SetUp redirects the
// store before the test body runs, and TearDown puts the environment back.
class FensterPositionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_altHome = qgetenv("XDG_CONFIG_HOME");
        m_altDirs = qgetenv("XDG_CONFIG_DIRS");
        // Both the user and the machine paths lead into the temporary directory, so the tests
        // neither read nor change the settings of the account running them.
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/user")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", (m_dir.path() + QStringLiteral("/machine")).toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", m_altHome);
        qputenv("XDG_CONFIG_DIRS", m_altDirs);
    }
    static void speichere(const QString& name, const QString& text)
    {
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(RegistryStore::writeString(
            RegistryStore::CurrentUser, ToLayoutBasis::FensterPositionKey(), name, text));
    }
    QTemporaryDir m_dir;
    QByteArray m_altHome, m_altDirs;
    // Lives as long as the fixture. The expected positions below are worked out from this 1920 x
    // 1080 desktop.
    ToUiAnbindung::ScopedDesktop m_desktop { [] { return QRect(0, 0, 1920, 1080); } };
};

} // namespace

TEST(FensterPositionText, ParsesBothSeparatorsEmptyAndMissingFields)
{
    struct Case
    {
        const char* text;
        bool ok;
        bool max;
        // An empty optional means that the field was present but blank, so the current value is to
        // be kept. A field missing at the end, or lacking its closing separator, counts as 0
        // instead.
        std::optional<int> l, t, w, h;
    };
    const Case cases[] = {
        { "0*150*90*800*600*", true, false, 150, 90, 800, 600 },
        { "1*0*0*1024*768*", true, true, 0, 0, 1024, 768 },
        { "0-150-90-800-600-", true, false, 150, 90, 800, 600 }, // older separator
        { "0*150*90*800*600", true, false, 150, 90, 800, 0 }, // closing separator missing
        { "0**90*800*600*", true, false, std::nullopt, 90, 800, 600 }, // empty left keeps current
        { "0*-1700*90*800*600*", true, false, -1700, 90, 800, 600 }, { "0*150*", true, false, 150, 0, 0, 0 },
        { "1", false, false, {}, {}, {}, {} }, // state alone: no separator
        { "0*abc*90*800*600*", false, false, {}, {}, {}, {} }, // damaged field
        { "0*1,5*90*800*600*", true, false, 0, 90, 800, 600 }, // the number helper reads a comma as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ToLayoutBasis::TFensterPositionText w;
        // A marker no case contains; it shows that a failed parse leaves the result alone.
        w.left = 4711; // untouched on failure
        ASSERT_EQ(ToLayoutBasis::FensterPositionAusText(QString::fromLatin1(c.text), w), c.ok);
        if (!c.ok) {
            EXPECT_EQ(w.left, 4711);
            continue;
        }
        EXPECT_EQ(w.maximiert, c.max);
        EXPECT_EQ(w.left, c.l);
        EXPECT_EQ(w.top, c.t);
        EXPECT_EQ(w.width, c.w);
        EXPECT_EQ(w.height, c.h);
    }
    EXPECT_EQ(
        ToLayoutBasis::FensterPositionAlsText(false, 150, 90, 800, 600), QStringLiteral("0*150*90*800*600*"));
    // The star is written as separator, so a minus sign stays part of its number, as in -5 here.
    EXPECT_EQ(ToLayoutBasis::FensterPositionAlsText(true, -5, 0, 1, 2), QStringLiteral("1*-5*0*1*2*"));
}

TEST_F(FensterPositionTest, StoreThenRestoreRoundTrips)
{
    TpzForm f;
    f.move(150, 90);
    f.resize(800, 600);
    pzLayout().SpeicherFensterPosition(&f, QStringLiteral("showqslsKarte"));
    QString text;
    ASSERT_TRUE(ToStrings.LeseRegistryString(
        ToLayoutBasis::FensterPositionKey(), QStringLiteral("showqslsKarte"), text));
    EXPECT_EQ(text, QStringLiteral("0*150*90*800*600*"));

    TpzForm g;
    // Bounds different from the stored ones, so the match below can only come from the restore.
    g.move(10, 10);
    g.resize(300, 200);
    ASSERT_TRUE(pzLayout().LeseFensterPosition(&g, QStringLiteral("showqslsKarte")));
    EXPECT_EQ(QRect(g.pos(), g.size()), QRect(150, 90, 800, 600));
    EXPECT_FALSE(g.isMaximized());
}

TEST_F(FensterPositionTest, RestoreAppliesDesktopCorrectionAndMaximisedState)
{
    struct Case
    {
        const char* text;
        QRect erwartet;
        bool maximiert;
    };
    // A window beyond the edge is shifted, not shrunk: 1500 + 800 passes 1920, so left becomes
    // 1920 - 800 = 1120, and 900 + 600 passes 1080, so top becomes 1080 - 600 = 480. A left of
    // -1700 becomes 0.
    const Case cases[] = {
        { "1*0*0*1024*768*", QRect(0, 0, 1024, 768), true }, // normal bounds kept under the maximised state
        { "0*150*90*800*600", QRect(150, 90, 800, 100), false }, // missing height → 0 → raised to 100
        { "0**90*800*600*", QRect(33, 90, 800, 600), false }, // empty left keeps the current left
        { "0-150-90-800-600-", QRect(150, 90, 800, 600), false },
        { "0*-1700*90*800*600*", QRect(0, 90, 800, 600), false }, // moved onto the desktop
        { "0*1500*900*800*600*", QRect(1120, 480, 800, 600), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        speichere(QStringLiteral("k"), QString::fromLatin1(c.text));
        TpzForm f;
        // The 33 turns up again in the case with the empty left field.
        f.move(33, 44);
        f.resize(300, 200);
        ASSERT_TRUE(pzLayout().LeseFensterPosition(&f, QStringLiteral("k")));
        // The form is never shown, so it can carry the maximised state while its size is still the
        // normal one.
        EXPECT_EQ(QRect(f.pos(), f.size()), c.erwartet);
        EXPECT_EQ(bool(f.windowState() & Qt::WindowMaximized), c.maximiert);
    }
}

TEST_F(FensterPositionTest, MissingOrUnreadableValueChangesNothing)
{
    speichere(QStringLiteral("nurstatus"), QStringLiteral("1"));
    speichere(QStringLiteral("kaputt"), QStringLiteral("0*x*90*800*600*"));
    // A state without separator, a damaged field and a name that was never stored must all behave
    // alike: false, and no partial change to the form.
    for (const char* name : { "nurstatus", "kaputt", "gibtesnicht" }) {
        SCOPED_TRACE(name);
        TpzForm f;
        f.move(33, 44);
        f.resize(300, 200);
        EXPECT_FALSE(pzLayout().LeseFensterPosition(&f, QString::fromLatin1(name)));
        EXPECT_EQ(QRect(f.pos(), f.size()), QRect(33, 44, 300, 200));
        EXPECT_FALSE(f.isMaximized());
    }
}

TEST_F(FensterPositionTest, MaximisedWindowStoresItsNormalBounds)
{
    TpzForm f;
    f.move(100, 50);
    f.resize(640, 480);
    // Shown in its normal size first, so there are normal bounds to return to once it is
    // maximised.
    f.show();
    f.showMaximized();
    QCoreApplication::processEvents();
    // An ASSERT, because the stored text is only meaningful if the window really reached the
    // maximised state.
    ASSERT_TRUE(f.isMaximized());
    pzLayout().SpeicherFensterPosition(&f, QStringLiteral("m"));
    QString text;
    ASSERT_TRUE(ToStrings.LeseRegistryString(ToLayoutBasis::FensterPositionKey(), QStringLiteral("m"), text));
    // The leading 1 records the state, while the numbers are those from move and resize, not the
    // size on screen.
    EXPECT_EQ(text, QStringLiteral("1*100*50*640*480*"));
}
