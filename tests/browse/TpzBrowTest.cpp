// The list panel over a real SQLite table, driven headless with key presses and clicks: paging
// and positioning (first, last, window borders, reference, nearest key), the position kept
// across a refresh, commands by key, the delete of the highlighted row after scrolling, the
// search field, an empty table, the scroll bar and the saved list settings.
#include "BrowTestTabelle.h"

#include "base/BaseHooks.h"
#include "base/BaseSettingsLink.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "base/Tssobject.h"
#include "browse/EConstructorInvalid.h"
#include "browse/TBrowDBModel.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzBrowDBListeCtrl.h"
#include "browse/TpzMouseDBGrid.h"
#include "browse/TpzPaintDBCtrlGrid.h"
#include "db/SqlText.h"
#include "db/TdbBase.h"
#include "ui/ToMessages.h"
#include "ui/TpzEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// A table accessor over the test table, the way every accessor hands its driver handle out.
class TdbBrowListe : public TdbBase
{
public:
    // The connection is shared with the test, so SQL run directly on it and reads through this
    // accessor see the same table.
    TdbBrowListe(const std::shared_ptr<TSqlConnection>& c, const QString& name)
        : TdbBase(eTreiberSQLite)
    {
        treiber.SqLiteDrv = oeffneTestTabelle(c, name);
        // SqLiteDrv owns the driver and SqLiteTreiber is a plain pointer to the same object.
        // Whoever replaces the first must set the second again, as the test with the numeric key
        // does.
        treiber.SqLiteTreiber = treiber.SqLiteDrv.get();
    }
    // Hands out the address of a member, so the accessor has to outlive the panel that was
    // initialised with it.
    TdbTreiber* getDB() override { return &treiber; }
    TdbTreiber treiber;
};

// A panel on the list sorted by call (key 2), columns call, number and row id.
class TpzBrowTest : public ::testing::Test
{
protected:
    // Several expectations are worked out from this number, such as the scroll bar rows (30 of 63
    // gives 2381) and the window border at N - 51.
    static constexpr int N = 5000;

    void SetUp() override
    {
        ToMessages::instance().setTestModus(true);
        conn = memVerbindung();
        db = std::make_unique<TdbBrowListe>(conn, QStringLiteral("BROWLISTE"));
        // anzahl() is virtual and is called here rather than in a constructor, so a derived
        // fixture can change the size of the table.
        fuelleBrowTabelle(*conn, QStringLiteral("BROWLISTE"), anzahl());
        // Calls can occur more than once, so the row id is the second sort term. Without it the
        // expected order of equal calls would be left open.
        reihe = browReihenfolge(*conn, QStringLiteral("SELECT hrowID FROM BROWLISTE ORDER BY Call, hrowID"));
        brow = std::make_unique<TpzBrow>();
        brow->resize(600, 420);
        // The hooks are set before InitBrowser, because columns and sort list have to be there
        // when SetUp ends.
        brow->OnSetHeaderFooter = [this] {
            // The entries count from one: c[1] is the key of the first column (Call, key 2) and
            // c[2] that of the second (Nr, key 3). The third column gets no entry and so has no
            // key.
            TCol2key c {};
            c[1] = 2;
            c[2] = 3;
            brow->SetHeaderFooter(QStringLiteral("Call;Nr;Nummer"), QString(), c, TbrFormat {},
                QStringLiteral("Call:Call; Nr:Nr; Nummer:hrowID"));
        };
        // Translates a position in the sort list into a key number: position 0 is key 2 (call),
        // position 1 is key 3 (call and number).
        brow->OnSortList2Key = [](int i, TKeyStr&, TKeyStr&) { return i == 0 ? 2 : 3; };
        brow->OnInitSortList = [this] {
            brow->comboboxSortList->clear();
            brow->comboboxSortList->addItems({ QStringLiteral("Call"), QStringLiteral("Call und Nr") });
        };
        brow->InitBrowser(0, db.get(), 2, TKeyStr {}, TKeyStr {}, true, nullptr, false, false, true, false);
        brow->show();
        // Row counts per page, column widths and visibility depend on a real layout, so the tests
        // start only after the window is exposed and active. A failed assertion here skips the
        // test body, while TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(brow.get()));
        brow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(brow.get()));
        grid()->setFocus();
    }
    void TearDown() override
    {
        // The panel goes first, while the accessor, the connection and the message test mode it
        // may still use are in place.
        brow.reset();
        ToMessages::instance().setTestModus(false);
    }
    // Number of rows SetUp fills in; a fixture for another table size overrides this.
    virtual int anzahl() const { return N; }

    TpzMouseDBGrid* grid() const { return brow->BrowDBGridCtrl->DBControl; }
    TBrowDBTabelle* tabelle() const { return brow->BrowDBGridCtrl->GetDataSet(); }
    // Row numbers count from zero, so a value can be used directly as an index into reihe.
    int aktZeile() const { return tabelle()->AktZeile(); }
    // One key press as the grid gets it (QTest would press the modifier keys on their own too).
    void taste(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // sendEvent delivers synchronously: when taste returns, the grid has handled the key and
        // the caller can check the new position at once.
        QKeyEvent druck(QEvent::KeyPress, key, m);
        QApplication::sendEvent(grid(), &druck);
        QKeyEvent los(QEvent::KeyRelease, key, m);
        QApplication::sendEvent(grid(), &los);
    }
    // Counts in the database itself, not through the panel, so it shows what was really deleted.
    // The condition is appended as it stands and must begin with a space and WHERE.
    qint64 zeilenZahl(const QString& where = {})
    {
        return qint64(browReihenfolge(*conn, QStringLiteral("SELECT hrowID FROM BROWLISTE") + where).size());
    }

    // Members are destroyed in reverse order, so the panel ends before the accessor it points to,
    // and this collector of error messages ends last.
    Meldungen meldungen;
    std::shared_ptr<TSqlConnection> conn;
    std::unique_ptr<TdbBrowListe> db;
    // Row ids in the order of key 2. The index is the row where the list is expected to show that
    // record.
    std::vector<qint64> reihe;
    std::unique_ptr<TpzBrow> brow;
};

TEST_F(TpzBrowTest, SetUpShowsTheGridOnTheFirstRecord)
{
    EXPECT_EQ(brow->getBrowTyp(), eBrowTypDBGrid);
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_TRUE(brow->VertScrollBar->isVisible());
    EXPECT_FALSE(brow->HorizScrollBar->isVisible());
    ASSERT_EQ(brow->BrowDBGridCtrl->Model()->columnCount(), 3);
    EXPECT_EQ(
        brow->BrowDBGridCtrl->Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Call"));
    // The model reports the full number of rows although only a few have been read; the check on
    // GeleseneZeilen below covers the other half.
    EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), N);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe.front());
    // 0 means that a record is current. An empty list or a search without a match gives 1.
    EXPECT_EQ(brow->GetCurrentRec(), 0);
    EXPECT_TRUE(brow->iAktueller());
    // The third column reads the row id through the field map.
    EXPECT_EQ(brow->BrowDBGridCtrl->GetFeldWert(QStringLiteral("hrowID")), QString::number(reihe.front()));
    EXPECT_EQ(grid()->model()->index(0, 2).data().toString(), QString::number(reihe.front()));
    // Only the windows on screen were read.
    EXPECT_LT(tabelle()->GeleseneZeilen(), 4 * TBrowDBTabelle::FensterZeilen);
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

// The panel was set up before its window was shown: the last column still fills the grid once
// it is laid out, follows a wider and a narrower window, and never gets narrower than its
// caption. Narrow captions keep their width against the header's minimum.
TEST_F(TpzBrowTest, LastColumnFillsTheGridWhenShownAndResized)
{
    // The width the columns take up: each column counts one pixel more than its width, and a fixed
    // 10 is added at the end. For three columns that makes 13, the constant in the assertion
    // below.
    auto summe = [this] {
        int s = 0;
        for (int i = 0; i < brow->BrowDBGridCtrl->Model()->columnCount(); ++i)
            s += grid()->columnWidth(i) + 1;
        return s + 10;
    };
    // Unit of the default widths. They come to the caption's length plus one: "Call" 5, "Nr" 3 and
    // "Nummer" 7 units.
    const int z = brow->brzBreite();
    EXPECT_EQ(grid()->columnWidth(0), 5 * z);
    EXPECT_EQ(grid()->columnWidth(1), 3 * z) << "narrower than the style's minimum is fine";
    // Precondition for the next check: there must be room left beyond the three default widths, or
    // an equal sum would not prove that the last column was stretched.
    ASSERT_GT(grid()->viewport()->width(), 5 * z + 3 * z + 7 * z + 13);
    EXPECT_EQ(summe(), grid()->viewport()->width());
    // One wider window, one narrower, then the starting width again. The first column must stay at
    // its width each time, so only the last one takes up the difference.
    for (const int breite : { 900, 500, 600 }) {
        SCOPED_TRACE(breite);
        brow->resize(breite, 420);
        // The new layout may need a turn of the event loop after resize, so the comparison is
        // repeated until it holds or times out.
        QTRY_COMPARE(summe(), grid()->viewport()->width());
        EXPECT_EQ(grid()->columnWidth(0), 5 * z);
    }
    // Narrower than the columns: the last one keeps its own width and the grid scrolls.
    brow->resize(5 * z + 3 * z + 60, 420);
    // Waits until the viewport is really too small for all three columns; before that the width of
    // the last column would still be the stretched one.
    QTRY_VERIFY(grid()->viewport()->width() < 5 * z + 3 * z + 7 * z);
    EXPECT_EQ(grid()->columnWidth(2), 7 * z);
}

