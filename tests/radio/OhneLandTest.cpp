// The QSOs whose call names no entity on their date: counted and named with call and date over
// the shipped prefix table, as the import's summary and the statistics view show them.
#include "PrefixTestSupport.h"

#include "radio/TOhneLand.h"

#include <gtest/gtest.h>

namespace {

class OhneLandTest : public StartdatenPrefixTabelle
{
};

TEST_F(OhneLandTest, CallsThatNameNoEntityOnTheirDateAreCountedAndNamed)
{
    struct Fall
    {
        const char* call;
        const char* datum;
        bool ohneLand;
    } const faelle[] = {
        { "DL1ABC", "01.01.2020", false },
        { "W1AW/4", "01.01.2020", false },
        // The area holds several islands: the digit does not tell which.
        { "CE3ABC/0", "01.01.2020", true },
        { "VK2ABC/9", "02.01.2020", true },
        { "QQ1QQ", "03.01.2020", true },
        // No call, nothing that names nothing.
        { "", "04.01.2020", false },
    };
    TOhneLand ohne;
    TdbPrefix db(ePrefix);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.call);
        bool menue = false;
        const int adif = db.FindePrefix(QString::fromLatin1(f.call), tag(1, 1, 2020), nullptr, menue) == 0
            ? int(db.ADIFNr())
            : 0;
        EXPECT_EQ(ohne.Zaehle(QString::fromLatin1(f.call), QString::fromLatin1(f.datum), adif), f.ohneLand);
    }
    EXPECT_EQ(ohne.Anzahl(), 3);
    EXPECT_EQ(ohne.Genannt(),
        QStringList({ QStringLiteral("CE3ABC/0 01.01.2020"), QStringLiteral("VK2ABC/9 02.01.2020"),
            QStringLiteral("QQ1QQ 03.01.2020") }));
    EXPECT_EQ(ohne.Zeile(),
        QStringLiteral(
            "\nKein DXCC-Land am QSO-Tag: CE3ABC/0 01.01.2020, VK2ABC/9 02.01.2020, QQ1QQ 03.01.2020"));
    EXPECT_EQ(ohne.Kurz(), QStringLiteral("3 QSOs ohne DXCC-Land am QSO-Tag"));
}

TEST_F(OhneLandTest, BeyondTheFirstTenTheRestIsCounted)
{
    TOhneLand ohne;
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(ohne.Zaehle(QStringLiteral("QQ%1QQ").arg(i), QStringLiteral("01.01.2020"), 0));
    EXPECT_EQ(ohne.Anzahl(), 25);
    EXPECT_EQ(ohne.Genannt().size(), TOhneLand::MaxGenannt);
    EXPECT_TRUE(ohne.Zeile().endsWith(QStringLiteral(" und 15 weitere")));
    EXPECT_EQ(TOhneLand().Zeile(), QString());
    EXPECT_EQ(TOhneLand().Kurz(), QString());
}

class OhneLandOhneTafel : public PrefixTabelle
{
};

// Without an entity in the prefix table nothing can be told: no QSO is counted.
TEST_F(OhneLandOhneTafel, NothingIsCountedWithoutAnEntityInTheTable)
{
    TOhneLand ohne;
    EXPECT_FALSE(ohne.Zaehle(QStringLiteral("DL1ABC"), QStringLiteral("01.01.2020"), 0));
    EXPECT_EQ(ohne.Anzahl(), 0);
}

} // namespace
