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

// How the resolution reads a call: designators behind a call are left out, the part that names the
// entity is read alone wherever it stands, one letter that is a prefix of its own too, and a
// single digit is the call area the call is read in.
TEST(CallAnalyse, HowTheResolutionReadsACall)
{
    using Art = TToPrefix::Lesart::Art;
    struct Case
    {
        const char* call;
        Art art;
        const char* text = "";
        const char* imRufgebiet = "";
        const char* ohneZusatz = "";
    } const faelle[] = {
        { "DL1XYZ", Art::Ganz },
        { "", Art::Ganz },
        // The entity after the slash, before it, and with designators around it.
        { "W1AW/KH6", Art::Teil, "KH6", "", "W1AW/KH6" },
        { "w1aw/kh6", Art::Teil, "KH6", "", "W1AW/KH6" },
        { "KH6/W1AW", Art::Teil, "KH6", "", "KH6/W1AW" },
        { "DL2XYZ/EA8", Art::Teil, "EA8", "", "DL2XYZ/EA8" },
        { "EA8/DL2XYZ", Art::Teil, "EA8", "", "EA8/DL2XYZ" },
        { "DL2XYZ/EA8/QRP", Art::Teil, "EA8", "", "DL2XYZ/EA8" },
        { "W1AW/KH6/P", Art::Teil, "KH6", "", "W1AW/KH6" },
        { "W1AW/P/KH6", Art::Teil, "KH6", "", "W1AW/KH6" },
        { "EA8 DL1XYZ", Art::Teil, "EA8", "", "EA8/DL1XYZ" },
        // Two parts of equal length: the first one names the entity.
        { "VP2V/W1AW", Art::Teil, "VP2V", "", "VP2V/W1AW" },
        { "VP2V/W1AW/P", Art::Teil, "VP2V", "", "VP2V/W1AW" },
        { "OE1AB/DL2CD", Art::Teil, "OE1AB", "", "OE1AB/DL2CD" },
        { "DL/F5XYZ/P", Art::Teil, "DL", "", "DL/F5XYZ" },
        { "F/DL1ABC", Art::Teil, "F", "", "F/DL1ABC" },
        // One letter behind a call that is a prefix of its own.
        { "DL1XYZ/F", Art::Teil, "F", "", "DL1XYZ/F" },
        { "DL1XYZ/F/P", Art::Teil, "F", "", "DL1XYZ/F" },
        { "DL1XYZ/G", Art::Teil, "G", "", "DL1XYZ/G" },
        { "DL1XYZ/I", Art::Teil, "I", "", "DL1XYZ/I" },
        { "DL1XYZ/K", Art::Teil, "K", "", "DL1XYZ/K" },
        { "DL1XYZ/W", Art::Teil, "W", "", "DL1XYZ/W" },
        { "DL1XYZ/N", Art::Teil, "N", "", "DL1XYZ/N" },
        // ... but not where it belongs to a prefix of two parts.
        { "FR5XY/G", Art::Ganz },
        { "FO5XY/F", Art::Ganz },
        { "FT5XY/W", Art::Ganz },
        // A prefix of two parts stays whole.
        { "3Y/B/LA1XYZ", Art::Teil, "3Y/B", "", "3Y/B/LA1XYZ" },
        { "SV/A/DL1XYZ/P", Art::Teil, "SV/A", "", "SV/A/DL1XYZ" },
        // Designators and what the call analysis keeps with the call: read from the start.
        { "W1AW/P", Art::Ganz },
        { "W1AW/M", Art::Ganz },
        { "W1AW/MM", Art::Ganz },
        { "W1AW/AM", Art::Ganz },
        { "W1AW/QRP", Art::Ganz },
        { "W1AW/LH", Art::Ganz },
        { "W1AW/A", Art::Ganz },
        { "W1AW/P/MM", Art::Ganz },
        { "DL1XYZ/B", Art::Ganz },
        { "DL1XYZ/U", Art::Ganz },
        { "W1AW/XYZ", Art::Ganz },
        { "W1AW/10", Art::Ganz },
        { "DLDM/DL1XYZ", Art::Ganz },
        { "/DL1XYZ", Art::Ganz },
        { "DL1XYZ/", Art::Ganz },
        // Behind a bare prefix a designator's letters belong to it.
        { "R1/M", Art::Ganz },
        { "3Y/P", Art::Ganz },
        { "HK0/A", Art::Ganz },
        { "JD/M", Art::Ganz },
        { "3Y/P/LA1XYZ", Art::Teil, "3Y/P", "", "3Y/P/LA1XYZ" },
        { "3Y/P/LA1XYZ/P", Art::Teil, "3Y/P", "", "3Y/P/LA1XYZ" },
        // A single digit: the call in that call area.
        { "W1AW/4", Art::Rufgebiet, "W1AW", "W4AW", "W1AW/4" },
        { "4/W1AW", Art::Rufgebiet, "W1AW", "W4AW", "4/W1AW" },
        { "W1AW/4/P", Art::Rufgebiet, "W1AW", "W4AW", "W1AW/4" },
        { "JA1XYZ/6", Art::Rufgebiet, "JA1XYZ", "JA6XYZ", "JA1XYZ/6" },
        { "W1AW/1", Art::Rufgebiet, "W1AW", "", "W1AW/1" },
        { "KH6B/6", Art::Rufgebiet, "KH6B", "", "KH6B/6" },
        { "DM19ERZ/3", Art::Rufgebiet, "DM19ERZ", "DM13ERZ", "DM19ERZ/3" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.call);
        const TToPrefix::Lesart l = ToPrefix.AufloesungsLesart(QString::fromLatin1(c.call));
        EXPECT_EQ(l.art, c.art);
        if (c.art == Art::Ganz)
            continue;
        EXPECT_EQ(l.text, QString::fromLatin1(c.text));
        EXPECT_EQ(l.imRufgebiet, QString::fromLatin1(c.imRufgebiet));
        EXPECT_EQ(l.ohneZusatz, QString::fromLatin1(c.ohneZusatz));
    }
}