TEST_F(TpzBrowTest, KeysPageAndPositionAcrossWindowBorders)
{
    taste(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(aktZeile(), N - 1);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe.back());
    taste(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(aktZeile(), 0);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe.front());
    taste(Qt::Key_Up);
    EXPECT_EQ(aktZeile(), 0); // nothing before the first

    // Starting from row 3 keeps the later Page Up clear of the top: it has to come back to exactly
    // 3 and is not simply stopped at row 0.
    for (int i = 0; i < 3; ++i)
        taste(Qt::Key_Down);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[3]);
    // A page moves by one row less than is visible, so one row stays in view as an overlap. With
    // 15 visible rows, Page Down goes from row 3 to row 17.
    const int seite = grid()->SichtbareZeilen() - 1;
    // A step of one row would make Page Down look the same as Down.
    ASSERT_GT(seite, 1);
    taste(Qt::Key_PageDown);
    EXPECT_EQ(aktZeile(), 3 + seite);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[size_t(3 + seite)]);
    taste(Qt::Key_PageUp);
    EXPECT_EQ(aktZeile(), 3);

    // Positioned by reference on the last row of a window, then over the border and back.
    for (int grenze : { 49, 99, N - 51 }) {
        SCOPED_TRACE(grenze);
        // The borders 49, 99 and 4949 are each the last row of a block of 50 counted from zero, so
        // one Down needs a row from the next block.
        brow->SetAndUpdateBrowser(reihe[size_t(grenze)], eBrowRefExakt, false);
        EXPECT_EQ(aktZeile(), grenze);
        taste(Qt::Key_Down);
        EXPECT_EQ(brow->GetCurrentDatRef(), reihe[size_t(grenze + 1)]);
        taste(Qt::Key_Up);
        // Two steps up from grenze + 1 end on grenze - 1, which crosses the border backwards as
        // well.
        taste(Qt::Key_Up);
        EXPECT_EQ(brow->GetCurrentDatRef(), reihe[size_t(grenze - 1)]);
        // The grid shows the record it stands on.
        EXPECT_EQ(grid()->currentIndex().row(), grenze - 1);
        // The current row must also be scrolled into view, at least in part; a correct index alone
        // would not show that.
        EXPECT_TRUE(grid()->viewport()->rect().intersects(grid()->visualRect(grid()->currentIndex())));
    }
    taste(Qt::Key_End, Qt::ControlModifier);
    taste(Qt::Key_PageDown);
    EXPECT_EQ(aktZeile(), N - 1); // nothing after the last
}

TEST_F(TpzBrowTest, PositionsByReferenceAndByNearestKey)
{
    brow->SetAndUpdateBrowser(reihe[1234], eBrowRefExakt, false);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[1234]);
    // Key and reference are the highlighted row's, wherever the table layer stood before.
    ASSERT_TRUE(db->treiber.trFindByRef(reihe[7]));
    // The driver now stands on reihe[7]. If the panel took key and reference from there, the
    // comparisons with reihe[1234] would fail.
    TKeyStr key;
    qint64 ref = 0;
    ASSERT_TRUE(brow->GetKeyAndRef(key, ref));
    EXPECT_EQ(ref, reihe[1234]);
    // The key holds the text of the call, since the list is sorted by key 2.
    EXPECT_EQ(ToStrings.KeyStr2Str(key), tabelle()->FeldText(1234, QStringLiteral("Call")));
    ASSERT_TRUE(brow->GetRef(ref));
    EXPECT_EQ(ref, reihe[1234]);
    // For the last and the first record the mode alone decides. The references 0 and -5 belong to
    // no row and are not searched for.
    brow->SetAndUpdateBrowser(0, eBrowRefLetzte, false);
    EXPECT_EQ(aktZeile(), N - 1);
    brow->SetAndUpdateBrowser(-5, eBrowRefErste, false);
    EXPECT_EQ(aktZeile(), 0);

    struct Case
    {
        const char* key;
        const char* where;
    };
    // The keys are passed on as typed, so "oe3" stays in lower case, and the table's own
    // comparison of the call column says which row comes next.
    const Case cases[]
        = { { "DL5", "Call >= 'DL5'" }, { "oe3", "Call >= 'oe3'" }, { "HB9", "Call >= 'HB9'" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The expected row is the first one not below the key, found by plain SQL without the
        // panel.
        const auto ab = browReihenfolge(*conn,
            QStringLiteral("SELECT hrowID FROM BROWLISTE WHERE ") + QString::fromLatin1(c.where)
                + QStringLiteral(" ORDER BY Call, hrowID"));
        // front() below needs at least one row.
        ASSERT_FALSE(ab.empty());
        brow->SetAndUpdateBrowserEx(QString::fromLatin1(c.key), 0, eBrowRefNaechste, false);
        EXPECT_EQ(brow->GetCurrentDatRef(), ab.front());
    }
    // A key beyond every record lands on the last one.
    brow->SetAndUpdateBrowserEx(QStringLiteral("ZZZZZZ"), 0, eBrowRefNaechste, false);
    EXPECT_EQ(aktZeile(), N - 1);
    // A reference that no longer exists leaves the list where it can stand.
    brow->SetAndUpdateBrowser(reihe[10], eBrowRefExakt, false);
    // Removes a row behind the current one, so row 10 keeps its place and the count drops to N -
    // 1.
    ASSERT_TRUE(conn->exec(
        QStringLiteral("DELETE FROM BROWLISTE WHERE hrowID=") + QString::number(reihe[20]), nullptr));
    // The last argument makes the list read the table again; without that it could not know of the
    // deletion. The reference is gone, so the search finds nothing and the highlight stays on
    // reihe[10].
    brow->SetAndUpdateBrowserEx(QString(), reihe[20], eBrowRefExakt, true);
    EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), N - 1);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[10]);
}

TEST_F(TpzBrowTest, RefreshKeepsTheRecordOnItsScreenRow)
{
    // Positions on row 2500 and then walks two rows down, so the expected row before the refresh
    // is 2502.
    brow->SetAndUpdateBrowser(reihe[2500], eBrowRefExakt, false);
    taste(Qt::Key_Down);
    taste(Qt::Key_Down);
    const qint64 ref = brow->GetCurrentDatRef();
    // Taken before the refresh, to compare the pixel position of the highlighted row afterwards.
    const int yVorher = grid()->visualRect(grid()->currentIndex()).top();
    // Rows sorted in before it from elsewhere.
    ASSERT_TRUE(conn->exec(
        QStringLiteral("INSERT INTO BROWLISTE (Call, Nr) VALUES ('0AAA', 1), ('0AAB', 2)"), nullptr));
    brow->RefreshBrow();
    EXPECT_EQ(brow->GetCurrentDatRef(), ref);
    // 2500 plus two steps down plus the two inserted rows, whose calls begin with a digit and sort
    // before this record.
    EXPECT_EQ(aktZeile(), 2504);
    // The row number grew by two while the height on screen stayed the same, so the view was
    // scrolled along with the record.
    EXPECT_EQ(grid()->visualRect(grid()->currentIndex()).top(), yVorher);
    EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), N + 2);
}

TEST_F(TpzBrowTest, CommandsByKeyReachTheOwner)
{
    std::vector<std::pair<int, uint16_t>> befehle;
    // The hook is not told which key was pressed, so the test notes it here before each key press.
    int letzteTaste = 0;
    brow->OnProcessPostCommand = [&] {
        befehle.emplace_back(letzteTaste, brow->GetLastCommand());
        // Returning true reports the key as handled; only F5 does that here, and the check on
        // isAccepted below relies on it.
        return letzteTaste == Qt::Key_F5;
    };
    // anOwner says whether the key reaches the owner's hook at all, befehl which command number
    // the hook then reads from the panel.
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mod;
        bool anOwner;
        uint16_t befehl;
    };
    // Only plain Return carries a command number, 3. F5, Shift+Return and Ctrl+A arrive with 0,
    // and the navigation keys are used up by the list without asking the owner.
    const Case cases[] = {
        { Qt::Key_F5, Qt::NoModifier, true, 0 },
        { Qt::Key_Return, Qt::NoModifier, true, 3 },
        { Qt::Key_Return, Qt::ShiftModifier, true, 0 },
        { Qt::Key_A, Qt::ControlModifier, true, 0 },
        { Qt::Key_Down, Qt::NoModifier, false, 0 },
        { Qt::Key_End, Qt::ControlModifier, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        befehle.clear();
        letzteTaste = c.key;
        taste(c.key, c.mod);
        // Exactly one call per key: taste also sends a release, and that must not report the
        // command a second time.
        ASSERT_EQ(befehle.size(), c.anOwner ? 1u : 0u);
        if (c.anOwner) {
            EXPECT_EQ(befehle.front().second, c.befehl);
        }
    }
    // A handled key is consumed: the grid never sees it.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    letzteTaste = Qt::Key_F5;
    QApplication::sendEvent(grid(), &f5);
    EXPECT_TRUE(f5.isAccepted());
    int enter = 0;
    // Once this hook is set, Return goes to it instead of the general command hook, so befehle
    // stays empty.
    brow->OnBrowEnter = [&] { ++enter; };
    befehle.clear();
    taste(Qt::Key_Return);
    EXPECT_EQ(enter, 1);
    EXPECT_TRUE(befehle.empty());

    // Navigation buttons report the scroll first and then move.
    int scrolls = 0;
    // The row is still 0 inside the hook, which proves that the scroll is reported before the list
    // moves.
    brow->OnBrowScroll = [&] {
        EXPECT_EQ(aktZeile(), 0);
        ++scrolls;
    };
    brow->SetAndUpdateBrowser(0, eBrowRefErste, false);
    QTest::mouseClick(brow->findChild<QToolButton*>(QStringLiteral("tbDateiende")), Qt::LeftButton);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(aktZeile(), N - 1);
    // The hook expects row 0, which no longer holds for the clicks that follow.
    brow->OnBrowScroll = nullptr;
    QTest::mouseClick(brow->findChild<QToolButton*>(QStringLiteral("tbVorigerDatensatz")), Qt::LeftButton);
    EXPECT_EQ(aktZeile(), N - 2);
    QTest::mouseClick(brow->findChild<QToolButton*>(QStringLiteral("tbDateianfang")), Qt::LeftButton);
    EXPECT_EQ(aktZeile(), 0);
}

