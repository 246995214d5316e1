#include "app/container/TProgControlRechtsCtrl.h"

#include "app/container/RechtsCtrlHilfen.h"
#include "app/container/TMV4ContainerFkt.h"
#include "app/container/WebLinkHosts.h"
#include "base/GlobaleHelfer.h"
#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "ui/ToLayoutThemen.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzForm.h"
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include <algorithm>

namespace rh = RechtsHilfe;

TProgControlRechtsCtrl::TProgControlRechtsCtrl(TpzForm* Owner, bool InUnterEbene)
    : RechtsOwner(Owner)
    , InUnterEbene(InUnterEbene)
{ }

TProgControlRechtsCtrl::~TProgControlRechtsCtrl() = default;

TRechtsCtrlBasis* TProgControlRechtsCtrl::Panel() const
{
    return RechtsOwner ? dynamic_cast<TRechtsCtrlBasis*>(RechtsOwner->RechtsCtrl()) : nullptr;
}

QString TProgControlRechtsCtrl::QRZName()
{
    return QStringLiteral("QRZ.com");
}

bool TProgControlRechtsCtrl::IstSichtbar() const
{
    const TRechtsCtrlBasis* p = Panel();
    return p && p->IstSichtbar();
}

void TProgControlRechtsCtrl::ShowHinweisRechts(const QString& s)
{
    rh::spur("TProgControlRechtsCtrl", QStringLiteral("ShowHinweisRechts in"));
    if (TRechtsCtrlBasis* p = Panel())
        p->ShowHinweis(s);
    rh::spur("TProgControlRechtsCtrl", QStringLiteral("ShowHinweisRechts out"));
}

void TProgControlRechtsCtrl::ShowZusatzRechts(QWidget* c)
{
    rh::spur("TProgControlRechtsCtrl", QStringLiteral("ShowZusatzRechts in"));
    if (TRechtsCtrlBasis* p = Panel()) {
        if (layoutThemen().UseThemes() && qobject_cast<TpzBitBtn*>(c))
            p->SetFarbNr(eFarbNrQSL);
        p->ShowZusatz(c);
    }
    rh::spur("TProgControlRechtsCtrl", QStringLiteral("ShowZusatzRechts out"));
}

