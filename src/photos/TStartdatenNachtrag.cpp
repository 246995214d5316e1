#include "photos/TStartdatenNachtrag.h"

#include "base/TFileBaseSS.h"
#include "db/DbMeldung.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "db/TStartdaten.h"
#include "radio/TPrefix.h"
#include "radio/TPrefixLocator.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include <sqlite3.h>

namespace {

bool nachtragFehler(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}

// One database of the folder, or the shipped seed unpacked into memory; closed on every way out.
class Datenbank
{
public:
    Datenbank() = default;
    Datenbank(const Datenbank&) = delete;
    Datenbank& operator=(const Datenbank&) = delete;
    ~Datenbank() { sqlite3_close(h); }

    bool oeffne(const QString& datei, bool schreiben, QString* fehler)
    {
        name = datei;
        const int art = schreiben ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &h, art, nullptr) != SQLITE_OK)
            return nachtragFehler(fehler, meldung());
        TSqlConnection::setzeWartezeit(h);
        return true;
    }

    // The packed seed, read where it lies in memory.
    bool ausSeed(const QByteArray& gepackt, const QString& wie, QString* fehler)
    {
        name = wie;
        if (gepackt.isEmpty())
            return nachtragFehler(fehler, wie + QStringLiteral(": das Programm enthält keine Startdaten"));
        if (!TStartdaten::Entpacke(gepackt, roh, fehler))
            return false;
        if (sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || sqlite3_deserialize(h, "main", reinterpret_cast<unsigned char*>(roh.data()), roh.size(),
                   roh.size(), SQLITE_DESERIALIZE_READONLY)
                != SQLITE_OK)
            return nachtragFehler(fehler, meldung());
        return true;
    }

    // The packed seed, which must hold the prefix table.
    bool ausSeedMitPrefixen(const QByteArray& gepackt, QString* fehler)
    {
        bool da = false;
        if (!ausSeed(gepackt, QStringLiteral("Startdaten"), fehler) || !hatTabelle("WJPREFIX", da, fehler))
            return false;
        return da || nachtragFehler(fehler, QStringLiteral("Startdaten: ohne Präfixtabelle"));
    }

    bool hatTabelle(const char* tabelle, bool& da, QString* fehler)
    {
        da = false;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(
                h, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &st, nullptr)
            != SQLITE_OK)
            return nachtragFehler(fehler, meldung());
        sqlite3_bind_text(st, 1, tabelle, -1, SQLITE_STATIC);
        const int r = sqlite3_step(st);
        sqlite3_finalize(st);
        if (r != SQLITE_ROW && r != SQLITE_DONE)
            return nachtragFehler(fehler, meldung());
        da = r == SQLITE_ROW;
        return true;
    }

    // Runs every row of sql through zeile; false, with the reason, when SQLite fails.
    template <class Zeile> bool jede(const QString& sql, Zeile&& zeile, QString* fehler)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return nachtragFehler(fehler, meldung());
        int r = SQLITE_ROW;
        while ((r = sqlite3_step(st)) == SQLITE_ROW)
            zeile(st);
        sqlite3_finalize(st);
        return r == SQLITE_DONE || nachtragFehler(fehler, meldung());
    }

    bool fuehreAus(const char* sql, QString* fehler)
    {
        return sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK
            || nachtragFehler(fehler, meldung());
    }

    // Writes in one transaction: all of schreibe, or nothing when it fails.
    template <class Schreibe> bool inTransaktion(Schreibe&& schreibe, QString* fehler)
    {
        if (!fuehreAus("BEGIN IMMEDIATE", fehler))
            return false;
        if (!schreibe() || !fuehreAus("COMMIT", fehler)) {
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        return true;
    }

    QString meldung() const
    {
        return name + QStringLiteral(": ") + QString::fromUtf8(h ? sqlite3_errmsg(h) : "kein Speicher");
    }

    sqlite3* h = nullptr;

private:
    QString name;
    QByteArray roh; // the unpacked seed, which the in-memory database reads in place
};

QByteArray blob(sqlite3_stmt* st, int spalte)
{
    return QByteArray(
        static_cast<const char*>(sqlite3_column_blob(st, spalte)), sqlite3_column_bytes(st, spalte));
}

// A stored prefix record, or none when the bytes are not one.
bool alsPrefix(const QByteArray& b, TPrefix& r)
{
    if (b.size() != qsizetype(sizeof(TPrefix)))
        return false;
    r.setBytes(b);
    return true;
}