TEST_F(TpzBrowTest, WheelAndDoubleClickActOnTheCurrentRecord)
{
    brow->SetAndUpdateBrowser(reihe[100], eBrowRefExakt, false);
    const QPoint mitte = grid()->viewport()->rect().center();
    // One notch of a wheel is an angle delta of 120, and a negative value turns towards the user.
    // Each notch moves the highlight by one record: 100 to 102 with two, back to 101 with one.
    auto rad = [&](int delta) {
        QWheelEvent e(mitte, grid()->viewport()->mapToGlobal(mitte), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid()->viewport(), &e);
    };
    rad(-120);
    rad(-120);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[102]);
    rad(120);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[101]);

    int doppel = 0;
    brow->OnBrowDoppelKlick = [&] { ++doppel; };
    // The row below the current one, so the single click has to move the highlight from 101 to 102
    // before the double click is tried on the same spot.
    const QRect r = grid()->visualRect(grid()->model()->index(aktZeile() + 1, 0));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[102]);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(doppel, 1);
    // The hook refers to a local variable that ends before the panel does.
    brow->OnBrowDoppelKlick = nullptr;
}

TEST_F(TpzBrowTest, ColumnsWithoutAFieldAreCalculatedByTheOwner)
{
    // Receives the row counted from zero and the name of the field, and answers with both, so a
    // cell shows for which row and field it was asked.
    brow->OnCalcFields = [this](int zeile, const QString& feld) {
        return feld + u':' + tabelle()->FeldText(zeile, QStringLiteral("Call"));
    };
    // "Land" and the blank caption are missing from the field map, so these two columns have no
    // table field and are left to OnCalcFields.
    brow->OnSetHeaderFooter = [this] {
        brow->SetHeaderFooter(QStringLiteral("Call;Land; ;Nr"), QString(), TCol2key {}, TbrFormat {},
            QStringLiteral("Call:Call;Nr:Nr"));
    };
    // Sets the columns up again with the new hook; after it the model has four columns instead of
    // three.
    brow->Wechsle_Sortierung(true);
    auto* m = brow->BrowDBGridCtrl->Model();
    ASSERT_EQ(m->columnCount(), 4);
    const QString call = m->index(0, 0).data().toString();
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Land:") + call);
    // An empty caption gets a calculated field of its own.
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("_:") + call);
    // The blank caption shows as empty text in the header, although its field goes by the name
    // "_".
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QString());
    // GetFeldWert gives empty text for a calculated column; the calculated value is reached
    // through the model.
    EXPECT_EQ(brow->BrowDBGridCtrl->GetFeldWert(QStringLiteral("Land")), QString());
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe.front());
    brow->OnCalcFields = nullptr;
}

TEST_F(TpzBrowTest, AnOwnersDeleteAsksNothing)
{
    int geloescht = 0;
    // With this hook set the owner does the deleting. The hook only counts here, so the table must
    // keep its N rows and the panel must not delete on its own.
    brow->OnDatensatz_Loeschen = [&] {
        ++geloescht;
        return true;
    };
    taste(Qt::Key_Delete);
    EXPECT_EQ(geloescht, 1);
    // No question was shown: asking is left to the owner along with the deleting.
    EXPECT_TRUE(ToMessages::instance().testAnzeigen.empty());
    EXPECT_EQ(zeilenZahl(), N);
    // Before_Loesch can refuse.
    brow->OnBefore_Loesch = [] { return false; };
    taste(Qt::Key_Delete);
    // Still one: the refusal comes before the owner's delete hook is reached.
    EXPECT_EQ(geloescht, 1);
    brow->OnDatensatz_Loeschen = nullptr;
    brow->OnBefore_Loesch = nullptr;
}

TEST_F(TpzBrowTest, DeleteTakesTheHighlightedRowAfterScrolling)
{
    auto& messages = ToMessages::instance();
    // Forty pages lead far beyond the first windows read, so the highlighted row lies in a part of
    // the list that was loaded while scrolling.
    for (int i = 0; i < 40; ++i)
        taste(Qt::Key_PageDown);
    const int zeile = aktZeile();
    ASSERT_GT(zeile, 500);
    const qint64 markiert = brow->GetCurrentDatRef();
    // The record that must move up into the deleted one's row.
    const qint64 naechster = reihe[size_t(zeile + 1)];
    // The table layer's own record is elsewhere, as after any read of another row.
    ASSERT_TRUE(db->treiber.trFindByRef(reihe[7]));
    // Makes sure the driver really stands on another record. A delete that used the driver's
    // record would then take reihe[7], which the counts below would show.
    ASSERT_EQ(db->treiber.trGetWorkRefNr(), reihe[7]);

    messages.testAntworten.push_back({}); // Enter: the preselected yes
    taste(Qt::Key_Delete);
    ASSERT_EQ(messages.testAnzeigen.size(), 1u);
    EXPECT_EQ(messages.testAnzeigen[0].ueberschrift, QStringLiteral("Sicherheitsabfrage"));
    EXPECT_EQ(messages.testAnzeigen[0].text, QStringLiteral("Löschen \"Datensatz\""));
    EXPECT_EQ(zeilenZahl(QStringLiteral(" WHERE hrowID=") + QString::number(markiert)), 0);
    // The record the driver stood on is still there.
    EXPECT_EQ(zeilenZahl(QStringLiteral(" WHERE hrowID=") + QString::number(reihe[7])), 1);
    EXPECT_EQ(zeilenZahl(), N - 1);
    // The list shows one row less and stands on the row that took the deleted one's place.
    EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), N - 1);
    EXPECT_EQ(brow->GetCurrentDatRef(), naechster);
    // The row number is unchanged while the record is a new one: the successor moved up by one.
    EXPECT_EQ(aktZeile(), zeile);

    // "No" deletes nothing.
    ToMessages::Antwort nein;
    // Escape closes the question without a yes, which counts as a refusal.
    nein.aktion = ToMessages::Antwort::Aktion::Escape;
    messages.testAntworten.push_back(nein);
    taste(Qt::Key_Delete);
    EXPECT_EQ(zeilenZahl(), N - 1);

    // The highlighted row gone behind the list's back: the delete refuses and takes no other row.
    const qint64 weg = brow->GetCurrentDatRef();
    ASSERT_TRUE(
        conn->exec(QStringLiteral("DELETE FROM BROWLISTE WHERE hrowID=") + QString::number(weg), nullptr));
    // Puts the driver on an existing record again, so that a delete falling back on the driver's
    // position would be noticed.
    ASSERT_TRUE(db->treiber.trFindByRef(reihe[7]));
    // Drops the messages of the earlier deletes, so the count of two below covers this attempt
    // alone.
    messages.testAnzeigen.clear();
    messages.testAntworten.push_back({});
    taste(Qt::Key_Delete);
    // One row was deleted through the list and one by the SQL above. The refused delete took none.
    EXPECT_EQ(zeilenZahl(), N - 2);
    EXPECT_EQ(zeilenZahl(QStringLiteral(" WHERE hrowID=") + QString::number(reihe[7])), 1);
    // First the question, then the error: the missing row is noticed only after the user has said
    // yes.
    ASSERT_EQ(messages.testAnzeigen.size(), 2u);
    EXPECT_EQ(messages.testAnzeigen[1].art, QStringLiteral("Fehler"));

    // The last row: its predecessor becomes current.
    brow->RefreshBrow();
    taste(Qt::Key_End, Qt::ControlModifier);
    // Read before the delete, because afterwards the row numbers at the end have changed.
    const qint64 vorletzter = tabelle()->GetZeile(aktZeile() - 1)->ref;
    messages.testAntworten.push_back({});
    taste(Qt::Key_Delete);
    EXPECT_EQ(brow->GetCurrentDatRef(), vorletzter);
}

