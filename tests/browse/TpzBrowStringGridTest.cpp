// The list panel in its string-grid view over a SQLite table (and, in the table layout, over a
// legacy ISAM file), driven headless: the first page
// and its cell texts in each layout, keys that move and page, the function keys reaching the
// list from the search field, the scroll bar placed by the count of keys before the record,
// and row marking: slots, the selection test, ranges that keep to the row filter in both grid
// views, a drag rectangle, and a bulk change over the marks that rolls back on failure.
#include "BrowTestTabelle.h"
#include "base/BaseHooks.h"
#include "db/TestDefinition.h"

#include "base/ToStrings.h"
#include "browse/RowRec.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzBrowSelect.h"
#include "browse/TpzBrowStringGridCtrl.h"
#include "browse/TpzMouseDBGrid.h"
#include "browse/TpzMouseGrid.h"
#include "browse/TpzSuchPanel.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TdbBase.h"
#include "ui/ToMessages.h"
#include "ui/TpzEdit.h"
#include "ui/TpzGridDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Adapter that lets a TpzBrow work on one SQLite test table. The constructor opens the table by
// name and getDB hands out the embedded driver object, so pointers taken from it are good only
// while this object lives.
class TdbSgListe : public TdbBase
{
public:
    TdbSgListe(const std::shared_ptr<TSqlConnection>& c, const QString& name)
        : TdbBase(eTreiberSQLite)
    {
        // SqLiteDrv keeps the opened driver alive and SqLiteTreiber is a plain pointer to the same
        // object. Both must be set together, since the tests and the row callbacks read through
        // SqLiteTreiber.
        treiber.SqLiteDrv = oeffneTestTabelle(c, name);
        treiber.SqLiteTreiber = treiber.SqLiteDrv.get();
    }
    TdbTreiber* getDB() override { return &treiber; }
    TdbTreiber treiber;
};

// One round of the first-page test. The name is used just for the trace message, so that a failure
// tells which layout it belongs to.
struct SgParam
{
    enumbrLayoutInhalt layout;
    const char* name;
};

// A panel on the list sorted by call (key 2). The short and thumbnail layouts choose the string
// grid by themselves over a SQLite table; the table layout shows in it for a legacy ISAM file,
// which holds the same rows here.
class TpzBrowStringGridTest : public ::testing::Test
{
protected:
    // Rows in the table, whichever kind is built. It has to stay well above one screen page,
    // because the tests page, scroll and place the thumb inside the list.
    static constexpr int N = 300;

