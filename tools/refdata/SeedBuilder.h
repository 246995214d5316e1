#pragma once
// Builds the whole starter data set from the source folder: reads every source, joins them by
// ADIF number and ISO codes, and turns outlines into stored point lists.

#include "CountryFacts.h"
#include "PrefixHistory.h"
#include "SeedModel.h"
#include "TopoJsonReader.h"
#include "ZoneSource.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

// One prefix record as it will be stored in the prefix table:
//   prefix -> Prefix, entityKey -> DXCC, Menue empty (every prefix names one entity),
//   cqZone/ituZone -> WAZ/ITU as two-digit texts ("05"), continent -> Continent,
//   country -> Country (cut to 30), adif -> ADIFNr, validFrom/validUntil -> seit/bis,
//   earlierKey/earlierUntil -> DXCC2/DXCC2bis (the prefix counted for another entity up to that
//   day), olderKey/olderUntil -> DXCC3/DXCC3bis (the assignment before that one, which ended
//   earlier still), deleted -> inoff, lon/lat -> gLaenge/Breite (the prefix's own position where the
//   country file gives one, else the entity's), locator -> LOC (the six-character locator of
//   that position; empty for an entity without position), main -> sel "H" (else blank),
//   istPref "J", or "N" for wholeCall (the record of one exact call, which answers that call
//   alone). Records go in the order of the list, so autore follows it.
struct PrefixRecord
{
    QString prefix;
    QString entityKey;
    int adif = 0;
    bool main = false;
    int cqZone = 0;
    int ituZone = 0;
    QString continent;
    QString country;
    int32_t validFrom = 0;
    int32_t validUntil = 0;
    bool deleted = false;
    QString earlierKey;
    int32_t earlierUntil = 0;
    QString olderKey;
    int32_t olderUntil = 0;
    float lon = 0;
    float lat = 0;
    QString locator;
    bool wholeCall = false;
};

// One prefix label on the map (TPrefixPos of the label table): text -> prefix, entityKey -> DXCC,
// adif -> adif, lon/lat -> long/lat; Menue empty, offsets and size 0 (the map's default size).
struct PrefixLabel
{
    QString prefix;
    QString entityKey;
    int adif = 0;
    float lon = 0;
    float lat = 0;
};

struct SeedData
{
    std::vector<DxccEntity> entities;
    std::vector<PrefixRecord> prefixes;
    std::vector<ExactCall> exactCalls;
    std::vector<OutlineList> worldOutlines; // world political lists with ADIF numbers
    std::vector<OutlineList> physicalLists; // land areas, then the lakes and inland seas in them
    std::vector<OutlineList> germanyLists; // state outlines, then the outline of Germany
    std::vector<QString> germanyStateNames; // the states by their code
    std::vector<Place> worldPlaces;
    std::vector<Place> germanPlaces;
    std::vector<CountryInfo> countryInfos;
    std::vector<FlagPicture> flags; // small flags, kept in the picture database of their own
    std::vector<OutlineList> cqLists; // CQ zone borders, open lines
    std::vector<OutlineList> ituLists; // ITU zone borders, open lines
    std::vector<ZoneLabel> zoneLabels; // CQ zones, then ITU zones
    double cqTolerance = 0, ituTolerance = 0; // thinning the zone borders needed, degrees
    std::vector<PrefixLabel> prefixLabels;
    std::vector<std::pair<int, uint8_t>> adifColours; // ADIF number -> political colour code 201..208
    QStringList notes; // what was dropped or could not be joined
};

class SeedBuilder
{
public:
    static constexpr size_t MaxListPoints = 8000;
    static constexpr size_t MaxWorldPlaces = 20000;
    static constexpr size_t MaxGermanPlaces = 40000;
    // German names of places, keyed by their number, below the sources folder.
    static constexpr const char* GermanNamesFile = "libgeonames-common/locale/de/LC_MESSAGES/geonames.mo";
    static constexpr uint8_t GermanyLandColour = 20; // the German land area; casts the shadow
    static constexpr uint8_t GermanyBorderColour = 32; // state borders, drawn as open lines
    static constexpr int GermanyStateNumberBase = 1000; // list number = state code * 1000 + part
    static constexpr int GermanyTrailingLists = 5;
    static constexpr int GermanyFillerNumberBase = 99000; // numbers of the trailing empty lists
    static constexpr uint8_t PhysicalLandColour = 2; // the land colour of the physical palette
    static constexpr uint8_t PhysicalIceColour = 13; // the top (snow) band, for Antarctica
    static constexpr uint8_t PhysicalWaterColour = 14; // the shallowest water band

