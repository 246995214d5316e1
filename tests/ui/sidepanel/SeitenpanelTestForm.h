// A form with a side panel for the tests: its declarations come from a function the test sets,
// and it counts how often it was asked to store the copied-back values.
#pragma once

#include "ui/TpzForm.h"
#include "ui/sidepanel/TRechtsCtrlInterface.h"

#include <QCoreApplication>
#include <QEvent>
#include <functional>

class SeitenpanelTestForm : public TpzForm
{
public:
    SeitenpanelTestForm()
    {
        TRechtsCtrlBasis::Direkt = true;
        resize(1600, 1000);
        rc = new TRechtsCtrlInterface(this);
    }
    ~SeitenpanelTestForm() override { TRechtsCtrlBasis::Direkt = false; }

    void DoFormInitRechtsCtrl() override
    {
        ++deklariert;
        if (deklaration)
            deklaration(*rc);
    }
    void DoFormSpeichereRechtsCtrl(bool onclose_oder_neuaufbau) override
    {
        ++gespeichert;
        letztesFlag = onclose_oder_neuaufbau;
        if (beimSpeichern)
            beimSpeichern();
    }

    // Builds the panel from the declarations as a refresh of a closed panel does.
    void Bauen() { rc->Aktualisieren(false, false, false); }
    static void Aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TRechtsCtrlInterface* rc;
    std::function<void(TRechtsCtrlBasis&)> deklaration;
    std::function<void()> beimSpeichern;
    int deklariert = 0;
    int gespeichert = 0;
    bool letztesFlag = false;
};
