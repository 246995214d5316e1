#include "base/TProtSS.h"

#include "base/BaseSettingsLink.h"
#include "base/TFileSS.h"
#include "base/ToDates.h"
#include "platform/FileLookup.h"

#include <QDir>
#include <QFile>

TProtSS ProtSS;

namespace {
int g_zustand = 0;
}

int TProtSS::protokollZustand()
{
    return g_zustand;
}

void TProtSS::neuerLauf()
{
    g_zustand = 0;
}

QString TProtSS::protokollZeile(const QDateTime& jetzt, const QString& text)
{
    return QStringLiteral("Rel. 85.0 ") + jetzt.toString(QStringLiteral("dd.MM")) + QLatin1Char(' ')
        + jetzt.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + text;
}

void Protokoll(const QString& text)
{
    if (!BaseSettingsLink::settingsExist())
        return;
    if (g_zustand == 0) {
        const QString marker = FileLookup::findCaseInsensitive(QDir::currentPath(), TProtSS::markerName());
        if (marker.isEmpty()) {
            g_zustand = 2;
        } else {
            g_zustand = 1;
            // A marker that cannot be deleted still switches the log on for this run.
            QFile::remove(marker);
        }
    }
    if (g_zustand != 1)
        return;
    TFileSS datei(QDir::current().filePath(TProtSS::protokollName()), eFileText, false, false, 1);
    if (datei.open_append())
        datei.SetLn(TProtSS::protokollZeile(TFileSS::fromDateTimeValue(ToDates.Now()), text), -1, false);
}