// Every record of the prefix table with an ADIF number; a folder without the table has none.
template <class Satz> bool jederPrefix(Datenbank& db, Satz&& satz, QString* fehler)
{
    bool da = false;
    if (!db.hatTabelle("WJPREFIX", da, fehler))
        return false;
    return !da
        || db.jede(
            QStringLiteral("SELECT hrowID, Rec FROM WJPREFIX WHERE ADIFNr > 0"),
            [&](sqlite3_stmt* st) {
                TPrefix r;
                if (alsPrefix(blob(st, 1), r))
                    satz(sqlite3_column_int64(st, 0), r);
            },
            fehler);
}

// A prefix record of the folder that may lack what the seed has, with its row.
struct Offen
{
    qint64 zeile;
    TPrefix rec;
};

// A prefix record to write back: its row, its bytes as read and as they are to be, and the text
// of its DXCC2 column where that changes with it.
struct Aenderung
{
    qint64 zeile;
    QByteArray alt, jetzt;
    std::optional<QByteArray> dxcc2;
};

// Writes the records back in one transaction, each only while it is still as it was read: one
// changed meanwhile is left alone. anzahl is how many were written.
bool schreibeZurueck(
    const QString& datei, const std::vector<Aenderung>& aenderungen, int& anzahl, QString* fehler)
{
    if (aenderungen.empty())
        return true;
    Datenbank db;
    int geaendert = 0;
    const bool ok = db.oeffne(datei, true, fehler)
        && db.inTransaktion(
            [&] {
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(db.h,
                        "UPDATE WJPREFIX SET Rec = ?1, DXCC2 = coalesce(?4, DXCC2) WHERE hrowID = ?2 AND Rec "
                        "= ?3",
                        -1, &st, nullptr)
                    != SQLITE_OK)
                    return nachtragFehler(fehler, db.meldung());
                bool gut = true;
                for (const Aenderung& a : aenderungen) {
                    sqlite3_bind_blob(st, 1, a.jetzt.constData(), int(a.jetzt.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int64(st, 2, a.zeile);
                    sqlite3_bind_blob(st, 3, a.alt.constData(), int(a.alt.size()), SQLITE_TRANSIENT);
                    if (a.dxcc2)
                        sqlite3_bind_text(
                            st, 4, a.dxcc2->constData(), int(a.dxcc2->size()), SQLITE_TRANSIENT);
                    else
                        sqlite3_bind_null(st, 4);
                    if (sqlite3_step(st) != SQLITE_DONE) {
                        gut = nachtragFehler(fehler, db.meldung());
                        break;
                    }
                    geaendert += sqlite3_changes(db.h);
                    sqlite3_reset(st);
                }
                sqlite3_finalize(st);
                return gut;
            },
            fehler);
    if (ok)
        anzahl = geaendert;
    return ok;
}

QString adifListe(const std::set<int>& adifs)
{
    QStringList l;
    for (const int a : adifs)
        l << QString::number(a);
    return l.join(u',');
}

QByteArray liesStand(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.read(64).trimmed() : QByteArray();
}

void schreibeStand(const QString& datei, const QByteArray& kennung)
{
    QSaveFile f(datei);
    if (f.open(QIODevice::WriteOnly) && f.write(kennung + '\n') == kennung.size() + 1)
        f.commit();
}

} // namespace

QByteArray TStartdatenNachtrag::SeedKennung(const QByteArray& gepackterSeed)
{
    // A gzip stream ends with the CRC-32 and the size of what it packs.
    return gepackterSeed.size() < 18 ? QByteArray() : gepackterSeed.right(8).toHex();
}

bool TStartdatenNachtrag::Orte(
    const QString& datei, const QByteArray& gepackterSeed, int& anzahl, QString* fehler)
{
    anzahl = 0;
    if (!QFileInfo::exists(datei))
        return true;
    std::vector<Offen> offen;
    {
        Datenbank db;
        if (!db.oeffne(datei, false, fehler)
            || !jederPrefix(
                db,
                [&](qint64 zeile, const TPrefix& r) {
                    if (r.inoff() && TPrefixLocator::von(r).isEmpty())
                        offen.push_back({ zeile, r });
                },
                fehler))
            return false;
    }
    if (offen.empty())
        return true;

    // The seed places each deleted entity at one place, in every record of it.
    std::map<int, TPrefix> ort;
    {
        Datenbank seed;
        if (!seed.ausSeedMitPrefixen(gepackterSeed, fehler))
            return false;
        if (!jederPrefix(
                seed,
                [&](qint64, const TPrefix& r) {
                    if (r.inoff() && !TPrefixLocator::von(r).isEmpty())
                        ort.try_emplace(r.ADIFNr(), r);
                },
                fehler))
            return false;
    }

    std::vector<Aenderung> aenderungen;
    for (const Offen& o : offen) {
        const auto quelle = ort.find(o.rec.ADIFNr());
        if (quelle == ort.end())
            continue;
        TPrefix neu = o.rec;
        neu.setLOC(TPrefixLocator::von(quelle->second));
        neu.setgLaenge(quelle->second.gLaenge());
        neu.setBreite(quelle->second.Breite());
        aenderungen.push_back({ o.zeile, o.rec.bytes(), neu.bytes(), std::nullopt });
    }
    return schreibeZurueck(datei, aenderungen, anzahl, fehler);
}

