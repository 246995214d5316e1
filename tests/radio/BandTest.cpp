// Band table: band edges, codes and indexes, band names in every format, typed names, frequency
// names, Cabrillo names and the shortened band-list text.
#include "RadioTestSupport.h"
#include "radio/ToBaender.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Exercises the band table through one const reference to ToBaender: each test holds literal
// inputs with the expected answers, or walks all the table's entries, and compares what the
// lookups return. A band's one-letter code ties the lookups together: frequencies, typed names and
// Cabrillo names are turned into a code, and codes into indexes, names and frequencies. A blank
// code, index -1, frequency 0 or an empty text means that no band was found, while some name
// formats give question marks or padding instead. The tests share no state of their own and need
// no order among themselves.
const TToBaender& baender()
{
    return ToBaender;
}

// Widens a char through Latin-1, so that the case tables can hold plain literals while the lookups
// are still called and compared with QChar.
QChar ch(char c)
{
    return QLatin1Char(c);
}

} // namespace

TEST(BandTable, CodesAndIndexes)
{
    // A letter's position in this string is the band's index, so moving one letter shifts the
    // expected indexes below: k stands at 10, e at 17, a at 22. The order runs from the highest
    // frequency, t, down to the lowest, r.
    EXPECT_EQ(baender().alleBaender(), QLatin1String("tsqponmxlykujihgfedcvbawr"));
    EXPECT_EQ(baender().MinIndex(), 0);
    EXPECT_EQ(baender().MaxIndex(), 24);

    // Indexes outside 0 to 24 on either side must give the blank code: 25 is the first one past
    // the end, -1 is what the reverse lookup returns for an unknown code.
    struct Case
    {
        int index;
        char code;
    } cases[] = {
        { 0, 't' },
        { 10, 'k' },
        { 17, 'e' },
        { 22, 'a' },
        { 24, 'r' },
        { 25, ' ' },
        { -1, ' ' },
        { 1000, ' ' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(baender().Index2BandCode(c.index), ch(c.code));
    }

    // The reverse direction is case-sensitive, so 'A' is unknown although 'a' is index 22. '0',
    // which the name lookups use for all bands together, has no index either.
    struct Back
    {
        char code;
        int index;
    } back[] = {
        { 'a', 22 },
        { 't', 0 },
        { 'r', 24 },
        { 'e', 17 },
        { 'z', -1 },
        { ' ', -1 },
        { '0', -1 },
        { 'A', -1 },
    };
    for (const Back& b : back) {
        SCOPED_TRACE(b.code);
        EXPECT_EQ(baender().BandCode2Index(ch(b.code)), b.index);
        // Both functions must agree for known and unknown codes alike.
        EXPECT_EQ(baender().BandC2Index(ch(b.code)), b.index);
    }
    EXPECT_TRUE(baender().Mitband(ch('a')));
}

TEST(BandTable, ConsistentData)
{
    const TarrDk5Band& t = baender().arrBaender();
    QSet<QChar> codes;
    QSet<QString> altNamen;
    for (int i = 0; i < 25; ++i) {
        const TDk5Band& b = t[i];
        SCOPED_TRACE(b.sName.toStdString());
        // A repeated code would collapse in the set, so the size of 25 checked after the loop
        // proves that no two bands share one.
        codes.insert(b.cCode);
        // Region 1 limits are the active ones for the whole run.
        EXPECT_EQ(b.dFreqMin, b.dFreqMin1);
        EXPECT_EQ(b.dFreqMax, b.dFreqMax1);
        EXPECT_LT(b.dFreqMin, b.dFreqMax);
        if (i > 0) {
            // Entries descend in frequency, so each upper limit must lie strictly below the lower
            // limit of the entry before it. A frequency can then fall into at most one range, and
            // the direction of a search cannot change its result.
            EXPECT_LT(b.dFreqMax, t[i - 1].dFreqMin) << "active ranges overlap or are out of order";
        }
        // Set at the first empty slot; a name found after it is a gap in the list and fails the
        // test.
        bool leer = false;
        for (const QString& alt : b.sNameAlt) {
            if (alt.isEmpty()) {
                leer = true;
                continue;
            }
            EXPECT_FALSE(leer) << "slots are filled from the first on";
            // Stored names are upper case without outer blanks. Typed names are found in either
            // case and with blanks around them, so an entry stored in another form could be
            // missed.
            EXPECT_EQ(alt, alt.toUpper());
            EXPECT_EQ(alt, alt.trimmed());
            // The set spans all bands, because a name listed under two of them would make the
            // typed-name lookup depend on the search order. A repeat within one band fails too.
            EXPECT_FALSE(altNamen.contains(alt)) << qPrintable(alt) << " names two bands";
            altNamen.insert(alt);
        }
    }
    EXPECT_EQ(codes.size(), 25);
    EXPECT_EQ(t[1].sNameAlt[19], QLatin1String("1,25C")); // the 1.2 cm entry fills all 20 slots
}

TEST(BandTable, FrequencyToCode)
{
    // Most cases sit in pairs around a band edge: 14.0 and 14.35 still belong to e, 13.9999 and
    // 14.3501 to no band. Zero and negative values get the blank code like any frequency between
    // bands.
    struct Case
    {
        double mhz;
        char code;
    } cases[] = {
        { 14.0, 'e' },
        { 13.9999, ' ' },
        { 14.35, 'e' },
        { 14.3501, ' ' },
        { 1.81, 'a' },
        { 1.809, ' ' },
        { 2.0, 'a' },
        { 3.5, 'b' },
        { 3.4999, ' ' },
        { 3.9, 'b' },
        { 3.95, ' ' },
        { 0.137, 'r' },
        { 0.1378, 'r' },
        { 0.1379, ' ' },
        { 0.0, ' ' },
        { -14.0, ' ' },
        { 7.0, 'c' },
        { 7.2, 'c' },
        { 7.25, ' ' },
        { 10.1, 'd' },
        { 10.099, ' ' },
        { 18.068, 'f' },
        { 18.1681, 'f' },
        { 21.45, 'g' },
        { 24.89, 'h' },
        { 24.889, ' ' },
        { 28.0, 'i' },
        { 29.7, 'i' },
        { 29.71, ' ' },
        { 50.0, 'j' },
        { 54.0, 'j' },
        { 69.8, 'u' },
        { 70.01, 'u' },
        { 144.0, 'k' },
        { 146.0, 'k' },
        { 146.1, ' ' },
        { 222.0, 'y' },
        { 430.0, 'l' },
        { 440.0, 'l' },
        { 902.0, 'x' },
        { 1240.0, 'm' },
        { 1296.0, 'm' },
        { 2310.0, ' ' },
        { 2320.0, 'n' },
        { 3400.0, 'o' },
        { 3475.0, 'o' },
        { 3480.0, ' ' },
        { 5650.0, 'p' },
        { 10000.0, 'q' },
        { 10368.0, 'q' },
        { 24000.0, 's' },
        { 47088.0, 't' },
        { 47200.0, 't' },
        { 47200.1, ' ' },
        // 60 m: the table's narrow range, then the wide rule with both ends inclusive.
        { 5.352, 'v' },
        { 5.3665, 'v' },
        { 5.3, 'v' },
        { 5.25, 'v' },
        { 5.45, 'v' },
        { 5.4501, ' ' },
        { 5.2499, ' ' },
        // 630 m: the band edge 472 kHz belongs to the band.
        { 0.472, 'w' },
        { 0.4721, 'w' },
        { 0.479, 'w' },
        { 0.4719, ' ' },
        { 0.4791, ' ' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mhz);
        EXPECT_EQ(baender().Freq2Code(c.mhz), ch(c.code));
    }
}

TEST(BandTable, EveryBandHoldsItsOwnFrequencies)
{
    for (const TDk5Band& b : baender().arrBaender()) {
        SCOPED_TRACE(b.sName.toStdString());
        // The representative frequency has to lie inside its own band, otherwise a band turned
        // into a frequency would not come back as the same band.
        EXPECT_EQ(baender().Freq2Code(b.dFreqWert), b.cCode);
        EXPECT_EQ(baender().Freq2Code(b.dFreqMax), b.cCode);
        if (b.cCode != QLatin1Char('v')) { // inside the 60 m rule
            // The stored minimum is exclusive and the maximum inclusive. An edge such as 14.0 is
            // accepted because the stored minimum lies a little below it; storing the exact edge
            // would drop it from the band.
            EXPECT_NE(baender().Freq2Code(b.dFreqMin), b.cCode);
        }
        const int i = baender().BandCode2Index(b.cCode);
        // The table entry, the lookup by index and the lookup by ADIF name must give exactly the
        // same value, hence the comparison without tolerance.
        EXPECT_EQ(baender().GetFreqWert(i), b.dFreqWert);
        EXPECT_EQ(baender().BandName2Freq(b.sNameADIF), b.dFreqWert);
    }
    EXPECT_EQ(baender().GetFreqWert(25), 0.0);
    EXPECT_EQ(baender().GetFreqWert(-1), 0.0);
}

TEST(BandTable, RepresentativeFrequencyForAMode)
{
    // Some pairs of band and mode have a frequency of their own: b gives 3.52 with mode a and 3.61
    // with mode b. The other pairs fall back to the band's general value, as b with c gives 3.5.
    // An unknown band gives 0 whatever the mode.
    struct Case
    {
        char band, mode;
        double mhz;
    } cases[] = {
        { 'b', 'a', 3.52 },
        { 'b', 'b', 3.61 },
        { 'e', 'b', 14.126 },
        { 'e', 'a', 14.0 },
        { 'b', 'c', 3.5 },
        { 'a', 'b', 1.815 },
        { 'z', 'a', 0.0 },
        { ' ', 'b', 0.0 },
        { 't', 'a', 47088.0 },
    };
    for (const Case& c : cases) {
        // The inner parentheses keep the commas in the braces from being read as separate macro
        // arguments. The braces build the text from single characters, such as "b/a".
        SCOPED_TRACE((std::string { c.band, '/', c.mode }));
        EXPECT_DOUBLE_EQ(baender().Code2Freq(ch(c.band), ch(c.mode)), c.mhz);
    }
}

TEST(BandNames, FrequencyToNameInEveryFormat)
{
    // The 5 and 4 character forms have a fixed width: short names are padded on the left, long
    // ones cut on the right. 144.3 gives "  2 m" and "  2m"; 222.1 turns "1.25 m" into "1.25 " and
    // "1.25m" into "1.25". Without a band they return blanks of the same width, so columns stay
    // aligned.
    struct Case
    {
        double mhz;
        enumBandname form;
        const char* name;
    } cases[] = {
        { 1.84, eBandnameNormal, "160 m" },
        { 1.84, eBandnameADIF, "160m" },
        { 1.84, eBandname5Zeichen, "160 m" },
        { 1.84, eBandName4Zeichen, "160m" },
        { 1.84, eBandnameOhneLZ, "160m" },
        { 1.84, eBandnameMitFrageZeichen, "160 m" },
        { 1.84, eBandnameMin, "160 m" },
        { 144.3, eBandname5Zeichen, "  2 m" },
        { 144.3, eBandName4Zeichen, "  2m" },
        { 144.3, eBandnameADIF, "2m" },
        { 144.3, eBandnameOhneLZ, "2m" },
        { 222.1, eBandname5Zeichen, "1.25 " },
        { 222.1, eBandName4Zeichen, "1.25" },
        { 222.1, eBandnameADIF, "1.25m" },
        { 222.1, eBandnameNormal, "1.25 m" },
        { 222.1, eBandnameOhneLZ, "1.25m" },
        { 47100, eBandnameNormal, "0.6cm" },
        { 47100, eBandName4Zeichen, "0.6c" },
        { 47100, eBandnameADIF, "6mm" },
        { 24100, eBandnameADIF, "1.25cm" },
        { 432.1, eBandname5Zeichen, "70 cm" },
        { 432.1, eBandName4Zeichen, "70cm" },
        { 0.1375, eBandname5Zeichen, "2190m" },
        { 5.3, eBandnameNormal, "60 m" },
        { 14.2, eBandname5Zeichen, " 20 m" },
        { 14.2, eBandName4Zeichen, " 20m" },
        { 0, eBandname5Zeichen, "     " },
        { 0, eBandName4Zeichen, "    " },
        { 0, eBandnameMitFrageZeichen, "???" },
        { 0, eBandnameNormal, "" },
        { 0, eBandnameADIF, "" },
        { 0, eBandnameOhneLZ, "" },
        { 100, eBandname5Zeichen, "     " },
        { 100, eBandnameMitFrageZeichen, "???" },
        { 100, eBandnameNormal, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mhz << " form " << int(c.form));
        EXPECT_EQ(baender().Freq2BandName(c.mhz, c.form), QLatin1String(c.name));
    }
}

TEST(BandNames, FrequencyTextToName)
{
    // Comma and point both work as decimal sign, and outer blanks are ignored. Text that is no
    // number, such as "1,2,3", gives what the chosen format returns for no band.
    struct Case
    {
        const char* text;
        enumBandname form;
        const char* name;
    } cases[] = {
        { "1,84", eBandnameNormal, "160 m" },
        { "1.84", eBandnameNormal, "160 m" },
        { " 14.2 ", eBandnameADIF, "20m" },
        { "14,35", eBandnameADIF, "20m" },
        { "abc", eBandnameMitFrageZeichen, "???" },
        { "", eBandname5Zeichen, "     " },
        { "1,2,3", eBandnameNormal, "" },
        { "145", eBandName4Zeichen, "  2m" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(baender().Freq2BandName(QString::fromLatin1(c.text), c.form), QLatin1String(c.name));
    }
}

TEST(BandNames, CodeToName)
{
    struct Case
    {
        char code;
        bool adif;
        const char* name;
    } cases[] = {
        { '0', false, "all" },
        { '0', true, "all" },
        { 'a', false, "160 m" },
        { 'a', true, "160m" },
        { 't', false, "0.6cm" },
        { 't', true, "6mm" },
        { 'z', false, "???" },
        { ' ', true, "???" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(baender().Code2BandName(ch(c.code), c.adif), QLatin1String(c.name));
    }
}

TEST(BandNames, TypedNameToCode)
{
    // The whole name has to match: "20 mm" is not read as 20m with something behind it. A bare
    // number stands for one fixed band even where several units would fit: "6" is 6 m, not 6 cm or
    // 6 mm, and "1.25" is the centimetre band s, not y.
    struct Case
    {
        const char* name;
        char code;
    } cases[] = {
        { "  160 m  ", 'a' },
        { "160M", 'a' },
        { "160", 'a' },
        { "160m", 'a' },
        { "2m", 'k' },
        { "145MHZ", 'k' },
        { "145mhz", 'k' },
        { "2", 'k' },
        { "70m", 'u' },
        { "70cm", 'l' },
        { "70 cm", 'l' },
        { "435MHZ", 'l' },
        { "6", 'j' },
        { "6 cm", 'p' },
        { "6mm", 't' },
        { "3", 'q' },
        { "1.25", 's' },
        { "1,2 cm", 's' },
        { "2190m", 'r' },
        { "2189", 'r' },
        { "630M", 'w' },
        { "\t20m\n", 'e' },
        { "33cm", 'x' },
        { "33 cm", 'x' },
        { "1.25m", 'y' },
        { "1.25 m", 'y' },
        { "222", ' ' },
        { "", ' ' },
        { "   ", ' ' },
        { "80 meter", ' ' },
        { "20 mm", ' ' },
        { "m", ' ' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(baender().BandName2Code(QString::fromLatin1(c.name)), ch(c.code));
    }
}

// What the program writes itself must read back: ADIF names in imports and exports, display
// names in the grid.
TEST(BandNames, OwnNamesReadBack)
{
    for (const TDk5Band& b : baender().arrBaender()) {
        SCOPED_TRACE(b.sName.toStdString());
        EXPECT_EQ(baender().BandName2Code(b.sNameADIF), b.cCode);
        EXPECT_EQ(baender().BandName2Code(b.sName), b.cCode);
        EXPECT_EQ(baender().BandName2Code(b.sNameADIF.toLower()), b.cCode);
        EXPECT_EQ(baender().CabName2Code(b.sNameCAB), b.cCode);
        EXPECT_EQ(baender().BandName2Gruppe(b.sNameADIF), b.Gruppe);
        // Bands without a frequency name are left out, since an empty text finds no band and could
        // not return the ADIF name.
        if (!b.sFreqName.isEmpty()) {
            EXPECT_EQ(baender().FreqName2BandName(b.sFreqName), b.sNameADIF);
        }
    }
}

TEST(BandNames, Groups)
{
    // An empty group has two meanings: the band is known but belongs to no group, as 6mm and 630m,
    // or the name is unknown. A caller cannot tell them apart from this result.
    struct Case
    {
        const char* name;
        const char* gruppe;
    } cases[] = {
        { "20m", "KW" },
        { "160 m", "KW" },
        { "2m", "UKW" },
        { "70cm", "UKW" },
        { "23cm", "SHF" },
        { "6mm", "" },
        { "630m", "" },
        { "foo", "" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(baender().BandName2Gruppe(QString::fromLatin1(c.name)), QLatin1String(c.gruppe));
    }
}

TEST(BandNames, NameToFrequency)
{
    // The text form uses a decimal comma and no trailing zeros, and an unknown name gives an empty
    // text, not "0".
    struct Case
    {
        const char* name;
        double mhz;
        const char* text;
    } cases[] = {
        { "2 m", 144, "144" },
        { "2M", 144, "144" },
        { "2m", 144, "144" },
        { "2", 144, "144" },
        { "1.25 m", 222, "222" },
        { "33cm", 902, "902" },
        { "70cm", 430, "430" },
        { "630m", 0.472, "0,472" },
        { "80m", 3.5, "3,5" },
        { "160 m", 1.815, "1,815" },
        { "6mm", 47088, "47088" },
        { "3cm", 10000, "10000" },
        { "2190m", 0.137, "0,137" },
        { "20m", 14, "14" },
        { "4m", 70.01, "70,01" },
        { " 12M ", 24.89, "24,89" },
        { "foo", 0, "" },
        { "", 0, "" },
        { "   ", 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode text does not move the result in these cases: 80m stays at 3.5 with "SSB" as
        // well as with "CW", unlike the lookup by band and mode code.
        EXPECT_DOUBLE_EQ(baender().BandName2Freq(QString::fromLatin1(c.name), "SSB"), c.mhz);
        EXPECT_EQ(baender().BandName2FreqS(QString::fromLatin1(c.name), "CW"), QLatin1String(c.text));
    }
}

TEST(BandNames, FrequencyNames)
{
    // Frequency names are matched as names, not parsed as numbers. Case and the blank before the
    // unit do not matter, but a decimal point or a leading blank finds nothing. The frequency
    // returned is the band's representative one: "920mhz" gives 902 and "5,7 GHz" gives 5650.
    struct Case
    {
        const char* text;
        const char* adif;
        double mhz;
    } cases[] = {
        { "14 MHz", "20m", 14 },
        { "14 mhz", "20m", 14 },
        { "14MHZ", "20m", 14 },
        { "3,5 MHz", "80m", 3.5 },
        { "3,5MHz", "80m", 3.5 },
        { "3.5 MHz", "", 0 },
        { "", "", 0 },
        { " 14 MHz", "", 0 },
        { "5,7 GHz", "6cm", 5650 },
        { "145 MHz", "2m", 144 },
        { "920mhz", "33cm", 902 },
        { "47 GHz", "6mm", 47088 },
        { "1,8 MHz", "160m", 1.815 },
        { "472 kHz", "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(baender().FreqName2BandName(QString::fromUtf8(c.text)), QLatin1String(c.adif));
        EXPECT_DOUBLE_EQ(baender().FreqName2Freq(QString::fromUtf8(c.text)), c.mhz);
    }
}

TEST(BandNames, CabrilloNames)
{
    // Only listed names count, so "1296" finds nothing although that frequency lies in band m.
    // Case is ignored, but outer blanks are not trimmed, unlike with typed names. "70" is the 4 m
    // band in megahertz, not 70 cm.
    struct Case
    {
        const char* name;
        char code;
    } cases[] = {
        { "14000", 'e' },
        { "20m", 'e' },
        { "144", 'k' },
        { "2M", 'k' },
        { "1.2G", 'm' },
        { "all", '0' },
        { "ALL", '0' },
        { "1296", ' ' },
        { "", ' ' },
        { "47g", 't' },
        { "630m", 'w' },
        { "2190M", 'r' },
        { "902", 'x' },
        { "70", 'u' },
        { "4m", 'u' },
        { "432", 'l' },
        { "1800", 'a' },
        { " 1800", ' ' },
        { "5.7G", 'p' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(baender().CabName2Code(QString::fromLatin1(c.name)), ch(c.code));
    }
}

TEST(BandNames, ShortenedBandList)
{
    // A group name replaces its bands when none of its listed bands is switched off; bands missing
    // from the list do not count. With 2 m on and 70 cm off, "2 m" is written out instead of UKW.
    // Groups come first, then single bands, so 160 m follows "UKW, SHF" although it opens the
    // list. Bands without a group appear by name.
    struct Case
    {
        const char* liste;
        const char* text;
    } cases[] = {
        { R"("160 m+","80 m+","40 m+","2 m+","70 cm-")", "KW, 2 m" }, { R"("160 m+","630 m+")", "KW, 630 m" },
        { R"("2 m-","70 cm+")", "70 cm" }, { "", "" }, { R"("160 m-","2 m-","23 cm-")", "" },
        { R"("2 m+","70 cm+","23 cm+","13 cm+")", "UKW, SHF" },
        { R"("160 m+","80 m-","2 m+","23 cm+")", "UKW, SHF, 160 m" }, { R"("6mm+", "2190m+")", "6mm, 2190m" },
        { "20m+,40m+", "KW" }, // no blank in the names: no quotes needed
        { "  20m+ , 2m- ", "KW" }, // blanks around the items
        { R"("20 m+","12 m")", "KW" }, // an item without sign belongs to the band before it
        { R"("20 m-+")", "20 m" }, // the "-" names the band, the "+" still lists it
        { "160 m+", "m" }, // unquoted blank splits the item: "160" and "m+"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.liste);
        EXPECT_EQ(baender().VerkuerzeBandliste(QString::fromUtf8(c.liste), false), QLatin1String(c.text));
    }
}
