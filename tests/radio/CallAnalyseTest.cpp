// The call-sign analyser: home call and deciding part of logged calls, the special-call rules,
// the call-suffix rules and classes, ADIF numbers, German country names.
#include "RadioTestSupport.h"

#include "base/ToStrings.h"
#include "platform/RegistryStore.h"
#include "radio/TToPrefix.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CallAnalyse, HomeCallAndDecidingPart)
{
    struct Case
    {
        const char* call;
        const char* heim;
        const char* pref;
    } faelle[] = {
        { "DL1XYZ", "DL1XYZ", "DL1XYZ" },
        { "dl1xyz/p", "DL1XYZ", "P" },
        { "DL1XYZ/MM", "DL1XYZ", "MM" },
        { "DL1XYZ/AM", "DL1XYZ", "AM" },
        { "DL1XYZ/M", "DL1XYZ/M", "DL1XYZ/M" },
        { "DL1XYZ/F", "DL1XYZ/F", "DL1XYZ/F" },
        { "DL1XYZ/QRP", "DL1XYZ/QRP", "DL1XYZ/QRP" },
        { "W1XYZ/4", "W1XYZ/4", "W1XYZ/4" },
        { "4/W1XYZ", "W1XYZ", "4" },
        { "DL/ON4XYZ/P", "ON4XYZ", "DL" },
        { "W1XYZ/KH6", "W1XYZ", "KH6" },
        { "KH6/W1XYZ", "W1XYZ", "KH6" },
        { "KH6/W1", "W1", "KH6" },
        { "3Y/B", "3Y/B", "3Y/B" },
        { "FR/G", "FR/G", "FR/G" },
        { "FT5/W", "FT5/W", "FT5/W" },
        { "GM/SH", "GM/SH", "GM/SH" },
        { "3Y/B/LA1XYZ", "LA1XYZ", "3Y/B" },
        { "3Y/B/LA1XYZ/P", "LA1XYZ", "3Y/B" },
        { "DL1XYZ//P", "DL1XYZ", "P" },
        { "DL1XYZ/", "DL1XYZ", "DL1XYZ" },
        { "/DL1XYZ", "/DL1XYZ", "/DL1XYZ" },
        { "DLDM/DL1XYZ", "DLDM/DL1XYZ", "DLDM/DL1XYZ" },
        { "DL1\xC3\x98XY", "DL10XY", "DL10XY" }, // slashed zero
        { "EA8 DL1XYZ", "DL1XYZ", "EA8" },
        { "", "", "" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.call);
        const QString call = QString::fromUtf8(c.call);
        EXPECT_EQ(ToPrefix.CallAusCall(call, false, nullptr), QString::fromUtf8(c.heim));
        EXPECT_EQ(ToPrefix.PrefAusCall(call, false, nullptr), QString::fromUtf8(c.pref));
    }
}

