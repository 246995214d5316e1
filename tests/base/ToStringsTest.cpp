// Conversions, case, trimming, padding, searching and number parsing of the string helpers.
#include "base/ToStrings.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the string helpers by comparing their results with literal texts, most of them in tables
// of input and expectation. Short strings hold one code page byte per character and are read from
// position 1, while QString holds 16-bit text, so non-ASCII literals first pass through u8.
// Several tests carry one variable through successive calls, and there each expectation depends on
// the calls before it. The locale test changes the default of the whole process and restores it at
// the end.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(ToStrings, ShortStringsGoThroughCp1252AndCut)
{
    // Characters of the code page keep their byte; others become '?'; the field cuts.
    const pzShortString s = ToStrings.Str2pzShortString(u8("Größe € \u0141"));
    // An assertion, because the positions read next exist only if the length is right. Each of
    // "ö", "ß" and "€" counts as one character here, although UTF-8 needs two or three bytes for
    // it.
    ASSERT_EQ(s.length(), 9);
    EXPECT_EQ(s.at(3), 0xF6);
    EXPECT_EQ(s.at(7), 0x80);
    EXPECT_EQ(s.at(9), '?');
    EXPECT_EQ(ToStrings.Str(s), u8("Größe € ?"));
    // The capacity counts code page characters, not UTF-8 bytes: "Ä" takes one of the four places
    // and only the "r" is lost.
    pzstring4 f = u8("Ärger");
    EXPECT_EQ(ToStrings.Str(f), u8("Ärge"));
    EXPECT_EQ(ToStrings.StrLen(f), 4);
    EXPECT_EQ(ToStrings.Str2pzShortString(QString(300, u'x')).length(), 255);

    pzstring10 d;
    // The byte array is taken as code page bytes, so 0xC4 is "Ä". The count limits the copy to
    // three of the four bytes.
    ToStrings.Short(d, 3, QByteArray("\xC4XYZ"));
    EXPECT_EQ(d.str(), u8("ÄXY"));
    // The count 300 exceeds both the text and the field; the field's capacity of ten decides.
    ToStrings.Short(d, 300, QByteArray("ABCDEFGHIJKLMN"));
    EXPECT_EQ(d.str(), "ABCDEFGHIJ");
    ToStrings.SetLenShort(d, 2);
    EXPECT_EQ(d.str(), "AB");
}

TEST(ToStrings, EveryCodePageByteSurvivesTheShortStringPath)
{
    // byte -> short string -> 16-bit text -> short string gives the same bytes, all 256 codes.
    QByteArray all;
    for (int i = 1; i < 256; ++i)
        all.append(char(i));
    // The 255 bytes go through in pieces of 50 that fit the field; mid() shortens the last piece
    // to 5.
    for (int start = 0; start < all.size(); start += 50) {
        pzstring50 s;
        // assignBytes stores the bytes as they are, so the conversions under test start from known
        // codes.
        s.assignBytes(all.mid(start, 50));
        const QString text = ToStrings.Str(s);
        EXPECT_EQ(ToStrings.Str2pzShortString(text).bytes(), s.bytes());
    }
    EXPECT_EQ(ToStrings.Str(pzstring3("\xE2\x82\xAC")), QString(QChar(0x20AC))); // UTF-8 source literal
    EXPECT_EQ(pzstring3("\xE2\x82\xAC").at(1), 0x80);
}

TEST(ToStrings, SingleCharactersConvertByCode)
{
    EXPECT_EQ(ToStrings.char2str(pzansichar(0)), QString());
    // A single character keeps its code number, while the same byte inside a short string is read
    // through the code page and gives "€".
    EXPECT_EQ(ToStrings.char2str(pzansichar(0x80)), QString(QChar(0x80))); // by code, not '€'
    // The way back keeps only the low byte: 0x20AC becomes 0xAC, not the code page byte 0x80.
    EXPECT_EQ(ToStrings.str2pzansichar(QString(QChar(0x20AC))), 0xAC);
    EXPECT_EQ(ToStrings.str2pzansichar(QString()), 0);
    EXPECT_EQ(ToStrings.str2char(QString()), QChar(0));
    EXPECT_EQ(ToStrings.Char2pzAnsichar(QChar(0x1E9E)), 0x9E);
    char16_t buf[4];
    // The size 4 includes the closing zero, which leaves room for three characters; fromUtf16
    // without a length relies on that zero.
    ToStrings.StrPCopy(buf, 4, "ABCDEF");
    EXPECT_EQ(QString::fromUtf16(buf), "ABC");
}

