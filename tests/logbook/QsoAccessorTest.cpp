// The QSO accessor on a kind-9 log: adding, reading, changing, deleting and counting QSOs by
// global column number, the mirror columns beside the record, and a log whose table name
// holds a blank and a quote.
#include "QsoTestLog.h"
#include "base/ToStrings.h"
#include "logbook/GlobCNr.h"
#include "logbook/TQsoMarken.h"
#include "logbook/TdbQSO.h"

#include <gtest/gtest.h>

namespace {

// Runs a QSO accessor through its life cycle: neu() adds a record from pairs of column number and
// text, a walk with Erste and Naechste or a search makes one record current, and LbGet, LbSet,
// Change and the delete calls then work on that record. Results are checked on two further sides,
// the project's LogbuchAnzahl counter and the table columns read by spalte(). Both fixtures get
// project and log from QsoTestLog, and the counts a test expects rest on its own adds alone.
class QsoAccessorTest : public ::testing::Test, protected QsoTestLog
{
};

TEST_F(QsoAccessorTest, AddedQsosReadBackInKeyOrder)
{
    ASSERT_TRUE(geoeffnet);
    auto q = log();
    ASSERT_NE(q->getDB(), nullptr);
    // Neither seconds nor a band are given here, so the 12:34:00 and 20 m expected below must come
    // from the accessor, the band from 14.025.
    ASSERT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("DL1ABC") }, { GlobCNr::Datum, QStringLiteral("01.02.2024") },
            { GlobCNr::UTC, QStringLiteral("12:34") }, { GlobCNr::Mode, QStringLiteral("CW") },
            { GlobCNr::Freq1, QStringLiteral("14.025") }, { GlobCNr::Locator, QStringLiteral("JO62QM") } }));
    EXPECT_GT(q->getAutore(), 0);
    // The opposite case: a band without frequency, which has to read back as 40 m, and no locator,
    // which has to read back empty.
    ASSERT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("G4XYZ/P") }, { GlobCNr::Datum, QStringLiteral("02.02.2024") },
            { GlobCNr::UTC, QStringLiteral("08:00:30") }, { GlobCNr::Mode, QStringLiteral("SSB") },
            { GlobCNr::Band, QStringLiteral("40m") } }));
    EXPECT_EQ(projekt->LogbuchAnzahl(), 2) << "Add without MitProjectChange still counts in memory";

    std::vector<QString> calls, locs, zeiten, baender;
    for (bool ok = q->Erste(eKAll, eDBLimitAll, QString()); ok; ok = q->Naechste(false, true)) {
        calls.push_back(q->LbGet(GlobCNr::Call));
        locs.push_back(q->LbGet(GlobCNr::Locator));
        zeiten.push_back(q->LbGet(GlobCNr::UTC));
        baender.push_back(q->LbGet(GlobCNr::Band));
    }
    EXPECT_EQ(calls, (std::vector<QString> { QStringLiteral("DL1ABC"), QStringLiteral("G4XYZ/P") }));
    EXPECT_EQ(locs, (std::vector<QString> { QStringLiteral("JO62QM"), QString() }));
    EXPECT_EQ(zeiten, (std::vector<QString> { QStringLiteral("12:34:00"), QStringLiteral("08:00:30") }));
    EXPECT_EQ(baender, (std::vector<QString> { QStringLiteral("20 m"), QStringLiteral("40 m") }));
    // 17 is a wrong count set by hand: Zaehle without condition must return the 2 rows and also
    // write that 2 into the project.
    projekt->setLogbuchAnzahl(17);
    EXPECT_EQ(q->Zaehle(QString(), QString()), 2);
    EXPECT_EQ(projekt->LogbuchAnzahl(), 2) << "a count without condition repairs the counter";
    // The condition is SQL on the CALL column. Its partial result 1 must not reach the counter,
    // which stays at 2.
    EXPECT_EQ(q->Zaehle(QStringLiteral("CALL = 'DL1ABC'"), QString()), 1);
    EXPECT_EQ(projekt->LogbuchAnzahl(), 2);
}

TEST_F(QsoAccessorTest, ChangeAndDeleteKeepTheCounterInStep)
{
    auto q = log();
    for (const char* c : { "DL1AA", "DL2BB", "DL3CC" })
        ASSERT_TRUE(neu(*q,
            { { GlobCNr::Call, QString::fromLatin1(c) }, { GlobCNr::Datum, QStringLiteral("03.03.2023") } }));
    EXPECT_EQ(projekt->LogbuchAnzahl(), 3);
    ASSERT_TRUE(q->SearchCall_(QStringLiteral("DL2BB"), eDBLimit1, eDBSearchCheckedGleich, QString()));
    EXPECT_EQ(q->LbGet(GlobCNr::Call), QStringLiteral("DL2BB"));
    q->LbSet(GlobCNr::Name, QStringLiteral("Erika"));
    EXPECT_TRUE(q->LbSet(GlobCNr::Name, QStringLiteral("Erika"))) << "an unchanged value counts as written";
    ASSERT_TRUE(q->Change(eDBChangeStd));
    // The number is the link to the second accessor: q2 has its own record, so the name it reads
    // there comes from the stored QSO and not from what q still holds.
    const int32_t nr = q->getAutore();

    auto q2 = log();
    ASSERT_TRUE(q2->FindeNr(nr));
    EXPECT_EQ(q2->LbGet(GlobCNr::Name), QStringLiteral("Erika"));
    EXPECT_EQ(q2->LbGet(GlobCNr::Nummer), ToStrings.Str(nr, 6));
    ASSERT_TRUE(q2->Loesche());
    EXPECT_EQ(projekt->LogbuchAnzahl(), 2);
    EXPECT_FALSE(q2->FindeNr(nr));
    // Two QSOs are left while the counter says 0, so a plain decrement at the next delete would
    // give -1.
    projekt->setLogbuchAnzahl(0);
    // The failed FindeNr leaves no QSO to work on, so one is made current before LoescheSchnell.
    ASSERT_TRUE(q2->Erste(eKAll, eDBLimit1, QString()));
    ASSERT_TRUE(q2->LoescheSchnell());
    EXPECT_EQ(projekt->LogbuchAnzahl(), 0) << "a counter at 0 stays at 0";
    // Three added and two deleted leave one row, whatever the counter said.
    EXPECT_EQ(q2->Zaehle(QString(), QString()), 1);
}

