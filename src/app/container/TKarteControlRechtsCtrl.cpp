#include "app/container/TKarteControlRechtsCtrl.h"

#include "app/container/IKartenfenster.h"
#include "app/container/RechtsCtrlHilfen.h"
#include "app/container/Tmv4containerform2.h"
#include "base/GlobaleHelfer.h"
#include "base/TProgrammFkt.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "logbook/TToProjecte.h"
#include "map/TKarteallInterface.h"
#include "radio/ToBaender.h"
#include "ui/ToLayoutThemen.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzForm.h"
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace rh = RechtsHilfe;

TKarteControlRechtsCtrl::TKarteControlRechtsCtrl(TpzForm* RechtsOwner, bool InUnterEbene,
    TKarteallInterface* Karte, TKarteRechtsAktualisierenproc aktualisierenproc, IKartenfenster* kartenfenster)
    : RechtsOwner(RechtsOwner)
    , InUnterEbene(InUnterEbene)
    , KarteRechtsAktualisierenproc(std::move(aktualisierenproc))
    , ProgControlRechtsCtrl(std::make_unique<TProgControlRechtsCtrl>(RechtsOwner, true))
    , Karte_(Karte)
    , m_kartenfenster(kartenfenster)
{ }

TKarteControlRechtsCtrl::~TKarteControlRechtsCtrl() = default;

TRechtsCtrlBasis* TKarteControlRechtsCtrl::Panel() const
{
    return RechtsOwner ? dynamic_cast<TRechtsCtrlBasis*>(RechtsOwner->RechtsCtrl()) : nullptr;
}

Tmv4containerform2* TKarteControlRechtsCtrl::Statistikform() const
{
    return m_kartenfenster ? m_kartenfenster->containerform2() : nullptr;
}

bool TKarteControlRechtsCtrl::StatistikSichtbar() const
{
    // The form itself is never shown: its panel lives in the map window, shown or hidden there.
    const Tmv4containerform2* f = Statistikform();
    return f && f->panelstatistik && !f->panelstatistik->isHidden();
}

QCheckBox* TKarteControlRechtsCtrl::schalter(const char* name) const
{
    return m_kartenfenster ? qobject_cast<QCheckBox*>(m_kartenfenster->kontrolle(QString::fromLatin1(name)))
                           : nullptr;
}

bool TKarteControlRechtsCtrl::weltKarte() const
{
    const auto* r = m_kartenfenster
        ? qobject_cast<QRadioButton*>(m_kartenfenster->kontrolle(QStringLiteral("rWeltmv6_")))
        : nullptr;
    return r && r->isChecked();
}

void TKarteControlRechtsCtrl::ShowHinweisRechts(const QString& s)
{
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("ShowHinweisRechts in"));
    if (TRechtsCtrlBasis* p = Panel())
        p->ShowHinweis(s);
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("ShowHinweisRechts out"));
}

void TKarteControlRechtsCtrl::ShowZusatzRechts(QWidget* c)
{
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("ShowZusatzRechts in"));
    if (TRechtsCtrlBasis* p = Panel()) {
        if (!InUnterEbene && qobject_cast<TpzBitBtn*>(c))
            p->SetFarbNr(eFarbNrKarten);
        p->ShowZusatz(c);
    }
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("ShowZusatzRechts out"));
}

// ---- rules of the declaration ----

bool TKarteControlRechtsCtrl::FarbgruppeAktiv(int Nr) const
{
    bool welt = false;
    if (IstKartenfenster())
        welt = weltKarte();
    else if (Karte_)
        welt = !Karte_->czeichneDL();
    else
        return false;
    const int pol = RechtsRec.pol_i;
    switch (Nr) {
    case 0:
        return welt && pol == 1;
    case 1:
        return welt && pol == 2;
    case 2:
        return !welt && pol > 0;
    case 3:
        return welt && pol == 0;
    case 4:
        return !welt && pol == 0;
    default:
        return false;
    }
}

namespace karterechts {
struct Lage
{
    bool D;
    int A;
    bool W;
};
} // namespace karterechts

#define LAGE                                                                                                 \
    const karterechts::Lage l                                                                                \
    {                                                                                                        \
        FarbgruppeAktiv(2) || FarbgruppeAktiv(4), RechtsRec.ARec.Farben.radiowie_i, IstKartenfenster()       \
    }

bool TKarteControlRechtsCtrl::OrteSichtbar() const
{
    LAGE;
    return !l.D && l.A != 2 && l.W;
}
bool TKarteControlRechtsCtrl::GraylineSichtbar() const
{
    LAGE;
    return !l.D && l.A != 2 && l.W;
}
bool TKarteControlRechtsCtrl::ZonenSichtbar() const
{
    LAGE;
    return !l.D && l.A == 0 && l.W;
}
bool TKarteControlRechtsCtrl::LighthouseSichtbar() const
{
    LAGE;
    return !l.D;
}
bool TKarteControlRechtsCtrl::LocatorSichtbar() const
{
    LAGE;
    return l.D || l.A == 0;
}
bool TKarteControlRechtsCtrl::PrefixSichtbar() const
{
    LAGE;
    return !l.D;
}
bool TKarteControlRechtsCtrl::FlaggenSichtbar() const
{
    return IstKartenfenster();
}
bool TKarteControlRechtsCtrl::FotosSichtbar() const
{
    LAGE;
    return (l.D || l.A != 2) && l.W;
}
bool TKarteControlRechtsCtrl::NavigationskarteSichtbar() const
{
    LAGE;
    return (l.D || l.A == 2) && l.W;
}

#undef LAGE

