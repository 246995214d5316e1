// What newer starter data ships, brought into a data folder made before it (the seed goes only
// into a folder without data): the positions of the deleted entities' records, so their QSOs are
// placed; the entities today's prefixes counted for earlier (VO1 for Newfoundland before 1949,
// DM for Germany before 1973 and for the GDR until 1990, UN for European Russia until 1992); the
// records of prefixes of a past time that no record of today holds (UB5 of Ukraine, CR6 of
// Angola, VS6 of Hong Kong); and the deleted entities' flags. Only what is missing is added, so a
// second run changes nothing and whatever the user changed stays.
//
// The data database itself notes the starter data level it holds (SQLite's user_version): the
// shipped seed carries it, a folder brought up to date gets it. A start whose database notes the
// level of the program reads one page of it and nothing else; a database restored from an older
// backup notes its older level and is brought up to date again.
#pragma once

#include <QByteArray>
#include <QString>

#include <set>

class TStartdatenNachtrag
{
public:
    // The level of the starter data this program ships. Raised, and the seed built again, whenever
    // older folders are to receive something new.
    static constexpr int Stand = 4;

    struct Ergebnis
    {
        bool gelesen = false; // the shipped seed was unpacked: the folder was below the level
        int orte = 0; // prefix records that received a position
        int frueher = 0; // prefix records that received the earlier entities they counted for
        int neu = 0; // records of a past time added
        int flaggen = 0; // flags added
    };

    // Brings the data folder's databases up to the level from the seed built into the program.
    // Must run before a table of the folder is opened. A step that fails changes nothing of its
    // database and says why in German in fehler; the level is noted only when every step
    // succeeded, so the next start tries again.
    static bool Nachtragen(const QString& datenOrdner, Ergebnis& ergebnis, QString* fehler);

    // The level the database notes; 0 for one that notes none (made before the level existed),
    // -1 when it cannot be read.
    static int StandVon(const QString& datei);

    // Gives every record of a deleted entity in the prefix table of datei that has neither a
    // locator nor a position the locator and position of its entity (by ADIF number) in the
    // packed seed database. Records with a place, and those of an entity the seed does not
    // place, stay as they are.
    static bool Orte(const QString& datei, const QByteArray& gepackterSeed, int& anzahl, QString* fehler);

    // Gives every prefix record of datei the earlier entities (DXCC2, DXCC3 and their last days)
    // of the seed's record of the same prefix and ADIF number, where the record names none of
    // them or only some (an older seed's share), and datei holds those entities. A record whose
    // earlier entities the user set otherwise and whole calls stay as they are.
    static bool Frueher(const QString& datei, const QByteArray& gepackterSeed, int& anzahl, QString* fehler);

    // Adds the seed's records of a past time (valid until a day, not deleted entities' own ones
    // only: UB5 of Ukraine until 1992) whose prefix no record of datei holds, where datei holds
    // the entities they name.
    static bool NeueSaetze(
        const QString& datei, const QByteArray& gepackterSeed, int& anzahl, QString* fehler);

    // The ADIF numbers of the deleted entities in the prefix table of datei.
    static bool GeloeschteLaender(const QString& datei, std::set<int>& adifs, QString* fehler);

    // Adds the flags of those entities from the packed seed picture database to the flag table of
    // bilder, when that holds a flag of none of them: once added, a flag the user deletes later
    // does not come back.
    static bool Flaggen(const QString& bilder, const std::set<int>& adifs, const QByteArray& gepackteBilder,
        int& anzahl, QString* fehler);

    // The file beside the database by which an older program noted its update. The level inside
    // the database replaces it: it is removed once the database notes its level.
    static constexpr const char* AlteStandDatei = "startdaten-nachtrag.txt";
};
