// Field numbers of a logbook layout by their stored name ("RufZNr", "DatumNr", ...): the
// readers and the automatic mapping are driven by tables of names, so they reach the numbers
// at run time. A name the layout does not hold reads 0 and is not written.
#pragma once

#include "logbook/TLLogbuch.h"

#include <string_view>

namespace LayoutNummern {

inline int get(const TLLogbuch& LL, std::string_view name)
{
    const RecFeld* f = RecLayout::finde(TLLogbuch::Layout, name);
    return f ? LL.zahl(*f) : 0;
}

inline void set(TLLogbuch& LL, std::string_view name, int wert)
{
    if (const RecFeld* f = RecLayout::finde(TLLogbuch::Layout, name))
        LL.setZahl(*f, wert);
}

// Every field number a layout carries, in the order the wizard hands them over.
inline constexpr std::string_view alle[] = { "RufZNr", "ModeNr", "FreqNr", "BandNr", "DatumNr", "UTCNr",
    "QSLrNr", "DXCCNr", "DOKNr", "IOTANr", "LocatorNr", "CQNr", "KontinentNr", "StateNr", "CountyNr", "WAENr",
    "QSLsNr", "ITUNr", "NameNr", "QTHNr", "RSTsNr", "RSTrNr", "SATNr", "QSLviaNr", "UTCEndNr", "Freq2Nr",
    "Band2Nr", "NrNr", "RemNr", "RSTWKDNr", "WKDNr", "EigLocNr", "MyTRXNr", "MyAntNr", "MyPWrNr", "SpecialNr",
    "L1Nr", "L2Nr", "L3Nr", "L4Nr", "L5Nr", "L6Nr", "L7Nr", "L8Nr", "L9Nr", "L10Nr", "LDKNr", "M1Nr", "M2Nr",
    "M3Nr", "M4Nr", "M5Nr", "M6Nr", "M7Nr", "M8Nr", "M9Nr", "M10Nr", "AGCWNr", "DIGNr", "MFNr", "ExCallNr",
    "CallRemNr", "CallNotizNr", "LogNotizNr", "cprefixnr", "csuffixnr", "SubModeNr" };

} // namespace LayoutNummern
