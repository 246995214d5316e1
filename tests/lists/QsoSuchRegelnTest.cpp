// The pure rules of the quick search: years, the ranges of a descending year and of a typed
// day on the descending key, and the ADIF numbers made up from a call's suffix.
#include "lists/QsoSuchRegeln.h"

#include <gtest/gtest.h>

TEST(QsoSuchRegeln, YearsAndDayValues)
{
    struct Case
    {
        const char* text;
        bool jahr, absteigend, tag;
    };
    const Case cases[] = {
        { "1951", true, false, false },
        { "2049", true, false, false },
        { "1950", false, false, false },
        { "2050", false, false, false },
        { "2019-", false, true, false },
        { "1950-", false, false, false },
        { "798094830000", false, false, true },
        { "798094830001", false, false, false },
        { "79809483000", false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString s = QString::fromLatin1(c.text);
        EXPECT_EQ(QsoSuchRegeln::IstJahr(s), c.jahr);
        EXPECT_EQ(QsoSuchRegeln::IstJahrAbsteigend(s), c.absteigend);
        EXPECT_EQ(QsoSuchRegeln::IstTagwert(s), c.tag);
    }
}

TEST(QsoSuchRegeln, DescendingRangesCoverExactlyTheirPeriod)
{
    const auto jahr = QsoSuchRegeln::JahrAbsteigend(QStringLiteral("2019"));
    EXPECT_EQ(jahr.low, QStringLiteral("798087687641"));
    EXPECT_EQ(jahr.high, QStringLiteral("798098990000"));
    // 17 May 2019: 00:00 is 798094830000, 23:59 798094827641, the next day's 00:00 798094820000.
    const auto tag = QsoSuchRegeln::TagAbsteigend(QStringLiteral("798094830000"));
    EXPECT_EQ(tag.low, QStringLiteral("798094820001"));
    EXPECT_EQ(tag.high, QStringLiteral("798094830000"));
    EXPECT_LE(tag.low, QStringLiteral("798094827641"));
    EXPECT_GT(tag.low, QStringLiteral("798094820000")) << "the next day's midnight lies outside";
    const auto anders = QsoSuchRegeln::TagAndererKey(QStringLiteral("798094830000"));
    EXPECT_EQ(anders.low, QStringLiteral("798094800000"));
    EXPECT_EQ(anders.high, QStringLiteral("798094899999"));
}

TEST(QsoSuchRegeln, AdifFromCallSuffix)
{
    struct Case
    {
        const char* call;
        const char* adif;
    };
    const Case cases[] = {
        { "DL1ABC/P", "10000" },
        { "dl1abc/p", "10000" },
        { "DL1ABC/MM", "10002" },
        { "DL1ABC/M", "10000" },
        { "DL1ABC/AM", "10001" },
        { "DL1ABC/P/MM", "10000" },
        { "DL1ABC", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(QsoSuchRegeln::AdifAusCallZusatz(QString::fromLatin1(c.call)), QString::fromLatin1(c.adif));
    }
}
