/*
 * Asks the ISAM driver for the work length, keeping groesse if that call throws.
 */
#include "db/SatzLaenge.h"

#include "db/TdbTreiber.h"

#include <algorithm>

int SatzLaenge(TdbTreiber& t, int groesse)
{
    int r = groesse;
    if (!t.SqLiteTreiber && t.IsamTreiber && t.IsamTreiber->VarRec)
        isamRuf([&] { r = std::clamp(int(t.IsamTreiber->IFDGetWorkLen()), 0, groesse); });
    return r;
}
