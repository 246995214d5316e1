// Declaring the elements of a side panel: the primitive Add and the AddStd family, the last
// declared identifier, and the items of check lists and rows of edit grids.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "base/ToStrings.h"
#include "ui/ToLayoutThemen.h"

namespace {
QString ZweiStellen(enumRechtsCtrlFeldTyp t)
{
    return QString::number(int(t)).rightJustified(2, u' ');
}
QString Zahl(int i)
{
    return QString::number(i);
}
QString BildZusatz(const QRect& b, const QMargins& m)
{
    return QStringLiteral("%1;%2;%3;%4;%5;%6;%7;%8")
        .arg(b.left())
        .arg(b.top())
        .arg(b.width())
        .arg(b.height())
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom());
}
constexpr enumRechtsCtrlWo Mitte = eRechtsCtrlEinstellungenMitte;
} // namespace

void TRechtsCtrlBasis::Add(enumRechtsCtrlWo wo, const TRechtsCtrlVar& varpointer, enumRechtsCtrlType vartype,
    int maxlaenge, enumRechtsCtrlFeldTyp Feldtyp, const QString& Caption,
    enumRechtsCtrlFeldAttribut Feldattribut, enumRechtsCtrlLayout Layout, bool enabled, bool visible,
    const TRechtsNotify& OnExit, const TRechtsNotify& OnChange, const TRechtsNotify& OnClick,
    const QString& Zusatz)
{
    if (arr.empty())
        arr.emplace_back();
    TRechtsCtrlRec r;
    r.wo = wo;
    r.varpointer = varpointer;
    r.vartype = vartype;
    r.maxlaenge = maxlaenge;
    r.Feldtyp = Feldtyp;
    r.Caption = Caption;
    r.Feldattribut = Feldattribut;
    r.Layout = Layout;
    r.enabled = enabled;
    r.visible = visible;
    r.OnExit = OnExit;
    r.OnChange = OnChange;
    r.OnClick = OnClick;
    r.Zusatz = Zusatz;
    const int s = std::clamp(int(wo), 0, RechtsCtrlSektionen - 1);
    if (Feldattribut == eRechtsCtrlGruppe) {
        ++aktEbene[s];
        const qsizetype k = r.Zusatz.indexOf(u',');
        if (k >= 0) {
            r.CaptionKurz = r.Zusatz.mid(k + 1);
            r.Zusatz = r.Zusatz.left(k);
        }
    }
    r.Ebene = aktEbene[s];
    if (Feldattribut == eRechtsCtrlEndGruppe)
        --aktEbene[s];
    arr.push_back(std::move(r));
}

void TRechtsCtrlBasis::AddStdHeader(const QString& Caption, const QString& captionkurz)
{
    hauptUeberschrift = Caption;
    hauptUeberschriftKurz = captionkurz.isEmpty() ? Caption : captionkurz;
}

#define MV_STD(wo, var, typ, feld, cap, attr, exit, change, click, zus)                                      \
    Add(wo, var, typ, 0, feld, cap, attr, eRechtsCtrlLayoutStd, true, true, exit, change, click, zus)

void TRechtsCtrlBasis::AddStdLabel(const QString& Caption, enumRechtsCtrlWo wo)
{
    MV_STD(wo, {}, eRechtsCtrlString, eRechtsCtrlLabel, Caption, eRechtsCtrlStd, {}, {}, {}, QString());
}

void TRechtsCtrlBasis::AddStdUeberschrift(const QString& Caption, bool farbig, enumRechtsCtrlWo wo)
{
    MV_STD(wo, {}, eRechtsCtrlString, eRechtsCtrlLabel, Caption, eRechtsCtrlUeberschrift, {}, {}, {},
        farbig ? QStringLiteral("1") : QString());
}

void TRechtsCtrlBasis::AddStdBedeutend(const QString& Caption, enumRechtsCtrlWo wo)
{
    MV_STD(wo, {}, eRechtsCtrlString, eRechtsCtrlLabel, Caption, eRechtsCtrlBedeutend, {}, {}, {}, QString());
}

void TRechtsCtrlBasis::AddStdAnmerkung(const QString& Caption, enumRechtsCtrlWo wo)
{
    MV_STD(wo, {}, eRechtsCtrlString, eRechtsCtrlLabel, Caption, eRechtsCtrlAnmerkung, {}, {}, {}, QString());
}

