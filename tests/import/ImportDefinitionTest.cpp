// The named import definitions "WJIH" and "WJIN": the byte layouts, the accessor on either
// table, the legacy key strings and the repair that keeps the six built-in heads.
#include "ImportTestOrdner.h"

#include "import/TdbImport.h"
#include "import/ToDatImport.h"

namespace {

// An image of zeros with a single value set per round lets a wrong offset read 0 instead of the
// expected number.
TEST(ImportKopfSatz, EachFieldSitsAtItsOffset)
{
    // The position in this list is the byte position in the record: "DOK" is entry 2, so DOKNr is
    // read from byte 57 + 2 = 59 and must give 3. A name moved or left out shifts all that follow.
    const QStringList einByte = { "QSLr", "DXCC", "DOK", "IOTA", "Locator", "Datum", "UTC", "CQ", "Kontinent",
        "State", "County", "WAE", "QSLs", "ITU", "Name", "QTH", "RSTs", "RSTr", "SAT", "QSLvia", "UTCEnd",
        "Freq2", "Band2", "Nr", "Rem", "RSTWKD", "WKD", "EigLoc", "MyTRX", "MyAnt", "MyPWr", "Special", "L1",
        "L2", "L3", "L4", "L5", "L6", "LDK", "M1", "M2", "M3", "M4", "M5", "M6", "AGCW", "DIG", "MF",
        "ExCall", "CallRem", "LogNotiz", "CallNotiz", "CPrefix", "CSuffix", "L7", "L8", "L9", "L10", "M7",
        "M8", "M9", "M10", "Submode" };
    ASSERT_EQ(einByte.size(), 63);
    for (int i = 0; i < einByte.size(); ++i) {
        const QString name = einByte[i] + QStringLiteral("Nr");
        SCOPED_TRACE(name.toStdString());
        QByteArray bild(141, '\0');
        bild[57 + i] = char(i + 1);
        TImport r;
        r.vonBytes(bild);
        EXPECT_EQ(r.spaltenNr(name.toStdString()), i + 1);
    }
    const char* vierByte[] = { "RufZNr", "ModeNr", "FreqNr", "BandNr" };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(vierByte[i]);
        QByteArray bild(141, '\0');
        // These numbers take four bytes, lowest first, from byte 41. FreqNr (i = 2) starts at 49
        // with 0x12 and 0x01, which makes 0x112. The second byte is set so that a reader taking
        // one byte would fail.
        bild[41 + 4 * i] = char(0x10 + i);
        bild[41 + 4 * i + 1] = 1;
        TImport r;
        r.vonBytes(bild);
        EXPECT_EQ(r.spaltenNr(vierByte[i]), 0x100 + 0x10 + i);
    }
    QByteArray bild(141, '\0');
    bild[4] = 9;
    bild[8] = 4;
    // Byte 8 holds the length and the text follows from 9. With room for 30 characters the name
    // ends at byte 38, just before the DBF switch at 39.
    bild.replace(9, 4, "ADIF");
    bild[39] = 1;
    bild[40] = ';';
    bild[140] = char(0xEE);
    TImport r;
    r.vonBytes(bild);
    EXPECT_EQ(r.autore(), 9);
    EXPECT_EQ(r.Name(), QStringLiteral("ADIF"));
    EXPECT_TRUE(r.IsDBF());
    EXPECT_EQ(r.TrennZ(), QChar(u';'));
    EXPECT_EQ(r.alsBytes(), bild);
    // A switch read as 1 counts as true and goes back out as 1 in the comparison above, but the
    // setter stores 255. The setter therefore has to come after the round trip.
    r.setIsDBF(true);
    EXPECT_EQ(uint8_t(r.alsBytes()[39]), 255);

    QByteArray neben(54, '\0');
    neben[4] = 2;
    neben[8] = 7;
    neben[12] = 20;
    // All 20 characters are filled and the last one differs, so a capacity one too small loses the
    // F. AnzChar follows directly at byte 33.
    neben.replace(13, 20, QByteArray(19, 'f') + 'F');
    neben[33] = 12;
    TImportNeben n;
    n.vonBytes(neben);
    EXPECT_EQ(n.autore(), 2);
    EXPECT_EQ(n.RefHaupt(), 7);
    EXPECT_EQ(n.Feldname(), QString(19, u'f') + u'F');
    EXPECT_EQ(n.AnzChar(), 12);
}

TEST(ImportKopfSatz, LegacyKeysKeepTheNameCase)
{
    TImport r;
    r.setName(QStringLiteral("Adif"));
    r.setautore(1);
    EXPECT_EQ(TToDatImport::IsamKeyHaupt(r, 2), QByteArray("Adif") + QByteArray(26, ' '));
    // The number key is five bytes; for these small numbers it is 81 80 80 80 and then 0x80 plus
    // the number, so 1 ends in 81.
    EXPECT_EQ(TToDatImport::IsamKeyHaupt(r, 1), QByteArray::fromHex("8180808081"));
    TImportNeben n;
    n.setRefHaupt(2);
    n.setautore(3);
    // The column key joins two such numbers, the head's first, so the columns of one head stand
    // together in key order.
    EXPECT_EQ(TToDatImport::IsamKeyNeben(n, 2), QByteArray::fromHex("81808080828180808083"));
}

class ImportDefinitionTabelle : public ::testing::Test
{
protected:
    // The test framework builds a new fixture for each test, so each starts on its own empty
    // folders.
    ImportTestOrdner o;

    static QStringList koepfe()
    {
        QStringList r;
        // Opening the table is what triggers the repair, so a call to this helper is also a repair
        // run followed by a walk along key 1.
        TdbImport db(eImport, eTreiberSQLite);
        for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true))
            r << QString::number(db.autore()) + u':' + db.Name();
        return r;
    }
};

