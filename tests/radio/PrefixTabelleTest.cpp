// The prefix tables in "daten.db": byte layout of the stored records, the columns written beside
// them, the search order of the prefix column, and the accessor's field rules per kind.
#include "PrefixTestSupport.h"

#include "base/IsamKeyStr.h"
#include "db/TDBFkt.h"
#include "db/TdbTreiber.h"
#include "isam/IsamEngine.h"
#include "radio/TToDatPrefix.h"

#include <QFile>
#include <cstring>
#include <random>
#include <sqlite3.h>
#include <tuple>

namespace {

// Checks the prefix records on two levels: as raw bytes behind the record views, and as rows
// written and found through the TdbPrefix accessor. The layout and key tests need no database,
// while the fixture tests run on "daten.db" in a temporary folder that starts out empty. Several
// tests write through the accessor, then look at the same file with a plain sqlite3 handle, so an
// error made alike in writing and reading still shows. Accessors live in inner blocks where the
// connections are closed or another reader follows, so that what is read next comes from the file.
class PrefixTabelleTest : public PrefixTabelle
{
};

// Every field at its offset: writes through the record view and reads the raw bytes.
TEST(PrefixRecordLayout, FieldsSitAtTheirOffsets)
{
    // The text fields get differing values, and Seit, Bis and DXCC2bis differ byte by byte from
    // their neighbours, so a setter that hits a wrong offset or runs into the next field is
    // noticed.
    TPrefix r;
    r.setPrefix(QStringLiteral("VP8"));
    r.setDXCC(QStringLiteral("VP8O"));
    r.setMenue(QStringLiteral("12"));
    r.setWAZ(QStringLiteral("13"));
    r.setITU(QStringLiteral("73"));
    r.setContinent(QStringLiteral("SA"));
    r.setCountry(QStringLiteral("South Orkney Is."));
    r.setQSLBureau(QStringLiteral("BUR"));
    r.setLOC(QStringLiteral("GC07"));
    r.setSeit(0x01020304);
    r.setBis(-1);
    r.setDXCC2bis(0x11223344);
    r.setgLaenge(1.5f);
    r.setDXCC2(QStringLiteral("D2"));
    r.setBreite(-2.0f);
    r.setVonChar('A');
    r.setADIFNr(238);
    r.setwiePref(QStringLiteral("W"));
    r.setInoff(true);
    r.setBemerk(QStringLiteral("Bem"));
    r.setAutore(77);
    r.setDXCC3bis(5);
    r.setDXCC3(QStringLiteral("D3"));
    r.setWAE(QStringLiteral("WAE"));
    r.setSel('H');
    r.setIstPref('J');
    const QByteArray b = r.bytes();
    ASSERT_EQ(b.size(), 181);
    // Reads a text field as stored: one length byte, then the characters. At offset 4 the bytes
    // are 3, 'V', 'P', '8', so it returns mid(5, 3). The cast to uint8_t keeps a length above 127
    // from turning negative where char is signed.
    auto kurz = [&](int off) { return b.mid(off + 1, uint8_t(b.at(off))); };
    // Puts the number together byte by byte, lowest first, so the check doesn't depend on the byte
    // order or alignment of the machine. Going through uint8_t stops a byte such as 0xFF from
    // spreading its sign over the upper bits.
    auto i32 = [&](int off) {
        return int32_t(uint32_t(uint8_t(b[off])) | uint32_t(uint8_t(b[off + 1])) << 8
            | uint32_t(uint8_t(b[off + 2])) << 16 | uint32_t(uint8_t(b[off + 3])) << 24);
    };
    // The offsets also fix the widths: a prefix at 4 with its length byte and 6 characters ends
    // just before 11, and the country at 31 has 30 characters before 62.
    EXPECT_EQ(kurz(4), "VP8");
    EXPECT_EQ(kurz(11), "VP8O");
    EXPECT_EQ(kurz(18), "12");
    EXPECT_EQ(kurz(22), "13");
    EXPECT_EQ(kurz(25), "73");
    EXPECT_EQ(kurz(28), "SA");
    EXPECT_EQ(kurz(31), "South Orkney Is.");
    EXPECT_EQ(kurz(62), "BUR");
    EXPECT_EQ(kurz(71), "GC07");
    EXPECT_EQ(i32(80), 0x01020304);
    EXPECT_EQ(uint8_t(b[80]), 0x04); // little-endian
    EXPECT_EQ(i32(84), -1);
    EXPECT_EQ(i32(88), 0x11223344);
    // Floats are compared by bit pattern, which pins the stored four-byte IEEE format and not just
    // a value that reads back equal.
    EXPECT_EQ(uint32_t(i32(92)), 0x3FC00000u); // 1.5f
    EXPECT_EQ(kurz(96), "D2");
    EXPECT_EQ(uint32_t(i32(103)), 0xC0000000u); // -2.0f
    EXPECT_EQ(b[107], 'A');
    EXPECT_EQ(uint8_t(b[108]), 238);
    EXPECT_EQ(uint8_t(b[109]), 0);
    EXPECT_EQ(kurz(110), "W");
    EXPECT_EQ(uint8_t(b[117]), 255); // true is written as 255
    EXPECT_EQ(kurz(120), "Bem");
    // 157 and 161 are not multiples of four: the record is packed, so its numbers can't be reached
    // by casting the address to an int pointer on every machine.
    EXPECT_EQ(i32(157), 77);
    EXPECT_EQ(i32(161), 5);
    EXPECT_EQ(kurz(165), "D3");
    EXPECT_EQ(kurz(172), "WAE");
    EXPECT_EQ(b[179], 'H');
    EXPECT_EQ(b[180], 'J');
}

TEST(PrefixRecordLayout, DamagedLengthBytesReadAsTheFieldWidth)
{
    TPrefix r;
    // With 0xFF everywhere each length byte claims 255 characters. The getters have to cap that at
    // the field width, or they would read on into the following fields and past the end of the
    // record.
    std::memset(r.data(), 0xFF, TPrefix::Groesse);
    EXPECT_EQ(r.Prefix().size(), 6);
    EXPECT_EQ(r.Country().size(), 30);
    EXPECT_TRUE(r.inoff()); // any value but 0 reads true
    r.setInoff(false);
    EXPECT_EQ(r.data()[117], 0);
}

TEST(PrefixRecordLayout, OtherRecordsAtTheirOffsets)
{
    TPrefixPos p;
    p.setAutore(3);
    p.setPrefix(QStringLiteral("DL"));
    p.setPosoffsetx(-4);
    p.setLat(10.0f);
    p.setDXCC(QStringLiteral("DL"));
    p.setMenue(QStringLiteral("-"));
    p.setAdif(230);
    const QByteArray b = p.bytes();
    ASSERT_EQ(b.size(), 59);
    EXPECT_EQ(uint8_t(b[4]), 3);
    // The literal is split because "\x02D" would be read as one hex escape, 'D' being a hex digit.
    // The explicit size 3 counts the length byte and the two letters.
    EXPECT_EQ(b.mid(8, 3),
        QByteArray("\x02"
                   "DL",
            3));
    // The lowest byte of -4 in two's complement, which is 0xFFFFFFFC as 32 bits.
    EXPECT_EQ(uint8_t(b[19]), 0xFC);
    // 10.0f is 0x41200000, stored lowest byte first. The size 4 is needed because the array would
    // otherwise end at the first zero byte.
    EXPECT_EQ(b.mid(35, 4), QByteArray("\x00\x00\x20\x41", 4));
    EXPECT_EQ(b.mid(39, 3),
        QByteArray("\x02"
                   "DL",
            3));
    EXPECT_EQ(b.mid(46, 2), QByteArray("\x01-", 2));
    EXPECT_EQ(uint8_t(b[50]), 230);
    TADIF a;
    a.setNr(291);
    a.setFarbe(7);
    ASSERT_EQ(a.bytes().size(), 509);
    // 291 is 0x123, so it doesn't fit one byte; the low byte 0x23 is expected here.
    EXPECT_EQ(uint8_t(a.data()[4]), 291 & 0xFF);
    EXPECT_EQ(a.data()[8], 7);
    TPrefixEig e;
    // Sixteen characters are spread over two fields: the first six go to Prefix1, the next eight
    // to PrefixZus, and the last two, "LM", are dropped.
    e.setPrefixLang(QStringLiteral("DL0ABCDEFGHIJKLM"));
    EXPECT_EQ(e.Prefix1(), QStringLiteral("DL0ABC"));
    EXPECT_EQ(e.PrefixZus(), QStringLiteral("DEFGHIJK"));
    EXPECT_EQ(e.data()[62], 8);
}

TEST_F(PrefixTabelleTest, RecordsGoThroughTheDatabaseByteForByte)
{
    TPrefix r;
    // As 7 is odd and there are fewer than 256 steps, all 181 bytes get different values, so a
    // shifted or swapped byte can't go unnoticed.
    for (int i = 0; i < 181; ++i)
        r.data()[size_t(i)] = uint8_t(i * 7 + 3);
    // Sensible length bytes, so the key columns hold text; everything else is arbitrary.
    r.setPrefix(QStringLiteral("ZZ9"));
    r.setDXCC(QStringLiteral("ZZ"));
    r.setSel('*');
    int32_t nr = 0;
    {
        TdbPrefix db(ePrefix);
        ASSERT_TRUE(db.mitOpenDB());
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("daten.db"))));
        db.SetRecPrefix(r);
        ASSERT_TRUE(db.Add());
        nr = db.autore();
        EXPECT_GT(nr, 0); // the new number comes back in the edited record
    }
    // Closes the connection that wrote the record, so the accessor below has to open the file
    // again and read what was really stored.
    ToSQLiteDriverListe().SchliesseConnections(false);
    TdbPrefix db(ePrefix);
    ASSERT_TRUE(db.FindeAutore(nr));
    // The number field held pattern bytes when the record was added. Adding replaces them with the
    // new number, the one difference allowed between what went in and what comes out.
    TPrefix erwartet = r;
    erwartet.setAutore(nr);
    EXPECT_EQ(db.GetRecPrefix().bytes(), erwartet.bytes());
    EXPECT_EQ(db.GetIRecPrefix().bytes(), erwartet.bytes());

    // The derived column and the key columns as written beside the record.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(dir.filePath(QStringLiteral("daten.db")).toUtf8().constData(), &h), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(h, "SELECT Prefix, DXCC, u, sel, length(Rec) FROM WJPREFIX", -1, &st, nullptr),
        SQLITE_OK);
    // One step without a WHERE is enough: the folder was empty and a single record was added.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text pointers belong to the statement and end with it, so they are compared before
    // sqlite3_finalize.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ZZ9");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "ZZ");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), "2");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), "*");
    EXPECT_EQ(sqlite3_column_int(st, 4), 181);
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(st);
    sqlite3_close(h);
}

