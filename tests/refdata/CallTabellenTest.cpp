// The call directory end to end: tagged records stored with only their used part, the
// searchable columns, the call/locator table with its three-character numbers, and lookups.
#include "RefdataTestUmgebung.h"

#include "refdata/TdbCall.h"
#include "refdata/ToDatCall.h"

#include <gtest/gtest.h>

namespace {

class CallTest : public RefdataTest
{
};

TEST(CallLocZahlen, ThreeCharactersToANumberAndBack)
{
    EXPECT_EQ(TCallLoc::Kodiere(QStringLiteral("JO6")), 747954);
    EXPECT_EQ(TCallLoc::Kodiere(QStringLiteral("2MM")), 507777);
    EXPECT_EQ(TCallLoc::Kodiere(QStringLiteral("D")), 683232) << "padded with blanks";
    EXPECT_EQ(TCallLoc::Dekodiere(747954), QStringLiteral("JO6"));
    // A code that needs three digits would run into its neighbour.
    EXPECT_EQ(TCallLoc::Dekodiere(TCallLoc::Kodiere(QStringLiteral("z~Ä"))), QStringLiteral("???"));
    EXPECT_EQ(TCallLoc::Dekodiere(-1), QStringLiteral("???"));
    EXPECT_EQ(TCallLoc::Dekodiere(1000000), QStringLiteral("???"));
    EXPECT_EQ(TCallLoc::Dekodiere(0), QString(3, QChar(0)));
}

TEST(CallGeburtstag, DayAndMonthOfTheBirthDate)
{
    const std::pair<const char*, const char*> faelle[] = {
        { "07.03.1950", "0703" },
        { "12.3.", "1203" },
        { "1.12.", "0112" },
        { "12.3.1950", "123." },
        { "", "    " },
        { "01.01.1600", "    " },
        { "2000", "    " },
        { "00.01.1600", "0001" },
    };
    for (const auto& [text, key] : faelle) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TToDatCall::GeburtstagKey(QString::fromLatin1(text)), QString::fromLatin1(key));
    }
}

