/*
 * Opens the program's tool dialogs, each with a controller on the stack that lives for one call. A
 * std::exception from a dialog is turned into the result for a cancelled one: an empty string, -1
 * or false.
 */
#include "stats/tools/TToolsFkt.h"

#include "base/ToSetups.h"
#include "stats/tools/TDatenschutzCtrl.h"
#include "stats/tools/TLogbuchAuswahlListeCtrl.h"
#include "stats/tools/TToolsKalklocCtrl.h"
#include "stats/tools/TToolsKalklocForm.h"

#include <QScopeGuard>

#include <exception>

TToolsFkt ToolsFkt;

QString TToolsFkt::ZeigeKalkloc()
{
    TToolsKalklocCtrl ctrl;
    ToolsKalklocCtrl = &ctrl;
    // Runs on every way out, exceptions included, so that the member never points to the destroyed
    // local controller.
    const auto frei = qScopeGuard([this] { ToolsKalklocCtrl = nullptr; });
    ctrl.InitDirekt(nullptr);
    ctrl.setupID = uint32_t(ToSetups.getSetupAllg().setupid());
    try {
        return ctrl.Execute() ? ctrl.suebernahme : QString();
    } catch (const std::exception&) {
        // A failed dialog is a cancelled one for the caller.
        return {};
    }
}

int TToolsFkt::AuswahlLogbuch(bool mitAendern, const QString& Formcaption)
{
    TLogbuchAuswahlListeCtrl ctrl;
    ctrl.Init(nullptr, mitAendern, Formcaption);
    try {
        // A result of 0 is possible too: Execute succeeds with it when there is no logbook.
        return ctrl.Execute() ? ctrl.ergebnis : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

bool TToolsFkt::Datenschutz(bool mitzustimmung)
{
    // Once the mark is stored, consent mode no longer shows the dialog; opened for the settings it
    // always appears.
    if (mitzustimmung && ToSetups.getWeitere()->DatenschutzNr() == TDatenschutzCtrl::ZustimmungNr)
        return true;
    TDatenschutzCtrl ctrl;
    DatenschutzCtrl = &ctrl;
    const auto frei = qScopeGuard([this] { DatenschutzCtrl = nullptr; });
    ctrl.InitDirekt(mitzustimmung);
    ctrl.setupid = uint32_t(ToSetups.getSetupAllg().setupid());
    try {
        return ctrl.Execute();
    } catch (const std::exception&) {
        return false;
    }
}
