// Editing a QSO in place in the logbook grid keeps the project's worked/confirmed statistics in
// step: the QSO leaves the rows it counted for as stored and joins those of its changed state.
#include "LogbuchListe.h"

#include "base/ToSetupDirs.h"
#include "browse/TKBrowser.h"
#include "browse/TpzBrowStringGridCtrl.h"
#include "browse/TpzMouseGrid.h"
#include "radio/ToBaender.h"
#include "stats/StatistikTestLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

class LogbuchStatistikTest : public ::testing::Test, protected LogbuchListe
{
protected:
    LogbuchStatistikTest()
    {
        QDir(dir.path()).mkdir(QStringLiteral("statistik"));
        ToSetupDirs d = *ToSetups.getDirs();
        d.setDirStatistik(ordner("statistik"));
        ToSetups.setDirs(d);
        ToSetups.getQSL()->setBestaetigtZeichen(QStringLiteral("JjYyV"));
        projekt->neuRecProject().setautore(7);
    }
    ~LogbuchStatistikTest() override
    {
        ctrl.reset();
        brow.reset();
        tabelle.reset();
        ToSetups.setQSL(altQSL);
        ToDatStatistik.Zuruecksetzen();
    }

    std::unique_ptr<TdbStatistik> statistik()
    {
        return std::make_unique<TdbStatistik>(eStatistikDK, projekt.get(), eDBFlushNein, eTreiberSQLite);
    }
    // The statistics of the whole log counted afresh.
    StatistikTestLog::Zeilen neuGezaehlt()
    {
        auto st = statistik();
        EXPECT_TRUE(st->LeereTabelle(false));
        auto q = log();
        for (bool ok = q->Erste(eKAll, eDBLimitAll, QString()); ok; ok = q->Naechste(false, true))
            EXPECT_TRUE(st->AddStatistik2(q.get()));
        return StatistikTestLog::zeilen(*st);
    }
    // The reference of the QSO with this call.
    qint64 tabelleRef(const QString& call)
    {
        auto q = log();
        EXPECT_TRUE(q->SearchCall_(call, eDBLimit1, eDBSearchGleich, QString()));
        return q->getWorkRefNr();
    }
    // Puts the grid on the QSO with this call.
    void geheZu(const QString& call)
    {
        const qint64 ref = tabelleRef(call);
        brow->SetAndUpdateBrowser(ref, eBrowRefExakt, true);
        ASSERT_EQ(brow->GetCurrentDatRef(), ref);
    }

    // The two QSOs of the band tests: DL1ABC on 20 m SSB, G4XYZ on 40 m CW.
    void zweiQsos()
    {
        auto q = log();
        using F = std::vector<std::pair<int, QString>>;
        for (const F& f :
            { F { { GlobCNr::Call, "DL1ABC" }, { GlobCNr::DXCC, "DL" }, { GlobCNr::Mode, "SSB" },
                  { GlobCNr::Freq1, "14.200" }, { GlobCNr::QSLr, "J" }, { GlobCNr::Kontinent, "EU" },
                  { GlobCNr::Datum, "03.04.2015" }, { GlobCNr::UTC, "10:00:00" } },
                F { { GlobCNr::Call, "G4XYZ" }, { GlobCNr::DXCC, "G" }, { GlobCNr::Mode, "CW" },
                    { GlobCNr::Freq1, "7.010" }, { GlobCNr::Kontinent, "EU" },
                    { GlobCNr::Datum, "12.08.2015" }, { GlobCNr::UTC, "11:30:00" } } })
            ASSERT_TRUE(neu(*q, f));
    }
    // The DXCC code rows of DL with the mode code of DL1ABC on a band.
    size_t codeZeilen(const StatistikTestLog::Zeilen& z, QChar band)
    {
        auto q = log();
        EXPECT_TRUE(q->SearchCall_(QStringLiteral("DL1ABC"), eDBLimit1, eDBSearchGleich, QString()));
        const QString modeCode = q->LbGet(GlobCNr::ModeCode);
        EXPECT_FALSE(modeCode.isEmpty());
        const QString anfang
            = QStringLiteral("X||DL|") + modeCode.left(1) + u'|' + band + QStringLiteral("|0|");
        size_t n = 0;
        for (const auto& [k, v] : z)
            n += k.startsWith(anfang);
        return n;
    }

