// The entry point of the QSL card libraries: shows the window, a new modal one each time, and
// takes the main window's events for an embedded window, which this program never has. It also
// serves the picture store's viewer.
#pragma once

#include "photos/FotoHooks.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class TQSLKarten;

class TDKModulQSLBibliothekenFkt
{
public:
    // The card viewer as the picture store's viewer hook, for the main window's services to
    // install.
    static TFotoHooks Hooks();

    void ZeigeQSLKartenHaupt();
    void ZeigeModal();
    bool HideHaupttab();
    void afterdpichange();
    void DoFormKeyDownHaupttab(QKeyEvent* e);
    void DoFormKeyUpHaupttab(QKeyEvent* e) { (void)e; }
    bool DoFormInitRechtsCtrlHaupttab();
    bool DoFormSpeichereRechtsCtrlHaupttab(bool onclose_oder_neuaufbau);
    void EntfernePreloads();

    // Tests: called with each window instead of its modal loop.
    std::function<void(TQSLKarten&)> TestAnzeige;
    int gezeigteFenster = 0;

private:
    QPointer<TQSLKarten> QSLKartenHaupttab;
};

TDKModulQSLBibliothekenFkt& DKModulQSLBibliothekenFkt();
