#include "refdata/TStartdatenNachtrag.h"

#include "base/TFileBaseSS.h"
#include "db/DbMeldung.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "db/TStartdaten.h"
#include "radio/TPrefix.h"
#include "radio/TPrefixLocator.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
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

// One database of the folder, or the shipped seed unpacked into memory, on the program's own
// connection; closed on every way out.
class Datenbank
{
public:
    // A file of the folder, read only unless schreiben.
    Datenbank(const QString& datei, bool schreiben)
        : c(std::make_unique<TSqlConnection>(datei, !schreiben))
        , name(QFileInfo(datei).fileName())
    { }
    // The packed seed, read where it lies in memory once unpacked (ausSeed).
    explicit Datenbank(const QString& wie)
        : c(std::make_unique<TSqlConnection>(QStringLiteral(":memory:"), false))
        , name(wie)
    { }
    ~Datenbank() { c.reset(); } // the connection reads roh until it closes

    bool oeffne(QString* fehler)
    {
        QString f;
        return c->open(&f) || nachtragFehler(fehler, f);
    }

    bool ausSeed(const QByteArray& gepackt, QString* fehler)
    {
        if (gepackt.isEmpty())
            return nachtragFehler(fehler, name + QStringLiteral(": das Programm enthält keine Startdaten"));
        if (!TStartdaten::Entpacke(gepackt, roh, fehler) || !oeffne(fehler))
            return false;
        if (sqlite3_deserialize(c->handle(), "main", reinterpret_cast<unsigned char*>(roh.data()), roh.size(),
                roh.size(), SQLITE_DESERIALIZE_READONLY)
            != SQLITE_OK)
            return nachtragFehler(fehler, name + QStringLiteral(": die Startdaten sind keine Datenbank"));
        return true;
    }

    // The packed seed, which must hold the prefix table.
    bool ausSeedMitPrefixen(const QByteArray& gepackt, QString* fehler)
    {
        if (!ausSeed(gepackt, fehler))
            return false;
        return c->hatTabelle(QStringLiteral("WJPREFIX"))
            || nachtragFehler(fehler, name + QStringLiteral(": ohne Präfixtabelle"));
    }

    bool hatTabelle(const QString& tabelle) { return c->hatTabelle(tabelle); }

    // Why the last statement failed, in German: what the user can act on (a locked, read-only,
    // full or damaged file) as the connection says it, a table of another build than expected
    // in words of its own instead of SQLite's English.
    QString grund() const
    {
        sqlite3* h = c->handle();
        switch (h ? sqlite3_errcode(h) & 0xff : SQLITE_CANTOPEN) {
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_CONSTRAINT:
        case SQLITE_RANGE:
        case SQLITE_TOOBIG:
        case SQLITE_MISUSE:
        case SQLITE_INTERNAL:
            return QStringLiteral(
                "Die Datenbank \"%1\" ist nicht so aufgebaut, wie das Programm es erwartet; "
                "sie bleibt, wie sie ist.")
                .arg(name);
        default:
            return c->fehlerText();
        }
    }

    // Runs every row of sql through zeile; false, with the reason, when it fails.
    template <class Zeile> bool jede(const QString& sql, Zeile&& zeile, QString* fehler)
    {
        sqlite3_stmt* st = c->prepare(sql, nullptr);
        if (!st)
            return nachtragFehler(fehler, grund());
        int r = SQLITE_ROW;
        while ((r = sqlite3_step(st)) == SQLITE_ROW)
            zeile(st);
        if (r != SQLITE_DONE) {
            const QString g = grund();
            sqlite3_reset(st);
            return nachtragFehler(fehler, g);
        }
        sqlite3_reset(st);
        return true;
    }

    // Writes in one transaction: all of schreibe, or nothing when it fails.
    template <class Schreibe> bool inTransaktion(Schreibe&& schreibe, QString* fehler)
    {
        QString f;
        if (!c->begin(&f))
            return nachtragFehler(fehler, f);
        if (!schreibe()) {
            c->rollback(nullptr);
            return false;
        }
        if (!c->commit(&f)) {
            c->rollback(nullptr);
            return nachtragFehler(fehler, f);
        }
        return true;
    }