    ToSetupQSL altQSL = *ToSetups.getQSL();
};

// The user switches the grid to editing, clicks into the frequency cell of a QSO that is not
// the current one and types a frequency with a decimal comma: the QSO moves to 40 m in the log
// and in the statistics, and the other QSO stays as it was.
TEST_F(LogbuchStatistikTest, FrequencyTypedIntoTheGridMovesTheQsoToItsNewBandRow)
{
    zweiQsos();
    const auto vorher = neuGezaehlt();
    const QChar b20 = ToBaender.BandName2Code(QStringLiteral("20m"));
    const QChar b40 = ToBaender.BandName2Code(QStringLiteral("40m"));
    ASSERT_NE(b20, b40);
    ASSERT_EQ(codeZeilen(vorher, b20), 1u);
    ASSERT_EQ(codeZeilen(vorher, b40), 0u);

    // With the flag column, whose cells are no field of the QSO.
    ToSetups.getAnimation()->setFlaggenlist(true);
    oeffne();
    brow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(brow.get()));
    geheZu(QStringLiteral("G4XYZ"));
    const qint64 g4 = brow->GetCurrentDatRef();
    // The grid stores edits, but offers no button for them: it takes no cell texts.
    EXPECT_FALSE(brow->EditButton->isVisibleTo(brow.get()));
    // Switched on as its editor-mode property does it: a click of the button.
    brow->EditButton->click();
    ASSERT_EQ(brow->getBrowTyp(), eBrowTypStringgrid);
    ASSERT_TRUE(brow->GetEditorModus());
    ASSERT_EQ(brow->GetCurrentDatRef(), g4);

    TpzMouseGrid* grid = brow->BrowStringGridCtrl->DBControl;
    const QString titel
        = projekt->GlobCNr2Feldname(GlobCNr::Freq1, false, { eProjectFeldSpalten }, false, true);
    int spalte = -1;
    // The grid row that shows DL1ABC (the rows are built anew after a save).
    auto zeileVonDL1ABC = [grid] {
        for (int r = TpzBrowStringGridCtrl::FR; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->Zelle(c, r).trimmed() == QLatin1String("DL1ABC"))
                    return r;
        return -1;
    };
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QString k = grid->Zelle(c, 0).trimmed();
        if (k == titel || k == titel + u'.')
            spalte = c;
    }
    int zeile = zeileVonDL1ABC();
    ASSERT_GE(spalte, 0) << "the grid shows the frequency column";
    ASSERT_GE(zeile, TpzBrowStringGridCtrl::FR) << "the grid shows DL1ABC";

    // A click on the cell opens its editor; Return stores the text once the events have run.
    QTest::mouseClick(
        grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(zeile, spalte)).center());
    ASSERT_EQ(grid->currentRow(), zeile);
    ASSERT_EQ(grid->currentColumn(), spalte);
    // The editor of this cell (closed editors of earlier cells may not be deleted yet).
    const QModelIndex zelle = grid->model()->index(zeile, spalte);
    if (!grid->indexWidget(zelle))
        grid->editItem(grid->item(zeile, spalte));
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(zelle));
    ASSERT_NE(editor, nullptr) << "the cell opens its editor";
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("7,050"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(brow->GetCurrentDatRef(), tabelleRef(QStringLiteral("DL1ABC")))
        << "the edited QSO is the current one";

    auto gespeichert = log();
    ASSERT_TRUE(gespeichert->SearchCall_(QStringLiteral("DL1ABC"), eDBLimit1, eDBSearchGleich, QString()));
    EXPECT_EQ(gespeichert->LbGet(GlobCNr::BandCode), QString(b40)) << "the logbook row is stored";
    ASSERT_TRUE(gespeichert->SearchCall_(QStringLiteral("G4XYZ"), eDBLimit1, eDBSearchGleich, QString()));
    EXPECT_EQ(gespeichert->LbGet(GlobCNr::Freq1).replace(u',', u'.'), QStringLiteral("7.010"))
        << "the current QSO before the click is left alone";
    auto st = statistik();
    const auto nachher = StatistikTestLog::zeilen(*st);
    EXPECT_EQ(codeZeilen(nachher, b20), 0u) << "the old band row no longer counts the QSO";
    EXPECT_EQ(codeZeilen(nachher, b40), 1u) << "the new band row counts it";
    EXPECT_EQ(nachher, neuGezaehlt()) << "the statistics agree with the log";

    // The flag cell is no field: typing into it stores nothing and the cell shows the record
    // again.
    int flagge = -1;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->Zelle(c, 0).trimmed() == QLatin1String("."))
            flagge = c;
    ASSERT_GE(flagge, 0) << "the grid shows the flag column";
    zeile = zeileVonDL1ABC();
    ASSERT_GE(zeile, TpzBrowStringGridCtrl::FR);
    const QString alt = grid->Zelle(flagge, zeile);
    const QString freqText = grid->Zelle(spalte, zeile);
    if (!grid->item(zeile, flagge))
        grid->setItem(zeile, flagge, new QTableWidgetItem());
    grid->item(zeile, flagge)->setText(QStringLiteral("xyz"));
    EXPECT_EQ(grid->Zelle(flagge, zeile), alt);
    EXPECT_EQ(grid->Zelle(spalte, zeile), freqText);
    EXPECT_EQ(StatistikTestLog::zeilen(*st), nachher);
}

