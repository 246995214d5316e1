// Date field (arrows, calendar, Escape, completion when leaving) and fetch field.
#include "base/ToDates.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzDatum.h"
#include "ui/TpzHole.h"
#include "ui/TpzUpDown.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixes "today" for one test.
class DatumUhr
{
public:
    // The date is captured by value, so the clock does not depend on the constructor's argument
    // staying alive.
    explicit DatumUhr(QDate heute)
    {
        ToDates.setClock([heute] { return QDateTime(heute, QTime(12, 0)); });
    }
    // Runs even when an ASSERT leaves the test early, so a fixed date does not leak into the next
    // test.
    ~DatumUhr() { ToDates.setClock({}); }
};

// A form that records the keys reaching it.
class DatumForm : public QWidget
{
public:
    QList<int> tasten;

protected:
    // Qt passes a key on to the parent when the child ignores it, so an entry here means that the
    // field did not use the key. The base class is not called.
    void keyPressEvent(QKeyEvent* e) override { tasten << e->key(); }
};

} // namespace

TEST(TpzDatum, CreatedSizeAndLayout)
{
    TpzDatum d;
    EXPECT_EQ(d.size(), QSize(109, 23));
    EXPECT_EQ(d.maxLength(), 10);
    // The button starts at 109 - 20 - 4 = 85, and the arrows end where it begins: 85 - 14 = 71.
    EXPECT_EQ(d.btn->geometry(), QRect(109 - 20 - 4, 0, 20, 19));
    EXPECT_EQ(d.UpDown->geometry(), QRect(109 - 20 - 4 - 14, 0, 14, 19));
    EXPECT_EQ(d.btn->pzKindDk5(), bkKDatum);
    EXPECT_FALSE(d.btn->Glyph().isNull());
    EXPECT_TRUE(d.erstaufruf);
}

TEST(TpzDatum, Arrows)
{
    // The last day of a year, so that one step up from today has to carry into month and year.
    DatumUhr uhr(QDate(2026, 12, 31));
    struct Fall
    {
        const char* text;
        bool hoch;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        { "", true, "01.01.2027" }, // empty: today plus one, over the year's end
        { "", false, "30.12.2026" }, { "kein Datum", true, "01.01.2027" },
        { "29.02.2024", true, "01.03.2024" }, { "01.03.2024", false, "29.02.2024" },
        { "31.02.2024", false, "30.12.2026" }, // not a valid date: from today
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        TpzDatum d;
        d.setText(QString::fromUtf8(f.text));
        if (f.hoch)
            d.UpDown->KlickOben();
        else
            d.UpDown->KlickUnten();
        EXPECT_EQ(d.text().toStdString(), f.ergebnis);
    }
    // PfeilHochFrueher turns the direction round: the upper arrow goes from the 10th back to the
    // 9th.
    TpzDatum r;
    r.PfeilHochFrueher = true;
    r.setText(QStringLiteral("10.05.2026"));
    r.UpDown->KlickOben();
    EXPECT_EQ(r.text(), QStringLiteral("09.05.2026"));
}