void TKarteControlRechtsCtrl::LadeNeutralFarben()
{
    // The stored colour of the scheme variant in use; 0 (none stored) gives the scheme's own.
    const ToSetupKarten& k = *ToSetups.getKarten();
    const enumFarbschema f = layoutThemen().Farbschema();
    const auto wahl = [f](TColor bunt, TColor nacht, TColor kontrast, TColor standard) {
        const TColor c = f == eFarbschemaNachtDK7 ? nacht : f == eFarbschemaKontrastDK7 ? kontrast : bunt;
        return c > 0 ? c : standard;
    };
    RechtsRec.FarbenNeutral_Festland_tc = wahl(k.FarbeNeutralFestland_bunt(), k.FarbeNeutralFestland_Nacht(),
        k.FarbeNeutralFestland_Kontrast(), ToSetups.GetKarteFarbeNeutral_Festland());
    RechtsRec.FarbenNeutral_Wasser_tc = wahl(k.FarbeNeutralWasser_bunt(), k.FarbeNeutralWasser_Nacht(),
        k.FarbeNeutralWasser_Kontrast(), ToSetups.GetKarteFarbeNeutral_Wasser());
    RechtsRec.FarbenNeutral_Stadt_tc = wahl(k.FarbeNeutralStadt_bunt(), k.FarbeNeutralStadt_Nacht(),
        k.FarbeNeutralStadt_Kontrast(), ToSetups.GetKarteFarbeNeutral_Stadt());
    RechtsRec.FarbenNeutral_Loc_tc = wahl(k.FarbeNeutralLoc_bunt(), k.FarbeNeutralLoc_Nacht(),
        k.FarbeNeutralLoc_Kontrast(), ToSetups.GetKarteFarbeNeutral_Loc());
    RechtsRec.FarbenNeutral_Ortsnamen_tc
        = wahl(k.FarbeNeutralOrtsnamen_bunt(), k.FarbeNeutralOrtsnamen_Nacht(),
            k.FarbeNeutralOrtsnamen_Kontrast(), ToSetups.GetKarteFarbeNeutral_Ortsnamen());
    RechtsRec.FarbenNeutral_Wassertransparent_b = k.FarbenNeutral_Wassertransparent();
    RechtsRec.FarbenNeutral_Umrisse_b = k.FarbenNeutral_Umrisse();
}

// ---- the statistics lists and the summaries ----

namespace karterechts {
void fuelle(TRechtsCtrlBasis& p, int ID, const QListWidget* l)
{
    if (!l || ID <= 0)
        return;
    bool alle = true;
    bool keine = true;
    for (int i = 2; i < l->count(); ++i)
        (rh::gehakt(l, i) ? keine : alle) = false;
    p.AddStdCheckListBoxItem(ID, Uebersetze(QStringLiteral("alle")), alle || keine, true, true);
    for (int i = 2; i < l->count(); ++i)
        p.AddStdCheckListBoxItem(ID, l->item(i)->text(), rh::gehakt(l, i) || keine, true, true);
}
} // namespace karterechts

void TKarteControlRechtsCtrl::FuelleBaender()
{
    TRechtsCtrlBasis* p = Panel();
    if (p && Statistikform())
        karterechts::fuelle(*p, IDRec.ID_ChecklistBox_Baender, Statistikform()->checklistband);
}

void TKarteControlRechtsCtrl::FuelleModi()
{
    TRechtsCtrlBasis* p = Panel();
    if (p && Statistikform())
        karterechts::fuelle(*p, IDRec.ID_ChecklistBox_Modi, Statistikform()->CheckListMode);
}

QString TKarteControlRechtsCtrl::listText(bool baender)
{
    const QString& var = baender ? RechtsRec.varBaender_s : RechtsRec.varModi_s;
    if (var.isEmpty())
        return {};
    Tmv4containerform2* f = Statistikform();
    const QListWidget* l = f ? (baender ? f->checklistband : f->CheckListMode) : nullptr;
    QString s;
    if (var.at(0) == u'1') {
        TRechtsCtrlBasis::AddEingestellt(s, Uebersetze(QStringLiteral("alle ausgewählt")), true);
    } else if (l && baender) {
        QString t;
        for (int i = 2; i < l->count(); ++i)
            t += QStringLiteral(",\"") + l->item(i)->text() + (rh::gehakt(l, i) ? u'+' : u'-') + u'"';
        TRechtsCtrlBasis::AddEingestellt(s, ToBaender.VerkuerzeBandliste(t.mid(1), false), true);
    } else if (l) {
        for (int i = 2; i < l->count(); ++i)
            if (rh::gehakt(l, i))
                TRechtsCtrlBasis::AddEingestellt(s, l->item(i)->text(), true);
    }
    if (f) {
        QLabel* wertzeile = baender ? f->lstateinstellungenBaender2 : f->lstateinstellungenModi2;
        if (wertzeile)
            wertzeile->setText(s);
        if (f->GridPanel1) {
            int h = 0;
            for (QLabel* z : { f->lstateinstellungenDatum2, f->lstateinstellungenLogbuch2,
                     f->lstateinstellungenBaender2, f->lstateinstellungenModi2, f->lstateinstellungenQSLr2 })
                if (z)
                    h += z->height();
            f->GridPanel1->adjustSize();
            f->GridPanel1->setFixedHeight(h + 5 * (RechtsOwner ? RechtsOwner->Wert2ScreenX(10) : 10));
            f->GridPanel1->adjustSize();
        }
    }
    TRechtsCtrlBasis::EndEingestellt(s);
    return s;
}

QString TKarteControlRechtsCtrl::BaenderText()
{
    return listText(true);
}
QString TKarteControlRechtsCtrl::ModiText()
{
    return listText(false);
}