void TRechtsCtrlBasis::AddStdSwitch(
    const QString& caption, bool* varboolean, const TRechtsNotify& OnClick, enumRechtsCtrlWo wo, bool fett)
{
    MV_STD(wo, RechtsVar::Boolean(varboolean), eRechtsCtrlBoolean, eRechtsCtrlLabelSwitch, caption,
        eRechtsCtrlStd, {}, {}, OnClick, fett ? QStringLiteral("b") : QString());
}

void TRechtsCtrlBasis::AddStdMemo(const TRechtsCtrlVar& varstring, const QString& Dateiname,
    const TRechtsNotify& OnExit, int anzahlZeilen, enumRechtsCtrlWo wo)
{
    MV_STD(wo, varstring, RechtsVar::Typ(varstring, eRechtsCtrlString), eRechtsCtrlMemo, Dateiname,
        eRechtsCtrlStd, OnExit, {}, {}, anzahlZeilen > 0 ? Zahl(anzahlZeilen) : QString());
}

void TRechtsCtrlBasis::AddStdRadioButton(
    const QString& caption, bool* varboolean, const TRechtsNotify& OnClick, enumRechtsCtrlWo wo)
{
    MV_STD(wo, RechtsVar::Boolean(varboolean), eRechtsCtrlBoolean, eRechtsCtrlRadiobutton, caption,
        eRechtsCtrlStd, {}, {}, OnClick, QString());
}

void TRechtsCtrlBasis::AddStdCheckbox(const QString& caption, bool* varboolean, const TRechtsNotify& OnClick,
    bool Liste, enumRechtsCtrlWo wo, int NurGruppe_ID)
{
    MV_STD(wo, RechtsVar::Boolean(varboolean), eRechtsCtrlBoolean, eRechtsCtrlCheckbox, caption,
        eRechtsCtrlStd, {}, {}, OnClick, Liste ? QStringLiteral("Liste") : QString());
    arr.back().NurGruppe_ID = NurGruppe_ID;
}

void TRechtsCtrlBasis::AddStdCheckbox3(
    const QString& caption, uint8_t* varbyte, const TRechtsNotify& OnClick, bool Liste, enumRechtsCtrlWo wo)
{
    MV_STD(wo, RechtsVar::Byte(varbyte), eRechtsCtrlbyte, eRechtsCtrlCheckbox, caption, eRechtsCtrlStd, {},
        {}, OnClick, Liste ? QStringLiteral("Liste") : QString());
}

void TRechtsCtrlBasis::AddStdLabelCheckbox(const QString& lcaption, const QString& ccaption, bool* varboolean,
    const TRechtsNotify& OnClick, enumRechtsCtrlWo wo)
{
    MV_STD(wo, RechtsVar::Boolean(varboolean), eRechtsCtrlBoolean, eRechtsCtrlLabelCheckbox, ccaption,
        eRechtsCtrlStd, {}, {}, OnClick, lcaption);
}

void TRechtsCtrlBasis::AddStdCheckListBox(const QString& elemente, QString* varstring,
    const TRechtsNotify& OnClick, int spalten, enumRechtsCtrlWo wo)
{
    MV_STD(wo, RechtsVar::String(varstring), eRechtsCtrlString,
        spalten > 1 ? eRechtsCtrlChecklistBox : eRechtsCtrlChecklistGrid, elemente, eRechtsCtrlStd, {}, {},
        OnClick, Zahl(spalten));
}

void TRechtsCtrlBasis::AddStdListBox(const QString& elemente, QString* varstring,
    const TRechtsNotify& OnClick, int spalten, enumRechtsCtrlWo wo)
{
    MV_STD(wo, RechtsVar::String(varstring), eRechtsCtrlString, eRechtsCtrlListBox, elemente, eRechtsCtrlStd,
        {}, {}, OnClick, Zahl(spalten));
}

void TRechtsCtrlBasis::AddStdEditgrid(const TRechtsNotify& OnClick, int spalten, enumRechtsCtrlWo wo)
{
    MV_STD(wo, {}, eRechtsCtrlString, eRechtsCtrlEditgrid, QString(), eRechtsCtrlStd, {}, {}, OnClick,
        Zahl(spalten));
}