TEST_F(ImportDefinitionTabelle, TheRepairFillsAnEmptyTableOnceInItsOrder)
{
    ASSERT_TRUE(o.geoeffnet);
    const QStringList erwartet
        = { "1:ADIF", "2:DRASKEL", "3:DRASKEL3", "4:DRASKEL4", "5:DRASKEL5", "6:DRASKEL6" };
    EXPECT_EQ(koepfe(), erwartet);
    EXPECT_EQ(koepfe(), erwartet); // a second open adds nothing
    // All connections are closed and reopened here, so the third list comes from what was stored.
    o.neustart();
    EXPECT_EQ(koepfe(), erwartet);
    EXPECT_FALSE(ToDatImport.inKorrektur);
    EXPECT_TRUE(o.fehler().isEmpty()) << o.fehler().join(u'\n').toStdString();
}

TEST_F(ImportDefinitionTabelle, ThePartialTableGetsOnlyTheMissingHeads)
{
    {
        // This first open already fills the table with six heads; deleting five leaves ADIF as
        // number 1. The block ends the accessor before the next open repairs the table.
        TdbImport db(eImport, eTreiberSQLite);
        for (const char* n : { "DRASKEL", "DRASKEL3", "DRASKEL4", "DRASKEL5", "DRASKEL6" }) {
            ASSERT_TRUE(db.FindeName(QString::fromLatin1(n))) << n;
            ASSERT_TRUE(db.Loesche());
        }
        EXPECT_EQ(db.Zaehle(QString(), QStringLiteral("*")), 1);
    }
    // The first pass repairs, the second must find six heads and add none.
    for (int lauf = 0; lauf < 2; ++lauf) {
        const QStringList k = koepfe();
        ASSERT_EQ(k.size(), 6);
        EXPECT_EQ(k.first(), QStringLiteral("1:ADIF"));
        QStringList namen;
        // The numbers are cut off, "2:DRASKEL" becoming "DRASKEL", because the test fixes the
        // order of the restored heads but not their new numbers.
        for (const QString& s : k)
            namen << s.section(u':', 1);
        EXPECT_EQ(namen, TToDatImport::StandardKoepfe());
    }
}

TEST_F(ImportDefinitionTabelle, AccessorsServeOnlyTheirOwnTable)
{
    TdbImport kopf(eImport, eTreiberSQLite);
    kopf.Clear();
    EXPECT_EQ(kopf.GetRecHaupt().alsBytes(), QByteArray(141, '\0'));
    EXPECT_EQ(kopf.autore(), 0);
    kopf.setName(QString(40, u'k'));
    EXPECT_EQ(kopf.Name(), QString(30, u'k'));
    kopf.setTrennz(u';');
    kopf.setisDBF(true);
    EXPECT_EQ(kopf.Trennz(), QChar(u';'));
    EXPECT_TRUE(kopf.isDBF());
    EXPECT_EQ(kopf.RefHaupt(), 0);
    EXPECT_EQ(kopf.Feldname(), QString());
    ASSERT_TRUE(kopf.Add());
    // The open has stored the six built-in heads, so the next number is 7; the column below refers
    // to it.
    EXPECT_EQ(kopf.autore(), 7);

    TdbImport spalte(eImportNeben, eTreiberSQLite);
    spalte.Clear();
    spalte.setName(QStringLiteral("X"));
    spalte.setisDBF(true);
    EXPECT_EQ(spalte.Name(), QString());
    EXPECT_FALSE(spalte.isDBF());
    // The two head setters above must leave no byte behind in a column record.
    EXPECT_EQ(spalte.GetRecNeben().alsBytes(), QByteArray(54, '\0'));
    TImportNeben n;
    n.setRefHaupt(7);
    n.setFeldname(QStringLiteral("CALL"));
    n.setAnzChar(10);
    spalte.SetRec(n);
    ASSERT_TRUE(spalte.Add());
    EXPECT_EQ(spalte.autore(), 1);
    ASSERT_TRUE(spalte.FindeHauptNr(7, 1));
    EXPECT_EQ(spalte.Feldname(), QStringLiteral("CALL"));
    EXPECT_EQ(spalte.AnzChar(), 10);
    EXPECT_EQ(spalte.RefHaupt(), 7);
    EXPECT_FALSE(spalte.FindeName(QStringLiteral("ADIF")));
    EXPECT_TRUE(o.fehler().isEmpty()) << o.fehler().join(u'\n').toStdString();
}

TEST_F(ImportDefinitionTabelle, OnTheLegacyKindNamesKeepTheirCase)
{
    {
        TdbImport db(eImport, eTreiberIsam);
        ASSERT_TRUE(db.mitopendb);
        EXPECT_EQ(db.Zaehle(QString(), QStringLiteral("*")), 6); // the repair runs here too
        db.Clear();
        db.setName(QStringLiteral("Adif"));
        ASSERT_TRUE(db.Add());
        // "ADIF" and "Adif" are two records here because the key keeps the case. Each search must
        // hit its own spelling, and "adif" matches neither.
        ASSERT_TRUE(db.FindeName(QStringLiteral("ADIF")));
        EXPECT_EQ(db.Name(), QStringLiteral("ADIF"));
        ASSERT_TRUE(db.FindeName(QStringLiteral("Adif")));
        EXPECT_EQ(db.autore(), 7);
        EXPECT_FALSE(db.FindeName(QStringLiteral("adif")));
    }
    // Checked after the block, so errors reported while the accessor closes count too.
    EXPECT_TRUE(o.fehler().isEmpty()) << o.fehler().join(u'\n').toStdString();
}

} // namespace
