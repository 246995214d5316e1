// The update page as a module of the main tab: shows it on the map window's update tab sheet,
// takes it down with the map window's pages and passes the main window's keys to it. The map
// window tells the module where the page goes through MapSeite.
#pragma once

#include "web/WebHooks.h"

#include <Qt>

#include <functional>

class QObject;
class QWidget;

class TDKModulUpdateFkt
{
public:
    // What the module needs of the map window.
    struct MapSeite
    {
        std::function<void()> HideAll; // hides every page of the map window (also the update page)
        std::function<QWidget*()> Tab; // the tab sheet "tabUpdateverwaltung"
        std::function<void(QWidget*)> ZeigeTab; // brings that tab sheet to the front
        std::function<void()> NachZeigen; // the main window enables its home-page menu entry
    };
    void setMapSeite(MapSeite m) { m_map = std::move(m); }
    // The update page controller the engine makes, for the main window's services to install.
    static TWebHooks Hooks();

    // Shows the page (a page that is up is replaced). schnellschalter is not passed on.
    void ZeigeAufHaupttab(bool schnellschalter, QWidget* hauptfenster);
    bool HideHaupttab();
    void afterdpichange();
    void DoFormKeyDownHaupttab(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DoFormKeyUpHaupttab(QObject*, int&, Qt::KeyboardModifiers) { }
    bool DoFormInitRechtsCtrlHaupttab();
    bool DoFormSpeichereRechtsCtrlHaupttab(bool onclose_oder_neuaufbau);

private:
    MapSeite m_map;
};

extern TDKModulUpdateFkt DKModulUpdateFkt;