TEST_F(LogbuchStatistikTest, EditedBandLeavesTheOldBandRowAndJoinsTheNew)
{
    zweiQsos();
    const auto vorher = neuGezaehlt();
    oeffne();
    geheZu(QStringLiteral("DL1ABC"));

    // The DXCC rows of DL by band: the code row of SSB and the band of the QSO.
    const QChar b20 = ToBaender.BandName2Code(QStringLiteral("20m"));
    const QChar b40 = ToBaender.BandName2Code(QStringLiteral("40m"));
    ASSERT_NE(b20, b40);
    ASSERT_EQ(codeZeilen(vorher, b20), 1u);
    ASSERT_EQ(codeZeilen(vorher, b40), 0u);

    // The user types 7,050 into the frequency column: the QSO moves from 20 m to 40 m.
    const int g = GlobCNr::Freq1;
    QString titel = projekt->GlobCNr2Feldname(g, false, { eProjectFeldSpalten }, false, true);
    ASSERT_TRUE(ctrl->DoBrowEditorModusSave(titel + QStringLiteral("."), QStringLiteral("7,050")));
    auto st = statistik();
    const auto nachher = StatistikTestLog::zeilen(*st);
    EXPECT_EQ(codeZeilen(nachher, b20), 0u) << "the old band row no longer counts the QSO";
    ASSERT_EQ(codeZeilen(nachher, b40), 1u);
    EXPECT_EQ(nachher, neuGezaehlt()) << "the statistics agree with the log";
    auto gespeichert = log();
    ASSERT_TRUE(gespeichert->SearchCall_(QStringLiteral("DL1ABC"), eDBLimit1, eDBSearchGleich, QString()));
    EXPECT_EQ(gespeichert->LbGet(GlobCNr::BandCode), QString(b40)) << "the QSO itself is stored";

    // An unknown column or no field changes nothing.
    EXPECT_FALSE(ctrl->DoBrowEditorModusSave(QStringLiteral("gibt es nicht"), QStringLiteral("x")));
    EXPECT_EQ(StatistikTestLog::zeilen(*st), nachher);
}