QString TKarteControlRechtsCtrl::WeitereEinstellungenText() const
{
    QString s;
    if (RechtsRec.ARec.Farben.cNavigationskarte_checked)
        TRechtsCtrlBasis::AddEingestellt(s, rh::U("Navigationskarte"), true);
    if (RechtsRec.DXCCListe_b)
        TRechtsCtrlBasis::AddEingestellt(s, rh::U("DXCC-Liste"), true);
    if (RechtsRec.AnimPos_b)
        TRechtsCtrlBasis::AddEingestellt(s, rh::U("Animation"), true);
    static const char* const schrift[]
        = { "Schrift klein", "Schrift mittel", "Schrift groß", "Schrift sehr groß" };
    if (RechtsRec.Schriftgroesse_i >= 0 && RechtsRec.Schriftgroesse_i <= 3)
        TRechtsCtrlBasis::AddEingestellt(s, rh::U(schrift[RechtsRec.Schriftgroesse_i]), true);
    TRechtsCtrlBasis::EndEingestellt(s);
    return s;
}

QStringList TKarteControlRechtsCtrl::dkLogListe() const
{
    QStringList l;
    if (dkLogs) {
        l = dkLogs();
    } else {
        int index = -1;
        ToProjecte().getListeLogs(l, index, 1);
    }
    TToProjecte::verkuerzeListeLogs(l);
    return l;
}

QString TKarteControlRechtsCtrl::DKLogDatei(const QString& eintrag)
{
    QString s = ToStrings.strZwischen(eintrag, QStringLiteral("("), QStringLiteral(")"), false);
    // The name becomes a file in the sibling's logbook folder: nothing that could leave it.
    if (s.isEmpty() || s.contains(u'/') || s.contains(u'\\') || s.contains(QLatin1String("..")))
        return {};
    if (s.size() == 4)
        s = QStringLiteral("ZU60") + s + QStringLiteral(".DAT");
    return s;
}

// ---- the declaration ----

