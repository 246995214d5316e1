// Moving through the settings section: group pages opened by their buttons and left through the
// header's back button, chapters folded open and shut under their buttons, links that open a
// group, and the colour and font fields with their dialogs. Every click takes the wait cursor
// and the drawing lock of the panel, the lock only when no other handler holds it.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "ui/sidepanel/RechtsCtrlHilfen.h"

#include "base/TProgrammFkt.h"
#include "base/TScreenSS.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayout.h"
#include "ui/ToLayoutFenster.h"
#include "ui/TpzForm.h"
#include "ui/sidepanel/TGruppeBtnPanel.h"
#include "ui/sidepanel/TKapitelBtnPanel.h"
#include "ui/sidepanel/TKapitelPanel.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace RechtsHilfe;

namespace {
// The wait cursor of a click, given back on every way out.
struct Sanduhr
{
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

// Writes a trace line on every way out.
struct AusgangsSpur
{
    QString text;
    ~AusgangsSpur() { ProgrammFkt.SQLMonitor(text); }
};

QString OhneMarkup(QString s)
{
    s.remove(QStringLiteral("<b>"));
    s.remove(QStringLiteral("</b>"));
    return s.trimmed();
}

QString Kurz(const TRechtsCtrlRec& r)
{
    return OhneMarkup(r.CaptionKurz.isEmpty() ? r.Caption : r.CaptionKurz);
}
} // namespace

// ---- drawing lock ---------------------------------------------------------------------------------

TRechtsCtrlBasis::Sperre::Sperre(TRechtsCtrlBasis& b, QWidget* w, const QString& tag, bool nehmen)
    : m_b(b)
    , m_w(w)
    , m_tag(tag)
{
    if (nehmen && w && !b.panelrechtslocked) {
        b.panelrechtslocked = ScreenSS.Lockwindow(w, tag);
        m_genommen = b.panelrechtslocked;
    }
}

TRechtsCtrlBasis::Sperre::~Sperre()
{
    if (!m_genommen)
        return;
    ScreenSS.Unlockwindow(m_w, m_tag);
    m_b.panelrechtslocked = false;
}

// ---- header -----------------------------------------------------------------------------------------

void TRechtsCtrlBasis::SetHeaderZurueck(
    int Modus, const QString& Caption, const QString& ZurueckZu, const TRechtsNotify& OnZurueck)
{
    QLabel* L = Form_PanelRechtsEinstellungenHeader_L;
    if (!L)
        return;
    if (Modus == 0) {
        Form_PanelRechtsEinstellungenHeader_Zurueck->hide();
        L->setToolTip(QString());
        L->unsetCursor();
        L->setProperty("zurueckKlick", false);
        L->setText(hauptUeberschrift);
    } else if (Modus == 1) {
        const QString hinweis = QStringLiteral("zurück zu") + u' ' + ZurueckZu;
        Form_PanelRechtsEinstellungenHeader_Zurueck->show();
        L->setText(Caption);
        L->setToolTip(hinweis);
        L->setCursor(Qt::PointingHandCursor);
        L->setProperty("zurueckKlick", true);
        L->installEventFilter(this);
        Form_PanelRechtsEinstellungenHeader_Zurueck->setToolTip(hinweis);
    }
    Form_PanelRechtsEinstellungenHeader->setVisible(!hauptUeberschrift.isEmpty());
    if (const qsizetype k = L->text().indexOf(u'('); k >= 0)
        L->setText(L->text().left(k));
    HeaderOnZurueck = OnZurueck;
}

void TRechtsCtrlBasis::ZeigeGruppenHeader(int gruppe)
{
    if (gruppe <= 0 || gruppe >= int(arr.size())) {
        SetHeaderZurueck(0, QString(), QString(), {});
        return;
    }
    const TRechtsCtrlRec& g = arr[size_t(gruppe)];
    SetHeaderZurueck(1, Kurz(g), hauptUeberschriftKurz, g.OnExit);
    // A nested group goes back to the group around it.
    for (int j = gruppe - 1; j > 0; --j) {
        const TRechtsCtrlRec& e = arr[size_t(j)];
        if (e.Feldattribut == eRechtsCtrlGruppe && e.Ebene == g.Ebene - 1) {
            SetHeaderZurueck(1, Kurz(g), Kurz(e), g.OnExit);
            break;
        }
    }
}

int TRechtsCtrlBasis::UmschliessendeGruppe(int g) const
{
    if (g <= 0 || g >= int(arr.size()))
        return 0;
    const enumRechtsCtrlWo wo = arr[size_t(g)].wo;
    int tiefe = 0;
    for (int j = g - 1; j > 0; --j) {
        const TRechtsCtrlRec& r = arr[size_t(j)];
        if (r.wo != wo)
            continue;
        if (r.Feldattribut == eRechtsCtrlEndGruppe)
            ++tiefe;
        else if (r.Feldattribut == eRechtsCtrlGruppe) {
            if (tiefe == 0)
                return j + 1;
            --tiefe;
        }
    }
    return 0;
}

// ---- groups -------------------------------------------------------------------------------------

void TRechtsCtrlBasis::ZeigeGruppe(int gruppe)
{
    // One page of the middle settings area at a time: the top level or one group's page.
    QWidget* ziel = gruppe > 0 ? FindeGruppe(gruppe, int(eRechtsCtrlEinstellungenMitte) + 1) : erstgruppe[1];
    if (!ziel)
        return;
    if (erstgruppe[1])
        erstgruppe[1]->setVisible(ziel == erstgruppe[1]);
    for (const GruppenEintrag& g : gruppenintern)
        if (g.c && g.sektion == int(eRechtsCtrlEinstellungenMitte) + 1 && arr.size() > size_t(g.element)
            && arr[size_t(g.element)].Feldattribut == eRechtsCtrlGruppe)
            g.c->setVisible(g.c == ziel);
    m_aktGruppe = gruppe;
    ZeigeGruppenHeader(gruppe);
}

void TRechtsCtrlBasis::ZeigeNurGruppe(int gruppe)
{
    // Elements of the top section tied to a group show only while that group is open.
    for (QWidget* w : SektionsWidgets(1)) {
        const int i = TagVon(w) - 1;
        if (i <= 0 || i >= int(arr.size()) || arr[size_t(i)].NurGruppe_ID <= 0)
            continue;
        // The outermost control of the element carries its visibility.
        if (w->parentWidget() && TagVon(w->parentWidget()) == i + 1)
            continue;
        TRechtsCtrlRec& r = arr[size_t(i)];
        const bool v = r.NurGruppe_ID == gruppe;
        const bool warSichtbar = r.visible;
        r.visible = v;
        w->setVisible(v);
        if (v && !warSichtbar && r.Feldtyp == eRechtsCtrlImage && r.VarAdresse())
            DatenInForm(r.VarAdresse());
    }
}

void TRechtsCtrlBasis::GruppenSchalterOnClick(int gruppe, QObject* Sender)
{
    if (gruppe <= 0 || gruppe >= int(arr.size()) || arr[size_t(gruppe)].Feldattribut != eRechtsCtrlGruppe)
        return;
    Sanduhr su;
    ProgrammFkt.SQLMonitor(QStringLiteral("TRechtsCtrlBasis.GruppenSchalterOnClick in"));
    AusgangsSpur aus { QStringLiteral("TRechtsCtrlBasis.GruppenSchalterOnClick out") };
    Sperre sperre(*this, Form_SplitViewRechtsInner,
        QStringLiteral("TRechtsCtrlBasis.GruppenSchalterOnClick (Form_SplitViewRechtsInner)"));
    const int sektion = int(arr[size_t(gruppe)].wo) + 1;
    // The page is built when it is opened the first time.
    DatenAusForm();
    Aufbau(gruppe, nullptr, false);
    DatenInForm(nullptr);
    QWidget* seite = FindeGruppe(gruppe, sektion);
    if (!seite) {
        ProgrammFkt.SQLMonitor(QStringLiteral("TRechtsCtrlBasis.GruppenSchalterOnClick not warlayout"));
        Layout(gruppe, nullptr);
        if (QWidget* oben = erstgruppe[size_t(std::clamp(sektion, 1, RechtsCtrlSektionen) - 1)])
            oben->show();
        return;
    }
    aktgruppencaption = arr[size_t(gruppe)].Caption;
    ZeigeGruppe(gruppe);
    seite->resize(seite->width() + 1, seite->height() + 1);
    Layout(gruppe, nullptr);
    seite->show();
    ZeigeNurGruppe(gruppe);
    if (gruppe + 1 < int(arr.size()) && arr[size_t(gruppe + 1)].OnClick) {
        const TRechtsNotify h = arr[size_t(gruppe + 1)].OnClick;
        h(Sender);
    }
}

void TRechtsCtrlBasis::GruppenSchalterZurueckOnClick(QObject* sender)
{
    Sperre sperre(*this, Form_ScrollboxRechtsEinstellungenBox,
        QStringLiteral(
            "TRechtsCtrlBasis.GruppenSchalterZurueckOnClick (Form_ScrollboxRechtsEinstellungenInner)"),
        !MinLayout);
    if (HeaderOnZurueck) {
        const TRechtsNotify h = HeaderOnZurueck;
        h(sender);
    }
    const int t = zieltagzurueck;
    const int ziel = t > 0 && t - 1 < int(arr.size()) ? t - 1 : 0;
    aktgruppencaption.clear();
    ZeigeGruppe(ziel);
    zieltagzurueck = ziel > 0 ? UmschliessendeGruppe(ziel) : 0;
    if (ziel > 0)
        aktgruppencaption = arr[size_t(ziel)].Caption;
    ZeigeNurGruppe(ziel);
}

// ---- chapters -----------------------------------------------------------------------------------

QWidget* TRechtsCtrlBasis::KapitelKnopf(QObject* Sender) const
{
    // A click on a caption or the arrow of a chapter button counts for the button.
    for (auto* w = qobject_cast<QWidget*>(Sender); w; w = w->parentWidget()) {
        if (qobject_cast<TKapitelBtnPanel*>(w))
            return w;
        if (qobject_cast<TKapitelPanel*>(w))
            return nullptr;
    }
    return nullptr;
}

void TRechtsCtrlBasis::KapitelSchalterOnClick(QWidget* kapitelBtn)
{
    QWidget* B = KapitelKnopf(kapitelBtn);
    if (!B)
        return;
    const int c = TagVon(B) - 2;
    if (c < 1 || c + 1 >= int(arr.size()) || arr[size_t(c)].Feldattribut != eRechtsCtrlKapitel)
        return;
    QWidget* C = nullptr;
    for (QWidget* w : WidgetsVon(c))
        if (qobject_cast<TKapitelPanel*>(w)) {
            C = w;
            break;
        }
    if (!C)
        return;
    Sanduhr su;
    const bool warImKlick = inKapitelSchalterOnClick;
    inKapitelSchalterOnClick = true;
    struct Zurueck
    {
        bool& f;
        bool alt;
        ~Zurueck() { f = alt; }
    } zurueck { inKapitelSchalterOnClick, warImKlick };
    Sperre sperre(*this, Form_SplitViewRechtsInner,
        QStringLiteral("TRechtsCtrlBasis.KapitelSchalterOnClick (Form_SplitViewRechtsInner)"));
    QWidget* K = C->findChild<QWidget*>(QStringLiteral("RechtsStack"), Qt::FindDirectChildrenOnly);
    TRechtsCtrlRec& kr = arr[size_t(c)];
    const TRechtsCtrlRec& br = arr[size_t(c + 1)];
    const bool oeffnen = kr.Zusatz != u"auf";
    auto* bp = qobject_cast<TpzPaintPanel*>(B);
    if (oeffnen) {
        kr.Zusatz = QStringLiteral("auf");
        if (K)
            K->show();
        if (bp) {
            bp->SetMuster(ePaintPListItemAktiv);
            bp->SetListItemAktivFarbe(eFarbNrAktiv, false);
        }
        SetzeSchriftfarbe(B,
            pzLayout().ColorSwitch_gc(
                TColors::clBlack, QStringLiteral("Menu"), QStringLiteral("ItemHighlightText")));
    } else {
        kr.Zusatz = QStringLiteral("zu");
        if (K)
            K->hide();
        if (bp)
            bp->SetListItemAktivFarbe(farbnr, false);
        SetzeSchriftfarbe(B, grafik().GetColorSchwarzWeiss_gc(B));
    }
    // The symbol: the arrow points the way the chapter moves; a closed settings chapter shows its gear.
    const bool unten = br.wo == eRechtsCtrlEinstellungenUnten;
    QString bild;
    if (oeffnen)
        bild = unten ? QStringLiteral("pfeil_nav_unten_dgrau") : QStringLiteral("pfeil_nav_oben_dgrau");
    else if (!br.Zusatz.startsWith(u'E'))
        bild = unten ? QStringLiteral("pfeil_nav_oben_dgrau") : QStringLiteral("pfeil_nav_unten_dgrau");
    else {
        const int n = ZahlAus(br.Zusatz.mid(1, 2));
        bild = (n == 1 || n == 9) ? QStringLiteral("Zahnrad_hellgrau") : QStringLiteral("Zahnrad_mittelgrau");
    }
    for (QPushButton* p : B->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (p->objectName().startsWith(QStringLiteral("pfeil_"))
            || p->objectName().startsWith(QStringLiteral("Zahnrad_")))
            p->setObjectName(bild);
    if (!oeffnen)
        return;
    // Opening the recently visited chapter switches the bottom section to that view: the search
    // field and its results give way. The chapter is open already, so it is not toggled again.
    if (c == ID_KapitelBtn_Zuletztbesucht)
        ZeigeZuletztBesucht(true, false);
    const int z = zieltagzurueck;
    DatenAusForm();
    Aufbau(0, C, false);
    zieltagzurueck = z;
    DatenInForm(nullptr);
    Layout(0, nullptr);
    if (Form_ScrollboxRechtsEinstellungenInhalt && Form_ScrollboxRechtsEinstellungenInhalt->isAncestorOf(C))
        Form_ScrollboxRechtsEinstellungenBox->verticalScrollBar()->setValue(
            C->mapTo(Form_ScrollboxRechtsEinstellungenInhalt, QPoint(0, 0)).y());
}

// ---- links --------------------------------------------------------------------------------------

void TRechtsCtrlBasis::VerknuepfungOnClick(QObject* Sender)
{
    auto* w = qobject_cast<QWidget*>(Sender);
    if (!w)
        return;
    Sanduhr su;
    Sperre sperre(*this, Form_SplitViewRechtsInner,
        QStringLiteral("TRechtsCtrlBasis.VerknuepfungOnClick (Form_SplitViewRechtsInner)"));
    // The gear button sits on the link's row, which belongs to the element.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const int i = TagVon(p) - 1;
        if (i < 1 || i >= int(arr.size()))
            continue;
        const int g = arr[size_t(i)].MitGruppenschalter_ID;
        if (g > 0)
            OeffneGruppeManuell(g);
        return;
    }
}

// ---- colour and font fields -----------------------------------------------------------------------

void TRechtsCtrlBasis::FarbfeldOnClick(QWidget* Sender)
{
    if (!Sender)
        return;
    TColor farbe = TColor(Sender->property("farbe").toInt());
    const bool ok = FarbDialog ? FarbDialog(farbe) : [&] {
        const QColor c = QColorDialog::getColor(TColors::toQColor(farbe), ownerform);
        if (c.isValid())
            farbe = TColors::fromQColor(c);
        return c.isValid();
    }();
    if (!ok)
        return;
    Sender->setProperty("farbe", int(farbe));
    QPalette pal = Sender->palette();
    pal.setColor(QPalette::Window, TColors::toQColor(farbe));
    Sender->setPalette(pal);
    const void* v = GetVarPointer(Sender);
    if (!v)
        return;
    for (QWidget* w : WalkWidgets(false)) {
        const int i = TagVon(w) - 1;
        if (i < 1 || i >= int(arr.size()))
            continue;
        const TRechtsCtrlRec& r = arr[size_t(i)];
        if (r.VarAdresse() == v && w->property("text").toString() == u"Farbfeld"
            && r.Feldtyp == eRechtsCtrlFarbfeld) {
            if (r.OnClick) {
                const TRechtsNotify h = r.OnClick;
                h(w);
            }
            return;
        }
    }
}

QWidget* TRechtsCtrlBasis::Beispielfeld(const void* v) const
{
    if (!v)
        return nullptr;
    for (QWidget* w : WalkWidgets(false)) {
        const int i = TagVon(w) - 1;
        if (i < 1 || i >= int(arr.size()))
            continue;
        const TRechtsCtrlRec& r = arr[size_t(i)];
        if (r.VarAdresse() == v && r.Feldtyp == eRechtsCtrlSchriftfeld
            && w->property("text").toString() == u"Beispieltext")
            return w;
    }
    return nullptr;
}

void TRechtsCtrlBasis::SchriftfeldOnClick(QWidget* Sender)
{
    if (!Sender)
        return;
    // The sample's point size is the design size the field stores.
    QFont f = Sender->font();
    QString name = f.family();
    int groesse = f.pointSize();
    QFont::Weight gewicht = QFont::Weight(f.weight());
    bool kursiv = f.italic();
    TColor farbe = Schriftfarbe(Sender, QPalette::WindowText);
    const void* v = GetVarPointer(Sender);
    const int i = TagVon(Sender) - 1;
    const bool mitFarbe
        = i >= 1 && i < int(arr.size()) && arr[size_t(i)].Zusatz.contains(QStringLiteral("MitFarbe"));
    const bool ok = SchriftDialog
        ? SchriftDialog(name, groesse, gewicht, kursiv, farbe, mitFarbe)
        : layoutFenster().SchriftDialog(name, groesse, gewicht, kursiv, farbe, ownerform, mitFarbe);
    if (!ok)
        return;
    f.setFamily(name);
    f.setPointSize(std::max(1, groesse));
    f.setWeight(gewicht);
    f.setItalic(kursiv);
    Sender->setFont(f);
    SetzeSchriftfarbe(Sender, farbe);
    if (QWidget* b = Beispielfeld(v); b && arr[size_t(TagVon(b) - 1)].OnClick) {
        const TRechtsNotify h = arr[size_t(TagVon(b) - 1)].OnClick;
        h(b);
    }
}

void TRechtsCtrlBasis::SchriftSchritt(QWidget* Sender, int schritt)
{
    QWidget* b = Beispielfeld(GetVarPointer(Sender));
    if (!b)
        return;
    QFont f = b->font();
    // A sample never gets smaller than one point.
    f.setPointSize(std::max(1, f.pointSize() + schritt));
    b->setFont(f);
    if (const TRechtsNotify h = arr[size_t(TagVon(b) - 1)].OnClick)
        h(b);
}

void TRechtsCtrlBasis::SchriftKleinerOnClick(QWidget* Sender)
{
    SchriftSchritt(Sender, -1);
}

void TRechtsCtrlBasis::SchriftGroesserOnClick(QWidget* Sender)
{
    SchriftSchritt(Sender, +1);
}
