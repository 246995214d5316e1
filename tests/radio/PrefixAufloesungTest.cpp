// Resolution of a call sign and a QSO date to its entity over a small prefix table with ranges,
// wildcards, a menu prefix, earlier entities, a validity window and redirections.
#include "PrefixTestSupport.h"

#include "ui/TpzBitBtn.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

class PrefixAufloesungTest : public PrefixTabelle
{
protected:
    void SetUp() override
    {
        ToPrefix.VergissListen();
        schreibe({
            { "DR", "DL", "", "14", "28", "EU", "Fed. Rep. of Germany", 0, 0, "", 0, "", 0, 'A', "", 230,
                'H' },
            { "K", "K", "", "05", "08", "NA", "United States", 0, 0, "", 0, "", 0, 0, "", 291, 'H' },
            { "W", "K", "", "", "", "", "", 0, 0, "", 0, "", 0, 0, "K" },
            { "KH6", "KH6", "", "31", "61", "OC", "Hawaii", 0, 0, "", 0, "", 0, 0, "", 110, 'H' },
            { "KG4", "KG4", "", "08", "11", "NA", "Guantanamo Bay", 0, 0, "", 0, "", 0, 0, "K#", 105 },
            { "FT?W", "FT5W", "", "39", "68", "AF", "Crozet I.", 0, 0, "", 0, "", 0, 0, "", 41, 'H' },
            { "FT?X", "FT5X", "", "39", "68", "AF", "Kerguelen Is.", 0, 0, "", 0, "", 0, 0, "", 131, 'H' },
            { "KC4~", "CE9", "", "12", "67", "AN", "Antarctica", 0, 0, "", 0, "", 0, 0, "", 13, 'H' },
            { "VP8", "VP8", "-", "13", "16", "SA", "Falkland Is.", 0, 0, "", 0, "", 0, 0, "", 141, 'H' },
            { "VP8", "VP8G", "1", "13", "73", "SA", "South Georgia I.", 0, 0, "", 0, "", 0, 0, "", 235, 'H' },
            { "VP8", "VP8O", "2", "13", "73", "SA", "South Orkney Is.", 0, 0, "", 0, "", 0, 0, "", 238, 'H' },
            { "VP8", "VP8S", "3", "13", "73", "SA", "South Sandwich Is.", 0, tag(1, 1, 2000), "", 0, "", 0, 0,
                "", 240, 'H', "Insel" },
            { "V5", "V5", "", "38", "57", "AF", "Namibia", 0, 0, "ZS9", tag(28, 2, 1994), "", 0, 0, "", 464,
                'H' },
            { "ZS9", "ZS9", "", "38", "57", "AF", "Walvis Bay", 0, tag(28, 2, 1994), "", 0, "", 0, 0, "", 488,
                'D' },
            { "4O", "4O", "", "15", "28", "EU", "Montenegro", tag(28, 6, 2006), 0, "", 0, "", 0, 0, "", 514,
                'H' },
            { "PJ7", "PJ7", "", "08", "11", "NA", "Sint Maarten", 0, 0, "", 0, "PJ7-", tag(9, 10, 2010), 0,
                "", 518, 'H' },
            { "PJ7-", "PJ7-", "", "08", "11", "NA", "Sint Maarten (old)", 0, tag(9, 10, 2010), "", 0, "", 0,
                0, "", 255, 'D' },
            { "4U1V", "4U1V", "", "", "", "", "Vienna Intl Ctr", 0, 0, "", 0, "", 0, 0, "OE", 206 },
            { "OE", "OE", "", "15", "28", "EU", "Austria", 0, 0, "", 0, "", 0, 0, "", 206, 'H' },
            { "JW", "JW", "", "40", "18", "EU", "Svalbard", 0, 0, "", 0, "", 0, 0, "", 259, 'H' },
        });
    }
    void TearDown() override { ToPrefix.VergissListen(); }
};

struct Fall
{
    const char* call;
    int32_t datum;
    uint8_t ergebnis;
    const char* dxcc;
    const char* anzeige;
    const char* waz = nullptr;
    const char* itu = nullptr;
    const char* kont = nullptr;
};

