#pragma once
// Where the deleted DXCC entities stand on the map. The entity list gives them no position, so a
// QSO of one would stand nowhere. Each is placed at a place of the places file, found by its
// GeoNames number, or, where that file holds no place (reefs, small islands, a neutral zone), at
// coordinates of its own; every row says why. Where the entity's area lives on in a current
// entity, the place lies there (East Germany in the east of Germany, Czechoslovakia between
// Prague and Bratislava).

#include "SeedModel.h"

#include <QString>

#include <span>
#include <vector>

struct DeletedEntityPlace
{
    int adif = 0;
    int64_t geonameId = 0; // the place in the places file; 0: lon and lat below
    double lon = 0; // east positive
    double lat = 0;
    const char* why = ""; // the place, and why there
};

class DeletedEntityPlaces
{
public:
    static std::span<const DeletedEntityPlace> table();

    // Gives every deleted entity without a position of its own the position of its row. Fails,
    // naming it, for a deleted entity without a row, a row whose place the places file lacks, and
    // a row of an ADIF number that is no deleted entity: the table must follow the entity list.
    static bool apply(const std::span<const DeletedEntityPlace> rows, std::vector<DxccEntity>& entities,
        const std::vector<Place>& places, QString* error);
};
