// The logbook file kinds: the numbers projects and import settings store, and which kinds keep
// an import's values as one separated line (the grid's ADIF mode and the key columns follow it).
#include "logbook/LogbuchSpalten.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace LogbuchSpalten;

TEST(DateiTyp, StoredNumbersAndValueLineKinds)
{
    struct Fall
    {
        enumDateiTyp art;
        int gespeichert;
        bool werteZeile;
    };
    const Fall faelle[] = {
        { DateiTypKeine, 0, false },
        { DateiTypDBF, 1, false },
        { DateiTypGetrennt, 2, false },
        { DateiTypFest, 3, false },
        { DateiTypA2000, 5, false },
        { DateiTypKette, 6, false },
        { DateiTypADIF, 7, true },
        { DateiTypSQLite, 9, false },
        { DateiTypCabrillo, 14, true },
        { DateiTypSTF, 15, true },
        { DateiTypEDI, 16, true },
    };
    std::set<int> werteZeilen;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        EXPECT_EQ(int(f.art), f.gespeichert);
        EXPECT_EQ(istWerteZeile(f.art), f.werteZeile);
        if (f.werteZeile)
            werteZeilen.insert(f.gespeichert);
    }
    // No stored byte outside the table reads as a value line.
    for (int b = 0; b <= 255; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(istWerteZeile(b), werteZeilen.count(b) == 1);
    }
}

} // namespace
