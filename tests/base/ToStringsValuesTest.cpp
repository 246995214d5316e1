// Key strings, link values, separated values, comma text, ADIF lookup, registry strings and
// record byte fields of the string helpers.
#include "base/IsamKeyStr.h"
#include "base/ToStrings.h"
#include "platform/RegistryStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

QString u8v(const char* s)
{
    return QString::fromUtf8(s);
}

QByteArray keyBytes(const QString& link)
{
    QByteArray b;
    for (QChar c : link)
        b.append(char(c.unicode()));
    return b;
}

TEST(IsamKeyStr, FixedValues)
{
    struct Case
    {
        int32_t value;
        QByteArray bytes;
    } const cases[] = {
        { 0, QByteArray("\x81\x80\x80\x80\x80") },
        { 1, QByteArray("\x81\x80\x80\x80\x81") },
        { 127, QByteArray("\x81\x80\x80\x80\xFF") },
        { 128, QByteArray("\x81\x80\x80\x81\x80") },
        { -1, QByteArray("\x71\xFF\xFF\xFF\xFF") },
        { INT32_MAX, QByteArray("\xF1\xFF\xFF\xFF\xFF") },
        { INT32_MIN, QByteArray("\x01\x80\x80\x80\x80") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IFDIntToKeyBytes(c.value), c.bytes);
        EXPECT_EQ(IFDIntToKeyStr(c.value).bytes(), c.bytes);
        EXPECT_FALSE(c.bytes.contains('\0'));
        int32_t back = 12345;
        EXPECT_TRUE(IFDKeyStrToInt(c.bytes, back));
        EXPECT_EQ(back, c.value);
    }
    int32_t v = 7;
    EXPECT_FALSE(IFDKeyStrToInt(QByteArray("\x81\x80\x80\x80"), v));
    EXPECT_FALSE(IFDKeyStrToInt(QByteArray("\x82\x80\x80\x80\x80"), v));
    EXPECT_FALSE(IFDKeyStrToInt(QByteArray("\x81\x80\x00\x80\x80", 5), v));
    EXPECT_EQ(v, 7);
}

TEST(IsamKeyStr, SortsLikeTheIntegers)
{
    std::vector<int32_t> values = { INT32_MIN, INT32_MIN + 1, -268435457, -268435456, -65536, -129, -128, -1,
        0, 1, 127, 128, 16383, 16384, 268435455, 268435456, INT32_MAX - 1, INT32_MAX };
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    for (int i = 0; i < 2000; ++i)
        values.push_back(any(rng));
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        // Byte order of the keys, as the ISAM index and TKeyStr comparison see them.
        const QByteArray a = IFDIntToKeyBytes(values[i]), b = IFDIntToKeyBytes(values[i + 1]);
        ASSERT_LT(std::memcmp(a.constData(), b.constData(), 5), 0) << values[i] << " vs " << values[i + 1];
        ASSERT_EQ(
            ToStrings.strCmp(ToStrings.int2link(values[i], true), ToStrings.int2link(values[i + 1], true)),
            -1);
    }
}