    // Builds the table and a shown panel on it for one layout, and may be called several times in
    // one test. The ASSERTs in here leave only this function, so a caller that goes on to index
    // pages or rows should look at HasFatalFailure first.
    void baue(enumbrLayoutInhalt layout, bool mitDrag = false)
    {
        ToMessages::instance().setTestModus(true);
        // Teardown runs from user to used: the panel holds callbacks and was given a plain pointer
        // to the table, so it goes before either kind of table is closed.
        brow.reset();
        schliesseIsam();
        db.reset();
        // Only the ISAM build fills this map again; after a SQLite build it stays empty.
        nrVon.clear();
        if (layout == ebrLayoutLang) {
            baueIsam();
            // A failed ASSERT in baueIsam returns from that function only. Without this test the
            // panel would be set up on a table that is missing or half filled.
            if (HasFatalFailure())
                return;
        } else {
            conn = memVerbindung();
            db = std::make_unique<TdbSgListe>(conn, QStringLiteral("SGLISTE"));
            fuelleBrowTabelle(*conn, QStringLiteral("SGLISTE"), N);
            // The expected order comes straight from SQL, independent of the panel. hrowID as
            // second sort field settles the order of rows with equal calls.
            reihe
                = browReihenfolge(*conn, QStringLiteral("SELECT hrowID FROM SGLISTE ORDER BY Call, hrowID"));
        }
        brow = std::make_unique<TpzBrow>();
        brow->resize(600, 420);
        brow->internselect = eInternSelectIntern;
        brow->OhneDrag = !mitDrag;
        brow->brLayout = layout;
        brow->OnSetHeaderFooter = [this] {
            TCol2key c {};
            c[1] = 2;
            brow->SetHeaderFooter(QStringLiteral("Call;Nr;Nummer"), QString(), c, TbrFormat {}, QString());
        };
        // Every list number is answered with key 2, the same key that InitBrowser gets below and
        // that the expected order in reihe follows.
        brow->OnSortList2Key = [](int, TKeyStr&, TKeyStr&) { return 2; };
        // The row text is made from the record the table stands on at the time of the call. Its
        // three parts match the header Call;Nr;Nummer, and the reference comes last so that a test
        // can tell from a cell which record it shows.
        brow->OnBuildRow = [this](RowRec& RR) {
            const TestRec r = satz();
            RR.Row
                = (r.call.str() + u';' + QString::number(r.nr) + u';' + QString::number(RR.Ref)).toLatin1();
        };
        // The ISAM table wins when there is one. The cast is needed because the two branches would
        // otherwise have different pointer types.
        TdbBase* tabelle = isam ? static_cast<TdbBase*>(isam.get()) : db.get();
        brow->InitBrowser(0, tabelle, 2, TKeyStr {}, TKeyStr {}, true, nullptr, false, false, true, true);
        brow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(brow.get()));
        brow->activateWindow();
        grid()->setFocus();
        // The tests on this fixture reach into BrowStringGridCtrl, so a panel that chose the other
        // grid has to stop here.
        ASSERT_EQ(brow->getBrowTyp(), eBrowTypStringgrid);
        ASSERT_EQ(brow->brLayout, layout);
    }
    // The rows of the SQLite tables in an ISAM file, and their order as its call key gives it.
    void baueIsam()
    {
        // Fills an ISAM file with N generated rows, then walks key 2 from the first record to the
        // last to learn the order the index really gives. The walk fills reihe with the references
        // and nrVon with the number of each, which a row filter can then look up without reading
        // the record.
        ToSQLiteDriverListe().SchliesseConnections(false);
        // The folder must exist before its path goes into the definition, and the definition must
        // be complete before the databases are initialised and the table is opened with it. The
        // path ends in a slash.
        isamOrdner = std::make_unique<QTemporaryDir>();
        isamDef = std::make_unique<ToDatTest>();
        isamDef->ordner = isamOrdner->path() + u'/';
        ASSERT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
        isam = std::make_unique<TdbTest>(*isamDef, eTreiberIsam);
        ASSERT_TRUE(isam->mitopendb);
        // The fixed seed gives the same calls and numbers on every run; the numbers lie between 0
        // and 499.
        QRandomGenerator r(4711);
        for (int i = 0; i < N; ++i) {
            isam->neuRecTest = TestRec();
            isam->neuRecTest.call = browTestCall(r);
            isam->neuRecTest.nr = int32_t(r.bounded(500));
            ASSERT_TRUE(isam->Add());
        }
        reihe.clear();
        // The loop ends when trNaechste finds no further record. The work reference and satz()
        // both speak of the record just reached, so they must be read before the next step.
        for (bool ok = treiber()->trErste(2, eDBLimitAll, QString()); ok; ok = treiber()->trNaechste(2)) {
            reihe.push_back(treiber()->trGetWorkRefNr());
            nrVon[reihe.back()] = satz().nr;
        }
        // Shows that the index leads to as many records as were added, before any test relies on
        // positions in reihe.
        ASSERT_EQ(reihe.size(), size_t(N));
    }
    // Does nothing without an ISAM table, so baue and TearDown can call it whatever was built. The
    // table object goes first, then the databases are closed; the folder and the definition stay
    // until they are replaced or the fixture ends.
    void schliesseIsam()
    {
        if (!isam)
            return;
        isam.reset();
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
    }
    // gtest runs this after a failed ASSERT too. The message object is shared by the whole
    // program, so its test mode must not stay on for the tests that follow.
    void TearDown() override
    {
        brow.reset();
        schliesseIsam();
        ToMessages::instance().setTestModus(false);
    }
    // Driver of whichever table is built. One of the two must exist, as db is not tested for null.
    TdbTreiber* treiber() const { return isam ? isam->getDB() : &db->treiber; }
    // The record the table stands on.
    TestRec satz() const
    {
        // The ISAM driver hands out its record as untyped memory, which is read as a TestRec; for
        // SQLite the record is put together from the driver's current row. Either way the caller
        // gets a copy that a later move of the table doesn't change.
        return isam ? *static_cast<const TestRec*>(treiber()->trGetPRec(true))
                    : aktuell(*db->treiber.SqLiteTreiber);
    }

    // The pointer belongs to the current panel and must be fetched anew after baue.
    TpzMouseGrid* grid() const { return brow->BrowStringGridCtrl->DBControl; }
    TKBrowser* kb() const { return brow->PBrowser.get(); }
    // Delivers the key press at once and straight to the given widget, whichever has the focus.
    // The event carries no text, so it serves for commands and moves; typing into a field needs
    // QTest::keyClicks.
    void taste(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent druck(QEvent::KeyPress, key, m);
        QApplication::sendEvent(w, &druck);
    }
    // Zero-based place of a record in the expected order. An unknown reference gives reihe.size(),
    // which is N, so a result below N also proves that the record was found.
    int platz(qint64 ref) const { return int(std::find(reihe.begin(), reihe.end(), ref) - reihe.begin()); }
    // Clicks the grid cell of a screen row.
    void klickDSRow(int ds, Qt::KeyboardModifiers m = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        // Screen rows count from 1 and say nothing of header rows or columns; the control turns
        // them into a grid cell. The row has to be on the visible page, since the click goes to
        // the middle of its rectangle.
        const TbrRowCol rc = brow->BrowStringGridCtrl->DSRow2RowCol(ds);
        const QRect r = grid()->visualRect(grid()->model()->index(rc.Row, rc.Col));
        QTest::mouseClick(grid()->viewport(), b, m, r.center());
    }
    std::set<qint64> marken() const
    {
        // The mark array may hold entries that are not above zero, and its order depends on which
        // slots were reused. A set of the positive ones compares only what is marked.
        std::set<qint64> s;
        for (qint64 v : brow->Browinternselect->internselectarray)
            if (v > 0)
                s.insert(v);
        return s;
    }

    std::shared_ptr<TSqlConnection> conn;
    std::unique_ptr<TdbSgListe> db;
    std::unique_ptr<QTemporaryDir> isamOrdner;
    std::unique_ptr<ToDatTest> isamDef;
    std::unique_ptr<TdbTest> isam;
    // References of all rows in the order the list must show, index 0 being the first record.
    // Screen row ds of the first page therefore shows reihe[ds - 1].
    std::vector<qint64> reihe;
    std::map<qint64, int> nrVon;
    // Declared last so that it is destroyed first, ahead of the tables and the connection it works
    // on.
    std::unique_ptr<TpzBrow> brow;
};

