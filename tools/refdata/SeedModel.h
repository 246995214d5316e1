#pragma once
// The starter data set as plain values, between the source readers and the table writer.
// Each struct below becomes one kind of stored record; the table after it says which field of
// the record each member fills, so the writer only copies through the table accessors.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A geographic position in degrees, east and north positive.
struct GeoPoint
{
    double lon = 0;
    double lat = 0;
};
using GeoRing = std::vector<GeoPoint>;

// One polygon: the first ring is the outline, further rings are holes.
struct GeoPolygon
{
    std::vector<GeoRing> rings;
};

// A point in map fractions (0..1 of the full map's width and height, y from the top).
struct ScalarPoint
{
    float x = 0;
    float y = 0;
};
using ScalarRing = std::vector<ScalarPoint>;

// One DXCC entity of the ADIF list, live or deleted; gives every prefix record of the entity its
// key, name, dates and position (see PrefixRecord).
struct DxccEntity
{
    int adif = 0;
    QString key; // DXCC key, at most 6 characters, unique over all entities
    QString name; // English entity name
    QString isoCode; // ISO 3166 alpha-2, upper case; empty when the entity has none
    QString continent; // two letters
    int cqZone = 0; // 0 when the source gives none (some deleted entities)
    int ituZone = 0;
    bool deleted = false;
    int32_t validFrom = 0; // day number, 0 = no start
    int32_t validUntil = 0; // day number, 0 = open
    double lon = 0; // east positive
    double lat = 0;
    bool hasPosition = false;
    // Offset of the entity's standard time from UTC in minutes, east positive.
    int utcMinutes = 0;
    bool hasUtc = false;
};

// One prefix of the country file with its zones (overrides applied); becomes a PrefixRecord.
// Prefixes longer than 6 characters do not fit the record and are dropped by the reader. A
// prefix or call area the file gives a position of its own has hasPosition set.
struct PrefixEntry
{
    QString prefix;
    int adif = 0;
    int cqZone = 0;
    int ituZone = 0;
    QString continent;
    bool hasPosition = false;
    double lon = 0; // east positive
    double lat = 0;
};

// A full call with its own entity or zones (overrides applied). Stored as a whole-call record
// of the prefix table, which answers that call alone, where it fits the record's six characters.
struct ExactCall
{
    QString call;
    int adif = 0;
    int cqZone = 0;
    int ituZone = 0;
    QString continent;
};

// One closed outline for a point-list table:
//   number -> li_Nummer (1, 2, … per table), adif -> li_ADIF (world political only),
//   colour -> b_Farbe, points -> arr_TP / li_AnzPunkte (at most 8000), box -> sg_min/max.
struct OutlineList
{
    int number = 0;
    int adif = 0;
    uint8_t colour = 0;
    ScalarRing points;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// One place (world place table, and with zoom 8 the German place table):
//   name -> Name (cut to 50), country -> Land, adif -> ADIF, lon/lat -> Longitude/Latitude,
//   population in millions -> Einwohner, zoom -> Zoom, kind -> was (0 "Ort"); in the world table
//   remark -> Bemerkung: the source's own name where name is the German one, so that both find
//   the place. geonameId joins the place to its German name and is not stored.
struct Place
{
    int64_t geonameId = 0;
    QString name;
    QString remark;
    QString isoCode;
    int adif = 0;
    double lon = 0;
    double lat = 0;
    int64_t population = 0;
    int zoom = 0;
};

// Country information of one entity (one record per ADIF number):
//   adif -> ADIF, capital -> Hauptstadt, prefix -> Prefix, population -> Einwohner (text),
//   areaKm2 joins no field of its own and goes into AFUinfos as "Fläche: … km²",
//   utcHours -> UTC (whole hours, east positive), utcText -> UTCs (only for an offset that is
//   not whole hours, e.g. "+5:30": the program shows that text instead of a clock time).
struct CountryInfo
{
    int adif = 0;
    QString prefix;
    QString capital;
    QString population;
    QString areaKm2;
    int utcHours = 0;
    QString utcText;
};

// One entity's small flag (TFotoFlagge of the small-flag table): adif -> ADIF, png -> the
// picture bytes.
struct FlagPicture
{
    int adif = 0;
    QByteArray png;
};