TEST_F(PrefixAufloesungTest, CallsAndDatesResolveToTheirEntity)
{
    const int32_t d2020 = tag(1, 1, 2020);
    const Fall faelle[] = {
        // Range DA..DR: the call's own letter is shown, a letter beyond the range is not found.
        { "DL1ABC", d2020, 0, "DL", "DL1", "14", "28", "EU" },
        { "DA0XYZ", d2020, 0, "DL", "DA0" },
        { "DS1ABC", d2020, 1, "", "" },
        { "dl1abc/p", d2020, 0, "DL", "DL1" },
        { "DL1ABC/MM", d2020, 0, "DL", "DL1" },
        // One-letter prefix: the call's digit is appended.
        { "KA1ABC", d2020, 0, "K", "K1", "05", "08", "NA" },
        { "K1ABC", d2020, 0, "K", "K1" },
        { "KH6XYZ", d2020, 0, "KH6", "KH6", "31", "61", "OC" },
        // Whole-prefix redirection: the entity of K, the own prefix, K's zones where W has none.
        { "W1AW", d2020, 0, "K", "W1", "05", "08", "NA" },
        // Redirection of the leading part.
        { "KG4AB", d2020, 0, "K", "KG4", "05", "08", "NA" },
        // Wildcards: "?" stands for a digit, "~" for any character; the call's character is shown.
        { "FT5WA", d2020, 0, "FT5W", "FT5W", "39", "68", "AF" },
        { "FT4XK", d2020, 0, "FT5X", "FT4X" },
        { "KC4USV", d2020, 0, "CE9", "KC4U", "12", "67", "AN" },
        // Menu key addressed in the call text.
        { "VP8-2", d2020, 0, "VP8O", "VP8", "13", "73", "SA" },
        // Earlier entity up to its last day, the entity of the record from the day after.
        { "V51AS", tag(28, 2, 1994), 0, "ZS9", "V5", "38", "57", "AF" },
        { "V51AS", tag(1, 3, 1994), 0, "V5", "V5" },
        { "PJ7AA", tag(9, 10, 2010), 0, "PJ7-", "PJ7" },
        { "PJ7AA", tag(10, 10, 2010), 0, "PJ7", "PJ7" },
        // Validity window: the day before the start fails the date test.
        { "4O3A", tag(27, 6, 2006), 2, "4O", nullptr },
        { "4O3A", tag(28, 6, 2006), 0, "4O", "4O", "15", "28", "EU" },
        // A record prefix ending in "-" is shown without it.
        { "PJ7-", tag(1, 1, 2000), 0, "PJ7-", "PJ7" },
        { "PJ7-", tag(10, 10, 2010), 2, "PJ7-", nullptr },
        // Redirection to another prefix's entity keeps the own prefix.
        { "4U1VIC", d2020, 0, "OE", "4U1V", "15", "28", "EU" },
        { "ZZ1ZZ", d2020, 1, "", "" },
        { "", d2020, 1, "", "" },
    };
    ToPrefix.setGlobPrefixMenue(false);
    TdbPrefix db(ePrefix);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(
            std::string(f.call) + " " + ToDates.DateToDateString(f.datum, DatePictureYYYY).toStdString());
        bool mm = true;
        const uint8_t r = db.FindePrefix(QString::fromLatin1(f.call), f.datum, nullptr, mm);
        ASSERT_EQ(r, f.ergebnis);
        EXPECT_FALSE(mm);
        if (r == 1)
            continue;
        EXPECT_EQ(db.DXCC(), QString::fromLatin1(f.dxcc));
        if (f.anzeige) {
            EXPECT_EQ(db.Prefix(), QString::fromLatin1(f.anzeige));
        }
        if (f.waz) {
            EXPECT_EQ(db.WAZ(), QString::fromLatin1(f.waz));
            EXPECT_EQ(db.ITU(), QString::fromLatin1(f.itu));
            EXPECT_EQ(db.Continent(), QString::fromLatin1(f.kont));
        }
    }
}

TEST_F(PrefixAufloesungTest, MissingDateMeansTodayInUtc)
{
    TdbPrefix db(ePrefix);
    bool mm = false;
    // Today (15 June 2024) Walvis Bay is history.
    EXPECT_EQ(db.FindePrefix(QStringLiteral("V51AS"), 0, nullptr, mm), 0);
    EXPECT_EQ(db.DXCC(), QStringLiteral("V5"));
    EXPECT_EQ(db.FindePrefixHeute(QStringLiteral("4O3A"), false), 0);
    EXPECT_EQ(db.FindePrefixHeute(QString(), false), 1);
}

TEST_F(PrefixAufloesungTest, RangeBelowTheLowerBoundIsNotFound)
{
    TdbPrefix db(ePrefix);
    ASSERT_TRUE(db.FindeNr(QStringLiteral("DR")));
    db.SetVonChar(u'E');
    ASSERT_TRUE(db.Change());
    bool mm = false;
    EXPECT_EQ(db.FindePrefix(QStringLiteral("DC1ABC"), tag(1, 1, 2020), nullptr, mm), 1);
    EXPECT_EQ(db.FindePrefix(QStringLiteral("DF1ABC"), tag(1, 1, 2020), nullptr, mm), 0);
    EXPECT_EQ(db.Prefix(), QStringLiteral("DF1"));
}

// The memo keeps the record it resolved: a repeat after the caller moved the accessor shows the
// entity again, not whatever the buffer held.
TEST_F(PrefixAufloesungTest, RepeatedLookupAnswersWithItsOwnRecord)
{
    TdbPrefix db(ePrefix);
    bool mm = false;
    ASSERT_EQ(db.FindePrefix(QStringLiteral("dl1abc"), tag(1, 1, 2020), nullptr, mm), 0);
    ASSERT_TRUE(db.FindeNr(QStringLiteral("KH6"))); // navigation without the memo
    EXPECT_EQ(db.DXCC(), QStringLiteral("KH6"));
    EXPECT_EQ(db.FindePrefix(QStringLiteral("DL1ABC"), tag(1, 1, 2020), nullptr, mm), 0);
    EXPECT_EQ(db.DXCC(), QStringLiteral("DL"));
    EXPECT_EQ(db.Prefix(), QStringLiteral("DL1"));

    // The same holds for the keyed memo lookups.
    ASSERT_TRUE(db.FindePrefixMenue(QStringLiteral("VP8"), QStringLiteral("2")));
    ASSERT_TRUE(db.FindeNr(QStringLiteral("KH6")));
    ASSERT_TRUE(db.FindePrefixMenue(QStringLiteral("VP8"), QStringLiteral("2")));
    EXPECT_EQ(db.DXCC(), QStringLiteral("VP8O"));
    EXPECT_EQ(db.FindeDXCC(QStringLiteral("FT5W"), false), 0);
    ASSERT_TRUE(db.FindeNr(QStringLiteral("KH6")));
    EXPECT_EQ(db.FindeDXCC(QStringLiteral("FT5W"), false), 0);
    EXPECT_EQ(db.DXCC(), QStringLiteral("FT5W"));
}

