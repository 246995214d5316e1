#pragma once
// Reads the list of DXCC entities (ADIF numbers, names, zones, continents, dates, deleted flag)
// from its JSON source. Longitudes there count west positive; they are turned east positive.

#include "SeedModel.h"

#include <QByteArray>
#include <QString>

#include <vector>

class DxccSource
{
public:
    // Entities sorted by ADIF number, each with a unique key of at most 6 characters: the
    // entity's prefix where it is free, else "*" and the ADIF number (never matches a call).
    static bool read(const QByteArray& json, std::vector<DxccEntity>& out, QString* error);
    // "YYYY-MM-DD" as a day number; 0 for an empty or malformed text.
    static int32_t dayNumber(const QString& isoDate);
    // A time zone as the source writes it, "GMT-1" or "GMT+5.5" (hours, west positive), as
    // minutes east of UTC; false for an empty or malformed text.
    static bool utcMinutes(const QString& tz, int& minutes);
    // The prefixes the entity lists for itself (empty texts dropped), by ADIF number.
    static bool readPrefixes(
        const QByteArray& json, std::vector<std::pair<int, QString>>& out, QString* error);
};