void TRechtsCtrlBasis::AddStdRadiogroup(const QString& caption, int32_t* varinteger,
    const TRechtsNotify& OnClick, const QString& elemente, int spalten, enumRechtsCtrlFeldAttribut attr,
    enumRechtsCtrlWo wo)
{
    MV_STD(wo, RechtsVar::Integer(varinteger), eRechtsCtrlInteger, eRechtsCtrlLabelRadiogroup, caption, attr,
        {}, {}, OnClick, elemente + QStringLiteral("##") + Zahl(spalten));
}

void TRechtsCtrlBasis::AddStdRadiogroupKlassisch(const QString& caption, int32_t* varinteger,
    const TRechtsNotify& OnClick, const QString& elemente, int spalten, enumRechtsCtrlFeldAttribut attr,
    enumRechtsCtrlWo wo)
{
    MV_STD(wo, RechtsVar::Integer(varinteger), eRechtsCtrlInteger, eRechtsCtrlRadiogroup, caption, attr, {},
        {}, OnClick, elemente + QStringLiteral("##") + Zahl(spalten));
}

void TRechtsCtrlBasis::AddStdAbsatz(bool hervorheben, enumRechtsCtrlWo wo)
{
    const enumFarbschema f = layoutThemen().Farbschema();
    const bool nacht = f == eFarbschemaNachtDK5 || f == eFarbschemaNachtDK7;
    MV_STD(wo, {}, eRechtsCtrlString, eRechtsCtrlPanel, QString(), eRechtsCtrlAbsatz, {}, {}, {},
        hervorheben && !nacht ? QStringLiteral("1") : QString());
}

void TRechtsCtrlBasis::AddStdAbsatzEx(const QString& Ueberschrift, const QString& Anmerkung, enumRechtsCtrlWo)
{
    AddStdAbsatz(false, Mitte);
    AddStdUeberschrift(Ueberschrift, true, Mitte);
    AddStdAbsatz(true, Mitte);
    if (!Anmerkung.isEmpty())
        AddStdAnmerkung(Anmerkung, Mitte);
}

void TRechtsCtrlBasis::AddStdDatum(
    const QString& caption, const TRechtsCtrlVar& varstring, const TRechtsNotify& OnExit, enumRechtsCtrlWo wo)
{
    MV_STD(wo, varstring, RechtsVar::Typ(varstring, eRechtsCtrlString), eRechtsCtrlLabelDatum, caption,
        eRechtsCtrlStd, OnExit, {}, {}, QString());
}

void TRechtsCtrlBasis::AddStdEdit(const QString& caption, const TRechtsCtrlVar& varstring,
    const TRechtsNotify& OnExit, bool gross, bool fett, enumRechtsCtrlWo wo)
{
    // The handler given as OnExit serves the change event.
    MV_STD(wo, varstring, RechtsVar::Typ(varstring, eRechtsCtrlString),
        gross ? eRechtsCtrlEdit : eRechtsCtrlLabelEdit, caption, eRechtsCtrlStd, {}, OnExit, {},
        fett ? QStringLiteral("b") : QString());
}

void TRechtsCtrlBasis::AddStdSuche(const QString& caption, const TRechtsCtrlVar& varstring,
    const TRechtsNotify& OnChange, enumRechtsCtrlWo wo)
{
    MV_STD(wo, varstring, RechtsVar::Typ(varstring, eRechtsCtrlString), eRechtsCtrlSucheEdit, caption,
        eRechtsCtrlStd, {}, OnChange, {}, QString());
}

void TRechtsCtrlBasis::AddStdSchalter(
    const QString& caption, const TRechtsNotify& OnClick, bool gross, enumRechtsCtrlWo wo)
{
    MV_STD(wo, {}, eRechtsCtrlBoolean, eRechtsCtrlBtn, caption, eRechtsCtrlStd, {}, {}, OnClick,
        gross ? QStringLiteral("1") : QString());
}

void TRechtsCtrlBasis::AddStdInternLink(
    const QString& caption, const TRechtsNotify& OnClick, const QString& s, enumRechtsCtrlWo wo)
{
    MV_STD(wo, {}, eRechtsCtrlBoolean, eRechtsCtrlLabel, caption, eRechtsCtrlInternLink, {}, {}, OnClick, s);
}