// A deleted entity's sub-prefix below a current prefix: in its own time it answers, later the
// next shorter prefix valid on the date does. Without one the answer stays "not valid then" with
// the longest record that was. The index and the plain SQL search agree.
TEST_F(PrefixAufloesungTest, ADeletedSubPrefixGivesWayToTheNextShorterValidPrefix)
{
    schreibe({
        { "4X", "4X", "", "20", "39", "AS", "Israel", 0, 0, "", 0, "", 0, 0, "", 336, 'H' },
        { "4X1", "ZC6", "", "20", "39", "AS", "Palestine", 0, tag(14, 5, 1948), "", 0, "", 0, 0, "", 196 },
        { "ZS", "ZS", "", "38", "57", "AF", "South Africa", 0, 0, "", 0, "", 0, 0, "", 462, 'H' },
        { "ZS1", "ZS0", "", "38", "57", "AF", "Penguin Is.", 0, tag(28, 2, 1994), "", 0, "", 0, 0, "", 493 },
        // The shorter prefix starts only after the longer one ended: a gap between the two.
        { "9M", "9M2", "", "28", "54", "AS", "West Malaysia", tag(16, 9, 1963), 0, "", 0, "", 0, 0, "", 299,
            'H' },
        { "9M2", "VS2", "", "28", "54", "AS", "Malaya", 0, tag(31, 8, 1963), "", 0, "", 0, 0, "", 155 },
        // Two deleted levels: the current entity lies two prefixes further up.
        { "KS", "K", "", "", "", "", "", 0, 0, "", 0, "", 0, 0, "K" },
        { "KS4", "KS4", "", "07", "11", "NA", "Serrana Bank", 0, tag(16, 9, 1981), "", 0, "", 0, 0, "", 228 },
        { "KS4B", "KS4B", "", "07", "11", "NA", "Serrana Bank B", 0, tag(1, 1, 1970), "", 0, "", 0, 0, "",
            229 },
        // Both levels deleted, the longer one earlier.
        { "4O9", "4O9", "", "15", "28", "EU", "Old Montenegro", 0, tag(31, 12, 1999), "", 0, "", 0, 0, "",
            510 },
    });
    struct Fall
    {
        const char* call;
        int32_t datum; // 0: today
        uint8_t ergebnis;
        const char* dxcc;
        const char* anzeige;
        const char* land;
    };
    const Fall faelle[] = {
        { "4X1AB", 0, 0, "4X", "4X", "Israel" },
        { "4X1AB", tag(15, 5, 1948), 0, "4X", "4X", "Israel" },
        { "4X1AB", tag(14, 5, 1948), 0, "ZC6", "4X1", "Palestine" },
        { "4X4AB", 0, 0, "4X", "4X", "Israel" },
        { "ZS1ABC", 0, 0, "ZS", "ZS1", "South Africa" },
        { "ZS1ABC/P", 0, 0, "ZS", "ZS1", "South Africa" },
        { "ZS1ABC", tag(1, 1, 1990), 0, "ZS0", "ZS1", "Penguin Is." },
        { "ZS6ABC", 0, 0, "ZS", "ZS6", "South Africa" },
        { "9M2ABC", 0, 0, "9M2", "9M", "West Malaysia" },
        { "9M2ABC", tag(1, 1, 1960), 0, "VS2", "9M2", "Malaya" },
        // Between Malaya's end and West Malaysia's start no entity was valid: the longest stays.
        { "9M2ABC", tag(10, 9, 1963), 2, "VS2", "9M2", "Malaya" },
        // The redirection of the shorter prefix is followed as for any hit; its zones stay.
        { "KS4ABC", 0, 0, "K", "KS4", "United States" },
        { "KS4BAB", tag(1, 1, 1975), 0, "KS4", "KS4", "Serrana Bank" },
        { "KS4BAB", 0, 0, "K", "KS4", "United States" },
        { "KS4BAB", tag(1, 1, 1965), 0, "KS4B", "KS4B", "Serrana Bank B" },
        // Nothing valid in 2005: the longest record that failed the date test is in the buffer.
        { "4O9A", tag(1, 1, 2005), 2, "4O9", "4O9", "Old Montenegro" },
        { "4O9A", tag(1, 1, 2007), 0, "4O", "4O", "Montenegro" },
        // A deleted entity's own main record gives way as well where a shorter prefix is valid.
        { "ZS9AB", 0, 0, "ZS", "ZS9", "South Africa" },
        { "ZS9AB", tag(1, 1, 1990), 0, "ZS9", "ZS9", "Walvis Bay" },
        // An entity key with "-" is no call: it keeps its own record outside its time.
        { "PJ7-", tag(10, 10, 2010), 2, "PJ7-", "PJ7-", "Sint Maarten (old)" },
    };
    ToPrefix.setGlobPrefixMenue(false);
    for (const bool nurSQL : { false, true }) {
        TdbPrefix db(ePrefix);
        db.setNurSQL(nurSQL);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.call) + " "
                + (f.datum ? ToDates.DateToDateString(f.datum, DatePictureYYYY).toStdString() : "heute")
                + (nurSQL ? " SQL" : " Index"));
            bool mm = true;
            ASSERT_EQ(db.FindePrefix(QString::fromLatin1(f.call), f.datum, nullptr, mm), f.ergebnis);
            EXPECT_FALSE(mm);
            EXPECT_EQ(db.DXCC(), QString::fromLatin1(f.dxcc));
            EXPECT_EQ(db.Prefix(), QString::fromLatin1(f.anzeige));
            EXPECT_EQ(db.Country(), QString::fromLatin1(f.land));
            // The memo answers a repeat with the same record.
            ASSERT_EQ(db.FindePrefix(QString::fromLatin1(f.call), f.datum, nullptr, mm), f.ergebnis);
            EXPECT_EQ(db.DXCC(), QString::fromLatin1(f.dxcc));
        }
    }
}

