// What the map window needs of the second container form (side lists, search panels, web tabs,
// info pictures). The map window creates it at most once through the factory and forwards its
// life-cycle calls; without a factory there is no second form and those calls do nothing.
#pragma once

#include <QPoint>
#include <QString>

class QWidget;
class TdbPrefix;
class TdbProject;
class Tmv4containerform;

class Imv4containerform2
{
public:
    virtual ~Imv4containerform2() = default;

    virtual void PostFormCreate2(TdbProject* dbProjectZeichneQSOs) = 0;
    virtual void Setaktiv2(bool b) = 0;
    // Stops its prefix-list scroll timer when the map window closes.
    virtual void FormClose2() = 0;
    virtual void DoFormCloseOderHide2() = 0;
    virtual void PreFormDestroy2() = 0;
    virtual void pages2Change() = 0;
    virtual void pages2Changing(bool& erlaubt) = 0;
    // Before the main map draws: a box it shows goes when the map moves under it.
    virtual void preZeichnealle2() = 0;
    virtual void postZeichnealle2() = 0;
    // One of its panels by name (the search panels, the side-list and web-tab panels); nullptr
    // when it has none of that name. The map window moves these into its own areas.
    virtual QWidget* panel(const QString& name) = 0;

    // The reference-data views by name: "DXCC", "IOTA", "Lighthouse", "OrteWelt", "OrteDL",
    // "Call", "Prefix", "Locator", "Statistik". With schliessen the view is closed when it is
    // visible and true reported; without, the view's data access is only made ready again.
    virtual bool CheckClose(const QString& ansicht, bool schliessen)
    {
        (void)ansicht;
        (void)schliessen;
        return false;
    }
    // Opens the view; a search panel stands at pos (coordinates of the map window's hosted panel).
    virtual void Open(const QString& ansicht, QPoint pos)
    {
        (void)ansicht;
        (void)pos;
    }
    // Keeps the side lists from scrolling to the map's position while a view opens.
    virtual void setKeinscroll(bool b) { (void)b; }
    // The opening of a side list is over: what its own positioning started is dropped, and the
    // user's next pick moves the map.
    virtual void ListeGeoeffnet() { }
    // Whether the world (welt) or German places list is open in its edit state, so a place name
    // may be picked up from the map.
    virtual bool OrteBearbeitbar(bool welt)
    {
        (void)welt;
        return false;
    }
    // Positions the places list on the place with that record number.
    virtual void ZeigeOrt(bool welt, int nr)
    {
        (void)welt;
        (void)nr;
    }
    // The map window switched between world and Germany map while a place list is shown: the
    // pending map jump of the lists is dropped.
    virtual void setScrollstop(bool b) { (void)b; }
    // A left click on the map while a place list waits for a new place: true when it was taken.
    virtual bool NeuerOrtBeiKlick(int x, int y)
    {
        (void)x;
        (void)y;
        return false;
    }
    // After a click on a prefix label: opens the prefix list when hidden and, given the prefix
    // table standing on the label's record, shows that entity.
    virtual void AnpassungPrefixliste(TdbPrefix* dbPrefix) { (void)dbPrefix; }
    // Shows the prefix list's current entity as a double click does.
    virtual void BrowPrefixBrowDoppelKlick() { }
    // Hides its side lists, search panels, statistics and web pages.
    virtual void HideAll2() { }
    // The map's logbook project is now p: the statistics view evaluates it from then on.
    virtual void setProjekt2(TdbProject* p) { (void)p; }
    // The map's logbook was read anew. True when the statistics view is shown: it has then
    // rebuilt its lists, counted the new logbook and redrawn the map.
    virtual bool LogbuchGewechselt2() { return false; }
    // Before the map's logbook is read anew or its project goes: the statistics view lets go of
    // the log table it lists. True when it held one.
    virtual bool LogLoslassen2() { return false; }
    // Takes its information box off the map (with pfeilEntfernen its arrow out of the map
    // picture too); true when one was shown.
    virtual bool SchliesseInfobox(bool pfeilEntfernen)
    {
        (void)pfeilEntfernen;
        return false;
    }
    // Closes the view it shows (side list, search panel, statistics) as that view's close button
    // does; true when one was open.
    virtual bool SchliesseAnsicht() { return false; }
};