void TProgControlRechtsCtrl::EinstellungenRechts()
{
    IDRec = {};
    TRechtsCtrlBasis* pp = Panel();
    if (!pp)
        return;
    TRechtsCtrlBasis& p = *pp;
    DatenInitialisiert = true;
    rh::spur("TProgControlRechtsCtrl", QStringLiteral("EinstellungenRechts in"));

    KarteEinstellungenKartenFarbenCtrlRechts = IEinstellungenProgrammEingCtrl::neu(RechtsOwner);
    if (KarteEinstellungenKartenFarbenCtrlRechts)
        KarteEinstellungenKartenFarbenCtrlRechts->InitDatenRec(RechtsRec.ARec, 2);
    auto& prog = RechtsRec.ARec.Prog;
    // Without the web-link file the addresses start empty, and the first save would write empty
    // templates: the links the map uses anyway stand in.
    if (std::all_of(
            prog.eweb_text.begin(), prog.eweb_text.end(), [](const QString& s) { return s.isEmpty(); }))
        prog.eweb_text = TMV4ContainerFkt::StandardVorlagen();
    const ToSetupExtern& ext = *ToSetups.getExtern();
    RechtsRec.PfadDK_s = ext.Programme().DraskelPfadProg();
    const auto* cb = ext.Callbook().EinCB(0);
    RechtsRec.PfadCB_s = cb ? cb->Pfad() : QString();
    RechtsRec.cedge_b = ext.Web().Edge();

    if (!InUnterEbene) {
        p.SetFarbNr(eFarbNrQSL);
        p.SetExpertenmodusIndex(6);
        p.AddStdHeader(Uebersetze(QStringLiteral("Programm-Einstellungen")),
            Uebersetze(QStringLiteral("Programm-Einstellungen")));
        if (p.Expertenmodus()) {
            p.AddStdAbsatz(false, rh::Mitte);
            p.AddStdUeberschrift(
                ToStrings.AnsiUpperCase(Uebersetze(QStringLiteral("Funktionen zum Laden der Bilder"))), false,
                rh::Mitte);
        }
    }

    const TRechtsNotify anpassen = [this](QObject* s) { RechtsAnpassen(s); };
    const auto link = [this](void (TProgControlRechtsCtrl::*f)(QObject*)) {
        return TRechtsNotify([this, f](QObject* s) { (this->*f)(s); });
    };
    const bool experte = p.Expertenmodus();
    const bool ohneDK = ext.Programme().DraskelPfadProg().isEmpty();

    p.AddStdGruppe(Uebersetze(QStringLiteral("weitere <b>Programm</b>-Einstellungen")),
        Uebersetze(QStringLiteral("Programm-Einstellungen")), false, {}, QString(), eRechtsCtrlFeldtypNone,
        nullptr, {});
    p.AddStdAbsatzEx(Uebersetze(QStringLiteral("Standort")),
        Uebersetze(QStringLiteral(
            "Für die Berechnung von Entfernungen und Richtungen ist die Angabe eines Locators notwendig.")),
        rh::Mitte);
    p.AddStdEdit(Uebersetze(QStringLiteral("eigener Locator")), RechtsVar::String(&prog.eEigLoc_text),
        anpassen, false, false, rh::Mitte);
    p.AddStdInternLink(Uebersetze(QStringLiteral("Locator berechnen")),
        link(&TProgControlRechtsCtrl::LocatorBerechnenClick), QStringLiteral("rechts"), rh::Mitte);
    p.AddStdAbsatzEx(Uebersetze(QStringLiteral("Verknüpfung mit DRASKEL")),
        Uebersetze(QStringLiteral(
            "Bei Statistikauswertungen kann das Programm auf die Logbücher von DRASKEL zugreifen.")),
        rh::Mitte);
    p.AddStdLabel(
        Uebersetze(QStringLiteral("Ordner")) + QStringLiteral(" :   ") + RechtsRec.PfadDK_s, rh::Mitte);
    IDRec.ID_Label_DK = p.GetLastID();
    p.AddStdInternLink(Uebersetze(QStringLiteral("Ordner ändern")),
        link(&TProgControlRechtsCtrl::DraskelOrdnerAendernClick), QStringLiteral("rechts"), rh::Mitte);
    if (experte) {
        p.AddStdAbsatzEx(Uebersetze(QStringLiteral("Webseiten und Call-Datenbanken")),
            Uebersetze(QStringLiteral("Zusatzfenster und Standortinformationen bei der Callsuche.")),
            rh::Mitte);
        // Only the upper-case placeholder is replaced in the addresses, so the remark names that one.
        p.AddStdAnmerkung(
            QStringList {
                Uebersetze(QStringLiteral("Es können Platzhalter an die Webadresse übergeben werden:")),
                QStringLiteral("##call = Call"), QStringLiteral("##long = Longitude"),
                QStringLiteral("##lat = Latitude"), QStringLiteral("##R = Himmelsrichtung"),
                QStringLiteral("Bsp: https://") + WebLinkHosts::QRZ + QStringLiteral("/db/call=##call") }
                .join(QStringLiteral("\r\n")),
            rh::Mitte);
        p.AddStdAnmerkung(
            Uebersetze(QStringLiteral(
                "Tragen Sie im Folgenden die  Webadressen ein, die angezeigt werden sollen. Bei den "
                "Call-Datenbanken werden nur die Webadressen ohne Übergabeparameter angegeben.")),
            rh::Mitte);
        p.AddStdEdit(Uebersetze(QStringLiteral("Call-Datenbank")) + QStringLiteral(" 1"),
            RechtsVar::String(&prog.eweb_text[0]), anpassen, false, false, rh::Mitte);
        p.AddStdEdit(Uebersetze(QStringLiteral("Call-Datenbank")) + QStringLiteral(" 2"),
            RechtsVar::String(&prog.eweb_text[1]), anpassen, false, false, rh::Mitte);
        p.AddStdEdit(Uebersetze(QStringLiteral("Web-Karten")), RechtsVar::String(&prog.eweb_text[2]),
            anpassen, false, false, rh::Mitte);
        p.AddStdEdit(Uebersetze(QStringLiteral("Land-Info")), RechtsVar::String(&prog.eweb_text[3]), anpassen,
            false, false, rh::Mitte);
        p.AddStdInternLink(Uebersetze(QStringLiteral("Standardeinstellungen einsetzen")),
            link(&TProgControlRechtsCtrl::WebStandardEinsetzenClick), QStringLiteral("rechts"), rh::Mitte);
        p.AddStdLabel(QString(), rh::Mitte);
        p.AddStdAnmerkung(
            Uebersetze(QStringLiteral("Die Abfrage der Call-Datenbanken erfolgt nur, wenn der angefragte "
                                      "Call-Standort in der DRASKEL-Cloud nicht gefunden wurde.")),
            rh::Mitte);
        IDRec.ID_Label_QRZ = p.GetLastID();
        p.SetLastAddVisible(ohneDK);
        p.AddStdEdit(QRZName() + QStringLiteral("-User"), RechtsVar::String(&prog.eqrzcom_user_text),
            anpassen, false, false, rh::Mitte);
        p.SetLastAddVisible(ohneDK);
        p.AddStdEdit(QRZName() + QStringLiteral("-Passwort"), RechtsVar::String(&prog.eqrzcom_pw_text),
            anpassen, false, false, rh::Mitte);
        p.SetLastAddVisible(ohneDK);
        // Typed without being shown.
        p.ChangeZusatzinArr(p.GetLastID(), QStringLiteral("p"));
        p.AddStdLabel(QString(), rh::Mitte);
        p.AddStdCheckbox(
            Uebersetze(QStringLiteral("Bei Infowebseiten und Detailkarten Mircosoft Edge nutzen (empfohlen), "
                                      "statt Internet Explorer")),
            &RechtsRec.cedge_b, anpassen, false, rh::Mitte);
        p.AddStdLabel(QString(), rh::Mitte);
        p.AddStdLabel(
            Uebersetze(QStringLiteral("Ordner Callbook-CD")) + QStringLiteral(" :   ") + RechtsRec.PfadCB_s,
            rh::Mitte);
        IDRec.ID_Label_CB = p.GetLastID();
        p.AddStdInternLink(Uebersetze(QStringLiteral("Ordner ändern")),
            link(&TProgControlRechtsCtrl::CallbookOrdnerAendernClick), QStringLiteral("rechts"), rh::Mitte);
    }
    p.AddStdEndGruppe();
    if (!InUnterEbene) {
        p.AddStdBedeutend(Uebersetze(QStringLiteral("weitere Hilfe")), eRechtsCtrlHilfeUnten);
        p.AddStdSchalter(Uebersetze(QStringLiteral("Programmhilfe zum Thema")),
            link(&TProgControlRechtsCtrl::ProgrammHilfeClick), false, eRechtsCtrlHilfeUnten);
    }
    rh::spur("TProgControlRechtsCtrl", QStringLiteral("EinstellungenRechts out"));
}

