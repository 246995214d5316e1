// What newer starter data ships for the deleted entities, brought into a data folder made before
// it (the seed goes only into a folder without data): the positions of their prefix records, so
// their QSOs are placed, the earlier entity of today's prefixes that counted for one, and their
// flags. Only what is missing is added, so a second start changes
// nothing and whatever the user changed stays; the shipped seed is unpacked only when something
// is missing, and for the earlier entities once for each seed.
#pragma once

#include <QByteArray>
#include <QString>

#include <set>

class TStartdatenNachtrag
{
public:
    struct Ergebnis
    {
        int orte = 0; // prefix records that received a position
        int frueher = 0; // prefix records that received the deleted entity they counted for
        int flaggen = 0; // flags added
    };

    // Both steps on the data folder's databases from the seed built into the program. Must run
    // before a table of the folder is opened. A step that fails changes nothing of its database
    // and says why in fehler; the other step runs all the same.
    static bool Nachtragen(const QString& datenOrdner, Ergebnis& ergebnis, QString* fehler);

    // Gives every record of a deleted entity in the prefix table of datei that has neither a
    // locator nor a position the locator and position of its entity (by ADIF number) in the
    // packed seed database. Records with a place, and those of an entity the seed does not
    // place, stay as they are.
    static bool Orte(const QString& datei, const QByteArray& gepackterSeed, int& anzahl, QString* fehler);

    // Gives every current prefix record of datei that names no earlier entity the earlier entity
    // and its last day from the record of the same prefix and ADIF number in the packed seed
    // database, where the seed names one and datei holds that entity. A call of the deleted
    // entity's time then resolves to it even where today's prefix is longer than the entity's own
    // (VO1 of Newfoundland before 1949). Records that name one, whole calls and records of deleted
    // entities stay as they are.
    static bool Frueher(const QString& datei, const QByteArray& gepackterSeed, int& anzahl, QString* fehler);

    // The file in the data folder that names the seed whose earlier entities Nachtragen brought
    // in. Every record of today lacks one, so finding what is missing means unpacking the seed:
    // that is done once for each seed the program ships, not at every start.
    static constexpr const char* FrueherStandDatei = "startdaten-nachtrag.txt";
    // What names the packed seed: the checksum and size that end its gzip stream, in hex.
    static QByteArray SeedKennung(const QByteArray& gepackterSeed);

    // The ADIF numbers of the deleted entities in the prefix table of datei.
    static bool GeloeschteLaender(const QString& datei, std::set<int>& adifs, QString* fehler);

    // Adds the flags of those entities from the packed seed picture database to the flag table of
    // bilder, when that holds a flag of none of them: once added, a flag the user deletes later
    // does not come back.
    static bool Flaggen(const QString& bilder, const std::set<int>& adifs, const QByteArray& gepackteBilder,
        int& anzahl, QString* fehler);
};
