// A form with a side panel for the tests: its declarations come from a function the test sets,
// and it counts how often it was asked to store the copied-back values.
#pragma once

#include "ui/TpzForm.h"
#include "ui/sidepanel/TRechtsCtrlInterface.h"

#include <QCoreApplication>
#include <QEvent>
#include <functional>

inline constexpr enumRechtsCtrlWo Oben = eRechtsCtrlEinstellungenOben;
inline constexpr enumRechtsCtrlWo Mitte = eRechtsCtrlEinstellungenMitte;
inline constexpr enumRechtsCtrlWo Unten = eRechtsCtrlEinstellungenUnten;

// The first control of element id that is a T.
template <class T> T* Finde(TRechtsCtrlBasis& r, int id)
{
    for (QWidget* w : r.WidgetsVon(id))
        if (auto* t = qobject_cast<T*>(w))
            return t;
    return nullptr;
}

// The section (1 to 7) whose index holds w, 0 for none.
inline int Sektion(TRechtsCtrlBasis& r, QWidget* w)
{
    for (int s = 1; s <= 7; ++s)
        for (QWidget* x : r.SektionsWidgets(s))
            if (x == w)
                return s;
    return 0;
}

inline size_t AnzahlWidgets(TRechtsCtrlBasis& r)
{
    size_t n = 0;
    for (int s = 1; s <= 7; ++s)
        n += r.SektionsWidgets(s).size();
    return n;
}

class SeitenpanelTestForm : public TpzForm
{
public:
    SeitenpanelTestForm()
    {
        resize(1600, 1000);
        rc = new TRechtsCtrlInterface(this, true);
    }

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
