/*
 * Finds a country record by its ADIF number and applies a fixed list of repairs. Korrektur walks
 * through rows that each hold a number, a test and a change, and writes a record only when its
 * test says so.
 */
#include "refdata/TdbLandinfo.h"

#include "base/ToStrings.h"

#include <functional>

bool TdbLandinfo::FindeNr(int32_t Nr)
{
    return Finde(ToStrings.link2KeyStr(Nr, TreiberTyp == eTreiberIsam), 1, true, eDBLimit1, QString());
}

void TdbLandinfo::Korrektur()
{
    if (!FindeNr(521))
        return;
    // One repair: noetig decides on the loaded record, aendere edits a copy of it.
    struct Reparatur
    {
        int32_t adif;
        std::function<bool(const TLandinfo&)> noetig;
        std::function<void(TLandinfo&)> aendere;
    };
    const Reparatur reihen[] = {
        { 502, [](const TLandinfo& r) { return r.Name_deutsch() == QStringLiteral("Mazedonien"); },
            [](TLandinfo& r) { r.setName_deutsch(QStringLiteral("Nordmazedonien")); } },
        { 296,
            [](const TLandinfo& r) {
                // Must match the stored text letter by letter, misspelling included, or the repair
                // would not apply.
                return r.Name_deutsch() == QStringLiteral("Förderation Sebien & Montenegro");
            },
            [](TLandinfo& r) { r.setName_deutsch(QStringLiteral("Serbien und Montenegro")); } },
        { 190, [](const TLandinfo& r) { return r.UTC() != 11; }, [](TLandinfo& r) { r.setUTC(11); } },
        { 108, [](const TLandinfo& r) { return r.UTC() != -4; }, [](TLandinfo& r) { r.setUTC(-4); } },
        { 188, [](const TLandinfo& r) { return r.Prefix() != QStringLiteral("E6"); },
            [](TLandinfo& r) { r.setPrefix(QStringLiteral("E6")); } },
        { 521, [](const TLandinfo& r) { return r.Prefix() != QStringLiteral("Z8"); },
            [](TLandinfo& r) { r.setPrefix(QStringLiteral("Z8")); } },
    };
    for (const Reparatur& z : reihen) {
        // FindeNr has to run first, because it loads the record that noetig examines.
        if (!FindeNr(z.adif) || !z.noetig(neuRecLandinfo))
            continue;
        TLandinfo r = getRec();
        z.aendere(r);
        setRec(r);
        Change();
    }
}
