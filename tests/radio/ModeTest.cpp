// Mode table: mode texts to codes, groups, display texts, Cabrillo modes and award classes.
#include "RadioTestSupport.h"
#include "radio/ToModi.h"

#include <gtest/gtest.h>

namespace {

QChar modeCh(char c)
{
    return QLatin1Char(c);
}

} // namespace

TEST(ModeTable, CodesAndPositions)
{
    const TToModi& m = ToModi;
    EXPECT_EQ(m.alleModi(), QLatin1String("abcdefghijklm"));
    EXPECT_EQ(m.alleModiDigital(), QLatin1String("efghilm"));
    EXPECT_EQ(m.MinIndex(), 1);
    EXPECT_EQ(m.MaxIndex(), 13);

    struct Case
    {
        int pos;
        char code;
    } cases[] = { { 1, 'a' }, { 13, 'm' }, { 5, 'e' }, { 0, ' ' }, { 14, ' ' }, { -1, ' ' } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        EXPECT_EQ(m.Index2ModeCode(c.pos), modeCh(c.code));
    }
    struct Back
    {
        char code;
        int pos;
    } back[] = { { 'a', 1 }, { 'm', 13 }, { 'k', 11 }, { 'z', 0 }, { ' ', 0 }, { 'A', 0 } };
    for (const Back& b : back) {
        SCOPED_TRACE(b.code);
        EXPECT_EQ(m.ModeCode2Index(modeCh(b.code)), b.pos);
    }
    EXPECT_EQ(m.arrModi()[4].Name, QLatin1String("RTTY"));
    EXPECT_EQ(m.arrModi()[4].wNamen[7], QLatin1String("JT65"));
}

TEST(ModeTable, TextToCode)
{
    struct Case
    {
        const char* text;
        char code;
    } cases[] = {
        { "CW", 'a' },
        { " cw ", 'a' },
        { "A1A", 'a' },
        { "usb", 'b' },
        { "LSB", 'b' },
        { "2xSSB", 'b' },
        { "2XCW", 'a' },
        { "PHONE", 'b' },
        { "A3E", 'c' },
        { "AM", 'c' },
        { "F3", 'd' },
        { "fm", 'd' },
        { "RTTY", 'e' },
        { "RY", 'e' },
        { "WSPR", 'e' },
        { "CLOVER", 'e' },
        { "G-TOR", 'e' },
        { "TOR", 'g' },
        { "PACTOR", 'g' },
        { "pactor", 'g' },
        { "AMTOR", 'f' },
        { "FAX", 'h' },
        { "ATV", 'i' },
        { "SSTV", 'j' },
        { "SAT", 'k' },
        { "PSK63", 'l' },
        { "FT8", 'l' },
        { "HELL", 'l' },
        { "sonstige", 'l' },
        { "OLIVIA", 'l' },
        { "JT65B", 'l' },
        { "C4FM", 'l' },
        { "PR", 'm' },
        { "packet", 'm' },
        { "PKT", 'm' },
        { "", ' ' },
        { "   ", ' ' },
        { "\t\n", ' ' },
        { "2X", 'l' },
        { "CW/SSB", 'l' },
        // The old RTTY text counts as RTTY only as a whole.
        { "RTTY, HELL", 'l' },
        { "RTTY, HELL, MFSK, FSK, WSJT, FSK441, MT63, RY", 'e' },
        { "rtty, hell, mfsk, fsk, wsjt, fsk441, mt63, ry", 'e' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToModi.GetModeCode(QString::fromLatin1(c.text)), modeCh(c.code));
    }
}