void TKarteControlRechtsCtrl::EinstellungenRechts()
{
    IDRec = {};
    TRechtsCtrlBasis* pp = Panel();
    if (!pp)
        return;
    TRechtsCtrlBasis& p = *pp;
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("EinstellungenRechts in"));

    KarteEinstellungenKartenFarbenCtrlRechts = IEinstellungenProgrammEingCtrl::neu(RechtsOwner);
    auto& F = RechtsRec.ARec.Farben;
    if (KarteEinstellungenKartenFarbenCtrlRechts)
        KarteEinstellungenKartenFarbenCtrlRechts->InitDatenRec(RechtsRec.ARec, 1);

    sc_orte = rh::U("Orte");
    sc_prefix = rh::U("DXCC-Präfix");
    sc_gradnetz = rh::U("Gradnetz");
    sc_loc = rh::U("Locator-Netz");
    sc_cq = rh::U("CQ-Zonen");
    sc_itu = rh::U("ITU-Zonen");
    sc_lighthouse = rh::U("Lighthouse");
    sc_grayline = rh::U("Grayline");
    sc_flaggen = rh::U("kleine Flaggen");
    sc_fotos = rh::U("Fotos");
    sc_Navigationskarte = rh::U("Navigationskarte oben links bei Zoom anzeigen");
    sc_dxccliste = rh::U("DXCC-Liste bei großer Karte anzeigen");
    sc_AnimPos = rh::U("Position auf der Karte mit größer werdenden Kreisen animieren");
    sc_prefixinteraktiv = rh::U("Bei Mausklick auf DXCC-Präfix mehr Informationen zum DXCC anzeigen");
    sc_locatorfett = rh::U("Locatorlinien stärker darstellen");
    sc_KleineKreise = rh::U("Städte auf Weltkarte klein darstellen");
    sc_ZoomSchalterAnzeigen
        = rh::U("Zoom-Schalter rechts unten anzeigen (Zoom auch ohne Schalter mit Mausrad möglich)");
    sc_DetailSchalterAnzeigen = rh::U("Detail-Webkarten-Schalter rechts unten anzeigen");
    sc_KoordinatenAnzeigen = rh::U("Koordinaten oben rechts anzeigen");
    sc_edge = rh::U(
        "Bei Infowebseiten und Detailkarten Mircosoft Edge nutzen (empfohlen), statt Internet Explorer");
    sc_dlkarteauto = rh::U(
        "Bei F3-Karte im QSO-Eingabefenster automatisch auf DL-Karte wechseln, wenn Rufzeichen aus DL");

    auto& R = RechtsRec;
    R.fotoordnercaption_s.clear();
    R.fotoordner_s.clear();
    const ToSetupKarten& k = *ToSetups.getKarten();
    R.PrefixInteraktiv_b = k.PrefixInteraktiv();
    R.Locatorfett_b = k.Locatorfett();
    R.KleineKreise_b = k.KleineKreise();
    R.Schriftgroesse_i = k.Schriftgroesse();
    R.ZoomSchalterAnzeigen_b = k.ZoomSchalterAnzeigen();
    R.DetailSchalterAnzeigen_b = k.DetailSchalterAnzeigen();
    R.KoordinatenAnzeigen_b = k.KoordinatenAnzeigen();
    R.AnimPos_b = ToSetups.getAnimation()->AnimPos();
    R.cedge_b = ToSetups.getExtern()->Web().Edge();
    R.gradnetz_b = F.btngradnetzunten_checked;
    R.prefix_b = F.btnPrefixunten_checked;
    R.loc_b = F.btnLocatorunten_checked;
    R.lighthouse_b = F.btnlighthouseunten_checked;
    // The Germany map has one coloured scheme: its physical switch means entry 1 of two. Asking
    // the group rule here would test the scheme just being set, and give 2, past the entries.
    const bool dlKarte = IstKartenfenster() ? !weltKarte() : (Karte_ && Karte_->czeichneDL());
    R.pol_i = 0;
    if (F.btnpolitischunten_checked)
        R.pol_i = 1;
    if (F.btnphysisunten_checked)
        R.pol_i = dlKarte ? 1 : 2;

    if (IstKartenfenster()) {
        const auto an = [this](const char* name) {
            const QCheckBox* c = schalter(name);
            return c && c->isChecked();
        };
        R.pol_i = 0;
        if (an("btnPolitischmv6_"))
            R.pol_i = 1;
        if (an("btnPhysismv6_"))
            R.pol_i = dlKarte ? 1 : 2;
        R.orte_b = an("btnOrtemv6_");
        R.prefix_b = an("btnPrefixmv6_");
        R.gradnetz_b = an("btnGradnetzmv6_");
        R.loc_b = an("btnLocatormv6_");
        R.cq_b = an("btnCQmv6_");
        R.itu_b = an("btnITUmv6_");
        R.lighthouse_b = an("btnLighthousemv6_");
        R.grayline_b = an("btnGraylinemv6_");
        R.flaggen_b = an("btnFlaggenDmv6_");
        R.fotos_b = an("btnfotosmv6_");
        if (const auto* cw
            = qobject_cast<QComboBox*>(m_kartenfenster->kontrolle(QStringLiteral("combowiemv6_"))))
            F.radiowie_i = std::max(0, cw->currentIndex());
        if (const auto* cl
            = qobject_cast<QListWidget*>(m_kartenfenster->kontrolle(QStringLiteral("clfotoordnermv6_")))) {
            for (int i = 0; i < cl->count(); ++i) {
                QString t = cl->item(i)->text();
                if (const qsizetype k2 = t.indexOf(u'['); k2 >= 0)
                    t = t.left(k2);
                if (i > 0)
                    R.fotoordnercaption_s += u',';
                R.fotoordnercaption_s += u'"' + t + u'"';
                R.fotoordner_s += rh::gehakt(cl, i) ? u'1' : u'0';
            }
        }
    }

    R.FarbenPol_tca = F.FarbenPol_tca[size_t(rh::zeile<ToSetupKarten::AnzahlPol>(F.palettenpol_i))];
    R.FarbenPhys_tca = F.FarbenPhys_tca[size_t(rh::zeile<ToSetupKarten::AnzahlPhys>(F.palettenphys_i))];
    R.FarbenDL_tca = F.FarbenDL_tca[size_t(rh::zeile<ToSetupKarten::AnzahlDL>(F.palettendl_i))];
    R.NeutralFarbengeaendert = false;
    LadeNeutralFarben();
    R.FarbenDL_Wassertransparent_b = k.FarbenDL_Wassertransparent();
    R.FarbenPhysis_Wassertransparent_b = k.FarbenPhysis_Wassertransparent();
    R.FarbenPolitisch_Wassertransparent_b = k.FarbenPolitisch_Wassertransparent();

    const bool dl = FarbgruppeAktiv(2) || FarbgruppeAktiv(4);
    if (!InUnterEbene) {
        p.SetFarbNr(eFarbNrKarten);
        p.SetExpertenmodusIndex(1);
        if (dl)
            p.AddStdHeader(rh::U("Einstellungen für die DL-Karte"), rh::U("Einstellungen DL-Karte"));
        else
            p.AddStdHeader(rh::U("Einstellungen für die Welt-Karte"), rh::U("Einstellungen Welt-Karte"));
    }

    const TRechtsNotify anpassen = [this](QObject* s) { RechtsAnpassen(s); };
    const bool experte = p.Expertenmodus();

    if (IstKartenfenster() && StatistikSichtbar())
        deklariereStatistik(p);

    p.AddStdAbsatzEx(rh::U("Darstellung"),
        rh::U("Wie soll die grundsätzliche Darstellung der Karte erfolgen?"), rh::Mitte);
    if (dl) {
        p.AddStdRadiogroup(rh::U("Farbschema :"), &R.pol_i, anpassen, rh::liste({ "neutral", "physisch" }), 2,
            eRechtsCtrlStd, rh::Mitte);
        IDRec.ID_RadioGroup_Farbschema = p.GetLastID();
    } else {
        p.AddStdRadiogroup(rh::U("Ansicht :"), &F.radiowie_i, anpassen,
            rh::liste({ "Karte", "Globus", "Azimutal" }), 2, eRechtsCtrlStd, rh::Mitte);
        p.AddStdRadiogroup(rh::U("Farbschema :"), &R.pol_i, anpassen,
            F.radiowie_i == 2 ? rh::liste({ "neutral", "politisch" })
                              : rh::liste({ "neutral", "politisch", "physisch" }),
            2, eRechtsCtrlStd, rh::Mitte);
        IDRec.ID_RadioGroup_Farbschema = p.GetLastID();
    }

    p.AddStdAbsatzEx(
        rh::U("Details"), rh::U("Welche Elemente sollen auf der Karte angezeigt werden?"), rh::Mitte);
    p.AddStdCheckListBox(QString(), &R.vardetails_s, anpassen, 2, rh::Mitte);
    const int det = p.GetLastID();
    IDRec.ID_Checklistbox_Details = det;
    p.AddStdCheckListBoxItem(det, sc_orte, R.orte_b, true, OrteSichtbar());
    p.AddStdCheckListBoxItem(det, sc_prefix, R.prefix_b, true, PrefixSichtbar());
    p.AddStdCheckListBoxItem(det, sc_gradnetz, R.gradnetz_b, true, true);
    p.AddStdCheckListBoxItem(det, sc_loc, R.loc_b, true, LocatorSichtbar());
    p.AddStdCheckListBoxItem(det, sc_cq, R.cq_b, true, ZonenSichtbar());
    p.AddStdCheckListBoxItem(det, sc_itu, R.itu_b, true, ZonenSichtbar());
    p.AddStdCheckListBoxItem(det, sc_lighthouse, R.lighthouse_b, true, LighthouseSichtbar());
    p.AddStdCheckListBoxItem(det, sc_grayline, R.grayline_b, true, GraylineSichtbar());
    p.AddStdCheckListBoxItem(det, sc_flaggen, R.flaggen_b, true, FlaggenSichtbar());
    if (!R.fotoordner_s.isEmpty())
        p.AddStdCheckListBoxItem(det, sc_fotos, R.fotos_b, true, FotosSichtbar());

    p.AddStdKapitelEx(rh::U("Weitere Festlegungen"),
        rh::U("Verschiedene weitere Einstellungen für die Karte."), WeitereEinstellungenText(), true,
        QString(), eRechtsCtrlFeldtypNone, nullptr, {}, rh::Mitte, false);
    IDRec.ID_KapitelBtn_WeitereEinstellungenWerte = p.GetLastID() + 1;
    p.AddStdCheckListBox(QString(), &R.varsonstige_s, anpassen, 0, rh::Mitte);
    const int sonst = p.GetLastID();
    IDRec.ID_Checklistbox_sonstige = sonst;
    if (experte) {
        // The DXCC list, the places list and the automatic Germany map belong to windows this
        // program does not have, and no setting keeps them: their items are declared but hidden.
        p.AddStdCheckListBoxItem(
            sonst, sc_Navigationskarte, F.cNavigationskarte_checked, true, NavigationskarteSichtbar());
        p.AddStdCheckListBoxItem(sonst, sc_dxccliste, R.DXCCListe_b, true, false);
        p.AddStdCheckListBoxItem(sonst, sc_prefixinteraktiv, R.PrefixInteraktiv_b, true, true);
        p.AddStdCheckListBoxItem(sonst, sc_AnimPos, R.AnimPos_b, true, true);
        p.AddStdCheckListBoxItem(sonst, sc_locatorfett, R.Locatorfett_b, true, true);
        p.AddStdCheckListBoxItem(sonst, sc_dlkarteauto, R.DLKarteAuto_b, true, false);
        p.AddStdCheckListBoxItem(sonst, sc_KleineKreise, R.KleineKreise_b, true, true);
        p.AddStdCheckListBoxItem(sonst, sc_ZoomSchalterAnzeigen, R.ZoomSchalterAnzeigen_b, true, true);
        p.AddStdCheckListBoxItem(sonst, sc_DetailSchalterAnzeigen, R.DetailSchalterAnzeigen_b, true, true);
        p.AddStdCheckListBoxItem(sonst, sc_KoordinatenAnzeigen, R.KoordinatenAnzeigen_b, true, true);
    }
    p.AddStdCheckListBoxItem(sonst, sc_edge, R.cedge_b, true, true);
    if (experte && !InUnterEbene && IstKartenfenster()) {
        p.AddStdCheckbox(
            rh::U("Orte-Liste bei F3-Karte im QSO-Eingabefenster anzeigen, wenn kein Locator vorhanden ist"),
            &R.OrteListe_b, anpassen, false, rh::Mitte);
        p.SetLastAddVisible(false);
    }
    if (experte)
        p.AddStdRadiogroup(rh::U("Schriftgröße :"), &R.Schriftgroesse_i, anpassen,
            rh::liste({ "klein", "mittel", "groß", "sehr groß" }), 2, eRechtsCtrlStd, rh::Mitte);
    else
        p.AddStdLabel(
            rh::U("Mehr Einstellungen sichtbar, wenn oben der Expertenmodus eingeschaltet ist."), rh::Mitte);

    if (experte) {
        p.AddStdAbsatz(false, rh::Mitte);
        p.AddStdLabel(QStringLiteral(" "), rh::Mitte);
        if (IstKartenfenster()) {
            p.AddStdGruppe(rh::kopf("Galerien", "für Fotoansicht"), rh::U("Galerien"), false, {}, QString(),
                eRechtsCtrlFeldtypNone, nullptr, {});
            p.AddStdAbsatzEx(rh::U("Foto-Ordner"), QString(), rh::Mitte);
            p.AddStdAnmerkung(
                rh::U("Hier kannst Du bestimmen, aus welchen Galerien kleine Fotos auf der Karte angezeigt "
                      "werden sollen, wenn die Fotoansicht aktiviert ist.")
                    + QStringLiteral("\r\n")
                    + rh::U("Liegen in den Ordnern sehr viele Fotos, dann kann sich die Darstellung der "
                            "Karte stark "
                            "verlangsamen."),
                rh::Mitte);
            p.AddStdCheckListBox(R.fotoordnercaption_s, &R.fotoordner_s, anpassen, 1, rh::Mitte);
            p.AddStdEndGruppe();
        }
        deklariereFarbgruppen(p);
        if (!InUnterEbene && IstKartenfenster()) {
            p.AddStdAbsatz(false, rh::Mitte);
            p.AddStdInternLink(
                rh::U("aktuelle Kartenansicht drucken"), [this](QObject* s) { KarteDruckenClick(s); },
                QStringLiteral("rechts"), rh::Mitte);
        }
    }

    ProgControlRechtsCtrl->EinstellungenRechts();

    if (!InUnterEbene) {
        p.AddStdZuletztBesucht();
        p.AddStdBedeutend(rh::U("weitere Hilfe"), eRechtsCtrlHilfeUnten);
        p.AddStdSchalter(
            rh::U("Programmhilfe zum Thema"), [this](QObject* s) { KarteHilfeClick(s); }, false,
            eRechtsCtrlHilfeUnten);
    }
    rh::spur("TKarteControlRechtsCtrl", QStringLiteral("EinstellungenRechts out"));
}

