// Writing QSO fields by global column number: stored forms of times, bands and frequencies,
// the distance kept in step with the locators, and the QSL marks.
#include "QsoTestLog.h"
#include "base/ToStrings.h"
#include "logbook/GlobCNr.h"
#include "logbook/TLbFeldKette.h"
#include "logbook/TdbQSO.h"
#include "radio/ToBaender.h"
#include "radio/ToLocator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Writes fields into the accessor's current record with LbSet and compares what is then stored
// with what LbGet returns. One write can change another field: a short time lands in UTC, a band
// in Freq1, and a locator updates KM. The order of the LbSet calls is therefore part of each case,
// and each test starts from Clear(). Nothing is added to the table; roh() looks straight into the
// current record, and km() computes the distance text to expect.
class QsoFeldZugriffTest : public ::testing::Test, protected QsoTestLog
{
protected:
    QsoFeldZugriffTest() { q = log(); }

    // The raw stored text of a field code.
    QString roh(int code)
    {
        // The result of lese is not checked: a field that is not stored shows up as empty text,
        // which compares equal to the QString() the tests expect.
        QByteArray t;
        TLbFeldKette::lese(q->aktRec(), code, t);
        return QString::fromLatin1(t);
    }
    // Expected KM text, own locator first: the distance rounded to whole kilometres and formatted
    // with width 6, as the record stores it.
    static QString km(const QString& a, const QString& b)
    {
        double entf = 0, beam = 0;
        ToLocator.LocLoc2Entf(a, b, entf, beam);
        return ToStrings.Str(int32_t(std::nearbyint(entf)), 6);
    }

    // As a member of the derived class, the accessor is destroyed before the QsoTestLog base that
    // supplied it.
    std::unique_ptr<TdbQSO> q;
};

TEST_F(QsoFeldZugriffTest, StoredFormsOfTimesBandsAndFrequencies)
{
    q->Clear();
    q->LbSet(GlobCNr::UTC, QStringLiteral("12:34"));
    EXPECT_EQ(roh(GlobCNr::UTC), QStringLiteral("12:34:00"));
    q->LbSet(GlobCNr::UTCKurz, QStringLiteral("12:34:56"));
    EXPECT_EQ(roh(GlobCNr::UTC), QStringLiteral("12:34:56"));
    EXPECT_EQ(roh(GlobCNr::UTCKurz), QString()) << "28 is never stored in a field-block logbook";

    q->LbSet(GlobCNr::Band, QStringLiteral("20m"));
    // A band is kept only as a frequency that stands for it; the Band field itself stays empty.
    EXPECT_EQ(roh(GlobCNr::Freq1), ToBaender.BandName2FreqS(QStringLiteral("20m"), QString()));
    EXPECT_EQ(roh(GlobCNr::Band), QString());

    q->LbSet(GlobCNr::Freq1, QStringLiteral("14.205"));
    EXPECT_EQ(roh(GlobCNr::Freq1), QStringLiteral("14,205"));
    const double f80 = ToBaender.FreqName2Freq(QStringLiteral("3,5 MHz"));
    // The rest runs only if the band table knows this name; the number is then stored in place of
    // the name.
    if (f80 > 0) {
        q->LbSet(GlobCNr::Freq1, QStringLiteral("3,5 MHz"));
        EXPECT_EQ(roh(GlobCNr::Freq1), ToStrings.FloatToStr(f80));
    }
}

TEST_F(QsoFeldZugriffTest, DistanceFollowsTheLocators)
{
    q->Clear();
    q->LbSet(GlobCNr::Locator, QStringLiteral("JN58TD"));
    EXPECT_EQ(roh(GlobCNr::KM), QString()) << "no own locator: nothing computed";
    // The second of the two locators triggers the calculation, whichever of them comes first.
    q->LbSet(GlobCNr::EigLoc, QStringLiteral("JO62QM"));
    EXPECT_EQ(roh(GlobCNr::KM), km(QStringLiteral("JO62QM"), QStringLiteral("JN58TD")));
    // The remark must be there before the locator is written, since that write computes KM. With
    // it the long way round counts: 9000 km would become 40000 - 9000 = 31000.
    q->LbSet(GlobCNr::Remarks, QStringLiteral("via LongPath"));
    q->LbSet(GlobCNr::Locator, QStringLiteral("PM95UQ"));
    double entf = 0, beam = 0;
    ToLocator.LocLoc2Entf(QStringLiteral("JO62QM"), QStringLiteral("PM95UQ"), entf, beam);
    EXPECT_EQ(roh(GlobCNr::KM), ToStrings.Str(int32_t(std::nearbyint(40000 - entf)), 6));
    q->LbSet(GlobCNr::Remarks, QString());
    // A square stands at its centre for the distance as for the map, "JO51" too.
    q->LbSet(GlobCNr::Locator, QStringLiteral("JO51"));
    EXPECT_EQ(roh(GlobCNr::KM), km(QStringLiteral("JO62QM"), QStringLiteral("JO51")));
    q->LbSet(GlobCNr::Locator, QStringLiteral("  "));
    EXPECT_EQ(roh(GlobCNr::KM), QString()) << "no locator, no distance";
    // Puts a distance back first, so that the empty KM after ZZ99 shows an old value being
    // removed. Locator letters of the first pair end at R.
    q->LbSet(GlobCNr::Locator, QStringLiteral("JN58TD"));
    EXPECT_FALSE(roh(GlobCNr::KM).isEmpty());
    q->LbSet(GlobCNr::Locator, QStringLiteral("ZZ99"));
    EXPECT_EQ(roh(GlobCNr::KM), QString()) << "an unreadable locator stores no distance";
    // Reading pads to six blanks even though nothing is stored.
    EXPECT_EQ(q->LbGet(GlobCNr::KM), QStringLiteral("      "));
}