void TRechtsCtrlBasis::AddStdKapitel(const QString& caption, bool Einstellungen,
    const QString& Zusatzfeldhint, enumRechtsCtrlFeldTyp Zusatzfeld, bool* varZusatzfeld,
    const TRechtsNotify& OnClick, enumRechtsCtrlWo wo, bool auf, const QString& eindeutige_ueberschrift)
{
    MV_STD(wo, {}, eRechtsCtrlString, eRechtsCtrlPanel,
        eindeutige_ueberschrift.isEmpty() ? caption : eindeutige_ueberschrift, eRechtsCtrlKapitel, {}, {}, {},
        auf ? QStringLiteral("auf") : QStringLiteral("zu"));
    const TRechtsCtrlVar var
        = varZusatzfeld ? TRechtsCtrlVar(RechtsVar::Boolean(varZusatzfeld)) : TRechtsCtrlVar();
    MV_STD(wo, var, eRechtsCtrlBoolean, eRechtsCtrlPanel, caption, eRechtsCtrlKapitelBtn, {}, {}, OnClick,
        (Einstellungen ? QStringLiteral("E") : QStringLiteral("-")) + ZweiStellen(Zusatzfeld)
            + Zusatzfeldhint);
}

void TRechtsCtrlBasis::AddStdKapitelEx(const QString& ueberschrift, const QString& anmerkung,
    const QString& caption, bool Einstellungen, const QString& Zusatzfeldhint,
    enumRechtsCtrlFeldTyp Zusatzfeld, bool* varZusatzfeld, const TRechtsNotify& OnClick, enumRechtsCtrlWo wo,
    bool auf)
{
    if (!ueberschrift.isEmpty() || !anmerkung.isEmpty())
        AddStdAbsatz(false, Mitte);
    if (!ueberschrift.isEmpty())
        AddStdUeberschrift(ueberschrift, true, Mitte);
    if (!anmerkung.isEmpty())
        AddStdAnmerkung(anmerkung, Mitte);
    AddStdKapitel(
        caption, Einstellungen, Zusatzfeldhint, Zusatzfeld, varZusatzfeld, OnClick, wo, auf, ueberschrift);
}

void TRechtsCtrlBasis::AddStdGruppe(const QString& caption, const QString& captionkurz, bool fett,
    const TRechtsNotify& OnZurueck, const QString& Zusatzfeldhint, enumRechtsCtrlFeldTyp Zusatzfeld,
    bool* varZusatzfeld, const TRechtsNotify& OnClick)
{
    const QString kurz = captionkurz.isEmpty() ? caption : captionkurz;
    const TRechtsCtrlVar var
        = varZusatzfeld ? TRechtsCtrlVar(RechtsVar::Boolean(varZusatzfeld)) : TRechtsCtrlVar();
    MV_STD(Mitte, var, eRechtsCtrlBoolean, eRechtsCtrlPanel, caption, eRechtsCtrlGruppeBtn, {}, {}, OnClick,
        (fett ? QStringLiteral("1") : QStringLiteral("-")) + ZweiStellen(Zusatzfeld) + Zusatzfeldhint);
    MV_STD(Mitte, {}, eRechtsCtrlString, eRechtsCtrlPanel, caption, eRechtsCtrlGruppe, OnZurueck, {}, {},
        QStringLiteral("zu,") + kurz);
}

void TRechtsCtrlBasis::AddStdGruppeLink(
    const QString& caption, const QString& captionkurz, bool auf, const TRechtsNotify& OnClick)
{
    const QString kurz = captionkurz.isEmpty() ? caption : captionkurz;
    MV_STD(Mitte, {}, eRechtsCtrlString, eRechtsCtrlLabel, caption, eRechtsCtrlGruppeLink, {}, {}, OnClick,
        QString());
    MV_STD(Mitte, {}, eRechtsCtrlString, eRechtsCtrlPanel, caption, eRechtsCtrlGruppe, {}, {}, {},
        (auf ? QStringLiteral("auf,") : QStringLiteral("zu,")) + kurz);
}

void TRechtsCtrlBasis::AddStdEndGruppe()
{
    AddStdAbsatz(false, Mitte);
    QString t = hauptUeberschriftKurz;
    const int L = arr.back().Ebene;
    for (int i = int(arr.size()) - 1; i >= 0; --i) {
        if (arr[size_t(i)].Feldattribut == eRechtsCtrlGruppe && arr[size_t(i)].Ebene == L - 1) {
            t = arr[size_t(i)].CaptionKurz;
            break;
        }
    }
    AddStdInternLink(
        QStringLiteral("zurück zu ") + t, [this](QObject* s) { GruppenSchalterZurueckOnClick(s); },
        QStringLiteral("Abstand"), Mitte);
    MV_STD(Mitte, {}, eRechtsCtrlString, eRechtsCtrlPanel, QString(), eRechtsCtrlEndGruppe, {}, {}, {},
        QString());
}

