/*
 * Gives deleted entities a position from a fixed table that holds either a place number or bare
 * coordinates for an entity. The table is handed out as a view and passed back in by the caller,
 * so the matching code works on whatever rows it is given. Matching indexes the places and the
 * rows first, then fills the entities in place, and at last checks the rows against the deleted
 * entities it met. The first mismatch stops the run with an error text.
 */
#include "DeletedEntityPlaces.h"

#include "SourceError.h"

#include <map>
#include <set>

namespace {

// Places by GeoNames number come with the coordinates the places file gives them; coordinates
// written here are those of the reef or island as charts and gazetteers give them.
constexpr DeletedEntityPlace rows[] = {
    { 2, 0, 42.82, 14.08, "Abu Ail Is.: the islands in the southern Red Sea off Yemen" },
    { 8, 0, 46.35, -9.42, "Aldabra: the atoll, part of the Seychelles today" },
    { 19, 0, -78.64, 15.87, "Bajo Nuevo: the bank in the western Caribbean" },
    { 23, 0, 72.47, -5.21, "Blenheim Reef: the reef in the Chagos Archipelago" },
    { 25, 1733432, 0, 0, "Kota Kinabalu (Jesselton), capital of British North Borneo" },
    { 26, 57289, 0, 0, "Hargeysa, capital of British Somaliland" },
    { 28, 0, -79.56, 8.96, "Balboa Heights, seat of the Canal Zone's government" },
    { 30, 1622786, 0, 0, "Makassar, the main town of Celebes" },
    { 39, 921900, 0, 0, "Dzaoudzi, the territory's first capital, in Mayotte, where FH lives on" },
    { 42, 1273618, 0, 0, "Daman, the larger of the two" },
    { 44, 0, 53.66, -5.69, "Desroches: the island in the Amirantes, Seychelles today" },
    { 55, 0, 51.17, -10.17, "Farquhar Group: the atoll, Seychelles today" },
    { 57, 2260535, 0, 0, "Brazzaville, capital of French Equatorial Africa" },
    { 58, 1581130, 0, 0, "Hanoi, capital of French Indo-China" },
    { 59, 2253354, 0, 0, "Dakar, capital of French West Africa" },
    { 67, 1259425, 0, 0, "Puducherry (Pondichéry), capital of French India" },
    { 68, 109380, 0, 0, "Al Khafji, the town of the former Kuwait/Saudi Arabia Neutral Zone" },
    { 81, 2946447, 0, 0, "Bonn, seat of West Germany's government, in Germany, where DA to DL live on" },
    { 85, 3513090, 0, 0, "Willemstad on Curaçao, capital of the Netherlands Antilles" },
    { 93, 0, 46.42, -12.36, "Geyser Reef: the reef between Mayotte and Madagascar" },
    { 101, 1260607, 0, 0, "Panaji, capital of Goa" },
    { 102, 2300379, 0, 0, "Ho, seat of British Togoland's administration" },
    { 113, 2534515, 0, 0, "Sidi Ifni, capital of Ifni" },
    { 115, 53654, 0, 0, "Mogadishu, capital of Italian Somaliland" },
    { 119, 1642911, 0, 0, "Jakarta, the largest town of Java" },
    { 127, 0, 42.60, 15.35, "Kamaran I.: the island in the Red Sea off Yemen" },
    { 128, 509820, 0, 0, "Petrozavodsk, capital of the Karelo-Finnish SSR, in European Russia" },
    { 134, 0, -162.42, 6.40, "Kingman Reef: the reef north of Palmyra, where it counts today" },
    { 139, 0, 56.02, 17.50, "Khuriya Muriya Is.: Al Hallaniyah, the largest of the islands" },
    { 151, 0, 28.57, 60.62, "Maly Vysotsky I.: the island near Vyborg" },
    { 154, 71137, 0, 0, "Sanaa, capital of the Yemen Arab Republic" },
    { 155, 1735161, 0, 0, "Kuala Lumpur, capital of Malaya, in West Malaysia, where 9M2 lives on" },
    { 164, 2034937, 0, 0, "Shenyang (Mukden), the main town of Manchuria" },
    { 178, 0, -178.90, -23.63, "Minerva Reefs: North Minerva Reef" },
    { 183, 1650213, 0, 0, "Banjarmasin, seat of the Dutch administration of Borneo" },
    { 184, 2082600, 0, 0, "Jayapura (Hollandia), capital of Netherlands New Guinea" },
    { 186, 6324733, 0, 0, "St. John's, capital of Newfoundland, in Canada, where VO lives on" },
    { 193, 1856035, 0, 0, "Naha, capital of the Ryukyu Islands" },
    { 194, 0, 136.08, 20.42, "Okinotorishima: the reef south of the Ogasawara Islands" },
    { 196, 281184, 0, 0, "Jerusalem, capital of Palestine, where 4X1 lives on in Israel" },
    { 198, 2088122, 0, 0, "Port Moresby, capital of the Papua Territory" },
    { 200, 1645457, 0, 0, "Dili, capital of Portuguese Timor" },
    { 208, 425378, 0, 0, "Bujumbura (Usumbura), capital of Ruanda-Urundi" },
    { 210, 2842647, 0, 0, "Saarbrücken, capital of the Saar" },
    { 218, 3078610, 0, 0, "Brno, between Prague and Bratislava, for the Czech and Slovak parts alike" },
    { 220, 1735634, 0, 0, "Kuching, capital of Sarawak" },
    { 226, 0, 44.70, 29.05, "Saudi Arabia/Iraq Neutral Zone: the middle of the former zone" },
    { 228, 0, -80.38, 14.28, "Serrana Bank, the larger of the two" },
    { 229, 2950159, 0, 0,
        "Berlin, capital of East Germany, in the east of Germany, where DM and Y2 to Y9 live on" },
    { 231, 1271631, 0, 0, "Gangtok, capital of Sikkim" },
    { 243, 415189, 0, 0, "Aden, capital of the People's Democratic Republic of Yemen" },
    { 244, 373303, 0, 0, "Juba, the main town of Southern Sudan" },
    { 255, 3513392, 0, 0, "Philipsburg on Sint Maarten, the largest of the three islands" },
    { 258, 1214520, 0, 0, "Medan, the largest town of Sumatra" },
    { 261, 0, -83.93, 17.40, "Swan Is.: the islands north of Honduras" },
    { 264, 2530335, 0, 0, "Tangier, the international zone's town" },
    { 267, 2092740, 0, 0, "Lae, the Territory of New Guinea's last capital" },
    { 268, 1280737, 0, 0, "Lhasa, capital of Tibet" },
    { 271, 3165185, 0, 0, "Trieste, the Free Territory's town" },
    { 307, 148730, 0, 0, "Zanzibar town, capital of Zanzibar" },
    { 488, 3359638, 0, 0, "Walvis Bay, the town of the enclave" },
    { 493, 0, 15.19, -27.01, "Penguin Is.: Possession Island, the largest of the islands" },
};

} // namespace

