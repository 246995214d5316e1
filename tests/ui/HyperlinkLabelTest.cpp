// The hyperlink label: the address it opens through the web opener, its colours and its menu.
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "ui/TFPUrlLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace TColors;

namespace {

// Records what the label hands to the web opener.
struct LinkOeffner
{
    // Addresses in call order. Each one is appended before the flag is returned, so an attempt
    // that is told it failed is recorded too.
    QStringList geoeffnet;
    // Read at the moment of each call, so a test may change it after the hook is in place. False
    // plays a machine on which nothing can open the address.
    bool oeffnetGelingt = true;
    // The lambda captures this, so the object must stay where it was built: in a copy, the hook
    // would still write into the old one. Declared last, the hook is built after the list and the
    // flag and destroyed before them.
    BaseHooks::ScopedUrlOpener oeffner { [this](const QString& s) {
        geoeffnet << s;
        return oeffnetGelingt;
    } };
};

} // namespace

// Each row gets a fresh recorder and label and one left click sent through Qt's event handling, so
// press and release both take part in the result.
TEST(TFPUrlLabel, ClickOpensTheAddressWithItsPrefix)
{
    struct Case
    {
        TLabelType typ;
        const char* caption;
        const char* url;
        const char* betreff;
        // The complete address the opener must receive. An empty string means that the opener must
        // not be called at all.
        const char* erwartet;
    };
    // The first three rows fix where the address comes from: the caption serves while no URL is
    // set, a set URL wins over it, and an address that already has https gets no second prefix.
    // The subject is percent-encoded as UTF-8, so "ß" gives the two bytes %C3%9F. "&" and "#" must
    // be encoded as well, because bare they would end the subject inside a mailto address.
    const Case cases[] = {
        { hmHTTP, "www.example.org", "", "", "http://www.example.org" },
        { hmHTTP, "Homepage", "www.example.org/a", "", "http://www.example.org/a" },
        { hmHTTP, "https://www.example.org", "", "", "https://www.example.org" },
        { hmMAIL, "dl1abc@example.org", "", "Hallo", "mailto:dl1abc@example.org?subject=Hallo" },
        { hmMAIL, "dl1abc@example.org", "", "QSO & Gruß #1",
            "mailto:dl1abc@example.org?subject=QSO%20%26%20Gru%C3%9F%20%231" },
        // An empty subject still appends the subject key.
        { hmMAIL, "dl1abc@example.org", "", "", "mailto:dl1abc@example.org?subject=" },
        { hmCUSTOM, "https://www.example.org/x", "", "", "https://www.example.org/x" },
        // Anything but a web or mail address stays in the program.
        { hmFTP, "ftp.example.org", "", "", "" },
        { hmNews, "de.comm.funk", "", "", "" },
        { hmCUSTOM, "file:///tmp/a.txt", "", "", "" },
        { hmCUSTOM, "/usr/bin/xterm", "", "", "" },
        { hmCUSTOM, "javascript:alert(1)", "", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.erwartet);
        LinkOeffner oeffner;
        TFPUrlLabel l;
        l.SetLabelType(c.typ);
        l.setText(QString::fromUtf8(c.caption));
        l.SetURL(QString::fromUtf8(c.url));
        l.SetMailSubject(QString::fromUtf8(c.betreff));
        // No layout sizes this label, so it gets a size that surely contains the click point (5,
        // 5).
        l.resize(200, 20);
        int klicks = 0;
        QObject::connect(&l, &TFPUrlLabel::clicked, [&] { ++klicks; });
        QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(5, 5));
        // The signal comes once in every row, also where nothing is opened: clicked reports the
        // click, not the success of opening.
        EXPECT_EQ(klicks, 1);
        // The first character of an empty C string is its terminator. The continue keeps first()
        // below away from an empty list.
        if (!*c.erwartet) {
            EXPECT_TRUE(oeffner.geoeffnet.isEmpty());
            continue;
        }
        // ASSERT instead of EXPECT, because first() must not be called on an empty list. A failure
        // here leaves the test, so the remaining rows are not run.
        ASSERT_EQ(oeffner.geoeffnet.size(), 1);
        EXPECT_EQ(oeffner.geoeffnet.first().toStdString(), c.erwartet);
        // With plain text, markup in a caption is shown as characters and not interpreted.
        EXPECT_EQ(l.textFormat(), Qt::PlainText);
    }
}