void TRechtsCtrlBasis::AddStdFarbfeld(
    const QString& caption, TColor* varcolor, const TRechtsNotify& OnClick, enumRechtsCtrlWo wo)
{
    MV_STD(wo, RechtsVar::Color(varcolor), eRechtsCtrlColor, eRechtsCtrlFarbfeld, caption, eRechtsCtrlStd, {},
        {}, OnClick, QString());
}

void TRechtsCtrlBasis::AddStdSchriftfeld(const QString& caption, QString* varstring, bool MitFarbe,
    const TRechtsNotify& OnClick, enumRechtsCtrlWo wo)
{
    MV_STD(wo, RechtsVar::String(varstring), eRechtsCtrlString, eRechtsCtrlSchriftfeld, caption,
        eRechtsCtrlStd, {}, {}, OnClick,
        MitFarbe ? QStringLiteral("MitFarbeMitPlusMinus") : QStringLiteral("MitPlusMinus"));
}

void TRechtsCtrlBasis::AddStdImage(QImage* varbitmap, const QRect& bounds, const QMargins& margins,
    enumRechtsCtrlWo wo, int NurGruppe_ID, const TRechtsNotify& OnDatenInForm, const QString&)
{
    MV_STD(wo, RechtsVar::Bitmap(varbitmap), eRechtsCtrlBitmap, eRechtsCtrlImage, QString(), eRechtsCtrlStd,
        {}, OnDatenInForm, {}, BildZusatz(bounds, margins));
    arr.back().NurGruppe_ID = NurGruppe_ID;
}

void TRechtsCtrlBasis::AddStdVirtImage(const QString& imagename, const QRect& bounds, const QMargins& margins,
    enumRechtsCtrlWo wo, int NurGruppe_ID)
{
    MV_STD(wo, {}, eRechtsCtrlBitmap, eRechtsCtrlVirtImage, imagename, eRechtsCtrlStd, {}, {}, {},
        BildZusatz(bounds, margins));
    arr.back().NurGruppe_ID = NurGruppe_ID;
}

void TRechtsCtrlBasis::AddStdComboauswahl(const QString& caption, const QString& eintraege,
    int32_t* varinteger, const TRechtsNotify& OnChange, enumRechtsCtrlWo wo)
{
    MV_STD(wo, RechtsVar::Integer(varinteger), eRechtsCtrlInteger, eRechtsCtrlLabelComboauswahl, caption,
        eRechtsCtrlStd, {}, OnChange, {}, eintraege);
}

void TRechtsCtrlBasis::AddStdComboauswahlBreit(const QString& caption, const QString& eintraege,
    int32_t* varinteger, const TRechtsNotify& OnChange, enumRechtsCtrlWo wo)
{
    AddStdLabel(caption, wo);
    MV_STD(wo, RechtsVar::Integer(varinteger), eRechtsCtrlInteger, eRechtsCtrlComboauswahl, QString(),
        eRechtsCtrlStd, {}, OnChange, {}, eintraege);
}

void TRechtsCtrlBasis::AddStdListboxHochrunter(
    const QString& caption, QString* sneu, const TRechtsNotify& OnChange)
{
    MV_STD(Mitte, RechtsVar::String(sneu), eRechtsCtrlString, eRechtsCtrlLabelListBox, caption,
        eRechtsCtrlStd, OnChange, {}, {}, QStringLiteral("HR"));
}

void TRechtsCtrlBasis::AddStdChecklistboxHochrunter(
    const QString& caption, QString* sneu, const TRechtsNotify& OnChange)
{
    MV_STD(Mitte, RechtsVar::String(sneu), eRechtsCtrlString, eRechtsCtrlLabelChecklistBox, caption,
        eRechtsCtrlStd, {}, {}, OnChange, QStringLiteral("HR"));
}

