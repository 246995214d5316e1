#pragma once
// Reads the prefix and exact-call lists with their zone overrides from the country-file JSON.
// Each match names an entity by its own prefix; that entity gives the ADIF number and the
// zones and continent where the match has no override of its own; a match may also give a
// position of its own (a call area of a large country).

#include "SeedModel.h"

#include <QByteArray>
#include <QString>

#include <vector>

class CtySource
{
public:
    static constexpr int MaxPrefixLength = 6;

    // WAE-only entries (keys starting with "*") are not DXCC entities and are left out, as are
    // prefixes longer than the stored field (counted in droppedPrefixes).
    static bool read(const QByteArray& json, std::vector<PrefixEntry>& prefixes,
        std::vector<ExactCall>& calls, QString* error, int* droppedPrefixes = nullptr);
};
