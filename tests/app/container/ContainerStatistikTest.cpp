// The map statistics run and the statistics panel: what lands in the map's three result lists
// for each kind and filter, the band and mode lists, the check-list rules, progress and cancel,
// and the logbook list below the panel.
#include "StatistikHilfe.h"

#include "common/StatMarkenText.h"

#include "base/ToDates.h"
#include "browse/TBrowDBModel.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzMouseDBGrid.h"
#include "lists/IFlaggenBilder.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <utility>
#include <vector>

using namespace stattest;

namespace {

// Runs the map statistics over small logbooks and checks what reaches the map, the panel and the
// logbook list. A test first lays down a log and then opens the panel, which fills the band and
// mode lists from it; a run reads the ticks in those lists, walks or groups the QSOs and leaves
// its marks in the map's list for squares, entities or stations. Progress goes through a callback
// that can also cancel. Stages ending in 1 belong to the confirmed pass, those ending in 2 to the
// worked pass. The two captions here are the control entries at the top of both lists.
const QString kAlle = QStringLiteral("alle auswählen");
const QString kKeine = QStringLiteral("alle abwählen");

class Statistik : public StatistikTest
{
protected:
    // One run's settings. The defaults mean all bands and modes, no date bounds and the world map,
    // so a case names only what differs. Band captions must be written as the list shows them,
    // with their leading blanks. A QSO counts as confirmed when its mark contains one of the
    // characters in eqslr.
    struct Lauf
    {
        TMV4ContainerFkt::StatArt art = TMV4ContainerFkt::StatArt::Locator;
        bool nurBestaetigt = false;
        QStringList baender { kAlle };
        QStringList modi { kAlle };
        QString von {}, bis {};
        bool dl = false;
        QString eqslr = QStringLiteral("JYLE");
    };
    // Stage, position and total of each progress message, in the order received.
    std::vector<std::tuple<enumKarteStatFortschritt, int, int>> meldungen;
    // Optional hook into the progress callback; setting its last argument to true asks the run to
    // stop.
    std::function<void(enumKarteStatFortschritt, int, bool&)> eingriff;