TEST_F(TpzBrowStringGridTest, FirstPageFillsTheCellsOfEachLayout)
{
    for (const SgParam p : { SgParam { ebrLayoutLang, "Details" }, SgParam { ebrLayoutKurz, "Liste" },
             SgParam { ebrLayoutIcons, "Miniaturansicht" } }) {
        SCOPED_TRACE(p.name);
        baue(p.layout);
        if (HasFatalFailure())
            return;
        const int seite = brow->BrowStringGridCtrl->_lwFullPage;
        ASSERT_GT(seite, 2);
        EXPECT_EQ(kb()->NrOfDSRows(), seite);
        EXPECT_EQ(kb()->LastDSRow(), seite);
        for (int ds = 1; ds <= seite; ++ds) {
            SCOPED_TRACE(ds);
            // ASSERT rather than EXPECT: once one row is wrong, the cell checks that follow would
            // only repeat the same failure.
            ASSERT_EQ(kb()->BSA[size_t(ds)].Ref, reihe[size_t(ds - 1)]);
            const TbrRowCol rc = brow->BrowStringGridCtrl->DSRow2RowCol(ds);
            // The two translations between screen row and cell must undo each other, as clicks go
            // one way and drawing goes the other.
            EXPECT_EQ(brow->BrowStringGridCtrl->RowCol2DSRow_(rc.Row, rc.Col), ds);
            const QString text = grid()->Zelle(rc.Col, rc.Row);
            if (p.layout == ebrLayoutLang) {
                // In the table layout the row text is split at the semicolons, so the reference
                // stands alone in column 2. In the other layouts a cell holds the whole text and
                // only its end is compared.
                EXPECT_EQ(grid()->Zelle(2, rc.Row), QString::number(reihe[size_t(ds - 1)]));
            } else {
                EXPECT_TRUE(text.endsWith(u';' + QString::number(reihe[size_t(ds - 1)])))
                    << text.toStdString();
            }
        }
        if (p.layout == ebrLayoutLang) {
            // In the table layout grid row 0 holds the headings, which is why records must be
            // addressed through DSRow2RowCol and not by adding or subtracting a fixed number.
            EXPECT_EQ(grid()->Zelle(0, 0), QStringLiteral("Call"));
        }
        EXPECT_EQ(brow->GetCurrentDatRef(), reihe.front());
        EXPECT_EQ(brow->GetCurrentRec(), 0);
        brow.reset();
    }
}

TEST_F(TpzBrowStringGridTest, KeysMoveAndPageThroughTheWholeList)
{
    baue(ebrLayoutLang);
    const int seite = brow->BrowStringGridCtrl->_lwFullPage;
    taste(grid(), Qt::Key_Down);
    taste(grid(), Qt::Key_Down);
    // The list starts on index 0, so two steps down reach index 2, and one step up then leads to
    // index 1.
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[2]);
    taste(grid(), Qt::Key_Up);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[1]);
    // Down over the end of the page scrolls by one record.
    for (int i = 0; i < seite; ++i)
        taste(grid(), Qt::Key_Down);
    // From index 1, seite steps lead to index seite + 1. With a page of 10 the cursor starts in
    // screen row 2, needs 8 steps to reach row 10, and the last 2 steps scroll: cursor on index
    // 11, top row on index 2.
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[size_t(seite + 1)]);
    EXPECT_EQ(kb()->CurDSRow(), seite);
    EXPECT_EQ(kb()->BSA[1].Ref, reihe[2]);
    taste(grid(), Qt::Key_PageDown);
    // The page starts at index 2 and moves on by a full page, so with 10 rows the new top is index
    // 12.
    EXPECT_EQ(kb()->BSA[1].Ref, reihe[size_t(seite + 2)]);
    taste(grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe.back());
    EXPECT_EQ(brow->VertScrollBar->value(), brow->VertScrollBar->maximum());
    // Paging on from the last record and moving up from the first must leave the cursor where it
    // is.
    taste(grid(), Qt::Key_PageDown);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe.back());
    taste(grid(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe.front());
    EXPECT_EQ(brow->VertScrollBar->value(), 0);
    taste(grid(), Qt::Key_Up);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe.front());

    // The thumb places the list by the keys of the legacy file: further down the bar is further
    // down the list, and the bar follows.
    std::vector<int> plaetze;
    for (int pos : { 30, 150, 270 }) {
        brow->BrowScroll(brow->VertScrollBar, scTrack, pos);
        plaetze.push_back(platz(brow->GetCurrentDatRef()));
        // None of the three positions is an end of the list, so the bar must not come to rest on
        // its minimum or maximum.
        EXPECT_GT(brow->VertScrollBar->value(), 0);
        EXPECT_LT(brow->VertScrollBar->value(), brow->VertScrollBar->maximum());
    }
    EXPECT_LT(plaetze[0], plaetze[1]);
    EXPECT_LT(plaetze[1], plaetze[2]);
    // platz returns N for a reference it doesn't know, so this also shows that the thumb landed on
    // a real record. The two comparisons before it cover the other places.
    EXPECT_LT(plaetze[2], N);

    // Positioned by reference, the page is built around the record.
    brow->SetAndUpdateBrowser(reihe[77], eBrowRefExakt, true);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[77]);
}

TEST_F(TpzBrowStringGridTest, FunctionKeysInTheSearchFieldReachTheList)
{
    baue(ebrLayoutLang);
    std::vector<uint16_t> befehle;
    // Notes the command number of each key that reaches the owner and reports it as handled.
    brow->OnProcessPostCommand = [&] {
        befehle.push_back(brow->GetLastCommand());
        return true;
    };
    brow->eSuchFeld->setFocus();
    QTest::keyClicks(brow->eSuchFeld, QStringLiteral("DL"));
    // The letters must end up in the field as text and not be taken as commands by the list.
    EXPECT_EQ(brow->eSuchFeld->text(), QStringLiteral("DL"));
    taste(brow->eSuchFeld, Qt::Key_F2);
    taste(brow->eSuchFeld, Qt::Key_F10, Qt::ControlModifier);
    taste(grid(), Qt::Key_A);
    taste(grid(), Qt::Key_F4, Qt::ShiftModifier);
    // Four entries for the four keys sent after the typing: F2 gives 150, Ctrl+F10 gives 178, the
    // letter A on the grid gives 1001 and Shift+F4 gives 140. The typed letters DL add none.
    EXPECT_EQ(befehle, (std::vector<uint16_t> { 150, 178, 1001, 140 }));
    // Shift with a key the view does not handle answers false even when the owner handled it.
    EXPECT_FALSE(brow->iProcessPostCommand(Qt::ShiftModifier, Qt::Key_Q, false));
    EXPECT_EQ(brow->GetLastCommand(), 0);
}

