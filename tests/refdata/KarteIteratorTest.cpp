// The layer iterators: which lists each projection and window returns, the array iterators'
// ends and the colour lookup.
#include "KarteTestUmgebung.h"

#include "refdata/TKarteDB.h"

#include <cstring>

namespace {

class KarteIteratorTest : public KarteTest
{
protected:
    void SetUp() override
    {
        schreibeListen(ePunkte,
            { rechteck(1, 0.45f, 0.2f, 0.55f, 0.3f, 5, 230),
                { 2, 9, 1, { { 0.95f, 0.6f }, { 0.05f, 0.6f }, { 0.05f, 0.62f } } },
                rechteck(3, 0.95f, 0.55f, 0.97f, 0.57f, 3, 176),
                rechteck(4, 0.50f, 0.25f, 0.5001f, 0.2501f, 2, 230) });
        schreibeListen(
            ePunktePhysis, { rechteck(10, 0.9f, 0.4f, 0.95f, 0.6f), rechteck(11, 0.45f, 0.3f, 0.55f, 0.7f) });
        std::vector<KarteListe> dl;
        for (int i = 0; i < 8; ++i)
            dl.push_back(
                rechteck(100 + i, 0.1f * float(i), 0.1f, 0.1f * float(i) + 0.05f, 0.2f, uint8_t(i + 1)));
        schreibeListen(ePunkteDL, dl);
        std::vector<KarteListe> cq;
        for (int i = 0; i < 40; ++i)
            cq.push_back(rechteck(i + 1, 0, 0, 0.1f, 0.1f));
        schreibeListen(ePunkteCQ, cq);
        KarteDB().Init(true);
    }
    std::vector<int32_t> welt(float sw, float sh, float nw, float nh, float ax, float ay, uint8_t durchgang,
        enumKarteZeichneModus modus, enumProjektionsArt projektion)
    {
        std::vector<int32_t> r;
        for (bool ok
             = KarteDB().WeltPunkteFirstRec(sw, sh, nw, nh, ax, ay, durchgang, modus, projektion, 0.5, punkt);
             ok; ok
             = KarteDB().WeltPunkteNextRec(sw, sh, nw, nh, ax, ay, durchgang, modus, projektion, 0.5, punkt))
            r.push_back(punkt._nummer);
        return r;
    }
    std::vector<int32_t> physis(enumProjektionsArt projektion, double G)
    {
        std::vector<int32_t> r;
        for (bool ok = KarteDB().WeltPhysisPunkteFirstRec(1, 90, 0, -90, 0, 0, projektion, G, punkt); ok;
             ok = KarteDB().WeltPhysisPunkteNextRec(1, 90, 0, -90, 0, 0, projektion, G, punkt))
            r.push_back(punkt._nummer);
        return r;
    }
    TDLPunktRec punkt;
};

TEST_F(KarteIteratorTest, WorldListsByWindowPassAndProjection)
{
    using V = std::vector<int32_t>;
    struct Fall
    {
        const char* name;
        float sw, sh, nw, nh, ax, ay;
        uint8_t durchgang;
        enumKarteZeichneModus modus;
        enumProjektionsArt projektion;
        V erwartet;
    } faelle[] = {
        { "whole world", 1, 1, 0, 0, 0, 0, 2, eKarteZeichneModusNormal, enumProjektionsArt::Rechteck,
            { 1, 2, 3, 4 } },
        { "zoomed on Europe", 0.6f, 0.35f, 0.4f, 0.15f, 0, 0, 2, eKarteZeichneModusNormal,
            enumProjektionsArt::Rechteck, { 1, 4 } },
        { "window edge cuts list 1", 0.5f, 0.35f, 0.3f, 0.15f, 0, 0, 2, eKarteZeichneModusNormal,
            enumProjektionsArt::Rechteck, { 1 } },
        { "list entirely left of window", 0.9f, 1, 0.56f, 0, 0, 0, 2, eKarteZeichneModusNormal,
            enumProjektionsArt::Rechteck, { 2 } },
        { "tiny list dropped", 0.6f, 0.35f, 0.4f, 0.15f, 0.01f, 0.01f, 2, eKarteZeichneModusNormal,
            enumProjektionsArt::Rechteck, { 1 } },
        { "tiny list kept for the active entity", 0.6f, 0.35f, 0.4f, 0.15f, 0.01f, 0.01f, 3,
            eKarteZeichneModusPhysischAktADIF, enumProjektionsArt::Rechteck, { 1, 4 } },
        { "globe returns every list", 0.1f, 0.1f, 0, 0, 0.5f, 0.5f, 2, eKarteZeichneModusNormal,
            enumProjektionsArt::Globus, { 1, 2, 3, 4 } },
        { "azimuthal: size alone", 0.1f, 0.1f, 0, 0, 0.05f, 0.01f, 2, eKarteZeichneModusNormal,
            enumProjektionsArt::Azimutal, { 1, 2 } },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(welt(f.sw, f.sh, f.nw, f.nh, f.ax, f.ay, f.durchgang, f.modus, f.projektion), f.erwartet);
    }
    // the record comes with its ADIF number, colour and points
    ASSERT_TRUE(KarteDB().WeltPunkteFirstRec(
        1, 1, 0, 0, 0, 0, 2, eKarteZeichneModusNormal, enumProjektionsArt::Rechteck, 0.5, punkt));
    EXPECT_EQ(punkt.adif, 230);
    EXPECT_EQ(punkt.farbe_tc, 5);
    ASSERT_EQ(punkt.punkti, 4);
    EXPECT_FLOAT_EQ(punkt.punkted[2].sg_x, 0.55f);
    EXPECT_FLOAT_EQ(punkt.punkted[2].sg_y, 0.3f);
}

TEST_F(KarteIteratorTest, OnlyPointingAtTheStoredPointsLeavesTheBufferAlone)
{
    // Copied as usual, for reference.
    std::vector<std::vector<TSPunkt>> kopiert;
    for (bool ok
         = KarteDB().WeltPhysisPunkteFirstRec(1, 90, 0, -90, 0, 0, enumProjektionsArt::Azimutal, 0.5, punkt);
         ok; ok
         = KarteDB().WeltPhysisPunkteNextRec(1, 90, 0, -90, 0, 0, enumProjektionsArt::Azimutal, 0.5, punkt))
        kopiert.emplace_back(punkt.punkted.begin(), punkt.punkted.begin() + punkt.punkti);
    ASSERT_EQ(kopiert.size(), 2u);
    auto gleich = [](const TSPunkt* a, const std::vector<TSPunkt>& b) {
        for (size_t i = 0; i < b.size(); ++i)
            if (a[i].sg_x != b[i].sg_x || a[i].sg_y != b[i].sg_y)
                return false;
        return true;
    };
    punkt.nurVerweis = true;
    punkt.punkted.fill({ -7, -7 });
    size_t i = 0;
    for (bool ok
         = KarteDB().WeltPhysisPunkteFirstRec(1, 90, 0, -90, 0, 0, enumProjektionsArt::Azimutal, 0.5, punkt);
         ok; ok
         = KarteDB().WeltPhysisPunkteNextRec(1, 90, 0, -90, 0, 0, enumProjektionsArt::Azimutal, 0.5, punkt),
         ++i) {
        SCOPED_TRACE(i);
        ASSERT_LT(i, kopiert.size());
        ASSERT_EQ(size_t(punkt.punkti), kopiert[i].size());
        ASSERT_NE(punkt.gespeichert, nullptr);
        EXPECT_FALSE(punkt.punkteDa);
        EXPECT_EQ(punkt.punkted[0].sg_x, -7);
        // The stored bytes are the points, on whatever boundary they lie.
        std::vector<TSPunkt> roh(kopiert[i].size());
        std::memcpy(roh.data(), punkt.gespeichert, roh.size() * sizeof(TSPunkt));
        EXPECT_TRUE(gleich(roh.data(), kopiert[i]));
        // Fetched on demand, once.
        punkt.punkteHolen();
        EXPECT_TRUE(punkt.punkteDa);
        EXPECT_TRUE(gleich(punkt.punkted.data(), kopiert[i]));
        punkt.punkted.fill({ -7, -7 });
    }
    EXPECT_EQ(i, kopiert.size());
    // The world lists the same way.
    ASSERT_TRUE(KarteDB().WeltPunkteFirstRec(
        1, 1, 0, 0, 0, 0, 2, eKarteZeichneModusNormal, enumProjektionsArt::Rechteck, 0.5, punkt));
    EXPECT_EQ(punkt.punkted[2].sg_x, -7);
    punkt.punkteHolen();
    EXPECT_FLOAT_EQ(punkt.punkted[2].sg_x, 0.55f);
    EXPECT_FLOAT_EQ(punkt.punkted[2].sg_y, 0.3f);
}

TEST_F(KarteIteratorTest, GermanyIteratorReturnsEveryListUpToTheEnd)
{
    std::vector<int32_t> r;
    for (bool ok = KarteDB().DLPunkteFirstRec(1, 1, 0, 0, 0, 0, punkt); ok;
         ok = KarteDB().DLPunkteNextRec(1, 1, 0, 0, 0, 0, punkt))
        r.push_back(punkt._nummer);
    EXPECT_EQ(r, (std::vector<int32_t> { 100, 101, 102, 103, 104, 105, 106, 107 }));
    EXPECT_EQ(punkt.farbe_tc, 8);
    r.clear();
    for (bool ok = KarteDB().DLPunkteFirstRec(0.32f, 1, 0.18f, 0, 0, 0, punkt); ok;
         ok = KarteDB().DLPunkteNextRec(0.32f, 1, 0.18f, 0, 0, 0, punkt))
        r.push_back(punkt._nummer);
    EXPECT_EQ(r, (std::vector<int32_t> { 102, 103 }));
}

TEST_F(KarteIteratorTest, PhysicalMapOnTheGlobeFollowsTheCentreLongitude)
{
    EXPECT_EQ(physis(enumProjektionsArt::Globus, 0.5), (std::vector<int32_t> { 11 }));
    EXPECT_EQ(physis(enumProjektionsArt::Globus, 0.1), (std::vector<int32_t> { 10 }));
    EXPECT_EQ(physis(enumProjektionsArt::Rechteck, 0.5), (std::vector<int32_t> { 10, 11 }));
    EXPECT_EQ(physis(enumProjektionsArt::Azimutal, 0.5), (std::vector<int32_t> { 10, 11 }));
}

TEST_F(KarteIteratorTest, ExtentsSwapAcrossTheMapEdge)
{
    int32_t nr = 0, adif = 0;
    float minx, miny, maxx, maxy;
    ASSERT_TRUE(KarteDB().WeltPunkteMinFirstRec(nr, adif, minx, miny, maxx, maxy));
    EXPECT_EQ(nr, 1);
    ASSERT_TRUE(KarteDB().WeltPunkteMinNextRec(nr, adif, minx, miny, maxx, maxy));
    EXPECT_EQ(nr, 2);
    EXPECT_EQ(adif, 1);
    EXPECT_FLOAT_EQ(minx, 0.95f);
    EXPECT_FLOAT_EQ(maxx, 0.05f);
    EXPECT_TRUE(KarteDB().WeltPunkteMinNextRec(nr, adif, minx, miny, maxx, maxy));
    EXPECT_TRUE(KarteDB().WeltPunkteMinNextRec(nr, adif, minx, miny, maxx, maxy));
    EXPECT_FALSE(KarteDB().WeltPunkteMinNextRec(nr, adif, minx, miny, maxx, maxy));
}

TEST_F(KarteIteratorTest, ArrayIteratorsEndAtTheirSizeAndNothingLoadedGivesNothing)
{
    int n = 0;
    for (const TPunktecq* z = KarteDB().CQFirstRec(); z; z = KarteDB().CQNextRec())
        ++n;
    EXPECT_EQ(n, 46);
    const TPunktecq* z = KarteDB().CQFirstRec();
    for (int i = 0; i < 39; ++i)
        z = KarteDB().CQNextRec();
    EXPECT_EQ(z->li_AnzPunkte, 4);
    EXPECT_EQ(KarteDB().CQNextRec()->li_AnzPunkte, 0);
    n = 0;
    for (const TLighthouseRec* l = KarteDB().LightHouseFirstRec(); l; l = KarteDB().LightHouseNextRec())
        ++n;
    EXPECT_EQ(n, 1501);
    EXPECT_EQ(KarteDB().LightHouseNextRec(), nullptr);
    n = 0;
    for (const TPunkteITU* i = KarteDB().ITUFirstRec(); i; i = KarteDB().ITUNextRec())
        ++n;
    EXPECT_EQ(n, 88);
    for (int adif : { 0, 1001, -5 })
        EXPECT_EQ(KarteDB().GetADIFFarbe(adif), 0) << adif;

    KarteDB().DeInit();
    EXPECT_FALSE(KarteDB().DLPunkteFirstRec(1, 1, 0, 0, 0, 0, punkt));
    EXPECT_FALSE(KarteDB().WeltPunkteFirstRec(
        1, 1, 0, 0, 0, 0, 2, eKarteZeichneModusNormal, enumProjektionsArt::Rechteck, 0.5, punkt));
    EXPECT_EQ(KarteDB().CQFirstRec(), nullptr);
    EXPECT_EQ(KarteDB().OrteFirstRec(), nullptr);
    EXPECT_EQ(KarteDB().OrteNextRec(), nullptr);
}

} // namespace
