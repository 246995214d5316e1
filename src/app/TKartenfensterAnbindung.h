// Joins the map window and its second container form. The form sits in a lower layer and sees
// the window only as its host interface; this class is that host over the real window and at the
// same time the window's view of the form: it owns the form, forwards the window's life-cycle
// calls and hands out the form's panels by name. The window makes one through its default
// factory and frees it first in its teardown. GUI thread only.
#pragma once

#include "app/Imv4containerform2.h"
#include "app/container/IKartenfenster.h"
#include "map/TKarteAnsicht.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>

class Tmv4containerform;
class Tmv4containerform2;

class TKartenfensterAnbindung : public IKartenfenster, public Imv4containerform2
{
public:
    explicit TKartenfensterAnbindung(Tmv4containerform& fenster);
    ~TKartenfensterAnbindung() override;

    // The adapter behind a map window's second form; none while the window has another or none.
    static TKartenfensterAnbindung* von(Tmv4containerform& fenster);
    Tmv4containerform2* form2() const { return m_form2.get(); }

    // ---- the host, over the map window ----
    QWidget* fenster() override;
    TKarteallInterface* Karte() override;
    QWidget* pform() override;
    QWidget* panelKarteUntergrund() override;
    QWidget* panelrechtskarte() override;
    void HideAll() override;
    void BrowClose() override;
    void panelrechtskarteResize() override;
    void MenueDXCCClick() override;
    void StatistikClose() override;
    void SetBtnWeltDL(bool welt) override;
    void zeichneallewj() override;
    void DrawSchattenMV6(QWidget* hintergrund) override;
    void setGitterSchalter(bool locator, bool gradnetz) override;
    QPoint GetLandinfoXYEnd(int breite, int hoehe, bool landgrenzen, int abstand) override;
    eKartenSeite aktiveSeite() override;
    void setAktiveSeite(eKartenSeite s) override;
    void setSeiteSichtbar(eKartenSeite s, bool sichtbar) override;
    void setSeitenTitel(eKartenSeite s, const QString& titel) override;
    QSize seitenGroesse() override;
    bool menuecallDown() override;
    bool menueprefixDown() override;
    void setPanelwebmv6vis(bool b) override;
    void positionpanelwebmv6() override;
    // The window's hosted panel may live in the main window: its controls are looked for there.
    QWidget* kontrolle(const QString& name) override;
    // For the settings side panel: the second form, the map switch and the print button.
    Tmv4containerform2* containerform2() override { return m_form2.get(); }
    void waehleKarte(bool welt) override;
    void drucken() override;
    void RechtsNachLogAendern() override;

    // ---- the second form, as the map window calls it ----
    void PostFormCreate2(TdbProject* dbProjectZeichneQSOs) override;
    void Setaktiv2(bool b) override;
    void FormClose2() override;
    void DoFormCloseOderHide2() override;
    void PreFormDestroy2() override;
    void pages2Change() override;
    void pages2Changing(bool& erlaubt) override;
    void preZeichnealle2() override;
    void postZeichnealle2() override;
    QWidget* panel(const QString& name) override;
    void HideAll2() override;
    void setProjekt2(TdbProject* p) override;
    bool LogbuchGewechselt2() override;
    bool LogLoslassen2() override;
    bool SchliesseInfobox(bool pfeilEntfernen) override;
    bool SchliesseAnsicht() override;
    // The three search panels; the side lists open through their own controllers.
    bool CheckClose(const QString& ansicht, bool schliessen) override;
    void Open(const QString& ansicht, QPoint pos) override;
    void setKeinscroll(bool b) override;
    void ListeGeoeffnet() override;
    void setScrollstop(bool b) override;
    bool OrteBearbeitbar(bool welt) override;
    void ZeigeOrt(bool welt, int nr) override;
    bool NeuerOrtBeiKlick(int x, int y) override;
    void AnpassungPrefixliste(TdbPrefix* dbPrefix) override;
    // A picture of the photo box's list: the viewer from that picture on.
    void calltlvondblclick(QListWidgetItem* item) override;
    void BrowPrefixBrowDoppelKlick() override;

private:
    QWidget* seite(eKartenSeite s) const;

    Tmv4containerform& m_fenster;
    std::unique_ptr<Tmv4containerform2> m_form2;
    QHash<QString, QPointer<QWidget>> m_panels;
    // The view of the main map's last drawing: the view its boxes and bubbles were put on.
    TKarteAnsicht m_gezeichnet;
};
