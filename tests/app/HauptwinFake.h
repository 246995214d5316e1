// A recording stand-in for the main window's services: every call lands in a list, the answers
// and the key handling are set by the test.
#pragma once

#include "app/IHauptwinDienste.h"
#include "app/TStartWinCtrl.h"

#include <QLabel>
#include <QStringList>
#include <set>

// Most overrides log their own name through rufe, so a test can compare a whole call sequence with
// one list. Some calls stay out of aufrufe on purpose: KlickeToolbar and ZeigeHilfe fill lists of
// their own, HoleUpdateInfo only counts, and KarteWirdBewegt, ProgrammGroesse and
// EntferneUpdateSeite answer without a trace. Adding rufe to one of these could break the exact
// comparisons in the tests.
class HauptwinFake : public IHauptwinDienste
{
public:
    QStringList aufrufe;
    // The start window's line at each call, where a start window exists.
    QStringList startzeilen;
    bool datenbankOk = true;
    bool setupOk = true;
    bool updateSeite = false;
    // Modules in this set take every key: KeyDown and KeyUp set the key to 0 for them.
    std::set<Modul> nehmenTaste;
    QList<int> hilfe;
    QStringList toolbar;
    int updateAnfragen = 0;

    // startzeilen can be shorter than aufrufe, because a line is added only while a start window
    // exists. An entry reads "KarteInit=...", the call's name followed by the text of Zeile1 at
    // that moment.
    void rufe(const QString& s)
    {
        aufrufe << s;
        if (GlobStartWinCtrl && GlobStartWinCtrl->StartWinForm())
            startzeilen << s + u'=' + GlobStartWinCtrl->StartWinForm()->Zeile1->text();
    }

    bool Initialisiere_Datenbanken() override
    {
        rufe(QStringLiteral("Initialisiere_Datenbanken"));
        return datenbankOk;
    }
    bool TestOpenSetup() override
    {
        rufe(QStringLiteral("TestOpenSetup"));
        return setupOk;
    }
    void InitProjekte() override { rufe(QStringLiteral("InitProjekte")); }
    void OeffneTabellen() override { rufe(QStringLiteral("OeffneTabellen")); }
    void Lesesetups() override { rufe(QStringLiteral("Lesesetups")); }
    // The label is a child of hauptwin, so Qt deletes it with the window unless
    // KartenfensterZurueck has deleted it before.
    QWidget* ErstelleKartenfenster(QWidget* hauptwin) override
    {
        rufe(QStringLiteral("ErstelleKartenfenster"));
        auto* l = new QLabel(QStringLiteral("Karte"), hauptwin);
        l->setObjectName(QStringLiteral("pform"));
        return l;
    }
    void InitKartenfenster() override { rufe(QStringLiteral("InitKartenfenster")); }
    void EinlesenTextdateien() override { rufe(QStringLiteral("EinlesenTextdateien")); }
    void KarteInit() override { rufe(QStringLiteral("KarteInit")); }
    void OeffneLocAnzeige() override { rufe(QStringLiteral("OeffneLocAnzeige")); }
    void ResetZoom() override { rufe(QStringLiteral("ResetZoom")); }
    void AktiviereKartenfenster() override { rufe(QStringLiteral("AktiviereKartenfenster")); }
    void SichereLabelProjekt() override { rufe(QStringLiteral("SichereLabelProjekt")); }
    void FuelleFotoOrdner() override { rufe(QStringLiteral("FuelleFotoOrdner")); }
    bool KarteWirdBewegt() override { return false; }
    void StartePreloads() override { rufe(QStringLiteral("StartePreloads")); }
    void WandleVorschaubilder() override { rufe(QStringLiteral("WandleVorschaubilder")); }
    // The callback runs before this method returns, so a test can check the result directly after
    // the call without an event loop.
    void HoleUpdateInfo(std::function<void()> fertig) override
    {
        ++updateAnfragen;
        fertig();
    }
    qint64 ProgrammGroesse() override { return 1000; }
    void KlickeToolbar(const QString& button) override { toolbar << button; }
    void KarteHideAll() override { rufe(QStringLiteral("KarteHideAll")); }
    void CheckChangeToolbarHoehe() override { rufe(QStringLiteral("CheckChangeToolbarHoehe")); }
    // Answers true at most once for each time a test sets updateSeite, since the exchange resets
    // it.
    bool EntferneUpdateSeite() override { return std::exchange(updateSeite, false); }
    void ZeigeUpdateSeite() override { rufe(QStringLiteral("ZeigeUpdateSeite")); }
    void Optionen(QWidget*) override { rufe(QStringLiteral("Optionen")); }
    void Datenschutz() override { rufe(QStringLiteral("Datenschutz")); }
    void ImportAusAlterVersion(QWidget*) override { rufe(QStringLiteral("Import")); }
    void ZeigeInfo(QWidget*) override { rufe(QStringLiteral("Info")); }
    void ZeigeHilfe(int thema) override { hilfe << thema; }
    // The call is logged before the key is taken, so the module that takes it still appears in the
    // list. The name ends in the enum's number, as in "KeyDown0".
    void KeyDown(Modul modul, int& key, Qt::KeyboardModifiers) override
    {
        rufe(QStringLiteral("KeyDown%1").arg(int(modul)));
        if (nehmenTaste.count(modul))
            key = 0;
    }
    void KeyUp(Modul modul, int& key, Qt::KeyboardModifiers) override
    {
        rufe(QStringLiteral("KeyUp%1").arg(int(modul)));
        if (nehmenTaste.count(modul))
            key = 0;
    }
    // Takes ownership of inhalt. Deleting a widget also removes it from its parent, so the main
    // window does not delete it a second time.
    void KartenfensterZurueck(QWidget* inhalt) override
    {
        rufe(QStringLiteral("KartenfensterZurueck"));
        delete inhalt;
    }
    void KarteDeInit() override { rufe(QStringLiteral("KarteDeInit")); }
    void FreigebenLabelProjekt() override { rufe(QStringLiteral("FreigebenLabelProjekt")); }
    void SchliesseProjektUndSetup() override { rufe(QStringLiteral("SchliesseProjektUndSetup")); }
    void Schreibesetups() override { rufe(QStringLiteral("Schreibesetups")); }
    void FreigebenKartenfenster() override { rufe(QStringLiteral("FreigebenKartenfenster")); }
    void SchliesseTabellen() override { rufe(QStringLiteral("SchliesseTabellen")); }
    void Schliesse_Datenbanken() override { rufe(QStringLiteral("Schliesse_Datenbanken")); }
};