TEST_F(TpzBrowStringGridTest, MarkSlotsAndTheSelectionTest)
{
    baue(ebrLayoutLang);
    TpzBrowSelect* s = brow->Browinternselect.get();
    int ereignisse = 0;
    // Counts the notifications, so the test can tell a real change from a call that alters
    // nothing.
    brow->OnInternselect = [&] { ++ereignisse; };
    // The second argument is 1 to mark, 0 to unmark and 2 to toggle. The values here are made-up
    // references; marking doesn't need the record to exist.
    s->markiere_Current(5, 1);
    s->markiere_Current(7, 1);
    s->markiere_Current(9, 1);
    s->markiere_Current(7, 0);
    s->markiere_Current(11, 1);
    // Unmarking 7 frees the middle slot and 11 takes it, so the order is 5, 11, 9 and not the
    // order of marking. Five calls, each a change, make five notifications.
    EXPECT_EQ(s->internselectarray, (std::vector<qint64> { 5, 11, 9 }));
    EXPECT_EQ(s->anzmarkiert(), 3);
    EXPECT_EQ(ereignisse, 5);
    s->markiere_Current(11, 1); // already marked: nothing
    EXPECT_EQ(ereignisse, 5);
    s->markiere_Current(11, 2); // toggled off
    EXPECT_EQ(ereignisse, 6);
    EXPECT_FALSE(s->istmarkiert_(11));

    brow->internselect_LoescheAlleMarker();
    const qint64 cur = brow->GetCurrentDatRef();
    s->markiere_Current(cur, 1);
    EXPECT_EQ(s->anzmarkiert(), 1);
    // A single mark on the current record doesn't count as a selection, although anzmarkiert
    // reports 1. A single mark on another record does, as the lines below show.
    EXPECT_FALSE(s->markiert());
    s->markiere_Current(cur, 0);
    s->markiere_Current(reihe[3], 1);
    EXPECT_TRUE(s->markiert());
    // Walking positions the table on each marked record.
    ASSERT_TRUE(brow->internselect_erste());
    // internselect_erste picks the first mark and internselect_getDBFeld brings the table onto its
    // record. With one mark there is no next one.
    ASSERT_TRUE(brow->internselect_getDBFeld());
    EXPECT_EQ(treiber()->trGetWorkRefNr(), reihe[3]);
    EXPECT_FALSE(brow->internselect_naechste());
}

TEST_F(TpzBrowStringGridTest, ClicksMarkAndShiftRangesKeepToTheRowFilter)
{
    baue(ebrLayoutLang);
    // Only odd numbers show; the range must not take the hidden rows between.
    brow->OnPerformFilter = [this](RowRec& RR, bool& UseIt) {
        // The number is looked up by reference in the map that baueIsam filled, so the filter
        // doesn't depend on which record is loaded. A reference missing from the map is hidden.
        const auto n = nrVon.find(RR.Ref);
        UseIt = n != nrVon.end() && n->second % 2 == 1;
    };
    // The page on screen was built before the filter was set, so it must be read again.
    brow->RefreshBrow();
    taste(grid(), Qt::Key_Home, Qt::ControlModifier);
    std::vector<qint64> sichtbar;
    for (int ds = 1; ds <= kb()->LastDSRow(); ++ds)
        sichtbar.push_back(kb()->BSA[size_t(ds)].Ref);
    // The clicks below go as far as screen row 9, so the page needs enough filtered rows.
    ASSERT_GE(sichtbar.size(), 10u);

    klickDSRow(2);
    EXPECT_EQ(marken(), (std::set<qint64> { sichtbar[1] }));
    klickDSRow(7, Qt::ShiftModifier);
    // Rows 2 to 7 are indexes 1 to 6 of sichtbar. The end iterator is exclusive, hence + 7, and
    // six marks result.
    EXPECT_EQ(marken(), std::set<qint64>(sichtbar.begin() + 1, sichtbar.begin() + 7));
    // A click on a marked row keeps the marks (it may start a drag of them).
    klickDSRow(4);
    EXPECT_EQ(marken().size(), 6u);
    // Backwards from the row clicked just before.
    klickDSRow(9);
    // Row 9 was not marked, so the plain click drops the six old marks and becomes the new start
    // for a range.
    EXPECT_EQ(marken(), (std::set<qint64> { sichtbar[8] }));
    klickDSRow(6, Qt::ShiftModifier);
    // From row 9 back to row 6 gives indexes 5 to 8, the same set a forward range would mark.
    EXPECT_EQ(marken(), std::set<qint64>(sichtbar.begin() + 5, sichtbar.begin() + 9));
    // Ctrl toggles one row and keeps the others.
    klickDSRow(8, Qt::ControlModifier);
    // Row 8 is index 7; it alone leaves the range 5 to 8.
    EXPECT_EQ(marken(), (std::set<qint64> { sichtbar[5], sichtbar[6], sichtbar[8] }));
    // A marked row shows as marked.
    const TbrRowCol rc = brow->BrowStringGridCtrl->DSRow2RowCol(6);
    EXPECT_EQ(grid()->item(rc.Row, 0)->data(TpzGridDelegate::MarkRole).toInt(), 1);
    // A plain click elsewhere starts anew.
    klickDSRow(2);
    EXPECT_EQ(marken(), (std::set<qint64> { sichtbar[1] }));
}