TEST(ToStringsKeys, KeyStrings)
{
    TKeyStr k = ToStrings.Str2KeyStr(QString("AB"));
    EXPECT_EQ(k.laenge, 2);
    EXPECT_EQ(k.s[0], 'A');
    EXPECT_EQ(k.s[1], 'B');
    EXPECT_TRUE(std::all_of(k.s + 2, k.s + 200, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(ToStrings.KeyStr2Str(k), "AB");
    EXPECT_EQ(ToStrings.StrLen(k), 2);

    // Text parts through the code page, as the stored keys hold them: '€' is 0x80, 'Œ' 0x8C,
    // 'š' 0x9A; a character up to U+00FF (a number part's raw byte) stays its own byte.
    k = ToStrings.Str2KeyStr(
        QString(QChar(0x20AC)) + QChar(0x80) + QChar(0x152) + QChar(0x161) + QChar(0xE4));
    EXPECT_EQ(k.laenge, 5);
    EXPECT_EQ(k.s[0], 0x80);
    EXPECT_EQ(k.s[1], 0x80);
    EXPECT_EQ(k.s[2], 0x8C);
    EXPECT_EQ(k.s[3], 0x9A);
    EXPECT_EQ(k.s[4], 0xE4);
    pzstring5 ps;
    ps.assignBytes("\x80\xFF");
    k = ToStrings.Str2KeyStr(ps);
    EXPECT_EQ(ToStrings.KeyStr2Str(k), QString(QChar(0x80)) + QChar(0xFF));

    // Longer texts never write past the 200 key bytes.
    k = ToStrings.Str2KeyStr(QString(300, u'x'));
    EXPECT_EQ(k.laenge, 200);

    EXPECT_EQ(ToStrings.strCmp(ToStrings.Str2KeyStr(QString("A")), ToStrings.Str2KeyStr(QString("AB"))), -1);
    EXPECT_EQ(ToStrings.strCmp(ToStrings.Str2KeyStr(QString("B")), ToStrings.Str2KeyStr(QString("AB"))), 1);
    EXPECT_EQ(ToStrings.strCmp(QString("a"), QString("B")), 1); // by codes, case-sensitive
    EXPECT_EQ(ToStrings.strCmp(QString("x"), QString("x")), 0);
    EXPECT_TRUE(ToStrings.strEqual("dl1Abc", "DL1aBC"));
    EXPECT_FALSE(ToStrings.strEqual("DL1", "DL1 "));
    EXPECT_FALSE(ToStrings.strEqual(u8v("ä"), u8v("Ä")));

    TKeyStr d = ToStrings.Str2KeyStr(QString("ABCDE"));
    ToStrings.strDelete1(d, 2, 2);
    EXPECT_EQ(ToStrings.KeyStr2Str(d), "ADE");
    EXPECT_EQ(d.s[3], 0);
}

TEST(ToStringsKeys, PadCutOfAKey)
{
    const TKeyStr k = ToStrings.Str2KeyStr(QString("ABCDE"));
    TKeyStr c = ToStrings.PadCut(k, 3, true);
    EXPECT_EQ(c.laenge, 3);
    EXPECT_EQ(c.s[3], 0);
    EXPECT_EQ(c.s[4], 0);
    c = ToStrings.PadCut(k, 8, true);
    EXPECT_EQ(c.laenge, 8);
    EXPECT_EQ(ToStrings.KeyStr2Str(c), "ABCDE   ");
    EXPECT_EQ(c.s[8], 0);
    c = ToStrings.PadCut(k, 255, true);
    EXPECT_EQ(c.laenge, 200);
    c = ToStrings.PadCut(k, 3, false);
    EXPECT_EQ(c.laenge, 5);
}

TEST(ToStringsKeys, LinkValues)
{
    EXPECT_EQ(ToStrings.int2link(12, false), "12");
    EXPECT_EQ(ToStrings.int2link(-7, false), "-7");
    EXPECT_EQ(keyBytes(ToStrings.int2link(1, true)), IFDIntToKeyBytes(1));
    EXPECT_EQ(ToStrings.link2KeyStr(1, true), ToStrings.int2link(1, true));
    struct Case
    {
        const char* s;
        bool isam;
        QString expected;
    } const cases[] = {
        { "sonstige", false, "" }, { "sonstige", true, "" }, { "", false, "0" },
        { "", true, ToStrings.int2link(0, true) }, { "42", false, "42" },
        { "42", true, ToStrings.int2link(42, true) }, { "1,5", false, "0" },
        { "abc", false, "" }, // no number: no link, and no escape to the caller
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(ToStrings.str2link(c.s, c.isam), c.expected);
    }
}

struct CsvCase
{
    int spalte;
    const char* line;
    bool dotrim;
    const char* expected;
    bool da;
};

TEST(ToStringsCsv, FindeWertCSVPrim)
{
    const CsvCase cases[] = {
        { 2, "a; b ;c", true, "b", true },
        { 4, "a;b;c", true, "", false },
        { 3, "a;b;", true, "", true },
        { 1, "a;b", true, "a", true },
        { 3, "a;b;c", true, "c", true },
        { 0, "a;b", true, "", false },
        { 1, "", true, "", false },
        { 1, "\"a;b\";\"c\"", true, "a;b", true },
        { 2, "\"a;b\";\"c\"", true, "c", true },
        { 3, "\"a;b\";\"c\"", true, "", false },
        { 2, "\"a\",\"b\"", true, "b", true },
        { 1, "\"a\",\"b\"", true, "a", true },
        { 3, "\"a\",\"b\"", true, "", false },
        { 1, " Q1ABC;x", false, " Q1ABC", true }, // one leading blank kept without dotrim
        { 1, " AB;x", false, "AB", true },
        { 1, " X ;x", false, "X", true },
        { 1, " Q1ABC;x", true, "Q1ABC", true },
        { 2, "a;   ;c", true, "", true },
        { 2, "\"x\";;\"y\";\"z\"", true, "", false }, // an empty unquoted field between quoted ones
        { 3, "\"x\";;\"y\";\"z\"", true, "y", true },
        { INT32_MAX, "a;b", true, "", false },
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.spalte) + " in " + c.line);
        bool da = !c.da;
        EXPECT_EQ(ToStrings.FindeWertCSVPrim(c.spalte, c.line, da, c.dotrim), QString::fromUtf8(c.expected));
        EXPECT_EQ(da, c.da);
        EXPECT_EQ(ToStrings.FindeWertCSV(c.spalte, c.line, c.dotrim), QString::fromUtf8(c.expected));
    }
}

