#pragma once
// Prefixes of today that belonged to a deleted DXCC entity whose own prefix is shorter. A call
// finds the longest prefix, so without a link a call of the deleted entity's time would resolve
// to today's entity (VO1ABC in 1948 to Canada instead of Newfoundland). Each row names the live
// prefix record and the deleted entity it counted for, and says why.

#include <span>

struct EarlierPrefix
{
    const char* prefix = ""; // the live prefix record, its exact text
    int adif = 0; // the deleted entity the prefix counted for until its end
    const char* why = "";
};

class EarlierPrefixes
{
public:
    static std::span<const EarlierPrefix> table();
};
