/*
 * Each look-up builds a key string to suit the driver kind and hands it to the inherited Finde or
 * Search; the repair of the heads builds on the name look-up.
 */
#include "import/TdbImport.h"

#include "base/ToStrings.h"
#include "import/ToDatImport.h"

bool TdbImport::FindeNr(int32_t Nr)
{
    return Finde(ToStrings.link2KeyStr(Nr, TreiberTyp == eTreiberIsam), 1, true, eDBLimit1, QString());
}

bool TdbImport::FindeName(const QString& Name)
{
    // Key 2 is the name in the head table but head plus number in the column table, so the wrong
    // kind is refused.
    if (!istHaupt())
        return false;
    return Finde(ToStrings.PadCut(Name, 30, TreiberTyp == eTreiberIsam), 2, true, eDBLimit1, QString());
}

bool TdbImport::FindeHauptNr(int32_t Haupt, int32_t Nr)
{
    if (istHaupt())
        return false;
    const bool isam = TreiberTyp == eTreiberIsam;
    return Finde(ToStrings.link2KeyStr(Haupt, isam) + sqlTrenner() + ToStrings.link2KeyStr(Nr, isam), 2, true,
        eDBLimit1, QString());
}

bool TdbImport::SearchHaupt(int32_t Haupt, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    if (istHaupt())
        return false;
    return Search(ToStrings.link2KeyStr(Haupt, TreiberTyp == eTreiberIsam), 2, dbLimit, gleich, QString());
}

void TdbImport::Korrektur()
{
    if (!istHaupt())
        return;
    for (const QString& name : TToDatImport::StandardKoepfe()) {
        if (FindeName(name))
            continue;
        // Add() stores the whole edited record, so the one left from the previous head is emptied
        // first.
        Clear();
        setName(name);
        Add();
    }
}
