// The logbook file kinds: the numbers projects and import settings store, and the one table of
// what each kind keeps of a QSO and how (the grid's ADIF mode, the readers and the QSO store
// follow it).
#include "logbook/enumDateiTyp.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(DateiTyp, StoredNumbersAndValueLineKinds)
{
    using enum enumDateiTyp;
    using A = enumFeldAblage;
    struct Fall
    {
        enumDateiTyp art;
        int gespeichert;
        bool werteZeile;
        enumFeldAblage ablage;
        bool getrennt;
        bool festeSpalten;
        bool laengenbyte;
        bool eigeneTabelle;
        bool spaltenDesLayouts;
        bool feldKette; // a field's number names its column
        bool a2000;
        bool kette; // opened as the length-prefixed chain
        bool kettenLog; // made as the chain: chain keys, chain length in the record
    };
    const Fall faelle[] = {
        { Keine, 0, false, A::Keine, false, false, false, false, false, false, false, true, false },
        { DBF, 1, false, A::DbfSatz, false, true, false, false, true, false, false, false, false },
        { Getrennt, 2, false, A::TextZeile, true, false, true, false, true, false, false, false, false },
        { Fest, 3, false, A::TextZeile, false, true, true, false, true, false, false, false, false },
        { A2000, 5, false, A::A2000Satz, false, false, false, true, false, false, true, false, false },
        { Kette, 6, false, A::Kette, false, false, false, false, false, false, false, true, true },
        { ADIF, 7, true, A::WerteZeile, true, false, false, false, true, false, false, false, false },
        { SQLite, 9, false, A::FeldKette, false, false, false, true, false, true, false, false, false },
        { Cabrillo, 14, true, A::WerteZeile, true, false, false, false, true, false, false, false, false },
        { STF, 15, true, A::WerteZeile, true, false, false, false, true, false, false, false, false },
        { EDI, 16, true, A::WerteZeile, true, false, false, false, true, false, false, false, false },
    };
    std::set<int> bekannt;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        EXPECT_EQ(int(f.art), f.gespeichert);
        const DateiArt& a = dateiArt(f.art);
        EXPECT_EQ(a.typ, f.art);
        EXPECT_EQ(a.werteZeile(), f.werteZeile);
        EXPECT_EQ(a.ablage, f.ablage);
        EXPECT_EQ(a.getrennt, f.getrennt);
        EXPECT_EQ(a.festeSpalten, f.festeSpalten);
        EXPECT_EQ(a.laengenbyte(), f.laengenbyte);
        EXPECT_EQ(a.eigeneTabelle, f.eigeneTabelle);
        EXPECT_EQ(a.spaltenDesLayouts(), f.spaltenDesLayouts);
        EXPECT_EQ(a.feldKette(), f.feldKette);
        EXPECT_EQ(a.a2000(), f.a2000);
        EXPECT_EQ(a.kette(), f.kette);
        EXPECT_EQ(a.kettenLog(), f.kettenLog);
        bekannt.insert(f.gespeichert);
    }
    EXPECT_EQ(bekannt.size(), std::size(DateiArten));
    // A stored byte that is no kind reads as none: no value line, nothing read from the area.
    for (int b = 0; b <= 255; ++b) {
        if (bekannt.count(b))
            continue;
        SCOPED_TRACE(b);
        const DateiArt& a = dateiArt(enumDateiTyp(b));
        EXPECT_EQ(a.typ, Keine);
        EXPECT_EQ(a.ablage, A::Keine);
        EXPECT_FALSE(a.werteZeile());
        EXPECT_TRUE(a.kette()) << "opened as the chain, as a logbook of no kind";
        EXPECT_FALSE(a.kettenLog()) << "without the chain's keys";
    }
}

} // namespace
