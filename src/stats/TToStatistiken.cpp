/*
 * Maps a statistic kind to its letter code and reduces a set of kinds to a single one, through two
 * constant tables and without any changing state.
 */
#include "stats/TToStatistiken.h"

#include <array>

TToStatistiken ToStatistiken;

namespace {

// Indexed by the kind's ordinal; 0 for the list views. "1" is user field 10 and "2" the call.
constexpr std::array<char, StatTypAnzahl> Buchstaben { 'X', 'O', 'Y', 'S', 'I', 'G', 'M', 'K', 'W', 'E', 'C',
    'Z', 'L', 'U', 'A', 'B', 'D', 'F', 'H', 'J', 0, 0, 0, 0, '7', '8', '9', '1', '2', 0 };

constexpr std::array<enumStatTyp, 25> Vorrang { stDXCC, stDOK, stLoc6, stLog1, stLog2, stCont, stLog3, stWAE,
    stLog4, stLoc2, stLog5, stIOTA, stLog6, stLog7, stLog8, stLog9, stLog10, stLDK, stLoc4, stState, stITU,
    stCQ, stCounty, stSpecial, stCall };

} // namespace

QChar TToStatistiken::GetStatChar(enumStatTyp was)
{
    return int(was) < StatTypAnzahl ? QChar(char16_t(Buchstaben[size_t(was)])) : QChar();
}

enumStatTyp TToStatistiken::GetStatTypFromSet(enumsetStatTyp was)
{
    // The order of Vorrang decides, not the set: stWAE and stCont together give stCont, which
    // stands earlier.
    for (enumStatTyp t : Vorrang)
        if (was.contains(t))
            return t;
    return stDXCC;
}
