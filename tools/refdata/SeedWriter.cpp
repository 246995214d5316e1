/*
 * Stores a built seed in the program's own database tables and packs the finished databases into
 * seed files. The write methods for the tables share one pattern: open the accessor, then add
 * every record inside a single transaction that is rolled back at the first failure.
 * SeedWriter::write points the global data folder at the target while they run, because the
 * accessors find their database through that setting, and puts it back afterwards.
 * SeedWriter::pack must come after it, when the connections are closed and the files can be
 * compacted, stamped with the starter data level and compressed.
 */
#include "SeedWriter.h"

#include "SourceError.h"

#include "base/ToSetups.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TStartdaten.h"
#include "photos/TdbFoto.h"
#include "radio/TdbPrefix.h"
#include "refdata/TStartdatenNachtrag.h"
#include "refdata/TdbLandinfo.h"
#include "refdata/TdbOrte.h"
#include "refdata/TdbPunkte.h"
#include "refdata/ToDatPunkte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <map>
#include <sqlite3.h>

namespace {

// The prefix record keeps zones as two-digit texts; 0 (none known) stays empty.
QString zoneText(int zone)
{
    // Width 2 filled with zeros: zone 5 becomes "05", zone 14 stays "14".
    return zone > 0 ? QStringLiteral("%1").arg(zone, 2, 10, QLatin1Char('0')) : QString();
}

// Runs one table's writes in a transaction; an accessor that cannot write rolls it back.
template <class Db, class Fn> bool inTransaction(Db& db, const QString& table, QString* error, Fn&& body)
{
    if (!db.getDB())
        return sourceFail(error, QStringLiteral("%1: table cannot be opened").arg(table));
    if (!db.StartCache(true))
        return sourceFail(error, QStringLiteral("%1: no transaction").arg(table));
    // The body leaves the name or number of the record it stopped at here, and the error message
    // quotes it.
    QString failed;
    if (!body(failed)) {
        db.AbbruchCache();
        return sourceFail(error, QStringLiteral("%1: record %2 not written").arg(table, failed));
    }
    if (!db.EndCache(true))
        return sourceFail(error, QStringLiteral("%1: commit failed").arg(table));
    return true;
}

QString databasePath(const QString& dataFolder, enumTreiberTabelleGruppe group = eTreiberTabDaten)
{
    return QDir(dataFolder).filePath(ToSQLiteDriverListe().GetDateiName(group));
}

// Compacts one database of the folder and packs it into target, whole or not at all. The
// database notes the starter data level it holds, so a folder installed from it is not brought
// up to that level again at its first start.
bool packDatabase(const QString& path, const QString& target, QString* error)
{
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error, where SQLite would otherwise start an
    // empty database that would then be packed.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed all
        // the same; closing null does nothing.
        sqlite3_close(db);
        return sourceFail(error, QStringLiteral("%1: cannot open").arg(path));
    }
    char* message = nullptr;
    const QByteArray sql
        = QStringLiteral("PRAGMA user_version = %1; VACUUM").arg(TStartdatenNachtrag::Stand).toUtf8();
    const int r = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message);
    // The message stays null on success and belongs to SQLite, so its text is copied before it is
    // freed.
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    // Closed before the file is read as plain bytes below, so that no connection still holds it.
    sqlite3_close(db);
    if (r != SQLITE_OK)
        return sourceFail(error, QStringLiteral("%1: level and VACUUM: %2").arg(path, text));

    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return sourceFail(error, QStringLiteral("%1: %2").arg(path, in.errorString()));
    QByteArray packed;
    if (!TStartdaten::Packe(in.readAll(), packed, error))
        return false;
    // Whole or not at all: a failed run keeps the seed that was there.
    QSaveFile out(target);
    // A short write counts as a failure and skips commit. Only commit puts the new file in place
    // of the old one.
    if (!out.open(QIODevice::WriteOnly) || out.write(packed) != packed.size() || !out.commit())
        return sourceFail(error, QStringLiteral("%1: %2").arg(target, out.errorString()));
    return true;
}

} // namespace