TEST(TpzDatum, CalendarOpensChoosesAndCloses)
{
    DatumUhr uhr(QDate(2026, 7, 14));
    DatumForm form;
    form.resize(400, 400);
    // Declared after the form and so destroyed before it; the form never deletes this stack object
    // as its child.
    TpzDatum d(&form);
    d.move(20, 20);
    form.show();

    d.btn->click();
    // An ASSERT, because CalBG and Calendar are dereferenced below.
    ASSERT_TRUE(d.KalenderOderZeitpickerSichtbar());
    EXPECT_FALSE(d.erstaufruf);
    EXPECT_EQ(d.CalBG->parentWidget(), &form);
    // The calendar's background belongs to the form, so its position is in form coordinates: field
    // top 20 plus field height 23 gives 43.
    EXPECT_EQ(d.CalBG->pos(), QPoint(20, 43)); // below the field
    EXPECT_EQ(d.Calendar->selectedDate(), QDate(2026, 7, 14)); // empty field: today

    // Emitting the signal by hand stands for the user choosing a day.
    emit d.Calendar->activated(QDate(2026, 8, 3));
    EXPECT_EQ(d.text(), QStringLiteral("03.08.2026"));
    EXPECT_FALSE(d.KalenderOderZeitpickerSichtbar());
    EXPECT_FALSE(d.CalBG->isVisible());

    d.btn->click();
    EXPECT_EQ(d.Calendar->selectedDate(), QDate(2026, 8, 3));
    d.btn->click(); // a second click closes it
    EXPECT_FALSE(d.KalenderOderZeitpickerSichtbar());

    // Escape closes an open calendar and goes no further; a closed one lets it reach the form.
    d.btn->click();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.KalenderOderZeitpickerSichtbar());
    EXPECT_TRUE(form.tasten.isEmpty());
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(form.tasten, QList<int> { Qt::Key_Escape });

    d.btn->click();
    // This time the key goes to the calendar itself. The count stays at the one Escape recorded
    // before, so this one did not reach the form.
    QTest::keyClick(d.Calendar, Qt::Key_Escape);
    EXPECT_FALSE(d.KalenderOderZeitpickerSichtbar());
    EXPECT_EQ(form.tasten.size(), 1);
}

TEST(TpzDatum, CalendarOpensAboveWithoutRoomBelow)
{
    DatumUhr uhr(QDate(2026, 7, 14));
    QWidget form;
    form.resize(300, 260);
    TpzDatum d(&form);
    // The field ends at y = 223 in a form 260 high, which leaves 37 pixels below it.
    d.move(200, 200);
    form.show();
    d.btn->click();
    ASSERT_TRUE(d.CalBG->isVisible());
    const QRect r = d.CalBG->geometry();
    EXPECT_GE(r.left(), 0);
    EXPECT_GE(r.top(), 0);
    EXPECT_LT(r.top(), d.y()); // above the field
}

TEST(TpzDatum, CompletionWhenLeaving)
{
    DatumUhr uhr(QDate(2026, 7, 14));
    struct Fall
    {
        const char* getippt;
        const char* ergebnis;
    };
    // Missing parts come from today, 14.07.2026: "5" takes month and year from it, "0103" only the
    // year, and "0" is today itself. Two-digit years land in either century: 99 becomes 1999, 25
    // becomes 2025.
    const Fall faelle[] = {
        { "0", "14.07.2026" },
        { "5", "05.07.2026" },
        { "24", "24.07.2026" },
        { "0103", "01.03.2026" },
        { "1,2,99", "01.02.1999" },
        { "010325", "01.03.2025" },
        { "3.11.2019", "03.11.2019" },
        { "12.12.2012", "12.12.2012" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        TpzDatum d;
        d.setText(QString::fromUtf8(f.getippt));
        // Called directly, so the test needs no real change of focus.
        d.OnExit(&d);
        EXPECT_EQ(d.text().toStdString(), f.ergebnis);
    }
}

TEST(TpzHole, FetchByButtonAndAltDown)
{
    TpzHole h;
    EXPECT_EQ(h.size(), QSize(93, 23));
    // 93 - 18 - 3 = 72 is the button's left edge.
    EXPECT_EQ(h.btn->geometry(), QRect(93 - 18 - 3, 0, 18, 20));
    h.btn->click(); // no handler: nothing happens
    QTest::keyClick(&h, Qt::Key_Down, Qt::AltModifier);

    int geholt = 0;
    h.OnDblClick = [&](QObject* s) {
        // The handler gets the field as sender, also when the button started the fetch.
        EXPECT_EQ(s, &h);
        ++geholt;
    };
    h.btn->click();
    QTest::keyClick(&h, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(geholt, 2);
    // Alt+Down must come without Ctrl to fetch, and an ordinary key is simply typed into the
    // field.
    QTest::keyClick(&h, Qt::Key_Down, Qt::AltModifier | Qt::ControlModifier);
    QTest::keyClick(&h, Qt::Key_A);
    EXPECT_EQ(geholt, 2);
    EXPECT_EQ(h.text(), QStringLiteral("a"));
}