    // The zone layer holds 46 CQ lists of 500 points and 88 ITU lists of 250 points.
    static constexpr size_t CQLists = 46, CQListPoints = 500;
    static constexpr size_t ITULists = 88, ITUListPoints = 250;
    static constexpr double ZoneTolerance = 0.02; // degrees; raised until the borders fit

    // sourceRoot is the node_modules folder of the fetched sources, zoneFolder the folder of the
    // zone outlines kept with the converter (tools/refdata/zones). The zones are read first, so
    // a damaged zone file stops the run before anything else is read.
    bool build(const QString& sourceRoot, const QString& zoneFolder, SeedData& out, QString* error);
    // The zone borders and labels alone.
    static bool buildZones(const QString& zoneFolder, SeedData& out, QString* error);
    // One label per live entity with a position and a prefix calls can have, at that position.
    static std::vector<PrefixLabel> prefixLabels(
        const std::vector<DxccEntity>& entities, const std::vector<PrefixRecord>& prefixes);

    // The joins, each usable on its own.
    // history names prefixes that counted for another entity than today's owner of their text
    // (see PrefixHistory): the record of that text, and the longer live records under it,
    // remember the row's entity up to its last day; a text without a record gets one of its own,
    // valid over its row's time. A row of an unknown entity, without a last day, or that the
    // records cannot hold (a third earlier entity, a time that overlaps the record's own) fails
    // the plan with the row named in error (see PrefixPlanner for the phases).
    static bool planPrefixes(const std::vector<DxccEntity>& entities, const std::vector<PrefixEntry>& live,
        const std::vector<std::pair<int, QString>>& entityPrefixes, std::vector<PrefixRecord>& out,
        QStringList& notes, QString* error,
        std::span<const PrefixHistoryRow> history = PrefixHistory::table());
    // The exact calls as whole-call records behind the prefix records (so the rows of those keep
    // their numbers). Left out, each counted in a note: calls longer than the record's prefix
    // field, calls whose text a prefix record already holds, calls of an unknown or deleted
    // entity.
    static void planExactCalls(const std::vector<DxccEntity>& entities, const std::vector<ExactCall>& calls,
        std::vector<PrefixRecord>& prefixes, QStringList& notes);
    // The entity of one outline polygon among those of its ISO code: the one whose position lies
    // inside it, else the one nearest to the middle of its box; 0 when the code has none.
    static int entityOfPolygon(
        const GeoRing& outer, const QString& isoCode, const std::vector<DxccEntity>& entities);
    static bool pointInRing(const GeoRing& ring, double lon, double lat);
    // The entity of an outline whose country no ISO code joins to an entity (disputed areas,
    // territories the world data keeps apart): by the alias table, through the outline's
    // numeric id or, where it has none, its name; 0 when the table has neither.
    static int aliasEntity(const GeoRing& outer, const QString& numericId, const QString& name,
        const std::vector<DxccEntity>& entities);
    // The physical map: each land polygon (Antarctica in the ice colour), then its holes as
    // water, largest first in each group, numbered from 1.
    static std::vector<OutlineList> physicalLists(const std::vector<TopoFeature>& land);
    // Smallest map zoom at which a place is shown, by its population.
    static int placeZoom(int64_t population, bool german);
    // Political colours 201..208, neighbours (overlapping boxes) differing where possible.
    static std::vector<std::pair<int, uint8_t>> adifColours(const std::vector<OutlineList>& outlines);
    static std::vector<CountryInfo> countryInfos(const std::vector<DxccEntity>& entities,
        const std::vector<std::pair<int, QString>>& entityPrefixes, const CountryFacts& facts);
};
