// Refreshing the panel from the form's declarations (rebuilding only when they changed),
// preloading a closed panel, closing with storing, and the element list with its snapshot.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "ui/sidepanel/RechtsCtrlHilfen.h"

#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "ui/TpzForm.h"
#include "ui/sidepanel/TRechtsForm.h"
#include "ui/sidepanel/TRechtsSplitView.h"

#include <QApplication>
#include <optional>

using namespace RechtsHilfe;

namespace {
// Resets a flag on every way out.
struct FlagZurueck
{
    bool& f;
    ~FlagZurueck() { f = false; }
};
} // namespace

void TRechtsCtrlBasis::LeereArr(bool alt)
{
    if (alt) {
        altarr.clear();
        return;
    }
    arr.clear();
    arr.emplace_back();
}

void TRechtsCtrlBasis::SichereArr()
{
    // Plain copies: the edit-grid values travel with the element, so the snapshot owns its own.
    altarr = arr;
}

bool TRechtsCtrlBasis::ArrGeaendert() const
{
    if (arr.size() != altarr.size())
        return true;
    for (size_t i = 0; i < arr.size(); ++i) {
        const TRechtsCtrlRec& a = arr[i];
        const TRechtsCtrlRec& b = altarr[i];
        if (a.wo != b.wo || a.VarAdresse() != b.VarAdresse() || a.vartype != b.vartype
            || a.maxlaenge != b.maxlaenge || a.Feldtyp != b.Feldtyp || a.Caption != b.Caption
            || a.Layout != b.Layout || a.Feldattribut != b.Feldattribut || a.enabled != b.enabled
            || a.visible != b.visible || a.Imagename_inaktiv != b.Imagename_inaktiv || a.Zusatz != b.Zusatz)
            return true;
    }
    return false;
}

void TRechtsCtrlBasis::Clear()
{
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Clear in"));
    for (int s = 1; s <= RechtsCtrlSektionen; ++s)
        ErstelleSektionInner(s);
    for (auto& i : m_index)
        i.clear();
    aktEbene.fill(0);
    LeereArr(false);
    erstgruppe.fill(nullptr);
    gruppenintern.clear();
    m_aktGruppe = 0;
    hauptUeberschrift.clear();
    hauptUeberschriftKurz.clear();
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Clear out"));
}

namespace {
void ErstelltUebernehmen(std::vector<TRechtsCtrlRec>& arr, const std::vector<TRechtsCtrlRec>& altarr)
{
    for (size_t i = 0; i < arr.size() && i < altarr.size(); ++i)
        arr[i].Erstellt = altarr[i].Erstellt;
}
} // namespace

bool TRechtsCtrlBasis::IstOffen() const
{
    if (!Form_SplitViewRechts)
        return false;
    return Form_SplitViewRechts->Opened() || (ExternForm && ExternForm->isVisible());
}