TEST_F(TpzBrowStringGridTest, DraggingARectangleMarksTheRowsUnderIt)
{
    baue(ebrLayoutLang);
    // Middle of the cell in column 1 of a screen row, in viewport coordinates, as the mouse events
    // expect them.
    auto mitte = [this](int ds) {
        const TbrRowCol rc = brow->BrowStringGridCtrl->DSRow2RowCol(ds);
        return grid()->visualRect(grid()->model()->index(rc.Row, 1)).center();
    };
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, mitte(3));
    // A move event has no button of its own; the held left button is given in the separate button
    // state, which is what makes this move a drag.
    QMouseEvent zu6(QEvent::MouseMove, mitte(6), grid()->viewport()->mapToGlobal(mitte(6)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid()->viewport(), &zu6);
    // Screen rows 3 to 6 are indexes 2 to 5.
    EXPECT_EQ(marken(), (std::set<qint64> { reihe[2], reihe[3], reihe[4], reihe[5] }));
    QMouseEvent zu4(QEvent::MouseMove, mitte(4), grid()->viewport()->mapToGlobal(mitte(4)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid()->viewport(), &zu4);
    // Pulling the rectangle back to row 4 takes the marks off rows 5 and 6 again, so the marks
    // follow the present rectangle and don't pile up.
    EXPECT_EQ(marken(), (std::set<qint64> { reihe[2], reihe[3] }));
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, mitte(4));
    // Releasing the button ends the rectangle but is not expected to touch the marks.
    EXPECT_FALSE(brow->Browinternselect->ImgAktiv());
    // A double click starts no rectangle.
    brow->Browinternselect->ErstelleImg(5, 5, true);
    EXPECT_FALSE(brow->Browinternselect->ImgAktiv());
}

TEST_F(TpzBrowStringGridTest, ABulkChangeOverTheMarksRollsBackOnFailure)
{
    baue(ebrLayoutKurz);
    // Marks four records by their place in the list, without clicks, so they needn't lie on the
    // visible page.
    for (int i : { 3, 8, 12, 20 })
        brow->Browinternselect->markiere_Current(reihe[size_t(i)], 1);
    const size_t vorher = browReihenfolge(*conn, QStringLiteral("SELECT hrowID FROM SGLISTE")).size();
    int gesehen = 0;
    // Messages from building the panel must not be mistaken for the one checked at the end.
    ToMessages::instance().testAnzeigen.clear();
    const bool ok = brow->Browinternselect->FuerAlleMarkierten(
        [&](qint64 ref) {
            // The table stands on the marked record when the action runs.
            EXPECT_EQ(db->treiber.trGetWorkRefNr(), ref);
            // The first two records have been deleted by now, so the failure on the third leaves
            // something to undo. The fourth must not be visited at all, which the count of 3
            // confirms.
            if (++gesehen == 3)
                return false;
            return db->treiber.SqLiteTreiber->DoExecuteSQL(
                       QStringLiteral("DELETE FROM SGLISTE WHERE hrowID=") + QString::number(ref))
                == 1;
        },
        QStringLiteral("Löschen der markierten Datensätze"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(gesehen, 3);
    // The row count is as before, so both deletions were taken back.
    EXPECT_EQ(browReihenfolge(*conn, QStringLiteral("SELECT hrowID FROM SGLISTE")).size(), vorher);
    ASSERT_FALSE(ToMessages::instance().testAnzeigen.empty());
    EXPECT_EQ(ToMessages::instance().testAnzeigen.back().art, QStringLiteral("Fehler"));
    EXPECT_TRUE(ToMessages::instance().testAnzeigen.back().text.contains(QStringLiteral("nichts geändert")));

    // Without a failure every marked record goes.
    const bool alle = brow->Browinternselect->FuerAlleMarkierten(
        [&](qint64 ref) {
            return db->treiber.SqLiteTreiber->DoExecuteSQL(
                       QStringLiteral("DELETE FROM SGLISTE WHERE hrowID=") + QString::number(ref))
                == 1;
        },
        QStringLiteral("Löschen"));
    EXPECT_TRUE(alle);
    // Exactly four rows are gone, though nothing was marked again in between: the marks outlive a
    // run that was rolled back.
    EXPECT_EQ(browReihenfolge(*conn, QStringLiteral("SELECT hrowID FROM SGLISTE")).size(), vorher - 4);
}

// The DB grid keeps its marks by row id as well; a range walks the rows of the filtered table.
TEST(TpzBrowDBGridMarken, ShiftRangeWalksOnlyTheFilteredRows)
{
    ToMessages::instance().setTestModus(true);
    auto conn = memVerbindung();
    TdbSgListe db(conn, QStringLiteral("DBMLISTE"));
    fuelleBrowTabelle(*conn, QStringLiteral("DBMLISTE"), 200);
    // Declared after the table, so the panel is destroyed before the table it shows.
    TpzBrow brow;
    brow.resize(600, 420);
    brow.internselect = eInternSelectIntern;
    brow.OhneDrag = true;
    brow.OnSetHeaderFooter = [&] {
        TCol2key c {};
        // The filter is set while the header is being set up, so the first page already shows only
        // rows with Nr below 250. The SQL for the expected rows below repeats the same condition.
        brow.SetFDFilter(QStringLiteral("Nr < 250"), false);
        brow.SetHeaderFooter(QStringLiteral("Call;Nr;Nummer"), QString(), c, TbrFormat {},
            QStringLiteral("Call:Call; Nr:Nr; Nummer:hrowID"));
    };
    brow.OnSortList2Key = [](int, TKeyStr&, TKeyStr&) { return 2; };
    brow.InitBrowser(0, &db, 2, TKeyStr {}, TKeyStr {}, true, nullptr, false, false, true, true);
    brow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&brow));
    ASSERT_EQ(brow.getBrowTyp(), eBrowTypDBGrid);
    TpzMouseDBGrid* g = brow.BrowDBGridCtrl->DBControl;
    TBrowDBTabelle* t = brow.BrowDBGridCtrl->GetDataSet();
    const auto erwartet = browReihenfolge(
        *conn, QStringLiteral("SELECT hrowID FROM DBMLISTE WHERE Nr < 250 ORDER BY Call, hrowID"));
    // With equal counts, model row i can be compared with erwartet[i].
    ASSERT_EQ(t->RecordCount(), int(erwartet.size()));
    // Takes the model row, which counts from 0 here, unlike the screen rows of the string grid.
    auto klick = [&](int row, Qt::KeyboardModifiers m) {
        QTest::mouseClick(
            g->viewport(), Qt::LeftButton, m, g->visualRect(g->model()->index(row, 0)).center());
    };
    klick(1, Qt::NoModifier);
    klick(5, Qt::ShiftModifier);
    std::set<qint64> s;
    for (qint64 v : brow.Browinternselect->internselectarray)
        if (v > 0)
            s.insert(v);
    // Rows 1 to 5, both ends included, make five marks; the end iterator is exclusive, hence + 6.
    EXPECT_EQ(s, std::set<qint64>(erwartet.begin() + 1, erwartet.begin() + 6));
    EXPECT_EQ(g->model()->index(3, 0).data(TpzGridDelegate::MarkRole).toInt(), 1);
    // An unmarked row answers the mark role with an invalid value, not with 0.
    EXPECT_FALSE(g->model()->index(7, 0).data(TpzGridDelegate::MarkRole).isValid());
    EXPECT_EQ(brow.GetCurrentDatRef(), erwartet[5]);
    ToMessages::instance().setTestModus(false);
}

