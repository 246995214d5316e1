/*
 * Creates the six-bar window on Execute and forwards bar reports to it; while no window exists,
 * the reports have no effect.
 */
#include "ui/TKarteLadeFortschrittCtrl.h"

#include "ui/TKarteLadeFortschrittForm.h"

#include <QApplication>

#include <exception>

TKarteLadeFortschrittCtrl::TKarteLadeFortschrittCtrl(QWidget* owner)
    : aowner(owner)
{ }

TKarteLadeFortschrittCtrl::~TKarteLadeFortschrittCtrl()
{
    // The guarded pointer is null if the window is already gone, for example with its parent, and
    // deleting null does nothing.
    delete KarteLadeFortschrittForm.data();
}

bool TKarteLadeFortschrittCtrl::Execute()
{
    // Without a widget application (a tool or benchmark run) there is nothing to show.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    try {
        // A repeated Execute shows the existing window again, with its bars as they stood.
        if (!KarteLadeFortschrittForm)
            KarteLadeFortschrittForm = new TKarteLadeFortschrittForm(aowner, this);
        KarteLadeFortschrittForm->DatenInForm({});
        KarteLadeFortschrittForm->show();
        KarteLadeFortschrittForm->ZeigeSofort(true);
        return true;
    } catch (const std::exception&) {
        // A failed display is reported as false instead of ending the caller's work with an
        // exception.
        return false;
    }
}

void TKarteLadeFortschrittCtrl::BalkenMaximum(int zeile, int32_t max)
{
    if (KarteLadeFortschrittForm)
        KarteLadeFortschrittForm->SetzeMaximum(zeile, max);
}

void TKarteLadeFortschrittCtrl::BalkenPosition(int zeile, int32_t pos)
{
    if (KarteLadeFortschrittForm)
        KarteLadeFortschrittForm->SetzePosition(zeile, pos);
}