TEST_F(QsoFeldZugriffTest, PrefixLocatorAndOwnLocatorRules)
{
    q->Clear();
    q->LbSet(GlobCNr::EigLoc, QStringLiteral("JO62QM"));
    q->LbSet(GlobCNr::DXCC, QStringLiteral("DL"));
    q->LbSet(GlobCNr::LocPref, QStringLiteral("JO31"));
    EXPECT_EQ(roh(GlobCNr::KM), QString()) << "a German QSO has no prefix distance";
    q->LbSet(GlobCNr::DXCC, QStringLiteral("F"));
    q->LbSet(GlobCNr::LocPref, QStringLiteral("JN18"));
    EXPECT_EQ(roh(GlobCNr::KM), km(QStringLiteral("JO62QM"), QStringLiteral("JN18")));
    // With no Locator in the record, a new own locator recomputes the distance to the prefix's
    // locator.
    q->LbSet(GlobCNr::EigLoc, QStringLiteral("JO40"));
    EXPECT_EQ(roh(GlobCNr::KM), km(QStringLiteral("JO40"), QStringLiteral("JN18")));
    q->LbSet(GlobCNr::EigLoc, QString());
    EXPECT_EQ(roh(GlobCNr::KM), QString());
}

TEST_F(QsoFeldZugriffTest, QslMarks)
{
    struct Case
    {
        int g;
        QString vorher;
        QChar setzen, loeschen;
        QString nachher;
    };
    const QChar nul;
    // J replaces N but goes in front of other marks, so LE becomes JLE, while L is appended to J.
    // A blank takes away only the J. In row JE the E stays although it is named for deletion; in
    // row jl the l goes, e is added and the result is in capitals. In column 13 a null character
    // removes the S.
    const Case cases[] = {
        { 12, QStringLiteral("N"), u'J', nul, QStringLiteral("J") },
        { 12, QStringLiteral("LE"), u'J', nul, QStringLiteral("JLE") },
        { 12, QString(), u'J', nul, QStringLiteral("J") },
        { 12, QStringLiteral("J"), u'L', nul, QStringLiteral("JL") },
        { 12, QStringLiteral("JL"), u' ', nul, QStringLiteral("L") },
        { 12, QStringLiteral("J"), u' ', nul, QString() },
        { 12, QStringLiteral("JE"), u'J', u'E', QStringLiteral("JE") },
        { 12, QStringLiteral("jl"), u'e', u'l', QStringLiteral("JE") },
        { 13, QStringLiteral("J"), u'S', nul, QStringLiteral("S") },
        { 13, QStringLiteral("SL"), nul, nul, QStringLiteral("L") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QString::number(c.g) + u' ' + c.vorher + u' ' + c.setzen).toStdString());
        q->Clear();
        q->LbSet(c.g, c.vorher);
        q->setQSLRS(c.g, c.setzen, c.loeschen);
        EXPECT_EQ(q->LbGet(c.g), c.nachher);
    }
    q->Clear();
    q->LbSet(GlobCNr::QSLr, QStringLiteral("j"));
    // Without a mark to ask for, the main one is returned, in capitals; L alone gives none and has
    // to be asked for by its letter.
    EXPECT_EQ(q->getQSLRS(GlobCNr::QSLr, QChar()), QChar(u'J'));
    q->LbSet(GlobCNr::QSLr, QStringLiteral("L"));
    EXPECT_EQ(q->getQSLRS(GlobCNr::QSLr, QChar()), QChar());
    EXPECT_EQ(q->getQSLRS(GlobCNr::QSLr, u'l'), QChar(u'L'));
    q->LbSet(GlobCNr::QSLs, QStringLiteral("E"));
    // For QSLs an E alone already reads as J, unlike the L in QSLr above.
    EXPECT_EQ(q->getQSLRS(GlobCNr::QSLs, QChar()), QChar(u'J'));
}

} // namespace