void TRechtsCtrlBasis::AddLogSpalteneinstellung(const QString& salle, QString* sneu, bool PanelGroup,
    const TRechtsNotify& OnChange, const TRechtsNotify& OnReset1, const TRechtsNotify& OnReset2)
{
    MV_STD(Mitte, RechtsVar::String(sneu), eRechtsCtrlString, eRechtsCtrlDoppelListBox, salle, eRechtsCtrlStd,
        {}, OnChange, {}, PanelGroup ? QStringLiteral("1") : QString());
    AddStdInternLink(
        QStringLiteral("rechte Liste leeren"), [this](QObject* s) { EinstellungLoeschenClick(s); },
        QStringLiteral("rechts"), Mitte);
    if (OnReset1)
        AddStdInternLink(QStringLiteral("auf Standardeinstellung zurücksetzen"), OnReset1,
            QStringLiteral("rechts"), Mitte);
    if (OnReset2)
        AddStdInternLink(QStringLiteral("auf bisherige Einstellung zurücksetzen"), OnReset2,
            QStringLiteral("rechts"), Mitte);
}

void TRechtsCtrlBasis::AddQSOFensteraufteilung(const TRechtsNotify& onClick, int NurGruppe_ID,
    const QString& Zustand, QImage* varbitmap, const TRechtsNotify& OnDatenInForm)
{
    MV_STD(Mitte, RechtsVar::Bitmap(varbitmap), eRechtsCtrlBitmap, eRechtsCtrlQSOFensteraufteilung, QString(),
        eRechtsCtrlStd, {}, OnDatenInForm, onClick, Zustand + QStringLiteral(";"));
    arr.back().NurGruppe_ID = NurGruppe_ID;
}

void TRechtsCtrlBasis::AddStdControlList(
    QString* elemente, int Nr, const TRechtsNotify& OnClick, enumRechtsCtrlWo wo)
{
    MV_STD(wo, RechtsVar::String(elemente), eRechtsCtrlString, eRechtsCtrlControlList, QString(),
        eRechtsCtrlStd, {}, {}, OnClick, Zahl(Nr));
}

#undef MV_STD

int TRechtsCtrlBasis::GetLastID() const
{
    const int n = int(arr.size());
    if (n < 2)
        return 0;
    // A declaration of two elements answers with the first of the pair.
    const TRechtsCtrlRec& l = arr[size_t(n - 1)];
    const TRechtsCtrlRec& v = arr[size_t(n - 2)];
    if (l.Feldattribut == eRechtsCtrlGruppe
        && (v.Feldattribut == eRechtsCtrlGruppeBtn || v.Feldattribut == eRechtsCtrlGruppeLink))
        return n - 2;
    if (l.Feldattribut == eRechtsCtrlKapitelBtn && v.Feldattribut == eRechtsCtrlKapitel)
        return n - 2;
    return n - 1;
}

TRechtsCtrlRec& TRechtsCtrlBasis::Letztes()
{
    if (arr.empty())
        arr.emplace_back();
    return arr[size_t(GetLastID())];
}

void TRechtsCtrlBasis::SetLastAddVisible(bool v)
{
    const int id = GetLastID();
    if (id <= 0)
        return;
    arr[size_t(id)].visible = v;
    // A command button after a double list box and a drop-down after its caption go together.
    const TRechtsCtrlRec& r = arr[size_t(id)];
    const TRechtsCtrlRec& vor = arr[size_t(id - 1)];
    if ((r.Feldtyp == eRechtsCtrlBtn && vor.Feldtyp == eRechtsCtrlDoppelListBox)
        || (r.Feldtyp == eRechtsCtrlComboauswahl && vor.Feldattribut == eRechtsCtrlBedeutend))
        arr[size_t(id - 1)].visible = v;
}

void TRechtsCtrlBasis::SetLastAddEnabled(bool e)
{
    if (GetLastID() > 0)
        Letztes().enabled = e;
}

void TRechtsCtrlBasis::SetLastAddInfo(const QString& s)
{
    if (GetLastID() > 0)
        Letztes().Infotext = s;
}

void TRechtsCtrlBasis::SetLastAddImage(const QString& aktiv, const QString& inaktiv)
{
    if (GetLastID() <= 0)
        return;
    Letztes().Imagename_aktiv = aktiv;
    Letztes().Imagename_inaktiv = inaktiv;
}

void TRechtsCtrlBasis::AddGruppenSchalter(int Element, int GruppenID)
{
    if (Element >= 0 && Element < int(arr.size()))
        arr[size_t(Element)].MitGruppenschalter_ID = GruppenID;
}

// ---- check-list items ------------------------------------------------------------------------

bool TRechtsCtrlBasis::GueltigeListe(int ID) const
{
    if (ID < 0 || ID >= int(arr.size()))
        return false;
    const enumRechtsCtrlFeldTyp t = arr[size_t(ID)].Feldtyp;
    return t == eRechtsCtrlChecklistBox || t == eRechtsCtrlChecklistGrid;
}