TEST(ToStringsCsv, FindeWertCSVFast)
{
    const struct
    {
        int spalte;
        const char* line;
        const char* expected;
    } cases[] = {
        { 1, "a;b;c", "a" },
        { 3, "a;b;c", "c" },
        { 4, "a;b;c", "" },
        { 0, "a;b", "a" },
        { 2, "\"a\";\" b \"", "\" b \"" },
        { 2, "a;", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ToStrings.FindeWertCSVFast(c.spalte, c.line), c.expected);
    }
}

TEST(ToStringsCsv, SetzeWertCSV)
{
    const struct
    {
        int spalte;
        const char* wert;
        const char* line;
        std::string expected;
    } cases[] = {
        { 2, "x", "a;b;", "a;x;" },
        { 3, "z", "a", "a;;z;" },
        { 1, "n", "a;b;c", "n;b;c;" },
        { 2, "x", "\"a;1\";\"b\"", "\"a;1\";\"x\";" }, // a ';' inside a field keeps the quoted form
        { 2, "x", "\"a\";\"b\"", "a;x;" }, // otherwise the quotes go
        { 1, "x;y", "a", "\"x;y\";\"\";" }, // one quoted column needs a second to read as quoted
        { 101, "z", "a;b;", "a;b;" },
        { 0, "z", "a;b;", "a;b;" },
        { 100, "z", "a", "a;" + std::string(98, ';') + "z;" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.spalte) + " in " + c.line);
        QString s = c.line;
        ToStrings.SetzeWertCSV(c.spalte, c.wert, s);
        EXPECT_EQ(s, QString::fromStdString(c.expected));
    }
}