TEST(ToStrings, CaseKeepsLengths)
{
    // "ß" stays a single character. Full Unicode upper case would make it "SS" and lengthen the
    // text, which fixed-width fields could not take.
    EXPECT_EQ(ToStrings.AnsiUpperCase(u8("straße öäü")), u8("STRAßE ÖÄÜ"));
    EXPECT_EQ(ToStrings.AnsiLowerCase(u8("ÖL Ä")), u8("öl ä"));
    // The fast variants change only A to Z and a to z; umlauts pass through untouched.
    EXPECT_EQ(ToStrings.FastUpperCase(u8("dl1äbc")), u8("DL1äBC"));
    EXPECT_EQ(ToStrings.FastLowerCase(u8("DL1ÄBC")), u8("dl1Äbc"));
    EXPECT_EQ(ToStrings.UpCase(u'q'), QChar(u'Q'));
    EXPECT_EQ(ToStrings.UpCase(QChar(0xE4)), QChar(0xE4));
    EXPECT_EQ(ToStrings.StUpcase(pzstring10(u8("köln"))).str(), u8("KÖLN"));
    EXPECT_EQ(ToStrings.StLocase(pzstring10(u8("KÖLN"))).str(), u8("köln"));
}

TEST(ToStrings, Trimming)
{
    // Control characters count as blanks at both ends, while the blanks between x and y stay.
    EXPECT_EQ(ToStrings.trim(QString("\t\r\n x y \x01")), "x y");
    pzstring20 s;
    s.assignBytes(QByteArray("\t A B \t", 7));
    EXPECT_EQ(ToStrings._TrimSpaces(s).str(), "A B");
    // s still has its leading tab here, since the call before returned a trimmed copy and left its
    // argument alone.
    EXPECT_EQ(ToStrings._TrimLastSpaces(s).str(), "\t A B");
    EXPECT_EQ(ToStrings._TrimLastSpaces(QString("\tx \t ")), "\tx");
    // The explicit length is needed: without it the byte array would end at the first 0. The last
    // 0 also shields the blank before it from trimming.
    s.assignBytes(QByteArray("\0 A \0", 5));
    EXPECT_EQ(ToStrings.TrimSpacesmit0(s).bytes(), QByteArray("A \0", 3)); // a trailing 0 stays
    s.assignBytes(QByteArray("\0 A ", 4));
    EXPECT_EQ(ToStrings.TrimSpacesmit0(s).str(), "A");
    EXPECT_TRUE(ToStrings.Empty(QString::fromLatin1(" \0 ", 3)));
    EXPECT_FALSE(ToStrings.Empty(" . "));
    EXPECT_TRUE(ToStrings.Empty(QString()));
}

