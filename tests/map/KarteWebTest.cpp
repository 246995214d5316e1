// A point of the map in the web browser: the given locator, else the locator of the image
// centre, handed to the map window's hook with the browser panel.
#include "KarteMapUmgebung.h"
#include "radio/ToLocator.h"

#include <QWidget>

TEST_F(KarteMapTest, ZeigeInWebbrowGibtLocatorWeiter)
{
    TKarteAllBasis k(nullptr, nullptr, 0, 0, 0, 0, false, true, 1024, 600);
    k.initZeichnung_({ .pol = true }, enumProjektionsArt::Rechteck, nullptr);
    k.resetzoomfaktor();
    // Without the hook nothing happens.
    k.ZeigeInWebbrow(nullptr, QStringLiteral("JO62QM"));

    QWidget browser;
    std::vector<std::pair<QWidget*, QString>> aufrufe;
    TKarteHooks h;
    h.zeigeInWebbrow = [&](QWidget* wb, const QString& loc) { aufrufe.emplace_back(wb, loc); };
    KarteHooks::Scoped hooks(h);
    k.ZeigeInWebbrow(&browser, QStringLiteral("JO62QM"));
    k.ZeigeInWebbrow(&browser, QString());
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[0].first, &browser);
    EXPECT_EQ(aufrufe[0].second, QStringLiteral("JO62QM"));
    double lon = 0, lat = 0;
    k.GetLongLatMitte(lon, lat);
    EXPECT_EQ(aufrufe[1].second, ToLocator.Grad2Loc(lon, lat)) << "the image centre";
    EXPECT_FALSE(aufrufe[1].second.isEmpty());
}