    // The prepared statement of sql; nullptr with the reason.
    sqlite3_stmt* anweisung(const QString& sql, QString* fehler)
    {
        sqlite3_stmt* st = c->prepare(sql, nullptr);
        if (!st)
            nachtragFehler(fehler, grund());
        return st;
    }
    // One step of a statement that yields no row.
    bool schritt(sqlite3_stmt* st, QString* fehler)
    {
        if (sqlite3_step(st) == SQLITE_DONE) {
            sqlite3_reset(st);
            return true;
        }
        const QString g = grund();
        sqlite3_reset(st);
        return nachtragFehler(fehler, g);
    }
    int geaendert() const { return sqlite3_changes(c->handle()); }
    bool exec(const QString& sql, QString* fehler)
    {
        return c->exec(sql, nullptr) || nachtragFehler(fehler, grund());
    }

private:
    QByteArray roh; // the unpacked seed, which the in-memory database reads in place
    std::unique_ptr<TSqlConnection> c;
    QString name;
};

QByteArray blob(sqlite3_stmt* st, int spalte)
{
    return QByteArray(
        static_cast<const char*>(sqlite3_column_blob(st, spalte)), sqlite3_column_bytes(st, spalte));
}

QString text(sqlite3_stmt* st, int spalte)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, spalte)));
}

// A stored prefix record, or none when the bytes are not one.
bool alsPrefix(const QByteArray& b, TPrefix& r)
{
    if (b.size() != qsizetype(sizeof(TPrefix)))
        return false;
    r.setBytes(b);
    return true;
}

const QString prefixTabelle = QStringLiteral("WJPREFIX");

// Every record of the prefix table with an ADIF number; a folder without the table has none.
template <class Satz> bool jederPrefix(Datenbank& db, Satz&& satz, QString* fehler)
{
    return !db.hatTabelle(prefixTabelle)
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
    std::optional<QString> dxcc2;
};