TEST(ToStringsCsv, SetColumnThenReadItBack)
{
    // Whatever the line's form, the column set reads back and the columns before it keep
    // their values, also when a value holds the separator.
    const char* lines[] = { "a;b;c;", "a", "", "\"x;y\";\"z\"", "\"p\",\"q\",\"r\"", " 1 ; 2 ;3", ";;;" };
    for (const char* line : lines)
        for (const QString& wert : { QStringLiteral("neu"), QStringLiteral("n;u") })
            for (int col = 1; col <= 5; ++col) {
                SCOPED_TRACE(std::string(line) + " / " + wert.toStdString() + " / " + std::to_string(col));
                QString s = QString::fromUtf8(line);
                QStringList before;
                for (int c = 1; c < col; ++c)
                    before << ToStrings.FindeWertCSV(c, s, true);
                ToStrings.SetzeWertCSV(col, wert, s);
                EXPECT_TRUE(s.endsWith(u';'));
                EXPECT_EQ(ToStrings.FindeWertCSV(col, s, true), wert);
                for (int c = 1; c < col; ++c)
                    EXPECT_EQ(ToStrings.FindeWertCSV(c, s, true), before[c - 1]);
            }
}

TEST(ToStringsCsv, NumbersFromColumns)
{
    const struct
    {
        const char* line;
        int32_t i;
        double f;
    } cases[] = {
        { "1.234", 1234, 1.234 },
        { "1,5", 0, 1.5 },
        { "-5", 0, 0 },
        { "12 $", 0, 12 },
        { "abc", 0, 0 },
        { "", 0, 0 },
        { "1 2", 0, 1 }, // passes the character test but is no number: 0, no escape
        { "1.2.3", 0, 0 }, // two decimal signs: 0, no escape
        { "7;8", 7, 7 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ToStrings.GetIntCSV(1, c.line), c.i);
        EXPECT_DOUBLE_EQ(ToStrings.GetFloatCSV(1, c.line), c.f);
    }
    EXPECT_TRUE(ToStrings.IstZahl("12 $", false));
    EXPECT_FALSE(ToStrings.IstZahl("12,5", true));
    EXPECT_TRUE(ToStrings.IstZahl("125", true));
    EXPECT_FALSE(ToStrings.IstZahl("", false));
    EXPECT_FALSE(ToStrings.IstZahl("-1", false));
}

TEST(ToStringsCsv, CommaText)
{
    TToStrings& t = ToStrings;
    EXPECT_EQ(t.FindeWertComma(2, "a,b,c"), "b");
    EXPECT_EQ(t.FindeWertComma(2, "\"x, y\",\"q\"\"z\""), "q\"z");
    EXPECT_EQ(t.FindeWertComma(1, "\"x, y\",z"), "x, y");
    EXPECT_EQ(t.FindeWertComma(2, "a b"), "b"); // unquoted blanks separate
    EXPECT_EQ(t.FindeWertComma(4, "a,b,c"), "");
    EXPECT_EQ(t.FindeWertComma(0, "a,b,c"), "");
    EXPECT_EQ(t.FindeWertComma(3, "a,b,"), "");
    EXPECT_EQ(TToStrings::commaTextToList("a,,b"), QStringList({ "a", "", "b" }));
    EXPECT_EQ(TToStrings::commaTextToList("a,"), QStringList({ "a", "" }));
    EXPECT_EQ(TToStrings::commaTextToList(""), QStringList());

    QString s = "a,b,c";
    t.SetzeWertComma(2, "x y", s);
    EXPECT_EQ(s, "a,\"x y\",c");
    t.SetzeWertComma(5, "z", s);
    EXPECT_EQ(s, "a,\"x y\",c");
    s = "a";
    t.SetzeWertComma(1, "", s);
    EXPECT_EQ(s, "\"\"");
    // Every list survives its own comma text.
    const QStringList odd = { "", "a\"b", "c,d", " e", "f" };
    EXPECT_EQ(TToStrings::commaTextToList(TToStrings::listToCommaText(odd)), odd);
}