// A SQLite list in the table view switches to the short list and back, keeping its record; the
// year choice and the maximise switch.
class TpzBrowAnsichtTest : public TpzBrowStringGridTest
{
protected:
    // Does the work of baue for a panel that starts in the DB grid. It gives the header a field
    // for each column and also fills OnBuildRow, since the same panel must serve the string grid
    // after a change of view.
    void SetUp() override
    {
        ToMessages::instance().setTestModus(true);
        conn = memVerbindung();
        db = std::make_unique<TdbSgListe>(conn, QStringLiteral("ANSLISTE"));
        fuelleBrowTabelle(*conn, QStringLiteral("ANSLISTE"), N);
        // Same order as the list's key, so places in reihe hold in each of the views.
        reihe = browReihenfolge(*conn, QStringLiteral("SELECT hrowID FROM ANSLISTE ORDER BY Call, hrowID"));
        brow = std::make_unique<TpzBrow>();
        brow->resize(600, 420);
        brow->OnSetHeaderFooter = [this] {
            TCol2key c {};
            c[1] = 2;
            brow->SetHeaderFooter(QStringLiteral("Call;Nr;Nummer"), QString(), c, TbrFormat {},
                QStringLiteral("Call:Call; Nr:Nr; Nummer:hrowID"));
        };
        brow->OnSortList2Key = [](int, TKeyStr&, TKeyStr&) { return 2; };
        brow->OnBuildRow = [this](RowRec& RR) {
            const TestRec r = aktuell(*db->treiber.SqLiteTreiber);
            RR.Row
                = (r.call.str() + u';' + QString::number(r.nr) + u';' + QString::number(RR.Ref)).toLatin1();
        };
        // An owner that takes the cells' edits: with it the panel offers its edit button.
        brow->OnBrowTextausZelle = [this](int col, int row, const QString& text) {
            geaendert.push_back({ col, row, text });
        };
        brow->InitBrowser(0, db.get(), 2, TKeyStr {}, TKeyStr {}, true, nullptr, false, false, true, false);
        // With this value the view choice offers three entries, which the first test on this
        // fixture counts.
        brow->InitAnsichtDirekt(0x7);
        brow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(brow.get()));
    }
    // One cell edit as the panel reports it, with column and row as grid coordinates, not as a
    // screen row.
    struct Aenderung
    {
        int col;
        int row;
        QString text;
    };
    // The panel's callback writes here. Members of a derived class are destroyed before those of
    // its base, so TearDown must have removed the panel by then, as it does.
    std::vector<Aenderung> geaendert;
};

TEST_F(TpzBrowAnsichtTest, ViewsSwitchBetweenGridsAndKeepTheRecord)
{
    ASSERT_EQ(brow->getBrowTyp(), eBrowTypDBGrid);
    EXPECT_EQ(brow->AnsichtItemsCount(), 3);
    // A record away from the start, since staying on the first one would also pass if a change of
    // view simply reset the list.
    brow->SetAndUpdateBrowser(reihe[42], eBrowRefExakt, true);
    ASSERT_EQ(brow->GetCurrentDatRef(), reihe[42]);
    brow->AnsichtChange(QStringLiteral("Liste"));
    EXPECT_EQ(brow->brLayout, ebrLayoutKurz);
    ASSERT_EQ(brow->getBrowTyp(), eBrowTypStringgrid);
    EXPECT_TRUE(grid()->isVisible());
    // Both grid controls live side by side in the panel; a change of view must hide the one it
    // leaves.
    EXPECT_FALSE(brow->BrowDBGridCtrl->DBControl->isVisible());
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[42]);
    EXPECT_EQ(brow->AnsichtItem(), QStringLiteral("Liste"));
    brow->AnsichtChange(QStringLiteral("Miniaturansicht"));
    EXPECT_EQ(brow->brLayout, ebrLayoutIcons);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[42]);
    brow->AnsichtChange(QStringLiteral("Details"));
    EXPECT_EQ(brow->brLayout, ebrLayoutLang);
    ASSERT_EQ(brow->getBrowTyp(), eBrowTypDBGrid);
    EXPECT_TRUE(brow->BrowDBGridCtrl->DBControl->isVisible());
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[42]);
}