void TRechtsCtrlBasis::Aktualisieren(bool speichern, bool oeffnen, bool erzwingen)
{
    if (gesperrt || inaufbau)
        return;
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Aktualisieren (speichern:%1)").arg(JaNein(speichern)));
    inaufbau = true;
    {
        FlagZurueck z { inaufbau };
        // Drawing of the content stays off from the first step that changes it to the end.
        std::optional<Sperre> sperre;
        auto sperren = [&](const char* tag) {
            if (!sperre)
                sperre.emplace(*this, Form_SplitViewRechtsInner, QString::fromLatin1(tag));
        };
        if (speichern) {
            if (!(Form_SplitViewRechts && (Form_SplitViewRechts->Opened() || oeffnen)) && !oeffnen) {
                inaufbau = false;
                Preload();
                return;
            }
            if (Form_SplitViewRechts) {
                DatenAusForm();
                sperren("RechtsCtrl.Aktualisieren 1 (Form_SplitViewRechtsInner)");
                ownerform->DoFormSpeichereRechtsCtrl(true);
            }
        }
        LeereArr(false);
        aktEbene.fill(0);
        ownerform->DoFormInitRechtsCtrl();
        const bool changed = ArrGeaendert();
        if (changed || erzwingen)
            Clear();
        else
            ErstelltUebernehmen(arr, altarr);
        bool shown = oeffnen;
        if (!shown)
            shown = Form_SplitViewRechts && Form_SplitViewRechts->Opened();
        if (!shown)
            shown = ExternForm && ExternForm->isVisible();
        // Mode 2 shows modally: build before the window opens.
        const uint8_t modus = Form_SplitViewRechts ? istMinMax : ToSetups.getWeitere()->Rechts_MinMax();
        const bool extern2 = shown && modus == 2;
        Show(changed, shown && !extern2);
        if (changed || erzwingen) {
            sperren("RechtsCtrl.Aktualisieren 2 (Form_SplitViewRechtsInner)");
            aktEbene.fill(0);
            ownerform->DoFormInitRechtsCtrl();
            Aufbau(-1, nullptr, false);
            SichereArr();
            ProgrammFkt.SQLMonitor(QStringLiteral("TRechtsCtrlBasis.Aktualisieren geaendert vor Layout"));
            DatenInForm(nullptr);
            Layout(-1, nullptr, nullptr);
            ProgrammFkt.SQLMonitor(QStringLiteral("TRechtsCtrlBasis.Aktualisieren geaendert nach Layout"));
        } else {
            ErstelltUebernehmen(arr, altarr);
            sperren("RechtsCtrl.Aktualisieren 3 (Form_SplitViewRechtsInner)");
            DatenInForm(nullptr);
            Layout(-1, nullptr, nullptr);
            zieltagzurueck = 0;
            GruppenSchalterZurueckOnClick(nullptr);
        }
        if (Form_SplitViewRechtsInner)
            Form_SplitViewRechtsInner->resize(
                Form_SplitViewRechtsInner->width() + 1, Form_SplitViewRechtsInner->height());
        sperre.reset();
        ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Aktualisieren nach Dateninform"));
        if (extern2)
            Show(false, true);
    }
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Aktualisieren out"));
}

void TRechtsCtrlBasis::Preload()
{
    if (gesperrt || inaufbau)
        return;
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Preload in"));
    inaufbau = true;
    {
        FlagZurueck z { inaufbau };
        LeereArr(false);
        aktEbene.fill(0);
        ownerform->DoFormInitRechtsCtrl();
        const bool changed = ArrGeaendert();
        if (changed)
            Clear();
        else
            ErstelltUebernehmen(arr, altarr);
        Show(changed, false);
        if (changed) {
            aktEbene.fill(0);
            ownerform->DoFormInitRechtsCtrl();
            Aufbau(-1, nullptr, false);
            SichereArr();
            Layout(-1, nullptr, nullptr);
        } else {
            ErstelltUebernehmen(arr, altarr);
        }
    }
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Preload out"));
}

void TRechtsCtrlBasis::Schliessen(bool)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Schliessen in"));
    if (IstOffen()) {
        hide();
        QApplication::processEvents();
        DatenAusForm();
        Suchfeld.clear();
        UpdateElement(&Suchfeld);
        ownerform->DoFormSpeichereRechtsCtrl(true);
    }
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.Schliessen out"));
}

void TRechtsCtrlBasis::BtnRechtsEinAusClick()
{
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.BtnRechtsEinAusClick in"));
    if (IstOffen()) {
        Schliessen(true);
        return;
    }
    opening = true;
    {
        FlagZurueck z { opening };
        Aktualisieren(false, true, false);
    }
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.BtnRechtsEinAusClick out"));
}

void TRechtsCtrlBasis::OeffneGruppeKapitel(int Gruppe_ID, int KapitelBtn_ID)
{
    if (!IstOffen())
        BtnRechtsEinAusClick();
    if (Gruppe_ID > 0)
        OeffneGruppeManuell(Gruppe_ID);
    if (KapitelBtn_ID > 0)
        KapitelEinAus(KapitelBtn_ID);
}
