// The text of a logbook's frequency column: one form for what the readers give (point or comma,
// MHz with few or many decimals), every digit kept, so the list can show the kHz as a prefix.
#include "logbook/QsoTabellenLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(FrequenzText, OneFormForEveryReader)
{
    struct Case
    {
        const char* gegeben;
        const char* spalte;
    };
    const Case cases[] = {
        { "10.13640", "10,13640" }, // ADIF, every digit kept
        { "14", "14,000" }, // Cabrillo's 14000 kHz as MHz
        { "3,524", "3,524" },
        { "7.0", "7,000" },
        { " 014.025 ", "14,025" },
        { "1296.2", "1296,200" },
        { "10368.1", "10368,100" },
        // No frequency: as given, trimmed.
        { "", "" },
        { "0", "0" },
        { " abc ", "abc" },
        { "1.2.3", "1.2.3" },
        { "14.074 MHz", "14.074 MHz" },
        { "-7.0", "-7.0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gegeben);
        EXPECT_EQ(
            QsoTabellenLayout::FrequenzText(QString::fromLatin1(c.gegeben)), QString::fromLatin1(c.spalte));
    }
}

} // namespace
