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

// A character beyond U+FFFF takes one byte of the field and moves nothing behind it.
TEST(PzString, CharacterBeyondTheBasicPlaneTakesOneByte)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    struct Case
    {
        QString text;
        QByteArray bytes;
    } cases[] = {
        { QLatin1String("Ab") + emoji + QLatin1String("cdef"), "Ab?cd" },
        { QLatin1String("Abcd") + emoji + QLatin1String("x"), "Abcd?" }, // the last byte, whole
        { emoji + emoji + emoji + emoji + emoji + emoji, "?????" },
        { emoji + QLatin1String("x"), "?x" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        pzstring5 s = c.text;
        EXPECT_EQ(s.bytes(), c.bytes);
    }
}
