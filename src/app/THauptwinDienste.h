// The program's own answers to the main window: the databases, tables and settings through their
// services; the map window draws the maps with the current logbook's QSOs and hosts the update
// page; options and privacy dialog store what they confirm at once. The start steps with nothing
// to do here (text files, locator display, preview pictures) are empty.
#pragma once

#include "app/IHauptwinDienste.h"
#include "app/TImportAltVersion.h"
#include "app/Tmv4containerform.h"
#include "db/DbEnums.h"
#include "radio/SetupsPersistenzHooks.h"

#include <QPointer>
#include <functional>
#include <memory>

class TdbProject;
class TdbwebUpdate;
class QWidget;

class THauptwinDienste : public IHauptwinDienste
{
public:
    THauptwinDienste();
    ~THauptwinDienste() override;

    bool Initialisiere_Datenbanken() override;
    bool TestOpenSetup() override;
    void InitProjekte() override;
    void OeffneTabellen() override;
    void Lesesetups() override;
    QWidget* ErstelleKartenfenster(QWidget* hauptwin) override;
    void InitKartenfenster() override;
    void EinlesenTextdateien() override { }
    void KarteInit() override;
    void OeffneLocAnzeige() override { }
    void ResetZoom() override;
    void AktiviereKartenfenster() override;

    void SichereLabelProjekt() override;
    void FuelleFotoOrdner() override;
    bool KarteWirdBewegt() override;
    void StartePreloads() override;
    void WandleVorschaubilder() override { }
    void HoleUpdateInfo(std::function<void()> fertig) override;
    qint64 ProgrammGroesse() override;

    void KlickeToolbar(const QString& button) override;
    void KarteHideAll() override;
    void CheckChangeToolbarHoehe() override;
    bool EntferneUpdateSeite() override;
    void ZeigeUpdateSeite() override;
    void Optionen(QWidget* owner) override;
    // The privacy dialog without the consent part: only the three settings change.
    void Datenschutz() override;
    void ImportAusAlterVersion(QWidget* owner) override;
    void ZeigeInfo(QWidget* owner) override;
    void ZeigeHilfe(int thema) override;
    void KeyDown(Modul modul, int& key, Qt::KeyboardModifiers shift) override;
    void KeyUp(Modul modul, int& key, Qt::KeyboardModifiers shift) override;

    void KartenfensterZurueck(QWidget* inhalt) override;
    void KarteDeInit() override;
    void FreigebenLabelProjekt() override;
    void SchliesseProjektUndSetup() override;
    void Schreibesetups() override;
    void FreigebenKartenfenster() override;
    void SchliesseTabellen() override;
    void Schliesse_Datenbanken() override;

    // The help page of a topic: "<topic>.html" in the folder "hilfe/" of the data folder.
    static QString HilfeSeite(int thema);

    // The map window's layer switches, which the settings row starts and keeps.
    const SetupsPersistenzHooks::Ebenen& Ebenen() const { return m_ebenen; }
    void setEbenen(const SetupsPersistenzHooks::Ebenen& e);
    // The map window from its creation until the main window frees it.
    Tmv4containerform* Kartenfenster() const { return m_form; }
    // Ends the program with an exit code after the main window ran its close sequence; tests
    // record the code instead.
    static std::function<void(int code)>& ProgrammBeenden();
    // The privacy question at start; true when the user agrees (or agreed before).
    static std::function<bool()>& DatenschutzFrage();
    // The map's own logbook project (linked sibling logbook or a read logbook file).
    TdbProject* LabelProjekt() const { return m_dbLabel.get(); }
    // The tables the import from version 4 copies into: the user flags; the picture store's
    // tables convert the copied files when that store first opens them.
    static TImportAltVersion::Tabellen ImportTabellen();
    // A fresh settings table starts with the program's defaults: the row is made from them.
    static bool SetupZeileVorhanden();

private:
    void installiereHooks();
    // Tells the update module where its page goes: the map window's update tab sheet.
    void verbindeUpdateSeite();
    void entferneHooks();

    std::unique_ptr<TdbProject> m_dbLabel;
    // The settings table passed its test, and the row was read: only then is it written back, so
    // a row that could not be read is never replaced by defaults.
    bool m_setupOk = false;
    bool m_setupsGelesen = false;
    // The world map with political colouring, until the map window keeps its own switches.
    SetupsPersistenzHooks::Ebenen m_ebenen { .pol = true };
    QPointer<Tmv4containerform> m_form;
    // The main window the map window was made for: the update page's owner.
    QPointer<QWidget> m_hauptwin;
    // The version check's web source; its transfer runs on after HoleUpdateInfo returns.
    std::unique_ptr<TdbwebUpdate> m_webUpdate;
    // The guards of the hooks installiereHooks installed; null while none are installed.
    struct InstallierteHooks;
    std::unique_ptr<InstallierteHooks> m_hooks;
};
