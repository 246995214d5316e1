// The controller of the logbook choice window: keeps the assignment in force when the window
// opened (so "übernehmen" can put it back after a failed attempt) and hands the window's
// buttons to the logbook choice functions.
#pragma once

#include "import/TLogEinlesenFkt.h"
#include "logbook/TLLogbuch.h"

#include <functional>

class QWidget;
class TdbProject;
class TLogbuchZuordnungForm;

class TLogbuchZuordnungCtrl
{
public:
    TLogbuchZuordnungCtrl(QWidget* aowner, TdbProject* dbLabel, bool hintergrund);

    // Shows the window modally; true when it closed with OK.
    bool Execute();
    // Tests drive the built window instead of showing it; returns the modal result.
    static std::function<int(TLogbuchZuordnungForm&)>& ModalErsatz();

    QString GetAltLog() const;
    void SetzeAktivLog();
    bool ImportLog_NameVerzBekannt();
    bool ImportLog_VerzBekannt();
    bool ImportLog_ProgrammBekannt();
    bool AuswahlDKLog();

    PFortschrittEinlesenLB OnFortschritt;

private:
    QWidget* aowner;
    TLLogbuch bisherLL;
    TdbProject* dbLabel;
    bool vonMaskedit = false;
    bool hintergrund;
};