TEST_F(QsoAccessorTest, MirrorColumnsHoldTheSearchableForms)
{
    auto q = log();
    // The call carries a prefix and a suffix and the time has seconds; the columns below drop
    // both, while the record itself keeps the full call, as G4XYZ/P shows in the first test.
    ASSERT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("PA/DL1ABC/P") }, { GlobCNr::Datum, QStringLiteral("24.12.2022") },
            { GlobCNr::UTC, QStringLiteral("23:59:10") }, { GlobCNr::Mode, QStringLiteral("FT8") },
            { GlobCNr::Freq1, QStringLiteral("7,074") }, { GlobCNr::QSLr, QStringLiteral("J") } }));
    const QString t = QStringLiteral("testlog");
    // Year first makes the text sort by date: 24.12.2022 becomes 20221224. spalte() gives one
    // entry per row, hence vectors of one element.
    EXPECT_EQ(spalte(t, QStringLiteral("QSO_DATE")), std::vector<QString> { QStringLiteral("20221224") });
    EXPECT_EQ(spalte(t, QStringLiteral("CALL")), std::vector<QString> { QStringLiteral("DL1ABC") });
    EXPECT_EQ(spalte(t, QStringLiteral("TIME_ON")), std::vector<QString> { QStringLiteral("2359") });
    EXPECT_EQ(spalte(t, QStringLiteral("MODE")), std::vector<QString> { QStringLiteral("FT8") });
    EXPECT_EQ(spalte(t, QStringLiteral("QSL_RCVD")), std::vector<QString> { QStringLiteral("J") });
    EXPECT_EQ(spalte(t, QStringLiteral("RecSize")).size(), 1u);
}

TEST_F(QsoAccessorTest, MarksForTheMapInOneWalk)
{
    auto q = log();
    ASSERT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("F5AB") }, { GlobCNr::Locator, QStringLiteral("JN18EU") },
            { GlobCNr::QSLr, QStringLiteral("J") } }));
    ASSERT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("EA7X") }, { GlobCNr::LocPref, QStringLiteral("IM76") },
            { GlobCNr::QSLr, QStringLiteral("L") } }));
    // The marks are read from the project alone, without the accessor q.
    const std::vector<TQsoMarke> m = TQsoMarken::lies(projekt.get());
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].call, QStringLiteral("F5AB"));
    EXPECT_EQ(m[0].ort, QStringLiteral("JN18EU"));
    EXPECT_TRUE(m[0].bestaetigt);
    // Without a locator the prefix's locator places the QSO.
    EXPECT_EQ(m[1].ort, QStringLiteral("IM76"));
    // Only J counts as confirmed here; the L of this QSO does not.
    EXPECT_FALSE(m[1].bestaetigt);
    // A mark's nr is the record number, so it leads back to the full QSO.
    EXPECT_TRUE(q->FindeNr(m[1].nr));
    EXPECT_EQ(q->LbGet(GlobCNr::Call), QStringLiteral("EA7X"));
    EXPECT_TRUE(TQsoMarken::lies(nullptr).empty());
}

class QsoSonderNameTest : public ::testing::Test, protected QsoTestLog
{
protected:
    // The table name has to be known when the base is constructed, which is why this case has a
    // fixture of its own.
    QsoSonderNameTest()
        : QsoTestLog(QStringLiteral("Mein \"Log\" 2"))
    { }
};

TEST_F(QsoSonderNameTest, TableNameWithBlankAndQuote)
{
    auto q = log();
    ASSERT_NE(q->getDB(), nullptr);
    ASSERT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("OE1XYZ") }, { GlobCNr::Datum, QStringLiteral("05.05.2020") } }));
    // In SQL such a name must stand in quotes with its inner quotes doubled. Adding, reading the
    // column and searching each have to get this right.
    EXPECT_EQ(spalte(QStringLiteral("Mein \"Log\" 2"), QStringLiteral("CALL")),
        std::vector<QString> { QStringLiteral("OE1XYZ") });
    ASSERT_TRUE(q->SearchCall_(QStringLiteral("OE1XYZ"), eDBLimit1, eDBSearchCheckedGleich, QString()));
}

} // namespace
