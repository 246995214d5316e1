// Where the map's logbook comes from: a logbook of the sibling product linked in place, or a
// logbook file read by the logbook reader. One global object, reached through
// LogbuchZuordnungFkt(); the window (TLogbuchZuordnungForm) calls it through its controller.
#pragma once

#include "import/TLogEinlesenFkt.h"

#include <QString>
#include <functional>

class TdbProject;

class TLogbuchZuordnungFkt
{
public:
    // Reads a logbook file into dbLabel: OpenMode 11 asks for the file; 12 and 13 (search by
    // folder or by program) have no action and read nothing.
    bool ImportLog_NameVerzBekannt(bool vonMaskedit, TdbProject* dbLabel, PFortschrittEinlesenLB f, bool hg);
    bool ImportLog_VerzBekannt(bool vonMaskedit, TdbProject* dbLabel, PFortschrittEinlesenLB f, bool hg);
    bool ImportLog_ProgrammBekannt(bool vonMaskedit, TdbProject* dbLabel, PFortschrittEinlesenLB f, bool hg);

    // Lets the user pick a sibling logbook and links dbLabel to it; true when one was linked.
    bool AuswahlDKLog(TdbProject* dbLabel);
    // Links dbLabel to the logbook holbname in the logbook folder. False (nothing changed) for a
    // name that could leave that folder: absolute, or with a ".." part.
    bool ChangeLabel(TdbProject* dbLabel, const QString& holbname);
    // The sibling generation a logbook folder stands for ("DRASKEL4", "DRASKEL5", "DRASKEL6").
    static QString GenerationAusOrdner(const QString& dirLogbuch);

    // The sibling's logbook list: shows the projects of the sibling's project table and
    // returns the logbook file (ImportDatei) of the project the user took, empty for none.
    // Installed by the tools layer; tests put a double in.
    std::function<QString()> logbuchAuswahl;
    // Replaces the reader call (ImportFkt.EinlesenLogbuch) in tests.
    std::function<bool(int OpenMode, bool vonMaskedit, TdbProject*, PFortschrittEinlesenLB, bool)> einlesen;

private:
    bool importiere(int modus, bool vonMaskedit, TdbProject* dbLabel, PFortschrittEinlesenLB f, bool hg);
};

TLogbuchZuordnungFkt& LogbuchZuordnungFkt();
