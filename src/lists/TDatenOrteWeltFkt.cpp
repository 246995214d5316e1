/*
 * Hands out one shared instance, built on the first call.
 */
#include "lists/TDatenOrteWeltFkt.h"

TDatenOrteWeltFkt& DatenOrteWeltFkt()
{
    static TDatenOrteWeltFkt f;
    return f;
}
