// The projection kind of a view: the stored numbers 0, 1 and 2 and the questions the map asks.
#include "map/TKarteAnsicht.h"
#include "map/TKarteProjektion.h"
#include "map/TProjektionAzimutal.h"
#include "map/TProjektionGlobus.h"
#include "map/TProjektionRechteck.h"

#include <gtest/gtest.h>
#include <typeinfo>

// Sends a table of stored numbers through ProjektionsArtAus into a fresh view, then checks that
// the kind, the three yes/no queries and the projection picked for that view all agree.
TEST(KarteProjektionsArt, GespeicherteZahlenUndFragen)
{
    struct Fall
    {
        int zahl;
        enumProjektionsArt art;
        bool rechteckig, globus, azimutal;
        // A reference is enough, since type_info objects live until the program ends.
        const std::type_info& projektion;
    };
    const Fall faelle[] = {
        { 0, enumProjektionsArt::Rechteck, true, false, false, typeid(TProjektionRechteck) },
        { 1, enumProjektionsArt::Globus, false, true, false, typeid(TProjektionGlobus) },
        { 2, enumProjektionsArt::Azimutal, false, false, true, typeid(TProjektionAzimutal) },
        // A damaged setting is the rectangular map.
        { 3, enumProjektionsArt::Rechteck, true, false, false, typeid(TProjektionRechteck) },
        { -1, enumProjektionsArt::Rechteck, true, false, false, typeid(TProjektionRechteck) },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zahl);
        TKarteAnsicht a;
        a.rectglobaz = ProjektionsArtAus(f.zahl);
        EXPECT_EQ(a.rectglobaz, f.art);
        EXPECT_EQ(a.rechteckig(), f.rechteckig);
        EXPECT_EQ(a.globus(), f.globus);
        EXPECT_EQ(a.azimutal(), f.azimutal);
        // One expression has to match three different classes, so this compares the runtime type
        // of the projection, not its declared one.
        EXPECT_EQ(typeid(KarteProjektion(a)), f.projektion);
        // Only 0 to 2 survive the way back: 3 and -1 become Rechteck, which converts to 0.
        if (f.zahl >= 0 && f.zahl <= 2) {
            EXPECT_EQ(int(a.rectglobaz), f.zahl) << "the number the settings store";
        }
    }
}