// Without a shorter prefix the deleted entity's record answers "not valid then", as before.
TEST_F(PrefixAufloesungTest, ADeletedPrefixWithoutAShorterOneStaysNotValid)
{
    TdbPrefix db(ePrefix);
    bool mm = false;
    EXPECT_EQ(db.FindePrefix(QStringLiteral("ZS9AB"), 0, nullptr, mm), 2);
    EXPECT_EQ(db.DXCC(), QStringLiteral("ZS9"));
    EXPECT_EQ(db.Country(), QStringLiteral("Walvis Bay"));
    EXPECT_EQ(db.FindePrefix(QStringLiteral("ZS9AB"), tag(1, 1, 1990), nullptr, mm), 0);
    EXPECT_EQ(db.DXCC(), QStringLiteral("ZS9"));
    EXPECT_EQ(db.FindePrefixHeute(QStringLiteral("ZS9AB"), false), 2);
}

// A whole call's record (istPref "N") answers that call, also as a portable one, but not a longer
// call beginning with it: that one goes on to its prefix.
TEST_F(PrefixAufloesungTest, AWholeCallsRecordAnswersThatCallOnly)
{
    schreibe({
        { "ZD8", "ZD8", "", "36", "66", "AF", "Ascension I.", 0, 0, "", 0, "", 0, 0, "", 205, 'H' },
        { "ZD8AB", "G", "", "14", "27", "EU", "England", 0, 0, "", 0, "", 0, 0, "", 223, ' ', "", 'N' },
        // The same text as a prefix record matches longer calls, as every prefix does.
        { "ZD8X", "G", "", "14", "27", "EU", "England", 0, 0, "", 0, "", 0, 0, "", 223, ' ', "", 'J' },
    });
    struct Fall
    {
        const char* call;
        const char* dxcc;
        const char* anzeige;
    };
    const Fall faelle[] = {
        { "ZD8AB", "G", "ZD8AB" },
        { "zd8ab/p", "G", "ZD8AB" },
        { "ZD8AB/MM", "G", "ZD8AB" },
        { "ZD8ABC", "ZD8", "ZD8" },
        { "ZD8ABC/P", "ZD8", "ZD8" },
        { "ZD8A", "ZD8", "ZD8" },
        { "ZD8XYZ", "G", "ZD8X" },
    };
    ToPrefix.setGlobPrefixMenue(false);
    for (const bool nurSQL : { false, true }) {
        TdbPrefix db(ePrefix);
        db.setNurSQL(nurSQL);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.call) + (nurSQL ? " SQL" : " Index"));
            bool mm = true;
            ASSERT_EQ(db.FindePrefix(QString::fromLatin1(f.call), tag(1, 1, 2020), nullptr, mm), 0);
            EXPECT_EQ(db.DXCC(), QString::fromLatin1(f.dxcc));
            EXPECT_EQ(db.Prefix(), QString::fromLatin1(f.anzeige));
        }
    }
}

