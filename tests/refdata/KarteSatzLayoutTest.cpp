// The stored records of the point lists, IOTA groups and rectangles and user flags: each field
// at its offset, little-endian.
#include "refdata/TDFlaggen.h"
#include "refdata/TIOTA.h"
#include "refdata/TIOTAKoord.h"
#include "refdata/TPunkte.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

template <class R> int32_t i32Bei(const R& r, int off)
{
    return LeBytes::i32(r.data() + off);
}

template <class R> float f32Bei(const R& r, int off)
{
    return LeBytes::f32(r.data() + off);
}

TEST(KarteSatzLayout, PointListFieldsSitAtTheirOffsets)
{
    TPunkte r;
    r.setLi_AnzPunkte(3);
    r.setLi_Nummer(77);
    r.setB_Farbe(12);
    r.setLi_ADIF(230);
    r.setSg_maxx(0.5f);
    r.setSg_maxy(0.25f);
    r.setSg_minx(0.125f);
    r.setSg_miny(0.0625f);
    r.setPunkt(2, { 0.75f, 0.375f });
    r.setPunkt(8000, { 1, 1 }); // beyond the record: ignored
    EXPECT_EQ(i32Bei(r, 4), 3);
    EXPECT_EQ(i32Bei(r, 8), 77);
    EXPECT_EQ(r.data()[12], 12);
    EXPECT_EQ(i32Bei(r, 13), 230);
    EXPECT_EQ(f32Bei(r, 17), 0.5f);
    EXPECT_EQ(f32Bei(r, 21), 0.25f);
    EXPECT_EQ(f32Bei(r, 25), 0.125f);
    EXPECT_EQ(f32Bei(r, 29), 0.0625f);
    EXPECT_EQ(f32Bei(r, 49 + 16), 0.75f);
    EXPECT_EQ(f32Bei(r, 49 + 20), 0.375f);
    EXPECT_EQ(TPunkte::Laenge(3), 73);
}

TEST(KarteSatzLayout, IOTAGroupAndRectangleFieldsSitAtTheirOffsets)
{
    TIOTA g;
    g.setNr(QStringLiteral("EU005"));
    g.setName(QStringLiteral("Great Britain"));
    g.setPosx(-3);
    g.setPosy(4);
    g.setLatitude(51.5f);
    g.setLongitude(-0.25f);
    EXPECT_EQ(g.data()[4], 5);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(g.data() + 5), 5), QByteArray("EU005"));
    EXPECT_EQ(g.data()[11], 13);
    EXPECT_EQ(i32Bei(g, 42), -3);
    EXPECT_EQ(i32Bei(g, 46), 4);
    EXPECT_EQ(f32Bei(g, 50), 51.5f);
    EXPECT_EQ(f32Bei(g, 54), -0.25f);

    TIOTAKoord k;
    k.setNr(QStringLiteral("OC161"));
    k.setX1(97);
    k.setY2(-0.5);
    EXPECT_EQ(k.data()[4], 5);
    double x1, y2;
    std::memcpy(&x1, k.data() + 11, 8);
    std::memcpy(&y2, k.data() + 35, 8);
    EXPECT_EQ(x1, 97);
    EXPECT_EQ(y2, -0.5);
}

TEST(KarteSatzLayout, FlagFieldsSitAtTheirOffsetsAndTheNoteCountsItsZero)
{
    TDFlaggen f;
    f.setSchrift(QStringLiteral("DL"));
    f.setFarbe(0x00FF00);
    f.setSchriftname(QStringLiteral("Arial"));
    f.setSchriftgroesse(9);
    f.setBreite(40);
    f.setHoehe(20);
    f.setZoom(2.5);
    f.setLong(13.4f);
    f.setLat(-52.5f);
    f.setDLKarte(true);
    f.setNotiz(QStringLiteral("Notiz"));
    EXPECT_EQ(f.data()[10], 2);
    EXPECT_EQ(i32Bei(f, 31), 0x00FF00);
    EXPECT_EQ(f.data()[43], 5);
    EXPECT_EQ(i32Bei(f, 64), 9);
    EXPECT_EQ(i32Bei(f, 69), 40);
    EXPECT_EQ(i32Bei(f, 73), 20);
    double z;
    std::memcpy(&z, f.data() + 77, 8);
    EXPECT_EQ(z, 2.5);
    EXPECT_EQ(f32Bei(f, 87), 13.4f);
    EXPECT_EQ(f32Bei(f, 91), -52.5f);
    EXPECT_EQ(f.data()[95], 1);
    EXPECT_EQ(i32Bei(f, 96), 6);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(f.data() + 120)), QByteArray("Notiz"));
    EXPECT_EQ(f.gespeicherteLaenge(), 126);
}

} // namespace
