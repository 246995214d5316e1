// Searches on a fixture log: by call (home call), date, time, the duplicate window around
// midnight, a QSO stored without a start time, key numbers of foreign logbooks, the Z6 repair,
// row copies and the rewrite of every row.
#include "QsoTestLog.h"
#include "base/BaseHooks.h"
#include "base/ToDates.h"
#include "logbook/GlobCNr.h"
#include "logbook/QsoSqlBedingung.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbQSO.h"

#include <gtest/gtest.h>

namespace {

// Runs the QSO store's searches, copies and repairs on a small SQLite log. The constructor adds
// five QSOs through neu, and gtest builds the fixture anew for each test, so each test starts from
// those rows and may add its own. A successful search leaves q standing on the row it found, which
// the tests then read with LbGet. Copies go from q into a second TdbQSO on the same project; both
// share the project's QSO counter, so a test sets it to a known value before counting.
class QsoSucheTest : public ::testing::Test, protected QsoTestLog
{
protected:
    QsoSucheTest()
    {
        q = log();
        struct Zeile
        {
            const char *call, *datum, *zeit, *mode, *band;
        };
        const Zeile zeilen[] = {
            { "DL1ABC", "31.12.2023", "23:58:00", "CW", "20m" },
            { "DL1ABC", "01.01.2024", "00:02:00", "CW", "40m" },
            { "G4XYZ/P", "01.01.2024", "12:00:00", "SSB", "20m" },
            { "K1AA/3", "02.01.2024", "08:15:00", "FT8", "20m" },
            { "OE3ZZ", "03.01.2024", "", "CW", "80m" },
        };
        for (const Zeile& z : zeilen) {
            std::vector<std::pair<int, QString>> f { { GlobCNr::Call, QString::fromLatin1(z.call) },
                { GlobCNr::Datum, QString::fromLatin1(z.datum) },
                { GlobCNr::Mode, QString::fromLatin1(z.mode) },
                { GlobCNr::Band, QString::fromLatin1(z.band) } };
            // LbSet is not called at all for the empty time, so OE3ZZ is stored without a start
            // time instead of having an empty text written to it.
            if (*z.zeit)
                f.emplace_back(GlobCNr::UTC, QString::fromLatin1(z.zeit));
            // EXPECT, because a fatal ASSERT returns with an expression, which a constructor
            // doesn't allow. A failed add is reported, and the test body still runs with fewer
            // rows.
            EXPECT_TRUE(neu(*q, f));
        }
    }
    // Asks whether a QSO with these values is already stored, give or take fenster minutes; 0
    // accepts just the same minute. One hit settles it, so eDBLimit1 is enough.
    bool doppelt(const char* call, const char* datum, const char* zeit, const char* mode, const char* band,
        int fenster)
    {
        return q->SearchCallDatumUTCminuteModeBand(QString::fromLatin1(call), QString::fromLatin1(datum),
            QString::fromLatin1(zeit), QString::fromLatin1(mode), QString::fromLatin1(band), eDBLimit1,
            fenster);
    }
    // Destroyed before projekt, which lives in the base class: TdbQSO was given a plain pointer to
    // the project, so the project has to outlive it.
    std::unique_ptr<TdbQSO> q;
};

TEST_F(QsoSucheTest, ByCallDateAndTime)
{
    ASSERT_TRUE(q->SearchCall_(QStringLiteral("G4XYZ"), eDBLimit1, eDBSearchCheckedGleich, QString()));
    EXPECT_EQ(q->LbGet(GlobCNr::Call), QStringLiteral("G4XYZ/P")) << "found by its home call";
    ASSERT_TRUE(q->SearchCallDatum(
        QStringLiteral("DL1ABC"), QStringLiteral("01.01.2024"), eDBLimit1, eDBSearchCheckedGleich));
    EXPECT_EQ(q->LbGet(GlobCNr::UTCKurz), QStringLiteral("00:02"));
    // The time must match to the minute: the row stored as 23:58:00 is found with 23:58, and 23:57
    // finds nothing, as this search has no window.
    ASSERT_TRUE(q->FindeCallDatumUTC(
        QStringLiteral("DL1ABC"), QStringLiteral("31.12.2023"), QStringLiteral("23:58")));
    EXPECT_FALSE(q->FindeCallDatumUTC(
        QStringLiteral("DL1ABC"), QStringLiteral("31.12.2023"), QStringLiteral("23:57")));
    const int32_t tag = ToDates.DateStringToDate(QStringLiteral("02.01.2024"), QStringLiteral("dd.mm.yyyy"));
    // Both bounds are the same day number, so the range is one day and holds K1AA/3 alone. OE3ZZ
    // on 03.01.2024 lies just past it, and Naechste has to stop before that row.
    ASSERT_TRUE(q->SearchDatum(tag, tag, eDBLimitAll, eDBSearchCheckedAlle));
    EXPECT_EQ(q->LbGet(GlobCNr::Call), QStringLiteral("K1AA/3"));
    EXPECT_FALSE(q->Naechste(false, true)) << "the upper bound ends the range";
    ASSERT_TRUE(q->SearchAbNr(3, eDBLimit1));
    EXPECT_EQ(q->getAutore(), 3);
    EXPECT_EQ(q->Schluessel2key(eKCall), 5);
    EXPECT_EQ(q->Schluessel2key(eKDatum), 6);
    EXPECT_EQ(q->Schluessel2key(eKDxccQSLrMCBCDatum), 3);
}

// A QSO without a start time is looked up as if it began at 00:00 of its own date. The second
// search uses the next day, so a match that ignored the date would show.
TEST_F(QsoSucheTest, EmptyStartTimeFoundAtMidnight)
{
    EXPECT_TRUE(
        q->FindeCallDatumUTC(QStringLiteral("OE3ZZ"), QStringLiteral("03.01.2024"), QStringLiteral("00:00")));
    EXPECT_EQ(q->LbGet(GlobCNr::Call), QStringLiteral("OE3ZZ"));
    EXPECT_FALSE(
        q->FindeCallDatumUTC(QStringLiteral("OE3ZZ"), QStringLiteral("04.01.2024"), QStringLiteral("00:00")));
}

TEST_F(QsoSucheTest, DuplicateWindow)
{
    // Neighbours in the key: a longer call just before midnight, the same call a day later, and
    // a QSO at midnight of the next day.
    const char* const nachbarn[][5] = {
        { "DA1AA", "31.12.2023", "23:53:00", "CW", "20m" },
        { "DB2BB", "14.03.2024", "12:00:00", "SSB", "20m" },
        { "DC3CC", "15.03.2024", "00:00:00", "FT8", "40m" },
    };
    for (const auto& z : nachbarn)
        ASSERT_TRUE(neu(*q,
            { { GlobCNr::Call, QString::fromLatin1(z[0]) }, { GlobCNr::Datum, QString::fromLatin1(z[1]) },
                { GlobCNr::UTC, QString::fromLatin1(z[2]) }, { GlobCNr::Mode, QString::fromLatin1(z[3]) },
                { GlobCNr::Band, QString::fromLatin1(z[4]) } }));
    struct Case
    {
        const char *was, *call, *datum, *zeit, *mode, *band;
        int fenster;
        bool doppelt;
    };
    // The distance to the stored rows decides: 00:01 back to 23:58 is 3 minutes and lies in a
    // window of 5, 23:58 on to 00:02 is 4, 12:00 back to 11:55 is exactly 5 and still counts,
    // 23:50 to 23:58 is 8 and doesn't. DA1A at 23:58 is 5 minutes from DA1AA at 23:53, so the time
    // would match and the call alone keeps them apart. An empty mode matches the stored CW.
    const Case cases[] = {
        { "same minute", "DL1ABC", "31.12.2023", "23:58", "CW", "20m", 0, true },
        { "other band", "DL1ABC", "31.12.2023", "23:58", "CW", "15m", 0, false },
        { "other mode", "DL1ABC", "31.12.2023", "23:58", "SSB", "20m", 5, false },
        { "a minute later without window", "DL1ABC", "31.12.2023", "23:59", "CW", "20m", 0, false },
        { "window back over midnight", "DL1ABC", "01.01.2024", "00:01", "CW", "20m", 5, true },
        { "window forward over midnight", "DL1ABC", "31.12.2023", "23:58", "CW", "40m", 5, true },
        { "window too small", "DL1ABC", "31.12.2023", "23:50", "CW", "20m", 5, false },
        { "inside a window", "G4XYZ/P", "01.01.2024", "12:04", "SSB", "20m", 5, true },
        { "edge of a window", "G4XYZ", "01.01.2024", "11:55", "SSB", "20m", 5, true },
        { "area suffix retried without it", "K1AA/3", "02.01.2024", "08:15", "FT8", "20m", 0, true },
        { "no mode given", "OE3ZZ", "03.01.2024", "00:00", "", "80m", 0, true },
        { "a longer call is another call", "DA1A", "31.12.2023", "23:58", "CW", "20m", 5, false },
        { "the longer call itself", "DA1AA", "31.12.2023", "23:58", "CW", "20m", 5, true },
        { "the same call a day later", "DB2BB", "13.03.2024", "12:02", "SSB", "20m", 5, false },
        { "the same call that day", "DB2BB", "14.03.2024", "12:02", "SSB", "20m", 5, true },
        { "midnight of the next day", "DC3CC", "14.03.2024", "00:00", "FT8", "40m", 0, false },
        { "midnight of that day", "DC3CC", "15.03.2024", "00:00", "FT8", "40m", 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        EXPECT_EQ(doppelt(c.call, c.datum, c.zeit, c.mode, c.band, c.fenster), c.doppelt);
    }
}

// Of the dates used here, 20.01.2018 still loses its Z6 and 21.01.2018 keeps it, so the rows hold
// one date well before the limit and one on each side of it.
TEST_F(QsoSucheTest, Z6BeforeItsStartLosesItsDxcc)
{
    ASSERT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("Z60A") }, { GlobCNr::Datum, QStringLiteral("10.05.2017") },
            { GlobCNr::DXCC, QStringLiteral("Z6") } }));
    ASSERT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("Z61B") }, { GlobCNr::Datum, QStringLiteral("20.01.2018") },
            { GlobCNr::DXCC, QStringLiteral("Z6") } }));
    ASSERT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("Z62C") }, { GlobCNr::Datum, QStringLiteral("21.01.2018") },
            { GlobCNr::DXCC, QStringLiteral("Z6") } }));
    // Drops messages shown while the rows were added, so kinds() lists what Korrektur shows and
    // nothing else.
    dienst.shown.clear();
    ToDatQSO().Korrektur(eDBKorrekturStartImmer, { eQSOLDK3 }, projekt.get(), eTreiberSQLite);
    ASSERT_EQ(dienst.kinds(), QStringList { QStringLiteral("Hinweis") });
    EXPECT_EQ(dienst.shown[0].caption, QStringLiteral("Draskel"));
    EXPECT_TRUE(dienst.shown[0].text.startsWith(QStringLiteral("Z6: Die DXCC-Zuordnung")));
    std::vector<QString> dxcc;
    for (const char* c : { "Z60A", "Z61B", "Z62C" }) {
        ASSERT_TRUE(q->SearchCall_(QString::fromLatin1(c), eDBLimit1, eDBSearchCheckedGleich, QString()));
        dxcc.push_back(q->LbGet(GlobCNr::DXCC));
    }
    EXPECT_EQ(dxcc, (std::vector<QString> { QString(), QString(), QStringLiteral("Z6") }));
    dienst.shown.clear();
    ToDatQSO().Korrektur(eDBKorrekturStartImmer, { eQSOLDK3 }, projekt.get(), eTreiberSQLite);
    EXPECT_TRUE(dienst.shown.empty()) << "nothing left to repair";
}

