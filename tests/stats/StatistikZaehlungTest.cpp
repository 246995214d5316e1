// Counting QSOs in and out: the rows of each kind, in-then-out as the identity, the whole log
// counted in one by one against edits, and write transactions that leave the statistics as
// they were when a step fails.
#include "StatistikTestLog.h"

#include "base/ToDates.h"
#include "logbook/GlobCNr.h"
#include "logbook/TLogVorgabe.h"
#include "radio/TdbPrefix.h"
#include "stats/TStatistikQSO.h"

#include <gtest/gtest.h>

namespace {

TStatistikQSO qso(
    const char* dxcc, QChar mode, QChar band, const char* modeText, const char* qsl, const char* kont)
{
    TStatistikQSO q;
    q.Call = QStringLiteral("DL1ABC");
    q.DXCC = QString::fromUtf8(dxcc);
    q.ModeCode = mode;
    q.BandCode = band;
    q.ModeText = QString::fromUtf8(modeText);
    q.Freq = QStringLiteral("14.200");
    q.QSLr = QString::fromUtf8(qsl);
    q.bestaetigt = TStatistikQSO::istBestaetigt(q.QSLr, QStringLiteral("JjYyV"));
    q.europa = QString::fromUtf8(kont) == u"EU";
    q.Kontinent = QString::fromUtf8(kont);
    return q;
}

// A log with every kind of field, qualifiers, long and odd names, and every QSL state.
std::vector<TStatistikQSO> fixtureLog()
{
    std::vector<TStatistikQSO> log;
    TStatistikQSO a = qso("DL", u'b', u'e', "SSB", "J", "EU");
    a.CQ = QStringLiteral("14");
    a.Locator = QStringLiteral("JO62MM");
    a.DOK = QStringLiteral("B01");
    a.LDK = QStringLiteral("LK1");
    a.ITU = QStringLiteral("28");
    a.Log[0] = QStringLiteral("a");
    a.sibling = true;
    log.push_back(a);
    TStatistikQSO b = a;
    b.BandCode = u'f';
    b.QSLr = QStringLiteral("N");
    b.bestaetigt = false;
    b.sibling = false;
    log.push_back(b);
    TStatistikQSO c = qso("DLDM", u'b', u'e', "SSB", "jJ", "EU");
    c.DOK = QStringLiteral("B01");
    c.LDK = QStringLiteral("LK2");
    c.sibling = true;
    log.push_back(c);
    TStatistikQSO d = qso("K", u'c', u'e', "FT8", "", "NA");
    d.State = QStringLiteral("MA");
    d.County = QStringLiteral("MAESSEX");
    d.CQ = QStringLiteral("05");
    d.Locator = QStringLiteral("FN42");
    log.push_back(d);
    TStatistikQSO e = qso("I", u'a', u'g', "CW", "JY", "EU");
    e.IOTA = QStringLiteral("EU-025");
    e.WAE = QStringLiteral("IT9");
    e.Special = QStringLiteral("A'B||C");
    for (int i = 0; i < 10; ++i)
        e.Log[size_t(i)] = QStringLiteral("Feld%1").arg(i + 1);
    e.Log[1] = QStringLiteral("x\"y");
    log.push_back(e);
    TStatistikQSO f = qso("JA", u'd', u'h', "OLIVIA 16/500", "Y", "AS");
    f.Special = QStringLiteral("EinSehrLangerSpezialname");
    f.Log[3] = QStringLiteral("NochEinSehrLangerName");
    f.Locator = QStringLiteral("P");
    f.ITU = QStringLiteral("45");
    log.push_back(f);
    TStatistikQSO g = qso("ÄÖ", u'b', u'e', "SSB", "V", "EU");
    g.Special = QStringLiteral("Grüße");
    log.push_back(g);
    log.push_back(a); // the same QSO twice
    TStatistikQSO h = qso("DL", u'b', u'e', "SSB", "J", "EU");
    h.Maske = 0x7F; // a call that counts for no DXCC
    h.IOTA = QStringLiteral("EU-042");
    log.push_back(h);
    return log;
}

void zaehleAlle(TdbStatistik& st, const std::vector<TStatistikQSO>& log)
{
    for (const TStatistikQSO& q : log) {
        TStatistikNeu neu;
        ASSERT_TRUE(st.AddStatistikQSO(q, neu, nullptr));
    }
}

} // namespace

