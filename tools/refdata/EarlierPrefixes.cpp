/*
 * Serves a constant table of links from a prefix to a deleted entity. It only holds the data; no
 * lookup or check of the rows happens here.
 */
#include "EarlierPrefixes.h"

namespace {

// Each prefix appears once, but one entity may have several rows: 255 has five, from PJ5 to PJ0.
// Longer prefixes such as UN1F limit a link to part of the UN1 calls.
constexpr EarlierPrefix earlierRows[] = {
    { "VO1", 186, "Newfoundland island: every VO call was Newfoundland's until it joined Canada" },
    { "VO2", 186, "Labrador, part of Newfoundland until it joined Canada" },
    { "PJ2", 85, "Curaçao, one of the two islands of Bonaire and Curaçao until the Antilles split" },
    { "PJ4", 85, "Bonaire, the other island of Bonaire and Curaçao" },
    { "PJ5", 255, "Sint Eustatius, one of the three northern islands of the Antilles" },
    { "PJ6", 255, "Saba, one of the three northern islands of the Antilles" },
    { "PJ7", 255, "Sint Maarten, the Dutch part of the island, one of the three northern islands" },
    { "PJ8", 255, "Sint Maarten, its second prefix then as now" },
    { "PJ0", 255, "Sint Maarten, the prefix of its special calls then as now" },
    { "UN1F", 128, "UN1 calls were the Karelo-Finnish SSR's; Kazakhstan had UL7 then" },
    { "UN1G", 128, "UN1 calls were the Karelo-Finnish SSR's; Kazakhstan had UL7 then" },
    { "UN1J", 128, "UN1 calls were the Karelo-Finnish SSR's; Kazakhstan had UL7 then" },
    { "UN1Q", 128, "UN1 calls were the Karelo-Finnish SSR's; Kazakhstan had UL7 then" },
};

} // namespace

// The view points at static data and stays valid for the whole run.
std::span<const EarlierPrefix> EarlierPrefixes::table()
{
    return earlierRows;
}