TEST_F(TpzBrowTest, SearchFieldNarrowsTheListWithBoundValues)
{
    QLineEdit* such = brow->eSuchFeld;
    such->setFocus();
    QTest::keyClicks(such, QStringLiteral("dl1"));
    ASSERT_NE(brow->suchfeldtimer, nullptr);
    // Short texts wait 700 ms for further typing. Five characters or an empty field shorten that
    // to 10 ms, as the checks at the end of this test show.
    EXPECT_EQ(brow->suchfeldtimer->interval(), 700);
    // The text was typed in lower case and is kept in capitals for the search.
    EXPECT_EQ(brow->suchfelds, QStringLiteral("DL1"));
    // The search is run by hand instead of waiting for the timer; stopping it prevents a second
    // run later in the test.
    brow->suchfeldtimer->stop();
    brow->SuchfeldChangePrim(brow->suchfelds);
    const auto erwartet = browReihenfolge(
        *conn, QStringLiteral("SELECT hrowID FROM BROWLISTE WHERE Call LIKE 'DL1%' ORDER BY Call, hrowID"));
    ASSERT_FALSE(erwartet.empty());
    // The panel's row count follows the search, so the scroll range and the end of the list belong
    // to the matching rows only.
    EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), int(erwartet.size()));
    EXPECT_EQ(brow->GetCurrentDatRef(), erwartet.front());

    // Page Down with the field focused moves the list; a letter stays with the field.
    QTest::keyClick(such, Qt::Key_Down);
    EXPECT_EQ(brow->GetCurrentDatRef(), erwartet[1]);
    EXPECT_TRUE(such->text().isEmpty()); // a move empties the field without a new search

    // Quotes and SQL words must be compared as ordinary text. No call begins with these strings,
    // so the list is empty, there is no current record, and the table keeps all N rows.
    for (const char* boese : { "x' OR '1'='1", "'; DROP TABLE BROWLISTE; --" }) {
        SCOPED_TRACE(boese);
        brow->SuchfeldChangePrim(QString::fromUtf8(boese));
        EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), 0);
        EXPECT_EQ(brow->GetCurrentRec(), 1);
        EXPECT_EQ(zeilenZahl(), N);
    }
    // A fifth character searches at once; an empty field shows every row again.
    such->setText(QStringLiteral("DL1AB"));
    // The text change is signalled at once, so the new interval can be read without waiting for
    // the event loop.
    EXPECT_EQ(brow->suchfeldtimer->interval(), 10);
    such->clear();
    EXPECT_EQ(brow->suchfeldtimer->interval(), 10);
    brow->suchfeldtimer->stop();
    // suchfelds is empty by now, and an empty search lifts the restriction.
    brow->SuchfeldChangePrim(brow->suchfelds);
    EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), N);
}

TEST_F(TpzBrowTest, SearchFieldKeepsKeysWhoseNextCharacterSortsAboveZ)
{
    // The table holds calls beginning with "Mü": a search for "M" must show them as well.
    for (const char* text : { "M", "MÜ", "Mü", "K", "ZL", "%", "'" }) {
        SCOPED_TRACE(text);
        const QString t = QString::fromUtf8(text);
        brow->SuchfeldChangePrim(t);
        // The expected rows are those whose first characters equal the text. Unlike LIKE, this
        // comparison knows no wildcards, so "%" stands for itself here.
        const auto erwartet = browReihenfolge(*conn,
            QStringLiteral("SELECT hrowID FROM BROWLISTE WHERE substr(Call, 1, ") + QString::number(t.size())
                + QStringLiteral(") = ") + SqlText::literal(t) + QStringLiteral(" ORDER BY Call, hrowID"));
        EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), int(erwartet.size()));
        // Some texts may match nothing; then there is no first row to compare.
        if (!erwartet.empty()) {
            EXPECT_EQ(brow->GetCurrentDatRef(), erwartet.front());
        }
    }
    const auto mue
        = browReihenfolge(*conn, QStringLiteral("SELECT hrowID FROM BROWLISTE WHERE Call GLOB 'Mü*'"));
    ASSERT_FALSE(mue.empty());
    brow->SuchfeldChangePrim(QStringLiteral("M"));
    // In the test table the calls beginning with "M" are exactly those beginning with "Mü", so
    // both counts must agree. An upper limit of "MZ" would leave out those rows, since "ü" sorts
    // above "Z".
    EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), int(mue.size()));
}

TEST_F(TpzBrowTest, AFailedDeleteSaysSo)
{
    auto& messages = ToMessages::instance();
    QString f;
    // The trigger aborts each DELETE on this table, so the delete fails in the database while the
    // list and its record are in order.
    sqlite3_stmt* st = conn->prepare(QStringLiteral("CREATE TRIGGER nein BEFORE DELETE ON BROWLISTE "
                                                    "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"),
        &f);
    ASSERT_NE(st, nullptr) << f.toStdString();
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    const qint64 ref = brow->GetCurrentDatRef();
    messages.testAntworten.push_back({});
    taste(Qt::Key_Delete);
    EXPECT_EQ(zeilenZahl(), N);
    // The highlight stays on the record that could not be deleted.
    EXPECT_EQ(brow->GetCurrentDatRef(), ref);
    bool gesagt = false;
    // The question is recorded in the same list, so the error is searched for by kind and text
    // instead of by position.
    for (const auto& a : messages.testAnzeigen)
        gesagt = gesagt
            || (a.art == QLatin1String("Fehler")
                && a.text.contains(QStringLiteral("Datensatz konnte nicht gelöscht werden.")));
    EXPECT_TRUE(gesagt);
}

TEST_F(TpzBrowTest, SortListEntriesChooseTheKeyAndViewsOfferTheirNames)
{
    EXPECT_EQ(brow->SortListItemsCount(), 2);
    EXPECT_TRUE(brow->SortlistVisible());
    // Nothing has been chosen in the sort list yet; the key came from InitBrowser.
    EXPECT_EQ(brow->SortlistItemIndex(), -1);
    {
        // Keeps the text change from starting a search, so the field is filled but the list is not
        // narrowed.
        const QSignalBlocker b(brow->eSuchFeld);
        brow->eSuchFeld->setText(QStringLiteral("DL"));
    }
    brow->SetSortlistItemIndex(1);
    // Setting the index only selects the entry; this call carries out the change. It asks
    // OnSortList2Key for the key (position 1 gives 3) and empties the search field.
    brow->SortListChangePrim(brow->comboboxSortList, true, true, true, 0);
    EXPECT_EQ(brow->GetCurrentKeyNr(), 3);
    EXPECT_EQ(brow->sortlistitemindexmanuell, 1);
    EXPECT_TRUE(brow->eSuchFeld->text().isEmpty());
    EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), N);
    // Renames an entry found by its caption. The result is 0 both here, where the entry is at
    // position 0, and for the missing caption below, so it does not tell the two cases apart.
    EXPECT_EQ(brow->ChangeSortlistItems(QStringLiteral("Call"), QStringLiteral("Rufzeichen")), 0);
    EXPECT_EQ(brow->ChangeSortlistItems(QStringLiteral("fehlt"), QStringLiteral("x")), 0);
    brow->SetSortlistItemIndex(0);
    EXPECT_EQ(brow->getSortListCaption(), QStringLiteral("Rufzeichen"));

    // Grouped entries are chosen by their sort value, not their position.
    brow->Sortlistitemsclear();
    // The second text is a letter followed by the sort value: "A5" gives 5 and "C2" gives 2. From
    // here on these values address the entries.
    brow->SortlistItemsadd(QStringLiteral("Datum △"), QStringLiteral("A5"));
    brow->SortlistItemsadd(QStringLiteral("Call"), QStringLiteral("C2"));
    EXPECT_TRUE(brow->SortListIstGruppiert);
    EXPECT_EQ(brow->SortListItems(2), QStringLiteral("Call"));
    // No entry has the sort value 0, so the answer is empty although the list has a first entry.
    EXPECT_EQ(brow->SortListItems(0), QString());
    brow->SetSortlistItemIndex(5);
    EXPECT_EQ(brow->SortlistItemIndex(), 5);
    // The caption comes back without the triangle that marks the direction in the entry.
    EXPECT_EQ(brow->getSortListCaption(), QStringLiteral("Datum"));
    // In a grouped list the result is the sort value of the renamed entry, here 2.
    EXPECT_EQ(brow->ChangeSortlistItems(QStringLiteral("Call"), QStringLiteral("Rufz")), 2);
    brow->SetSortlistItems(2, QStringLiteral("Rufzeichen"));
    EXPECT_EQ(brow->SortListItems(2), QStringLiteral("Rufzeichen"));

    // One bit for each layout on offer, three in all. Together with the name added below the list
    // of views has three entries.
    brow->InitAnsichtDirekt(uint8_t((1u << ebrLayoutLang) | (1u << ebrLayoutKurz) | (1u << ebrLayoutIcons)));
    brow->AnsichtItemsadd(QStringLiteral("Details"));
    ASSERT_EQ(brow->AnsichtItemsCount(), 3);
    EXPECT_EQ(brow->AnsichtItems(0), QStringLiteral("Liste"));
    EXPECT_EQ(brow->AnsichtItems(2), QStringLiteral("Miniaturansicht"));
    EXPECT_EQ(brow->AnsichtItem(), QStringLiteral("Details"));
    // Filling the list of views does not switch the view.
    EXPECT_EQ(brow->getBrowTyp(), eBrowTypDBGrid);
}

