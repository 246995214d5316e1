// The settings-panel controller on a recording stand-in panel.
#include "base/ToSetups.h"
#include "photos/qsl/TQSLBibliothekenControlRechtsCtrl.h"
#include "photos/qsl/TQSLRechtsPanel.h"
#include "ui/TpzBitBtn.h"
#include "ui/UiHooks.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct StandIn : TQSLRechtsPanel
{
    bool experte = false;
    QStringList elemente;
    std::vector<std::function<void()>> klicks;
    int farbe = -1, bereich = -1, ausForm = 0;
    bool neuerWert = true;

    void SetFarbNr(int f) override { farbe = f; }
    void SetExpertenmodusIndex(int i) override { bereich = i; }
    bool Expertenmodus() const override { return experte; }
    void AddStdHeader(const QString& c, const QString& u) override
    {
        elemente << QStringLiteral("H:") + c + u'|' + u;
    }
    void AddStdUeberschrift(const QString& u) override { elemente << QStringLiteral("U:") + u; }
    void AddStdAbsatz(const QString& u, const QString&) override { elemente << QStringLiteral("A:") + u; }
    void AddStdAnmerkung(const QString&) override { elemente << QStringLiteral("N"); }
    void AddStdBedeutend(const QString& t, int) override { elemente << QStringLiteral("B:") + t; }
    void AddStdInternLink(const QString& c, std::function<void()> k) override
    {
        elemente << QStringLiteral("L:") + c;
        klicks.push_back(std::move(k));
    }
    void AddStdSchalter(const QString& c, std::function<void()> k) override
    {
        elemente << QStringLiteral("S:") + c;
        klicks.push_back(std::move(k));
    }
    void AddAbsatzUmbruch() override { elemente << QStringLiteral("-"); }
    void DatenAusForm() override
    {
        ++ausForm;
        if (gebundenEQSLFotobox)
            *gebundenEQSLFotobox = neuerWert;
    }
    void ShowHinweis(const QString&) override { }
    void ShowZusatz(QWidget*) override { }
    bool IstSichtbar() const override { return true; }
};

TEST(QSLRechtsCtrl, WithoutPanelEverythingReturns)
{
    TQSLBibliothekenControlRechtsCtrl c(nullptr);
    c.EinstellungenRechts();
    c.SpeichereRechts(true);
    EXPECT_FALSE(c.DatenInitialisiert);
    EXPECT_FALSE(c.IstSichtbar());
}

TEST(QSLRechtsCtrl, FillsThePanelByExpertModeAndStoresTheSwitch)
{
    const auto alt = *ToSetups.getWeitere();
    for (bool experte : { false, true }) {
        StandIn p;
        p.experte = experte;
        TQSLBibliothekenControlRechtsCtrl c(nullptr, &p);
        c.EinstellungenRechts();
        EXPECT_EQ(p.bereich, 6);
        EXPECT_EQ(
            p.elemente.first(), QStringLiteral("H:QSL-Einstellungen|Einstellungen für QSL-Bibliotheken"));
        EXPECT_EQ(p.elemente.contains(QStringLiteral("L:Vorschaubilder aktualisieren")), experte);
        EXPECT_EQ(p.elemente.contains(QStringLiteral("U:HILFSFUNKTIONEN")), experte);
        EXPECT_EQ(p.elemente.last(), QStringLiteral("S:Programmhilfe zum Thema"));

        int hilfe = 0;
        {
            UiHooks::Scoped h(TUiHooks { .hilfe = [&](int k) { hilfe = k; } });
            p.klicks.back()();
        }
        EXPECT_EQ(hilfe, 300000001);

        p.neuerWert = !ToSetups.getWeitere()->eqslimportfotobox();
        p.gesperrt = true;
        c.SpeichereRechts(false);
        EXPECT_EQ(p.ausForm, 0); // a locked panel stores nothing
        p.gesperrt = false;
        c.SpeichereRechts(false);
        EXPECT_EQ(p.ausForm, 1);
        EXPECT_EQ(ToSetups.getWeitere()->eqslimportfotobox(), p.neuerWert);
        EXPECT_FALSE(p.gesperrt);
    }
    ToSetups.setWeitere(alt);
}

} // namespace
