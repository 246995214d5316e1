#include "photos/qsl/TQSLBibliothekenControlRechtsCtrl.h"

#include "base/ToSetups.h"
#include "photos/qsl/TQSLKarten.h"
#include "photos/qsl/TQSLRechtsPanel.h"
#include "ui/TpzBitBtn.h"
#include "ui/UiHooks.h"
#include "ui/enumFarbNr.h"

#include <QPushButton>

namespace {
constexpr int HilfeUnten = 1;
}

TQSLBibliothekenControlRechtsCtrl::TQSLBibliothekenControlRechtsCtrl(
    TQSLKarten* owner, TQSLRechtsPanel* panel)
    : RechtsOwner(owner)
    , m_panel(panel)
{ }

void TQSLBibliothekenControlRechtsCtrl::EinstellungenRechts()
{
    if (!m_panel)
        return;
    TQSLRechtsPanel& p = *m_panel;
    DatenInitialisiert = true;
    RechtsRec.EQSLFotobox = ToSetups.getWeitere()->eqslimportfotobox();
    p.gebundenEQSLFotobox = &RechtsRec.EQSLFotobox;
    p.SetFarbNr(eFarbNrKarten);
    p.SetExpertenmodusIndex(6);
    p.AddStdHeader(QStringLiteral("QSL-Einstellungen"), QStringLiteral("Einstellungen für QSL-Bibliotheken"));
    if (p.Expertenmodus()) {
        p.AddAbsatzUmbruch();
        p.AddStdUeberschrift(QStringLiteral("Funktionen zum Laden der Bilder").toUpper());
    }
    p.AddStdAbsatz(QStringLiteral("Scans"),
        QStringLiteral(
            "Scans können manuell über den Schalter unter der Scans-Bilderliste geladen werden. Alle anderen "
            "Bilder werden in DRASKEL hinzugefügt."));
    if (p.Expertenmodus()) {
        p.AddAbsatzUmbruch();
        p.AddStdUeberschrift(QStringLiteral("Hilfsfunktionen").toUpper());
        p.AddAbsatzUmbruch();
        p.AddStdAnmerkung(
            QStringLiteral("Falls Scan-Vorschaubilder nicht korrekt angezeigt werden, kann man mit dem "
                           "folgenden Link diese neu erstellen."));
        p.AddStdInternLink(QStringLiteral("Vorschaubilder aktualisieren"), [this] {
            if (RechtsOwner)
                RechtsOwner->lVorschaubilderClick();
        });
    }
    p.AddStdBedeutend(QStringLiteral("weitere Hilfe"), HilfeUnten);
    p.AddStdSchalter(QStringLiteral("Programmhilfe zum Thema"), [] { UiHooks::zeigeHilfe(300000001); });
}

void TQSLBibliothekenControlRechtsCtrl::SpeichereRechts(bool)
{
    if (!m_panel || m_panel->gesperrt || m_panel->inDateninForm || !DatenInitialisiert)
        return;
    m_panel->gesperrt = true;
    m_panel->DatenAusForm();
    auto w = *ToSetups.getWeitere();
    w.seteqslimportfotobox(RechtsRec.EQSLFotobox);
    ToSetups.setWeitere(w);
    if (RechtsOwner)
        RechtsOwner->initOrdner(true);
    m_panel->gesperrt = false;
}

void TQSLBibliothekenControlRechtsCtrl::ShowHinweisRechts(const QString& s)
{
    if (m_panel)
        m_panel->ShowHinweis(s);
}

void TQSLBibliothekenControlRechtsCtrl::ShowZusatzRechts(QWidget* c)
{
    if (!m_panel)
        return;
    if (qobject_cast<TpzBitBtn*>(c))
        m_panel->SetFarbNr(eFarbNrKarten);
    m_panel->ShowZusatz(c);
}

bool TQSLBibliothekenControlRechtsCtrl::IstSichtbar() const
{
    return m_panel && m_panel->IstSichtbar();
}