TEST(StatistikZaehlung, FirstQsoAddsThreeRowsAndASecondRaisesThem)
{
    StatistikTestLog t;
    auto st = t.statistik();
    const TStatistikQSO q = qso("DL", u'b', u'e', "SSB", "J", "EU");
    TStatistikNeu neu;
    ASSERT_TRUE(st->AddStatistikQSO(q, neu, nullptr));
    // The continent counts as well; the DXCC counter needs the prefix table's word.
    EXPECT_EQ(neu.ContAdd, 1);
    EXPECT_EQ(neu.DXCCAdd, 0);
    auto z = StatistikTestLog::zeilen(*st);
    EXPECT_EQ(z[QStringLiteral("X||DL|z|z|0|z|")], QStringLiteral("1/1/1/1/J"));
    EXPECT_EQ(z[QStringLiteral("X||DL|b|e|0|b|")], QStringLiteral("1/1/1/1/J"));
    EXPECT_EQ(z[QStringLiteral("X||DL||e|1|SSB|SSB")], QStringLiteral("1/1/1/1/J"));

    TStatistikNeu neu2;
    ASSERT_TRUE(st->AddStatistikQSO(q, neu2, nullptr));
    EXPECT_EQ(neu2.ContAdd, 0);
    z = StatistikTestLog::zeilen(*st);
    EXPECT_EQ(z[QStringLiteral("X||DL|z|z|0|z|")], QStringLiteral("2/2/2/2/J"));
    EXPECT_EQ(z[QStringLiteral("X||DL||e|1|SSB|SSB")], QStringLiteral("2/2/2/2/J"));
    EXPECT_EQ(z.size(), 6u);

    // Letters: a lower-case j joins the row's J; a QSO with "JY" confirms once.
    TStatistikQSO j = q;
    j.QSLr = QStringLiteral("jJ");
    ASSERT_TRUE(st->AddStatistikQSO(j, neu2, nullptr));
    TStatistikQSO jy = qso("F", u'b', u'e', "SSB", "JY", "EU");
    ASSERT_TRUE(st->AddStatistikQSO(jy, neu2, nullptr));
    z = StatistikTestLog::zeilen(*st);
    EXPECT_EQ(z[QStringLiteral("X||DL|z|z|0|z|")], QStringLiteral("3/3/3/3/Jj"));
    EXPECT_EQ(z[QStringLiteral("X||F|z|z|0|z|")], QStringLiteral("1/1/1/1/JY"));
}

TEST(StatistikZaehlung, InThenOutIsTheIdentity)
{
    StatistikTestLog t;
    auto st = t.statistik();
    const auto log = fixtureLog();

    // On an empty table every QSO leaves nothing behind.
    for (const TStatistikQSO& q : log) {
        TStatistikNeu neu;
        ASSERT_TRUE(st->AddStatistikQSO(q, neu, nullptr));
        ASSERT_FALSE(StatistikTestLog::zeilen(*st).empty());
        ASSERT_TRUE(st->SubStatistikQSO(q));
        EXPECT_TRUE(StatistikTestLog::zeilen(*st).empty()) << q.DXCC.toStdString();
    }

    // Over the whole log counted in, every row comes back as it was, letters included; once on
    // its own, once inside one transaction as the logbook grid runs it.
    zaehleAlle(*st, log);
    const auto vorher = StatistikTestLog::zeilen(*st);
    EXPECT_GT(vorher.size(), 60u);
    for (const TStatistikQSO& q : log) {
        SCOPED_TRACE(q.DXCC.toStdString());
        TStatistikNeu neu;
        ASSERT_TRUE(st->AddStatistikQSO(q, neu, nullptr));
        ASSERT_TRUE(st->SubStatistikQSO(q));
        EXPECT_EQ(StatistikTestLog::zeilen(*st), vorher);
        ASSERT_TRUE(st->StartCache(true));
        ASSERT_TRUE(st->SubStatistikQSO(q));
        ASSERT_TRUE(st->AddStatistikQSO(q, neu, nullptr));
        ASSERT_TRUE(st->EndCache(true));
        EXPECT_EQ(StatistikTestLog::zeilen(*st), vorher);
    }

    // A new QSO on rows that exist: the counters come back; letters it brought stay on rows
    // that other QSOs still confirm.
    TStatistikQSO neuQ = log.front();
    neuQ.QSLr = QStringLiteral("V");
    TStatistikNeu neu;
    ASSERT_TRUE(st->AddStatistikQSO(neuQ, neu, nullptr));
    ASSERT_TRUE(st->SubStatistikQSO(neuQ));
    EXPECT_EQ(StatistikTestLog::zeilen(*st, false), [&] {
        StatistikTestLog::Zeilen r;
        for (const auto& [k, v] : vorher)
            r[k] = v.section(u'/', 0, 3);
        return r;
    }());

    // Counting the whole log out empties the table.
    for (const TStatistikQSO& q : log)
        ASSERT_TRUE(st->SubStatistikQSO(q));
    EXPECT_TRUE(StatistikTestLog::zeilen(*st).empty());
}