TEST_F(PrefixTabelleTest, DerivedSelectionColumn)
{
    // Expected digit per selection character: '*' gives 2, 'J' and 'Z' give 1, while 'H', 'D' and
    // an unset character give 0.
    struct Case
    {
        char sel;
        char u;
    } faelle[] = { { '*', '2' }, { 'H', '0' }, { 'J', '1' }, { 'Z', '1' }, { 'D', '0' }, { 0, '0' } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(std::string(1, c.sel ? c.sel : '0'));
        TPrefix r;
        r.setSel(uint8_t(c.sel));
        EXPECT_EQ(r.u(), c.u);
    }
}

// The range and wildcard rules rely on this order of the prefix column.
TEST_F(PrefixTabelleTest, PrefixColumnSortsHashDigitsQuestionLettersTilde)
{
    // Added out of order, so the sorted list below can't come from the order of insertion.
    const char* gemischt[] = { "AB~", "ABZ", "AB?", "AB0", "AB#", "AB9", "ABA", "AB" };
    {
        TdbPrefix db(ePrefix);
        for (const char* p : gemischt) {
            db.Clear();
            db.SetPrefix(QString::fromLatin1(p));
            db.SetDXCC(QStringLiteral("X"));
            ASSERT_TRUE(db.Add());
        }
    }
    TdbPrefix db(ePrefix);
    QStringList reihe;
    for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true))
        reihe << db.Prefix();
    // This is plain byte order: '#' 0x23, digits from 0x30, '?' 0x3F, letters from 0x41, '~' 0x7E,
    // and a text before its own extensions. A collation that ignores case or punctuation would
    // break it.
    EXPECT_EQ(reihe, (QStringList { "AB", "AB#", "AB0", "AB9", "AB?", "ABA", "ABZ", "AB~" }));
    // A search lands on the first record at or after the text.
    struct Case
    {
        const char* suche;
        // No searched text is in the table. '1' falls between '0' and '9' and lands on AB9; '@'
        // (0x40) falls between '?' and 'A' and lands on ABA.
        const char* landet;
    } faelle[] = { { "AB1", "AB9" }, { "AB!", "AB#" }, { "AB@", "ABA" }, { "ABB", "ABZ" }, { "AB}", "AB~" } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.suche);
        ASSERT_TRUE(
            db.SearchPrefixPrim(QString::fromLatin1(c.suche), eDBLimit1, false, eDBSearchCheckedAlle));
        EXPECT_EQ(db.Prefix(), QString::fromLatin1(c.landet));
    }
}