// The opener reports failure throughout. A failed mail address stays silent, and an FTP address
// never gets as far as the opener, so only the web row may show a message.
TEST(TFPUrlLabel, OnlyAWebAddressReportsAMissingBrowser)
{
    struct Case
    {
        TLabelType typ;
        size_t meldungen;
    } cases[] = { { hmHTTP, 1 }, { hmMAIL, 0 }, { hmFTP, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.typ));
        RecordingMessageService meldungen;
        BaseHooks::ScopedMessageService scope(&meldungen);
        LinkOeffner oeffner;
        oeffner.oeffnetGelingt = false;
        TFPUrlLabel l;
        l.SetLabelType(c.typ);
        l.setText(QStringLiteral("example.org"));
        l.resize(100, 20);
        QTest::mouseClick(&l, Qt::LeftButton, {}, QPoint(5, 5));
        // Also guards the access to shown[0] below.
        ASSERT_EQ(meldungen.shown.size(), c.meldungen);
        if (c.meldungen) {
            EXPECT_EQ(meldungen.shown[0].text, QStringLiteral("Sorry your browser could not be found"));
        }
    }
}

TEST(TFPUrlLabel, ReleaseOutsideOpensNothing)
{
    LinkOeffner oeffner;
    TFPUrlLabel l;
    l.setText(QStringLiteral("www.example.org"));
    l.resize(100, 20);
    QTest::mousePress(&l, Qt::LeftButton, {}, QPoint(5, 5));
    // The label is 100 pixels wide, so x = 150 is outside. A press alone must not open anything;
    // dragging off the label cancels the click.
    QTest::mouseRelease(&l, Qt::LeftButton, {}, QPoint(150, 5));
    EXPECT_TRUE(oeffner.geoeffnet.isEmpty());
}

TEST(TFPUrlLabel, CopyMenuOnlyForWebMailAndNews)
{
    struct Case
    {
        TLabelType typ;
        bool menue;
    };
    const Case cases[]
        = { { hmHTTP, true }, { hmMAIL, true }, { hmNews, true }, { hmFTP, false }, { hmCUSTOM, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.typ));
        TFPUrlLabel l;
        l.SetLabelType(c.typ);
        l.setText(QStringLiteral("x"));
        l.resize(100, 20);
        l.show();
        QTest::mousePress(&l, Qt::RightButton, {}, QPoint(5, 5));
        // Read between press and release: the menu is already up on the press.
        EXPECT_EQ(l.FPopupMenu->isVisible(), c.menue);
        // Closed before the release, so that an open popup neither takes that event nor stays for
        // the next row.
        l.FPopupMenu->close();
        QTest::mouseRelease(&l, Qt::RightButton, {}, QPoint(5, 5));
    }

    // "&Copy" copies the caption while no address is set, else the address.
    TFPUrlLabel l;
    l.setText(QStringLiteral("Homepage"));
    EXPECT_EQ(l.FMenuItem->text(), QStringLiteral("&Copy"));
    // Triggers the action directly, so the menu need not be open.
    l.FMenuItem->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Homepage"));
    l.SetURL(QStringLiteral("www.example.org"));
    l.FMenuItem->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("www.example.org"));
}

TEST(TFPUrlLabel, ColoursAndUnderline)
{
    TFPUrlLabel l;
    l.setText(QStringLiteral("www.example.org"));
    l.resize(150, 20);
    // Created blue and underlined.
    EXPECT_EQ(l.SchriftFarbe(), clBlue);
    EXPECT_TRUE(l.font().underline());

    // Pressed: the pressed colour, and one pixel down with AllowDown; back on release.
    LinkOeffner oeffner;
    l.SetAllowDown(true);
    // A known start position, so that the shift to 11 and back to 10 can be checked.
    l.move(10, 10);
    QTest::mousePress(&l, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(l.SchriftFarbe(), clRed);
    EXPECT_EQ(l.y(), 11);
    QTest::mouseRelease(&l, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(l.SchriftFarbe(), clBlue);
    EXPECT_EQ(l.y(), 10);

    // Effect98: underline and hover colour only while the mouse is on it.
    l.SetEffect98(true);
    EXPECT_FALSE(l.font().underline());
    // The three points are the local, window and global positions. The event is sent by hand, so
    // the real mouse pointer plays no part.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(15, 15));
    QApplication::sendEvent(&l, &enter);
    EXPECT_EQ(l.SchriftFarbe(), clRed);
    EXPECT_TRUE(l.font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&l, &leave);
    EXPECT_EQ(l.SchriftFarbe(), clBlue);
    EXPECT_FALSE(l.font().underline());

    // A new normal colour is shown at once.
    l.SetURLColStd(clGreen);
    // Read straight after the setter, with no mouse event in between.
    EXPECT_EQ(l.SchriftFarbe(), clGreen);
}