void TKarteControlRechtsCtrl::deklariereStatistik(TRechtsCtrlBasis& p)
{
    auto& R = RechtsRec;
    Tmv4containerform2* f = Statistikform();
    const TRechtsNotify anpassen = [this](QObject* s) { RechtsAnpassen(s); };
    p.AddStdGruppe(QStringLiteral("<b>") + rh::U("Statistik") + QStringLiteral("</b>")
            + rh::U(" Band-,Mode- und Anzeigevorgaben"),
        rh::U("Statistik-Einstellungen"), false, {}, QString(), eRechtsCtrlFeldtypNone, nullptr, {});
    IDRec.ID_Gruppe_Statistik = p.GetLastID();
    p.AddStdKapitelEx(rh::U("Bänder"),
        rh::U("Die Anzeige kann für bestimmte Bänder weiter verfeinert werden"), BaenderText(), true,
        QString(), eRechtsCtrlFeldtypNone, nullptr, {}, rh::Mitte, false);
    IDRec.ID_KapitelBtn_Baender = p.GetLastID() + 1;
    p.AddStdCheckListBox(QString(), &R.varBaender_s, anpassen, 3, rh::Mitte);
    IDRec.ID_ChecklistBox_Baender = p.GetLastID();
    FuelleBaender();
    p.AddStdKapitelEx(rh::U("Modi"), rh::U("Die Anzeige kann für bestimmte Modi weiter verfeinert werden."),
        ModiText(), true, QString(), eRechtsCtrlFeldtypNone, nullptr, {}, rh::Mitte, false);
    IDRec.ID_KapitelBtn_Modi = p.GetLastID() + 1;
    p.AddStdCheckListBox(QString(), &R.varModi_s, anpassen, 3, rh::Mitte);
    IDRec.ID_ChecklistBox_Modi = p.GetLastID();
    FuelleModi();
    p.AddStdAbsatzEx(rh::U("Logbuch"),
        rh::U("Welche Logbuchdatei soll verwendet werden? (DRASKEL-Log oder externe Log-Datei)"), rh::Mitte);
    p.AddStdLabel(f->elogbuch ? f->elogbuch->text() : QString(), rh::Mitte);
    IDRec.ID_Label_LogName = p.GetLastID();
    p.AddStdInternLink(
        rh::U("Log ändern"), [this](QObject* s) { LogAendernClick(s); }, QString(), rh::Mitte);
    IDRec.ID_InternLink_Log = p.GetLastID();

    QStringList logs = dkLogListe();
    logs.prepend(rh::U("auswählen"));
    R.LogDK_b = logs.size() > 1;
    R.LogDK_i = 0;
    p.AddStdCheckbox(rh::U("DRASKEL-Logbuch auswählen"), &R.LogDK_b, anpassen, false, rh::Mitte);
    p.SetLastAddVisible(false);
    p.AddStdComboauswahlBreit(QString(), TToStrings::listToCommaText(logs), &R.LogDK_i, anpassen, rh::Mitte);
    p.SetLastAddVisible(false);
    p.AddStdSchalter(
        rh::U("externe Logbuchdatei wählen"), [this](QObject* s) { ExterneLogdateiWaehlen(s); }, true,
        rh::Mitte);
    IDRec.ID_Schalter_Log = p.GetLastID();
    p.SetLastAddVisible(false);

    p.AddStdAbsatzEx(rh::U("weitere"), rh::U("Mehr Einstellungen für die Statistikanzeige."), rh::Mitte);
    R.StatBestaetigt_b = f->cstatbestaetigt && f->cstatbestaetigt->isChecked();
    R.StatBestaetigt_s = f->eqslr ? f->eqslr->text() : QString();
    R.Statdatum_b = f->checkDatum && f->checkDatum->isChecked();
    R.Statdatumvon_s = f->eDatumVon ? f->eDatumVon->text() : QString();
    R.Statdatumbis_s = f->eDatumBis ? f->eDatumBis->text() : QString();
    if (R.Statdatumbis_s.isEmpty())
        R.Statdatumbis_s = ToDates.TodayString(QStringLiteral("dd.mm.yyyy"));
    p.AddStdCheckbox(rh::U("nur bestätigte QSOs anzeigen"), &R.StatBestaetigt_b, anpassen, false, rh::Mitte);
    p.AddStdEdit(rh::U("Folgende Zeichen im Feld \"QSL rcvd\" beachten"),
        RechtsVar::String(&R.StatBestaetigt_s), anpassen, false, false, rh::Mitte);
    p.SetLastAddVisible(R.StatBestaetigt_b);
    p.AddStdCheckbox(rh::U("Datumsbereich einschränken (Standard: alle QSO bis heute)"), &R.Statdatum_b,
        anpassen, false, rh::Mitte);
    p.AddStdDatum(rh::U("Datum, von"), RechtsVar::String(&R.Statdatumvon_s), anpassen, rh::Mitte);
    p.SetLastAddVisible(R.Statdatum_b);
    p.AddStdDatum(rh::U("Datum, bis"), RechtsVar::String(&R.Statdatumbis_s), anpassen, rh::Mitte);
    p.SetLastAddVisible(R.Statdatum_b);
    R.StatFarbeEmpfang_gc = ToSetups.FarbeStatEmpfang_gc();
    R.StatFarbeBestaetigt_gc = ToSetups.FarbeStatBestaetigt_gc();
    p.AddStdFarbfeld(
        rh::U("Farbe \"Gearbeitete QSOs vorhanden\""), &R.StatFarbeEmpfang_gc, anpassen, rh::Mitte);
    p.AddStdFarbfeld(
        rh::U("Farbe \"Bestätigte QSOs vorhanden\""), &R.StatFarbeBestaetigt_gc, anpassen, rh::Mitte);
    R.StatKreise_b = ToSetups.getKarten()->StatKreiseVoll();
    R.StatKreise_i = ToSetups.getKarten()->StatKreiseGroesse();
    p.AddStdCheckbox(rh::U("Kreise mit Farbe füllen"), &R.StatKreise_b, anpassen, false, rh::Mitte);
    p.AddStdRadiogroup(rh::U("Kreisgröße :"), &R.StatKreise_i, anpassen,
        rh::liste({ "klein", "mittel", "groß", "sehr groß" }), 2, eRechtsCtrlStd, rh::Mitte);
    p.AddStdEndGruppe();
}

