// The import settings table "DKIMPORT": the record's byte layout field by field, the carrier
// operations of the import flow, the legacy key strings, SQLite round trips and the one-time
// conversion of a legacy file.
#include "ImportTestOrdner.h"

#include "import/TdbImporteinstellung.h"
#include "import/ToDatImporteinstellung.h"

#include <QFile>
#include <memory>
#include <random>

namespace {

// The fields as the layout lists them, each group from its start offset and element size.
struct Gruppe
{
    int start;
    // For text fields this includes the length byte, so a step of 13 means 12 characters.
    int schritt;
    // Entry i lies at start + i * schritt, so the order of the names is part of what is tested.
    QStringList namen;
};

// Builds field names from a shared list of stems: "RufZ" with the ending "Nr" and the prefix
// "assi" gives "assiRufZNr", with "Txt" and no prefix "RufZTxt".
QStringList mitEndung(const QStringList& stamm, const QString& endung, const QString& vorsilbe = {})
{
    QStringList r;
    for (const QString& s : stamm)
        r << vorsilbe + s + endung;
    return r;
}

// Order of the text fields, used for two blocks: 56 entries of 13 bytes from 878 end at 1606,
// where the 56 entries of 101 bytes begin and run up to 7262.
const QStringList textFolge = { "RufZ", "Mode", "Datum", "UTC", "Freq", "Band", "QSLr", "DXCC", "DOK", "IOTA",
    "Locator", "CQ", "Kontinent", "State", "County", "WAe", "QSLs", "ITU", "Name", "QTH", "RSTs", "RSTr",
    "SAT", "QSLvia", "UTCend", "Freq2", "Band2", "nr", "rem", "rstwkd", "wkd", "eigloc", "mytrx", "myant",
    "mypwr", "special", "l1", "l2", "l3", "l4", "l5", "l6", "ldk", "m1", "m2", "m3", "m4", "m5", "m6", "agcw",
    "dig", "mf", "excall", "callrem", "LogNotiz", "CallNotiz" };
// The column numbers have an order of their own: Freq and Band come before Datum and UTC, and
// CallNotiz before LogNotiz. Some stems are also spelled differently, so the two lists can't be
// merged.
const QStringList nummernFolge = { "RufZ", "Mode", "Freq", "Band", "Datum", "UTC", "QSLr", "DXCC", "DOK",
    "IOTA", "Locator", "CQ", "Kontinent", "State", "County", "WAE", "QSLs", "ITU", "Name", "QTH", "RSTs",
    "RSTr", "SAT", "qslvia", "UTCEnd", "Freq2", "Band2", "Nr", "Rem", "RSTWKD", "WKD", "EigLoc", "MyTRX",
    "MyAnt", "MyPWr", "Special", "L1", "L2", "L3", "L4", "L5", "L6", "LDK", "M1", "M2", "M3", "M4", "M5",
    "M6", "AGCW", "DIG", "MF", "ExCall", "CallRem", "CallNotiz", "LogNotiz" };

// Groups of fields that take one byte each, whether switch, character or column number. A new name
// belongs at its storage position, and the count at the end of the test that walks these groups
// has to grow with it.
std::vector<Gruppe> einzelFelder()
{
    return {
        { 59, 1, { "iFormimportart" } },
        { 872, 1,
            { "iFormnmitdatenabgleich", "iFormmitStatistikvoll", "iForminneulog", "iFormnmitautoqsl",
                "iFormmitautoqslueberschreiben", "iFormnwechselinneulog" } },
        { 7522, 1, { "assiDateiTyp", "assiTrennz", "assiTrennzZusammen", "assiTextzeichen" } },
        { 9246, 1, { "assiKeinLogbuch" } },
        { 9247, 1, mitEndung(nummernFolge, "Nr", "assi") },
        { 9511, 1, { "iFormqslersetzung" } },
        { 9547, 1,
            { "iFormeqslssetzen", "iFormneqslrsetzen", "iFormeqslutcsetzen", "iFormeqslaendern",
                "iFormeqslsc", "iFormeqslrc", "iFormneqslrsttausch", "assiCPrefixNr", "assiCSuffixNr" } },
        { 9582, 1,
            { "iFormlotwssetzen", "iFormnlotwrsetzen", "iFormlotwutcsetzen", "iFormlotwaendern",
                "iFormlotwsc", "iFormlotwrc", "iFormnlotwrsttausch" } },
        { 10501, 1,
            { "assiL7Nr", "assiL8Nr", "assiL9Nr", "assiL10Nr", "assim7Nr", "assim8Nr", "assim9Nr",
                "assim10Nr", "iFormOnlineLog_s_setzen", "iFormnOnlineLog_r_setzen",
                "iFormOnlineLog_utc_setzen", "iFormOnlineLog_aendern", "iFormOnlineLog_sc",
                "iFormOnlineLog_rc", "iFormnOnlineLog_rsttausch", "iFormTestVorhanden", "iFormHotimport",
                "assiSubModeNr", "iFormeqslausinbox", "iFormeqslinboxhaken", "iFormDataumbenennenFT4",
                "iFormDataumbenennenVara" } },
    };
}

// Groups of length-prefixed texts. Neighbouring groups check each other: the eight entries of 13
// bytes from 9589 end at 9693, and the eight of 101 bytes from there end at 10501, where a
// one-byte group starts.
std::vector<Gruppe> textFelder()
{
    const QStringList weitere = { "l7", "l8", "l9", "l10", "m7", "m8", "m9", "m10" };
    return {
        { 8, 51, { "name" } },
        { 60, 256, { "iFormimportpfad", "importdatei" } },
        { 672, 200, { "iFormbemerkung" } },
        { 878, 13, mitEndung(textFolge, "Txt") },
        { 1606, 101, mitEndung(textFolge, "VTxt") },
        { 9512, 7,
            { "iFormqslersetzungSS", "iFormqslersetzungSJ", "iFormqslersetzungSN", "iFormqslersetzungRJ",
                "iFormqslersetzungRN" } },
        { 9556, 13, { "cprefixTxt", "csuffixTxt" } },
        { 9589, 13, mitEndung(weitere, "Txt") },
        { 9693, 101, mitEndung(weitere, "VTxt") },
    };
}

const RecFeld& feld(const QString& name)
{
    const RecFeld* f = RecLayout::finde(TImporteinstellung::Layout, name.toStdString());
    // EXPECT_TRUE records a failure but does not stop the test, so an unknown name still needs
    // something to refer to. The object is static because the function returns a reference.
    static const RecFeld keins;
    EXPECT_TRUE(f) << name.toStdString();
    return f ? *f : keins;
}

TEST(ImporteinstellungSatz, EachOneByteFieldReadsTheByteAtItsOffset)
{
    // The record's image alone is over 50,000 bytes, so the object is kept on the heap and reused
    // for all fields.
    auto r = std::make_unique<TImporteinstellung>();
    int geprueft = 0;
    for (const Gruppe& g : einzelFelder()) {
        for (int i = 0; i < g.namen.size(); ++i) {
            SCOPED_TRACE(g.namen[i].toStdString());
            const int off = g.start + i * g.schritt;
            QByteArray bild(TImporteinstellung::Groesse, '\0');
            // The value is never 0 and differs between neighbours, from 0x41 up to 0x54 and then
            // again from the start: entry 21 gets 0x42. A field read one byte off finds 0.
            bild[off] = char(0x41 + i % 20);
            // Emptied before each image, so no value of the previous field can make this one pass.
            r->leeren();
            r->vonBytes(bild);
            const RecFeld& f = feld(g.namen[i]);
            EXPECT_EQ(f.offset, off);
            EXPECT_EQ(f.laenge(), 1);
            EXPECT_EQ(r->zahl(f), 0x41 + i % 20);
            ++geprueft;
        }
    }
    // One term per group, 107 fields in all. A name dropped from a list would otherwise go
    // unnoticed, since the loop would just run shorter.
    EXPECT_EQ(geprueft, 1 + 6 + 4 + 1 + 56 + 1 + 9 + 7 + 22);
}

TEST(ImporteinstellungSatz, EachTextFieldReadsItsShortStringAtItsOffset)
{
    auto r = std::make_unique<TImporteinstellung>();
    for (const Gruppe& g : textFelder()) {
        for (int i = 0; i < g.namen.size(); ++i) {
            SCOPED_TRACE(g.namen[i].toStdString());
            const int off = g.start + i * g.schritt;
            // The first byte of an element holds the length; the rest is the capacity.
            const int kap = g.schritt - 1;
            // Full to the last byte: a wrong capacity or offset shows at either end.
            QByteArray text(kap, 'x');
            text[0] = 'A';
            text[kap - 1] = 'Z';
            QByteArray bild(TImporteinstellung::Groesse, '\0');
            // For the two 256-byte fields the length is 255, which a signed char holds as -1. The
            // reader has to take the byte as unsigned to get the full text.
            bild[off] = char(kap);
            bild.replace(off + 1, kap, text);
            r->leeren();
            r->vonBytes(bild);
            const RecFeld& f = feld(g.namen[i]);
            EXPECT_EQ(f.offset, off);
            EXPECT_EQ(f.zeichen(), kap);
            EXPECT_EQ(r->textBytes(f), text);
        }
    }
}

TEST(ImporteinstellungSatz, NumbersBlocksAndNamedAccessorsSitAtTheirOffsets)
{
    QByteArray bild(TImporteinstellung::Groesse, '\0');
    // Writes a number lowest byte first: 0x01020304 becomes 04 03 02 01 in the image.
    auto le32 = [&](int off, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            bild[off + k] = char(v >> (8 * k));
    };
    le32(0, 0x01020304);
    le32(4, 77);
    le32(7526, 3);
    le32(9303, 12);
    // The 52 separator positions take four bytes each. The last one starts at 9303 + 204 = 9507
    // and ends at 9510, just before the one-byte field at 9511.
    le32(9303 + 51 * 4, 250);
    bild[8] = 4;
    bild.replace(9, 4, "Test");
    bild[7522] = 2;
    bild[7523] = ';';
    bild[7524] = char(255);
    bild[7525] = '"';
    // The switches are given 1 here and 255 further up; both must read as true.
    bild[9246] = 1;
    bild[10517] = 1;
    bild[672] = 3;
    bild.replace(673, 3, "Bem");
    // Column descriptor 2: name "CALL", type "d", width 10, format "dd.mm.yy".
    const int d2 = 7530 + 33;
    // Descriptors are 33 bytes long and counted from 1, so number 2 starts at 7563. Inside it the
    // name's length is at 0, the type's character at 12, the width at 17, and the format's length
    // at 19 with its text from 20.
    bild[d2] = 4;
    bild.replace(d2 + 1, 4, "CALL");
    bild[d2 + 12] = 'd';
    bild[d2 + 17] = 10;
    bild[d2 + 19] = 8;
    bild.replace(d2 + 20, 8, "dd.mm.yy");
    bild[7262] = char(0xAA); // reserved bytes are carried
    // The last byte of the record, so an image cut short by one byte fails the comparison below.
    bild[50663] = char(0xBB);

    auto r = std::make_unique<TImporteinstellung>();
    r->vonBytes(bild);
    EXPECT_EQ(r->zahl(TImporteinstellung::F("dele")), 0x01020304);
    EXPECT_EQ(r->autore(), 77);
    EXPECT_EQ(r->name(), QStringLiteral("Test"));
    EXPECT_EQ(r->iFormbemerkung(), QStringLiteral("Bem"));
    EXPECT_EQ(r->assiDateiTyp(), enumDateiTyp::Getrennt);
    EXPECT_EQ(r->assiTrennz(), QChar(u';'));
    EXPECT_TRUE(r->assiTrennzZusammen());
    EXPECT_EQ(r->assiTextzeichen(), QChar(u'"'));
    EXPECT_EQ(r->assiErsteZeile(), 3);
    EXPECT_TRUE(r->assiKeinLogbuch());
    EXPECT_TRUE(r->iFormHotimport());
    EXPECT_EQ(r->assipzTrenner(1), 12);
    EXPECT_EQ(r->assipzTrenner(52), 250);
    EXPECT_EQ(r->assiDBFeld(2).s(), QStringLiteral("CALL"));
    EXPECT_EQ(r->assiDBFeld(2).zeichen(DBFeld::F("typ")), QChar(u'd'));
    EXPECT_EQ(r->assiDBFeld(2).zahl(DBFeld::F("anz")), 10);
    EXPECT_EQ(r->assiDBFeld(2).text(DBFeld::F("Format")), QStringLiteral("dd.mm.yy"));
    // Descriptor 1 was left empty; an index counted from 0 would find "CALL" here.
    EXPECT_EQ(r->assiDBFeld(1).s(), QString());
    // The round trip has to be checked before the setters below change the record. It also shows
    // that switches read as 1 are not rewritten as 255.
    EXPECT_EQ(r->alsBytes(), bild);

    // Writing a switch stores 255; a column number by name lands at its own byte.
    r->setassiKeinLogbuch(true);
    // These two are last in the number list and stand the other way round in the text list.
    // CallNotiz is entry 54 and LogNotiz entry 55, hence bytes 9301 and 9302.
    r->setSpaltenNr("assiLogNotizNr", 9);
    r->setSpaltenNr("assiCallNotizNr", 8);
    r->setSpaltenNr("name", 5); // not a column number: nothing happens
    const QByteArray neu = r->alsBytes();
    EXPECT_EQ(uint8_t(neu[9246]), 255);
    EXPECT_EQ(neu[9302], 9);
    EXPECT_EQ(neu[9301], 8);
    EXPECT_EQ(r->name(), QStringLiteral("Test"));
    EXPECT_EQ(r->spaltenNr("assiLogNotizNr"), 9);
    // Asking for a field that is no column number gives 0, matching the setter that ignores such a
    // name.
    EXPECT_EQ(r->spaltenNr("assiDBBlock"), 0);
}

class ImporteinstellungTabelle : public ::testing::Test
{
protected:
    // Opens the databases on a fresh temporary tree before the test body runs and closes them
    // after it, so record numbers start at 1 in each test.
    ImportTestOrdner o;
};

TEST_F(ImporteinstellungTabelle, ClearGivesAFreshDefinitionAndSetGetKeepsEveryByte)
{
    ASSERT_TRUE(o.geoeffnet);
    TdbImporteinstellung db(eImporteinstellung, eTreiberSQLite);
    EXPECT_TRUE(db.mitopendb);
    db.Clear();
    // Clear must leave a record of zeros throughout, the reserved bytes included, and with it the
    // number 0.
    EXPECT_EQ(db.getRecImporteinstellung().alsBytes(), QByteArray(50664, '\0'));
    EXPECT_EQ(db.getAutore(), 0);

    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 zufall(41);
    QByteArray bild(50664, '\0');
    for (char& c : bild)
        c = char(zufall());
    auto r = std::make_unique<TImporteinstellung>();
    r->vonBytes(bild);
    db.setRecImporteinstellung(*r);
    // Random bytes include lengths larger than their fields and switches that are neither 0 nor
    // 255. They come back unchanged only if the record is carried as raw bytes and not rebuilt
    // from its fields.
    EXPECT_EQ(db.getRecImporteinstellung().alsBytes(), bild);

    // Texts too long are cut to the capacity, which is the element size less the length byte: 51
    // gives 50 for the name, 200 gives 199 for the remark.
    db.setName(QString(60, u'n'));
    EXPECT_EQ(db.Name(), QString(50, u'n'));
    db.setBemerkung(QString(250, u'b'));
    EXPECT_EQ(db.Bemerkung(), QString(199, u'b'));
    // The record still holds random bytes, so the switch is first set to a known false before true
    // is tried.
    db.setHotimport(false);
    EXPECT_FALSE(db.Hotimport());
    db.setHotimport(true);
    EXPECT_TRUE(db.Hotimport());
    EXPECT_TRUE(o.fehler().isEmpty()) << o.fehler().join(u'\n').toStdString();
}

TEST_F(ImporteinstellungTabelle, LegacyKeysAreTheNumberAndThePaddedNameInCapitals)
{
    auto r = std::make_unique<TImporteinstellung>();
    r->setname(QStringLiteral("MeinLogA"));
    r->setautore(3);
    // Key 2 is always 30 bytes: 8 letters in capitals and 22 spaces.
    EXPECT_EQ(TToDatImporteinstellung::IsamKey(*r, 2), QByteArray("MEINLOGA") + QByteArray(22, ' '));
    r->setname(QString(40, u'q'));
    // The record keeps all 40 letters, since its name holds 50, but the key takes the first 30.
    // Names that differ only after that share a key.
    EXPECT_EQ(TToDatImporteinstellung::IsamKey(*r, 2), QByteArray(30, 'Q'));
    // Key 1 comes from the number alone: 3 gives 83 as its last byte, whatever the name.
    EXPECT_EQ(TToDatImporteinstellung::IsamKey(*r, 1), QByteArray::fromHex("8180808083"));
}

TEST_F(ImporteinstellungTabelle, DefinitionsRoundTripThroughTheTableAcrossARestart)
{
    std::mt19937 zufall(7);
    QByteArray bild(50664, '\0');
    for (char& c : bild)
        c = char(zufall());
    auto r = std::make_unique<TImporteinstellung>();
    r->vonBytes(bild);
    {
        TdbImporteinstellung db(eImporteinstellung, eTreiberSQLite);
        db.Clear();
        db.setRecImporteinstellung(*r);
        // The name has to be set after the record, because setting the record replaces all fields
        // including the name.
        db.setName(QStringLiteral("Contest"));
        ASSERT_TRUE(db.Add());
        EXPECT_EQ(db.getAutore(), 1);
        // Clearing drops the random content and the number 1, so the second Add stores a separate
        // record.
        db.Clear();
        db.setName(QStringLiteral("Contest")); // the same name a second time is allowed
        ASSERT_TRUE(db.Add());
        EXPECT_EQ(db.getAutore(), 2);
    }
    // The accessor's block has ended by now; the restart expects that closing reports nothing as
    // still open.
    o.neustart();
    TdbImporteinstellung db(eImporteinstellung, eTreiberSQLite);
    EXPECT_EQ(db.Zaehle(QString(), QStringLiteral("*")), 2);
    ASSERT_TRUE(db.FindeNr(1));
    auto erwartet = std::make_unique<TImporteinstellung>(*r);
    // Storing may change two things against the random image, the name set above and the number
    // given by Add. All other bytes must come back as they were.
    erwartet->setname(QStringLiteral("Contest"));
    erwartet->setautore(1);
    EXPECT_EQ(db.getRecImporteinstellung().alsBytes(), erwartet->alsBytes());
    ASSERT_TRUE(db.FindeName(QStringLiteral("Contest")));
    EXPECT_EQ(db.Name(), QStringLiteral("Contest"));

    db.setBemerkung(QStringLiteral("geändert"));
    ASSERT_TRUE(db.Change());
    TdbImporteinstellung wieder(eImporteinstellung, eTreiberSQLite);
    // Two records are called "Contest" and the search may have found either, so the number is
    // taken from the accessor. Reading through a second accessor shows that the change reached the
    // table and not just the first one's record.
    ASSERT_TRUE(wieder.FindeNr(db.getAutore()));
    EXPECT_EQ(wieder.Bemerkung(), QStringLiteral("geändert"));
    EXPECT_TRUE(o.fehler().isEmpty()) << o.fehler().join(u'\n').toStdString();
}

TEST_F(ImporteinstellungTabelle, ALegacyFileIsConvertedOnce)
{
    {
        // Opening with the legacy driver and adding two records produces the file that the
        // conversion starts from. The block closes it before the same table is opened with SQLite.
        TdbImporteinstellung alt(eImporteinstellung, eTreiberIsam);
        ASSERT_TRUE(alt.mitopendb);
        for (const char* n : { "Erster", "Zweiter" }) {
            alt.Clear();
            alt.setName(QString::fromLatin1(n));
            alt.setBemerkung(QStringLiteral("alt"));
            ASSERT_TRUE(alt.Add());
        }
        ASSERT_TRUE(alt.FindeName(QStringLiteral("zweiter"))); // ISAM keys are in capitals
        EXPECT_EQ(alt.Name(), QStringLiteral("Zweiter"));
    }
    // Without this file the later open would have nothing to convert, so the test stops here if it
    // is absent.
    ASSERT_TRUE(QFile::exists(o.ordner("einst") + QStringLiteral("DKIMPORT.DAT")));
    {
        TdbImporteinstellung db(eImporteinstellung, eTreiberSQLite);
        // The open itself does the conversion and reports it with 1. The count and the remark show
        // that both records arrived with their content.
        EXPECT_EQ(db.wurdeKonvertiert(), 1);
        EXPECT_EQ(db.Zaehle(QString(), QStringLiteral("*")), 2);
        ASSERT_TRUE(db.FindeName(QStringLiteral("Zweiter")));
        EXPECT_EQ(db.Bemerkung(), QStringLiteral("alt"));
    }
    o.neustart();
    TdbImporteinstellung wieder(eImporteinstellung, eTreiberSQLite);
    // After a restart the open must report 0. The count guards the same rule: a second conversion
    // that appended its records would make it 4.
    EXPECT_EQ(wieder.wurdeKonvertiert(), 0);
    EXPECT_EQ(wieder.Zaehle(QString(), QStringLiteral("*")), 2);
    EXPECT_TRUE(o.fehler().isEmpty()) << o.fehler().join(u'\n').toStdString();
}

} // namespace
