#include "supportcenter/TDatenPruefung.h"

#include "db/TSqlConnection.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

struct Verbindung
{
    sqlite3* db = nullptr;
    ~Verbindung() { sqlite3_close_v2(db); }
};

} // namespace

TDatenPruefung::Ergebnis TDatenPruefung::Pruefe(
    const QString& datei, const std::function<void(const QString&)>& fortschritt)
{
    const QFileInfo fi(datei);
    if (!fi.isFile())
        return Ergebnis::Fehlt;
    Verbindung v;
    // Without SQLITE_OPEN_CREATE a missing file stays missing.
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &v.db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK)
        return Ergebnis::NichtOk;
    TSqlConnection::setzeWartezeit(v.db);
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(v.db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK;
    int zeilen = 0;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const QString text = QString::fromUtf8(t ? t : "");
        if (fortschritt)
            fortschritt(text);
        ok = ok && text == QLatin1String("ok");
        ++zeilen;
    }
    ok = ok && rc == SQLITE_DONE && zeilen == 1;
    sqlite3_finalize(st);
    if (!ok)
        return Ergebnis::NichtOk;
    if (fortschritt)
        fortschritt(QStringLiteral("Bereinigung..."));
    return sqlite3_exec(v.db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK ? Ergebnis::Ok
                                                                                : Ergebnis::NichtOk;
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
