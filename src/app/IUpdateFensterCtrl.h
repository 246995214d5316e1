// What the newer-style update window needs of the update controller: loading the update
// information, the download run with its progress, the hand-over after a program update and the
// engine's two switches. The update controller implements it; tests stand in with a script.
#pragma once

#include "web/UpdateTypen.h"

#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QProgressBar;

class IUpdateFensterCtrl
{
public:
    virtual ~IUpdateFensterCtrl() = default;

    // Clears R, fills it with the items and reads the server's update information into it; the
    // label and bar show the transfer.
    virtual void InfoLaden(TUpdateCtrlRec& R, QLabel* lanzbyte, QProgressBar* progress) = 0;
    // Downloads, unpacks and installs what R has chosen, reporting each step to fortschritt and
    // the unpacking's bytes (done, total) to zipprogress; false when the run failed.
    virtual bool LadeDateien(TUpdateCtrlRec& R, const PFortschrittUpdateForm& fortschritt, QLabel* lanzbyte,
        QProgressBar* progress, const std::function<void(qint64, qint64)>& zipprogress)
        = 0;
    // One text per failed item of the last run, for the failure notice.
    virtual QStringList Fehler() const { return {}; }
    // Hands over to the support centre when a program package was installed.
    virtual void DoAutostart() = 0;
    // Address of the release notes page.
    virtual QString InfoDatei() const = 0;
    // Map data caches are released for a run and loaded again after it.
    virtual void KartenDatenFreigeben() = 0;
    virtual void KartenDatenLaden() = 0;

    // The engine's switches: the English packages, and offering every package whatever its date.
    virtual void SetSprachumschaltung(bool b) = 0;
    virtual void SetLetztesDatumIgnorieren(bool b) = 0;
    // Package names of the program and beta items, without ".zip".
    virtual QString UpdateDateiname() const = 0;
    virtual QString BetaDateiname() const = 0;
};
