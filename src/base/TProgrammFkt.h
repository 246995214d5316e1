// The program functions: the program-wide trace call SQLMonitor, the trace monitor's display
// switch, and access to the main window's parts and messages. Every call copes with an absent
// main window, trace monitor or side panel by doing nothing or returning nullptr, false or 0.
#pragma once

#include "base/BaseHooks.h"

#include <QRect>
#include <QString>

class QObject;
class QWidget;

class TProgrammFkt
{
public:
    // The long statistics loops stop when it is set.
    bool closeverlangt = false;

    // The trace call of several hundred call sites: one test while no monitor window exists.
    void SQLMonitor(const QString& s, bool dummy = false) const
    {
        Q_UNUSED(dummy);
        if (ITraceMonitor* m = BaseHooks::detail::traceMonitor)
            m->prot(s);
    }
    // Lets a caller skip building an expensive trace text.
    static bool SQLMonitorAktiv() { return BaseHooks::detail::traceMonitor != nullptr; }

    // Returns whether "Anzeigen" was ticked and then sets it to b; false without a monitor.
    bool SQLMonitorGetSetAnzeige(bool b);

    void SchliesseRechtsCtrl();

    QWidget* GetHauptSkalForm();
    QObject* imagecollectionrechts();
    QObject* imagecollectionkarte();
    QObject* virtualimagelistrechts_32();
    QObject* virtualimagelistrechts_20();
    QObject* virtualimagelistrechts_16();
    QObject* virtualimagelistrechts_15();
    QObject* virtualimagelistrechts_12();
    QObject* virtualimagelistrechts_8();
    QWidget* GetHauptSplitviewRechts();
    // tr is cleared, then gets the bar's bounds when the bar exists.
    void GetHauptmenueBounds(QRect& tr);
    void GetHauptTitleBarBounds(QRect& tr);

    void HauptwinPostMessage(int msg, qintptr wp, qintptr lp);
    // The main window's answer; 0 when it does not exist.
    qintptr HauptwinSendMessage(int msg, qintptr wp, qintptr lp);
    // Posts the message to every form; the posted event owns the text.
    void MeldunganAlle(int msg, qintptr wp, qintptr lp, const QString& s);

    bool FrageEdgeNutzen();
    bool FrageEdgeInstallieren(bool speichern);

    bool SichtbarInHauptwin(QWidget*) { return false; }
    void SetSichtbarInHauptwin(QWidget*, bool) { }
    QWidget* GetSichtbarInHauptwin() { return nullptr; }
};

extern TProgrammFkt ProgrammFkt;