// A call with a slash counts for the entity its deciding part names, wherever that part stands;
// designators behind the call name none, a single digit is the call area the call is read in, and
// one letter that is a prefix of its own names the entity the station works from. A whole
// call's record with a slash of its own answers that call, and a part that names no entity
// leaves the call to its start.
TEST_F(PrefixAufloesungTest, ThePartThatNamesTheEntityDecidesWhereverItStands)
{
    schreibe({
        { "EA", "EA", "", "14", "37", "EU", "Spain", 0, 0, "", 0, "", 0, 0, "", 281, 'H' },
        { "EA8", "EA8", "", "33", "36", "AF", "Canary Is.", 0, 0, "", 0, "", 0, 0, "", 29, 'H' },
        { "VP2V", "VP2V", "", "08", "11", "NA", "British Virgin Is.", 0, 0, "", 0, "", 0, 0, "", 65, 'H' },
        { "F", "F", "", "14", "27", "EU", "France", 0, 0, "", 0, "", 0, 0, "", 227, 'H' },
        { "KH1", "KH1", "", "31", "61", "OC", "Baker & Howland Is.", 0, 0, "", 0, "", 0, 0, "", 20, 'H' },
        // A call area with zones of its own.
        { "W6", "K", "", "03", "06", "NA", "United States", 0, 0, "", 0, "", 0, 0, "", 291 },
        { "UA", "UA", "", "16", "29", "EU", "European Russia", 0, 0, "", 0, "", 0, 0, "", 54, 'H' },
        { "UA9", "UA9", "", "17", "30", "AS", "Asiatic Russia", 0, 0, "", 0, "", 0, 0, "", 15, 'H' },
        { "KH6B/6", "K", "", "03", "06", "NA", "United States", 0, 0, "", 0, "", 0, 0, "", 291, ' ', "",
            'N' },
    });
    struct Fall
    {
        const char* call;
        uint8_t ergebnis;
        const char* dxcc;
        const char* anzeige;
        const char* waz = nullptr;
        int32_t datum = 0; // 0: 1 Jan 2020
    };
    const Fall faelle[] = {
        // The issue's calls and their mirror images.
        { "W1AW/KH6", 0, "KH6", "KH6", "31" },
        { "w1aw/kh6", 0, "KH6", "KH6" },
        { "KH6/W1AW", 0, "KH6", "KH6" },
        { "DL2XYZ/EA8", 0, "EA8", "EA8", "33" },
        { "EA8/DL2XYZ", 0, "EA8", "EA8" },
        { "VP2V/W1AW", 0, "VP2V", "VP2V" },
        { "W1AW/VP2V", 0, "VP2V", "VP2V" },
        // Designators around the parts.
        { "W1AW/KH6/P", 0, "KH6", "KH6" },
        { "W1AW/P/KH6", 0, "KH6", "KH6" },
        { "DL2XYZ/EA8/QRP", 0, "EA8", "EA8" },
        { "VP2V/W1AW/P", 0, "VP2V", "VP2V" },
        { "DL/F5XYZ/P", 0, "DL", "DL" },
        { "DL2XYZ/EA", 0, "EA", "EA" },
        { "F/DL1ABC", 0, "F", "F" },
        // The home call counts: designators, a run of three letters.
        { "W1AW/P", 0, "K", "W1", "05" },
        { "W1AW/M", 0, "K", "W1" },
        { "W1AW/MM", 0, "K", "W1" },
        { "W1AW/AM", 0, "K", "W1" },
        { "W1AW/QRP", 0, "K", "W1" },
        { "W1AW/A", 0, "K", "W1" },
        // One letter that is a prefix of its own, also portable; not where it belongs to a
        // prefix of two parts or is no prefix in the table.
        { "DL1ABC/F", 0, "F", "F" },
        { "DL1ABC/F/P", 0, "F", "F" },
        { "dl1abc/f", 0, "F", "F" },
        { "W1AW/K", 0, "K", "K" },
        { "W1AW/G", 0, "K", "W1" },
        { "DL1ABC/B", 0, "DL", "DL1" },
        { "DL1ABC/U", 0, "DL", "DL1" },
        { "W1AW/XYZ", 0, "K", "W1" },
        // A prefix-like part that names no entity: the call is read from its start.
        { "W1AW/Q1", 0, "K", "W1" },
        // A single digit: the call is read in that call area, which may be another entity's.
        { "W1AW/4", 0, "K", "W4", "05" },
        { "4/W1AW", 0, "K", "W4" },
        { "W1AW/6", 0, "K", "W6", "03" },
        { "W1AW/6/P", 0, "K", "W6", "03" },
        // A US possession's call: the digit is a district of the mainland, not another possession.
        { "KH6ABC/1", 0, "K", "W1" },
        { "UA1ABC/9", 0, "UA9", "UA9", "17" },
        { "UA1ABC/9/P", 0, "UA9", "UA9", "17" },
        { "9/UA1ABC", 0, "UA9", "UA9" },
        { "UA9ABC/1", 0, "UA", "UA1", "16" },
        { "UA9ABC/9", 0, "UA9", "UA9" },
        { "DL1ABC/5", 0, "DL", "DL5" },
        // A leading blank or tab and trailing ones are no part of the call.
        { " UA1ABC/9", 0, "UA9", "UA9" },
        { "\tW1AW/KH6 ", 0, "KH6", "KH6" },
        { "\t dl1abc", 0, "DL", "DL1" },
        // A whole call's record with its slash, also portable.
        { "KH6B/6", 0, "K", "KH6B/6", "03" },
        { "KH6B/6/P", 0, "K", "KH6B/6", "03" },
        { "KH6B/P", 0, "KH6", "KH6" },
        // The deciding part's entity on the QSO's date.
        { "DL2XYZ/ZS9", 0, "ZS9", "ZS9", nullptr, tag(1, 1, 1990) },
        { "DL2XYZ/ZS9", 2, "ZS9", "ZS9", nullptr, tag(1, 1, 2000) },
    };
    ToPrefix.setGlobPrefixMenue(false);
    for (const bool nurSQL : { false, true }) {
        TdbPrefix db(ePrefix);
        db.setNurSQL(nurSQL);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.call) + (nurSQL ? " SQL" : " Index"));
            const int32_t datum = f.datum ? f.datum : tag(1, 1, 2020);
            bool mm = true;
            ASSERT_EQ(db.FindePrefix(QString::fromLatin1(f.call), datum, nullptr, mm), f.ergebnis);
            EXPECT_FALSE(mm);
            EXPECT_EQ(db.DXCC(), QString::fromLatin1(f.dxcc));
            EXPECT_EQ(db.Prefix(), QString::fromLatin1(f.anzeige));
            if (f.waz) {
                EXPECT_EQ(db.WAZ(), QString::fromLatin1(f.waz));
            }
            // The memo answers a repeat with the same record.
            ASSERT_EQ(db.FindePrefix(QString::fromLatin1(f.call), datum, nullptr, mm), f.ergebnis);
            EXPECT_EQ(db.DXCC(), QString::fromLatin1(f.dxcc));
        }
    }
    // Today's resolution, as the call search asks it.
    TdbPrefix heute(ePrefix);
    ASSERT_EQ(heute.FindePrefixHeute(QStringLiteral("W1AW/KH6"), false), 0);
    EXPECT_EQ(heute.DXCC(), QStringLiteral("KH6"));
}