void TProgControlRechtsCtrl::RechtsAnpassen(QObject* Sender)
{
    TRechtsCtrlBasis* pp = Panel();
    if (!pp || pp->inaufbau || pp->gesperrt || pp->inDateninForm)
        return;
    TRechtsCtrlBasis& p = *pp;
    rh::spur("TProgControlRechtsCtrl", QStringLiteral("RechtsAnpassen in"));
    p.gesperrt = true;
    {
        rh::Entsperren e { p };
        p.DatenAusForm();
        // The browser is the built-in one: the option is stored, nothing is installed.
        if (p.GetVarPointer(qobject_cast<QWidget*>(Sender)) == &RechtsRec.cedge_b)
            edge_geaendert = true;
    }
    SpeichereRechts(false);
    rh::spur("TProgControlRechtsCtrl", QStringLiteral("RechtsAnpassen out"));
}

void TProgControlRechtsCtrl::SpeichereRechts(bool onclose_oder_neuaufbau)
{
    TRechtsCtrlBasis* pp = Panel();
    if (!pp || pp->gesperrt || pp->inDateninForm || !DatenInitialisiert)
        return;
    TRechtsCtrlBasis& p = *pp;
    rh::spur("TProgControlRechtsCtrl",
        QStringLiteral("SpeichereRechts in (onclose_oder_neuaufbau:%1)")
            .arg(onclose_oder_neuaufbau ? QStringLiteral("ja") : QStringLiteral("nein")));
    p.gesperrt = true;
    {
        rh::Entsperren e { p };
        p.DatenAusForm();
        if (KarteEinstellungenKartenFarbenCtrlRechts)
            KarteEinstellungenKartenFarbenCtrlRechts->SpeichereDatenRec(RechtsRec.ARec, 2);
        if (edge_geaendert) {
            ToSetupExtern ext = *ToSetups.getExtern();
            ext.Web().setEdge(RechtsRec.cedge_b);
            ToSetups.setExtern(ext);
        }
    }
    rh::spur("TProgControlRechtsCtrl", QStringLiteral("SpeichereRechts out"));
}