TEST(StatistikZaehlung, CountingOutNeverGoesBelowZeroNorAddsRows)
{
    StatistikTestLog t;
    auto st = t.statistik();
    const TStatistikQSO bestaetigt = qso("DL", u'b', u'e', "SSB", "J", "EU");
    TStatistikQSO offen = bestaetigt;
    offen.QSLr.clear();
    offen.bestaetigt = false;
    TStatistikNeu neu;
    ASSERT_TRUE(st->AddStatistikQSO(offen, neu, nullptr));
    ASSERT_TRUE(st->AddStatistikQSO(offen, neu, nullptr));
    // Out with a confirmation the rows never had: confirmed stays 0.
    ASSERT_TRUE(st->SubStatistikQSO(bestaetigt));
    auto z = StatistikTestLog::zeilen(*st);
    EXPECT_EQ(z[QStringLiteral("X||DL|z|z|0|z|")], QStringLiteral("1/0/1/0/"));
    // Rows that do not exist are left alone.
    ASSERT_TRUE(st->SubStatistikQSO(qso("F", u'b', u'e', "SSB", "", "")));
    EXPECT_EQ(StatistikTestLog::zeilen(*st), z);
}

TEST(StatistikZaehlung, WholeLogCountedInEqualsCountingWithEdits)
{
    const auto log = fixtureLog();
    StatistikTestLog::Zeilen vonGrundAuf, rueckwaerts, mitAenderungen;
    StatistikTestLog t;
    {
        auto st = t.statistik();
        zaehleAlle(*st, log);
        vonGrundAuf = StatistikTestLog::zeilen(*st, false);
        ASSERT_TRUE(st->LeereTabelle(false));
        // In the other order the same rows; the letters may come in another order.
        zaehleAlle(*st, std::vector<TStatistikQSO>(log.rbegin(), log.rend()));
        rueckwaerts = StatistikTestLog::zeilen(*st, false);
        ASSERT_TRUE(st->LeereTabelle(false));
        // Each QSO first counted in another state, then edited to its final state in one
        // transaction (out as stored, in as changed).
        for (const TStatistikQSO& q : log) {
            TStatistikQSO alt = q;
            alt.BandCode = u'k';
            alt.ModeText = QStringLiteral("RTTY");
            alt.DOK = QStringLiteral("Z99");
            alt.Locator = QStringLiteral("IO91");
            alt.Log[4] = QStringLiteral("alt");
            TStatistikNeu neu;
            ASSERT_TRUE(st->AddStatistikQSO(alt, neu, nullptr));
        }
        for (const TStatistikQSO& q : log) {
            TStatistikQSO alt = q;
            alt.BandCode = u'k';
            alt.ModeText = QStringLiteral("RTTY");
            alt.DOK = QStringLiteral("Z99");
            alt.Locator = QStringLiteral("IO91");
            alt.Log[4] = QStringLiteral("alt");
            TStatistikNeu neu;
            ASSERT_TRUE(st->StartCache(true));
            ASSERT_TRUE(st->SubStatistikQSO(alt));
            ASSERT_TRUE(st->AddStatistikQSO(q, neu, nullptr));
            ASSERT_TRUE(st->EndCache(true));
        }
        mitAenderungen = StatistikTestLog::zeilen(*st, false);
    }
    EXPECT_EQ(rueckwaerts, vonGrundAuf);
    EXPECT_EQ(mitAenderungen, vonGrundAuf);
}