// Adds the records in list order, which decides their row numbers. The whole-call records planned
// behind the prefixes therefore come last and do not shift them.
bool SeedWriter::writePrefixes(const std::vector<PrefixRecord>& prefixes, QString* error)
{
    TdbPrefix db(ePrefix);
    return inTransaction(db, QStringLiteral("WJPREFIX"), error, [&](QString& failed) {
        for (const PrefixRecord& p : prefixes) {
            // The position has no field accessor on this kind: the record is built whole.
            TPrefix r;
            r.setPrefix(p.prefix);
            r.setDXCC(p.entityKey);
            r.setWAZ(zoneText(p.cqZone));
            r.setITU(zoneText(p.ituZone));
            r.setContinent(p.continent);
            r.setCountry(p.country);
            r.setSeit(p.validFrom);
            r.setBis(p.validUntil);
            r.setDXCC2(p.earlierKey);
            r.setDXCC2bis(p.earlierUntil);
            r.setDXCC3(p.olderKey);
            r.setDXCC3bis(p.olderUntil);
            r.setInoff(p.deleted);
            r.setLOC(p.locator);
            r.setgLaenge(p.lon);
            r.setBreite(p.lat);
            r.setADIFNr(int16_t(p.adif));
            // A deleted entity's main record carries "D": the DXCC list (main records from "H")
            // then shows current entities only, and the entity lists mark it "(-)".
            r.setSel(p.main ? (p.deleted ? 'D' : 'H') : ' ');
            // A whole-call record answers one exact call only; the others carry 'J' and match as
            // prefixes.
            r.setIstPref(p.wholeCall ? TPrefix::GanzerCall : uint8_t('J'));
            db.Clear();
            db.SetRecPrefix(r);
            if (!db.Add()) {
                failed = p.prefix;
                return false;
            }
        }
        return true;
    });
}

// Uses the prefix accessor on a table of its own that holds just an ADIF number and its colour,
// one record per pair.
bool SeedWriter::writeAdifColours(const std::vector<std::pair<int, uint8_t>>& colours, QString* error)
{
    TdbPrefix db(ePrefixADIFFarbe);
    return inTransaction(db, QStringLiteral("WJA"), error, [&](QString& failed) {
        for (const auto& [adif, colour] : colours) {
            db.Clear();
            db.SetADIFNr(adif);
            db.SetFarbe(colour);
            if (!db.Add()) {
                failed = QString::number(adif);
                return false;
            }
        }
        return true;
    });
}

bool SeedWriter::writeOutlines(int table, const std::vector<OutlineList>& lists, QString* error)
{
    // The table arrives as a plain number and must be one of the enumPunkte values; it selects
    // both the accessor's table and the name used in messages.
    const auto kind = static_cast<enumPunkte>(table);
    TdbPunkte db(kind, eTreiberSQLite);
    return inTransaction(db, TToDatPunkte::TabellenName(kind), error, [&](QString& failed) {
        for (const OutlineList& l : lists) {
            // Set before the checks because this body can fail in two places, on too many points
            // and on a refused record.
            failed = QString::number(l.number);
            // A list over the record's limit fails the whole table; cutting it short would change
            // the outline.
            if (l.points.size() > size_t(TPunkte::MaxPunkte))
                return false;
            db.Clear();
            TPunkte& r = db.neuRec();
            r.setLi_Nummer(l.number);
            r.setB_Farbe(l.colour);
            db.setLi_ADIF(l.adif);
            // A list without points is still stored, with count 0, as the trailing filler lists of
            // the Germany table need.
            r.setLi_AnzPunkte(int32_t(l.points.size()));
            for (size_t i = 0; i < l.points.size(); ++i)
                r.setPunkt(int(i), { l.points[i].x, l.points[i].y });
            r.setSg_minx(l.minX);
            r.setSg_maxx(l.maxX);
            r.setSg_miny(l.minY);
            r.setSg_maxy(l.maxY);
            if (!db.Add())
                return false;
        }
        return true;
    });
}

