#include "db/TStartdaten.h"

#include "base/TEntpacker.h"
#include "base/TFileBaseSS.h"
#include "db/DbMeldung.h"
#include "db/SqlText.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <functional>

#include <sqlite3.h>
#include <zlib.h>

namespace {

const QByteArray SqliteKopf("SQLite format 3\0", 16);

bool startdatenFehler(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}

bool schreibeGanz(const QString& datei, const QByteArray& inhalt, QString* fehler)
{
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.commit())
        return startdatenFehler(fehler, datei + QStringLiteral(": ") + f.errorString());
    // Like every database the program creates: the owner's alone.
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// Unpacks the gzip stream piece by piece into ziel, which may refuse a piece (and then says why
// in fehler). Fails on a damaged or cut stream, bytes after its end or more than MaxEntpackt
// bytes. Pieces go out as they come: the whole database never sits in memory, whose fresh pages
// cost a first start more than unpacking it.
bool entpackeIn(
    const QByteArray& gepackt, const std::function<bool(const char*, qsizetype)>& ziel, QString* fehler)
{
    TEntpacker entpacker(TEntpacker::Art::Gzip);
    entpacker.gib(gepackt);
    qint64 gesamt = 0;
    for (QByteArray stueck; !(stueck = entpacker.naechstes(1 << 20)).isEmpty();) {
        gesamt += stueck.size();
        if (gesamt > TStartdaten::MaxEntpackt)
            return startdatenFehler(
                fehler, QStringLiteral("Startdaten größer als %1 Bytes").arg(TStartdaten::MaxEntpackt));
        if (!ziel(stueck.constData(), stueck.size()))
            return false;
    }
    if (!entpacker.fehler().isEmpty())
        return startdatenFehler(
            fehler, QStringLiteral("Startdaten lassen sich nicht entpacken: ") + entpacker.fehler());
    if (!entpacker.amEnde())
        return startdatenFehler(fehler,
            QStringLiteral("Startdaten lassen sich nicht entpacken: die gepackten Daten enden vorzeitig"));
    return true;
}

} // namespace