// Two wildcard records that answer each other: the retries stop at the call's length.
TEST_F(PrefixAufloesungTest, WildcardRetriesAreBounded)
{
    schreibe({ { "AB~~", "XX", "", "", "", "", "Loop" } });
    TdbPrefix db(ePrefix);
    bool mm = false;
    EXPECT_EQ(db.FindePrefix(QStringLiteral("ABC"), tag(1, 1, 2020), nullptr, mm), 1);
    EXPECT_EQ(db.FindePrefix(QStringLiteral("ABCDEFGHIJ"), tag(1, 1, 2020), nullptr, mm), 1);
    EXPECT_EQ(TdbPrefix::MaxWildcardVersuche(QStringLiteral("ABC")), 3);
}

TEST_F(PrefixAufloesungTest, MenuPrefixTakesTheDefaultWhileTheSwitchIsOff)
{
    int gezeigt = 0;
    BaseHooks::ScopedSeam<&TPrefAuswahl::ModalErsatz> auswahl([&](TPrefAuswahl&) {
        ++gezeigt;
        return 2;
    });
    TdbPrefix db(ePrefix);
    bool mm = true;
    ToPrefix.setGlobPrefixMenue(false);
    ASSERT_EQ(db.FindePrefix(QStringLiteral("VP8ABC"), tag(1, 1, 2020), nullptr, mm), 0);
    EXPECT_EQ(gezeigt, 0);
    EXPECT_FALSE(mm);
    EXPECT_EQ(db.DXCC(), QStringLiteral("VP8"));
    EXPECT_EQ(db.Country(), QStringLiteral("Falkland Is."));
    // FindePrefixHeute with Menue false switches it off for the call only.
    ToPrefix.setGlobPrefixMenue(true);
    EXPECT_EQ(db.FindePrefixHeute(QStringLiteral("VP8XYZ"), false), 0);
    EXPECT_EQ(gezeigt, 0);
    EXPECT_TRUE(ToPrefix.GlobPrefixMenue());
    // With a QSO nobody is asked.
    EXPECT_EQ(db.FindePrefix(QStringLiteral("VP8QQQ"), tag(1, 1, 2020), &db, mm), 0);
    EXPECT_EQ(gezeigt, 0);
    EXPECT_FALSE(mm);
}

TEST_F(PrefixAufloesungTest, MenuPrefixAsksWhileTheSwitchIsOn)
{
    int gezeigt = 0;
    BaseHooks::ScopedSeam<&TPrefAuswahl::ModalErsatz> auswahl([&](TPrefAuswahl& dlg) {
        ++gezeigt;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Auswahl DXCC"));
        EXPECT_EQ(dlg.lQSO1->text(), QStringLiteral("VP8"));
        EXPECT_TRUE(dlg.ltext1->isHidden());
        dlg.WaehleZeile(dlg.Zeile(2));
        return dlg.result();
    });
    TdbPrefix db(ePrefix);
    bool mm = false;
    ASSERT_EQ(db.FindePrefix(QStringLiteral("VP8ABC"), tag(1, 1, 2020), nullptr, mm), 0);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_TRUE(mm);
    EXPECT_EQ(db.DXCC(), QStringLiteral("VP8O"));
    EXPECT_EQ(db.Prefix(), QStringLiteral("VP8"));
    // Cancel leaves the default entry.
    BaseHooks::ScopedSeam<&TPrefAuswahl::ModalErsatz> abbrechen([&](TPrefAuswahl&) {
        ++gezeigt;
        return 2;
    });
    ASSERT_EQ(db.FindePrefix(QStringLiteral("VP8XYZ"), tag(1, 1, 2020), nullptr, mm), 0);
    EXPECT_EQ(gezeigt, 2);
    EXPECT_FALSE(mm);
    EXPECT_EQ(db.DXCC(), QStringLiteral("VP8"));
}

TEST_F(PrefixAufloesungTest, WithoutAChooserTheMenuPrefixTakesItsDefaultAsIfCancelled)
{
    // A chooser of its own answers the question as the program's dialog would.
    struct Auswahl : IDxccAuswahl
    {
        QStringList fragen;
        std::optional<TPrefix> antwort;
        std::optional<TPrefix> waehle(const QString& aPref, const QString&, const QString&, const QString&,
            const QString&, int32_t) override
        {
            fragen << aPref;
            return antwort;
        }
    } auswahl;
    TdbPrefix db(ePrefix);
    bool mm = false;
    {
        DxccAuswahlHook::Scoped ohne(nullptr);
        ASSERT_EQ(db.FindePrefix(QStringLiteral("VP8ABC"), tag(1, 1, 2020), nullptr, mm), 0);
        EXPECT_FALSE(mm);
        EXPECT_EQ(db.DXCC(), QStringLiteral("VP8"));
    }
    {
        DxccAuswahlHook::Scoped eigene(&auswahl);
        TdbPrefix gewaehlt(ePrefix);
        ASSERT_TRUE(gewaehlt.FindePrefixMenue(QStringLiteral("VP8"), QStringLiteral("2")));
        auswahl.antwort = gewaehlt.GetRecPrefix();
        // Another call: a repeated one is answered from the accessor's own record.
        ASSERT_EQ(db.FindePrefix(QStringLiteral("VP8XYZ"), tag(1, 1, 2020), nullptr, mm), 0);
        EXPECT_TRUE(mm);
        EXPECT_EQ(db.DXCC(), gewaehlt.DXCC());
        EXPECT_EQ(auswahl.fragen, QStringList { QStringLiteral("VP8") });
    }
    // The program's dialog is back after the scope.
    EXPECT_EQ(DxccAuswahlHook::get(), &TPrefAuswahl::auswahl());
}

