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

// A database of the folder, read only unless schreiben, open on the program's own connection;
// nullptr with the reason.
std::unique_ptr<TSqlConnection> oeffne(const QString& datei, bool schreiben, QString* fehler)
{
    auto c = std::make_unique<TSqlConnection>(datei, !schreiben);
    c->setzeFremderAufbau(true);
    QString f;
    if (c->open(&f))
        return c;
    nachtragFehler(fehler, f);
    return nullptr;
}

// The packed seed unpacked into memory, read where it lies; nullptr with the reason. name says
// which seed in a message.
std::unique_ptr<TSqlConnection> oeffneSeed(const QByteArray& gepackt, const QString& name, QString* fehler)
{
    if (gepackt.isEmpty()) {
        nachtragFehler(fehler, name + QStringLiteral(": das Programm enthält keine Startdaten"));
        return nullptr;
    }
    QByteArray roh;
    if (!TStartdaten::Entpacke(gepackt, roh, fehler))
        return nullptr;
    auto c = std::make_unique<TSqlConnection>(QStringLiteral(":memory:"), false);
    c->setzeFremderAufbau(true);
    if (!c->oeffneAbbild(std::move(roh), nullptr)) {
        nachtragFehler(fehler, name + QStringLiteral(": die Startdaten sind keine Datenbank"));
        return nullptr;
    }
    return c;
}

const QString prefixTabelle = QStringLiteral("WJPREFIX");

// The packed data seed, which must hold the prefix table.
std::unique_ptr<TSqlConnection> oeffneSeedMitPrefixen(const QByteArray& gepackt, QString* fehler)
{
    const QString name = QStringLiteral("Startdaten");
    auto c = oeffneSeed(gepackt, name, fehler);
    if (c && !c->hatTabelle(prefixTabelle)) {
        nachtragFehler(fehler, name + QStringLiteral(": ohne Präfixtabelle"));
        return nullptr;
    }
    return c;
}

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