QByteArray TStartdaten::GepackteDatenbank()
{
    Q_INIT_RESOURCE(startdaten);
    QFile f(QStringLiteral(":/startdaten/daten.db.gz"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray TStartdaten::GepackteBilder()
{
    Q_INIT_RESOURCE(startdaten);
    QFile f(QStringLiteral(":/startdaten/datenf.db.gz"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray TStartdaten::Hinweis()
{
    Q_INIT_RESOURCE(startdaten);
    QFile f(QStringLiteral(":/startdaten/NOTICE"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TStartdaten::Packe(const QByteArray& roh, QByteArray& gepackt, QString* fehler)
{
    gepackt.clear();
    z_stream z {};
    // 15 + 16: a gzip wrapper; zlib writes its header with time 0.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return startdatenFehler(fehler, QStringLiteral("zlib: deflateInit2"));
    gepackt.resize(qsizetype(deflateBound(&z, uLong(roh.size()))) + 64);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(roh.constData()));
    z.avail_in = uInt(roh.size());
    z.next_out = reinterpret_cast<Bytef*>(gepackt.data());
    z.avail_out = uInt(gepackt.size());
    const int r = deflate(&z, Z_FINISH);
    const qsizetype laenge = qsizetype(z.total_out);
    deflateEnd(&z);
    if (r != Z_STREAM_END) {
        gepackt.clear();
        return startdatenFehler(fehler, QStringLiteral("zlib: deflate %1").arg(r));
    }
    gepackt.resize(laenge);
    return true;
}

bool TStartdaten::Entpacke(const QByteArray& gepackt, QByteArray& roh, QString* fehler)
{
    roh.clear();
    const bool ok = entpackeIn(
        gepackt,
        [&roh](const char* daten, qsizetype n) {
            roh.append(daten, n);
            return true;
        },
        fehler);
    if (!ok)
        roh.clear();
    return ok;
}

bool TStartdaten::OhneDaten(const QString& datei)
{
    const QFileInfo info(datei);
    if (!info.exists())
        return true;
    if (info.size() == 0)
        return true;
    sqlite3* db = nullptr;
    const QByteArray pfad = QFile::encodeName(datei);
    if (sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    TSqlConnection::setzeWartezeit(db);
    bool leer = false;
    QStringList tabellen;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr)
        == SQLITE_OK) {
        int r = SQLITE_ROW;
        while ((r = sqlite3_step(st)) == SQLITE_ROW)
            tabellen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        leer = r == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    for (const QString& t : tabellen) {
        if (!leer)
            break;
        const QByteArray sql
            = (QStringLiteral("SELECT 1 FROM ") + SqlText::ident(t) + QStringLiteral(" LIMIT 1")).toUtf8();
        st = nullptr;
        // Any row, or a table that cannot be read, keeps the file.
        leer = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return leer;
}

TStartdaten::Ergebnis TStartdaten::InstalliereAus(
    const QByteArray& gepackt, const QByteArray& hinweis, const QString& zielDatei, QString* fehler)
{
    if (!OhneDaten(zielDatei))
        return Ergebnis::Vorhanden;
    // Written as it is unpacked; the file takes its name only when all of it was good.
    QSaveFile f(zielDatei);
    if (!f.open(QIODevice::WriteOnly)) {
        startdatenFehler(fehler, zielDatei + QStringLiteral(": ") + f.errorString());
        return Ergebnis::Fehler;
    }
    QByteArray kopf;
    const auto keineDatenbank
        = [fehler] { return startdatenFehler(fehler, QStringLiteral("Startdaten sind keine Datenbank")); };
    const bool ok = entpackeIn(
        gepackt,
        [&](const char* daten, qsizetype n) {
            if (kopf.size() < SqliteKopf.size()) {
                kopf.append(daten, std::min(n, SqliteKopf.size() - kopf.size()));
                if (kopf.size() == SqliteKopf.size() && kopf != SqliteKopf)
                    return keineDatenbank();
            }
            if (f.write(daten, n) != n)
                return startdatenFehler(fehler, zielDatei + QStringLiteral(": ") + f.errorString());
            return true;
        },
        fehler);
    if (ok && kopf != SqliteKopf)
        keineDatenbank();
    if (!ok || kopf != SqliteKopf) {
        f.cancelWriting();
        return Ergebnis::Fehler;
    }
    if (!f.commit()) {
        startdatenFehler(fehler, zielDatei + QStringLiteral(": ") + f.errorString());
        return Ergebnis::Fehler;
    }
    // Like every database the program creates: the owner's alone.
    QFile::setPermissions(zielDatei, QFile::ReadOwner | QFile::WriteOwner);
    // The credits travel with the data; a failure here costs nothing of the data.
    if (!hinweis.isEmpty()) {
        QString egal;
        schreibeGanz(
            QFileInfo(zielDatei).absolutePath() + u'/' + QLatin1String(HinweisDatei), hinweis, &egal);
    }
    return Ergebnis::Installiert;
}

bool TStartdaten::Beschaedigt(const QString& datei)
{
    const QFileInfo info(datei);
    if (!info.isFile() || info.size() == 0)
        return false;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray kopf = f.read(SqliteKopf.size());
    if (f.error() != QFileDevice::NoError)
        return false;
    f.close();
    if (kopf != SqliteKopf)
        return true;
    TSqlConnection c(datei, true);
    int r = SQLITE_OK;
    if (!c.open(nullptr)
        || !c.jedeZeile(
            QStringLiteral("SELECT count(*) FROM sqlite_master"), [](sqlite3_stmt*) {}, nullptr))
        r = c.handle() ? sqlite3_errcode(c.handle()) : SQLITE_CANTOPEN;
    // Busy, locked or not allowed says nothing of the file itself.
    return (r & 0xFF) == SQLITE_NOTADB || (r & 0xFF) == SQLITE_CORRUPT;
}

QString TStartdaten::LegeBeiseite(const QString& datei, QString* fehler)
{
    const QString basis
        = datei + QStringLiteral(".beschaedigt-") + QDate::currentDate().toString(Qt::ISODate);
    QString neu = basis;
    for (int n = 2; QFileInfo::exists(neu) || QFileInfo::exists(neu + QStringLiteral("-journal"))
         || QFileInfo::exists(neu + QStringLiteral("-wal"));
         ++n)
        neu = basis + u'-' + QString::number(n);
    if (!QFile::rename(datei, neu)) {
        startdatenFehler(fehler, datei + QStringLiteral(": kann nicht umbenannt werden"));
        return {};
    }
    // A journal left beside it belongs to the damaged file: beside the seed it would be played
    // into it.
    for (const char* zusatz : { "-journal", "-wal", "-shm" })
        if (QFileInfo::exists(datei + QLatin1String(zusatz)))
            QFile::rename(datei + QLatin1String(zusatz), neu + QLatin1String(zusatz));
    DbMeldung::protokoll(QStringLiteral("SD beschädigt ") + datei + QStringLiteral(" -> ") + neu);
    return neu;
}

QString TStartdaten::BeiseiteText(const QStringList& beiseite)
{
    QStringList teile;
    for (const QString& b : beiseite) {
        const QFileInfo neu(b);
        const QString name = neu.fileName().section(QStringLiteral(".beschaedigt-"), 0, 0);
        teile << QStringLiteral("Die Datei \"%1\" im Datenordner war keine lesbare Datenbank. Sie wurde "
                                "nicht gelöscht, sondern als \"%2\" im selben Ordner (%3) aufbewahrt, und an "
                                "ihrer Stelle stehen wieder die mitgelieferten Startdaten.")
                     .arg(name, neu.fileName(), QDir::toNativeSeparators(neu.absolutePath()));
    }
    teile << QStringLiteral("Eigene Änderungen an diesen Daten stehen nur noch in der aufbewahrten Datei; "
                            "die Logbücher sind davon nicht betroffen.");
    return teile.join(u'\n');
}

TStartdaten::Ergebnis TStartdaten::Installiere(
    const QString& datenOrdner, QString* fehler, QStringList* beiseite)
{
    if (datenOrdner.isEmpty()) {
        startdatenFehler(fehler, QStringLiteral("Kein Datenordner"));
        return Ergebnis::Fehler;
    }
    const QString ordner = TFileBaseSS::AddBackSlash(datenOrdner);
    const QString ziel = ordner + ToSQLiteDriverListe().GetDateiName(eTreiberTabDaten);
    Ergebnis e = Ergebnis::Vorhanden;
    // A data database SQLite cannot read would bring its notice at every start and never heal:
    // it is kept aside and the seed takes its place.
    QString alt;
    if (Beschaedigt(ziel) && (alt = LegeBeiseite(ziel, fehler)).isEmpty())
        return Ergebnis::Fehler;
    const auto zurueck = [&] {
        if (!alt.isEmpty() && !QFileInfo::exists(ziel))
            QFile::rename(alt, ziel);
    };
    if (OhneDaten(ziel)) {
        const QByteArray gepackt = GepackteDatenbank();
        if (gepackt.isEmpty()) {
            startdatenFehler(fehler, QStringLiteral("Das Programm enthält keine Startdaten"));
            zurueck();
            return Ergebnis::Fehler;
        }
        if (!QDir().mkpath(ordner)) {
            startdatenFehler(fehler, ordner + QStringLiteral(": Ordner kann nicht angelegt werden"));
            return Ergebnis::Fehler;
        }
        e = InstalliereAus(gepackt, Hinweis(), ziel, fehler);
        if (e == Ergebnis::Installiert)
            DbMeldung::protokoll(QStringLiteral("SD ") + ziel);
        if (e == Ergebnis::Fehler) {
            zurueck();
            return e;
        }
    }
    if (!alt.isEmpty() && beiseite)
        *beiseite << alt;
    // The flag pictures live in a database of their own; a folder made before they were shipped
    // receives them at its next start. Without them the lists only show no flags, so a failure
    // here is noted and costs the data nothing.
    const QString bilder = ordner + ToSQLiteDriverListe().GetDateiName(eTreiberTabFotos);
    const QByteArray gepacktBilder = GepackteBilder();
    QString f;
    const QString altBilder
        = !gepacktBilder.isEmpty() && Beschaedigt(bilder) ? LegeBeiseite(bilder, &f) : QString();
    if (!gepacktBilder.isEmpty() && OhneDaten(bilder)) {
        if (InstalliereAus(gepacktBilder, QByteArray(), bilder, &f) == Ergebnis::Installiert) {
            DbMeldung::protokoll(QStringLiteral("SD ") + bilder);
            if (!altBilder.isEmpty() && beiseite)
                *beiseite << altBilder;
        } else {
            if (!altBilder.isEmpty() && !QFileInfo::exists(bilder))
                QFile::rename(altBilder, bilder);
            if (!f.isEmpty())
                DbMeldung::protokoll(QStringLiteral("SD ") + bilder + QStringLiteral(": ") + f);
        }
    } else if (!f.isEmpty()) {
        DbMeldung::protokoll(QStringLiteral("SD ") + bilder + QStringLiteral(": ") + f);
    }
    return e;
}
