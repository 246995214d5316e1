// What the main window asks of the program's services during start, while it runs and when it
// closes. The databases, tables and settings go to their services; the map window, the update,
// the picture store, the QSL libraries and the privacy dialog are reached through here until
// they exist, so the main window's sequences stay the same when they land. Tests put a recording
// fake in its place.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class IHauptwinDienste
{
public:
    // The three modules on the main tab that see keys before the main window does.
    enum class Modul { Karte, Update, QSLBibliothek };

    virtual ~IHauptwinDienste() = default;

    // --- start --------------------------------------------------------------------------------
    virtual bool Initialisiere_Datenbanken() = 0;
    // Whether the program's settings table opens.
    virtual bool TestOpenSetup() = 0;
    // The label-project field table and the current project from the settings row.
    virtual void InitProjekte() = 0;
    // The tables the maps need (label projects, point lists, prefixes, IOTA, places, pictures,
    // country information, user flags, calls).
    virtual void OeffneTabellen() = 0;
    virtual void Lesesetups() = 0;
    // Creates the map window; returns its content panel, which the main window takes in.
    virtual QWidget* ErstelleKartenfenster(QWidget* hauptwin) = 0;
    // Map colours, post-creation with the current label project, call labels.
    virtual void InitKartenfenster() = 0;
    virtual void EinlesenTextdateien() = 0;
    virtual void KarteInit() = 0;
    virtual void OeffneLocAnzeige() = 0;
    // Zoom to the whole map.
    virtual void ResetZoom() = 0;
    virtual void AktiviereKartenfenster() = 0;

    // --- after the window shows ---------------------------------------------------------------
    // Makes sure a label project exists (group and name "WJ").
    virtual void SichereLabelProjekt() = 0;
    virtual void FuelleFotoOrdner() = 0;
    virtual bool KarteWirdBewegt() = 0;
    virtual void StartePreloads() = 0;
    virtual void WandleVorschaubilder() = 0;
    // Fetches the update information file into the update folder, then calls fertig (GUI thread).
    virtual void HoleUpdateInfo(std::function<void()> fertig) = 0;
    // The size of the program's own file; 0 when unknown.
    virtual qint64 ProgrammGroesse() = 0;

    // --- while running ------------------------------------------------------------------------
    // Clicks the map window's main-toolbar button of this name.
    virtual void KlickeToolbar(const QString& button) = 0;
    // The map window's HideAll: back to the map page.
    virtual void KarteHideAll() = 0;
    // Lets the map window's left tool bar size its pictures to the monitor and the main
    // window's present height.
    virtual void CheckChangeToolbarHoehe() = 0;
    // Removes the update page from the main tab; true when it was there.
    virtual bool EntferneUpdateSeite() = 0;
    virtual void ZeigeUpdateSeite() = 0;
    virtual void Optionen(QWidget* owner) = 0;
    virtual void Datenschutz() = 0;
    virtual void ImportAusAlterVersion(QWidget* owner) = 0;
    virtual void ZeigeInfo(QWidget* owner) = 0;
    virtual void ZeigeHilfe(int thema) = 0;
    // The module's key handler; sets key to 0 when it took the key.
    virtual void KeyDown(Modul modul, int& key, Qt::KeyboardModifiers shift) = 0;
    virtual void KeyUp(Modul modul, int& key, Qt::KeyboardModifiers shift) = 0;

    // --- close, in this order -----------------------------------------------------------------
    // Takes the content panel back and closes the map window.
    virtual void KartenfensterZurueck(QWidget* inhalt) = 0;
    virtual void KarteDeInit() = 0;
    virtual void FreigebenLabelProjekt() = 0;
    virtual void SchliesseProjektUndSetup() = 0;
    virtual void Schreibesetups() = 0;
    virtual void FreigebenKartenfenster() = 0;
    virtual void SchliesseTabellen() = 0;
    virtual void Schliesse_Datenbanken() = 0;
};