// Typed into the cells of the editing grid, each value is stored as typed or not at all: what the
// save reports as stored is what the table gives back, a date that is no calendar date, a time or
// frequency that is none is refused and the cell shows the QSO again, and the statistics always
// agree with the log.
TEST_F(LogbuchStatistikTest, EachCellIsStoredAsTypedOrNotAtAllAndTheStatisticsFollow)
{
    zweiQsos();
    {
        TLLogbuch LL = projekt->getLL_();
        int i = 1;
        for (int g : { GlobCNr::Call, GlobCNr::Datum, GlobCNr::UTC, GlobCNr::Freq1, GlobCNr::Mode,
                 GlobCNr::Locator, GlobCNr::Name, GlobCNr::DXCC })
            LL.setZahl(TLLogbuch::F("LBSpaltenIndexe"), g, i++);
        for (; i <= 52; ++i)
            LL.setZahl(TLLogbuch::F("LBSpaltenIndexe"), 0, i);
        projekt->setLL(LL);
    }
    oeffne();
    brow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(brow.get()));
    geheZu(QStringLiteral("DL1ABC"));
    brow->EditButton->click();
    ASSERT_TRUE(brow->GetEditorModus());
    TpzMouseGrid* grid = brow->BrowStringGridCtrl->DBControl;
    const auto spalte = [&](int g) {
        const QString titel = projekt->GlobCNr2Feldname(g, false, { eProjectFeldSpalten }, false, true);
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString k = grid->Zelle(c, 0).trimmed();
            // A caption may be cut to the column's default width ("Locato").
            if (!k.isEmpty() && (k == titel || k == titel + u'.' || titel.startsWith(k)))
                return c;
        }
        return -1;
    };
    const auto zeile = [&] {
        for (int r = TpzBrowStringGridCtrl::FR; r < grid->rowCount(); ++r)
            if (grid->Zelle(spalte(GlobCNr::Call), r).trimmed() == QLatin1String("DL1ABC"))
                return r;
        return -1;
    };
    const auto gespeichert = [&](int g) {
        auto q = log();
        EXPECT_TRUE(q->SearchCall_(QStringLiteral("DL1ABC"), eDBLimit1, eDBSearchGleich, QString()));
        return q->LbGet(g).trimmed();
    };
    struct Fall
    {
        int g;
        const char* getippt;
        bool genommen;
        const char* danach; // the field as stored afterwards
    };
    const Fall faelle[] = {
        { GlobCNr::Freq1, "7,050", true, "7.05" },
        { GlobCNr::Freq1, "abc", false, "7.05" },
        { GlobCNr::Freq1, "14,2,0", false, "7.05" },
        { GlobCNr::Datum, "31.02.2015", false, "03.04.2015" },
        { GlobCNr::Datum, "05.04.2015", true, "05.04.2015" },
        { GlobCNr::UTC, "25:10", false, "10:00:00" },
        { GlobCNr::UTC, "12:34", true, "12:34:00" },
        { GlobCNr::Locator, "JO62QM", true, "JO62QM" },
        { GlobCNr::Mode, "CW", true, "CW" },
        { GlobCNr::Name, "Hans", true, "Hans" },
        { GlobCNr::DXCC, "G", true, "G" },
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(std::string(c.getippt) + " in " + std::to_string(c.g));
        const int s = spalte(c.g);
        const int z = zeile();
        ASSERT_GE(s, 0) << "the grid shows the column";
        ASSERT_GE(z, TpzBrowStringGridCtrl::FR) << "the grid shows DL1ABC";
        if (!grid->item(z, s))
            grid->setItem(z, s, new QTableWidgetItem());
        grid->item(z, s)->setText(QLatin1String(c.getippt));
        QCoreApplication::processEvents();
        const QString feld = gespeichert(c.g);
        if (c.g == GlobCNr::Freq1) {
            EXPECT_DOUBLE_EQ(ToStrings.Str2Double(feld), ToStrings.Str2Double(QLatin1String(c.danach)))
                << feld.toStdString();
        } else {
            EXPECT_EQ(feld, QLatin1String(c.danach));
        }
        // The cell shows what is stored, not a refused text.
        if (!c.genommen) {
            EXPECT_NE(grid->Zelle(s, zeile()).trimmed(), QLatin1String(c.getippt));
        }
        auto st = statistik();
        EXPECT_EQ(StatistikTestLog::zeilen(*st), neuGezaehlt()) << "the statistics agree with the log";
    }
    // The band follows the stored frequency.
    EXPECT_EQ(gespeichert(GlobCNr::BandCode), QString(ToBaender.BandName2Code(QStringLiteral("40m"))));
}

} // namespace