TEST_F(TpzBrowTest, ScrollBarThumbMovesTheDataOnceAndSticksToTheEnds)
{
    QScrollBar* bar = brow->VertScrollBar;
    // The thumb knows 64 positions, 0 to 63, for any position among the 5000 rows, so a thumb
    // position is converted to a row by proportion.
    ASSERT_EQ(bar->maximum(), 63);
    // Quick steps of a drag: the data waits for the thumb to rest.
    brow->BrowVScroll(scTrack, 20);
    brow->BrowVScroll(scTrack, 30);
    // Both steps have only been noted: the data is still on row 0 and a running timer will carry
    // out the move.
    EXPECT_EQ(aktZeile(), 0);
    EXPECT_TRUE(brow->scrollvtimer->isActive());
    QTRY_VERIFY(!brow->scrollvtimer->isActive());
    // 30 * 5000 / 63 is 2380.95, rounded 2381. One row of difference is allowed for rounding in
    // the panel.
    const int erwartet = int(qRound(30.0 * N / 63));
    EXPECT_NEAR(aktZeile(), erwartet, 1);
    EXPECT_EQ(bar->value(), 30);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[size_t(aktZeile())]);

    // Near an end the thumb goes to the end.
    int pos = 3;
    // Position 3 alone would stand for about row 238, but so close to the start it counts as the
    // first record.
    brow->BrowScroll(bar, scTrack, pos);
    EXPECT_EQ(aktZeile(), 0);
    // Row 5000 * 43 / 63 = 3412, well away from both ends, so the jump to the last row has to come
    // from the thumb at 60.
    brow->SetAndUpdateBrowser(reihe[size_t(N * 43 / 63)], eBrowRefExakt, false);
    pos = 60;
    brow->BrowScroll(bar, scTrack, pos);
    EXPECT_EQ(aktZeile(), N - 1);
    // The thumb itself is moved on from 60 to the end as well, so it agrees with the data.
    EXPECT_EQ(bar->value(), 63);
}

TEST_F(TpzBrowTest, ColumnTitleSortsAndRangeKeepsToKey)
{
    // The column "Nr" shows key 3 (call and number).
    EXPECT_EQ(brow->GetCol2KeyVis(1), 1);
    EXPECT_EQ(brow->GetCol2KeyVis(2), -1); // no key
    // A column number outside the table of keys also gives -1.
    EXPECT_EQ(brow->GetCol2KeyVis(60), -1);
    // The first argument is the position in the sort list, not the key number: entry 1 leads to
    // key 3.
    brow->ResetBrow(1, 0, QString(), QString(), true, true);
    EXPECT_EQ(brow->GetCurrentKeyNr(), 3);
    // Same calls, but rows of one call are now ordered by number. Comparing with reihe would
    // therefore fail where a call occurs more than once.
    const auto nachNr
        = browReihenfolge(*conn, QStringLiteral("SELECT hrowID FROM BROWLISTE ORDER BY Call, Nr, hrowID"));
    taste(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(brow->GetCurrentDatRef(), nachNr.back());
    brow->SetAndUpdateBrowser(nachNr[777], eBrowRefExakt, false);
    EXPECT_EQ(aktZeile(), 777);
}

// The list sorted by call and number (key 3) sorts by call: a typed call narrows it like the
// call key, and an empty field shows every row, not the rows of an empty number.
TEST_F(TpzBrowTest, SearchFieldOnCallAndNumberKeySearchesCalls)
{
    brow->ResetBrow(1, 0, QString(), QString(), true, true);
    ASSERT_EQ(brow->GetCurrentKeyNr(), 3);
    brow->SuchfeldChangePrim(QStringLiteral("DL1"));
    const auto dl1 = browReihenfolge(*conn,
        QStringLiteral("SELECT hrowID FROM BROWLISTE WHERE Call LIKE 'DL1%' ORDER BY Call, Nr, hrowID"));
    ASSERT_FALSE(dl1.empty());
    EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), int(dl1.size()));
    EXPECT_EQ(brow->GetCurrentDatRef(), dl1.front());
    brow->SuchfeldChangePrim(QString());
    // An empty text must lift the range of both key parts, call and number.
    EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), N);
}

// The same panel on a list of 100,000 rows: opening and moving through it reads only the
// windows that are shown.
TEST_F(TpzBrowTest, PaintedListLayoutsOnlyThroughTheTestSwitch)
{
    // The program shows a painted list layout as the table.
    brow->ChangebrLayout(ebrLayoutListe1, 0, 0, true);
    // While the switch is off, a request for a painted layout is turned into the table layout, so
    // the grid stays the active view.
    EXPECT_EQ(brow->brLayout, ebrLayoutLang);
    EXPECT_EQ(brow->getBrowTyp(), eBrowTypDBGrid);

    // Sets the switch for this test and gives it back its old value when the scope ends, so other
    // tests are not affected.
    const BaseHooks::ScopedWert direkt(TpzBrow::ListenLayoutsDirekt, true);
    for (enumbrLayoutInhalt l : { ebrLayoutListe1, ebrLayoutListe2, ebrLayoutListe3 }) {
        SCOPED_TRACE(int(l));
        brow->ChangebrLayout(l, 0, 0, true);
        EXPECT_EQ(brow->getBrowTyp(), eBrowTypDBliste);
        auto* liste = brow->BrowDBListeCtrl->DBControl;
        EXPECT_EQ(brow->GetDBControl(), liste);
        EXPECT_TRUE(liste->isVisible());
        EXPECT_FALSE(grid()->isVisible());
        EXPECT_EQ(brow->BrowDBListeCtrl->FilterCount, N);
        brow->FirstPage();
        const qint64 erste = brow->GetCurrentDatRef();
        EXPECT_GT(erste, 0);
        // The same event is sent twice, once while the sort list has the focus and once while the
        // painted list has it. Only the second may move the record.
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // Keys meant for the sort list stay there.
        brow->comboboxSortList->setFocus();
        QApplication::sendEvent(liste, &druck);
        EXPECT_EQ(brow->GetCurrentDatRef(), erste);
        liste->setFocus();
        QApplication::sendEvent(liste, &druck);
        EXPECT_NE(brow->GetCurrentDatRef(), erste);
        EXPECT_EQ(brow->GetCurrentRec(), 0);
        brow->LastPage();
        brow->RefreshBrow();
        // RecNo counts from one, so the last row is N. It must still be the last after the
        // refresh.
        EXPECT_EQ(brow->BrowDBListeCtrl->GetDataSet()->RecNo(), N);
    }
    // Clicks in the painted list feed the row marking.
    auto& v = *brow->BrowDBListeCtrl;
    brow->internselect = eInternSelectIntern;
    brow->FirstPage();
    // Paints at once, so panel height and drawn rows are up to date before positions are worked
    // out from them.
    v.DBControl->repaint();
    const int ph = v.DBControl->PanelHeight;
    ASSERT_GT(ph, 0);
    // The middle of the third panel: panel number times height plus half a height. With a height
    // of 20 that is y = 50.
    QTest::mouseClick(v.DBControl, Qt::LeftButton, {}, QPoint(20, 2 * ph + ph / 2));
    const qint64 dritte = brow->GetCurrentDatRef();
    EXPECT_EQ(brow->internselect_anzmarkiert(), 1);
    EXPECT_TRUE(brow->internselect_istmarkiert_FindRef(dritte));
    // With Ctrl the first row is added to the marked third one. The plain click that follows drops
    // both and marks only the row it hits.
    QTest::mouseClick(v.DBControl, Qt::LeftButton, Qt::ControlModifier, QPoint(20, ph / 2));
    EXPECT_EQ(brow->internselect_anzmarkiert(), 2);
    QTest::mouseClick(v.DBControl, Qt::LeftButton, {}, QPoint(20, ph + ph / 2));
    EXPECT_EQ(brow->internselect_anzmarkiert(), 1);
    EXPECT_FALSE(brow->internselect_istmarkiert_FindRef(dritte));
    // Ends the marking, so the clicks below only move the highlight.
    brow->internselect = eInternSelectNone;

    // The right button opens the row menu on the row it hit.
    QMenu menue;
    menue.addAction(QStringLiteral("Löschen"));
    brow->brRowMenue = &menue;
    QTest::mouseClick(v.DBControl, Qt::LeftButton, {}, QPoint(20, ph / 2));
    EXPECT_FALSE(menue.isVisible());
    // The press alone opens the menu, without waiting for the release, and makes the fourth row
    // current.
    QTest::mousePress(v.DBControl, Qt::RightButton, {}, QPoint(20, 3 * ph + ph / 2));
    EXPECT_TRUE(menue.isVisible());
    EXPECT_EQ(brow->GetCurrentDatRef(), v.arrZellen[3].hrowID);
    // An open popup menu would take the mouse events that follow.
    menue.hide();
    // The menu is a local object and must not stay known to the panel beyond this test.
    brow->brRowMenue = nullptr;

    // A caption with a key switches the sort list to that key.
    v.Layout = ebrLayoutListe1;
    // Entries are separated by semicolons and the optional fourth part begins with the key.
    // Counted from zero with the blank one first, caption 1 has key 2, caption 2 has key 3 and
    // caption 3 has none.
    brow->brLayoutListe1Ueberschrift = QStringLiteral(" ,100,20;Call,100,100,2;Nr,100,60,3-1;Name,100,60;");
    // Takes over the changed caption text; the clicks below refer to the captions built from it.
    v.AnpassungUeberschriften();
    v.UeberschriftKlick(2);
    EXPECT_EQ(brow->GetCurrentKeyNr(), 3);
    // The sort list follows the click on the caption, so both show the same order.
    EXPECT_EQ(brow->comboboxSortList->currentIndex(), 1);
    EXPECT_EQ(brow->sortlistitemindexmanuell, 1);
    v.UeberschriftKlick(3); // no key: nothing changes
    EXPECT_EQ(brow->GetCurrentKeyNr(), 3);
    v.UeberschriftKlick(1);
    EXPECT_EQ(brow->GetCurrentKeyNr(), 2);
    EXPECT_EQ(brow->comboboxSortList->currentIndex(), 0);

    TpzBrow::ListenLayoutsDirekt = false;
    // Going back to the table layout hides the painted list and shows the grid again.
    brow->ChangebrLayout(ebrLayoutLang, 0, 0, true);
    EXPECT_EQ(brow->getBrowTyp(), eBrowTypDBGrid);
    EXPECT_FALSE(brow->BrowDBListeCtrl->DBControl->isVisible());
}