TEST_F(TpzBrowAnsichtTest, EditorModeEditsCellsInTheStringGridAndReturns)
{
    EXPECT_TRUE(brow->EditButton->isVisibleTo(brow.get()));
    const auto dl = browReihenfolge(*conn,
        QStringLiteral(
            "SELECT hrowID FROM ANSLISTE WHERE Call >= 'DL' AND Call <= 'DLzzz' ORDER BY Call, hrowID"));
    // The test stands on the fourth row of the range and needs rows after it.
    ASSERT_GT(dl.size(), 5u);
    // Place of the same record in the whole list. Editing drops the key range, so from then on its
    // neighbours are judged by reihe and not by dl.
    const size_t p = size_t(platz(dl[3]));
    brow->SetLowHighKey(
        ToStrings.Str2KeyStr(QStringLiteral("DL")), ToStrings.Str2KeyStr(QStringLiteral("DLzzz")));
    brow->SetAndUpdateBrowser(dl[3], eBrowRefExakt, true);
    ASSERT_EQ(brow->GetCurrentDatRef(), dl[3]);
    // The flag belongs to the class and is shared by all panels, so an earlier test could have
    // used the warning up. Setting it makes the first click below warn in any order of tests.
    const BaseHooks::ScopedWert warnung(TpzBrow::EditorWarnungOffen, true);
    ToMessages::instance().testAnzeigen.clear();
    brow->EditButton->click();
    ASSERT_EQ(ToMessages::instance().testAnzeigen.size(), 1u);
    EXPECT_EQ(ToMessages::instance().testAnzeigen.front().ueberschrift, QStringLiteral("Direkteingabe"));
    ASSERT_EQ(brow->getBrowTyp(), eBrowTypStringgrid);
    EXPECT_TRUE(brow->forceeditormodus);
    EXPECT_TRUE(brow->GetEditorModus());
    EXPECT_TRUE(brow->EditButton->isChecked());
    // The whole table: the key range is emptied.
    EXPECT_TRUE(ToStrings.KeyStr2Str(kb()->LowKey_).isEmpty());
    // The record stays current while the list around it grows from the DL range to the whole
    // table.
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[p]);
    // The current screen row is translated to its grid row, which is also the row number the
    // callback must report.
    const TbrRowCol rc = brow->BrowStringGridCtrl->DSRow2RowCol(kb()->CurDSRow());
    grid()->item(rc.Row, 1)->setText(QStringLiteral("77"));
    // One changed text must be reported once; the cells filled while the page was built must not
    // have been reported as edits.
    ASSERT_EQ(geaendert.size(), 1u);
    EXPECT_EQ(geaendert.front().col, 1);
    EXPECT_EQ(geaendert.front().row, int(rc.Row));
    EXPECT_EQ(geaendert.front().text, QStringLiteral("77"));
    // Moves still page through the list while editing.
    taste(grid(), Qt::Key_Down);
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[p + 1]);

    brow->EditButton->click();
    EXPECT_FALSE(brow->forceeditormodus);
    ASSERT_EQ(brow->getBrowTyp(), eBrowTypDBGrid);
    // Leaving the editor keeps the record reached while editing, not the one it was entered on.
    EXPECT_EQ(brow->GetCurrentDatRef(), reihe[p + 1]);
    // The warning comes once per run.
    brow->EditButton->click();
    EXPECT_EQ(ToMessages::instance().testAnzeigen.size(), 1u);
}

TEST_F(TpzBrowAnsichtTest, YearChoiceSearchesAndMaximiseTellsTheSearchBar)
{
    brow->cSuchfeldJahrVisible = true;
    brow->comboboxSuchfeldJahr->addItems({ QStringLiteral("DL"), QStringLiteral("OE") });
    // Index 1 is OE. The handler is called directly afterwards, so the test doesn't depend on
    // which signal is connected to it.
    brow->comboboxSuchfeldJahr->setCurrentIndex(1);
    brow->cSuchfeldJahrOnChange();
    // The chosen text becomes the lower key of the list, so the cursor must stand on the first
    // call from OE on.
    EXPECT_EQ(ToStrings.KeyStr2Str(kb()->LowKey_), QStringLiteral("OE"));
    const auto oe = browReihenfolge(
        *conn, QStringLiteral("SELECT hrowID FROM ANSLISTE WHERE Call >= 'OE' ORDER BY Call, hrowID"));
    EXPECT_EQ(brow->GetCurrentDatRef(), oe.front());

    // Declared before the bar, its child: the bar is destroyed first and leaves its parent, which
    // then has no child on the stack to delete.
    QWidget haupt;
    TpzSuchPanel bar(&haupt);
    bar.InitSuche(
        QString(), &haupt, 20, [](QObject*) {}, 3, 0, true, brow.get());
    EXPECT_EQ(brow->ExternSuchpanel, &bar);
    int maxMeldungen = 0;
    brow->OnDoBrowMax = [&](TpzBrow*) { ++maxMeldungen; };
    brow->Setbrowmax();
    EXPECT_TRUE(brow->browmax);
    EXPECT_TRUE(bar.minimiert);
    EXPECT_EQ(bar.maximumHeight(), bar.esuche->sizeHint().height() + 4);
    // Calling Setbrowmax directly changes the state without telling the owner; only the click on
    // the button below does so, hence the single notification.
    EXPECT_EQ(maxMeldungen, 0);
    brow->btnbrowmax->click();
    EXPECT_FALSE(brow->browmax);
    EXPECT_FALSE(bar.minimiert);
    EXPECT_EQ(maxMeldungen, 1);
    // The bar is a local object and goes before the panel does, so the panel must not keep
    // pointing to it.
    brow->ExternSuchpanel = nullptr;
}

TEST_F(TpzBrowAnsichtTest, FooterWrapsTheBarAndThenTheSearchFieldWhenNarrow)
{
    // Brings the panel to a width and forces the layout to settle. Without the events and the
    // activate call the positions read afterwards could still be the old ones.
    auto lage = [this](int breite) {
        brow->resize(breite, 420);
        QApplication::processEvents();
        brow->FooterPanel->layout()->activate();
    };
    lage(700);
    // Height with everything in one row, the measure for the wrapped heights and for the way back
    // at the end.
    const int flach = brow->FooterPanel->height();
    EXPECT_EQ(brow->eSuchFeld->width(), 100);
    // Bar and field count as being in one row if their centres differ by less than 6 pixels, as
    // their heights needn't be equal.
    EXPECT_LT(
        std::abs(brow->ToolbarHR->geometry().center().y() - brow->eSuchFeld->geometry().center().y()), 6);
    lage(200);
    // Makes sure the panel really became this narrow and was not held wider by a minimum size;
    // otherwise the checks below would say nothing about wrapping.
    ASSERT_LE(brow->FooterPanel->width(), 200);
    EXPECT_EQ(brow->eSuchFeld->width(), 60);
    EXPECT_GT(brow->ToolbarHR->y(), brow->eSuchFeld->geometry().bottom());
    EXPECT_GT(brow->FooterPanel->height(), flach);
    lage(100);
    // At 100 the order is turned round: the field now lies below the bar, while at 200 the bar lay
    // below the field.
    EXPECT_GT(brow->eSuchFeld->y(), brow->ToolbarHR->geometry().bottom());
    const int hoch = brow->FooterPanel->height();
    EXPECT_GT(hoch, flach + brow->ToolbarHR->height());
    // A fixed height holds whatever wraps; while resizing is off nothing moves.
    brow->footerpanelfestheight = 30;
    brow->AnpassungPanels();
    // The fixed value is topped up by 4 pixels, so 30 gives a height of 34.
    EXPECT_EQ(brow->FooterPanel->height(), 30 + 4);
    brow->footerpanelfestheight = 0;
    brow->keinresize = true;
    lage(700);
    // The panel is 700 wide again, but the field keeps the 60 from the narrow state because the
    // adjustment is switched off.
    EXPECT_EQ(brow->eSuchFeld->width(), 60);
    brow->keinresize = false;
    // Catches up on the adjustment that was held back, before the width is set again.
    brow->AnpassungPanels();
    lage(700);
    EXPECT_EQ(brow->eSuchFeld->width(), 100);
    EXPECT_EQ(brow->FooterPanel->height(), flach);
}

