// The map menu in a running program: the three locator-field commands on the locator-display
// table (a new mark, worked turned confirmed without a second record, the removal of a whole
// large field on the world map and of one square on the Germany map, nothing at zoom 0), and a
// small flag at the right-clicked point through the flag dialog.
#include "ProgrammLaufTest.h"
#include "app/Tmv4containerform.h"
#include "db/TdbLocAnzeige.h"
#include "map/TKarteFlaggenEingCtrl.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "radio/ToLocator.h"
#include "refdata/TdbDFlaggen.h"

#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace {

using Marken = std::map<QString, bool>;

Marken marken()
{
    Marken m;
    TdbLocAnzeige db(eLocAnzeige, eTreiberSQLite);
    if (db.Erste(1, eDBLimitAll)) {
        do
            m[db.Loc()] = db.bestaetigt();
        while (db.Naechste(true, true));
    }
    return m;
}

class KartenfensterMenue : public ProgrammLaufTest
{
};

TEST_F(KartenfensterMenue, LocatorFieldCommandsKeepOneRecordPerSquare)
{
    lauf([](TwjHauptWin&, THauptwinDienste&) {
        using F = Tmv4containerform;
        struct Schritt
        {
            const char* loc;
            F::LocMarke marke;
            bool dl;
            Marken danach;
        };
        const Schritt schritte[] = {
            { "JO31AB", F::LocBestaetigt, false, { { "JO31AB", true } } },
            { "JO31AC", F::LocGearbeitet, false, { { "JO31AB", true }, { "JO31AC", false } } },
            // Worked becomes confirmed in the same record.
            { "JO31AC", F::LocBestaetigt, false, { { "JO31AB", true }, { "JO31AC", true } } },
            { "JO32AA", F::LocGearbeitet, false,
                { { "JO31AB", true }, { "JO31AC", true }, { "JO32AA", false } } },
            { "JO30XX", F::LocGearbeitet, false,
                { { "JO30XX", false }, { "JO31AB", true }, { "JO31AC", true }, { "JO32AA", false } } },
            // The world map clears the whole large field under the point, nothing beside it.
            { "JO31QQ", F::LocKeine, false, { { "JO30XX", false }, { "JO32AA", false } } },
            { "JO32AB", F::LocBestaetigt, true,
                { { "JO30XX", false }, { "JO32AA", false }, { "JO32AB", true } } },
            // The Germany map clears the square alone.
            { "JO32AA", F::LocKeine, true, { { "JO30XX", false }, { "JO32AB", true } } },
            { "JO32AA", F::LocKeine, true, { { "JO30XX", false }, { "JO32AB", true } } },
        };
        for (const Schritt& s : schritte) {
            EXPECT_TRUE(F::MarkiereLocatorfeld(QLatin1String(s.loc), s.marke, s.dl)) << s.loc;
            EXPECT_EQ(marken(), s.danach) << s.loc << ' ' << int(s.marke);
        }
    });
}

TEST_F(KartenfensterMenue, TheMenuMarksTheRightClickedSquareButNotAtZoomZero)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = *dienste.Kartenfenster();
        w.resize(1000, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The clicked point is turned into coordinates on the settled map.
        ASSERT_TRUE(warteBisKarteRuht(f));
        TKarteallInterface& k = *f.Karte_;
        QTest::mouseClick(k._GetKarteImage(), Qt::RightButton, {}, QPoint(300, 120));
        f.kartemenue->hide();
        double lon = 0, lat = 0;
        ASSERT_TRUE(k.xiyi2longlat(300, 120, lon, lat));
        const QString loc = ToLocator.Grad2Loc(lon, lat);
        f.menLocgearbeitet->trigger();
        EXPECT_EQ(marken(), (Marken { { loc, false } }));

        float z = 0;
        int ox = 0, oy = 0;
        k.getPosDaten(z, ox, oy);
        k.setPosDaten(0, ox, oy);
        f.menLocBestaetigt->trigger();
        f.menLockeineAnzeige->trigger();
        k.setPosDaten(z, ox, oy);
        EXPECT_EQ(marken(), (Marken { { loc, false } }));
        f.menLockeineAnzeige->trigger();
        EXPECT_TRUE(marken().empty());
    });
}

TEST_F(KartenfensterMenue, ASmallFlagGoesToTheFlagDialogAsANewFlagAtTheClickedPoint)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = *dienste.Kartenfenster();
        w.resize(1000, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The clicked point is turned into coordinates on the settled map.
        ASSERT_TRUE(warteBisKarteRuht(f));
        TKarteallInterface& k = *f.Karte_;
        struct Ruf
        {
            QWidget* owner;
            bool neu, dl;
            double zoom, lon, lat;
            bool angehalten;
        };
        std::vector<Ruf> rufe;
        bool speichern = false;
        BaseHooks::ScopedSeam<&TKarteFlaggenEingCtrl::EingabeErsatz> dialog(
            [&](QWidget* o, TdbDFlaggen&, bool neu, bool dl, double zoom, double lon, double lat) {
                rufe.push_back({ o, neu, dl, zoom, lon, lat, f.stopflaggen });
                return speichern;
            });
        f.btnFlaggenDmv6_->setChecked(false);
        QTest::mouseClick(k._GetKarteImage(), Qt::RightButton, {}, QPoint(250, 140));
        f.kartemenue->hide();
        f.kmkleineFlaggesetzen->trigger();
        ASSERT_EQ(rufe.size(), 1u);
        double lon = 0, lat = 0;
        k.xiyi2longlat(250, 140, lon, lat);
        EXPECT_EQ(rufe[0].owner, &f);
        EXPECT_TRUE(rufe[0].neu);
        EXPECT_FALSE(rufe[0].dl);
        EXPECT_DOUBLE_EQ(rufe[0].zoom, k.GetZoomfaktor());
        EXPECT_DOUBLE_EQ(rufe[0].lon, lon);
        EXPECT_DOUBLE_EQ(rufe[0].lat, lat);
        EXPECT_TRUE(rufe[0].angehalten);
        EXPECT_FALSE(f.stopflaggen);
        // A cancelled dialog changes nothing; a stored flag turns the flag layer on.
        EXPECT_FALSE(f.btnFlaggenDmv6_->isChecked());
        speichern = true;
        f.kmkleineFlaggesetzen->trigger();
        EXPECT_TRUE(f.btnFlaggenDmv6_->isChecked());
    });
}

} // namespace