void TRechtsCtrlBasis::AddStdCheckListBoxItem(
    int ID, const QString& caption, bool checked, bool enabled, bool visible)
{
    if (!GueltigeListe(ID))
        return;
    TRechtsCtrlRec& r = arr[size_t(ID)];
    QString var;
    RechtsVar::LeseText(r.varpointer, var);
    const QString q = u'"' + caption + u'"';
    if (r.Caption.isEmpty()) {
        // The first item discards what the variable held before.
        r.Caption = q;
        var.clear();
    } else {
        r.Caption += u',' + q;
    }
    var += checked ? u'1' : u'0';
    RechtsVar::SchreibeText(r.varpointer, var);
    r.itemenabled += enabled ? u'1' : u'0';
    r.itemvisible += visible ? u'1' : u'0';
}

int TRechtsCtrlBasis::FindeItem(const TRechtsCtrlRec& r, const QString& caption) const
{
    QString var;
    RechtsVar::LeseText(r.varpointer, var);
    QString rest = r.Caption;
    const QString paar = QStringLiteral(",\"");
    for (int n = 1; n <= var.size(); ++n) {
        QString item;
        const qsizetype k = rest.indexOf(paar);
        bool ende = false;
        if (k >= 0) {
            item = rest.left(k);
            rest = rest.mid(k + 2);
        } else {
            item = rest;
            ende = true;
        }
        item.remove(u'"');
        if (item == caption)
            return n;
        if (ende)
            break;
    }
    return 0;
}

void TRechtsCtrlBasis::UpdateStdCheckListBoxItemChecked(int ID, const QString& caption, bool wert)
{
    if (!GueltigeListe(ID))
        return;
    TRechtsCtrlRec& r = arr[size_t(ID)];
    const int n = FindeItem(r, caption);
    if (n <= 0)
        return;
    QString var;
    RechtsVar::LeseText(r.varpointer, var);
    var[n - 1] = wert ? u'1' : u'0';
    RechtsVar::SchreibeText(r.varpointer, var);
    UpdateElement(r.VarAdresse());
}

void TRechtsCtrlBasis::UpdateStdCheckListBoxItemCaption(
    int ID, const QString& altcaption, const QString& neucaption)
{
    if (!GueltigeListe(ID))
        return;
    TRechtsCtrlRec& r = arr[size_t(ID)];
    if (!altcaption.isEmpty())
        r.Caption.replace(altcaption, neucaption);
    UpdateElement(r.VarAdresse());
}

void TRechtsCtrlBasis::GetStdCheckListBoxItemChecked(int ID, const QString& caption, bool& wert) const
{
    if (!GueltigeListe(ID))
        return;
    const TRechtsCtrlRec& r = arr[size_t(ID)];
    const int n = FindeItem(r, caption);
    if (n <= 0)
        return;
    QString var;
    RechtsVar::LeseText(r.varpointer, var);
    wert = var[n - 1] == u'1';
}

bool TRechtsCtrlBasis::GetStdCheckListBoxItem(int ID, const QString& caption) const
{
    bool b = false;
    GetStdCheckListBoxItemChecked(ID, caption, b);
    return b;
}

void TRechtsCtrlBasis::AddStdEditgridItem(int ID, const QString& caption, const QString& wert)
{
    if (ID < 0 || ID >= int(arr.size()) || arr[size_t(ID)].Feldtyp != eRechtsCtrlEditgrid)
        return;
    TRechtsCtrlRec& r = arr[size_t(ID)];
    if (!r.varts)
        r.varts.emplace();
    if (!r.Caption.isEmpty())
        r.Caption += u',';
    r.Caption += u'"' + caption + u'"';
    r.varts->append(wert);
}

void TRechtsCtrlBasis::GetStdEditgridItem(int ID, const QString& caption, QString& wert) const
{
    if (ID < 0 || ID >= int(arr.size()) || arr[size_t(ID)].Feldtyp != eRechtsCtrlEditgrid)
        return;
    const TRechtsCtrlRec& r = arr[size_t(ID)];
    const QStringList l = TToStrings::commaTextToList(r.Caption);
    const qsizetype i = l.indexOf(caption);
    if (i >= 0 && r.varts && r.varts->size() > i)
        wert = r.varts->at(i);
}