// The painted list through the panel: it paints the grid's own component, so the sort key, the
// search range, the filter and a caption click reach its rows; the panel's line buttons and
// scroll bar move it, and a drag marks the rows its rectangle covers.
TEST_F(TpzBrowTest, PaintedListFollowsSortRangeFilterAndMarksByDrag)
{
    const BaseHooks::ScopedWert direkt(TpzBrow::ListenLayoutsDirekt, true);
    brow->ChangebrLayout(ebrLayoutListe2, 0, 0, true);
    ASSERT_EQ(brow->getBrowTyp(), eBrowTypDBliste);
    auto& v = *brow->BrowDBListeCtrl;
    // Both views work on one dataset, which is why tabelle() and aktZeile() also hold for the
    // painted list.
    EXPECT_EQ(v.GetDataSet(), tabelle());
    EXPECT_TRUE(brow->VertScrollBar->isVisible());
    // Paints at once and collects the row ids of the panels that were drawn. Panels below the last
    // record carry no row id and are left out.
    auto gemalt = [&] {
        v.DBControl->repaint();
        std::vector<qint64> ids;
        for (const auto& z : v.arrZellen)
            if (z.hrowID > 0)
                ids.push_back(z.hrowID);
        return ids;
    };
    // The first n expected ids, cut to the length of the list, so a short result does not read
    // past its end.
    auto anfang = [](const std::vector<qint64>& r, size_t n) {
        return std::vector<qint64>(r.begin(), r.begin() + qsizetype(std::min(n, r.size())));
    };

    // Sort key 2: call, then row id.
    brow->FirstPage();
    auto ids = gemalt();
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids, anfang(reihe, ids.size()));

    // The row painter reads the grid's fields; a name the table lacks is the owner's
    // calculated field.
    brow->OnCalcFields = [](int zeile, const QString& feld) { return feld + QString::number(zeile); };
    QStringList texte;
    // Called for each painted panel; FeldText then answers for the row of that panel. "Rang" is no
    // table field, so its value comes from OnCalcFields.
    v.OnPaintPanel = [&](TpzBrowDBListeCtrl* w, int, QPainter&) {
        texte << w->FeldText(QStringLiteral("Call")) + u'|' + w->FeldText(QStringLiteral("Rang"));
    };
    v.DBControl->repaint();
    // Both hooks are taken out again, since later repaints would otherwise go on filling the text
    // list.
    v.OnPaintPanel = nullptr;
    brow->OnCalcFields = nullptr;
    ASSERT_GE(texte.size(), 2);
    // The second panel shows row 1, so its text is that row's call followed by "|Rang1".
    EXPECT_EQ(texte[1], tabelle()->FeldText(1, QStringLiteral("Call")) + QStringLiteral("|Rang1"));

    // A caption with key 3 re-sorts the painted rows by call and number.
    v.Layout = ebrLayoutListe1;
    brow->brLayoutListe1Ueberschrift = QStringLiteral(" ,100,20;Call,100,100,2;Nr,100,60,3-1;");
    v.AnpassungUeberschriften();
    // A real click on the caption's label, so the way from the label to the change of key is
    // tested too.
    QTest::mouseClick(v.Ueberschriften[2].tl, Qt::LeftButton);
    EXPECT_EQ(brow->GetCurrentKeyNr(), 3);
    const auto nachNr
        = browReihenfolge(*conn, QStringLiteral("SELECT hrowID FROM BROWLISTE ORDER BY Call, Nr, hrowID"));
    brow->FirstPage();
    ids = gemalt();
    EXPECT_EQ(ids, anfang(nachNr, ids.size()));
    // Back to key 2, because the expected lists below are ordered by call and row id.
    v.UeberschriftKlick(1);
    ASSERT_EQ(brow->GetCurrentKeyNr(), 2);
    v.Layout = ebrLayoutListe2;

    // The search field's key range narrows the painted rows.
    brow->SuchfeldChangePrim(QStringLiteral("DL1"));
    const auto dl1 = browReihenfolge(
        *conn, QStringLiteral("SELECT hrowID FROM BROWLISTE WHERE Call LIKE 'DL1%' ORDER BY Call, hrowID"));
    ASSERT_FALSE(dl1.empty());
    // FilterCount is the number of rows left after range and filter, not the size of the table.
    EXPECT_EQ(v.FilterCount, int(dl1.size()));
    ids = gemalt();
    EXPECT_EQ(ids, anfang(dl1, ids.size()));
    brow->SuchfeldChangePrim(QString());
    EXPECT_EQ(v.FilterCount, N);

    // The panel's filter narrows them too.
    brow->SetFDFilter(QStringLiteral("Nr < 20"), false);
    // Reads the list again with the filter in force, so the count can be checked. Removing the
    // filter below needs the same step.
    brow->SetAndUpdateBrowser(0, eBrowRefErste, true);
    const auto klein = browReihenfolge(
        *conn, QStringLiteral("SELECT hrowID FROM BROWLISTE WHERE Nr < 20 ORDER BY Call, hrowID"));
    ASSERT_FALSE(klein.empty());
    EXPECT_EQ(v.FilterCount, int(klein.size()));
    brow->FirstPage();
    ids = gemalt();
    EXPECT_EQ(ids, anfang(klein, ids.size()));
    brow->SetFDFilter(QString(), false);
    brow->SetAndUpdateBrowser(0, eBrowRefErste, true);
    ASSERT_EQ(v.FilterCount, N);

    // Line buttons and scroll bar.
    brow->FirstPage();
    brow->NaechsteZeileClick();
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[1]);
    brow->VorigeZeileClick();
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[0]);
    {
        const QPointF p(20, 10);
        QWheelEvent rad(p, v.DBControl->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, {},
            Qt::NoScrollPhase, false);
        // The painted list gets the wheel event itself; it is not addressed through a viewport as
        // the grid is.
        QApplication::sendEvent(v.DBControl, &rad);
        EXPECT_EQ(brow->GetCurrentDatRef(), reihe[1]);
    }
    int pos = brow->VertScrollBar->maximum();
    brow->BrowScroll(brow->VertScrollBar, scTrack, pos);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe.back());
    // The bar's maximum and the last record belong together, and the last panel painted must be
    // the last row.
    EXPECT_EQ(brow->VertScrollBar->value(), brow->VertScrollBar->maximum());
    ids = gemalt();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.back(), reihe.back());
    pos = 0;
    brow->BrowScroll(brow->VertScrollBar, scTrack, pos);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe.front());

    // A drag from the first row down to the fourth marks four rows; back up to the second it
    // unmarks the two it left.
    brow->internselect = eInternSelectIntern;
    // Painted again after the jumps, so ids matches the rows now at the top.
    ids = gemalt();
    ASSERT_GE(ids.size(), 4u);
    const int ph = v.DBControl->PanelHeight;
    auto ziehe = [&](int zeile) {
        const QPointF p(20, zeile * ph + ph / 2);
        // A move during a drag: no button changes with this event, but the left one is reported as
        // held.
        QMouseEvent e(QEvent::MouseMove, p, v.DBControl->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(v.DBControl, &e);
    };
    QTest::mousePress(v.DBControl, Qt::LeftButton, {}, QPoint(20, ph / 2));
    ziehe(1);
    // The drag jumps from row 1 to row 3 without an event on row 2. Four marked rows show that the
    // covered area counts and not the rows visited.
    ziehe(3);
    EXPECT_EQ(brow->internselect_anzmarkiert(), 4);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(brow->internselect_istmarkiert_FindRef(ids[i])) << i;
    // Back on row 1 the drag covers rows 0 and 1 only, so rows 2 and 3 lose their marks.
    ziehe(1);
    EXPECT_EQ(brow->internselect_anzmarkiert(), 2);
    EXPECT_FALSE(brow->internselect_istmarkiert_FindRef(ids[3]));
    QTest::mouseRelease(v.DBControl, Qt::LeftButton, {}, QPoint(20, ph + ph / 2));
    brow->internselect = eInternSelectNone;

    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

// The painted list waits for the thumb to rest as the grid does; paging its columns holds the
// panel's drawing unless someone else holds it already.
TEST_F(TpzBrowTest, PaintedListScrollBarWaitsAndPagingLocksTheWindow)
{
    const BaseHooks::ScopedWert direkt(TpzBrow::ListenLayoutsDirekt, true);
    brow->ChangebrLayout(ebrLayoutListe1, 0, 0, true);
    ASSERT_EQ(brow->getBrowTyp(), eBrowTypDBliste);
    brow->FirstPage();
    brow->BrowVScroll(scTrack, 20);
    brow->BrowVScroll(scTrack, 30);
    // The row must not change while the timer is running; the later check allows for rounding
    // around row 2381.
    EXPECT_EQ(aktZeile(), 0);
    ASSERT_TRUE(brow->scrollvtimer);
    EXPECT_TRUE(brow->scrollvtimer->isActive());
    QTRY_VERIFY(!brow->scrollvtimer->isActive());
    EXPECT_NEAR(aktZeile(), int(qRound(30.0 * N / 63)), 1);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[size_t(aktZeile())]);

    auto& v = *brow->BrowDBListeCtrl;
    // The row panels follow what the panel keeps for the layout shown.
    brow->BrowHatEngeZeilen = true;
    v.zeilenabstandAltUndLog = 1;
    // The height of a row is kept separately for each painted layout. Reinit_ reads it for the
    // layout being shown.
    brow->brLayoutListe1ItemHeight = 30;
    v.Reinit_();
    EXPECT_EQ(v.DBControl->PanelHeight, 30);
    // Only whole panels count: a control 100 high with rows of 30 has room for three.
    EXPECT_EQ(v.DBControl->RowCount, v.DBControl->height() / 30);
    // A break width one above the control's width makes the control count as narrower than the
    // break, and each row gets 21 pixels more, 51 in all.
    brow->brLayoutListe1Breakpoints = { v.DBControl->width() + 1, 0, 0 };
    v.Reinit_();
    EXPECT_EQ(v.DBControl->PanelHeight, 30 + 21); // narrower than the first break width
    brow->brLayoutListe1Breakpoints = {};
    brow->brLayoutListe2ItemHeight = 20;
    // The second layout brings its own height of 20, while the 30 of the first stays stored and is
    // back when that layout is chosen again.
    brow->ChangebrLayout(ebrLayoutListe2, 0, 0, true);
    EXPECT_EQ(v.DBControl->PanelHeight, 20);
    brow->Setbrowmax();
    // With browmax set, the same layout uses rows of 24 instead of 20.
    EXPECT_EQ(v.DBControl->PanelHeight, 24);
    brow->browmax = false;
    brow->ChangebrLayout(ebrLayoutListe1, 0, 0, true);
    EXPECT_EQ(v.DBControl->PanelHeight, 30);

    // Makes the content 500 pixels wider than the control; without that there would be nothing to
    // page to.
    v.Alltextwidth = v.DBControl->width() + 500;
    ASSERT_TRUE(v.ListeNachRechts());
    // The lock taken for paging has been released again and the panel may paint.
    EXPECT_FALSE(brow->BrowWindowLocked);
    EXPECT_TRUE(brow->updatesEnabled());
    // Stands for a caller that holds the lock already. Paging must neither release it nor switch
    // painting back on, so both are undone by hand below.
    brow->BrowWindowLocked = true;
    brow->setUpdatesEnabled(false);
    ASSERT_TRUE(v.ListeNachLinks());
    EXPECT_TRUE(brow->BrowWindowLocked);
    EXPECT_FALSE(brow->updatesEnabled());
    brow->BrowWindowLocked = false;
    brow->setUpdatesEnabled(true);

    // While the sort list has the focus it keeps Left and Right, with Shift and Ctrl too; Ctrl
    // alone still moves the list.
    ASSERT_EQ(v.linksstart, 0);
    brow->FirstPage();
    // Stands on the second row, so that a step back can be seen.
    brow->NaechsteZeileClick();
    brow->comboboxSortList->setFocus();
    // False means the list did not take the key, and the record stays where it was. With Ctrl
    // alone the answer is true and the list goes back to the first row.
    EXPECT_FALSE(v.iProcessPostCommand(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Left));
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[1]);
    EXPECT_TRUE(v.iProcessPostCommand(Qt::ControlModifier, Qt::Key_Left));
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[0]);
    v.DBControl->setFocus();
}