TEST(CallAnalyse, SpecialCallRules)
{
    struct Case
    {
        const char* c1;
        const char* c2;
        bool vorne;
        bool ergebnis;
        int laenge;
    } faelle[] = {
        { "SV2ABC", "A", false, true, 2 },
        { "JW5X", "B", false, true, 2 },
        { "FT5", "W", false, true, 2 },
        { "VK9", "X", false, true, 3 },
        { "3D2AB", "R", false, true, 3 },
        { "SV", "B", false, true, 2 }, // through the general letters row
        { "DL1XYZ", "P", false, false, 0 },
        { "DL1XYZ", "M", false, true, 6 },
        { "DL1XYZ", "M", true, false, 0 },
        { "GM3ABC", "SH", false, true, 2 },
        { "DL1XYZ", "LS", false, true, 6 },
        { "DL1XYZ", "12", false, true, 6 },
        { "DL1XYZ", "10A", false, true, 6 },
        { "DL1XYZ", "MM", false, false, 0 },
        { "DL1XYZ", "KH6", false, false, 0 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(std::string(c.c1) + "/" + c.c2);
        uint8_t laenge = 99;
        EXPECT_EQ(ToPrefix.SpecialCall(QString::fromLatin1(c.c1), QString::fromLatin1(c.c2), laenge, c.vorne),
            c.ergebnis);
        EXPECT_EQ(laenge, c.laenge);
    }
}

TEST(CallAnalyse, CallSuffixRules)
{
    EXPECT_EQ(ToPrefix.getCallSuffix(1).C(), QStringLiteral("A"));
    EXPECT_EQ(ToPrefix.getCallSuffix(2).D(), 0);
    EXPECT_EQ(ToPrefix.getCallSuffix(9).C(), QStringLiteral("R"));
    EXPECT_TRUE(ToPrefix.getCallSuffix(10).C().isEmpty());
    EXPECT_EQ(ToPrefix.getCallSuffix(10).D(), 255);
    TCallSuffix x;
    x.setC(QStringLiteral("QRP"));
    x.setD(0x0F);
    ToPrefix.setCallSuffix(18, x);
    EXPECT_EQ(ToPrefix.getCallSuffix(0), x); // out of range reads rule 18
    EXPECT_EQ(ToPrefix.getCallSuffix(19), x);
    TCallSuffix y;
    y.setC(QStringLiteral("ZZ"));
    ToPrefix.setCallSuffix(19, y);
    ToPrefix.setCallSuffix(0, y);
    EXPECT_EQ(ToPrefix.getCallSuffix(18), x);

    // Classes: portable counts everywhere, maritime and aeronautical mobile nowhere.
    EXPECT_EQ(ToPrefix.GetCallSuffixNoStat(QStringLiteral("DL1XYZ")), 255);
    EXPECT_EQ(ToPrefix.GetCallSuffixNoStat(QStringLiteral("DL1XYZ/P")), 255);
    EXPECT_EQ(ToPrefix.GetCallSuffixNoStat(QStringLiteral("DL1XYZ/MM")), 0);
    EXPECT_EQ(ToPrefix.GetCallSuffixNoStat(QStringLiteral("dl1xyz/am")), 0);
    EXPECT_EQ(ToPrefix.GetCallSuffixNoStat(QStringLiteral("DL1XYZ/QRP")), 0x0F);
    ToPrefix.resetCallSuffix();
    EXPECT_EQ(ToPrefix.GetCallSuffixNoStat(QStringLiteral("DL1XYZ/QRP")), 255);

    // The 7-byte stored form.
    TCallSuffix s;
    s.setC(QStringLiteral("LGT"));
    s.setD(0x81);
    const QByteArray b = s.bytes();
    ASSERT_EQ(b.size(), 7);
    EXPECT_EQ(b.left(5), QByteArray("\x03LGT\x81", 5));
    EXPECT_EQ(TCallSuffix::ausBytes(b), s);
    EXPECT_TRUE(TCallSuffix::ausBytes(QByteArray("\x03", 1)).C().isEmpty());
}

TEST(CallAnalyse, IndividualCallsWithSuffixAAreASetting)
{
    EXPECT_TRUE(TToPrefix::StandardEinzelCallsA().isEmpty());
    const QStringList alt = ToPrefix.EinzelCallsA();
    // Without a listed call the suffix A takes its rule like any other.
    TCallSuffix a;
    a.setC(QStringLiteral("A"));
    a.setD(0x10);
    ToPrefix.setCallSuffix(1, a);
    EXPECT_EQ(ToPrefix.GetCallSuffixNoStat(QStringLiteral("SV2XYZ/A")), 0x10);
    ToPrefix.setEinzelCallsA({ QStringLiteral("SV2XYZ") });
    EXPECT_EQ(ToPrefix.GetCallSuffixNoStat(QStringLiteral("SV2XYZ/A")), 255);
    EXPECT_EQ(ToPrefix.GetCallSuffixNoStat(QStringLiteral("SV2QQQ/A")), 0x10);

    QTemporaryDir dir;
    const QByteArray altXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    ASSERT_TRUE(ToPrefix.SchreibeEinzelCallsA());
    ToPrefix.setEinzelCallsA({});
    ASSERT_TRUE(ToPrefix.LeseEinzelCallsA());
    EXPECT_EQ(ToPrefix.EinzelCallsA(), QStringList { QStringLiteral("SV2XYZ") });
    qputenv("XDG_CONFIG_HOME", altXdg);
    ToPrefix.setEinzelCallsA(alt);
    ToPrefix.resetCallSuffix();
}

TEST(AdifNummern, NumberToEntityKey)
{
    struct Case
    {
        const char* nr;
        const char* key;
    } faelle[] = {
        { "230", "DL   " },
        { "  230", "DL   " },
        { "+230", "DL   " },
        { "73", "     " },
        { "0", "" },
        { "523", "" },
        { "23a", "" },
        { "", "" },
        { "-5", "" },
        { "344", "P5     " },
        { "1", "VE   " },
        { "522", "Z6   " },
        { "246", "1A   " },
        { "228", "HK0SB" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.nr);
        EXPECT_EQ(ToPrefix.ADIFNr2DXCC(QString::fromLatin1(c.nr)), QString::fromLatin1(c.key));
    }
    EXPECT_EQ(ToPrefix.ADIFNrInt2DXCC(522), QStringLiteral("Z6   "));
    EXPECT_EQ(ToPrefix.ADIFNrInt2DXCC(0), QString());
    EXPECT_EQ(ToPrefix.AdifNr(291), QStringLiteral("K    "));
    EXPECT_EQ(ToPrefix.AdifNr(522), QString()); // only through the table itself
    // Every number with a key: 402 entities, 120 numbers without one.
    int mit = 0;
    for (int i = 1; i <= 522; ++i)
        mit += ToStrings.trim(ToPrefix.ADIFNrInt2DXCC(i)).isEmpty() ? 0 : 1;
    EXPECT_EQ(mit, 402);
    EXPECT_TRUE(ToPrefix.IstDXCCSchluessel(QStringLiteral("KH6")));
    EXPECT_FALSE(ToPrefix.IstDXCCSchluessel(QStringLiteral("W1")));
}

TEST(AdifNummern, GermanCountryNames)
{
    struct Case
    {
        const char* englisch;
        const char* deutsch;
    } faelle[] = {
        { "Canary Is.", "Kanarische Inseln" },
        { "Christmas I.", "Weihnachts Insel" },
        { "Dem.Rep.of Congo", "Dem.Republik Kongo" },
        { "North Macedonia", "Nordmazedonien" },
        { "Indiana", "Indiana" },
        { "Spain Spain", "Spanien Spain" },
        { "Spain,", "Spain," },
        { "Zanzibar", "Sansibar" },
        { "Fed. Rep. of Germany", "Fed. Rep. of Deutschland" },
        { "Northern Ireland", "Nordirland" },
        { "(Austria)", "(Österreich)" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.englisch);
        EXPECT_EQ(ToPrefix.PrefixDeutsch(QString::fromUtf8(c.englisch)), QString::fromUtf8(c.deutsch));
    }
}

TEST(AdifNummern, FindInSortedEntityList)
{
    QStringList liste = { "DL;Germany;", "K;USA;", "3A;Monaco;", "DL2;Alt;(-)" };
    liste.sort();
    int pos = -1;
    EXPECT_TRUE(ToPrefix.FindeInPrefixListe(QStringLiteral(" DL "), liste, false, pos));
    EXPECT_EQ(liste.at(pos), QStringLiteral("DL;Germany;"));
    EXPECT_FALSE(ToPrefix.FindeInPrefixListe(QStringLiteral("D"), liste, false, pos));
    EXPECT_FALSE(ToPrefix.FindeInPrefixListe(QStringLiteral("ZZ"), liste, false, pos));
    EXPECT_TRUE(ToPrefix.FindeInPrefixListe(QStringLiteral("K"), liste, true, pos));
    EXPECT_EQ(pos, 3);
}

} // namespace