TEST(ModeTable, GroupsDisplayAndCabrillo)
{
    struct Case
    {
        char code;
        enumModeGruppe gruppe;
        const char* text;
        const char* cab;
    } cases[] = {
        { 'a', eModeGruppeCW, "CW", "CW" },
        { 'b', eModeGruppePhone, "SSB", "PH" },
        { 'c', eModeGruppePhone, "AM", "PH" },
        { 'd', eModeGruppeFM, "FM", "FM" },
        { 'e', eModeGruppeDigi, "RTTY", "RY" },
        { 'f', eModeGruppeDigi, "AMTOR", "RY" },
        { 'g', eModeGruppeDigi, "PACTOR", "RY" },
        { 'h', eModeGruppeDigi, "FAX", "RY" },
        { 'i', eModeGruppeDigi, "ATV", "RY" },
        { 'j', eModeGruppePhone, "SSTV", "PH" },
        { 'k', eModeGruppeSonst, "sonstige", "" },
        { 'l', eModeGruppeDigi, "PSK", "RY" },
        { 'm', eModeGruppeDigi, "PKT", "RY" },
        { 'z', eModeGruppeNotDef, "", "" },
        { ' ', eModeGruppeNotDef, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ToModi.GetModeGruppe(modeCh(c.code)), c.gruppe);
        EXPECT_EQ(ToModi.GetModeCode2string(modeCh(c.code), "14,2"), QLatin1String(c.text));
        EXPECT_EQ(ToModi.GetModeCode2Cab(modeCh(c.code)), QLatin1String(c.cab));
    }
}

TEST(ModeTable, RttyDisplayTextFollowsTheObjectText)
{
    TToModi m;
    m.sModeRTTY = QStringLiteral("FSK");
    EXPECT_EQ(m.GetModeCode2string(modeCh('e')), QLatin1String("FSK"));
    m.sModeRTTY = QStringLiteral("RTTY, FSK");
    EXPECT_EQ(m.GetModeCode2string(modeCh('e')), QLatin1String("RTTY"));
}

TEST(ModeTable, AwardClass)
{
    struct Case
    {
        const char* text;
        bool dld;
        enumDXAwMode klasse;
        char zeichen;
    } cases[] = {
        { "FM", false, eDXAWModeAndere, '9' },
        { "FM", true, eDXAWModePhone, '1' },
        { "FT8", false, eDXawModeDigital, '3' },
        { "FT8", true, eDXawModeDigital, '3' },
        { "SAT", false, eDXAWModeAndere, '9' },
        { "SAT", true, eDXAWModeAndere, '9' },
        { "CW", false, eDXAWModeCW, '2' },
        { "ssb", true, eDXAWModePhone, '1' },
        { "SSTV", false, eDXAWModePhone, '1' },
        { "RTTY", false, eDXawModeDigital, '3' },
        { "", false, eDXAWModeAndere, '9' },
        // The award rules' extra digital names: case-sensitive, whole (trimmed) or as a prefix.
        { " HELL ", true, eDXawModeDigital, '3' },
        { "VARA HF", true, eDXawModeDigital, '3' },
        { "JT65", true, eDXawModeDigital, '3' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.dld ? " DLD" : ""));
        const enumDXAwMode k = ToModi.GetModeCodeAward(QString::fromLatin1(c.text), c.dld);
        EXPECT_EQ(k, c.klasse);
        EXPECT_EQ(TToModi::DXAwMode2Char(k), modeCh(c.zeichen));
    }
    EXPECT_EQ(TToModi::DXAwMode2Char(eDXAWModeMixed), modeCh('0'));
    EXPECT_EQ(TToModi::DXAwMode2Char(eDXAwModeKeiner), modeCh('0'));
}

TEST(ModeTable, SingleModesWithoutDuplicates)
{
    TToModi m;
    m.AddEinzelModiAlt("FT8");
    m.AddEinzelModiAlt("FT8");
    m.AddEinzelModiAlt("ft8");
    EXPECT_EQ(m.tsEinzelModi(), QStringList({ "FT8", "ft8" }));
}

TEST(ModeTable, GroupSet)
{
    enumsetModeGruppe s { eModeGruppeCW, eModeGruppeDigi };
    EXPECT_TRUE(s.contains(eModeGruppeCW));
    EXPECT_TRUE(s.contains(eModeGruppeDigi));
    EXPECT_FALSE(s.contains(eModeGruppePhone));
    EXPECT_FALSE(s.contains(eModeGruppeNotDef));
    s.remove(eModeGruppeCW);
    EXPECT_FALSE(s.contains(eModeGruppeCW));
    EXPECT_FALSE(s.isEmpty());
    EXPECT_TRUE(enumsetModeGruppe {}.isEmpty());
}