// Support lines of the list views go to the debug log for the developer call signs only.
TEST_F(TpzBrowTest, DebugLinesFollowTheDeveloperCallSigns)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Both settings are global and are put back at the end. The checks from here on are EXPECTs,
    // which do not leave the test early, so the restore is reached.
    const QString altCall = ToSetups.GlobCall_();
    const QStringList altCalls = ToSetups.EntwicklerCalls();
    // The debug file goes to a temporary directory for this test. The slash is added so that a
    // file name can follow directly.
    const BaseHooks::ScopedEinstellung<&BaseSettingsLink::dirTemp, &BaseSettingsLink::setDirTemp> tempOrdner(
        temp.path() + u'/');
    auto log = [&] {
        QFile f(temp.filePath(Tssobject::debugDateiName()));
        // As long as nothing has been logged there may be no file; that reads as an empty log.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    ToSetups.setEntwicklerCalls({ QStringLiteral("DL1TST") });
    ToSetups.setGlobCall_(QStringLiteral("VK8JWT"));
    // Refreshes without positioning anywhere, which is enough to bring about the debug line.
    brow->SetAndUpdateBrowser(0, eBrowRefNone, true);
    EXPECT_FALSE(log().contains(QStringLiteral("DB refresh")));
    ToSetups.setGlobCall_(QStringLiteral("dl1tst")); // compared exactly
    brow->SetAndUpdateBrowser(0, eBrowRefNone, true);
    EXPECT_FALSE(log().contains(QStringLiteral("DB refresh")));
    ToSetups.setGlobCall_(QStringLiteral("DL1TST"));
    brow->SetAndUpdateBrowser(0, eBrowRefNone, true);
    EXPECT_TRUE(log().contains(QStringLiteral("DB refresh BROWLISTE")));

    const BaseHooks::ScopedWert direkt(TpzBrow::ListenLayoutsDirekt, true);
    brow->ChangebrLayout(ebrLayoutListe2, 0, 0, true);
    brow->RefreshBrow();
    // The painted list writes a line of its own, which differs from the grid's at the start.
    EXPECT_TRUE(log().contains(QStringLiteral("DBListe refresh BROWLISTE")));

    ToSetups.setGlobCall_(altCall);
    ToSetups.setEntwicklerCalls(altCalls);
}

class TpzBrowGrossTest : public TpzBrowTest
{
protected:
    // Twenty times the usual table, with the limit on rows read staying small.
    int anzahl() const override { return 100000; }
};

TEST_F(TpzBrowGrossTest, ALongListReadsOnlyWhatItShows)
{
    EXPECT_EQ(brow->BrowDBGridCtrl->Model()->rowCount(), 100000);
    taste(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe.back());
    // Jumps by key into the list and pages on from there, so windows at several separate places
    // are needed.
    brow->SetAndUpdateBrowserEx(QStringLiteral("OE5"), 0, eBrowRefNaechste, false);
    for (int i = 0; i < 5; ++i)
        taste(Qt::Key_PageDown);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[size_t(aktZeile())]);
    // At most 2 percent of the table for opening, the jump to the end, the search and five pages.
    EXPECT_LT(tabelle()->GeleseneZeilen(), 2000);
}

TEST(TpzBrowLeer, AnEmptyListHasNoCurrentRecordAndDeletesNothing)
{
    Meldungen meldungen;
    ToMessages::instance().setTestModus(true);
    auto conn = memVerbindung();
    TdbBrowListe db(conn, QStringLiteral("LEERLISTE"));
    {
        // The panel lives in its own block and ends before the accessor, the connection and the
        // message test mode.
        TpzBrow brow;
        brow.resize(400, 300);
        brow.OnSetHeaderFooter = [&] {
            brow.SetHeaderFooter(QStringLiteral("Call;Nr"), QString(), TCol2key {}, TbrFormat {}, QString());
        };
        brow.InitBrowser(0, &db, 2, TKeyStr {}, TKeyStr {}, true, nullptr, false, false, false, false);
        brow.show();
        EXPECT_EQ(brow.GetCurrentRec(), 1);
        EXPECT_FALSE(brow.iAktueller());
        EXPECT_EQ(brow.GetCurrentDatRef(), 0);
        // Starts with a value no row has, so it shows that GetRef sets the reference to 0 even
        // when it fails.
        qint64 ref = -1;
        EXPECT_FALSE(brow.GetRef(ref));
        EXPECT_EQ(ref, 0);
        // Filled beforehand for the same reason: on failure the key must come back empty instead
        // of keeping its old content.
        TKeyStr key = ToStrings.Str2KeyStr(QStringLiteral("X"));
        EXPECT_FALSE(brow.GetKeyAndRef(key, ref));
        EXPECT_EQ(key.laenge, 0);
        auto* grid = brow.BrowDBGridCtrl->DBControl;
        grid->setFocus();
        // The keys must neither move nor ask anything; Delete in particular shows no question when
        // there is no record.
        for (int k : { Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Delete })
            QTest::keyClick(grid, Qt::Key(k));
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        EXPECT_TRUE(ToMessages::instance().testAnzeigen.empty());
        EXPECT_EQ(brow.GetCurrentRec(), 1);
        // The first row added shows after a refresh.
        ASSERT_TRUE(
            conn->exec(QStringLiteral("INSERT INTO LEERLISTE (Call, Nr) VALUES ('DL1AA', 5)"), nullptr));
        // The refresh finds the new row and makes it current. It is the first row of a new table,
        // so SQLite gives it the id 1.
        brow.SetAndUpdateBrowser(0, eBrowRefErste, true);
        EXPECT_EQ(brow.GetCurrentRec(), 0);
        EXPECT_EQ(brow.GetCurrentDatRef(), 1);
    }
    ToMessages::instance().setTestModus(false);
}