// The rows are constant data with static storage, so the view stays valid for the whole run and
// callers may keep it.
std::span<const DeletedEntityPlace> DeletedEntityPlaces::table()
{
    return rows;
}

// Works in three passes: index, fill, cross-check. A duplicate row is refused before an entity is
// touched, but the later failures come during or after filling, so on false some entities may
// already carry new positions and the list should not be used further. Inside the body, table
// means the parameter and not the static method of the same name.
bool DeletedEntityPlaces::apply(const std::span<const DeletedEntityPlace> table,
    std::vector<DxccEntity>& entities, const std::vector<Place>& places, QString* error)
{
    // Both maps hold pointers into the caller's data, which is not changed during the call. If two
    // places share a number, emplace keeps the first.
    std::map<int64_t, const Place*> byId;
    for (const Place& p : places)
        byId.emplace(p.geonameId, &p);
    // One row per ADIF number is the rule: with two rows, which position wins would depend on
    // their order, so a second one ends the run here.
    std::map<int, const DeletedEntityPlace*> byAdif;
    for (const DeletedEntityPlace& row : table)
        if (!byAdif.emplace(row.adif, &row).second)
            return sourceFail(error, QStringLiteral("deleted entity places: ADIF %1 twice").arg(row.adif));
    // Collects the number of each deleted entity met, for the check of the rows at the end.
    std::set<int> deleted;
    for (DxccEntity& e : entities) {
        if (!e.deleted)
            continue;
        // Must come before the position test below: a row for a deleted entity that brought its
        // own position is then merely unused, and does not fail the closing check.
        deleted.insert(e.adif);
        // A position already present wins over the table, which also means a second call with the
        // same data changes nothing.
        if (e.hasPosition)
            continue;
        // A missing row is an error and not a skip, so a newly deleted entity cannot slip through
        // without a position.
        const auto row = byAdif.find(e.adif);
        if (row == byAdif.end())
            return sourceFail(error,
                QStringLiteral("deleted entity %1 (%2) has no place: add a row to the table of "
                               "DeletedEntityPlaces")
                    .arg(e.adif)
                    .arg(e.name));
        const DeletedEntityPlace& r = *row->second;
        // The number decides which half of the row counts. ADIF 81 has 2946447, so its zero lon
        // and lat are ignored and the place's coordinates are taken; ADIF 2 has 0, so its own
        // 42.82 and 14.08 are used. A number that is not found never falls back to the row's
        // coordinates.
        if (r.geonameId != 0) {
            const auto place = byId.find(r.geonameId);
            if (place == byId.end())
                return sourceFail(error,
                    QStringLiteral("deleted entity %1 (%2): place %3 is not in the places file")
                        .arg(e.adif)
                        .arg(e.name)
                        .arg(r.geonameId));
            e.lon = place->second->lon;
            e.lat = place->second->lat;
        } else {
            e.lon = r.lon;
            e.lat = r.lat;
        }
        // Set only once both coordinates are filled in, so the flag never announces a half-written
        // position.
        e.hasPosition = true;
    }
    // The reverse check: a row whose number was not met among the deleted entities is a typing
    // error or refers to an entity that is current or absent. It can only run after the loop above
    // has seen the entire list.
    for (const DeletedEntityPlace& row : table)
        if (!deleted.contains(row.adif))
            return sourceFail(
                error, QStringLiteral("deleted entity places: ADIF %1 is no deleted entity").arg(row.adif));
    return true;
}