TEST_F(PrefixAufloesungTest, GivenDxccKeyChoosesWithoutDialog)
{
    int gezeigt = 0;
    BaseHooks::ScopedSeam<&TPrefAuswahl::ModalErsatz> auswahl([&](TPrefAuswahl&) {
        ++gezeigt;
        return 2;
    });
    TdbPrefix db(ePrefix);
    ASSERT_TRUE(db.FindePrefixMenue(QStringLiteral("VP8"), QStringLiteral("-")));
    EXPECT_TRUE(WaehleDXCC(db, QString(), QString(), QString(), QStringLiteral("VP8S"), tag(1, 1, 1999)));
    EXPECT_EQ(db.DXCC(), QStringLiteral("VP8S"));
    EXPECT_EQ(gezeigt, 0);
    ToPrefix.setGlobPrefixMenue(false);
    ASSERT_TRUE(db.FindePrefixMenue(QStringLiteral("VP8"), QStringLiteral("2")));
    EXPECT_FALSE(WaehleDXCC(db, QString(), QString(), QString(), QStringLiteral("XX"), tag(1, 1, 1999)));
    EXPECT_EQ(db.DXCC(), QStringLiteral("VP8"));
    EXPECT_EQ(gezeigt, 0);
}

TEST_F(PrefixAufloesungTest, ChoiceDialogListsTheEntitiesOfThePrefix)
{
    TdbPrefix db(ePrefix);
    ToPrefix.setGlobPrefixMenue(false);
    TPrefAuswahl dlg(QStringLiteral("VP8"), QStringLiteral("VP8ABC"), QStringLiteral("Hans"),
        QStringLiteral("Stanley"), QString(), tag(1, 1, 2020));
    EXPECT_EQ(dlg.lQSO1->text(), QStringLiteral("VP8ABC  01.01.2020"));
    EXPECT_EQ(dlg.lQSO2->text(), QStringLiteral("Hans  Stanley"));
    EXPECT_TRUE(dlg.ltext3->isHidden());
    // The heading and the entities from menu key "1"; the default entry "-" is not listed.
    ASSERT_EQ(dlg.AnzahlZeilen(), 4);
    EXPECT_EQ(dlg.PA(1).dxcc, QStringLiteral("VP8G"));
    EXPECT_EQ(dlg.PA(3).dxcc, QStringLiteral("VP8S"));
    EXPECT_EQ(dlg.PA(3).Bemerk, QStringLiteral("Insel  (deleted)"));
    EXPECT_EQ(dlg.PA(2).Bemerk, QString());
    EXPECT_EQ(dlg.PA(2).itu, QStringLiteral("73"));

    EXPECT_FALSE(dlg.btnEndedk4->isEnabled());
    EXPECT_EQ(dlg.MarkierteZeile(), -1);
    // The heading can be highlighted but not chosen.
    dlg.MarkiereZeile(dlg.Zeile(0));
    EXPECT_TRUE(dlg.btnEndedk4->isEnabled());
    dlg.btnEndedk3Click();
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(dlg.ErgebnisPref(), nullptr);
    // Arrow keys wrap between the first and the last entity row.
    auto taste = [&](Qt::Key k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(dlg.Edit1, &e);
    };
    taste(Qt::Key_Up);
    EXPECT_EQ(dlg.MarkierteZeile(), 3);
    taste(Qt::Key_Down);
    EXPECT_EQ(dlg.MarkierteZeile(), 1);
    taste(Qt::Key_Up);
    EXPECT_EQ(dlg.MarkierteZeile(), 3);
    taste(Qt::Key_Up);
    EXPECT_EQ(dlg.MarkierteZeile(), 2);
    EXPECT_EQ(dlg.Zeile(2)->palette().color(QPalette::Window), QColor(0, 0, 128));
    dlg.btnEndedk4->click();
    EXPECT_EQ(dlg.result(), 1);
    ASSERT_NE(dlg.ErgebnisPref(), nullptr);
    EXPECT_EQ(dlg.ErgebnisPref()->DXCC(), QStringLiteral("VP8O"));
}

TEST_F(PrefixAufloesungTest, ChoiceDialogShowsAtMost29Entities)
{
    std::vector<std::string> menues;
    for (int i = 1; i <= 31; ++i)
        menues.push_back(std::to_string(i));
    {
        TdbPrefix db(ePrefix);
        for (const std::string& m : menues) {
            PrefixZeile z { "3Y", "3YX", m.c_str(), "38", "67", "AN", "Island" };
            fuelle(db, z);
            ASSERT_TRUE(db.Add());
        }
    }
    ToPrefix.setGlobPrefixMenue(false);
    TPrefAuswahl dlg(QStringLiteral("3Y"), QString(), QString(), QString(), QString(), tag(1, 1, 2020));
    EXPECT_EQ(dlg.AnzahlZeilen(), TPrefAuswahl::MaxZeilen);
    EXPECT_EQ(dlg.PA(30).Nr, 30);
}