// A list over a legacy ISAM file: typing a text that is no key puts the cursor on the nearest
// key at or below it, a position asked for by a missing key lands on the key after it, and the
// pages at the end of the index are full with the status OK.
TEST(TpzBrowIsam, SearchAndPositionLandBesideAMissingKeyAndPagesFillToTheEnds)
{
    Meldungen meldungen;
    ToMessages::instance().setTestModus(true);
    ToSQLiteDriverListe().SchliesseConnections(false);
    QTemporaryDir dir;
    ToDatTest def;
    def.ordner = dir.path() + u'/';
    ASSERT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    {
        // The table and the panel live in this inner block, so both are gone before the databases
        // are closed below it.
        TdbTest t(def, eTreiberIsam);
        ASSERT_TRUE(t.mitopendb);
        // These two calls enclose the missing key DL5. With 40 DJ calls before them and 40 DM
        // calls after them there are 82 records.
        QStringList calls { QStringLiteral("DL4ZZ"), QStringLiteral("DL6AA") };
        for (int i = 0; i < 40; ++i)
            calls << QStringLiteral("DJ%1").arg(i, 2, 10, QLatin1Char('0'))
                  << QStringLiteral("DM%1").arg(i, 2, 10, QLatin1Char('0'));
        int nr = 0;
        for (const QString& c : calls) {
            t.neuRecTest = TestRec();
            t.neuRecTest.call = c;
            t.neuRecTest.nr = ++nr;
            ASSERT_TRUE(t.Add());
        }
        // Sorted only after the records were added, so the file receives them out of order and the
        // list now gives the order expected of the index.
        calls.sort();
        TpzBrow b;
        b.resize(500, 300);
        b.OnSetHeaderFooter = [&b] {
            b.SetHeaderFooter(QStringLiteral("Call;Nr"), QString(), TCol2key {}, TbrFormat {}, QString());
        };
        b.OnBuildRow = [&t](RowRec& RR) {
            const TestRec r = *static_cast<const TestRec*>(t.getDB()->trGetPRec(true));
            RR.Row = (r.call.str() + u';' + QString::number(r.nr)).toLatin1();
        };
        ASSERT_TRUE(
            b.InitBrowser(0, &t, 2, TKeyStr {}, TKeyStr {}, true, nullptr, false, false, false, false));
        b.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
        ASSERT_EQ(b.getBrowTyp(), eBrowTypStringgrid);
        TKBrowser* kb = b.PBrowser.get();
        ASSERT_TRUE(kb->StatusOK);
        const int zeilen = kb->NrOfDSRows();
        ASSERT_GT(zeilen, 3);
        // Half of 82 is 41, so a page has at most 40 rows and the records on either side of the DL
        // pair are enough to fill one.
        ASSERT_LT(zeilen, calls.size() / 2);

        b.SuchfeldChangePrim(QStringLiteral("DL5"));
        EXPECT_TRUE(kb->StatusOK);
        // DL5 sorts between DL4ZZ and DL6AA; the search takes the lower neighbour, while
        // positioning by the same text further down takes the upper one.
        EXPECT_EQ(kb->GetCurrentKeyStr(), QByteArray("DL4ZZ"));
        EXPECT_EQ(kb->LastDSRow(), zeilen);

        b.SetAndUpdateBrowserEx(QStringLiteral("DL5"), 0, eBrowRefExakt, true);
        EXPECT_TRUE(kb->StatusOK);
        EXPECT_EQ(kb->GetCurrentKeyStr(), QByteArray("DL6AA"));
        EXPECT_EQ(kb->LastDSRow(), zeilen);

        b.BrowStringGridCtrl->LastPage();
        EXPECT_TRUE(kb->StatusOK);
        EXPECT_EQ(kb->GetCurrentKeyStr(), calls.back().toLatin1());
        EXPECT_EQ(kb->LastDSRow(), zeilen);
        // The last page must be filled from behind: with 10 rows its top is index 72 of the 82
        // calls.
        EXPECT_EQ(kb->BSA[1].IKS, calls.at(calls.size() - zeilen).toLatin1());
        b.BrowStringGridCtrl->PageDown();
        EXPECT_TRUE(kb->StatusOK);
        // Paging on from the last page neither moves the cursor nor turns the status bad.
        EXPECT_EQ(kb->GetCurrentKeyStr(), calls.back().toLatin1());
        b.BrowStringGridCtrl->FirstPage();
        EXPECT_TRUE(kb->StatusOK);
        EXPECT_EQ(kb->GetCurrentKeyStr(), calls.front().toLatin1());
    }
    QString offen;
    ToDBFkt().Schliesse_Datenbanken(offen);
    ToMessages::instance().setTestModus(false);
}

} // namespace