TEST(ToStringsCsv, SemicolonAndCommaLines)
{
    QStringList l = { "a;b;c", "" };
    ToStrings.Semikolon2Komma(l);
    EXPECT_EQ(l, QStringList({ "\"a\",\"b\",\"c\"", "\"\"" }));
    ToStrings.Komma2Semikolon(l);
    // The closing quote of the last field stays, as the readers of these lines expect.
    EXPECT_EQ(l, QStringList({ "a;b;c\"", "\"" }));
    l = QStringList { "\"a\",x,\"b\"", "" };
    ToStrings.Komma2Semikolon(l);
    EXPECT_EQ(l, QStringList({ "a;x,\"b\"", "" }));
}

TEST(ToStringsAdif, FindeWertADIFs)
{
    const struct
    {
        const char* name;
        const char* line;
        const char* orig;
        const char* expected;
    } cases[] = {
        { "call", "<CALL:5>Q1ABC <BAND:3>20M", "", "Q1ABC" },
        { "band", "<CALL:5>Q1ABC <BAND:3>20M", "", "20M" },
        { "mode", "<CALL:5>Q1ABC <BAND:3>20M", "", "" },
        { "call", "<call:5>Q1ABC<eor>", "", "Q1ABC" },
        { "call", "<MY_CALL:5>Q9XYZ <CALL:5>Q1ABC", "", "Q1ABC" }, // the '<' belongs to the tag
        // The declared length decides: a value may hold '<' and '>'.
        { "comment", "<COMMENT:9>a<b> c<d <CALL:5>Q1ABC", "", "a<b> c<d" },
        { "comment", "<COMMENT:12:S>x <y> z!!!!!<EOR>", "", "x <y> z!!!!!" },
        { "comment", "<COMMENT:7>5 < 10 <EOR>", "", "5 < 10" },
        // A wrong declared length: too short takes the declared characters...
        { "call", "<CALL:3>Q1ABC <BAND:3>20M", "", "Q1A" },
        // ...too long (bytes of UTF-8 text) stops at the next tag...
        { "name", "<NAME:7>M\xC3\xBCller<QTH:4>Bonn<EOR>", "", "M\xC3\xBCller" },
        { "name", "<NAME:20>Hans <QTH:4>Bonn", "", "Hans" },
        // ...and a length past the end or no number falls back to "up to the next '<'".
        { "call", "<CALL:50>Q1ABC <BAND:3>20M", "", "Q1ABC" },
        { "call", "<CALL:x>Q1ABC <BAND:3>20M", "", "Q1ABC" },
        { "call", "<CALL:>Q1ABC", "", "Q1ABC" },
        { "call", "<CALL:5", "", "" },
        // The original line gives the value its case.
        { "name", "<NAME:4>HANS", "<name:4>Hans", "Hans" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.line);
        EXPECT_EQ(ToStrings.FindeWertADIFs(c.name, u8v(c.line), u8v(c.orig)), u8v(c.expected));
    }
    // What StrADIFs writes, FindeWertADIFs reads back, also with '<' in the value.
    const QString line
        = ToStrings.StrADIFs("COMMENT", "a <CALL:5>b", "") + ToStrings.StrADIFs("CALL", "Q1ABC", "");
    EXPECT_EQ(ToStrings.FindeWertADIFs("comment", line, ""), "a <CALL:5>b");
}

TEST(ToStringsFields, CallSignZerosAndRecordBytes)
{
    EXPECT_EQ(ToStrings.DoStrichNull("Q0ABC0"), u8v("QØABCØ"));
    EXPECT_EQ(ToStrings.EntferneStrichNull(u8v("QØABCØ")), "Q0ABC0");

    const uint8_t rec[4] = { 'A', 0, 'B', ' ' };
    EXPECT_EQ(ToStrings.dbStr(rec, 4), "A B");
    EXPECT_EQ(ToStrings.dbStr(rec, 40), "A B"); // bounded by the field
    // Stored text is Windows-1252: 0x80 is the euro sign, 0x8C and 0x9A "Œ" and "š".
    const uint8_t high[4] = { 0xE4, 0x80, 0x8C, 0x9A };
    EXPECT_EQ(ToStrings.dbStr(high, 4), u8v("ä€Œš"));
    EXPECT_EQ(ToStrings.dbStrmove(rec, 3), QByteArray("A\0B", 3));

    uint8_t out[6];
    std::memset(out, 0xEE, sizeof out);
    ToStrings.putdbStr(out, 5, u8v("Ab\u20AC"));
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 6), QByteArray("Ab\x80  \xEE"));
    ToStrings.putdbStr(out, 99, "xyz"); // never past the field
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 6), QByteArray("xyz   "));
}