TEST(TpzBrowSetup, FailuresNameTheirStep)
{
    Meldungen meldungen;
    auto conn = memVerbindung();
    TdbBrowListe db(conn, QStringLiteral("FEHLLISTE"));
    TpzBrow brow;
    int entfernt = 0;
    brow.OnEntf_brDats = [&] { ++entfernt; };
    // Refusing here makes the setup stop at its first step, reported as FNr 1.
    brow.OnInit_brDats = [] { return false; };
    try {
        brow.InitBrowser(0, &db, 2, TKeyStr {}, TKeyStr {}, false, nullptr, false, false, false, false);
        ADD_FAILURE() << "no failure";
    } catch (const EConstructorInvalid& e) {
        EXPECT_EQ(e.Meldung(), QStringLiteral("Fehler beim Erstellen der Liste! (FNr 1)"));
    }
    // The owner's clean-up hook ran once although the setup failed, so what OnInit_brDats had
    // created can be released there.
    EXPECT_EQ(entfernt, 1);
    // The flag must be reset on the way out through the exception too, or the panel would count as
    // still being set up.
    EXPECT_FALSE(brow.inInitBrowser);

    // An accessor that does not override getDB, so the panel gets no usable table from it.
    struct OhneTreiber : TdbBase
    {
        OhneTreiber()
            : TdbBase(eTreiberSQLite)
        { }
    } ohne;
    // The first step has to pass this time, so that the missing table is reported as FNr 2.
    brow.OnInit_brDats = nullptr;
    try {
        brow.InitBrowser(0, &ohne, 2, TKeyStr {}, TKeyStr {}, false, nullptr, false, false, false, false);
        ADD_FAILURE() << "no failure";
    } catch (const EConstructorInvalid& e) {
        EXPECT_EQ(e.Meldung(), QStringLiteral("Fehler beim Erstellen der Liste! (FNr 2)"));
    }

    bool darf = false;
    // Without the closing question CloseBrow gives its permission directly through the reference
    // parameter.
    brow.CloseFrage = false;
    brow.CloseBrow(darf);
    EXPECT_TRUE(darf);
    // The counter is declared after the panel and so ends before it; the panel must not call the
    // hook any more when it is destroyed.
    brow.OnEntf_brDats = nullptr;
}

class TpzBrowRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        alt = qgetenv("XDG_CONFIG_HOME");
        // Qt looks for user settings below this directory on Linux, so the test reads and writes
        // its own files and leaves the user's alone.
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", alt); }
    QTemporaryDir dir;
    QByteArray alt;
};

TEST_F(TpzBrowRegistryTest, ListSettingsRoundTripAndDamagedTextIsBounded)
{
    Meldungen meldungen;
    const QString name = QStringLiteral("Liste42");
    auto conn = memVerbindung();
    TdbBrowListe db(conn, QStringLiteral("REGLISTE"));
    fuelleBrowTabelle(*conn, QStringLiteral("REGLISTE"), 10);
    // Builds the same panel each time. The number 42 makes up the name "Liste42" under which its
    // settings are stored.
    auto baue = [&](TpzBrow& b) {
        b.resize(500, 300);
        b.OnSetHeaderFooter = [&b] {
            b.SetHeaderFooter(QStringLiteral("Call;Nr"), QString(), TCol2key {}, TbrFormat {}, QString());
        };
        b.InitBrowser(42, &db, 2, TKeyStr {}, TKeyStr {}, false, nullptr, false, false, false, false);
    };
    {
        // The block ends the panel before the stored text is read, so widths saved up to its
        // destruction are included.
        TpzBrow b;
        baue(b);
        // Nothing is stored yet, so the width is 0.
        EXPECT_EQ(b.RegArr.Spalten[2][0], 0);
        b.GridSetColwidths(0, 80);
        b.GridSetColwidths(1, 120);
    }
    QString text;
    ASSERT_TRUE(ToStrings.LeseRegistryString(TpzBrow::RegistryKey, name, text));
    // The head begins with the current key, here 2. Parts are separated by ":", and the first part
    // after the head holds the column widths of key 2.
    EXPECT_TRUE(text.startsWith(QStringLiteral("2-0-0-:-80-120-:-:-"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral(":-")), 50);
    {
        TpzBrow b;
        baue(b);
        EXPECT_EQ(b.RegArr.aktKey, 2);
        EXPECT_EQ(b.RegArr.Spalten[2][0], 80);
        EXPECT_EQ(b.RegArr.Spalten[2][1], 120);
        // The stored width also reaches the grid's column, not just the settings array.
        EXPECT_EQ(b.BrowDBGridCtrl->DBControl->columnWidth(0), 80);
    }
    // Damaged text: words read as 0, surplus rows and columns are skipped, widths are bounded.
    ToStrings.SchreibeRegistryString(
        TpzBrow::RegistryKey, name, QStringLiteral("x-1-7-:-99999-abc-5-") + QString(":-").repeated(70), 0);
    {
        TpzBrow b;
        baue(b);
        // The word "x" in place of the key reads as 0, while the 7 in the third place of the head
        // is still taken over.
        EXPECT_EQ(b.RegArr.aktKey, 0);
        EXPECT_EQ(b.RegArr.KurzBreite, 7);
        // The stored 99999 must come back as no more than 49999.
        EXPECT_LE(b.RegArr.Spalten[2][0], 99999 / 2);
        // An unreadable word takes up its place with 0, so the 5 after it still belongs to the
        // third column.
        EXPECT_EQ(b.RegArr.Spalten[2][1], 0);
        EXPECT_EQ(b.RegArr.Spalten[2][2], 5);
    }
}

// A list whose key is a number: typing 17 shows exactly 17, not 170; only plain digits count
// as a number.
TEST(TpzBrowZahlKey, NumericKeyMatchesExactlyAndOnlyPlainDigits)
{
    Meldungen meldungen;
    ToMessages::instance().setTestModus(true);
    auto conn = memVerbindung();
    TdbBrowListe db(conn, QStringLiteral("NRLEER")); // its driver is replaced below
    auto d = std::make_unique<TSqLiteDriver>(
        int(sizeof(TestRec)), conn, QStringLiteral("NRLISTE"), testFelder(), &testZuordnen, false, nullptr);
    // The keys are numbered in the order they are added: 1 is the automatic one, 2 the number used
    // by InitBrowser below. They are added before InitKeys and InitTable set up keys and table.
    d->addSortKey(QStringLiteral("autore AUTOKEY"));
    d->addSortKey(QStringLiteral("Nr"));
    d->InitKeys();
    ASSERT_TRUE(d->InitTable(true));
    // Seven rows, with 17 twice and several numbers that begin with 1 or 17, so a comparison of
    // beginnings would give other counts than one of whole numbers.
    for (int nr : { 1, 5, 15, 17, 17, 170, 1700 })
        ASSERT_TRUE(fuegeEin(*d, QStringLiteral("X") + QString::number(nr), nr));
    // The accessor takes over the driver and the former one is freed, so the plain pointer must be
    // set again right after.
    db.treiber.SqLiteDrv = std::move(d);
    db.treiber.SqLiteTreiber = db.treiber.SqLiteDrv.get();
    {
        TpzBrow b;
        b.resize(500, 300);
        b.OnSetHeaderFooter = [&b] {
            b.SetHeaderFooter(QStringLiteral("Call;Nr"), QString(), TCol2key {}, TbrFormat {},
                QStringLiteral("Call:Call; Nr:Nr"));
        };
        ASSERT_TRUE(
            b.InitBrowser(0, &db, 2, TKeyStr {}, TKeyStr {}, true, nullptr, false, false, false, false));
        struct Case
        {
            const char* text;
            int zeilen;
        };
        // "1" finds one row and not 15, 17, 170 or 1700. Blanks around a number are ignored, but
        // "1 7", "1,5" and "$" are no numbers and find nothing. Empty text shows all seven rows.
        const Case faelle[] = { { "17", 2 }, { "1", 1 }, { "170", 1 }, { " 17 ", 2 }, { "1,5", 0 },
            { "$", 0 }, { "1 7", 0 }, { "", 7 } };
        for (const Case& c : faelle) {
            SCOPED_TRACE(c.text);
            b.SuchfeldChangePrim(QString::fromUtf8(c.text));
            EXPECT_EQ(b.BrowDBGridCtrl->Model()->rowCount(), c.zeilen);
        }
    }
    ToMessages::instance().setTestModus(false);
}

} // namespace