TEST_F(QsoSucheTest, CopiesBetweenRolesCountOnlyStoredRows)
{
    auto liste = log(eLbQSO);
    ASSERT_NE(liste->getDB(), nullptr);
    projekt->setQSOAnzahl(0);
    int kopiert = 0;
    // Each pass copies the row q stands on, and Naechste moves q on. CopyFrom's results are
    // counted apart from QSOAnzahl, so the two checks below show that the counter rises once for
    // each stored row.
    for (bool ok = q->Erste(eKAll, eDBLimitAll, QString()); ok; ok = q->Naechste(false, true))
        kopiert += liste->CopyFrom(q.get(), eDBcopyAdd, false, QString(), false) ? 1 : 0;
    EXPECT_EQ(kopiert, 5);
    EXPECT_EQ(projekt->QSOAnzahl(), 5);
    ASSERT_TRUE(liste->SearchCall_(QStringLiteral("OE3ZZ"), eDBLimit1, eDBSearchCheckedGleich, QString()));
    EXPECT_EQ(liste->getAutore(), 5) << "a list keeps the log's record number";
    EXPECT_TRUE(liste->CopyFrom(q.get(), eDBcopyPrim, false, QString(), false));
    EXPECT_EQ(projekt->QSOAnzahl(), 5);
    EXPECT_EQ(TdbQSO::CopyModus(eLbQSO, eLbLog), QStringLiteral("QSO"));
    EXPECT_EQ(TdbQSO::CopyModus(eLbFiBestaetigt, eLbFiGesamt), QStringLiteral("LOG2DIPEBG"));
    EXPECT_EQ(TdbQSO::CopyModus(eLbFiAuswahl, eLbFiGesperrt), QStringLiteral("DIPEBG2DIP"));
    EXPECT_EQ(TdbQSO::CopyModus(eLbLog, eLbUndo), QString());
}

