// Kinds of prefix accessor: the first, fifth and sixth have a table, the others only a record.
#pragma once

#include <cstdint>

enum enumPrefix : uint8_t {
    ePrefix = 0, // "WJPREFIX", TPrefix
    ePrefixAll = 1, // no table, TPrefix
    ePrefixEig = 2, // no table, TPrefixEig
    ePrefixSpecial = 3, // no table, TPrefixEig
    ePrefixPos = 4, // "WJPRP", TPrefixPos
    ePrefixADIFFarbe = 5, // "WJA", TADIF
};

// A set of kinds: bit n for kind n.
using enumsetPrefix = uint8_t;
constexpr enumsetPrefix PrefixSet(enumPrefix p)
{
    return enumsetPrefix(1u << p);
}