TEST_F(CallTest, CallLocatorRoundTripWithLowerCaseInput)
{
    {
        TdbCall db(eCallLoc, eTreiberSQLite);
        ASSERT_TRUE(db.mitopendb);
        db.Clear();
        db.SetCall(QStringLiteral("dl1abc/p"));
        db.SetLoc(QStringLiteral("jo62mm"));
        EXPECT_EQ(db.neuRecCallLoc.Call1(), TCallLoc::Kodiere(QStringLiteral("DL1")));
        EXPECT_EQ(db.neuRecCallLoc.Loc1(), 747954);
        EXPECT_EQ(db.neuRecCallLoc.Loc2(), 507777);
        ASSERT_TRUE(db.Add(eDBAddStd));
        EXPECT_EQ(db.Name(), QString());
        db.SetName(QStringLiteral("Hans"));
        EXPECT_EQ(db.neuRecCallLoc.bytes(), db.iRecCallLoc.bytes()) << "no name on this table";
    }
    TdbCall db(eCallLoc, eTreiberSQLite);
    ASSERT_TRUE(db.FindeCall(QStringLiteral("dl1abc")));
    EXPECT_EQ(db.Call(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(db.Loc(), QStringLiteral("JO62MM"));
    EXPECT_EQ(db.Loc1(), 747954);
    // Only six characters are kept: the portable form is the same station here.
    EXPECT_TRUE(db.FindeCall(QStringLiteral("DL1ABC/P")));
    EXPECT_FALSE(db.FindeCall(QStringLiteral("DL1ABD")));

    db.SetLoc(QStringLiteral("jn58"));
    ASSERT_TRUE(db.FindeCall(QStringLiteral("DL1ABC")));
    db.SetLoc(QStringLiteral("jn58"));
    ASSERT_TRUE(db.Change(eDBChangeStd));
    TdbCall wieder(eCallLoc, eTreiberSQLite);
    ASSERT_TRUE(wieder.FindeCall(QStringLiteral("DL1ABC")));
    EXPECT_EQ(wieder.Loc(), QStringLiteral("JN58"));
    EXPECT_EQ(wieder.neuRecCallLoc.Loc2(), TCallLoc::Kodiere(QStringLiteral("8  ")));
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Call1, Call2 FROM WJCL")),
        QStringList { QStringLiteral("687649|656667") });
}

TEST_F(CallTest, EmptyCallFindsNothingAndNothingIsStoredWithoutCall)
{
    TdbCall db(eCallHG, eTreiberSQLite);
    db.Clear();
    db.SetName(QStringLiteral("Hans"));
    const QByteArray vorher = db.neuRecHG.bytes();
    EXPECT_FALSE(db.FindeCall(QString()));
    EXPECT_EQ(db.neuRecHG.bytes(), vorher);
    EXPECT_FALSE(db.Add(eDBAddStd)) << "no call sign";
    db.SetCall(QStringLiteral("   "));
    EXPECT_FALSE(db.Add(eDBAddStd));
    EXPECT_EQ(db.Zaehle(QString(), QStringLiteral("*")), 0);
}

TEST_F(CallTest, CallDataRecordStoresOnlyItsUsedPart)
{
    {
        TdbCall db(eCallHG, eTreiberSQLite);
        db.Clear();
        db.SetCall(QStringLiteral("dk2xy"));
        db.SetName(QStringLiteral("O'Brien"));
        db.SetQTH(QStringLiteral("Kiel"));
        db.SetLoc(QStringLiteral("JO54"));
        db.SetGebDatum(QStringLiteral("07.03.1950"));
        db.SetM(3, QStringLiteral("M drei"));
        db.SetQSLvia(QStringLiteral("via")); // callbook field: not in call data
        db.SetOp(1, QStringLiteral("OP")); // likewise
        EXPECT_EQ(db.QSLvia(), QString());
        ASSERT_TRUE(db.Add(eDBAddStd));
    }
    // Tags: Name 5, QTH 26, Loc 10, birth date 11, M3 17.
    const int laenge = (7 + 2) + (4 + 2) + (4 + 2) + (10 + 2) + (6 + 2);
    EXPECT_EQ(
        zeilen(QStringLiteral("SELECT Call, RecSize, length(Rec), CD_GebDatum, CD_M3, CD_DIG FROM DK5CALL")),
        QStringList { QStringLiteral("DK2XY|%1|%1|0703|M drei|").arg(23 + laenge) });

    TdbCall db(eCallHG, eTreiberSQLite);
    ASSERT_TRUE(db.FindeCall(QStringLiteral("dk2xy")));
    EXPECT_EQ(db.Name(), QStringLiteral("O'Brien"));
    EXPECT_EQ(db.QTH(), QStringLiteral("Kiel"));
    EXPECT_EQ(db.Loc(), QStringLiteral("JO54"));
    EXPECT_EQ(db.GebDatum(), QStringLiteral("07.03.1950"));
    EXPECT_EQ(db.M3(), QStringLiteral("M drei"));
    EXPECT_EQ(db.neuRecHG.Laenge(), laenge);

    // A shorter record read after a longer one carries none of the longer one's bytes.
    TdbCall zweiter(eCallHG, eTreiberSQLite);
    zweiter.Clear();
    zweiter.SetCall(QStringLiteral("DL9A"));
    zweiter.SetGebDatum(QStringLiteral("00.01.1600"));
    ASSERT_TRUE(zweiter.Add(eDBAddStd));
    ASSERT_TRUE(db.FindeCall(QStringLiteral("DK2XY")));
    ASSERT_TRUE(db.FindeCall(QStringLiteral("DL9A")));
    EXPECT_EQ(db.GebDatum(), QString());
    CallDat soll;
    soll.setCall(QStringLiteral("DL9A"));
    SchreibeCallFeld(11, QStringLiteral("00.01.1600"), soll);
    EXPECT_EQ(db.iRecHG.bytes(), soll.bytes());

    // Removing a field stores the shorter record.
    ASSERT_TRUE(db.FindeCall(QStringLiteral("DK2XY")));
    db.SetQTH(QString());
    ASSERT_TRUE(db.Change(eDBChangeStd));
    EXPECT_EQ(zeilen(QStringLiteral("SELECT RecSize, length(Rec) FROM DK5CALL WHERE Call='DK2XY'")),
        QStringList { QStringLiteral("%1|%1").arg(23 + laenge - 6) });
}

TEST_F(CallTest, CallbookTablesLiveInTheLogbookFolder)
{
    {
        TdbCall db(eCallCB, eTreiberSQLite);
        db.Clear();
        EXPECT_EQ(db.iRecCB.gespeicherteGroesse(), 23);
        db.SetCall(QStringLiteral("DL1ABC"));
        db.SetName(QStringLiteral("Hans"));
        db.SetDOK(QStringLiteral("E01"));
        db.SetOp(10, QStringLiteral("DL2XX"));
        db.SetKennung(QStringLiteral("K")); // call-data field only
        ASSERT_TRUE(db.Add(eDBAddStd));
        EXPECT_EQ(LeseCallFeld(31, db.iRecCB), QStringLiteral("DL2XX"));
        EXPECT_EQ(LeseCallFeld(4, db.iRecCB), QStringLiteral("Hans"));
    }
    EXPECT_TRUE(liegt(logbuch + QStringLiteral("usercalls.db")));
    TdbCall db(eCallCB, eTreiberSQLite);
    ASSERT_TRUE(db.FindeCall(QStringLiteral("DL1ABC")));
    EXPECT_EQ(db.Op(10), QStringLiteral("DL2XX"));
    EXPECT_EQ(db.Kennung(), QString());

    TdbCall hg(eCallHG, eTreiberSQLite);
    EXPECT_FALSE(hg.copyFrom(&db, eDBcopyAdd, false)) << "only between call-data tables";
    EXPECT_EQ(hg.Zaehle(QString(), QStringLiteral("*")), 0);
}

TEST_F(CallTest, CopyBetweenCallDataAccessors)
{
    TdbCall quelle(eCallHG, eTreiberSQLite);
    quelle.Clear();
    quelle.SetCall(QStringLiteral("DL1ABC"));
    quelle.SetDOK(QStringLiteral("E01"));
    TdbCall ziel(eCallHG, eTreiberSQLite);
    ASSERT_TRUE(ziel.copyFrom(&quelle, eDBcopyAdd, true));
    ASSERT_TRUE(ziel.FindeCall(QStringLiteral("DL1ABC")));
    EXPECT_EQ(ziel.DOK(), QStringLiteral("E01"));
}

TEST_F(CallTest, IsamDriverFindsCallsInEitherCase)
{
    {
        TdbCall db(eCallHG, eTreiberIsam);
        ASSERT_TRUE(db.mitopendb);
        db.Clear();
        db.SetCall(QStringLiteral("dl1abc"));
        db.SetName(QStringLiteral("Hans"));
        ASSERT_TRUE(db.Add(eDBAddStd));
        ASSERT_TRUE(db.FindeCall(QStringLiteral("Dl1Abc")));
        EXPECT_EQ(db.Name(), QStringLiteral("Hans"));
        db.SetName(QStringLiteral("Hans-Joachim"));
        ASSERT_TRUE(db.Change(eDBChangeStd));
        ASSERT_TRUE(db.FindeCall(QStringLiteral("DL1ABC")));
        EXPECT_EQ(db.Name(), QStringLiteral("Hans-Joachim"));
    }
    TdbCall loc(eCallLoc, eTreiberIsam);
    loc.Clear();
    loc.SetCall(QStringLiteral("on4xyz"));
    loc.SetLoc(QStringLiteral("jo20"));
    ASSERT_TRUE(loc.Add(eDBAddStd));
    ASSERT_TRUE(loc.FindeCall(QStringLiteral("on4xyz")));
    EXPECT_EQ(loc.Loc(), QStringLiteral("JO20"));
    EXPECT_EQ(fehler(), "");
}

TEST_F(CallTest, LegacyCallLocatorFileIsConvertedOnce)
{
    std::vector<QByteArray> saetze;
    for (const char* c : { "DL1ABC", "ON4XYZ" }) {
        TCallLoc r;
        const QString s = QString::fromLatin1(c);
        r.setCall1(TCallLoc::Kodiere(s.left(3)));
        r.setCall2(TCallLoc::Kodiere(s.mid(3)));
        r.setLoc1(747954);
        r.setLoc2(507777);
        saetze.push_back(r.bytes());
    }
    schreibeAlteTabelle(daten, QStringLiteral("WJCL"), TCallLoc::Groesse, { { 10, false } }, saetze);
    {
        TdbCall db(eCallLoc, eTreiberSQLite);
        EXPECT_EQ(db.wurdeKonvertiert(), 1);
        ASSERT_TRUE(db.FindeCall(QStringLiteral("ON4XYZ")));
        EXPECT_EQ(db.Loc(), QStringLiteral("JO62MM"));
    }
    EXPECT_TRUE(liegt(daten + QStringLiteral("DKOLD/WJCL.DAT")));
    TdbCall wieder(eCallLoc, eTreiberSQLite);
    EXPECT_EQ(wieder.wurdeKonvertiert(), 0);
    EXPECT_EQ(wieder.Zaehle(QString(), QStringLiteral("*")), 2);
    EXPECT_EQ(fehler(), "");
}

TEST_F(CallTest, OpenWithTheEmptySetOpensNothing)
{
    TdbTreiber* lokal = nullptr;
    EXPECT_TRUE(ToDatCall().Open({}, lokal, eTreiberSQLite));
    EXPECT_EQ(lokal, nullptr);
}

} // namespace