TEST_F(QsoSucheTest, FastCopyCountsOnlyWhenTheRowArrived)
{
    auto liste = log(eLbQSO);
    projekt->setQSOAnzahl(0);
    ASSERT_TRUE(q->Erste(eKAll, eDBLimit1, QString()));
    EXPECT_TRUE(liste->CopyFrom(q.get(), eDBcopyAdd, true, QString(), false));
    EXPECT_EQ(projekt->QSOAnzahl(), 1);
    EXPECT_EQ(liste->Zaehle(QStringLiteral("1=1"), QString()), 1);
    // The copy carries the searchable columns too, not only the record: the source's read
    // leaves them out, so they are fetched for the copy.
    const QString call = q->LbGet(GlobCNr::Call);
    ASSERT_FALSE(call.isEmpty());
    EXPECT_TRUE(liste->SearchCall_(call, eDBLimit1, eDBSearchCheckedGleich, QString())) << qPrintable(call);
    // A source standing on no row copies nothing, and nothing is counted.
    ASSERT_TRUE(
        q->SearchCall_(QStringLiteral("XX9XX"), eDBLimit1, eDBSearchCheckedGleich, QString()) == false);
    // Either result is accepted as long as everything agrees: false leaves the counter and the
    // table at 1, true takes both to 2. A count without a row, or a row without a count, fails.
    const bool kopiert = liste->CopyFrom(q.get(), eDBcopyAdd, true, QString(), false);
    EXPECT_EQ(projekt->QSOAnzahl(), kopiert ? 2 : 1);
    EXPECT_EQ(liste->Zaehle(QStringLiteral("1=1"), QString()), kopiert ? 2 : 1);
}

