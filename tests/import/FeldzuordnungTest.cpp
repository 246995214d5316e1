// The manual field mapping window, driven headless through its test hook: what it shows, drops
// from the column list, the clear buttons, the two modes and the result for the reader.
#include "ImportTestOrdner.h"

#include "import/TImportFkt.h"
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"
#include "import/TLogImportFeldzuordnungKomplettForm.h"
#include "import/TdbImporteinstellung.h"
#include "logbook/TdbProject.h"
#include "ui/MeldungWinRecs.h"
#include "ui/ToLayout.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/UiHooks.h"
#include "ui/pzTag.h"

#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <stdexcept>

namespace {

using Form = TLogImportFeldzuordnungKomplettForm;

// Each test puts a lambda into ModalErsatz. DBFeldZuordnung builds the real window and hands it to
// that lambda, which clicks and drops, checks the boxes and returns the modal result the user
// would have given.
class FeldzuordnungFenster : public ::testing::Test
{
protected:
    // Declared before projekt and traeger, so it is destroyed after them and outlives both.
    ImportTestOrdner o;
    std::unique_ptr<TdbProject> projekt;
    std::unique_ptr<TdbImporteinstellung> traeger;

    // Both records are created in the body, when the test folder already exists, and cleared so
    // that a test sees only the columns and numbers it sets itself.
    FeldzuordnungFenster()
    {
        projekt = std::make_unique<TdbProject>(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
        projekt->Clear();
        traeger = std::make_unique<TdbImporteinstellung>(eImporteinstellung, eTreiberSQLite);
        traeger->Clear();
    }
    // ToSetups is global. The copy in alteWeitere is taken before the constructor body runs, and
    // without putting it back a changed setting would reach the tests that follow.
    ~FeldzuordnungFenster() override { ToSetups.setWeitere(alteWeitere); }
    ToSetupWeitere alteWeitere = *ToSetups.getWeitere();

    using Ctrl = TLogImportFeldzuordnungKomplettCtrl;
    // The window is driven, never shown; each test sets what answers it.
    BaseHooks::ScopedSeam<&Ctrl::ModalErsatz> modal { nullptr };

    // Fills the import definition that the wizard mode reads. Columns count from 1 in the order
    // given, and nummern assigns fields to these positions. The work is done on a copy, which
    // takes effect only with setRecImporteinstellung.
    void definition(const QStringList& spalten, std::initializer_list<std::pair<const char*, int>> nummern)
    {
        auto r = std::make_unique<TImporteinstellung>(traeger->getRecImporteinstellung());
        for (int i = 0; i < spalten.size(); ++i)
            r->assiDBFeld(i + 1).sets(spalten[i]);
        for (const auto& [feld, nr] : nummern)
            r->setSpaltenNr(feld, uint8_t(nr));
        r->setname(QStringLiteral("Vorgabe"));
        traeger->setRecImporteinstellung(*r);
    }
    // The counterpart of definition() for the reader mode: names and numbers go into the project's
    // layout, again through a copy that setLL stores. feld must be a name in TLLogbuch::Layout, as
    // the result of finde is dereferenced at once.
    void layout(const QStringList& spalten, std::initializer_list<std::pair<const char*, int>> nummern)
    {
        TLLogbuch ll = projekt->getLL_();
        for (int i = 0; i < spalten.size(); ++i)
            ll.DBBlockFeld(i + 1).sets(spalten[i]);
        for (const auto& [feld, nr] : nummern)
            ll.setZahl(*RecLayout::finde(TLLogbuch::Layout, feld), nr);
        projekt->setLL(ll);
    }
    // Keeps the order shown, so comparing with it also checks the sorting.
    static QStringList liste(const Form& f)
    {
        QStringList r;
        for (int i = 0; i < f.lbFelder->count(); ++i)
            r << f.lbFelder->item(i)->text();
        return r;
    }
    static TpzEdit* box(const Form& f, const char* name) { return f.Box(Form::ZeileVon(name)); }
    // Marks the first entry with this text. The assertion leaves only this helper, so after a
    // failure the test goes on with the old selection.
    static void waehle(Form& f, const QString& eintrag)
    {
        const auto items = f.lbFelder->findItems(eintrag, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << eintrag.toStdString();
        f.lbFelder->setCurrentItem(items.first());
    }
    // Returns whether the box took the drop; a refusal on entering already counts as no. Call
    // waehle() first: the data carried is just "x", so the column comes from the entry selected in
    // the list.
    static bool lasseFallen(Form& f, const char* boxName, const char* mimeTyp = Form::SpaltenMime)
    {
        QMimeData mime;
        mime.setData(QString::fromLatin1(mimeTyp), QByteArray("x"));
        // As a real drag: the enter makes the box the drop target, then the drop arrives.
        QDragEnterEvent rein(QPoint(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box(f, boxName), &rein);
        if (!rein.isAccepted())
            return false;
        QDropEvent ev(QPointF(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box(f, boxName), &ev);
        return ev.isAccepted();
    }
};

TEST_F(FeldzuordnungFenster, WizardModeShowsDropsClearsAndWritesTheNumbersBack)
{
    ASSERT_TRUE(o.geoeffnet);
    // Nine columns: 1 and 4 are assigned, 8 belongs to a field without a row, and 60 lies beyond
    // the list. Without CALL, DOK, DARC_DOK and SUBMODE, five names remain for the list checked
    // below.
    definition({ "CALL", "QSO_DATE", "CALL", "DOK", "DARC_DOK", "QSL_RDK", "QSL_RCVD", "SUBMODE", "FREQ" },
        { { "assiRufZNr", 1 }, { "assiDOKNr", 4 }, { "assiSubModeNr", 8 }, { "assiModeNr", 60 } });
    const QByteArray vorher = traeger->getRecImporteinstellung().alsBytes();
    // The checks inside the lambda count only if it runs; this flag shows that it did.
    bool gelaufen = false;
    BaseHooks::ScopedSeam<&Ctrl::ModalErsatz> fenster([&](Form& f) {
        gelaufen = true;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Importassistent"));
        EXPECT_EQ(box(f, "eRufzeichen")->text(), QStringLiteral("CALL"));
        EXPECT_EQ(pzTag(box(f, "eRufzeichen")), 1);
        EXPECT_EQ(box(f, "eMode")->text(), QString()); // a number beyond the list shows empty
        EXPECT_EQ(pzTag(box(f, "eMode")), 0);
        // Sorted; one "CALL" is still free; DARC_DOK goes with DOK, SUBMODE never shows.
        EXPECT_EQ(liste(f), (QStringList { "CALL", "FREQ", "QSL_RCVD", "QSL_RDK", "QSO_DATE" }));
        EXPECT_EQ(f.lNichtZugeordnet->text(), QStringLiteral("noch nicht zugeordnet:"));

        // Of two equal names a drop always takes the first.
        waehle(f, QStringLiteral("CALL"));
        EXPECT_TRUE(lasseFallen(f, "eExCall"));
        // Column 1 is now held by eRufzeichen and eExCall at once; a drop does not take it from
        // the other box.
        EXPECT_EQ(pzTag(box(f, "eExCall")), 1);
        EXPECT_EQ(box(f, "eExCall")->text(), QStringLiteral("CALL"));
        // Text from elsewhere is refused.
        waehle(f, QStringLiteral("FREQ"));
        EXPECT_FALSE(lasseFallen(f, "eFrequenz", "text/plain"));
        EXPECT_EQ(pzTag(box(f, "eFrequenz")), 0);

        waehle(f, QStringLiteral("QSL_RDK"));
        EXPECT_TRUE(lasseFallen(f, "eQSLr"));
        // The tag is the position in the file, counted from 1, not the place in the sorted list.
        EXPECT_EQ(pzTag(box(f, "eQSLr")), 6);
        // QSL_RCVD leaves the list together with QSL_RDK although no box holds it.
        EXPECT_FALSE(liste(f).contains(QStringLiteral("QSL_RCVD")));

        // The clear button of L7 acts like every other.
        waehle(f, QStringLiteral("FREQ"));
        EXPECT_TRUE(lasseFallen(f, "eL7"));
        EXPECT_FALSE(liste(f).contains(QStringLiteral("FREQ")));
        // Clearing undoes all three effects of the drop: the number returns to 0, the text goes,
        // and the column is offered again.
        QTest::mouseClick(f.LoeschButton(Form::ZeileVon("eL7")), Qt::LeftButton);
        EXPECT_EQ(pzTag(box(f, "eL7")), 0);
        EXPECT_TRUE(box(f, "eL7")->text().isEmpty());
        EXPECT_TRUE(liste(f).contains(QStringLiteral("FREQ")));
        EXPECT_TRUE(f.btnOK->isEnabled());

        // eExCall keeps column 1, so after OK assiRufZNr must be 0 while assiExCallNr is 1.
        QTest::mouseClick(f.LoeschButton(Form::ZeileVon("eRufzeichen")), Qt::LeftButton);
        EXPECT_EQ(pzTag(box(f, "eRufzeichen")), 0);
        return int(mrOk);
    });
    // Mode 2 is the wizard: it takes the columns from traeger and, after OK, writes the numbers
    // back there. The result tells whether the import goes on.
    EXPECT_TRUE(ImportFkt.DBFeldZuordnung(2, *projekt, *traeger));
    EXPECT_TRUE(gelaufen);

    const TImporteinstellung nach = traeger->getRecImporteinstellung();
    EXPECT_EQ(nach.spaltenNr("assiRufZNr"), 0);
    EXPECT_EQ(nach.spaltenNr("assiExCallNr"), 1);
    EXPECT_EQ(nach.spaltenNr("assiQSLrNr"), 6);
    EXPECT_EQ(nach.spaltenNr("assiDOKNr"), 4);
    // The 60 was shown as an empty box, and an empty box is written back as 0.
    EXPECT_EQ(nach.spaltenNr("assiModeNr"), 0);
    EXPECT_EQ(nach.spaltenNr("assiL7Nr"), 0);
    EXPECT_EQ(nach.spaltenNr("assiSubModeNr"), 8); // carried, no row
    EXPECT_EQ(nach.name(), QStringLiteral("Vorgabe"));
    // Nothing but the column numbers changed.
    QByteArray erwartet = vorher;
    // Each column number is one byte, counted here from assiRufZNr at offset 9247. Only the four
    // that differ from before are set; L7 was filled and cleared again, so it needs no entry. If
    // the record's layout moves, these offsets must move too.
    erwartet[9247 + 0] = 0; // assiRufZNr
    erwartet[9247 + 1] = 0; // assiModeNr
    erwartet[9247 + 6] = 6; // assiQSLrNr
    erwartet[9247 + 52] = 1; // assiExCallNr
    EXPECT_EQ(nach.alsBytes(), erwartet);
}

TEST_F(FeldzuordnungFenster, CancelStoresNothingAndTheAbortStopsTheImport)
{
    definition({ "CALL", "MODE" }, { { "assiRufZNr", 1 } });
    const QByteArray vorher = traeger->getRecImporteinstellung().alsBytes();
    {
        // The drop made before cancelling shows that a changed box alone stores nothing. Cancel
        // still returns true: it gives up the changes, not the import.
        BaseHooks::ScopedSeam<&Ctrl::ModalErsatz> abbrechen([&](Form& f) {
            waehle(f, QStringLiteral("MODE"));
            lasseFallen(f, "eMode");
            return int(mrCancel);
        });
        EXPECT_TRUE(ImportFkt.DBFeldZuordnung(2, *projekt, *traeger));
        EXPECT_EQ(traeger->getRecImporteinstellung().alsBytes(), vorher);
    }

    BaseHooks::ScopedSeam<&Ctrl::ModalErsatz> abbruch([&](Form& f) {
        // The click itself has to set the window's result, so the lambda passes on f.result() and
        // not a fixed code.
        QTest::mouseClick(f.btnAbbruchImport, Qt::LeftButton);
        return f.result();
    });
    EXPECT_FALSE(ImportFkt.DBFeldZuordnung(2, *projekt, *traeger));
    EXPECT_EQ(traeger->getRecImporteinstellung().alsBytes(), vorher);
}

TEST_F(FeldzuordnungFenster, ReaderModeShowsTheLayoutAndStoresNothing)
{
    // All three columns are assigned, so the list starts empty and the label shows its bold green
    // text.
    layout({ "CALL", "BAND", "DOK" }, { { "RufZNr", 1 }, { "BandNr", 2 }, { "DOKNr", 3 } });
    const QByteArray projektVorher = projekt->getLL_().alsBytes();
    const QByteArray traegerVorher = traeger->getRecImporteinstellung().alsBytes();
    // OK, Cancel and No run through the same steps; No is the only answer that stops the import.
    for (int antwort : { int(mrOk), int(mrCancel), int(mrNo) }) {
        SCOPED_TRACE(antwort);
        BaseHooks::ScopedSeam<&Ctrl::ModalErsatz> fenster([&](Form& f) {
            EXPECT_EQ(box(f, "eBand")->text(), QStringLiteral("BAND"));
            EXPECT_TRUE(liste(f).isEmpty());
            EXPECT_EQ(f.lNichtZugeordnet->text(), QStringLiteral("alle Felder zugeordnet"));
            EXPECT_TRUE(f.lNichtZugeordnet->font().bold());
            EXPECT_EQ(f.lNichtZugeordnet->palette().color(QPalette::WindowText), QColor(0, 128, 0));
            // Clearing one box brings BAND back into the list and returns the label to its normal
            // text and weight. The change stays in the window: even after OK, project and
            // definition keep their bytes.
            QTest::mouseClick(f.LoeschButton(Form::ZeileVon("eBand")), Qt::LeftButton);
            EXPECT_EQ(liste(f), QStringList { QStringLiteral("BAND") });
            EXPECT_EQ(f.lNichtZugeordnet->text(), QStringLiteral("noch nicht zugeordnet:"));
            EXPECT_FALSE(f.lNichtZugeordnet->font().bold());
            return antwort;
        });
        EXPECT_EQ(ImportFkt.DBFeldZuordnung(0, *projekt, *traeger), antwort != mrNo);
        EXPECT_EQ(projekt->getLL_().alsBytes(), projektVorher);
        EXPECT_EQ(traeger->getRecImporteinstellung().alsBytes(), traegerVorher);
    }
}

TEST_F(FeldzuordnungFenster, TheWindowCarriesItsNamesAndAFailureLetsTheImportGoOn)
{
    // The caption of the eDOK row comes from this setting, so it is set before the window is
    // built. The fixture's destructor restores it.
    ToSetups.getWeitere()->setDOKLang(QStringLiteral("Gebiet A"));
    int hilfe = 0;
    int aufrufe = 0;
    {
        // Catches the help request, keeping its context number and counting the calls, so that one
        // click can be checked as exactly one request.
        UiHooks::Scoped hilfeHook(TUiHooks { .hilfe = [&](int ctx) {
            hilfe = ctx;
            ++aufrufe;
        } });
        BaseHooks::ScopedSeam<&Ctrl::ModalErsatz> fenster([&](Form& f) -> int {
            EXPECT_EQ(f.Caption(Form::ZeileVon("eDOK"))->text(), QStringLiteral("Gebiet A"));
            const int l7 = Form::ZeileVon("eL7");
            // A name without a row gives a negative index, which must not reach Box() or the
            // buttons.
            if (l7 < 0)
                return int(mrCancel);
            EXPECT_EQ(f.Box(l7)->objectName(), QStringLiteral("eL7"));
            // The "..." buttons are built but stay hidden; the prefix rows have none.
            if (!f.VorgabeButton(l7)) {
                // The fatal assertions of gtest return without a value and so do not compile in a
                // lambda returning int; the failure is recorded and the window left by hand.
                ADD_FAILURE() << "no \"...\" button on L7";
                return int(mrCancel);
            }
            EXPECT_TRUE(f.VorgabeButton(l7)->isHidden());
            EXPECT_EQ(pzTag(f.VorgabeButton(l7)), 2);
            EXPECT_EQ(pzTag(f.LoeschButton(l7)), 1);
            EXPECT_EQ(f.VorgabeButton(Form::ZeileVon("ecprefix")), nullptr);
            EXPECT_EQ(f.Caption(Form::ZeileVon("ecsuffix"))->text(), QStringLiteral("Call-Suffix"));
            QTest::mouseClick(f.btnHilfe, Qt::LeftButton);
            // Without themes a click into a box gives it the window colour again.
            if (!pzLayout().UseThemes()) {
                TpzEdit* e = f.Box(l7);
                QPalette p = e->palette();
                p.setColor(QPalette::Base, Qt::red);
                e->setPalette(p);
                QTest::mouseClick(e, Qt::LeftButton);
                EXPECT_EQ(e->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
            }
            return int(mrOk);
        });
        EXPECT_TRUE(ImportFkt.DBFeldZuordnung(2, *projekt, *traeger));
    }
    EXPECT_EQ(hilfe, 300050003);
    EXPECT_EQ(aufrufe, 1);

    // The return type must be written out: a body that only throws would be deduced as void. The
    // exception has to be caught inside DBFeldZuordnung, which then returns true.
    BaseHooks::ScopedSeam<&Ctrl::ModalErsatz> kaputt(
        [](Form&) -> int { throw std::runtime_error("Fenster kaputt"); });
    EXPECT_TRUE(ImportFkt.DBFeldZuordnung(2, *projekt, *traeger));
}

TEST_F(FeldzuordnungFenster, UnassignedColumnsFollowTheFilePositions)
{
    // ZETA stands at positions 1 and 8, so assigning one of them must leave the other in the list.
    definition({ "ZETA", "QSL_RCVD", "ALPHA", "QSL_RDK", "CN", "QSL_SENT", "QSL_SDK", "ZETA" }, {});
    TLogImportFeldzuordnungKomplettCtrl ctrl(nullptr, 2, *projekt, *traeger, true);
    struct Fall
    {
        // The box tags as text. 0 is an empty box and 99 lies beyond the eight columns; both take
        // nothing away. In the last row only 7 counts: QSL_SDK goes and takes QSL_SENT with it,
        // which leaves five names.
        QStringList tags;
        QStringList erwartet;
    } faelle[] = {
        // Position 1 is "ZETA" in the file, whatever the sorted list holds there.
        { { "1" }, { "ALPHA", "QSL_RCVD", "QSL_RDK", "QSL_SDK", "QSL_SENT", "ZETA" } },
        { { "3" }, { "QSL_RCVD", "QSL_RDK", "QSL_SDK", "QSL_SENT", "ZETA", "ZETA" } },
        // An assigned QSL_RDK takes QSL_RCVD with it, not the other way round.
        { { "4" }, { "ALPHA", "QSL_SDK", "QSL_SENT", "ZETA", "ZETA" } },
        { { "2" }, { "ALPHA", "QSL_RDK", "QSL_SDK", "QSL_SENT", "ZETA", "ZETA" } },
        { { "7", "0", "99" }, { "ALPHA", "QSL_RCVD", "QSL_RDK", "ZETA", "ZETA" } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tags.join(u',').toStdString());
        // The old entry must be gone afterwards: the list is filled anew, not added to.
        QStringList liste { QStringLiteral("alt") };
        ctrl.getListeNichtZugeordnet(liste, f.tags);
        EXPECT_EQ(liste, f.erwartet);
    }
    QStringList spalten;
    ctrl.getFeldListe(spalten);
    // The full column list keeps both ZETA entries and the QSL columns, whatever is assigned.
    EXPECT_EQ(spalten.size(), 8);
}

} // namespace