// Every record of the prefix table with an ADIF number; a folder without the table has none.
template <class Satz> bool jederPrefix(TSqlConnection& db, Satz&& satz, QString* fehler)
{
    return !db.hatTabelle(prefixTabelle)
        || db.jedeZeile(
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
    const auto db = oeffne(datei, true, fehler);
    int geaendert = 0;
    const bool ok = db
        && db->inTransaktion(
            [&] {
                sqlite3_stmt* st = db->prepare(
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
                    if (!db->schritt(st, fehler))
                        return false;
                    geaendert += db->geaendert();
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

// Every record with an ADIF number of the prefix table in datei, read on a connection of its own.
template <class Satz> bool jederPrefixIn(const QString& datei, Satz&& satz, QString* fehler)
{
    const auto db = oeffne(datei, false, fehler);
    return db && jederPrefix(*db, satz, fehler);
}

// The columns of the prefix table, in order.
bool spaltenVon(TSqlConnection& db, QStringList& spalten, QString* fehler)
{
    return db.jedeZeile(
        QStringLiteral("SELECT name FROM pragma_table_info('WJPREFIX')"),
        [&](sqlite3_stmt* st) { spalten << text(st, 0); }, fehler);
}

bool orteAus(const QString& datei, TSqlConnection& seed, int& anzahl, QString* fehler)
{
    std::vector<Offen> offen;
    if (!jederPrefixIn(
            datei,
            [&](qint64 zeile, const TPrefix& r) {
                if (r.inoff() && TPrefixLocator::von(r).isEmpty())
                    offen.push_back({ zeile, r });
            },
            fehler))
        return false;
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

bool frueherAus(const QString& datei, TSqlConnection& seed, int& anzahl, QString* fehler)
{
    std::vector<Offen> offen;
    std::set<QString> schluessel; // the entity keys the folder's table holds
    if (!jederPrefixIn(
            datei,
            [&](qint64 zeile, const TPrefix& r) {
                schluessel.insert(r.DXCC().trimmed());
                offen.push_back({ zeile, r });
            },
            fehler))
        return false;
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
    if (!seed.jedeZeile(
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

// Binds a value read from another database with the type it had there.
void bindeWie(sqlite3_stmt* st, int idx, int art, const QByteArray& w)
{
    switch (art) {
    case SQLITE_NULL:
        sqlite3_bind_null(st, idx);
        break;
    case SQLITE_INTEGER:
        sqlite3_bind_int64(st, idx, w.toLongLong());
        break;
    case SQLITE_BLOB:
        TSqlConnection::bindBlob(st, idx, w.constData(), int(w.size()));
        break;
    default:
        TSqlConnection::bindText(st, idx, QString::fromUtf8(w));
    }
}

bool neueSaetzeAus(const QString& datei, TSqlConnection& seed, int& anzahl, QString* fehler)
{
    std::set<QString> prefixe, schluessel;
    QStringList spalten; // the folder table's columns, which the new rows fill as far as the seed has them
    {
        const auto db = oeffne(datei, false, fehler);
        if (!db)
            return false;
        if (!db->hatTabelle(prefixTabelle))
            return true;
        if (!db->jedeZeile(
                QStringLiteral("SELECT Rec FROM WJPREFIX"),
                [&](sqlite3_stmt* st) {
                    TPrefix r;
                    if (alsPrefix(blob(st, 0), r)) {
                        prefixe.insert(r.Prefix().trimmed().toUpper());
                        schluessel.insert(r.DXCC().trimmed());
                    }
                },
                fehler)
            || !spaltenVon(*db, spalten, fehler))
            return false;
    }
    QStringList seedSpalten;
    if (!spaltenVon(seed, seedSpalten, fehler))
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
    if (!seed.jedeZeile(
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

    QStringList platzhalter;
    for (int i = 1; i <= gemeinsam.size(); ++i)
        platzhalter << QStringLiteral("?%1").arg(i);
    const auto db = oeffne(datei, true, fehler);
    const bool ok = db
        && db->inTransaktion(
            [&] {
                sqlite3_stmt* st = db->prepare(QStringLiteral("INSERT INTO WJPREFIX (%1) VALUES (%2)")
                                                   .arg(gemeinsam.join(u','), platzhalter.join(u',')),
                    fehler);
                if (!st)
                    return false;
                for (const Zeile& z : neu) {
                    for (int i = 0; i < int(z.werte.size()); ++i)
                        bindeWie(st, i + 1, z.arten[size_t(i)], z.werte[size_t(i)]);
                    if (!db->schritt(st, fehler))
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
bool ausSeed(bool (*schritt)(const QString&, TSqlConnection&, int&, QString*), const QString& datei,
    const QByteArray& gepackterSeed, int& anzahl, QString* fehler)
{
    anzahl = 0;
    if (!QFileInfo::exists(datei))
        return true;
    const auto seed = oeffneSeedMitPrefixen(gepackterSeed, fehler);
    return seed && schritt(datei, *seed, anzahl, fehler);
}

} // namespace

int TStartdatenNachtrag::StandVon(const QString& datei)
{
    const auto db = oeffne(datei, false, nullptr);
    int stand = -1;
    if (db
        && !db->jedeZeile(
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
    return jederPrefixIn(
        datei,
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
        const auto db = oeffne(bilder, false, fehler);
        if (!db)
            return false;
        if (!db->hatTabelle(QStringLiteral("WJFK")))
            return true;
        bool schonDa = false;
        if (!db->jedeZeile(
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
        const auto seed = oeffneSeed(gepackteBilder, QStringLiteral("Startdaten (Flaggen)"), fehler);
        if (!seed)
            return false;
        if (seed->hatTabelle(QStringLiteral("WJFK"))
            && !seed->jedeZeile(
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

    const auto db = oeffne(bilder, true, fehler);
    const bool ok = db
        && db->inTransaktion(
            [&] {
                sqlite3_stmt* st = db->prepare(
                    QStringLiteral("INSERT INTO WJFK (ADIF, Rec, RecSize) VALUES (?1, ?2, ?3)"), fehler);
                if (!st)
                    return false;
                for (const Flagge& f : neu) {
                    sqlite3_bind_int64(st, 1, f.adif);
                    TSqlConnection::bindBlob(st, 2, f.rec.constData(), int(f.rec.size()));
                    sqlite3_bind_int64(st, 3, f.groesse);
                    if (!db->schritt(st, fehler))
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
        const auto db = oeffne(daten, false, nullptr);
        if (!db || !db->hatTabelle(prefixTabelle))
            return true;
    }

    ergebnis.gelesen = true;
    QStringList gescheitert;
    QString f;
    const auto seed = oeffneSeedMitPrefixen(TStartdaten::GepackteDatenbank(), &f);
    if (!seed)
        return nachtragFehler(fehler, f);
    const auto schritt = [&](bool ok, int anzahl, const QString& was) {
        if (!ok)
            gescheitert << f;
        else if (anzahl > 0)
            DbMeldung::protokoll(QStringLiteral("SD %1: %2 %3 ergänzt").arg(daten).arg(anzahl).arg(was));
    };
    schritt(
        orteAus(daten, *seed, ergebnis.orte, &f), ergebnis.orte, QStringLiteral("Orte gelöschter Länder"));
    schritt(frueherAus(daten, *seed, ergebnis.frueher, &f), ergebnis.frueher,
        QStringLiteral("frühere Zuordnungen von Präfixen"));
    schritt(neueSaetzeAus(daten, *seed, ergebnis.neu, &f), ergebnis.neu,
        QStringLiteral("Präfixe früherer Zeiten"));
    std::set<int> geloescht;
    if (!GeloeschteLaender(daten, geloescht, &f))
        gescheitert << f;
    else
        schritt(Flaggen(bilder, geloescht, TStartdaten::GepackteBilder(), ergebnis.flaggen, &f),
            ergebnis.flaggen, QStringLiteral("Flaggen gelöschter Länder"));
    if (gescheitert.isEmpty()) {
        // Not noted, the next start looks again: nothing is lost but its time.
        const auto db = oeffne(daten, true, &f);
        if (db && db->exec(QStringLiteral("PRAGMA user_version = %1").arg(Stand), &f))
            QFile::remove(ordner + QLatin1String(AlteStandDatei));
        else
            gescheitert << f;
    }
    if (gescheitert.isEmpty())
        return true;
    return nachtragFehler(fehler, gescheitert.join(u'\n'));
}