TEST_F(QsoSucheTest, RoleDecidesTheRecordKindAndCounter)
{
    EXPECT_EQ(TToDatQSO::getEnumQSO(projekt.get(), eLbExpLog), eQSOQDK3);
    EXPECT_EQ(TToDatQSO::getEnumQSO(projekt.get(), eLbQSO2), eQSOQDk3_2);
    EXPECT_EQ(TToDatQSO::getEnumQSO(projekt.get(), eLbLog), eQSOLDK3);
    auto zweite = log(eLbQSO2);
    // 7 and 9 differ from each other and from the row counts here, so swapped counters or a
    // recount would show as well as an increment.
    projekt->setQSOAnzahl(7);
    projekt->setLogbuchAnzahl(9);
    ASSERT_TRUE(neu(*zweite, { { GlobCNr::Call, QStringLiteral("SP1A") } }));
    EXPECT_EQ(projekt->QSOAnzahl(), 7);
    EXPECT_EQ(projekt->LogbuchAnzahl(), 9);
    EXPECT_EQ(zweite->GetTyp(), eQSOQDk3_2);
}

TEST_F(QsoSucheTest, RewritingEveryRowFillsTheMirror)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(logDatei().toUtf8().constData(), &db), SQLITE_OK);
    // Empties the mirror column through a second connection, which is closed again before
    // PostNeueFelder writes. The modes then have to come back from the stored records.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE testlog SET MODE = NULL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    q->PostNeueFelder();
    EXPECT_EQ(spalte(QStringLiteral("testlog"), QStringLiteral("MODE")),
        (std::vector<QString> { QStringLiteral("CW"), QStringLiteral("CW"), QStringLiteral("SSB"),
            QStringLiteral("FT8"), QStringLiteral("CW") }));
}

TEST_F(QsoSucheTest, ReplacedConditionBuilderIsUsed)
{
    int gerufen = 0;
    {
        // The replacement counts the calls and passes them on to the built-in builder, so the
        // search result stays the real one. It holds gerufen by reference and must not outlive it.
        BaseHooks::ScopedSeam<&QsoSqlBedingung::BauerErsatz> ersatz(
            [&](int g, enumQsoVergleich op, const QString& w, TdbProject& p) {
                ++gerufen;
                return QsoSqlBedingung::eingebaut(g, op, w, p);
            });
        EXPECT_TRUE(doppelt("DL1ABC", "31.12.2023", "23:58", "CW", "20m", 0));
    }
    EXPECT_GT(gerufen, 0);
    // Leaving the block has to take the replacement out again; otherwise later searches would call
    // a lambda whose gerufen no longer exists.
    EXPECT_FALSE(QsoSqlBedingung::BauerErsatz());
}

} // namespace
