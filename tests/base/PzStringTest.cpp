#include "base/pzstring.h"

#include <gtest/gtest.h>

TEST(PzString, AssignCutsToCapacityAndConvertsThroughCp1252)
{
    pzstring5 s = QString::fromUtf8("Größenordnung");
    EXPECT_EQ(s.length(), 5);
    EXPECT_EQ(s.str(), QString::fromUtf8("Größe"));
    EXPECT_EQ(s.at(3), 0xF6);
    pzstring3 t = s;
    EXPECT_EQ(t.str(), QString::fromUtf8("Grö"));
    pzstring255 e;
    EXPECT_TRUE(e.isEmpty());
    static_assert(sizeof(pzstring30) == 31);
}