TEST_F(PrefixAufloesungTest, EarlierAssignmentsForTheChoiceList)
{
    TdbPrefix db(ePrefix);
    ASSERT_TRUE(db.FindeNr(QStringLiteral("V5")));
    EXPECT_EQ(db.GetPrefDXCC(tag(1, 1, 1990)), QStringLiteral("ZS9"));
    ASSERT_TRUE(db.FindeNr(QStringLiteral("V5")));
    EXPECT_EQ(db.GetPrefDXCC(tag(1, 1, 2000)), QStringLiteral("V5"));
    ASSERT_TRUE(db.FindeNr(QStringLiteral("4O")));
    db.GetPref(tag(1, 1, 2000));
    EXPECT_EQ(db.Country(), QStringLiteral("not current"));
    EXPECT_EQ(db.DXCC(), QStringLiteral("4O"));
}

TEST_F(PrefixAufloesungTest, QslBureauSortKey)
{
    TdbPrefix db(ePrefix);
    EXPECT_EQ(db.GetQSLBureau(QStringLiteral("W1AW/P"), QString(), QStringLiteral("K"), true),
        QStringLiteral("K     W1      "));
    EXPECT_EQ(db.GetQSLBureau(QStringLiteral("K6ABC"), QStringLiteral("DL1ABC"), QStringLiteral("K"), true),
        QStringLiteral("DL    DL1ABC"));
    EXPECT_EQ(db.GetQSLBureau(QStringLiteral("K6ABC"), QStringLiteral("DL1ABC"), QStringLiteral("K"), false),
        QStringLiteral("DL"));
    // From now on nobody is asked to choose.
    EXPECT_FALSE(ToPrefix.GlobPrefixMenue());
}

TEST_F(PrefixAufloesungTest, CachedAdifNumberAndCountry)
{
    TdbPrefix db(ePrefix);
    EXPECT_EQ(db._FindeADIFNrCache(QStringLiteral("FT5W")), QStringLiteral("41"));
    EXPECT_EQ(
        db._FindeADIFNrCache(QStringLiteral(" FT5W ")), QStringLiteral("41")); // from the cache, same form
    EXPECT_EQ(db.FindeCountryCache(QStringLiteral("FT5W")), QStringLiteral("Crozet I."));
    EXPECT_EQ(db.FindeCountryCache(QStringLiteral("JW")), QStringLiteral("Svalboard / Bear Isl."));
    EXPECT_EQ(db._FindeADIFNrCache(QStringLiteral("JW")), QStringLiteral("259"));
    EXPECT_EQ(*ToPrefix.TSCacheAdifCountry(false),
        (QStringList { "FT5W; 41;Crozet I.", "JW;259;Svalboard / Bear Isl." }));
    // A key that sorts before another entity's records is no entity of its own.
    EXPECT_EQ(db.FindeDXCC(QStringLiteral("FT"), false), 1);
    EXPECT_EQ(db._FindeADIFNrCache(QStringLiteral("FT")), QString());
    EXPECT_EQ(db.FindeCountryCache(QStringLiteral("QQ")), QString());
    EXPECT_EQ(ToPrefix.TSCacheAdifCountry(false)->size(), 2);
    EXPECT_FALSE(db.FindeDXCCPrefix(QString(), QString()));
}

TEST_F(PrefixAufloesungTest, KeyedLookups)
{
    TdbPrefix db(ePrefix);
    ASSERT_TRUE(db.FindeADIF(206));
    EXPECT_EQ(db.DXCC(), QStringLiteral("OE")); // the main record is preferred
    ASSERT_TRUE(db.SearchADIF(238));
    EXPECT_EQ(db.DXCC(), QStringLiteral("VP8O"));
    EXPECT_FALSE(db.SearchADIF(999));
    ASSERT_TRUE(db.FindeDXCCPrefix(QStringLiteral("KH6"), QStringLiteral("KH6")));
    EXPECT_TRUE(db.IstDeleted() == false);
    ASSERT_TRUE(db.FindeNr(QStringLiteral("ZS9")));
    EXPECT_TRUE(db.IstDeleted());
    ASSERT_TRUE(db.FindeNr(QStringLiteral("4O")));
    db.SetSeit(tag(16, 6, 2024));
    EXPECT_TRUE(db.IstDeleted()); // valid only from tomorrow
}

TEST_F(PrefixAufloesungTest, EntityLists)
{
    QStringList ts;
    ToPrefix.getPrefixListe(ts, false, true, false, false);
    ts.sort();
    EXPECT_TRUE(ts.contains(QStringLiteral("DL;Fed. Rep. of Germany;")));
    EXPECT_TRUE(ts.contains(QStringLiteral("VP8O;South Orkney Is.;")));
    EXPECT_FALSE(ts.contains(QStringLiteral("ZS9;Walvis Bay;(-)"))); // not a main record
    int pos = -1;
    EXPECT_TRUE(ToPrefix.FindeInPrefixListe(QStringLiteral(" DL "), ts, false, pos));
    EXPECT_EQ(ts.at(pos), QStringLiteral("DL;Fed. Rep. of Germany;"));
    EXPECT_FALSE(ToPrefix.FindeInPrefixListe(QStringLiteral("D"), ts, false, pos));
    // With deleted entities: the entity records whose prefix is their key.
    QStringList mit;
    ToPrefix.getPrefixListe(mit, true, true, false, false);
    EXPECT_TRUE(mit.contains(QStringLiteral("ZS9;Walvis Bay;(-)")));
    EXPECT_TRUE(mit.contains(QStringLiteral("PJ7-;Sint Maarten (old);(-)")));
}

} // namespace
