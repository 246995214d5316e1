#include "supportcenter/TDatenPruefung.h"

#include "db/TSqlConnection.h"
#include "platform/DateiPruefung.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

struct Verbindung
{
    sqlite3* db = nullptr;
    ~Verbindung() { sqlite3_close_v2(db); }
};

bool oeffne(const QString& datei, Verbindung& v)
{
    if (!DateiPruefung::Hindernis(datei).isEmpty())
        return false;
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &v.db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK)
        return false;
    TSqlConnection::setzeWartezeit(v.db);
    return true;
}

// Why the last call on v failed, in the database layer's German words (a file locked by the
// running program, a folder turned read-only), naming the file.
QString grundVon(const Verbindung& v, const QString& datei)
{
    if (!v.db)
        return QStringLiteral("Datei nicht vorhanden");
    return TSqlConnection::meldung(sqlite3_extended_errcode(v.db), QString::fromUtf8(sqlite3_errmsg(v.db)),
        datei, sqlite3_system_errno(v.db));
}

} // namespace

TDatenPruefung::Ergebnis TDatenPruefung::Pruefe(
    const QString& datei, const std::function<void(const QString&)>& befund)
{
    const QFileInfo fi(datei);
    if (!fi.isFile())
        return Ergebnis::Fehlt;
    Verbindung v;
    // Without SQLITE_OPEN_CREATE a missing file stays missing.
    if (!oeffne(datei, v))
        return Ergebnis::NichtOk;
    sqlite3_stmt* st = nullptr;
    const bool vorbereitet
        = sqlite3_prepare_v2(v.db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK;
    bool ok = vorbereitet;
    int zeilen = 0;
    int rc = SQLITE_DONE;
    while (vorbereitet && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const QString text = QString::fromUtf8(t ? t : "");
        // A sound file answers with the one row "ok"; every other row names a problem.
        if (text != QLatin1String("ok")) {
            ok = false;
            if (befund)
                befund(text);
        }
        ++zeilen;
    }
    // A file SQLite cannot read at all (no database, locked by a running import) says why.
    if ((!vorbereitet || rc != SQLITE_DONE) && befund)
        befund(grundVon(v, datei));
    ok = ok && rc == SQLITE_DONE && zeilen == 1;
    sqlite3_finalize(st);
    return ok ? Ergebnis::Ok : Ergebnis::NichtOk;
}

bool TDatenPruefung::Bereinige(const QString& datei, QString* grund)
{
    Verbindung v;
    if (!QFileInfo(datei).isFile() || !oeffne(datei, v)) {
        if (grund)
            *grund = grundVon(v, datei);
        return false;
    }
    if (sqlite3_exec(v.db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    if (grund)
        *grund = grundVon(v, datei);
    return false;
}

QString TDatenPruefung::Zeile(const QString& datei, Ergebnis e)
{
    const QString kopf = QStringLiteral("Überprüfung") + u' ' + QFileInfo(datei).fileName() + u' ';
    switch (e) {
    case Ergebnis::Ok:
        return kopf + QStringLiteral("ok");
    case Ergebnis::NichtOk:
        return kopf + QStringLiteral("nicht ok");
    case Ergebnis::Fehlt:
        break;
    }
    return kopf + QStringLiteral("nicht vorhanden");
}

QString TDatenPruefung::BereinigungsFehler(const QString& datei, const QString& grund)
{
    return QStringLiteral("Bereinigung") + u' ' + QFileInfo(datei).fileName()
        + QStringLiteral(" nicht möglich: ") + grund;
}