namespace karterechts {
struct Feld
{
    int index;
    const char* caption;
};
} // namespace karterechts

void TKarteControlRechtsCtrl::deklariereFarbgruppen(TRechtsCtrlBasis& p)
{
    auto& R = RechtsRec;
    auto& F = R.ARec.Farben;
    const TRechtsNotify anpassen = [this](QObject* s) { RechtsAnpassen(s); };
    const auto gruppe = [&](const char* rest, const char* kurz,
                            void (TKarteControlRechtsCtrl::*zurueck)(QObject*), int nr, int& gruppenID,
                            const QString& ansichten, int32_t* zeilenIndex, const char* wasser,
                            bool* transparent, TFarbPalette& pal, int& labelID,
                            std::initializer_list<karterechts::Feld> felder,
                            std::initializer_list<int> nurUndurchsichtig,
                            void (TKarteControlRechtsCtrl::*reset)(QObject*),
                            std::initializer_list<karterechts::Feld> wasserFelder) {
        p.AddStdGruppe(rh::kopf("Farben", rest), rh::U(kurz), false,
            [this, zurueck](QObject* s) { (this->*zurueck)(s); }, QString(), eRechtsCtrlFeldtypNone, nullptr,
            {});
        gruppenID = p.GetLastID();
        p.SetLastAddVisible(FarbgruppeAktiv(nr));
        p.AddStdAbsatzEx(rh::U("Farbpalette"),
            rh::U("Für jede Farbpalette können die Farben separat festgelegt werden."), rh::Mitte);
        p.AddStdRadiogroup(
            rh::U("Ansicht :"), zeilenIndex, anpassen, ansichten, 2, eRechtsCtrlStd, rh::Mitte);
        p.AddStdAbsatzEx(rh::U(wasser), QString(), rh::Mitte);
        p.AddStdCheckbox(rh::U("transparent"), transparent, anpassen, false, rh::Mitte);
        for (const karterechts::Feld& w : wasserFelder) {
            p.AddStdFarbfeld(rh::U(w.caption), &pal[size_t(w.index)], anpassen, rh::Mitte);
            p.SetLastAddVisible(!*transparent);
        }
        p.AddStdAbsatzEx(rh::U("Einzelne Farben"),
            QStringLiteral("(") + rh::U("gilt für Palette") + u' ' + QString::number(*zeilenIndex + 1) + u')',
            rh::Mitte);
        labelID = p.GetLastID();
        p.AddStdAnmerkung(
            rh::U("Zum Ändern der Farbe mit der Maus auf das rechte Farbfeld klicken."), rh::Mitte);
        for (const karterechts::Feld& f : felder) {
            p.AddStdFarbfeld(rh::U(f.caption), &pal[size_t(f.index)], anpassen, rh::Mitte);
            for (int n : nurUndurchsichtig)
                if (n == f.index)
                    p.SetLastAddVisible(!*transparent);
        }
        p.AddStdAbsatz(false, rh::Mitte);
        p.AddStdInternLink(
            rh::U("aktuelle Palette auf Standardfarben zurücksetzen"),
            [this, reset](QObject* s) { (this->*reset)(s); }, QStringLiteral("rechts"), rh::Mitte);
        p.AddStdEndGruppe();
    };

    gruppe("für politische Ansicht der Welt", "Farben - Welt, politisch",
        &TKarteControlRechtsCtrl::KartePolAnzeigen, 0, IDRec.ID_Gruppe_PalettePol,
        rh::liste({ "Palette 1", "Palette 2", "Palette 3", "Palette 4", "Dunkel", "Kontrast" }),
        &F.palettenpol_i, "Wasser", &R.FarbenPolitisch_Wassertransparent_b, R.FarbenPol_tca,
        IDRec.ID_Label_PalettePol,
        { { 0, "Land 1" }, { 1, "Land 2" }, { 2, "Land 3" }, { 3, "Land 4" }, { 4, "Land 5" },
            { 5, "Land 6" }, { 6, "Land 7" }, { 7, "Land 8" }, { 8, "Grenzen" }, { 10, "Orte" },
            { 11, "Ortsnamen" }, { 12, "Gradnetz" }, { 13, "Locator" }, { 14, "CQ" }, { 15, "ITU" } },
        {}, &TKarteControlRechtsCtrl::KarteFarbenPolZuruecksetzen, { { 9, "Ozean-Farbe" } });
    gruppe("für physische Ansicht der Welt", "Farben - Welt, physisch",
        &TKarteControlRechtsCtrl::KartePhysAnzeigen, 1, IDRec.ID_Gruppe_PalettePhys,
        rh::liste({ "Palette 1", "Palette 2", "Palette 3", "Palette 4", "Palette 5", "Palette 6", "Palette 7",
            "Palette 8", "Dunkel", "Kontrast" }),
        &F.palettenphys_i, "Wasser", &R.FarbenPhysis_Wassertransparent_b, R.FarbenPhys_tca,
        IDRec.ID_Label_PalettePhys,
        { { 0, "Küsten" }, { 1, "Ozean 1" }, { 2, "Ozean 2" }, { 3, "Ozean 3" }, { 4, "Ozean 4" },
            { 5, "Tiefsee" }, { 6, "Binnenseen" }, { 7, "Flüsse" }, { 8, "Sümpfe" }, { 9, "Tiefebenen" },
            { 10, "Ebenen" }, { 11, "Hochebenen" }, { 12, "Höhen" }, { 13, "Hügel" }, { 14, "Berge" },
            { 15, "Gebirge" }, { 16, "Hochgebirge" }, { 17, "Gletscher" }, { 18, "Orte" },
            { 19, "Ortsnamen" } },
        { 0, 1, 2, 3, 4, 5 }, &TKarteControlRechtsCtrl::KarteFarbenPhysZuruecksetzen, {});
    gruppe("für DL-Karte", "DL-Farben", &TKarteControlRechtsCtrl::KarteDLAnzeigen, 2,
        IDRec.ID_Gruppe_PaletteDL,
        rh::liste({ "Palette 1", "Palette 2", "Palette 3", "eigene", "Nacht", "Kontrast" }), &F.palettendl_i,
        "Hintergrund", &R.FarbenDL_Wassertransparent_b, R.FarbenDL_tca, IDRec.ID_Label_PaletteDL,
        { { 0, "Ebene" }, { 1, "Tiefebene" }, { 2, "Hochebene" }, { 3, "Hochebene 2" }, { 4, "Hochebene 3" },
            { 5, "Höhen 1" }, { 6, "Höhen 2" }, { 7, "Berge" }, { 8, "Gebirge" }, { 9, "Hochgebirge" },
            { 10, "Flüsse" }, { 11, "Seen" }, { 12, "Großstädte" }, { 13, "Orte" }, { 14, "Ortsnamen" },
            { 15, "Großstadtnamen" } },
        {}, &TKarteControlRechtsCtrl::KarteFarbenDLZuruecksetzen, { { 16, "Farbe" } });
    deklariereNeutral(p, true);
    deklariereNeutral(p, false);
}

