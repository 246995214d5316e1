// What the second container form needs of the map window that hosts it: the main map, the panels
// it moves the form's parts into, its page control, its switches and redraw, and the web-link
// panel. The map window lives in a higher layer and implements this; tests implement a recording
// fake. Every operation has a harmless default, so a host implements only what it has.
#pragma once

#include "platform/TColor.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>

class QListWidgetItem;
class TKarteallInterface;
class TdbFoto;
class Tmv4containerform2;

// The pages of the map window's page control.
enum class eKartenSeite {
    Karte,
    Landinfo,
    Web,
    Browser2,
    Browser3,
    Browser4,
    Browser5,
    Update,
    Bilder,
};

class IKartenfenster
{
public:
    IKartenfenster();
    virtual ~IKartenfenster();
    IKartenfenster(const IKartenfenster&) = delete;
    IKartenfenster& operator=(const IKartenfenster&) = delete;

    // The map window itself; named controls (web-link panel, labels) are found below it.
    virtual QWidget* fenster() { return nullptr; }
    // The main map (none while the window has no map).
    virtual TKarteallInterface* Karte() { return nullptr; }
    // The panel that receives the floating search panels.
    virtual QWidget* pform() { return nullptr; }
    // The panel under the map picture, and the map panel around it.
    virtual QWidget* panelKarteUntergrund() { return nullptr; }
    virtual QWidget* panelrechtskarte() { return nullptr; }
    // The title colour of the information boxes (the pen of the position-details shape).
    virtual TColor boxFarbe() { return 0x00804000; }

    // Hides the web-link panel, all side lists and panels, shows the map page, releases the
    // toolbar buttons and resets the zoom.
    virtual void HideAll() { }
    // Closes a side list: removes the position marker and the shown locators, hides all side
    // panels and lays the map out again.
    virtual void BrowClose() { }
    // Lays the map panel out again.
    virtual void panelrechtskarteResize() { }
    // Opens the prefix list from the window's toolbar.
    virtual void MenueDXCCClick() { }
    virtual void UpdateThumb() { }
    virtual void WebWeg() { }
    // World map (true) or Germany map, without drawing.
    virtual void SetBtnWeltDL(bool welt) { Q_UNUSED(welt); }
    // Redraws the main map in full.
    virtual void zeichneallewj() { }
    // Ends the statistics display of the map (the statistics panel closed).
    virtual void StatistikClose() { }
    // The settings side panel after a logbook change, and its refresh.
    virtual void RechtsNachLogAendern() { }
    virtual void AktualisiereRechts() { }
    // Draws the drop shadow of a search panel's background (none: not made yet).
    virtual void DrawSchattenMV6(QWidget* hintergrund) { Q_UNUSED(hintergrund); }
    // The locator-grid and degree-grid layer switches, without drawing.
    virtual void setGitterSchalter(bool locator, bool gradnetz)
    {
        Q_UNUSED(locator);
        Q_UNUSED(gradnetz);
    }
    // The top-left corner of an information box of that size beside the map's shown position.
    virtual QPoint GetLandinfoXYEnd(int breite, int hoehe, bool landgrenzen, int abstand);

    // The page control.
    virtual eKartenSeite aktiveSeite() { return eKartenSeite::Karte; }
    virtual void setAktiveSeite(eKartenSeite s) { Q_UNUSED(s); }
    // Whether a page shows in the tab row.
    virtual void setSeiteSichtbar(eKartenSeite s, bool sichtbar)
    {
        Q_UNUSED(s);
        Q_UNUSED(sichtbar);
    }
    virtual void setSeitenTitel(eKartenSeite s, const QString& titel)
    {
        Q_UNUSED(s);
        Q_UNUSED(titel);
    }
    virtual QSize seitenGroesse() { return {}; }

    // The toolbar buttons of the call and the prefix search.
    virtual bool menuecallDown() { return false; }
    virtual bool menueprefixDown() { return false; }

    // The web-link panel: its remembered visibility, and its layout below the information panel.
    virtual void setPanelwebmv6vis(bool b) { Q_UNUSED(b); }
    virtual void positionpanelwebmv6() { }
    // A named control of the window (web-link panel parts); default: found by object name.
    virtual QWidget* kontrolle(const QString& name)
    {
        QWidget* f = fenster();
        return f ? f->findChild<QWidget*>(name) : nullptr;
    }

    // ---- for the map and program settings of the side panel ----
    // Its switches, projection box, photo galleries and world/Germany buttons are found by name
    // (kontrolle); these are the rest.
    // The second container form with the statistics panel; none while the window has none.
    virtual Tmv4containerform2* containerform2() { return nullptr; }
    // Checks the world (true) or Germany map button and switches the map as its handler does.
    virtual void waehleKarte(bool welt) { Q_UNUSED(welt); }
    // Prints the current map as the window's print button does.
    virtual void drucken() { }

    // The picture list of the last search and the click on one of its pictures.
    virtual TdbFoto* DBFPrefixListe() { return m_fotos.get(); }
    virtual void setDBFPrefixListe(std::unique_ptr<TdbFoto> f);
    virtual void calltlvondblclick(QListWidgetItem* item) { Q_UNUSED(item); }

    // ---- the window's two image lists of its picture strips (prefix list, information boxes) ----
    // Preview sizes in the stored thumbnails' proportions (137 x 95): the large ones for icon
    // views, two abreast in the 240-pixel photo box, the small ones for the other views.
    static constexpr QSize imgPrefixliste { 72, 50 };
    static constexpr QSize imgPrefixlisteklein { 36, 25 };

private:
    std::unique_ptr<TdbFoto> m_fotos;
};