void TProgControlRechtsCtrl::zeigeQRZ(TRechtsCtrlBasis& p, bool v)
{
    auto& prog = RechtsRec.ARec.Prog;
    for (const void* var : { static_cast<const void*>(&prog.eqrzcom_user_text),
             static_cast<const void*>(&prog.eqrzcom_pw_text) }) {
        p.VisibleElement(var, v);
    }
    if (IDRec.ID_Label_QRZ > 0)
        p.VisibleElementByID(IDRec.ID_Label_QRZ, v, false);
}

void TProgControlRechtsCtrl::LocatorBerechnenClick(QObject*)
{
    TRechtsCtrlBasis* p = Panel();
    if (!p || !KarteEinstellungenKartenFarbenCtrlRechts)
        return;
    const QString loc = KarteEinstellungenKartenFarbenCtrlRechts->Kalkloc();
    if (loc.isEmpty())
        return;
    RechtsRec.ARec.Prog.eEigLoc_text = loc;
    p->UpdateElement(&RechtsRec.ARec.Prog.eEigLoc_text);
}

void TProgControlRechtsCtrl::DraskelOrdnerAendernClick(QObject*)
{
    TRechtsCtrlBasis* p = Panel();
    if (!p)
        return;
    if (KarteEinstellungenKartenFarbenCtrlRechts)
        KarteEinstellungenKartenFarbenCtrlRechts->GetDraskel();
    RechtsRec.PfadDK_s = ToSetups.getExtern()->Programme().DraskelPfadProg();
    if (IDRec.ID_Label_DK > 0) {
        const QString s = QStringLiteral("DRASKEL.EXE :") + RechtsRec.PfadDK_s;
        p->ChangeCaption(IDRec.ID_Label_DK, s);
    }
    zeigeQRZ(*p, RechtsRec.PfadDK_s.isEmpty());
}

void TProgControlRechtsCtrl::CallbookOrdnerAendernClick(QObject*)
{
    TRechtsCtrlBasis* p = Panel();
    if (!p)
        return;
    if (KarteEinstellungenKartenFarbenCtrlRechts)
        KarteEinstellungenKartenFarbenCtrlRechts->GetCallbook();
    const auto* cb = ToSetups.getExtern()->Callbook().EinCB(0);
    RechtsRec.PfadCB_s = cb ? cb->Pfad() : QString();
    if (IDRec.ID_Label_CB > 0) {
        const QString s = QStringLiteral("Callbook-CD :") + RechtsRec.PfadCB_s;
        p->ChangeCaption(IDRec.ID_Label_CB, s);
    }
}

void TProgControlRechtsCtrl::WebStandardEinsetzenClick(QObject*)
{
    TRechtsCtrlBasis* p = Panel();
    if (!p)
        return;
    auto& prog = RechtsRec.ARec.Prog;
    prog.eweb_text = TMV4ContainerFkt::StandardVorlagen();
    prog.cwebauto_checked = { true, true, true, true };
    for (const QString& s : prog.eweb_text)
        p->UpdateElement(&s);
}

void TProgControlRechtsCtrl::ProgrammHilfeClick(QObject*)
{
    if (hilfe)
        hilfe(300000001);
}
