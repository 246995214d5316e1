// The surroundings of an import test: a temporary tree set as the data and settings folders,
// the databases opened on it, a recording message service, and everything closed and the
// replaced folders restored at the end.
#pragma once

#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ImportTestOrdner
{
public:
    ImportTestOrdner()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        for (const char* o : { "daten", "einst", "dateien" })
            QDir(dir.path()).mkdir(QLatin1String(o));
        ToSetups.getDirs()->setDirDaten(ordner("daten"));
        ToSetups.getDirs()->setDirEinstellungen(ordner("einst"));
        geoeffnet = ToDBFkt().Initialisiere_Datenbanken();
    }
    ~ImportTestOrdner()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups.setDirs(alteDirs);
    }
    ImportTestOrdner(const ImportTestOrdner&) = delete;
    ImportTestOrdner& operator=(const ImportTestOrdner&) = delete;

    QString ordner(const char* name) const { return dir.path() + u'/' + QLatin1String(name) + u'/'; }
    // What the program does at its end and its next start: every connection closed.
    void neustart()
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        EXPECT_TRUE(offen.isEmpty()) << offen.toStdString();
        EXPECT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    }
    QStringList fehler() const
    {
        QStringList r;
        for (const auto& s : dienst.shown)
            if (s.kind == QStringLiteral("Fehler"))
                r << s.text;
        return r;
    }

    RecordingMessageService dienst;
    RecordingTraceMonitor monitor;
    BaseHooks::ScopedMessageService dienstHook { &dienst };
    BaseHooks::ScopedTraceMonitor monitorHook { &monitor };
    QTemporaryDir dir;
    bool geoeffnet = false;

private:
    ToSetupDirs alteDirs = *ToSetups.getDirs();
};
