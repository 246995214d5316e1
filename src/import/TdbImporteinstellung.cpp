/*
 * Both look-ups turn their argument into a key string for the driver kind and leave the search to
 * the inherited Finde.
 */
#include "import/TdbImporteinstellung.h"

#include "base/ToStrings.h"

bool TdbImporteinstellung::FindeNr(int32_t i)
{
    return Finde(ToStrings.link2KeyStr(i, TreiberTyp == eTreiberIsam), 1, true, eDBLimit1, QString());
}

bool TdbImporteinstellung::FindeName(const QString& s)
{
    const QString key = TreiberTyp == eTreiberIsam ? ToStrings.PadCutUpcase(s, 30, true) : s;
    return Finde(key, 2, true, eDBLimit1, QString());
}