TEST(ToStrings, PaddingCuttingCentring)
{
    EXPECT_EQ(ToStrings.PadCh("AB", u'.', 4), "AB..");
    EXPECT_EQ(ToStrings.Pad("ABCDE", 3), "ABCDE"); // never cut
    EXPECT_EQ(ToStrings.LeftPadCh("7", u'0', 3), "007");
    EXPECT_EQ(ToStrings.LeftPad("7", 2), " 7");
    EXPECT_EQ(ToStrings.CharStr(u'-', 3).str(), "---");
    // Three fill characters are left over: one goes to the left and two to the right, so an odd
    // remainder always favours the right side.
    EXPECT_EQ(ToStrings.CenterCh(pzstring5("AB"), '*', 5).str(), "*AB**");
    EXPECT_EQ(ToStrings.CenterCh(pzstring5("ABCDE"), '*', 5).str(), "ABCDE");
    EXPECT_EQ(ToStrings.Center(pzstring5("A"), 4).str(), " A  ");
    struct Case
    {
        const char* s;
        int len;
        // When set, the result has exactly len characters, cut or padded. When not set, a short
        // text stays short: "AB" in width 4 remains "AB".
        bool isam;
        const char* expected;
    } const cases[] = {
        { "ABCDEF", 4, true, "ABCD" },
        { "AB", 4, true, "AB  " },
        { "AB", 4, false, "AB" },
        { "", 2, true, "  " },
        { "AB", 0, true, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(ToStrings.PadCut(QString(c.s), c.len, c.isam), c.expected);
        EXPECT_EQ(ToStrings.PadCut(pzstring10(c.s), c.len, c.isam).str(), c.expected);
    }
    EXPECT_EQ(ToStrings.PadCutUpcase("dl1abc", 8, true), "DL1ABC  ");
}

TEST(ToStrings, SearchingAndCopying)
{
    // Positions count from 1, so 0 is free to mean not found; an empty search text also gives 0.
    EXPECT_EQ(ToStrings.strPos1("b", "abcb"), 2);
    EXPECT_EQ(ToStrings.strPos1("x", "abc"), 0);
    EXPECT_EQ(ToStrings.strPos1("", "abc"), 0);
    EXPECT_EQ(ToStrings.ansistrPos1("c", "abc"), 3);
    EXPECT_EQ(ToStrings.strCopy1("abcdef", 2, 3), "bcd");
    // Start 0 acts like start 1. A start past the end or a negative count gives an empty text.
    EXPECT_EQ(ToStrings.strCopy1("abcdef", 0, 2), "ab");
    EXPECT_EQ(ToStrings.strCopy1("abcdef", 9, 2), "");
    EXPECT_EQ(ToStrings.strCopy1("abcdef", 2, -1), "");
    QString w = "ace";
    ToStrings.strinsert1("b", w, 2);
    // A position past the end appends: "abce" becomes "abcef".
    ToStrings.strinsert1("f", w, 99);
    EXPECT_EQ(w, "abcef");

    EXPECT_EQ(ToStrings.strAb("key=val", "=", false), "val");
    EXPECT_EQ(ToStrings.strAb("key=val", "=", true), "=val");
    // Without the separator strAb returns the whole text, but strBis returns nothing. A caller
    // splitting key and value must expect this difference.
    EXPECT_EQ(ToStrings.strAb("keyval", "=", false), "keyval");
    EXPECT_EQ(ToStrings.strAb("abcdef", 3), "cdef");
    EXPECT_EQ(ToStrings.strBis("key=val", "=", false), "key");
    EXPECT_EQ(ToStrings.strBis("key=val", "=", true), "key=");
    EXPECT_EQ(ToStrings.strBis("keyval", "=", false), "");
    EXPECT_EQ(ToStrings.strBis("abcdef", 2), "ab");
    EXPECT_EQ(ToStrings.ansistrAb("a:b", ":", false), "b");
    EXPECT_EQ(ToStrings.ansistrBis("a:b", ":", true), "a:");
    EXPECT_EQ(ToStrings.strZwischen("x[ab]y", "[", "]", false), "ab");
    EXPECT_EQ(ToStrings.strZwischen("x[ab]y", "[", "]", true), "[ab]");
    // The numeric start is the position of the first character wanted, here the "a" after the
    // bracket.
    EXPECT_EQ(ToStrings.strZwischen("x[ab]y", 3, "]"), "ab");
    EXPECT_EQ(ToStrings.strErsetze("a.b.c", ".", "::"), "a::b::c");

    QString d = "abcdef";
    ToStrings.strDelete1(d, 2, 2);
    EXPECT_EQ(d, "adef");
    // Position 0 deletes nothing, unlike strCopy1, which accepts it as the start.
    ToStrings.strDelete1(d, 0, 2);
    EXPECT_EQ(d, "adef");
    // Deletes only if the text stands exactly at that position: "e" is third in "adef", whereas
    // "f" is not first in "adf", so the next call changes nothing.
    ToStrings.strDeleteIf(d, "e", 3);
    EXPECT_EQ(d, "adf");
    ToStrings.strDeleteIf(d, "f", 1);
    EXPECT_EQ(d, "adf");

    EXPECT_EQ(ToStrings.CharReplace("a-b-c", u'-', u'+'), "a+b+c");
    EXPECT_EQ(ToStrings.Konvert2Filename("C:\\a/b"), "C__a_b");
    // Repairs DOS text that was read as Windows text: byte 0x84 is "ä" in code page 437 but shows
    // as "„" in 1252.
    EXPECT_EQ(ToStrings.Konv2MW(u8("Gr„áe ™l š Ž ”")), u8("Gräße Öl Ü Ä ö"));
    EXPECT_EQ(ToStrings.QuotedStr("O'Neil"), "'O''Neil'");
    EXPECT_EQ(ToStrings.Str(true, "ja", "nein"), "ja");
    // The length counts the trimmed value, 5 for "Q1ABC". The closing blank is not counted, and an
    // empty type drops its part of the tag.
    EXPECT_EQ(ToStrings.StrADIFs("CALL", " Q1ABC ", ""), "<CALL:5>Q1ABC ");
    EXPECT_EQ(ToStrings.StrADIFs("QSO_DATE", "20240101", "D"), "<QSO_DATE:8:D>20240101 ");
}

TEST(ToStrings, ExplodeImplode)
{
    struct Case
    {
        const char* s;
        QStringList items;
    } const cases[] = {
        { ";a;;b", { "a", "", "b" } },
        { "a;", { "a", "" } },
        { "", { "" } },
        { ";;", { "" } }, // leading empty items are dropped
        { "a", { "a" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        // The old entry proves that explode replaces the content of the list instead of adding to
        // it.
        QStringList ts { "old" };
        ToStrings.explode(";", c.s, &ts);
        EXPECT_EQ(ts, c.items);
    }
    ToStrings.explode(";", "a;b", nullptr); // no list: nothing happens
    // The separator follows each item, the last one too. Exploding this result would therefore
    // give an extra empty item, as the "a;" row shows.
    EXPECT_EQ(ToStrings.implode(";", { "a", "b" }), "a;b;");
    EXPECT_EQ(ToStrings.implode(";", {}), "");
}

TEST(ToStrings, LoadIntoStringsReadOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the path for direct use in the load call. The file closes when the lambda ends, so
    // its content is written before the loader opens it.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    };
    QStringList l;
    // Without a byte order mark, 0xF6 is read as a code page "ö". CR LF, CR and LF each end a
    // line, and the final line end adds no empty entry.
    EXPECT_TRUE(ToStrings.LoadIntoStringsReadOnly(write("a.txt", "K\xF6ln\r\nx\rend\n"), l));
    EXPECT_EQ(l, QStringList({ u8("Köln"), "x", "end" }));
    // The mark EF BB BF switches to UTF-8. Two line ends in a row keep the empty line between
    // them.
    EXPECT_TRUE(ToStrings.LoadIntoStringsReadOnly(write("b.txt", "\xEF\xBB\xBFK\xC3\xB6ln\n\nz"), l));
    EXPECT_EQ(l, QStringList({ u8("Köln"), "", "z" }));
    // FF FE marks little-endian UTF-16. The literal is split because "A" right after \xFE would be
    // read as another hex digit, and the length 6 keeps the zero bytes.
    EXPECT_TRUE(ToStrings.LoadIntoStringsReadOnly(write("c.txt",
                                                      QByteArray("\xFF\xFE"
                                                                 "A\0\xF6\0",
                                                          6)),
        l));
    EXPECT_EQ(l, QStringList({ u8("Aö") }));
    // l still holds the line from the previous file, so the empty list below shows that a failed
    // load clears it.
    EXPECT_FALSE(ToStrings.LoadIntoStringsReadOnly(dir.filePath("missing.txt"), l));
    EXPECT_TRUE(l.isEmpty());
}

TEST(ToStrings, IncStr)
{
    // The last place moves on in the order 0-9, A-Z, a-z. After "z" it restarts at "0" and the
    // place before it moves on: "Azz" gives "B00". If no place is left to carry into, as with
    // "zz", all places become character 255.
    struct Case
    {
        const char* s;
        int b;
        // Fills the text up to b before counting: "AB" becomes "AB__", and the last "_" moves on
        // to the next code, "`".
        char16_t leerz;
        QString expected;
    } const cases[] = {
        { "DL", 4, u' ', "DL 0" },
        { "AZ", 2, u' ', "Aa" },
        { "A9", 2, u' ', "AA" },
        { "Az", 2, u' ', "B0" },
        { "Azz", 3, u' ', "B00" },
        { "Aazz", 4, u' ', "Ab00" }, // every carried place restarts at '0': nothing in between is skipped
        { "Azzzz", 5, u' ', "B0000" },
        { "zz", 2, u' ', QString(2, QChar(255)) },
        { "", 0, u' ', "" },
        { "AB", 4, u'_', "AB_`" }, // blanks become the fill first
        { "ABCDEF", 3, u' ', "ABD" }, // cut to the width first
        { "A/", 2, u' ', "A0" },
        { "A{", 2, u' ', "B0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(ToStrings.IncStr(c.s, c.b, QChar(c.leerz)), c.expected);
    }
}

TEST(ToStrings, IncStrIsTheLeastLargerKeyOfTheAlphabet)
{
    // Over every 3-character key of the alphabet 0-9A-Za-z the successor is the next key in
    // sort order: a range search continued from it misses nothing.
    QString alphabet;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        alphabet += QChar(c);
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        alphabet += QChar(c);
    for (char16_t c = u'a'; c <= u'z'; ++c)
        alphabet += QChar(c);
    QStringList keys;
    // The rightmost character changes fastest and the alphabet is in ascending code order, so the
    // 62 * 62 * 62 = 238328 keys come out sorted without a sort call.
    for (QChar a : alphabet)
        for (QChar b : alphabet)
            for (QChar c : alphabet)
                keys << QString(a) + b + c;
    // Stops before the last key "zzz", which has no successor in the alphabet. The assertion ends
    // the run at the first gap instead of reporting thousands.
    for (qsizetype i = 0; i + 1 < keys.size(); ++i)
        ASSERT_EQ(ToStrings.IncStr(keys[i], 3, u' '), keys[i + 1]) << keys[i].toStdString();
}

TEST(ToStrings, IntegerAndFloatText)
{
    EXPECT_EQ(ToStrings.IntToStr(-12), "-12");
    EXPECT_EQ(ToStrings.IntToStr(qint64(1) << 40), "1099511627776");
    EXPECT_EQ(ToStrings.IntToHex(255, 4), "00FF");
    // The digit count is a minimum: -1 keeps all eight digits of its 32-bit pattern.
    EXPECT_EQ(ToStrings.IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(ToStrings.FloatToStr(1.5), "1,5");
    // The sum is really 0.30000000000000004; the text is rounded to fewer digits, which hides the
    // binary error.
    EXPECT_EQ(ToStrings.FloatToStr(0.1 + 0.2), "0,3");
    EXPECT_EQ(ToStrings.FloatToStr(1e20), "1E20");
    EXPECT_EQ(ToStrings.FloatToStr(-1.5e-7), "-1,5E-7");
    EXPECT_EQ(ToStrings.FloatToStr(100), "100");
    EXPECT_EQ(ToStrings.FloatToStrF(1234.5, TFloatFormat::ffFixed, 15, 2), "1234,50");
    EXPECT_EQ(ToStrings.FloatToStrF(1234567.891, TFloatFormat::ffNumber, 15, 2), "1.234.567,89");
    EXPECT_EQ(ToStrings.FloatToStrF(-0.5, TFloatFormat::ffNumber, 15, 0), "-1");
    // The precision of 4 significant digits applies first and gives 1,235; the six decimals are
    // then filled with zeros.
    EXPECT_EQ(ToStrings.FloatToStrF(1.23456789, TFloatFormat::ffFixed, 4, 6), "1,235000");
    // Here the last argument sets the digits of the exponent, not the decimals; the 3 significant
    // digits give 1,23.
    EXPECT_EQ(ToStrings.FloatToStrF(12345.0, TFloatFormat::ffExponent, 3, 2), "1,23E+04");
    EXPECT_EQ(ToStrings.GetStringPreis(1234.5), "1.234,50");
}

TEST(ToStrings, StrictConversions)
{
    struct IntCase
    {
        const char* s;
        // An empty text and one with a comma give 0 without an exception, so 0 alone does not
        // prove that a number was entered.
        int32_t expected;
    } const ints[] = {
        { "", 0 },
        { "1,5", 0 },
        { "42", 42 },
        { "-42", -42 },
        { "  7", 7 },
        { "+3", 3 },
        { "$FF", 255 },
        { "0x10", 16 },
        { "2147483647", INT32_MAX },
        { "-2147483648", INT32_MIN },
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(ToStrings.StrToInt(c.s), c.expected);
    }
    // Blanks are accepted in front but not behind, and 2147483648 is one past the largest int32_t.
    // A point throws, unlike the comma above.
    for (const char* bad : { "abc", "12 ", "1.5", "2147483648", "-", "1e3" }) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ToStrings.StrToInt(bad), EConvertError);
    }
    try {
        ToStrings.StrToInt("abc");
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.message().contains("'abc'"));
    }
}

TEST(ToStrings, StrToFloatFollowsTheLocaleSeparator)
{
    // A default-constructed QLocale copies the current default, which is set again at the end
    // because later tests in the process would otherwise inherit the German one.
    const QLocale saved;
    struct Case
    {
        QLocale::Language lang;
        QLocale::Territory land;
        // A comma with a point after it groups under the US locale, but alone it is the decimal
        // sign: "1,234.5" is 1234.5 and "12,5" is 12.5.
        const char* s;
        double expected;
    } const cases[] = {
        { QLocale::German, QLocale::Germany, "12.5", 12.5 },
        { QLocale::German, QLocale::Germany, "1.234,5", 1234.5 },
        { QLocale::German, QLocale::Germany, "12,5", 12.5 },
        { QLocale::German, QLocale::Germany, " -3 ", -3 },
        { QLocale::German, QLocale::Germany, "", 0 },
        { QLocale::German, QLocale::Germany, "1,5E3", 1500 },
        { QLocale::English, QLocale::UnitedStates, "1,234.5", 1234.5 },
        { QLocale::English, QLocale::UnitedStates, "12,5", 12.5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        QLocale::setDefault(QLocale(c.lang, c.land));
        EXPECT_DOUBLE_EQ(ToStrings.StrToFloat(c.s), c.expected);
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const char* bad : { "abc", "1,2,3", "1 2", "12,5 MHz" }) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ToStrings.StrToFloat(bad), EConvertError);
    }
    QLocale::setDefault(saved);
}

TEST(ToStrings, LenientParsers)
{
    struct Case
    {
        const char* s;
        bool ok;
        // Checked even when ok is false, because a rejected text can leave a partial value:
        // "1.2.3" gives 1 and ",5" gives 0.5. Callers must look at the flag.
        double r;
    } const cases[] = {
        { "12,5", true, 12.5 },
        { "12.5", true, 12.5 },
        { "12.", true, 12 },
        { " 7 ", true, 7 },
        { ",5", false, 0.5 },
        { "-5", false, 0 },
        { "abc", false, 0 },
        { "", false, 0 },
        { "1.2.3", false, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        // Starts at -1, a value no row expects, so a parser that left r untouched would be
        // noticed.
        double r = -1;
        EXPECT_EQ(ToStrings.vals(c.s, r), c.ok);
        EXPECT_DOUBLE_EQ(r, c.r);
    }
    // The value is scaled by a million and cut to a whole number: "0,0000015" gives 1.5 and then
    // 1. A unit behind the number is rejected with 0.
    const Case mhz[] = {
        { "14,074", true, 14074000 },
        { " 7 ", true, 7000000 },
        { "7 MHz", false, 0 },
        { "3.5", true, 3500000 },
        { "0,0000015", true, 1 },
        { "144.", true, 144000000 },
    };
    for (const Case& c : mhz) {
        SCOPED_TRACE(c.s);
        double r = -1;
        EXPECT_EQ(ToStrings.vals1000000e(c.s, r), c.ok);
        EXPECT_DOUBLE_EQ(r, c.r);
    }
    EXPECT_DOUBLE_EQ(ToStrings.Str2Double("2,25"), 2.25);
    EXPECT_DOUBLE_EQ(ToStrings.Str2Double1000000("1,8"), 1800000);
}

} // namespace

namespace {

TEST(ToStrings, FormatLanguage)
{
    struct Case
    {
        const char* format;
        // Arguments are taken in turn unless an index is given, and counting goes on from that
        // index: after "%0:s" a plain "%s" takes argument 1. A "*" uses one argument as the width.
        QVariantList args;
        const char* expected;
    } const cases[] = {
        { "%d QSO", { 42 }, "42 QSO" },
        { "%5d|%-5d|", { 42, 42 }, "   42|42   |" },
        { "%.4d", { -7 }, "-0007" },
        { "%x", { 255 }, "FF" },
        { "%.4x", { -1 }, "FFFFFFFF" },
        { "%u", { -1 }, "4294967295" },
        { "%d", { qint64(1) << 40 }, "1099511627776" },
        { "%s: %s", { QString("Call"), QString("Q1ABC") }, "Call: Q1ABC" },
        { "%.3s", { QString("Morvath") }, "Mor" },
        { "%*d", { 4, 7 }, "   7" },
        { "%1:s %0:s %s", { QString("a"), QString("b") }, "b a b" },
        { "%f", { 1234.5 }, "1234,50" },
        { "%.1f", { 2.25 }, "2,3" },
        { "%n", { 1234567.891 }, "1.234.567,89" },
        { "%m", { 3.5 }, "3,50 \u20AC" },
        { "%e", { 12345.0 }, "1,23450000000000E+004" },
        { "%g", { 0.5 }, "0,5" },
        { "100%%", {}, "100%" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Preset to the opposite of what is expected, here and in the loop for bad formats, so
        // Format has to write it.
        bool ok = false;
        EXPECT_EQ(ToStrings.Format(c.format, c.args, &ok), QString::fromUtf8(c.expected));
        EXPECT_TRUE(ok);
    }
    for (const char* bad : { "%d", "%s", "%q", "%", "%5" }) {
        SCOPED_TRACE(bad);
        bool ok = true;
        // "%s" gets a number to show that a wrong type fails as well. The other formats get no
        // arguments, and the std::string makes the comparison go by text instead of by pointer.
        EXPECT_EQ(ToStrings.Format(bad, bad == std::string("%s") ? QVariantList { 1 } : QVariantList {}, &ok),
            QString());
        EXPECT_FALSE(ok);
    }
    char16_t buf[8];
    // The marks show how far FormatBuf writes: with room for 5, "1234-5678" is cut to "1234-" and
    // the sixth place keeps its "#", so no closing zero is added.
    std::fill(std::begin(buf), std::end(buf), u'#');
    EXPECT_EQ(ToStrings.FormatBuf(buf, 5, "%d-%d", 5, { 1234, 5678 }), 5); // never past the buffer
    EXPECT_EQ(QString::fromUtf16(buf, 6), "1234-#");
    EXPECT_EQ(ToStrings.FormatBuf(buf, 8, "%d-%d", 2, { 1234, 5678 }),
        4); // only formatLen characters of the format
    // A format error is reported as -1, which cannot be confused with a count of characters
    // written.
    EXPECT_EQ(ToStrings.FormatBuf(buf, 8, "%s", 2, { 1 }), -1);
}

} // namespace