bool SeedWriter::writePlaces(
    bool german, const std::vector<Place>& places, const std::vector<DxccEntity>& entities, QString* error)
{
    // Places know their entity by ADIF number only, while the table stores the country's name, so
    // the names are looked up here.
    std::map<int, QString> country;
    for (const DxccEntity& e : entities)
        country[e.adif] = e.name;
    TdbOrte db(german ? eOrteDL2 : eOrteWelt2, eTreiberSQLite);
    return inTransaction(
        db, german ? QStringLiteral("WJOD2") : QStringLiteral("WJO2"), error, [&](QString& failed) {
            for (const Place& p : places) {
                db.Clear();
                db.setName(p.name);
                // The German table's record has no remark.
                if (!german)
                    db.setBemerkung(p.remark);
                // A number without an entity, such as 0, gives an empty country name, and the
                // place is stored all the same.
                db.setLand(country[p.adif]);
                db.setADIF(p.adif);
                db.setLongitude(p.lon);
                db.setLatitude(p.lat);
                // The table counts inhabitants in millions: 3,500,000 is stored as 3.5.
                db.setEinwohner(double(p.population) / 1e6);
                db.setZoom(p.zoom);
                db.setWas(0);
                if (!db.Add()) {
                    failed = p.name;
                    return false;
                }
            }
            return true;
        });
}

bool SeedWriter::writeZoneLabels(const std::vector<ZoneLabel>& labels, QString* error)
{
    TdbOrte db(eITUCQ, eTreiberSQLite);
    return inTransaction(db, QStringLiteral("WJZIC"), error, [&](QString& failed) {
        for (const ZoneLabel& l : labels) {
            db.Clear();
            db.setITUCQ(l.kind);
            db.setNummer(QString::number(l.number));
            db.setLongitude(l.lon);
            db.setLatitude(l.lat);
            if (!db.Add()) {
                // CQ and ITU zones share this table and both count from 1, so the number alone
                // would not tell which label failed.
                failed = QString(l.kind) + QString::number(l.number);
                return false;
            }
        }
        return true;
    });
}

// Stores only text, entity and position; the cleared record leaves the remaining label fields at
// their defaults.
bool SeedWriter::writePrefixLabels(const std::vector<PrefixLabel>& labels, QString* error)
{
    TdbPrefix db(ePrefixPos, eTreiberSQLite);
    return inTransaction(db, QStringLiteral("WJPRP"), error, [&](QString& failed) {
        for (const PrefixLabel& l : labels) {
            db.Clear();
            db.SetPrefix(l.prefix);
            db.SetDXCC(l.entityKey);
            db.SetADIFNr(l.adif);
            db.SetLong(l.lon);
            db.SetLat(l.lat);
            if (!db.Add()) {
                failed = l.prefix;
                return false;
            }
        }
        return true;
    });
}

bool SeedWriter::writeCountryInfos(const std::vector<CountryInfo>& infos, QString* error)
{
    TdbLandinfo db(eLandinfo, eTreiberSQLite);
    return inTransaction(db, QStringLiteral("WJLI"), error, [&](QString& failed) {
        for (const CountryInfo& c : infos) {
            db.Clear();
            // Built as a whole record and handed over at once; a new one for each entity keeps an
            // area text from carrying over to the next.
            TLandinfo r;
            r.setADIF(c.adif);
            r.setPrefix(c.prefix);
            r.setHauptstadt(c.capital);
            r.setEinwohner(c.population);
            // The area has no field of its own and goes into the free text: "357022" becomes
            // "Fläche: 357022 km²". Without an area the text is left unset.
            if (!c.areaKm2.isEmpty())
                r.setAFUinfos(QStringLiteral("Fläche: %1 km²").arg(c.areaKm2));
            r.setUTC(c.utcHours);
            r.setUTCs(c.utcText);
            db.setRec(r);
            if (!db.Add()) {
                failed = QString::number(c.adif);
                return false;
            }
        }
        return true;
    });
}