bool TStartdatenNachtrag::Frueher(
    const QString& datei, const QByteArray& gepackterSeed, int& anzahl, QString* fehler)
{
    anzahl = 0;
    if (!QFileInfo::exists(datei))
        return true;
    std::vector<Offen> offen;
    std::set<QString> schluessel; // the entity keys the folder's table holds
    {
        Datenbank db;
        if (!db.oeffne(datei, false, fehler)
            || !jederPrefix(
                db,
                [&](qint64 zeile, const TPrefix& r) {
                    schluessel.insert(r.DXCC().trimmed());
                    if (!r.inoff() && !r.istGanzerCall() && !r.hatDXCC2())
                        offen.push_back({ zeile, r });
                },
                fehler))
            return false;
    }
    if (offen.empty())
        return true;

    // The seed's current records that name an earlier entity, by prefix and ADIF number; the
    // column of the earlier key is taken as the seed has it, the index follows it.
    struct Zuordnung
    {
        QString dxcc2;
        int32_t bis;
        QString spalte;
    };
    std::map<std::pair<QString, int>, Zuordnung> frueher;
    {
        Datenbank seed;
        if (!seed.ausSeedMitPrefixen(gepackterSeed, fehler))
            return false;
        if (!seed.jede(
                QStringLiteral("SELECT Rec, DXCC2 FROM WJPREFIX WHERE ADIFNr > 0 AND DXCC2 <> ''"),
                [&](sqlite3_stmt* st) {
                    TPrefix r;
                    if (alsPrefix(blob(st, 0), r) && !r.inoff() && !r.istGanzerCall() && r.hatDXCC2())
                        frueher.try_emplace({ r.Prefix().trimmed(), r.ADIFNr() },
                            Zuordnung { r.DXCC2(), r.DXCC2bis(),
                                QString::fromUtf8(
                                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) });
                },
                fehler))
            return false;
    }

    std::vector<Aenderung> aenderungen;
    for (const Offen& o : offen) {
        const auto quelle = frueher.find({ o.rec.Prefix().trimmed(), o.rec.ADIFNr() });
        // An earlier entity the folder does not hold would leave the call unresolved.
        if (quelle == frueher.end() || !schluessel.contains(quelle->second.dxcc2.trimmed()))
            continue;
        TPrefix neu = o.rec;
        neu.setDXCC2(quelle->second.dxcc2);
        neu.setDXCC2bis(quelle->second.bis);
        aenderungen.push_back({ o.zeile, o.rec.bytes(), neu.bytes(), quelle->second.spalte.toUtf8() });
    }
    return schreibeZurueck(datei, aenderungen, anzahl, fehler);
}

bool TStartdatenNachtrag::GeloeschteLaender(const QString& datei, std::set<int>& adifs, QString* fehler)
{
    adifs.clear();
    if (!QFileInfo::exists(datei))
        return true;
    Datenbank db;
    return db.oeffne(datei, false, fehler)
        && jederPrefix(
            db,
            [&](qint64, const TPrefix& r) {
                if (r.inoff())
                    adifs.insert(r.ADIFNr());
            },
            fehler);
}