    void lauf(const Lauf& l)
    {
        // The ticks must be in place before the start, because the run takes its band and mode
        // filters from the two widgets.
        kreuze(form->checklistband, l.baender);
        kreuze(form->CheckListMode, l.modi);
        karte().setCzeichneDL(l.dl);
        // Cleared for each run, so that the first and last message belong to this run when a test
        // starts several.
        meldungen.clear();
        MV4ContainerFkt.StatistikStart(
            &karte(), form->checklistband, form->CheckListMode, l.eqslr, l.nurBestaetigt,
            form->dbQSOBrow.get(),
            [this](enumKarteStatFortschritt m, int pos, int max, bool& abbruch) {
                // Recorded before the hook is called, so the message that triggers a cancel is in
                // the list as well.
                meldungen.emplace_back(m, pos, max);
                if (eingriff)
                    eingriff(m, pos, abbruch);
            },
            0, l.art == TMV4ContainerFkt::StatArt::Station, l.art == TMV4ContainerFkt::StatArt::DXCC,
            l.art == TMV4ContainerFkt::StatArt::Locator, l.dl, form.get(), l.von, l.bis);
    }
};

TEST_F(Statistik, RunsFillTheMapListsExactly)
{
    legeLogAn(kLog);
    panel();
    using A = TMV4ContainerFkt::StatArt;
    struct Fall
    {
        const char* name;
        Lauf lauf;
        QStringList erwartet;
    };
    // A square ends in J as soon as one of its QSOs is confirmed: JO62 has a confirmed and an
    // unconfirmed one and gives JO62;J. A filter can take that away, so JN78 turns to N when only
    // CW and FM count. An entity entry is number, mark and the entity's own square: 227 shows JN18
    // although one of its QSOs was made with JN05.
    const std::vector<Fall> faelle = {
        { "squares, world", { A::Locator }, { "JN05;N", "JN18;J", "JN78;J", "JO50;N", "JO62;J" } },
        // Germany: whole locators, only German QSOs; the QSO without locator counts for its
        // entity's square.
        { "squares, Germany", { A::Locator, false, { kAlle }, { kAlle }, {}, {}, true },
            { "JO50;N", "JO62MM;J" } },
        { "squares, confirmed only", { A::Locator, true }, { "JN18;J", "JN78;J", "JO62;J" } },
        { "squares, 20m", { A::Locator, false, { " 20 m" } }, { "JN78;J", "JO62;J" } },
        { "squares, CW and 23cm", { A::Locator, false, { " 20 m", "   23 cm" }, { "CW", "FM" } },
            { "JN78;N", "JO50;N", "JO62;J" } },
        { "squares, from a date to today", { A::Locator, false, { kAlle }, { kAlle }, "03.01.2024" },
            { "JN05;N", "JN18;J", "JN78;J", "JO50;N" } },
        { "squares, up to a date", { A::Locator, false, { kAlle }, { kAlle }, {}, "02.01.2024" },
            { "JO62;J" } },
        // One group with a real locator stays that locator (not the entity's JN18).
        { "squares, single real group", { A::Locator, false, { kAlle }, { "RTTY" } }, { "JN05;N" } },
        { "entities", { A::DXCC }, { "206;J;JN78", "227;J;JN18", "230;J;JO50" } },
        { "entities, confirmed only, SSB", { A::DXCC, true, { kAlle }, { "SSB" } }, { "206;J;JN78" } },
        { "entities, single real group", { A::DXCC, false, { kAlle }, { "FM" } }, { "230;N;JO50" } },
        // Without confirmation characters no QSO is confirmed, as the station kind counts them.
        { "entities, no confirmation characters", { A::DXCC, false, { kAlle }, { "CW" }, {}, {}, false, "" },
            { "206;N;JN78", "227;N;JN18", "230;N;JO50" } },
        { "squares, no confirmation characters, confirmed only",
            { A::Locator, true, { kAlle }, { kAlle }, {}, {}, false, "" }, {} },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        lauf(f.lauf);
        // Entity runs and square runs fill different lists of the map, so the case decides which
        // one is read.
        const QStringList ist
            = f.lauf.art == A::DXCC ? statMarkenText(karte().tsdxcc) : statMarkenText(karte().tsLocAnzeige);
        EXPECT_EQ(ist, f.erwartet);
        // A run must switch on its own kind of display and switch off the others, since the same
        // map is used for case after case.
        EXPECT_EQ(karte().czeichneLocStat, f.lauf.art == A::Locator);
        EXPECT_EQ(karte().zeichneDXCCs, f.lauf.art == A::DXCC);
        EXPECT_FALSE(karte().zeichneQSOs);
    }
    // Had the flag stayed set, the next start would return without doing anything.
    EXPECT_FALSE(MV4ContainerFkt.instatistik);
}

// A QSO whose call names no entity on its date is not lost from sight: the list's heading of
// an entity run says how many of the choice count for none.
TEST_F(Statistik, AnEntityRunSaysHowManyQsosCountForNoEntity)
{
    std::vector<Q> log = kLog;
    // Neither call belongs to an entity, and only the second is confirmed. This is why the count
    // goes from 2 to 1 once only confirmed QSOs are counted.
    log.push_back({ "QQ1QQ", "08.01.2024", "20m", "CW", "", "", "" });
    log.push_back({ "QQ2QQ", "09.01.2024", "20m", "CW", "", "J", "" });
    legeLogAn(log);
    panel();
    using A = TMV4ContainerFkt::StatArt;
    lauf({ A::DXCC });
    EXPECT_EQ(MV4ContainerFkt.statistikOhneLand_.Anzahl(), 2);
    // Only the end is compared, because the heading has other text in front of it.
    EXPECT_TRUE(MV4ContainerFkt.browtitel_.endsWith(QStringLiteral("2 QSOs ohne DXCC-Land am QSO-Tag")))
        << MV4ContainerFkt.browtitel_.toStdString();
    // Only the confirmed ones when only they are counted.
    lauf({ A::DXCC, true });
    EXPECT_EQ(MV4ContainerFkt.statistikOhneLand_.Anzahl(), 1);
    // Squares are no entities.
    lauf({ A::Locator });
    EXPECT_FALSE(MV4ContainerFkt.browtitel_.contains(QStringLiteral("ohne DXCC-Land")));
}

TEST_F(Statistik, StationsAreOneMarkPerQsoWithItsConfirmation)
{
    legeLogAn(kLog);
    panel();
    lauf({ TMV4ContainerFkt::StatArt::Station });
    // Stations are not merged: DL1AAA appears twice, once without and once with a confirmation.
    // DL2DDD has no locator in the log and takes JO50 from its entity.
    EXPECT_EQ(stationen(),
        (QStringList { "DL1AAA;JO62MM;", "DL1AAA;JO62MM;J", "DL2DDD;JO50;", "F1CCC;JN18CD;J", "F5ZZZ;JN05AA;",
            "OE1BBB;JN78AB;", "OE2EEE;JN78XY;J" }));
    EXPECT_TRUE(karte().zeichneQSOs);
    // Each mark's reference number reads its own QSO back.
    for (const TKarteQSO& q : *karte().tsqso) {
        // The lookup moves the table to the record that LbGet then reads. If it failed, the
        // comparison would run against some other record, so the test stops here.
        ASSERT_TRUE(form->dbQSOBrow->FindByRef(q.ref)) << q.call.toStdString();
        EXPECT_EQ(form->dbQSOBrow->LbGet(GlobCNr::Call), q.call);
    }
    // Only the worked pass runs, and the list keeps every QSO the bands and modes allow.
    EXPECT_EQ(std::get<0>(meldungen.front()), eKarteStatFInit2);
    // An empty condition means that the logbook list below the panel is not filtered.
    EXPECT_EQ(MV4ContainerFkt.browbedingung_.sql(), QString());

    Lauf nur { TMV4ContainerFkt::StatArt::Station, true };
    lauf(nur);
    EXPECT_EQ(stationen(), (QStringList { "DL1AAA;JO62MM;J", "F1CCC;JN18CD;J", "OE2EEE;JN78XY;J" }));
}

// The texts are laid down as raw bytes: C4 is the capital A umlaut and A0 the no-break space. The
// first call is split into two literals because the hex escape would otherwise take the following
// B and C as further digits.
TEST_F(Statistik, StationsTakeTheStoredTextsTrimmedInTheirCodePage)
{
    // White space around the texts (a tab and a no-break space among it), a call with an umlaut,
    // a blank locator that falls back to the entity's, a QSO with neither, a lower-case mark.
    legeLogAn({
        { " DL3\xC4"
          "BC ",
            "01.01.2024", "20m", "CW", "\tJO31AA\xA0", " J ", "DL" },
        { "OE9XYZ", "02.01.2024", "20m", "CW", "   ", "", " OE " },
        { "G0NIX", "03.01.2024", "20m", "CW", "", "", "" },
        { "F6\xC4X", "04.01.2024", "20m", "CW", "JN18", "n\xC4", "F" },
    });
    panel();
    lauf({ TMV4ContainerFkt::StatArt::Station });
    ASSERT_TRUE(karte().tsqso);
    const QString ae(QChar(0xC4));
    // Each entry starts with the QSO's reference number. Number 3 is absent because that QSO has
    // neither a locator nor an entity and cannot be placed. The blank locator of number 2 gives
    // way to the entity's JN78, and the lower-case n of number 4 does not count as a confirmation.
    EXPECT_EQ(
        marken(), (QStringList { "1;DL3" + ae + "BC;JO31AA;J", "2;OE9XYZ;JN78;", "4;F6" + ae + "X;JN18;" }));
    // A confirmation character outside ASCII.
    Lauf umlaut { TMV4ContainerFkt::StatArt::Station, true };
    // The umlaut is now the only character that confirms. The J of the first QSO no longer counts,
    // while the second character of the mark on number 4 does.
    umlaut.eqslr = ae;
    lauf(umlaut);
    EXPECT_EQ(marken(), QStringList { "4;F6" + ae + "X;JN18;J" });
}

TEST_F(Statistik, StationsComeInLogOrderUnderBandAndDateFilters)
{
    legeLogAn(kLog);
    // The marks carry reference numbers, which makes the order of the log checkable.
    panel();
    // The band and the date bounds are bound values of the read.
    lauf({ TMV4ContainerFkt::StatArt::Station, false, { " 20 m" }, { kAlle }, "02.01.2024", "06.01.2024" });
    ASSERT_TRUE(karte().tsqso);
    QStringList calls;
    qint64 vorige = 0;
    for (const QString& z : marken()) {
        // Everything after the first semicolon is kept for the comparison; the number in front of
        // it is taken separately on the next line.
        calls << z.section(u';', 1);
        const qint64 ref = z.section(u';', 0, 0).toLongLong();
        // Strictly rising numbers prove both the order and that no QSO comes twice. Starting at 0
        // works because the first reference number is 1.
        EXPECT_GT(ref, vorige) << z.toStdString();
        vorige = ref;
    }
    EXPECT_EQ(calls, (QStringList { "OE1BBB;JN78AB;", "OE2EEE;JN78XY;J" }));
    // The total is 2, the QSOs left after filtering, and not the size of the log.
    EXPECT_EQ(meldungen.front(), std::make_tuple(eKarteStatFInit2, 0, 2));
    EXPECT_EQ(meldungen.back(), std::make_tuple(eKarteStatFEnd2, 0, 2));
}

TEST_F(Statistik, LogsWithoutLocatorsOrEntitiesArePlacedByTheirCalls)
{
    legeLogAn({ { "DL2DDD", "05.01.2024", "20m", "CW", "", "", "" } });
    panel();
    lauf({ TMV4ContainerFkt::StatArt::Locator });
    EXPECT_EQ(statMarkenText(karte().tsLocAnzeige), QStringList { "JO50;N" });
    lauf({ TMV4ContainerFkt::StatArt::DXCC });
    EXPECT_EQ(statMarkenText(karte().tsdxcc), QStringList { "230;N;JO50" });
    // The walk counts every QSO of the fallback.
    EXPECT_NE(std::find(meldungen.begin(), meldungen.end(), std::make_tuple(eKarteStatFProgress2, 1, 1)),
        meldungen.end());
}

// Among QSOs with their own locator and entity, one without: the database groups the others, and
// that QSO takes its square and its entity from its call (on its date) instead of being dropped.
TEST_F(Statistik, QsosWithoutLocatorOrEntityAmongOthersArePlacedByTheirCalls)
{
    legeLogAn({
        { "DL1AAA", "01.01.2024", "20m", "CW", "JO62MM", "J", "DL" },
        { "OE3XYZ", "02.01.2024", "20m", "CW", "", "", "" },
        { "F5AB", "03.01.2024", "40m", "SSB", "JN05AA", "", "" },
        { "F5AB", "04.01.2024", "40m", "SSB", "JN05AA", "Y", "" },
    });
    panel();
    using A = TMV4ContainerFkt::StatArt;
    struct Fall
    {
        const char* name;
        A art;
        bool nurBestaetigt;
        QStringList erwartet;
    };
    // The two F5AB rows share a square, and the Y on one of them is enough for JN05;J. OE3XYZ has
    // no locator and no entity, so its call supplies JN78 and 206; being unconfirmed, it drops out
    // of the last case.
    const std::vector<Fall> faelle = {
        { "squares", A::Locator, false, { "JN05;J", "JN78;N", "JO62;J" } },
        { "entities", A::DXCC, false, { "206;N;JN78", "227;J;JN18", "230;J;JO50" } },
        { "entities, confirmed only", A::DXCC, true, { "227;J;JN18", "230;J;JO50" } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf l { f.art, f.nurBestaetigt };
        lauf(l);
        EXPECT_EQ(f.art == A::DXCC ? statMarkenText(karte().tsdxcc) : statMarkenText(karte().tsLocAnzeige),
            f.erwartet);
        // With confirmed QSOs only, the run ends after the first pass; otherwise the worked pass
        // comes last and reports the end.
        EXPECT_EQ(std::get<0>(meldungen.back()), f.nurBestaetigt ? eKarteStatFEnd1 : eKarteStatFEnd2);
    }
}

TEST_F(Statistik, CancelLeavesTheWalkAndTheFollowingPass)
{
    legeLogAn(kLog);
    panel();
    // Cancels when the second row is announced. The message comes before the row is added, so
    // exactly one station is left, and the end is still reported so that the panel can tidy up.
    eingriff = [](enumKarteStatFortschritt m, int pos, bool& abbruch) {
        if (m == eKarteStatFProgress2 && pos == 2)
            abbruch = true;
    };
    lauf({ TMV4ContainerFkt::StatArt::Station });
    EXPECT_EQ(karte().tsqso->size(), 1u);
    EXPECT_EQ(std::get<0>(meldungen.back()), eKarteStatFEnd2);

    // Asked for during the confirmed pass: the worked pass stops at its first row.
    eingriff = [](enumKarteStatFortschritt m, int pos, bool& abbruch) {
        if (m == eKarteStatFProgress1 && pos == 1)
            abbruch = true;
    };
    // An entity run has two passes. The request made in the first one still holds in the second,
    // although the hook never asks again there.
    lauf({ TMV4ContainerFkt::StatArt::DXCC });
    EXPECT_TRUE(karte().tsdxcc.isEmpty());
    // Adds up the comparisons as 0 or 1. One message means that the worked pass began and gave up
    // at its first row.
    int schritte2 = 0;
    for (const auto& m : meldungen)
        schritte2 += std::get<0>(m) == eKarteStatFProgress2;
    EXPECT_EQ(schritte2, 1);
}

TEST_F(Statistik, NoListTableOrRunningRunDoesNothing)
{
    legeLogAn(kLog);
    // A marker entry. A start without a table must return before it clears the map's lists,
    // otherwise XX00 would be gone.
    karte().tsLocAnzeige = { { QStringLiteral("XX00") } };
    MV4ContainerFkt.StatistikStart(&karte(), nullptr, nullptr, QStringLiteral("J"), false, nullptr, {}, 0,
        false, false, true, false, form.get(), {}, {});
    EXPECT_FALSE(MV4ContainerFkt.instatistik);
    EXPECT_EQ(statMarkenText(karte().tsLocAnzeige), QStringList { "XX00;N" });
    // A second start from inside the progress callback returns at once.
    panel();
    int innen = 0;
    MV4ContainerFkt.StatistikStart(&karte(), form->checklistband, form->CheckListMode, QStringLiteral("J"),
        false, form->dbQSOBrow.get(),
        [&](enumKarteStatFortschritt, int, int, bool&) {
            ++innen;
            // The inner start asks for entities while the outer run collects squares. If it ever
            // reported progress, it would add 1000; the small log alone cannot bring the outer
            // count that high, so a value below 1000 proves that the inner run never began.
            MV4ContainerFkt.StatistikStart(&karte(), nullptr, nullptr, QString(), false,
                form->dbQSOBrow.get(), [&](enumKarteStatFortschritt, int, int, bool&) { innen += 1000; }, 0,
                false, true, false, false, form.get(), {}, {});
        },
        0, false, false, true, false, form.get(), {}, {});
    EXPECT_GT(innen, 0);
    EXPECT_LT(innen, 1000);
    // The outer run was not disturbed and still delivered its squares.
    EXPECT_FALSE(karte().tsLocAnzeige.isEmpty());
}

TEST_F(Statistik, BandAndModeListsFromTheLog)
{
    legeLogAn(kLog);
    panel();
    // The leading blanks decide the order of the captions: 23 cm has three and comes before 15 m,
    // which has one.
    EXPECT_EQ(
        items(form->checklistband), (QStringList { kAlle, kKeine, "   23 cm", " 15 m", " 20 m", " 40 m" }));
    EXPECT_EQ(items(form->CheckListMode), (QStringList { kAlle, kKeine, "CW", "FM", "RTTY", "SSB" }));
    // Every caption has the room it asks for, "alle auswählen" too: none is cut short.
    for (QListWidget* l : { form->checklistband, form->CheckListMode })
        for (int i = 0; i < l->count(); ++i) {
            SCOPED_TRACE(l->item(i)->text().toStdString());
            // The grid gives every entry a cell of the same fixed size, so the widest caption sets
            // the minimum.
            const QSize braucht = l->sizeHintForIndex(l->model()->index(i, 0));
            EXPECT_GE(l->gridSize().width(), braucht.width());
            EXPECT_GE(l->gridSize().height(), braucht.height());
        }
    EXPECT_TRUE(form->progressstat->isHidden());
    EXPECT_EQ(form->progressstat->value(), 0);
    EXPECT_EQ(form->elogbuch->text(), QStringLiteral("Log:") + logbuch + QStringLiteral("statlog.db"));
    // Grouping counts no QSOs.
    EXPECT_EQ(form->anzqso, 0);
}

TEST_F(Statistik, BandListWalkedQsoByQso)
{
    std::vector<Q> log = kLog;
    log.push_back({ "G4XYZ", "08.01.2024", "", "CW", "IO91", "", "G" });
    legeLogAn(log);
    panel();
    int anz = 0;
    QListWidget baender, modi;
    QProgressBar bar;
    // Called with false, the method goes through the QSOs one at a time and counts them, unlike
    // the panel's own call, which groups and leaves its count at 0. Fresh widgets keep the form's
    // lists out of it.
    MV4ContainerFkt.InitLogBandModePrim(form->dbQSOBrow.get(), &baender, &modi, anz, &bar, false);
    // Seven QSOs from the shared log and the one added here. Its empty band is not dropped but
    // listed as five blanks.
    EXPECT_EQ(anz, 8);
    EXPECT_EQ(
        items(&baender), (QStringList { kAlle, kKeine, "     ", "   23 cm", " 15 m", " 20 m", " 40 m" }));
    EXPECT_EQ(items(&modi), (QStringList { kAlle, kKeine, "CW", "FM", "RTTY", "SSB" }));
}

// Opening the view again over the same logbook keeps the lists as the user ticked them and reads
// no QSO; a logbook that changed is read anew.
TEST_F(Statistik, BandAndModeListsStayWhileTheLogbookStays)
{
    legeLogAn(kLog);
    panel();
    // A choice that differs from the default, so a refill of the list would be visible as a lost
    // tick.
    kreuze(form->CheckListMode, { "CW" });
    const QStringList baender = items(form->checklistband);
    form->MenueStatistikOpen();
    form->initlogbandmode();
    EXPECT_EQ(items(form->checklistband), baender);
    ASSERT_GT(form->CheckListMode->count(), 2);
    // The first two entries are the control entries, which makes index 2 the first real mode.
    EXPECT_EQ(form->CheckListMode->item(2)->text(), QStringLiteral("CW"));
    EXPECT_EQ(form->CheckListMode->item(2)->checkState(), Qt::Checked);
    EXPECT_TRUE(form->progressstat->isHidden());

    {
        // The QSO is added through a second table on the same logbook, past the form's own one.
        // The block ends that table's life before the lists are asked for again.
        TdbQSO q(label, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        q.Clear();
        q.LbSet(GlobCNr::Call, QStringLiteral("G4XYZ"));
        q.LbSet(GlobCNr::Datum, QStringLiteral("09.01.2024"));
        q.LbSet(GlobCNr::Band, QStringLiteral("10m"));
        q.LbSet(GlobCNr::Mode, QStringLiteral("PSK31"));
        ASSERT_TRUE(q.Add(eDBAddStd, false));
    }
    form->initlogbandmode();
    EXPECT_TRUE(items(form->checklistband).contains(QStringLiteral(" 10 m")))
        << items(form->checklistband).join(u'|').toStdString();
    EXPECT_TRUE(items(form->CheckListMode).contains(QStringLiteral("PSK31")));
    // A fresh read discards the earlier choice of CW and starts with everything selected.
    EXPECT_EQ(form->CheckListMode->item(0)->checkState(), Qt::Checked);
}

// The walk of a logbook without columns to group by moves its progress bar a few times a second,
// not for every QSO: each visible step of the bar is painted at once.
TEST_F(Statistik, WalkedListsMoveTheirProgressBarAFewTimesASecond)
{
    std::vector<Q> log;
    std::vector<QByteArray> calls;
    // The log entries are built from pointers into these byte arrays, so the arrays are kept in a
    // vector that lives as long as the log.
    calls.reserve(1500);
    for (int i = 0; i < 1500; ++i) {
        calls.push_back("DL" + QByteArray::number(i));
        log.push_back({ calls.back().constData(), "01.01.2024", i % 2 ? "20m" : "40m", "CW", "", "", "DL" });
    }
    legeLogAn(log);
    panel();
    QProgressBar bar;
    bar.resize(300, 20);
    bar.show();
    int gemalt = 0;
    // valueChanged is sent only when the value really changes, so it counts the visible steps and
    // not the calls.
    QObject::connect(&bar, &QProgressBar::valueChanged, [&] { ++gemalt; });
    QElapsedTimer uhr;
    uhr.start();
    int anz = 0;
    QListWidget baender, modi;
    MV4ContainerFkt.InitLogBandModePrim(form->dbQSOBrow.get(), &baender, &modi, anz, &bar, false);
    EXPECT_EQ(anz, 1500);
    // Allows one step per 100 ms and two more for start and end: a walk of 350 ms may move the bar
    // 5 times. Tying the limit to the measured time keeps the test valid on slow and fast
    // machines.
    EXPECT_LE(gemalt, 2 + int(uhr.elapsed() / 100)) << uhr.elapsed() << " ms";
    EXPECT_EQ(items(&baender), (QStringList { kAlle, kKeine, " 20 m", " 40 m" }));
    EXPECT_TRUE(bar.isHidden());
}

TEST(StatistikRegeln, BandsArePaddedOnTheLeft)
{
    // Captions ending in cm are filled up to 8 characters, the others to 5, and longer ones would
    // need no blanks. So 20m gets two blanks, 23cm gets four, 2200m already has its 5 characters,
    // and an empty band becomes five blanks.
    const std::pair<const char*, const char*> faelle[] = { { "20m", "  20m" }, { "160m", " 160m" },
        { "2m", "   2m" }, { "23cm", "    23cm" }, { "20 m", " 20 m" }, { "23 cm", "   23 cm" },
        { "", "     " }, { "2200m", "2200m" }, { "1.25cm", "  1.25cm" } };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(TMV4ContainerFkt::BandAuffuellen(QString::fromLatin1(ein)), QString::fromLatin1(aus))
            << ein;
}

TEST(StatistikRegeln, CheckListAllAndNone)
{
    // States: item 0 "alle auswählen", item 1 "alle abwählen", then three bands; after the
    // user's click on item `geklickt` (already toggled in `vorher`).
    struct Fall
    {
        const char* name;
        std::vector<bool> vorher;
        int geklickt;
        std::vector<bool> nachher;
    };
    // The first entry is ticked both when all bands are and when none is. Unticking it on a full
    // list therefore has no lasting effect, and unticking the only band brings it back. The second
    // entry works like a button and never keeps its tick.
    const Fall faelle[] = {
        { "none checked", { false, true, true, true, false }, 1, { true, false, false, false, false } },
        { "all unchecked while full", { false, false, true, true, true }, 0,
            { true, false, true, true, true } },
        { "all checked", { true, false, false, true, false }, 0, { true, false, true, true, true } },
        { "last band checked", { false, false, true, true, true }, 4, { true, false, true, true, true } },
        { "one band of a full list unchecked", { true, false, true, false, true }, 3,
            { false, false, true, false, true } },
        { "only band unchecked", { false, false, false, false, false }, 2,
            { true, false, false, false, false } },
        { "a band checked", { true, false, true, false, false }, 2, { false, false, true, false, false } },
        { "lists without entries", { true, true }, 1, { true, false } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<bool> h = f.vorher;
        // The rule changes the vector in place and expects the clicked entry to be toggled
        // already.
        Tmv4containerform2::CheckListRegel(h, f.geklickt);
        EXPECT_EQ(h, f.nachher);
    }
}

TEST_F(Statistik, CheckListClickedAsAUserDoes)
{
    legeLogAn(kLog);
    panel();
    QListWidget* l = form->checklistband;
    // Changing the check state sets off the same handling as a click, so this covers the wiring to
    // the rule as well as the rule itself. One band alone means that not all are selected, hence
    // entry 0 loses its tick.
    l->item(3)->setCheckState(Qt::Checked);
    EXPECT_EQ(l->item(0)->checkState(), Qt::Unchecked);
    l->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(l->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(l->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(l->item(3)->checkState(), Qt::Unchecked);
}

TEST_F(Statistik, ProgressMovesOnlyAtMultiplesOfHundred)
{
    legeLogAn({});
    bool abbruch = false;
    // The first message of a pass shows the bar and sets its range; no run is needed, as the
    // form's handler is called directly.
    form->StatistikFortschritt(eKarteStatFInit1, 0, 1000, abbruch);
    EXPECT_FALSE(form->progressstat->isHidden());
    EXPECT_EQ(form->progressstat->maximum(), 1000);
    // Position and expected bar value: 99 leaves the bar at 0, 150 leaves it at 100, and 301
    // leaves it at 300.
    const std::pair<int, int> schritte[]
        = { { 99, 0 }, { 100, 100 }, { 150, 100 }, { 300, 300 }, { 301, 300 } };
    for (const auto& [pos, balken] : schritte) {
        form->StatistikFortschritt(eKarteStatFProgress2, pos, 1000, abbruch);
        EXPECT_EQ(form->progressstat->value(), balken) << pos;
    }
    form->StatistikFortschritt(eKarteStatFEnd2, 0, 1000, abbruch);
    EXPECT_TRUE(form->progressstat->isHidden());
    // The form only displays progress here and must leave the cancel flag as it found it.
    EXPECT_FALSE(abbruch);
}

TEST_F(Statistik, StartButtonFiltersAndSortsTheList)
{
    legeLogAn(kLog);
    panel();
    form->rstatLoc->setChecked(true);
    form->cstatbestaetigt->setChecked(true);
    // The field for the confirmation characters becomes usable only with the confirmed-only box
    // ticked.
    EXPECT_TRUE(form->eqslr->isEnabled());
    form->checkDatum->setChecked(true);
    EXPECT_FALSE(form->eDatumVon->isHidden());
    // An impossible from-date is no bound.
    form->eDatumVon->setText(QStringLiteral("31.02.2024"));
    // February has no 31st, so the date is ignored and the result equals a run over confirmed QSOs
    // without date bounds.
    form->btnstatistikstart_alt->click();
    EXPECT_EQ(statMarkenText(karte().tsLocAnzeige), (QStringList { "JN18;J", "JN78;J", "JO62;J" }));
    EXPECT_TRUE(host.log.contains(QStringLiteral("zeichne")));
    // The run leaves its condition in the container, and the list takes exactly this one, so marks
    // and rows describe the same QSOs.
    EXPECT_EQ(form->browlogbuch->GetFDFilter(), MV4ContainerFkt.browbedingung_.sql());
    EXPECT_FALSE(form->browlogbuch->GetFDFilter().isEmpty());
    // The list shows the three confirmed QSOs, sorted by locator.
    TBrowDBModel* m = form->browlogbuch->BrowDBGridCtrl->Model();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->rowCount(), 3);
    // An impossible date gives an empty text; 29 February passes because 2024 is a leap year.
    EXPECT_EQ(Tmv4containerform2::GueltigesDatum(QStringLiteral("31.02.2024")), QString());
    EXPECT_EQ(Tmv4containerform2::GueltigesDatum(QStringLiteral("29.02.2024")), QStringLiteral("29.02.2024"));
}

TEST_F(Statistik, ListBuiltTwiceAndAfterAFailedOpen)
{
    legeLogAn(kLog);
    panel();
    TdbQSO* erste = form->dbQSOBrow.get();
    // The second build replaces the table while the list is already connected to it, so the list
    // must be bound to the new one and still show the whole log.
    form->ReinitQSOBrow();
    ASSERT_TRUE(form->dbQSOBrow);
    EXPECT_TRUE(form->lbwurdeinitialisiert);
    EXPECT_NE(form->dbQSOBrow.get(), nullptr);
    (void)erste;
    form->browlogbuch->SetAndUpdateBrowser(0, eBrowRefExakt, true);
    EXPECT_EQ(form->browlogbuch->BrowDBGridCtrl->Model()->rowCount(), int(kLog.size()));

    // The label now names no logbook: the list shows nothing and reads no freed table.
    TLLogbuch LL = label->getLL_();
    LL.setImportDatei(QString());
    label->setLL(LL);
    form->ReinitQSOBrow();
    EXPECT_FALSE(form->dbQSOBrow);
    EXPECT_EQ(form->browlogbuch->dbFeld, nullptr);
    EXPECT_EQ(form->browlogbuch->BrowDBGridCtrl->Model()->rowCount(), 0);
    // These three calls have no check of their own. They must simply come through without a table,
    // as can happen when the user goes on working after a failed open.
    form->browlogbuch->SetAndUpdateBrowser(0, eBrowRefExakt, true);
    form->browlogbuch->RefreshBrow();
    form->initlogbandmode();
}

TEST_F(Statistik, DoubleClickSearchesPerMapMode)
{
    legeLogAn({ kLog[0] });
    panel();
    form->browlogbuch->SetAndUpdateBrowser(0, eBrowRefExakt, true);
    // The double click reads the current row, so the list must stand on one.
    ASSERT_TRUE(form->browlogbuch->iAktueller());
    struct Fall
    {
        bool loc, qsos, dl;
        const char* locator;
        const char* call;
    };
    // Squares on the world map search by the first four characters, JO62; on the Germany map the
    // whole locator JO62MM is used. Stations search by call, both kinds together fill both fields,
    // and with neither the fields stay empty.
    const Fall faelle[] = { { true, false, false, "JO62", "" }, { true, false, true, "JO62MM", "" },
        { false, true, false, "", "DL1AAA" }, { false, false, false, "", "" },
        { true, true, false, "JO62", "DL1AAA" } };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.loc << f.qsos << f.dl);
        // Cleared for every case, or the text of the previous one could pass for a result.
        form->eLocatormv6->clear();
        form->ecallmv6->clear();
        karte().czeichneLocStat = f.loc;
        karte().zeichneQSOs = f.qsos;
        karte().setCzeichneDL(f.dl);
        form->browlogbuchBrowDoppelKlick();
        EXPECT_EQ(form->eLocatormv6->text(), QString::fromLatin1(f.locator));
        EXPECT_EQ(form->ecallmv6->text(), QString::fromLatin1(f.call));
    }
}

// Records what the list's cells ask of the flag pictures.
class FlaggenZaehler : public IFlaggenBilder
{
public:
    // The counter belongs to the test, because the object itself is handed over to the form and
    // may not be reachable later.
    int* gezeichnet;
    explicit FlaggenZaehler(int* z)
        : gezeichnet(z)
    { }
    int InImageListeTemp(const QString&, int) override { return 0; }
    int32_t AktADIF() override { return 0; }
    bool FindeMitADIF(const QString&) override { return true; }
    void AddImageListTemp(int, int, bool, double, int) override { }
    void ZeichneInCanvas(QPainter&, const QRect&, bool, bool, int, const QString&, int) override
    {
        ++*gezeichnet;
    }
};

TEST_F(Statistik, FlagsOnlyInTheFirstColumnAndOnlyWhenSwitchedOn)
{
    legeLogAn(kLog);
    // The animation settings are global, so a copy is kept and written back at the end.
    const ToSetupAnimation alt = *ToSetups.getAnimation();
    int gemacht = 0, gezeichnet = 0;
    // Must be set before the panel opens, because the list obtains its flag pictures through this
    // function.
    form->flaggenQuelle = [&] {
        ++gemacht;
        return std::make_unique<FlaggenZaehler>(&gezeichnet);
    };
    panel();
    // The grid paints rows only when it has a real size, so the whole chain of parents is shown
    // and the events are processed first.
    form->pages2->show();
    form->panelstatistik->show();
    form->resize(900, 900);
    form->show();
    QCoreApplication::processEvents();
    form->browlogbuch->SetAndUpdateBrowser(0, eBrowRefExakt, true);
    QCoreApplication::processEvents();
    TpzMouseDBGrid* grid = form->browlogbuch->BrowDBGridCtrl->DBControl;
    for (bool an : { false, true }) {
        SCOPED_TRACE(an);
        ToSetups.getAnimation()->setFlaggenlist(an);
        gezeichnet = 0;
        // Grabbing paints the viewport at once, without waiting for the event loop, so the counter
        // is up to date on the next lines.
        grid->viewport()->grab();
        const int zeilen = grid->model()->rowCount();
        if (an) {
            EXPECT_GT(gezeichnet, 0);
            // At most one picture per row shows that only one column draws flags.
            EXPECT_LE(gezeichnet, zeilen);
        } else {
            EXPECT_EQ(gezeichnet, 0);
        }
    }
    grid->viewport()->grab();
    // After several paintings there is still only one picture source: it is made once and then
    // kept.
    EXPECT_EQ(gemacht, 1);
    *ToSetups.getAnimation() = alt;
}

TEST_F(Statistik, CloseEndsTheMapStatistics)
{
    legeLogAn(kLog);
    form->MenueStatistikOpen();
    // isHidden is used because the form is not shown yet: its children are not visible then, yet
    // they count as hidden only after an explicit hide.
    EXPECT_FALSE(form->panelstatistik->isHidden());
    EXPECT_FALSE(form->MenueStatistikCheckClose(false));
    form->pages2->show();
    form->show();
    // Called with true, the method reports success and hides the panel, whereas the call with
    // false above returned false.
    EXPECT_TRUE(form->MenueStatistikCheckClose(true));
    EXPECT_TRUE(form->panelstatistik->isHidden());
}

TEST_F(Statistik, SummaryLinesOfTheLogReset)
{
    legeLogAn(kLog);
    panel();
    form->StatistikZusammenfassung();
    EXPECT_EQ(form->lstateinstellungenDatum2->text(), QStringLiteral("alle QSOs bis heute"));
    EXPECT_EQ(form->lstateinstellungenModi2->text(), QStringLiteral("alle ausgewählt"));
    // Only the upper date is filled in. The summary then names just this bound, and the modes
    // change from the general text to the list of ticked ones.
    form->checkDatum->setChecked(true);
    form->eDatumBis->setText(QStringLiteral("01.01.2025"));
    kreuze(form->CheckListMode, { "CW", "SSB" });
    form->StatistikZusammenfassung();
    EXPECT_EQ(form->lstateinstellungenDatum2->text(), QStringLiteral("alle QSOs bis 01.01.2025"));
    EXPECT_EQ(form->lstateinstellungenModi2->text(), QStringLiteral("CW, SSB"));
    EXPECT_EQ(form->lstateinstellungenQSLr2->text(), QStringLiteral("JYLE"));
    // With the side panel switched off the timer only stops itself.
    form->TimerLogReset->start();
    // The handler is called directly instead of waiting for the timer to fire.
    form->TimerLogResetTimer();
    EXPECT_FALSE(form->TimerLogReset->isActive());
}

TEST_F(Statistik, AnotherLogbookRebuildsListAndBandLists)
{
    legeLogAn(kLog);
    panel();
    // A condition that no QSO meets. If it survived the change of logbook, the row count at the
    // end would be 0.
    form->browlogbuch->SetFDFilter(QStringLiteral("(1 = 0)"), true);
    QStringList gewaehlt;
    // Stands in for the dialog and looks at the form's state at the moment it is called, which
    // could not be seen from outside afterwards.
    form->logbuchZuordnen = [&](TdbProject* p) {
        gewaehlt << QStringLiteral("Zuordnung");
        // The old log is closed and the list holds no table while the user chooses.
        EXPECT_EQ(p, label);
        EXPECT_FALSE(form->dbQSOBrow);
        EXPECT_FALSE(form->lbwurdeinitialisiert);
        EXPECT_EQ(form->browlogbuch->dbFeld, nullptr);
    };
    form->logbuchWechseln = [&](TdbProject*, const QString& name) { gewaehlt << name; };
    form->btnstatistiklogaendern->click();
    form->ChangeDKLog(QStringLiteral("ZU601234.DAT"));
    // Each of the two ways to change the log calls its own function, once and in this order.
    EXPECT_EQ(gewaehlt, (QStringList { "Zuordnung", "ZU601234.DAT" }));
    EXPECT_TRUE(form->browlogbuch->GetFDFilter().isEmpty());
    ASSERT_TRUE(form->dbQSOBrow);
    EXPECT_TRUE(form->lbwurdeinitialisiert);
    // The form has reopened its table by itself and filled the lists again; the test did not call
    // for either.
    EXPECT_EQ(items(form->CheckListMode), (QStringList { kAlle, kKeine, "CW", "FM", "RTTY", "SSB" }));
    form->browlogbuch->SetAndUpdateBrowser(0, eBrowRefExakt, true);
    EXPECT_EQ(form->browlogbuch->BrowDBGridCtrl->Model()->rowCount(), int(kLog.size()));
}

} // namespace
