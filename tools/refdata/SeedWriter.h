#pragma once
// Writes the starter data set into the tables of a data folder through the program's own table
// accessors (so every stored record has the program's byte layout), and packs the resulting
// data database for shipping.

#include "SeedBuilder.h"

#include <QString>

class SeedWriter
{
public:
    // Writes every table of the seed into the data database of dataFolder (created, must not
    // hold one yet). The folder becomes the program's data folder while writing; the
    // connections are closed again at the end.
    static bool write(const SeedData& seed, const QString& dataFolder, QString* error);
    // Compacts the written databases and packs the data database into seedFile and the picture
    // database beside it, under its own file name with ".gz".
    static bool pack(const QString& dataFolder, const QString& seedFile, QString* error);

    // The single tables; each runs in one transaction of its own.
    static bool writePrefixes(const std::vector<PrefixRecord>& prefixes, QString* error);
    static bool writeAdifColours(const std::vector<std::pair<int, uint8_t>>& colours, QString* error);
    // table is the enumPunkte value of the point-list table.
    static bool writeOutlines(int table, const std::vector<OutlineList>& lists, QString* error);
    static bool writePlaces(bool german, const std::vector<Place>& places,
        const std::vector<DxccEntity>& entities, QString* error);
    static bool writeZoneLabels(const std::vector<ZoneLabel>& labels, QString* error);
    static bool writePrefixLabels(const std::vector<PrefixLabel>& labels, QString* error);
    static bool writeCountryInfos(const std::vector<CountryInfo>& infos, QString* error);
    // The small flags, into the picture database of the data folder.
    static bool writeFlags(const std::vector<FlagPicture>& flags, QString* error);
};
