// The locator tables give exactly the locator service's positions for the forms they take, and
// refuse every other text so the caller asks the service.
#include "radio/TLocatorTafel.h"
#include "radio/ToLocator.h"

#include <gtest/gtest.h>
#include <random>

namespace {

QString text(std::initializer_list<char16_t> z)
{
    return QString(reinterpret_cast<const QChar*>(z.begin()), qsizetype(z.size()));
}

void gleichWieDienst(const QString& loc)
{
    double lon = -1, lat = -1, dlon = -2, dlat = -2;
    ASSERT_TRUE(TLocatorTafel::instanz().grad(loc, lon, lat)) << loc.toStdString();
    ASSERT_TRUE(ToLocator.Loc2Grad(loc, dlon, dlat)) << loc.toStdString();
    // Bit for bit: marks from the tables must sit where every other path puts them.
    ASSERT_EQ(lon, dlon) << loc.toStdString();
    ASSERT_EQ(lat, dlat) << loc.toStdString();
}

} // namespace

TEST(LocatorTafel, EveryFourCharacterLocatorAndRandomSixCharacterOnesInBothCases)
{
    for (char16_t a = u'A'; a <= u'R'; ++a)
        for (char16_t b = u'A'; b <= u'R'; ++b)
            for (char16_t c = u'0'; c <= u'9'; ++c)
                for (char16_t d = u'0'; d <= u'9'; ++d)
                    gleichWieDienst(text({ a, b, c, d }));
    std::mt19937 rnd(11);
    for (int i = 0; i < 200000; ++i) {
        const bool klein = i % 3 == 0;
        const char16_t f = klein ? u'a' : u'A';
        gleichWieDienst(text({ char16_t(f + rnd() % 18), char16_t(f + rnd() % 18),
            char16_t(u'0' + rnd() % 10), char16_t(u'0' + rnd() % 10),
            char16_t((i % 2 ? u'a' : u'A') + rnd() % 24), char16_t(u'A' + rnd() % 24) }));
    }
    // The corners of the grid.
    for (const char* l : { "AA00AA", "RR99XX", "AR09AX", "RA90XA", "JJ55LL", "rr99xx" })
        gleichWieDienst(QString::fromLatin1(l));
}

TEST(LocatorTafel, OtherTextsAreLeftToTheService)
{
    for (const QString& loc : { QString(), QStringLiteral("JO"), QStringLiteral("JO6"),
             QStringLiteral("JO62Q"), QStringLiteral("JO62QMA"), QStringLiteral("JS62QM"),
             QStringLiteral("JO6AQM"), QStringLiteral("JO62QY"), QStringLiteral("JO62Q "),
             QStringLiteral(" JO62Q"), QStringLiteral("J\u00D862QM"), QStringLiteral("JO\u00D8\u00D8"),
             QStringLiteral("1O62QM"), QStringLiteral("JO62\u00C4M") }) {
        double lon = 7, lat = 8;
        EXPECT_FALSE(TLocatorTafel::instanz().grad(loc, lon, lat)) << loc.toStdString();
    }
}