TEST(StatistikZaehlung, GridSequenceOverStoredQsos)
{
    StatistikTestLog t(QStringLiteral("ADIF"));
    auto log = t.log();
    ASSERT_NE(log->getDB(), nullptr);
    using F = std::vector<std::pair<int, QString>>;
    const std::vector<F> qsos = {
        { { GlobCNr::Call, "DL1ABC" }, { GlobCNr::DXCC, "DL" }, { GlobCNr::Mode, "SSB" },
            { GlobCNr::Freq1, "14.200" }, { GlobCNr::QSLr, "J" }, { GlobCNr::Kontinent, "EU" },
            { GlobCNr::WAZ, "5" }, { GlobCNr::DOK, "B 01" }, { GlobCNr::Locator, "JO62MM" },
            { GlobCNr::USState, "MA" }, { GlobCNr::USCounty, "ESSEX" } },
        { { GlobCNr::Call, "F5XY" }, { GlobCNr::DXCC, "F" }, { GlobCNr::Mode, "CW" },
            { GlobCNr::Freq1, "7.010" }, { GlobCNr::Kontinent, "--" }, { GlobCNr::WAZ, "--" },
            { GlobCNr::IOTA, "LX-1" } },
    };
    for (const F& f : qsos)
        ASSERT_TRUE(QsoTestLog::neu(*log, f));

    auto st = t.statistik();
    for (bool ok = log->Erste(eKAll, eDBLimitAll, QString()); ok; ok = log->Naechste(false, true))
        ASSERT_TRUE(st->AddStatistik2(log.get()));
    const auto z = StatistikTestLog::zeilen(*st);
    // "5" counts as zone 05, "--" and an IOTA beginning with L nowhere, the DOK without its
    // blank, the county with its state; the DOK of another logbook without qualifier.
    EXPECT_EQ(z.count(QStringLiteral("W||05|z|z|0|z|")), 1u);
    EXPECT_EQ(z.count(QStringLiteral("W||--|z|z|0|z|")), 0u);
    EXPECT_EQ(z.count(QStringLiteral("C||--|z|z|0|z|")), 0u);
    EXPECT_EQ(z.count(QStringLiteral("I||LX-1|z|z|0|z|")), 0u);
    EXPECT_EQ(z.count(QStringLiteral("O||B01|z|z|0|z|")), 1u);
    EXPECT_EQ(z.count(QStringLiteral("Y||MAESSEX|z|z|0|z|")), 1u);
    EXPECT_EQ(z.count(QStringLiteral("X||F|z|z|0|z|")), 1u);

    // The grid changes the first QSO's DOK: out as stored, in as changed, in one transaction.
    ASSERT_TRUE(log->Erste(eKAll, eDBLimitAll, QString()));
    ASSERT_TRUE(st->StartCache(true));
    ASSERT_TRUE(st->SubStatistik(log.get()));
    log->LbSet(GlobCNr::DOK, QStringLiteral("C02"));
    ASSERT_TRUE(log->Change(eDBChangeStd));
    ASSERT_TRUE(st->AddStatistik2(log.get()));
    ASSERT_TRUE(st->EndCache(true));

    auto frisch = t.statistik();
    ASSERT_TRUE(frisch->LeereTabelle(false));
    for (bool ok = log->Erste(eKAll, eDBLimitAll, QString()); ok; ok = log->Naechste(false, true))
        ASSERT_TRUE(frisch->AddStatistik2(log.get()));
    const auto neu = StatistikTestLog::zeilen(*frisch);
    EXPECT_EQ(neu.count(QStringLiteral("O||B01|z|z|0|z|")), 0u);
    EXPECT_EQ(neu.count(QStringLiteral("O||C02|z|z|0|z|")), 1u);
    for (const auto& m : t.dienst.shown)
        EXPECT_FALSE(m.text.startsWith(QStringLiteral("Statistik"))) << m.text.toStdString();
}

