// The picture-mask formatter and the width forms built on it.
#include "base/ToStrings.h"

#include <gtest/gtest.h>

namespace {

// Compares exact output text, fill blanks included, for masks and for plain widths. Decimal masks
// go through both __Form and _Formansi, whole-number masks through __LongIntForm, and widths
// without a mask through Str and NullStr. A number that does not fit its digit places turns into
// stars instead of being cut. The rows of each table run under a trace, so a failure names the
// mask or width and the value.
struct FormCase
{
    const char* mask;
    double value;
    const char* expected;
};

TEST(ToStringsForm, MaskFormatter)
{
    // Each expected text is as long as its mask: unused places become fill, and a sign or currency
    // character moves up to the first digit, so "$###.##" with 3.5 gives two blanks and then
    // "$3.50".
    const FormCase cases[] = {
        { "###,###.##", -1234.5, " -1,234.50" },
        { "###,###.##", 12.5, "     12.50" }, // group sign left of the digits becomes fill
        { "$###.##", 3.5, "  $3.50" },
        { "***.**", 3.5, "**3.50" },
        { "###.##-", -3.5, "  3.50-" },
        { "###.##-", 3.5, "  3.50 " },
        { "+###", 7, "+  7" },
        { "DM ###,##", 12.345, "DM  12,35" }, // text before the run stays; ',' is the point
        { "DM ###,##", 12.344, "DM  12,34" },
        { "##.#", 0.05, " 0.1" }, // half up on the decimal digits
        { "##.#", 99.96, "**.*" }, // rounding carries out of the field
        { "#.##", 9.999, "*.**" },
        { "@@@.@@", 3.5, "003.50" },
        { "@@@.@@", -3.5, "003.50" }, // zero fill has no room for a sign
        { "##", -5, "-5" },
        { "#", -5, "*" },
        { "Summe: ####,## EUR", 1234.5, "Summe: 1234,50 EUR" },
        { "kein Feld", 5, "kein Feld" },
        { "", 5, "" },
        { "$@@@.@@", 3.5, "0003.50" }, // zero fill clears the currency sign
        { "###.##", 1e300, "***.**" },
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " / " + std::to_string(c.value));
        // Both entry points get the same mask and value and must agree, although one returns a
        // short string and the other a QString.
        EXPECT_EQ(ToStrings.__Form(c.mask, c.value).str(), QString::fromUtf8(c.expected));
        EXPECT_EQ(ToStrings._Formansi(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected));
    }
}

TEST(ToStringsForm, NonFiniteValuesGiveStars)
{
    // Only the digit places turn into stars; the point stays where the mask has it, as in an
    // overflow.
    EXPECT_EQ(ToStrings._Formansi("##.#", std::nan("")), "**.*");
    EXPECT_EQ(ToStrings._Formansi("##.#", INFINITY), "**.*");
}

struct LongCase
{
    const char* mask;
    // INT32_MIN is the critical value: its magnitude 2147483648 has no positive int32_t, and with
    // the sign it needs eleven places, so ten give stars.
    int32_t value;
    const char* expected;
};

TEST(ToStringsForm, WholeNumberMode)
{
    const LongCase cases[] = {
        { "@@@,@@@", 1234, "001,234" },
        { "####", 12345, "****" },
        { "+###", -5, "-  5" },
        { "###,###", 1234567, "***,***" }, // separators stay in an overflow
        { "###,###", 1234, "  1,234" },
        { "#.###.###", 1234567, "1.234.567" }, // every separator groups: the point is appended
        { "###########", INT32_MIN, "-2147483648" },
        { "##########", INT32_MIN, "**********" },
        { "###", 0, "  0" },
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " / " + std::to_string(c.value));
        EXPECT_EQ(ToStrings.__LongIntForm(c.mask, c.value).str(), QString::fromUtf8(c.expected));
    }
    // A mask of 255 characters has no room for the point: the switch stays off, same result.
    EXPECT_EQ(ToStrings.__LongIntForm(QString(255, u'#'), 42).str(), QString(253, u' ') + "42");
}

TEST(ToStringsForm, IntegerWidths)
{
    struct Case
    {
        // 64 bits wide because 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour
        // through double would end in 992.
        qint64 value;
        // Width 0 means natural length. A positive width is a limit as well as a fill, so -5 in
        // width 1 gives a star.
        int width;
        // Zero fill leaves no place for the minus: -5 in width 3 becomes "005".
        bool zeros;
        const char* expected;
    } const cases[] = {
        { -5, 2, false, "-5" },
        { -5, 1, false, "*" },
        { -5, 3, true, "005" },
        { 7, 0, false, "7" },
        { 7, 0, true, "7" },
        { 42, 5, false, "   42" },
        { 42, 5, true, "00042" },
        { 123456, 3, true, "***" },
        { INT64_C(9007199254740993), 16, false, "9007199254740993" }, // beyond double precision
        { INT64_MIN, 20, false, "-9223372036854775808" },
        { INT64_MIN, 0, false, "-9223372036854775808" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " / " + std::to_string(c.width));
        const QString got = c.zeros ? ToStrings.NullStr(c.value, c.width) : ToStrings.Str(c.value, c.width);
        EXPECT_EQ(got, QString::fromUtf8(c.expected));
        // Values in range run again through the int32_t overloads. The larger ones are skipped
        // because the cast would change them.
        if (c.value >= INT32_MIN && c.value <= INT32_MAX) {
            const int32_t v = int32_t(c.value);
            EXPECT_EQ(c.zeros ? ToStrings.NullStr(v, c.width) : ToStrings.Str(v, c.width),
                QString::fromUtf8(c.expected));
        }
    }
    // A uint8_t must print as the number 200, not as the character with that code.
    EXPECT_EQ(ToStrings.Str(uint8_t(200), 4), " 200");
}

TEST(ToStringsForm, FloatingWidths)
{
    struct Case
    {
        double value;
        int width;
        // With -1, trailing zeros of the fraction go, and the point with them: 12.0 gives "12".
        // Zeros before the point stay, so 120.0 remains "120".
        int decimals;
        // For floating values, NullStr with width 0 still fills, here to 14 characters, while the
        // integer form leaves 7 as "7".
        bool zeros;
        const char* expected;
    } const cases[] = {
        { 12.5, 0, -1, false, "12,5" },
        { 12.0, 0, -1, false, "12" },
        { 120.0, 0, -1, false, "120" },
        { -12.5, 0, -1, false, "-12,5" },
        { 0.00001, 0, -1, false, "0" },
        { 12.5, 0, 2, true, "00000000012,50" },
        { 12.5, 6, 2, false, "    12,50" },
        { 12.5, 2, 0, false, "13" }, // half up
        { 3.14159, 0, 3, false, "3,142" },
        { -0.5, 0, 1, false, "-0,5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::to_string(c.value) + " / " + std::to_string(c.width) + " / " + std::to_string(c.decimals));
        const QString got = c.zeros ? ToStrings.NullStr(c.value, c.width, c.decimals, u',')
                                    : ToStrings.Str(c.value, c.width, c.decimals, u',');
        EXPECT_EQ(got, QString::fromUtf8(c.expected));
    }
    // Without a decimals argument the result has seven places and a comma.
    EXPECT_EQ(ToStrings.Double2Str(1.5), "1,5000000");
    EXPECT_EQ(ToStrings.Str(2.25, 0, 2, u'.'), "2.25");
}

} // namespace