bool SeedWriter::writeFlags(const std::vector<FlagPicture>& flags, QString* error)
{
    // The picture store takes its pictures from files.
    QTemporaryDir work;
    // The folder is declared outside the transaction, so the picture files outlive every Add and
    // disappear when the method returns.
    if (!work.isValid())
        return sourceFail(error, QStringLiteral("WJFK: %1").arg(work.errorString()));
    TdbFoto db(eFlaggeklein);
    return inTransaction(db, QStringLiteral("WJFK"), error, [&](QString& failed) {
        for (const FlagPicture& f : flags) {
            // The ADIF number names the file, so each entity's picture gets its own path.
            const QString file = work.filePath(QStringLiteral("%1.png").arg(f.adif));
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly) || out.write(f.png) != f.png.size()) {
                failed = QString::number(f.adif);
                return false;
            }
            // QFile buffers its writes; closing brings the bytes to disk before the store opens
            // the same file by name.
            out.close();
            if (!db.Add(file, f.adif, false, false)) {
                failed = QString::number(f.adif);
                return false;
            }
        }
        return true;
    });
}

// Fills a new data folder with all tables, one transaction each. Tables committed before a failure
// stay in the folder, so after a false result it must not be packed. The exact calls are not
// written from their own list: they are stored through the whole-call records in seed.prefixes.
bool SeedWriter::write(const SeedData& seed, const QString& dataFolder, QString* error)
{
    const QString folder = QDir(dataFolder).absolutePath() + u'/';
    if (!QDir().mkpath(folder))
        return sourceFail(error, QStringLiteral("%1: cannot create the folder").arg(folder));
    // The accessors add records, so an existing database would end up with old and new rows mixed.
    if (QFileInfo::exists(databasePath(folder)))
        return sourceFail(error, QStringLiteral("%1 exists already").arg(databasePath(folder)));

    // Connections opened earlier belong to the previous data folder and must not be reused for the
    // new one.
    ToSQLiteDriverListe().SchliesseConnections(false);
    // A copy, not the pointer: the next lines change the live settings, and the old values are
    // needed at the end.
    const ToSetupDirs before = *ToSetups.getDirs();
    ToSetups.getDirs()->setDirDaten(folder);
    ToSetups.getDirs()->setDirTemp(folder);
    // The chain stops at the first table that fails, so error keeps the message of that one.
    const bool ok = writePrefixes(seed.prefixes, error) && writeAdifColours(seed.adifColours, error)
        && writeOutlines(ePunkte, seed.worldOutlines, error)
        && writeOutlines(ePunktePhysis, seed.physicalLists, error)
        && writeOutlines(ePunkteDL, seed.germanyLists, error) && writeOutlines(ePunkteCQ, seed.cqLists, error)
        && writeOutlines(ePunkteITU, seed.ituLists, error) && writeZoneLabels(seed.zoneLabels, error)
        && writePrefixLabels(seed.prefixLabels, error)
        && writePlaces(false, seed.worldPlaces, seed.entities, error)
        && writePlaces(true, seed.germanPlaces, seed.entities, error)
        && writeCountryInfos(seed.countryInfos, error) && writeFlags(seed.flags, error);
    // Runs after success and failure alike. The connections to the new folder are closed before
    // the old directories return, which also leaves the files free for pack.
    ToSQLiteDriverListe().SchliesseConnections(false);
    ToSetups.setDirs(before);
    return ok;
}

// Expects a folder that write has finished. The data database is packed first, and the pictures
// are not tried if that fails.
bool SeedWriter::pack(const QString& dataFolder, const QString& seedFile, QString* error)
{
    // The pictures live in a separate database. If it exists, it is packed beside the seed file
    // under its own database name plus ".gz"; if not, the data database alone is enough for
    // success.
    const QString pictures = databasePath(dataFolder, eTreiberTabFotos);
    return packDatabase(databasePath(dataFolder), seedFile, error)
        && (!QFileInfo::exists(pictures)
            || packDatabase(pictures,
                QFileInfo(seedFile).absoluteDir().filePath(
                    ToSQLiteDriverListe().GetDateiName(eTreiberTabFotos) + QStringLiteral(".gz")),
                error));
}