// A digit behind a call: the area's prefix is the call's letters in front of its digit with the
// new digit; a US possession's call is read in the mainland's district.
TEST(CallAnalyse, TheCallAreaOfTheCallsOwnCountry)
{
    struct Case
    {
        const char* call;
        const char* imRufgebiet;
        const char* landVorn;
        const char* gebietVorn;
    } const faelle[] = {
        { "UA1ABC/9", "UA9ABC", "UA", "UA9" },
        { "CE3ABC/0", "CE0ABC", "CE", "CE0" },
        { "KH6ABC/4", "W4ABC", "W", "W4" },
        { "KL7ABC/1", "W1ABC", "W", "W1" },
        { "NP4AB/2", "W2AB", "W", "W2" },
        { "VP8ABC/2", "VP2ABC", "VP", "VP2" },
        { "KH6ABC/6", "", "", "" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.call);
        const TToPrefix::Lesart l = ToPrefix.AufloesungsLesart(QString::fromLatin1(c.call));
        EXPECT_EQ(l.art, TToPrefix::Lesart::Art::Rufgebiet);
        EXPECT_EQ(l.imRufgebiet, QString::fromLatin1(c.imRufgebiet));
        EXPECT_EQ(l.landVorn, QString::fromLatin1(c.landVorn));
        EXPECT_EQ(l.gebietVorn, QString::fromLatin1(c.gebietVorn));
    }
}

// A letter behind a call: the territory texts it could name, longest first.
TEST(CallAnalyse, TheTerritoryFormOfALetterBehindACall)
{
    QString ruf;
    QChar b;
    ASSERT_TRUE(ToPrefix.GebietsForm(QStringLiteral("ft5zu/g/p"), ruf, b));
    EXPECT_EQ(ruf, QStringLiteral("FT5ZU"));
    EXPECT_EQ(b, QChar(u'G'));
    EXPECT_EQ(TToPrefix::GebietsKandidaten(ruf, b),
        QStringList({ QStringLiteral("FT5Z/G"), QStringLiteral("FT5/G"), QStringLiteral("FT/G"),
            QStringLiteral("F/G") }));
    for (const char* keine : { "FT5ZU", "FT5ZU/GG", "FT/G", "FT5ZU/5", "FT5ZU/G/XYZ", "G/FT5ZU" })
        EXPECT_FALSE(ToPrefix.GebietsForm(QString::fromLatin1(keine), ruf, b)) << keine;
    EXPECT_EQ(TToPrefix::GebietsAlias(u"FR", u'E'), QStringLiteral("FT/J"));
    EXPECT_EQ(TToPrefix::GebietsAlias(u"FR", u'B'), QString());
}

// The designators follow the call-suffix rules the user keeps.
TEST(CallAnalyse, TheDesignatorsAreTheCallSuffixRules)
{
    for (const char* z : { "P", "M", "MM", "AM", "A", "LH", "LGT", "LT", "R", "QRP", "QRPP" })
        EXPECT_TRUE(ToPrefix.IstBetriebsZusatz(QString::fromLatin1(z))) << z;
    for (const char* z : { "KH6", "EA8", "F", "", "4", "JOTA" })
        EXPECT_FALSE(ToPrefix.IstBetriebsZusatz(QString::fromLatin1(z))) << z;
    // A rule the user adds (a beacon) is a designator as well.
    EXPECT_FALSE(ToPrefix.IstBetriebsZusatz(QStringLiteral("BCN")));
    TCallSuffix b;
    b.setC(QStringLiteral("BCN"));
    ToPrefix.setCallSuffix(10, b);
    EXPECT_TRUE(ToPrefix.IstBetriebsZusatz(QStringLiteral("BCN")));
    EXPECT_EQ(ToPrefix.AufloesungsLesart(QStringLiteral("W1AW/BCN/KH6")).text, QStringLiteral("KH6"));
    ToPrefix.resetCallSuffix();
    EXPECT_FALSE(ToPrefix.IstBetriebsZusatz(QStringLiteral("BCN")));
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
        // The keys the prefix table gives the entities: a deleted one's is "*" and its number.
        { "228", "*228 " },
        { "15", "UA9  " },
        { "54", "UA   " },
        { "287", "HB   " },
        { "154", "*154 " },
        { "511", "4W   " },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.nr);
        EXPECT_EQ(ToPrefix.ADIFNr2DXCC(QString::fromLatin1(c.nr)), QString::fromLatin1(c.key));
    }
    EXPECT_EQ(ToPrefix.ADIFNrInt2DXCC(522), QStringLiteral("Z6   "));
    EXPECT_EQ(ToPrefix.ADIFNrInt2DXCC(0), QString());
    EXPECT_EQ(ToPrefix.ADIFNrInt2DXCC(291), QStringLiteral("K    "));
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