TEST_F(PrefixTabelleTest, AccessorFieldRulesPerKind)
{
    TdbPrefix p(ePrefix);
    p.SetPrefix(QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(p.Prefix(), QStringLiteral("ABCDEF"));
    p.SetBis(5);
    p.Clear();
    EXPECT_EQ(p.Prefix(), QString());
    EXPECT_EQ(p.bis(), 0);

    // This kind keeps eleven characters where the table kind above cuts at six, yet the TPrefix it
    // hands out has just the first six. Searching and adding report false because nothing can be
    // stored.
    TdbPrefix eig(ePrefixEig);
    EXPECT_EQ(eig.getDB(), nullptr); // no table behind this kind
    eig.SetPrefix(QStringLiteral("DL0ABCDEFGH"));
    EXPECT_EQ(eig.Prefix(), QStringLiteral("DL0ABCDEFGH"));
    EXPECT_EQ(eig.GetRecPrefix().Prefix(), QStringLiteral("DL0ABC"));
    EXPECT_FALSE(eig.FindeAutore(1));
    EXPECT_FALSE(eig.Add());

    TdbPrefix alle(ePrefixAll);
    EXPECT_FALSE(alle.Erste(0, eDBLimitAll));
    bool mm = false;
    EXPECT_EQ(alle.FindePrefix(QStringLiteral("DL1ABC"), 0, nullptr, mm), 1);

    TdbPrefix pos(ePrefixPos);
    pos.SetDXCC(QStringLiteral("DL"));
    pos.SetMenue(QStringLiteral("1")); // no menu key in a label's accessor interface
    // 13.25 is exact in binary, so narrowing it to a float would not change it and the comparison
    // may be strict.
    pos.SetLong(13.25);
    EXPECT_DOUBLE_EQ(pos.Long(), 13.25);
    EXPECT_EQ(pos.Menue(), QString());
    EXPECT_EQ(pos.GetRecPrefix().bytes(), TPrefix().bytes()); // no TPrefix to hand out

    TdbPrefix farbe(ePrefixADIFFarbe);
    // Added out of number order, so that finding 5 first below proves the index. The colours are
    // nr % 200, which fits a byte: 30, 5 and 91.
    for (int nr : { 230, 5, 291 }) {
        farbe.Clear();
        farbe.SetADIFNr(nr);
        farbe.SetFarbe(uint8_t(nr % 200));
        ASSERT_TRUE(farbe.Add());
    }
    ASSERT_TRUE(farbe.Erste(0, eDBLimitAll)); // index 0: key 1, the number
    EXPECT_EQ(farbe.ADIFNr(), 5);
    ASSERT_TRUE(farbe.FindeADIF(291));
    EXPECT_EQ(farbe.Farbe(), 91);
    EXPECT_FALSE(farbe.FindeADIF(7));
}

TEST_F(PrefixTabelleTest, ChangeWritesTheEditedRecord)
{
    schreibe({ { "DL", "DL", "", "14", "28", "EU", "Germany" } });
    TdbPrefix db(ePrefix);
    ASSERT_TRUE(db.FindeNr(QStringLiteral("DL")));
    db.SetCountry(QStringLiteral("Fed. Rep. of Germany"));
    ASSERT_TRUE(db.Change());
    // A second accessor has none of the first one's edit buffer. Finding the record by its new
    // country shows that the change reached the table and can be searched there.
    TdbPrefix neu(ePrefix);
    ASSERT_TRUE(neu.FindeCountry(QStringLiteral("Fed. Rep. of Germany")));
    EXPECT_EQ(neu.DXCC(), QStringLiteral("DL"));
}

TEST_F(PrefixTabelleTest, LabelsAndColoursOpenInTheirTables)
{
    {
        TdbPrefix pos(ePrefixPos);
        ASSERT_TRUE(pos.mitOpenDB());
        pos.SetPrefix(QStringLiteral("VP8"));
        pos.SetMenue(QString());
        pos.SetADIFNr(238);
        ASSERT_TRUE(pos.Add());
        EXPECT_GT(pos.Nummer(), 0);
        // For labels FindeNr takes the record number, while for prefixes it takes the prefix text.
        ASSERT_TRUE(pos.FindeNr(pos.Nummer()));
        ASSERT_TRUE(pos.SearchADIF(238));
        EXPECT_EQ(pos.Prefix(), QStringLiteral("VP8"));
    }
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(dir.filePath(QStringLiteral("daten.db")).toUtf8().constData(), &h), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT ADIF, length(Rec) FROM WJPRP", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 238);
    EXPECT_EQ(sqlite3_column_int(st, 1), 59);
    sqlite3_finalize(st);
    sqlite3_close(h);
}

// Damaged records from the data file: a few hundred mutated and cut copies go through the
// resolution without a crash or a hang.
TEST_F(PrefixTabelleTest, MutatedRecordsResolveWithoutCrashOrHang)
{
    // The rows are filled by position, so the zeros and empty texts only lead up to a later field:
    // 'A' is the start character of DR, and the last "K" is the prefix that W refers to.
    schreibe({ { "DR", "DL", "", "14", "28", "EU", "Germany", 0, 0, "", 0, "", 0, 'A' },
        { "FT?W", "FT5W", "", "39", "68", "AF", "Crozet" },
        { "W", "K", "", "", "", "", "", 0, 0, "", 0, "", 0, 0, "K" },
        { "K", "K", "", "05", "08", "NA", "United States" } });
    // A fixed seed gives the same mutations on every run, so a failure can be repeated.
    std::mt19937 rng(4711);
    {
        TdbPrefix db(ePrefix);
        ASSERT_TRUE(db.FindeNr(QStringLiteral("DR")));
        const TPrefix vorlage = db.GetRecPrefix();
        db.StartCache(true);
        for (int i = 0; i < 300; ++i) {
            TPrefix r = vorlage;
            // Up to twelve bytes anywhere in the record change, length bytes, dates and the record
            // number included.
            for (int k = 0; k < 12; ++k)
                r.data()[rng() % 181] = uint8_t(rng());
            // Short prefixes made of the characters the rules react to.
            static const char zeichen[] = "#?~-/DLKW0123RF";
            // One to six characters, the width of the prefix field. The "- 1" below leaves out the
            // literal's closing zero.
            const int n = 1 + int(rng() % 6);
            QString p;
            for (int k = 0; k < n; ++k)
                p += QChar(zeichen[rng() % (sizeof(zeichen) - 1)]);
            r.setPrefix(p);
            r.setwiePref(rng() % 3 ? QString() : p.left(int(rng() % 6)) + (rng() % 2 ? "#" : ""));
            db.SetRecPrefix(r);
            ASSERT_TRUE(db.Add());
        }
        db.EndCache(true);
    }
    // Cut rows: a BLOB shorter than the record.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(dir.filePath(QStringLiteral("daten.db")).toUtf8().constData(), &h), SQLITE_OK);
    // 40 bytes end inside the country field, so the dates, numbers and later texts are gone from
    // every seventh row, and reading has to cope with the short BLOB.
    ASSERT_EQ(sqlite3_exec(h, "UPDATE WJPREFIX SET Rec = substr(Rec, 1, 40) WHERE rowid % 7 = 0", nullptr,
                  nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(h);
    ToSQLiteDriverListe().SchliesseConnections(false);
    // The fixture switches the menu question on. Left on, an ambiguous call could bring up the
    // chooser and wait for an answer.
    ToPrefix.setGlobPrefixMenue(false);
    TdbPrefix db(ePrefix);
    const char* calls[] = { "DL1ABC", "W1AW", "FT5WA", "K#~", "????", "~~~~~~", "D-1", "DR/P", "R1-9", "" };
    for (const char* c : calls)
        for (int32_t d : { 0, tag(1, 1, 1990) }) {
            bool mm = false;
            const uint8_t r = db.FindePrefix(QString::fromLatin1(c), d, nullptr, mm);
            // Which result comes out is not fixed for damaged data, just that it stays within 0 to
            // 2.
            EXPECT_LE(r, 2);
        }
}

} // namespace

namespace {

// A prefix file of an earlier version beside a new, empty table is taken over once.
TEST_F(PrefixTabelleTest, LegacyPrefixFileIsConvertedOnce)
{
    ASSERT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    IsamEngine& e = isamEngine();
    const std::string name = dir.filePath(QStringLiteral("WJPREFIX")).toStdString();
    const ToKeys keys = TToDatPrefix::KeysPrefix();
    std::vector<IsamKeyDef> defs;
    // The keys are numbered from 1, while defs starts at 0, so key k ends up in defs[k - 1].
    for (int k = 1; k <= keys.getLen(); ++k)
        defs.push_back({ keys.get(uint8_t(k)).len, keys.get(uint8_t(k)).dup });
    ASSERT_TRUE(e.IsamCreateFileBlock(name, 181, int(defs.size()), defs));
    IsamFileBlock* fb = nullptr;
    ASSERT_TRUE(e.IsamOpenFileBlock(fb, name, false));
    std::vector<TPrefix> alt;
    // The first tuple sets the element type, so the plain zeros in the others become char values.
    for (const auto& [p, d, von] :
        { std::tuple { "DR", "DL", 'A' }, { "K", "K", 0 }, { "FT?W", "FT5W", 0 } }) {
        TPrefix r;
        r.setPrefix(QString::fromLatin1(p));
        r.setDXCC(QString::fromLatin1(d));
        r.setCountry(QStringLiteral("Land ") + QString::fromLatin1(d));
        r.setVonChar(uint8_t(von));
        r.setAutore(int32_t(alt.size()) + 1);
        r.setSel('H');
        int32_t ref = 0;
        // The record goes in first, because it yields the reference under which its keys are then
        // entered.
        ASSERT_TRUE(e.IsamAddRec(fb, ref, r.data()));
        for (int k = 1; k <= keys.getLen(); ++k) {
            const QByteArray key = TToDatPrefix::KeyPrefix(r.data(), uint16_t(k));
            ASSERT_LE(key.size(), keys.get(uint8_t(k)).len) << k;
            ASSERT_TRUE(e.IsamAddKey(fb, k, ref, key)) << k;
        }
        alt.push_back(r);
    }
    // The old file must be closed before the accessor opens the table and takes it over.
    ASSERT_TRUE(e.IsamCloseFileBlock(fb));
    {
        TdbPrefix db(ePrefix);
        EXPECT_EQ(db.wurdeKonvertiert(), 1);
        ASSERT_TRUE(db.FindeNr(QStringLiteral("FT?W")));
        // Compares bytes 4 to 153, from the prefix into the remark. The record number at 157 stays
        // out of the comparison.
        EXPECT_EQ(db.GetRecPrefix().bytes().mid(4, 150), alt[2].bytes().mid(4, 150));
        bool mm = false;
        // DL1ABC matches none of the three prefixes literally. It is found through DR with start
        // character 'A', since DL lies between DA and DR, and that record's country is "Land DL".
        EXPECT_EQ(db.FindePrefix(QStringLiteral("DL1ABC"), tag(1, 1, 2020), nullptr, mm), 0);
        EXPECT_EQ(db.Country(), QStringLiteral("Land DL"));
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("DKOLD/WJPREFIX.DAT"))));
    // The old file has moved to DKOLD by now, so opening again finds nothing to convert.
    TdbPrefix wieder(ePrefix);
    EXPECT_EQ(wieder.wurdeKonvertiert(), 0);
    QString offen;
    ToDBFkt().Schliesse_Datenbanken(offen);
    EXPECT_TRUE(meldungen.shown.empty());
}

TEST(PrefixKeys, LegacyKeyBytes)
{
    TPrefix r;
    r.setPrefix(QStringLiteral("DL"));
    r.setDXCC(QStringLiteral("DL"));
    r.setMenue(QStringLiteral("1"));
    r.setCountry(QStringLiteral("Österreich"));
    r.setSel('*');
    r.setADIFNr(230);
    // Keys have fixed widths: each text is filled with blanks, six places for a prefix or DXCC and
    // three for the menu, so that parts behind it start at the same place.
    EXPECT_EQ(TToDatPrefix::KeyPrefix(r.data(), 1), QByteArray("DL    "));
    EXPECT_EQ(TToDatPrefix::KeyPrefix(r.data(), 2), QByteArray("DL    DL    "));
    EXPECT_EQ(TToDatPrefix::KeyPrefix(r.data(), 3), QByteArray("DL    1  "));
    // The country is put into upper case, and the umlaut is a single byte, 0xD6, not the two bytes
    // of UTF-8. A key in another encoding would not match the old index.
    EXPECT_EQ(TToDatPrefix::KeyPrefix(r.data(), 7).left(10), QByteArray("\xD6STERREICH"));
    EXPECT_EQ(TToDatPrefix::KeyPrefix(r.data(), 7).size(), 36);
    EXPECT_EQ(TToDatPrefix::KeyPrefix(r.data(), 10),
        QByteArray("\x02"
                   "DL    ",
            7));
    EXPECT_EQ(TToDatPrefix::KeyPrefix(r.data(), 13), IFDIntToKeyBytes(230));
    EXPECT_EQ(TToDatPrefix::KeyPrefix(r.data(), 14), QByteArray("*DL    "));
    TPrefixPos p;
    p.setPrefix(QStringLiteral("VP8"));
    p.setMenue(QStringLiteral("123"));
    // In the label's key the menu has two places, so "123" is cut to "12", unlike key 3 of the
    // prefix record with its three.
    EXPECT_EQ(TToDatPrefix::KeyPrefixPos(p.data(), 3), QByteArray("VP8   12"));
}

} // namespace
