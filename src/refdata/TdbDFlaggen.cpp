/*
 * Looks up a flag by its record number, formatting the key for the driver.
 */
#include "refdata/TdbDFlaggen.h"

#include "base/IsamKeyStr.h"

bool TdbDFlaggen::FindeNr(int32_t i)
{
    const QString k
        = TreiberTyp == eTreiberIsam ? QString::fromLatin1(IFDIntToKeyBytes(i)) : QString::number(i);
    return Finde(k, 1, true, eDBLimit1, QString());
}
