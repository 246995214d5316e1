// Numbers as the user types them: decimal comma or point, blanks around, and a clear "no" for
// a text that is no number instead of a silent 0.
#include "base/ZahlEingabe.h"

#include <gtest/gtest.h>

namespace {

struct EingabeFall
{
    const char* text;
    bool dezimalOk;
    double dezimal;
    bool ganzOk;
    int32_t ganz;
};

TEST(ZahlEingabe, TypedNumbers)
{
    const EingabeFall faelle[] = {
        { "1,5", true, 1.5, false, 0 }, { "1.5", true, 1.5, false, 0 }, { "-0,25", true, -0.25, false, 0 },
        { " 2 ", true, 2, true, 2 }, { "", false, 0, false, 0 }, { "abc", false, 0, false, 0 },
        { "1,2,3", false, 0, false, 0 }, { "1.234,5", true, 1234.5, false, 0 },
        { "14,074", true, 14.074, false, 0 }, { "7,", true, 7, false, 0 }, { "-12", true, -12, true, -12 },
        { "+12", false, 0, true, 12 }, { "1e3", false, 0, false, 0 }, { "12 kHz", false, 0, false, 0 },
        { "2147483647", true, 2147483647.0, true, 2147483647 },
        { "2147483648", true, 2147483648.0, false, 0 },
        { "-2147483648", true, -2147483648.0, true, INT32_MIN },
        { "٣", false, 0, false, 0 }, // a digit of another script is no digit here
    };
    for (const EingabeFall& f : faelle) {
        SCOPED_TRACE(f.text);
        const QString t = QString::fromUtf8(f.text);
        double d = 99;
        EXPECT_EQ(ZahlEingabe::LeseDezimal(t, d), f.dezimalOk);
        EXPECT_DOUBLE_EQ(d, f.dezimal);
        int32_t g = 99;
        EXPECT_EQ(ZahlEingabe::LeseGanzzahl(t, g), f.ganzOk);
        EXPECT_EQ(g, f.ganz);
    }
}

} // namespace