class RegistryStrings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(m_machine.isValid());
        m_oldHome = qgetenv("XDG_CONFIG_HOME");
        m_oldDirs = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_CONFIG_HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_DIRS", m_machine.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", m_oldHome);
        qputenv("XDG_CONFIG_DIRS", m_oldDirs);
    }

    QTemporaryDir m_home, m_machine;
    QByteArray m_oldHome, m_oldDirs;
};

TEST_F(RegistryStrings, ReadOrderUserMachineTwin)
{
    const QString key = "Software\\Zorbin\\Morvath\\6";
    const QString twin = "Software\\Wow6432Node\\Zorbin\\Morvath\\6";
    ASSERT_TRUE(RegistryStore::writeString(RegistryStore::LocalMachine, key, "Pfad", "/machine/"));
    ASSERT_TRUE(RegistryStore::writeString(RegistryStore::LocalMachine, twin, "Alt", "/twin-machine/"));
    ASSERT_TRUE(RegistryStore::writeString(RegistryStore::CurrentUser, twin, "Nur32", "/twin-user/"));
    ASSERT_TRUE(RegistryStore::writeString(RegistryStore::CurrentUser, key, "Leer", ""));

    struct Case
    {
        const char* key;
        const char* was;
        bool found;
        const char* ergebnis;
    } const cases[] = {
        { "Software\\Zorbin\\Morvath\\6", "Pfad", true, "/machine/" },
        { "Software\\Zorbin\\Morvath\\6", "Alt", true, "/twin-machine/" },
        { "Software\\Zorbin\\Morvath\\6", "Nur32", true, "/twin-user/" },
        { "Software\\Zorbin\\Morvath\\6", "Leer", false, "" }, // key opened: value reads empty
        { "Software\\Zorbin\\Fehlt", "Pfad", false, "vorher" }, // no key opened: caller's value stays
        { "System\\Zorbin", "Pfad", false, "vorher" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.was);
        QString erg = "vorher";
        EXPECT_EQ(ToStrings.LeseRegistryString(c.key, c.was, erg), c.found);
        EXPECT_EQ(erg, QString::fromUtf8(c.ergebnis));
    }

    // The user's value wins over the machine's.
    ASSERT_TRUE(ToStrings.SchreibeRegistryString(key, "Pfad", "/user/", 0));
    QString erg;
    EXPECT_TRUE(ToStrings.LeseRegistryString(key, "Pfad", erg));
    EXPECT_EQ(erg, "/user/");
}

TEST_F(RegistryStrings, WriteStringOrInteger)
{
    const QString key = "Software\\Zorbin\\Morvath\\6\\Listen";
    EXPECT_TRUE(ToStrings.SchreibeRegistryString(key, "Name", u8v("Größe"), 0));
    EXPECT_TRUE(ToStrings.SchreibeRegistryString(key, "Zahl", "ignoriert", 42));
    QString s;
    EXPECT_TRUE(RegistryStore::readString(RegistryStore::CurrentUser, key, "Name", s));
    EXPECT_EQ(s, u8v("Größe"));
    int i = 0;
    EXPECT_TRUE(RegistryStore::readInteger(RegistryStore::CurrentUser, key, "Zahl", i));
    EXPECT_EQ(i, 42);
    EXPECT_FALSE(RegistryStore::valueExists(RegistryStore::LocalMachine, key, "Name"));
}

} // namespace