TEST(StatistikZaehlung, DokRuleOfTheEntryDefaultsHoldsForBothDirections)
{
    struct Fall
    {
        int regel;
        const char* caption;
        const char* call;
        const char* dxcc;
        bool zaehlt;
    };
    const Fall faelle[] = {
        { 2, "DOK", "F5XY", "F", false },
        { 2, "DOK", "DL1ABC", "DL", true },
        { 2, "DOK", "DA0XY", "DLDM", true },
        { 1, "DOK", "DL1ABC", "DL", true },
        { 1, "DOK", "PA1ABC", "PA", false },
        { 0, "DOK", "F5XY", "F", true },
        { 2, "Gebiet", "F5XY", "F", true },
    };
    StatistikTestLog t(QStringLiteral("ADIF"));
    auto log = t.log();
    auto st = t.statistik();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.call);
        t.projekt->getLogVorgabeP()->setZahl(TLogVorgabe::F("DLDOK"), f.regel);
        ToSetups.getWeitere()->setDOK(QString::fromLatin1(f.caption));
        ASSERT_TRUE(QsoTestLog::neu(*log,
            { { GlobCNr::Call, f.call }, { GlobCNr::DXCC, f.dxcc }, { GlobCNr::Mode, "SSB" },
                { GlobCNr::Freq1, "14.200" }, { GlobCNr::DOK, "B 01" } }));
        // Counting in and out read the QSO the same way, so both see the same DOK.
        const TStatistikQSO q = TStatistikQSO::Lies(*log, t.projekt.get());
        EXPECT_EQ(q.DOK, f.zaehlt ? QStringLiteral("B01") : QString());
        ASSERT_TRUE(st->AddStatistik2(log.get()));
        EXPECT_EQ(StatistikTestLog::zeilen(*st).count(QStringLiteral("O||B01|z|z|0|z|")), f.zaehlt ? 1u : 0u);
        ASSERT_TRUE(st->SubStatistik(log.get()));
        EXPECT_TRUE(StatistikTestLog::zeilen(*st).empty());
    }
}

namespace {

// Makes the database refuse one change: rows named "STOP" cannot be added or lowered.
void sperre(TdbStatistik& st, const char* wann)
{
    TSqlConnection& c = *st.getDB()->SqLiteTreiber->getConnection();
    QString fehler;
    ASSERT_TRUE(
        c.exec(QStringLiteral("CREATE TRIGGER stoppe BEFORE %1 ON DKST0007 WHEN NEW.SName='STOP' BEGIN "
                              "SELECT RAISE(ABORT,'gesperrt'); END;")
                   .arg(QString::fromLatin1(wann)),
            &fehler))
        << fehler.toStdString();
}

} // namespace