void TKarteControlRechtsCtrl::deklariereNeutral(TRechtsCtrlBasis& p, bool welt)
{
    auto& R = RechtsRec;
    const TRechtsNotify anpassen = [this](QObject* s) { RechtsAnpassen(s); };
    if (welt) {
        p.AddStdGruppe(rh::kopf("Farben", "für neutrale Ansicht der Welt"), rh::U("Farben - Welt, neutral"),
            false, [this](QObject* s) { KarteNeutralAnzeigenWelt(s); }, QString(), eRechtsCtrlFeldtypNone,
            nullptr, {});
        IDRec.ID_Gruppe_PaletteNeutralWelt = p.GetLastID();
        p.SetLastAddVisible(FarbgruppeAktiv(3));
        p.AddStdAbsatzEx(rh::U("Wasser"), QString(), rh::Mitte);
        const int last = p.GetLastID();
        IDRec.ID_Absatz_NeutralWasser1 = last - 2;
        IDRec.ID_Absatz_NeutralWasser2 = last;
        // The heading between the two paragraphs goes with them.
        const bool v = R.ARec.Farben.radiowie_i != 2;
        for (int id = last - 2; id <= last; ++id)
            p.VisibleElementByIDinArr(id, v, true);
    } else {
        p.AddStdGruppe(rh::kopf("Farben", "für neutrale Ansicht der DL-Karte"), rh::U("Farben - DL, neutral"),
            false, [this](QObject* s) { KarteNeutralAnzeigenDL(s); }, QString(), eRechtsCtrlFeldtypNone,
            nullptr, {});
        IDRec.ID_Gruppe_PaletteNeutralDL = p.GetLastID();
        p.SetLastAddVisible(FarbgruppeAktiv(4));
        p.AddStdAbsatzEx(rh::U("Untergrund"), QString(), rh::Mitte);
    }
    p.AddStdCheckbox(rh::U("transparent"), &R.FarbenNeutral_Wassertransparent_b, anpassen, false, rh::Mitte);
    p.AddStdFarbfeld(rh::U("Farbe"), &R.FarbenNeutral_Wasser_tc, anpassen, rh::Mitte);
    p.SetLastAddVisible(!R.FarbenNeutral_Wassertransparent_b);
    p.AddStdAbsatzEx(rh::U("Einzelne Farben"), QString(), rh::Mitte);
    p.AddStdAnmerkung(rh::U("Zum Ändern der Farbe mit der Maus auf das rechte Farbfeld klicken."), rh::Mitte);
    p.AddStdFarbfeld(rh::U("Festland"), &R.FarbenNeutral_Festland_tc, anpassen, rh::Mitte);
    p.AddStdCheckbox(rh::U("Festland nur Umrisse"), &R.FarbenNeutral_Umrisse_b, anpassen, false, rh::Mitte);
    p.AddStdFarbfeld(rh::U("Orte"), &R.FarbenNeutral_Stadt_tc, anpassen, rh::Mitte);
    p.AddStdFarbfeld(rh::U("Ortsnamen"), &R.FarbenNeutral_Ortsnamen_tc, anpassen, rh::Mitte);
    p.AddStdFarbfeld(rh::U("Locator- und Gradnetz"), &R.FarbenNeutral_Loc_tc, anpassen, rh::Mitte);
    p.AddStdAbsatz(false, rh::Mitte);
    p.AddStdInternLink(
        rh::U("aktuelle Palette auf Standardfarben zurücksetzen"),
        [this](QObject* s) { KarteFarbenNeutralZuruecksetzen(s); }, QStringLiteral("rechts"), rh::Mitte);
    p.AddStdEndGruppe();
}
