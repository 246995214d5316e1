// The surroundings of a project-table test: a temporary tree set as the data, logbook,
// evaluation, settings, temp and sibling program folders, the databases opened on it (with the
// sibling's version-5 program file first when asked, which makes the project table a writable
// legacy file), and everything closed and the replaced settings restored at the end.
#pragma once

#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "logbook/TToDatProject.h"
#include "logbook/TToProjecte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

class ProjektTestOrdner
{
public:
    explicit ProjektTestOrdner(bool altesProgramm = false)
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetupDirs& d = *ToSetups.getDirs();
        for (const char* o : { "daten", "logbuch", "diplom", "einst", "temp", "prog" })
            QDir(dir.path()).mkdir(QLatin1String(o));
        d.setDirDaten(ordner("daten"));
        d.setDirLogbuch(ordner("logbuch"));
        d.setDirDiplom(ordner("diplom"));
        d.setDirEinstellungen(ordner("einst"));
        d.setDirTemp(ordner("temp"));
        ToSetups.getExtern()->Programme().setDraskelPfadDaten(QString());
        ToSetups.getExtern()->Programme().setDraskelPfadProg(ordner("prog"));
        if (altesProgramm) {
            QFile exe(ordner("prog") + QStringLiteral("DRASKEL5.EXE"));
            exe.open(QIODevice::WriteOnly);
        }
        geoeffnet = ToDBFkt().Initialisiere_Datenbanken();
    }
    ~ProjektTestOrdner()
    {
        ToProjecte().Zuruecksetzen();
        TdbTreiber* keiner = nullptr;
        for (int e = 0; e <= eProjectProjectTemp; ++e)
            ToDatProject().Close(enumsetProject { enumProject(e) }, true, keiner, eTreiberSQLite);
        ToSQLiteDriverListe().SchliesseConnections(false);
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups.setDirs(alteDirs);
        ToSetups.setExtern(altesExtern);
    }
    ProjektTestOrdner(const ProjektTestOrdner&) = delete;
    ProjektTestOrdner& operator=(const ProjektTestOrdner&) = delete;

    QString ordner(const char* name) const { return dir.path() + u'/' + QLatin1String(name) + u'/'; }

    // What the message service showed, but the project table's complaint: the test project is
    // never stored, so storing its QSO counter fails on its own.
    std::vector<QString> meldungen() const
    {
        std::vector<QString> r;
        for (const auto& m : dienst.shown)
            if (!m.text.startsWith(QStringLiteral("dk6pro ")))
                r.push_back(m.kind + QStringLiteral(": ") + m.text);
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
    ToSetupExtern altesExtern = *ToSetups.getExtern();
};