bool TStartdatenNachtrag::Flaggen(const QString& bilder, const std::set<int>& adifs,
    const QByteArray& gepackteBilder, int& anzahl, QString* fehler)
{
    anzahl = 0;
    if (adifs.empty() || !QFileInfo::exists(bilder))
        return true;
    const QString unter = QStringLiteral(" WHERE ADIF IN (%1)").arg(adifListe(adifs));
    {
        Datenbank db;
        bool da = false;
        if (!db.oeffne(bilder, false, fehler) || !db.hatTabelle("WJFK", da, fehler))
            return false;
        if (!da)
            return true;
        bool schonDa = false;
        if (!db.jede(
                QStringLiteral("SELECT 1 FROM WJFK") + unter + QStringLiteral(" LIMIT 1"),
                [&](sqlite3_stmt*) { schonDa = true; }, fehler))
            return false;
        if (schonDa)
            return true;
    }

    struct Flagge
    {
        qint64 adif;
        QByteArray rec;
        qint64 groesse;
    };
    std::vector<Flagge> neu;
    {
        Datenbank seed;
        bool da = false;
        if (!seed.ausSeed(gepackteBilder, QStringLiteral("Startdaten (Flaggen)"), fehler)
            || !seed.hatTabelle("WJFK", da, fehler))
            return false;
        if (da
            && !seed.jede(
                QStringLiteral("SELECT ADIF, Rec, RecSize FROM WJFK") + unter
                    + QStringLiteral(" ORDER BY hrowID"),
                [&](sqlite3_stmt* st) {
                    neu.push_back({ sqlite3_column_int64(st, 0), blob(st, 1), sqlite3_column_int64(st, 2) });
                },
                fehler))
            return false;
    }
    if (neu.empty())
        return true;

    Datenbank db;
    const bool ok = db.oeffne(bilder, true, fehler)
        && db.inTransaktion(
            [&] {
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(
                        db.h, "INSERT INTO WJFK (ADIF, Rec, RecSize) VALUES (?1, ?2, ?3)", -1, &st, nullptr)
                    != SQLITE_OK)
                    return nachtragFehler(fehler, db.meldung());
                bool gut = true;
                for (const Flagge& f : neu) {
                    sqlite3_bind_int64(st, 1, f.adif);
                    sqlite3_bind_blob(st, 2, f.rec.constData(), int(f.rec.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int64(st, 3, f.groesse);
                    if (sqlite3_step(st) != SQLITE_DONE) {
                        gut = nachtragFehler(fehler, db.meldung());
                        break;
                    }
                    sqlite3_reset(st);
                }
                sqlite3_finalize(st);
                return gut;
            },
            fehler);
    if (ok)
        anzahl = int(neu.size());
    return ok;
}

bool TStartdatenNachtrag::Nachtragen(const QString& datenOrdner, Ergebnis& ergebnis, QString* fehler)
{
    ergebnis = {};
    if (datenOrdner.isEmpty())
        return true;
    const QString ordner = TFileBaseSS::AddBackSlash(datenOrdner);
    const QString daten = ordner + ToSQLiteDriverListe().GetDateiName(eTreiberTabDaten);
    const QString bilder = ordner + ToSQLiteDriverListe().GetDateiName(eTreiberTabFotos);
    // The packed seed is read from the resources once for every step.
    const QByteArray seed = TStartdaten::GepackteDatenbank();
    QStringList gescheitert;
    QString f;
    if (!Orte(daten, seed, ergebnis.orte, &f))
        gescheitert << f;
    else if (ergebnis.orte > 0)
        DbMeldung::protokoll(
            QStringLiteral("SD %1: %2 Orte gelöschter Länder ergänzt").arg(daten).arg(ergebnis.orte));
    const QString stand = ordner + QLatin1String(FrueherStandDatei);
    const QByteArray kennung = SeedKennung(seed);
    if (kennung.isEmpty() || !QFileInfo::exists(daten) || liesStand(stand) != kennung) {
        if (!Frueher(daten, seed, ergebnis.frueher, &f)) {
            gescheitert << f;
        } else {
            if (ergebnis.frueher > 0)
                DbMeldung::protokoll(
                    QStringLiteral("SD %1: %2 frühere Zuordnungen zu gelöschten Ländern ergänzt")
                        .arg(daten)
                        .arg(ergebnis.frueher));
            // Not noted, the next start looks again: nothing is lost but its time.
            if (!kennung.isEmpty() && QFileInfo::exists(daten))
                schreibeStand(stand, kennung);
        }
    }
    std::set<int> geloescht;
    if (!GeloeschteLaender(daten, geloescht, &f)
        || !Flaggen(bilder, geloescht, TStartdaten::GepackteBilder(), ergebnis.flaggen, &f))
        gescheitert << f;
    else if (ergebnis.flaggen > 0)
        DbMeldung::protokoll(
            QStringLiteral("SD %1: %2 Flaggen gelöschter Länder ergänzt").arg(bilder).arg(ergebnis.flaggen));
    if (gescheitert.isEmpty())
        return true;
    return nachtragFehler(fehler, gescheitert.join(u'\n'));
}