// Writes the records back in one transaction, each only while it is still as it was read: one
// changed meanwhile is left alone. anzahl is how many were written.
bool schreibeZurueck(
    const QString& datei, const std::vector<Aenderung>& aenderungen, int& anzahl, QString* fehler)
{
    if (aenderungen.empty())
        return true;
    Datenbank db(datei, true);
    int geaendert = 0;
    const bool ok = db.oeffne(fehler)
        && db.inTransaktion(
            [&] {
                sqlite3_stmt* st = db.anweisung(
                    QStringLiteral("UPDATE WJPREFIX SET Rec = ?1, DXCC2 = coalesce(?4, DXCC2) WHERE hrowID = "
                                   "?2 AND Rec = ?3"),
                    fehler);
                if (!st)
                    return false;
                for (const Aenderung& a : aenderungen) {
                    TSqlConnection::bindBlob(st, 1, a.jetzt.constData(), int(a.jetzt.size()));
                    sqlite3_bind_int64(st, 2, a.zeile);
                    TSqlConnection::bindBlob(st, 3, a.alt.constData(), int(a.alt.size()));
                    if (a.dxcc2)
                        TSqlConnection::bindText(st, 4, *a.dxcc2);
                    else
                        sqlite3_bind_null(st, 4);
                    if (!db.schritt(st, fehler))
                        return false;
                    geaendert += db.geaendert();
                }
                return true;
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

// The earlier entities a record names, each with its last day.
std::set<std::pair<QString, int32_t>> fruehere(const TPrefix& r)
{
    std::set<std::pair<QString, int32_t>> s;
    if (r.hatDXCC2())
        s.emplace(r.DXCC2().trimmed(), r.DXCC2bis());
    if (r.hatDXCC3())
        s.emplace(r.DXCC3().trimmed(), r.DXCC3bis());
    return s;
}

bool orteAus(const QString& datei, Datenbank& seed, int& anzahl, QString* fehler)
{
    std::vector<Offen> offen;
    {
        Datenbank db(datei, false);
        if (!db.oeffne(fehler)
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
    if (!jederPrefix(
            seed,
            [&](qint64, const TPrefix& r) {
                if (r.inoff() && !TPrefixLocator::von(r).isEmpty())
                    ort.try_emplace(r.ADIFNr(), r);
            },
            fehler))
        return false;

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

bool frueherAus(const QString& datei, Datenbank& seed, int& anzahl, QString* fehler)
{
    std::vector<Offen> offen;
    std::set<QString> schluessel; // the entity keys the folder's table holds
    {
        Datenbank db(datei, false);
        if (!db.oeffne(fehler)
            || !jederPrefix(
                db,
                [&](qint64 zeile, const TPrefix& r) {
                    schluessel.insert(r.DXCC().trimmed());
                    offen.push_back({ zeile, r });
                },
                fehler))
            return false;
    }
    if (offen.empty())
        return true;

    // The seed's records that name an earlier entity, by prefix and ADIF number; the
    // column of the earlier key is taken as the seed has it, the index follows it.
    struct Zuordnung
    {
        TPrefix rec;
        QString spalte;
    };
    std::map<std::pair<QString, int>, Zuordnung> frueher;
    if (!seed.jede(
            QStringLiteral("SELECT Rec, DXCC2 FROM WJPREFIX WHERE ADIFNr > 0 AND DXCC2 <> ''"),
            [&](sqlite3_stmt* st) {
                TPrefix r;
                if (alsPrefix(blob(st, 0), r) && r.hatDXCC2())
                    frueher.try_emplace({ r.Prefix().trimmed(), r.ADIFNr() }, Zuordnung { r, text(st, 1) });
            },
            fehler))
        return false;

    std::vector<Aenderung> aenderungen;
    for (const Offen& o : offen) {
        const auto quelle = frueher.find({ o.rec.Prefix().trimmed(), o.rec.ADIFNr() });
        if (quelle == frueher.end())
            continue;
        const TPrefix& s = quelle->second.rec;
        const auto soll = fruehere(s);
        const auto ist = fruehere(o.rec);
        // Only what an older seed left out comes; an entity the user named stays.
        if (ist == soll || !std::includes(soll.begin(), soll.end(), ist.begin(), ist.end()))
            continue;
        // An earlier entity the folder does not hold would leave the call unresolved.
        if (std::any_of(
                soll.begin(), soll.end(), [&](const auto& e) { return !schluessel.contains(e.first); }))
            continue;
        // The fields as the seed has them, byte for byte: DXCC2bis, DXCC2, DXCC3bis and DXCC3.
        QByteArray b = o.rec.bytes();
        const QByteArray quellBytes = s.bytes();
        for (const auto& [stelle, laenge] : { std::pair { 88, 4 }, { 96, 7 }, { 161, 4 }, { 165, 7 } })
            b.replace(stelle, laenge, quellBytes.mid(stelle, laenge));
        TPrefix neu;
        neu.setBytes(b);
        aenderungen.push_back({ o.zeile, o.rec.bytes(), neu.bytes(), quelle->second.spalte });
    }
    return schreibeZurueck(datei, aenderungen, anzahl, fehler);
}

bool neueSaetzeAus(const QString& datei, Datenbank& seed, int& anzahl, QString* fehler)
{
    std::set<QString> prefixe, schluessel;
    QStringList spalten; // the folder table's columns, which the new rows fill as far as the seed has them
    {
        Datenbank db(datei, false);
        if (!db.oeffne(fehler))
            return false;
        if (!db.hatTabelle(prefixTabelle))
            return true;
        if (!db.jede(
                QStringLiteral("SELECT Rec FROM WJPREFIX"),
                [&](sqlite3_stmt* st) {
                    TPrefix r;
                    if (alsPrefix(blob(st, 0), r)) {
                        prefixe.insert(r.Prefix().trimmed().toUpper());
                        schluessel.insert(r.DXCC().trimmed());
                    }
                },
                fehler)
            || !db.jede(
                QStringLiteral("SELECT name FROM pragma_table_info('WJPREFIX')"),
                [&](sqlite3_stmt* st) { spalten << text(st, 0); }, fehler))
            return false;
    }
    std::set<QString> seedSpalten;
    if (!seed.jede(
            QStringLiteral("SELECT name FROM pragma_table_info('WJPREFIX')"),
            [&](sqlite3_stmt* st) { seedSpalten.insert(text(st, 0)); }, fehler))
        return false;
    QStringList gemeinsam;
    for (const QString& s : spalten)
        if (s != QLatin1String("hrowID") && seedSpalten.contains(s))
            gemeinsam << s;
    if (!gemeinsam.contains(QLatin1String("Rec")))
        return true;

    // The new rows, each as the seed's values of the common columns.
    struct Zeile
    {
        std::vector<QByteArray> werte;
        std::vector<int> arten;
    };
    std::vector<Zeile> neu;
    const qsizetype recSpalte = gemeinsam.indexOf(QLatin1String("Rec"));
    if (!seed.jede(
            QStringLiteral("SELECT %1 FROM WJPREFIX ORDER BY hrowID").arg(gemeinsam.join(u',')),
            [&](sqlite3_stmt* st) {
                TPrefix r;
                if (!alsPrefix(blob(st, int(recSpalte)), r) || r.bis() <= 0 || r.istGanzerCall()
                    || r.Prefix().startsWith(u'*') || prefixe.contains(r.Prefix().trimmed().toUpper()))
                    return;
                const auto bekannt = [&](const QString& k) { return k.isEmpty() || schluessel.contains(k); };
                if (!bekannt(r.DXCC().trimmed()) || !bekannt(r.DXCC2().trimmed())
                    || !bekannt(r.DXCC3().trimmed()))
                    return;
                Zeile z;
                for (int i = 0; i < gemeinsam.size(); ++i) {
                    z.arten.push_back(sqlite3_column_type(st, i));
                    z.werte.push_back(blob(st, i));
                }
                neu.push_back(std::move(z));
            },
            fehler))
        return false;
    if (neu.empty())
        return true;

    Datenbank db(datei, true);
    QStringList platzhalter;
    for (int i = 1; i <= gemeinsam.size(); ++i)
        platzhalter << QStringLiteral("?%1").arg(i);
    const bool ok = db.oeffne(fehler)
        && db.inTransaktion(
            [&] {
                sqlite3_stmt* st = db.anweisung(QStringLiteral("INSERT INTO WJPREFIX (%1) VALUES (%2)")
                                                    .arg(gemeinsam.join(u','), platzhalter.join(u',')),
                    fehler);
                if (!st)
                    return false;
                for (const Zeile& z : neu) {
                    for (int i = 0; i < int(z.werte.size()); ++i) {
                        const QByteArray& w = z.werte[size_t(i)];
                        switch (z.arten[size_t(i)]) {
                        case SQLITE_NULL:
                            sqlite3_bind_null(st, i + 1);
                            break;
                        case SQLITE_INTEGER:
                            sqlite3_bind_int64(st, i + 1, w.toLongLong());
                            break;
                        case SQLITE_BLOB:
                            TSqlConnection::bindBlob(st, i + 1, w.constData(), int(w.size()));
                            break;
                        default:
                            TSqlConnection::bindText(st, i + 1, QString::fromUtf8(w));
                        }
                    }
                    if (!db.schritt(st, fehler))
                        return false;
                }
                return true;
            },
            fehler);
    if (ok)
        anzahl = int(neu.size());
    return ok;
}

// One step against the seed unpacked for it; a folder without the database has nothing to bring up.
bool ausSeed(bool (*schritt)(const QString&, Datenbank&, int&, QString*), const QString& datei,
    const QByteArray& gepackterSeed, int& anzahl, QString* fehler)
{
    anzahl = 0;
    if (!QFileInfo::exists(datei))
        return true;
    Datenbank seed(QStringLiteral("Startdaten"));
    return seed.ausSeedMitPrefixen(gepackterSeed, fehler) && schritt(datei, seed, anzahl, fehler);
}

} // namespace

int TStartdatenNachtrag::StandVon(const QString& datei)
{
    Datenbank db(datei, false);
    int stand = -1;
    if (db.oeffne(nullptr)
        && !db.jede(
            QStringLiteral("PRAGMA user_version"),
            [&](sqlite3_stmt* st) { stand = sqlite3_column_int(st, 0); }, nullptr))
        stand = -1;
    return stand;
}

bool TStartdatenNachtrag::Orte(
    const QString& datei, const QByteArray& gepackterSeed, int& anzahl, QString* fehler)
{
    return ausSeed(orteAus, datei, gepackterSeed, anzahl, fehler);
}

bool TStartdatenNachtrag::Frueher(
    const QString& datei, const QByteArray& gepackterSeed, int& anzahl, QString* fehler)
{
    return ausSeed(frueherAus, datei, gepackterSeed, anzahl, fehler);
}

bool TStartdatenNachtrag::NeueSaetze(
    const QString& datei, const QByteArray& gepackterSeed, int& anzahl, QString* fehler)
{
    return ausSeed(neueSaetzeAus, datei, gepackterSeed, anzahl, fehler);
}

bool TStartdatenNachtrag::GeloeschteLaender(const QString& datei, std::set<int>& adifs, QString* fehler)
{
    adifs.clear();
    if (!QFileInfo::exists(datei))
        return true;
    Datenbank db(datei, false);
    return db.oeffne(fehler)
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
        Datenbank db(bilder, false);
        if (!db.oeffne(fehler))
            return false;
        if (!db.hatTabelle(QStringLiteral("WJFK")))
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
        Datenbank seed(QStringLiteral("Startdaten (Flaggen)"));
        if (!seed.ausSeed(gepackteBilder, fehler))
            return false;
        if (seed.hatTabelle(QStringLiteral("WJFK"))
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

    Datenbank db(bilder, true);
    const bool ok = db.oeffne(fehler)
        && db.inTransaktion(
            [&] {
                sqlite3_stmt* st = db.anweisung(
                    QStringLiteral("INSERT INTO WJFK (ADIF, Rec, RecSize) VALUES (?1, ?2, ?3)"), fehler);
                if (!st)
                    return false;
                for (const Flagge& f : neu) {
                    sqlite3_bind_int64(st, 1, f.adif);
                    TSqlConnection::bindBlob(st, 2, f.rec.constData(), int(f.rec.size()));
                    sqlite3_bind_int64(st, 3, f.groesse);
                    if (!db.schritt(st, fehler))
                        return false;
                }
                return true;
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
    if (!QFileInfo::exists(daten))
        return true;
    // The one read of a start with nothing missing. A file that is no database is left to the
    // table layer, which says so when it opens it.
    const int stand = StandVon(daten);
    if (stand < 0 || stand >= Stand)
        return true;
    {
        // A database of another program: nothing of it is ours to change, not even its level.
        Datenbank db(daten, false);
        if (!db.oeffne(nullptr) || !db.hatTabelle(prefixTabelle))
            return true;
    }

    ergebnis.gelesen = true;
    QStringList gescheitert;
    QString f;
    Datenbank seed(QStringLiteral("Startdaten"));
    if (!seed.ausSeedMitPrefixen(TStartdaten::GepackteDatenbank(), &f))
        return nachtragFehler(fehler, f);
    const auto schritt = [&](bool ok, int anzahl, const QString& was) {
        if (!ok)
            gescheitert << f;
        else if (anzahl > 0)
            DbMeldung::protokoll(QStringLiteral("SD %1: %2 %3 ergänzt").arg(daten).arg(anzahl).arg(was));
    };
    schritt(orteAus(daten, seed, ergebnis.orte, &f), ergebnis.orte, QStringLiteral("Orte gelöschter Länder"));
    schritt(frueherAus(daten, seed, ergebnis.frueher, &f), ergebnis.frueher,
        QStringLiteral("frühere Zuordnungen von Präfixen"));
    schritt(neueSaetzeAus(daten, seed, ergebnis.neu, &f), ergebnis.neu,
        QStringLiteral("Präfixe früherer Zeiten"));
    std::set<int> geloescht;
    if (!GeloeschteLaender(daten, geloescht, &f))
        gescheitert << f;
    else
        schritt(Flaggen(bilder, geloescht, TStartdaten::GepackteBilder(), ergebnis.flaggen, &f),
            ergebnis.flaggen, QStringLiteral("Flaggen gelöschter Länder"));
    if (gescheitert.isEmpty()) {
        // Not noted, the next start looks again: nothing is lost but its time.
        Datenbank db(daten, true);
        if (db.oeffne(&f) && db.exec(QStringLiteral("PRAGMA user_version = %1").arg(Stand), &f))
            QFile::remove(ordner + QLatin1String(AlteStandDatei));
        else
            gescheitert << f;
    }
    if (gescheitert.isEmpty())
        return true;
    return nachtragFehler(fehler, gescheitert.join(u'\n'));
}