TEST(StatistikZaehlung, AFailedStepLeavesTheStatisticsAsTheyWere)
{
    StatistikTestLog t;
    auto st = t.statistik();
    const auto log = fixtureLog();
    zaehleAlle(*st, log);
    const auto vorher = StatistikTestLog::zeilen(*st);

    // Adding: the DXCC, WAE and DOK rows are raised before the Special row fails.
    TStatistikQSO stop = log.front();
    stop.Special = QStringLiteral("STOP");
    sperre(*st, "INSERT");
    TStatistikNeu neu;
    EXPECT_FALSE(st->AddStatistikQSO(stop, neu, nullptr));
    EXPECT_EQ(StatistikTestLog::zeilen(*st), vorher);
    ASSERT_FALSE(t.dienst.shown.empty());
    EXPECT_EQ(t.dienst.shown.back().text, QStringLiteral("Statistik konnte nicht aktualisiert werden!"));
    int meldungen = 0;
    for (const auto& s : t.dienst.shown)
        meldungen += s.text == u"Statistik konnte nicht aktualisiert werden!";
    EXPECT_EQ(meldungen, 1);

    // In the grid's transaction the QSO counted out before comes back as well.
    ASSERT_TRUE(st->StartCache(true));
    ASSERT_TRUE(st->SubStatistikQSO(log.front()));
    EXPECT_FALSE(st->AddStatistikQSO(stop, neu, nullptr));
    EXPECT_TRUE(st->istFehlgeschlagen());
    EXPECT_FALSE(st->SubStatistikQSO(log[1])); // nothing more goes into a failed transaction
    EXPECT_FALSE(st->EndCache(true));
    EXPECT_EQ(StatistikTestLog::zeilen(*st), vorher);

    // Lowering: a refused UPDATE ends the call and undoes the rows lowered before it.
    TSqlConnection& c = *st->getDB()->SqLiteTreiber->getConnection();
    ASSERT_TRUE(c.exec(QStringLiteral("DROP TRIGGER stoppe;"), nullptr));
    TStatistikQSO stopDa = log.front();
    stopDa.Special = QStringLiteral("STOP");
    ASSERT_TRUE(st->AddStatistikQSO(stopDa, neu, nullptr));
    const auto mitStop = StatistikTestLog::zeilen(*st);
    sperre(*st, "UPDATE");
    t.dienst.shown.clear();
    EXPECT_FALSE(st->SubStatistikQSO(stopDa));
    EXPECT_EQ(StatistikTestLog::zeilen(*st), mitStop);
    ASSERT_FALSE(t.dienst.shown.empty());
    EXPECT_EQ(t.dienst.shown.back().text, QStringLiteral("Statistik konnte nicht aktualisiert werden!"));

    // A transaction the caller ends without storing keeps nothing either.
    ASSERT_TRUE(c.exec(QStringLiteral("DROP TRIGGER stoppe;"), nullptr));
    ASSERT_TRUE(st->StartCache(true));
    ASSERT_TRUE(st->SubStatistikQSO(stopDa));
    EXPECT_FALSE(st->EndCache(false));
    EXPECT_EQ(StatistikTestLog::zeilen(*st), mitStop);
}

TEST(StatistikZaehlung, NewDxccCountsOnlyForAPrefixValidToday)
{
    StatistikTestLog t;
    ToDates.setClock([] { return QDateTime(QDate(2024, 6, 15), QTime(12, 0)); });
    {
        TdbPrefix db(ePrefix);
        struct Eintrag
        {
            const char* dxcc;
            int32_t seit, bis;
        };
        for (const Eintrag& e : { Eintrag { "DL", 0, 0 }, Eintrag { "Y2", 0, ToDates.DMYtoDate(2, 10, 1990) },
                 Eintrag { "Z6", ToDates.DMYtoDate(21, 1, 2030), 0 } }) {
            db.Clear();
            db.SetPrefix(QString::fromLatin1(e.dxcc));
            db.SetDXCC(QString::fromLatin1(e.dxcc));
            db.SetSeit(e.seit);
            db.SetBis(e.bis);
            ASSERT_TRUE(db.Add()) << e.dxcc;
        }
    }
    struct Fall
    {
        const char* dxcc;
        int neu;
    };
    auto st = t.statistik();
    for (const Fall& f : { Fall { "DL", 1 }, Fall { "Y2", 0 }, Fall { "Z6", 0 }, Fall { "ZZ", 0 } }) {
        SCOPED_TRACE(f.dxcc);
        const TStatistikQSO q = qso(f.dxcc, u'b', u'e', "SSB", "", "");
        TStatistikNeu neu;
        ASSERT_TRUE(st->AddStatistikQSO(q, neu, nullptr));
        EXPECT_EQ(neu.DXCCAdd, f.neu);
        // The second QSO of the entity is no new one, whatever the prefix table says.
        TStatistikNeu noch;
        ASSERT_TRUE(st->AddStatistikQSO(q, noch, nullptr));
        EXPECT_EQ(noch.DXCCAdd, 0);
    }
    ToDates.setClock({});
}
