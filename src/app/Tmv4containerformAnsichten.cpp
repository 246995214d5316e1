// The reference-data views of the map window's left tool bar: the side lists (DXCC prefixes,
// IOTA, lighthouses, world and German places), the search panels (call sign, prefix, locator),
// the statistics and the QSL cards. One view is open at a time: each opener first returns the
// window to the plain map, or closes its own view when its button is clicked again.
#include "app/Tmv4containerform.h"

#include "app/Imv4containerform2.h"
#include "base/TProgrammFkt.h"
#include "map/TKarteallInterface.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

void ansichtTrace(const QString& s)
{
    ProgrammFkt.SQLMonitor(s);
}

// A click on the button of the open view (offen) closes that view: true. Any other click lets
// the second form close what it shows for another view. A button whose view had nothing to close
// stays down, as a grouped button does.
bool klickSchliesst(Imv4containerform2* f2, QToolButton* knopf, bool offen, const QString& ansicht)
{
    if (offen) {
        if (f2 && f2->CheckClose(ansicht, true))
            return true;
        knopf->setChecked(true);
    } else if (f2) {
        f2->CheckClose(ansicht, false);
    }
    return false;
}

} // namespace

struct Tmv4containerform::Liste
{
    const char* name; // trace name of the opener
    const char* knopf;
    const char* ansicht;
    const char* titel;
    bool welt;
    QCheckBox* Tmv4containerform::*schalter;
    uint8_t region;
};

QToolButton* Tmv4containerform::menueKnopf(const QString& name) const
{
    for (QToolButton* b : menueKnoepfe)
        if (b && b->objectName() == name)
            return b;
    return nullptr;
}

void Tmv4containerform::HideAll()
{
    ansichtTrace(QStringLiteral("Tmv4containerform.HideAll in"));
    // The statistics left for another view: what they switched for their time goes back as
    // their own close puts it back.
    if (QToolButton* statistik = menueKnopf(QStringLiteral("menueStatistik"));
        statistik && m_offeneAnsicht == statistik)
        StatistikVerlassen();
    ansichtsSchalterZurueck();
    if (Karte_) {
        Karte_->prefixNurGemalt = false;
        Karte_->zeichneQSOs = false;
        Karte_->zeichneDXCCs = false;
        Karte_->czeichneLocStat = false;
    }
    WebWeg();
    if (hauptfensterHideAll)
        hauptfensterHideAll();
    pages->setCurrentWidget(tabkarte);
    if (dpichanged)
        panelrechtskarteResize(nullptr);
    dpichanged = false;
    panelwebmv6vis = !containerFkt->webcall.isEmpty();
    panelwebmv6->setVisible(panelwebmv6vis);
    pweballe->setVisible(panelwebmv6vis);
    // The web and country pages lose their tabs; the map page keeps its own. Hiding a link's
    // panel hides its label, which a later call search shows again with the panel.
    for (int i = 0; i < pages->count(); ++i) {
        QWidget* seite = pages->widget(i);
        const QString n = seite->objectName();
        if (n == u"tablandinfo" || n == u"tabweb" || n.startsWith(u"tabwebbrowser"))
            setTabSichtbar(seite, false);
    }
    setTabSichtbar(tabkarte, true);
    for (TpzPanel* p : pweb)
        p->hide();
    pages->setCurrentWidget(tabkarte);
    for (QToolButton* b : menueKnoepfe)
        if (b)
            b->setChecked(false);
    m_offeneAnsicht = nullptr;
    // Panels made at run time carry tags of their own; the designed ones 0, 98 or 99.
    for (TpzPanel* p : findChildren<TpzPanel*>()) {
        const int tag = p->property("tag").toInt();
        if (tag != 0 && tag != 98 && tag != 99)
            p->hide();
    }
    const bool init = forminitok;
    forminitok = false;
    panellisten->hide();
    paneluntenmv6links_->show();
    paneluntenmv6rechts_->show();
    if (mv4containerform2)
        mv4containerform2->HideAll2();
    forminitok = init;
    Resetzoomfaktorwj(1);
    if (MV4ContainerControlLayout)
        MV4ContainerControlLayout->AktualisiereToolbarhaupt(QStringLiteral("-"), false);
    ansichtTrace(QStringLiteral("Tmv4containerform.HideAll out"));
}

void Tmv4containerform::BrowClose()
{
    ansichtTrace(QStringLiteral("Tmv4containerform.BrowClose in"));
    WebWeg();
    if (Karte_) {
        Karte_->zeigeposition = false;
        Karte_->_s6_zeigelocators.clear();
    }
    HideAll();
    QCoreApplication::processEvents();
    if (Karte_)
        Karte_->eZeichenmodus = eKarteZeichneModusNormal;
    zeigeLogbuchMarken();
    panelrechtskarteResize(this);
    ansichtTrace(QStringLiteral("Tmv4containerform.BrowClose out"));
}

void Tmv4containerform::StatistikVerlassen()
{
    if (Karte_)
        Karte_->prefixNurGemalt = false;
    btndruckmv6->hide();
    panelSchaltermv6->hide();
}

void Tmv4containerform::StatistikClose()
{
    ansichtTrace(QStringLiteral("Tmv4containerform.StatistikClose in"));
    StatistikVerlassen();
    if (Karte_) {
        Karte_->zeichneQSOs = false;
        Karte_->zeichneDXCCs = false;
        Karte_->czeichneLocStat = false;
    }
    // Back on the plain map as after a side list, which marks the logbook's QSOs again.
    BrowClose();
    ansichtTrace(QStringLiteral("Tmv4containerform.StatistikClose out"));
}

void Tmv4containerform::zeigeListenSpalte()
{
    panellisten->show();
    paneluntenmv6links_->hide();
    paneluntenmv6rechts_->hide();
}

void Tmv4containerform::oeffneListe(const Liste& l, QObject* sender, bool mithideall)
{
    const QString name = QLatin1String(l.name);
    const bool dxcc = name == u"DoMenueDXCC";
    const bool orte = name.contains(u"Orte");
    if (dxcc)
        WebWeg();
    ansichtTrace(QStringLiteral("Tmv4containerform.%1 in").arg(name));
    if (!Karte_)
        return;
    Initmv4containerform2();
    // The opening's own positioning moves nothing; once it is over, the user's first pick does.
    // The flag ends with the opening on every way out: left to a timer that the opening may
    // never start, it would swallow that first pick.
    const bool ohneSprung = (dxcc || orte) && mv4containerform2;
    if (ohneSprung)
        mv4containerform2->setKeinscroll(true);
    const auto geoeffnet = qScopeGuard([this, ohneSprung] {
        if (ohneSprung && mv4containerform2)
            mv4containerform2->ListeGeoeffnet();
    });
    if (name != u"DoMenueWeltOrte" || sender)
        containerFkt->resetKartePos(Karte_.get());
    QToolButton* knopf = menueKnopf(QLatin1String(l.knopf));
    const QString ansicht = QLatin1String(l.ansicht);
    // The view is open when its button was down before this click.
    const bool offen = knopf && m_offeneAnsicht == knopf && sender == knopf;
    if (klickSchliesst(mv4containerform2.get(), knopf, offen, ansicht))
        return;
    const bool interpolation = Karte_->keineInterpolation;
    Karte_->keineInterpolation = true;
    const bool plain = !(dxcc || orte) || mithideall;
    if (plain)
        HideAll();
    if (MV4ContainerControlLayout)
        MV4ContainerControlLayout->AktualisiereToolbarhaupt(QString::fromUtf8(l.titel), false);
    if (dxcc) {
        panelwebmv6->show();
        panelwebmv6vis = true;
    }
    if (knopf && (!dxcc || sender == knopf)) {
        knopf->setChecked(true);
        m_offeneAnsicht = knopf;
    }
    const bool stop = Karte_->stopzeichnen;
    SetBtnWeltDL(l.welt);
    Karte_->stopzeichnen = true;
    if (l.schalter)
        schalteFuerAnsicht(this->*l.schalter, true);
    zeigeListenSpalte();
    if (dxcc) {
        Karte_->zeigeposition = false;
        Karte_->_s6_zeigelocators.clear();
    }
    if (mv4containerform2)
        mv4containerform2->Open(ansicht, QPoint());
    QCoreApplication::processEvents();
    Karte_->stopzeichnen = dxcc ? stop : false;
    const bool zeichnen = !(dxcc || orte) || mithideall;
    if (!orte || mithideall)
        Resetzoomfaktorwj(l.region);
    Karte_->keineInterpolation = interpolation;
    if (zeichnen)
        zeichneallewj();
    ansichtTrace(QStringLiteral("Tmv4containerform.%1 out").arg(name));
}

void Tmv4containerform::MenueDXCCClick(QObject* sender)
{
    ansichtTrace(QStringLiteral("Tmv4containerform.MenueDXCCClick in"));
    DoMenueDXCC(sender, true);
    ansichtTrace(QStringLiteral("Tmv4containerform.MenueDXCCClick out"));
}

void Tmv4containerform::DoMenueDXCC(QObject* sender, bool mithideall)
{
    oeffneListe({ "DoMenueDXCC", "menueDXCC", "DXCC", "DXCC", true, &Tmv4containerform::btnPrefixmv6_, 8 },
        sender, mithideall);
}

void Tmv4containerform::MenueIOTAClick(QObject* sender)
{
    oeffneListe({ "MenueIOTAClick", "menueiota", "IOTA", "IOTA", true, nullptr, 8 }, sender, true);
}

void Tmv4containerform::menueLighthouseClick(QObject* sender)
{
    oeffneListe({ "MenueLighthouseClick", "menuelighthouse", "Lighthouse", "Lighthouse", true,
                    &Tmv4containerform::btnLighthousemv6_, 8 },
        sender, true);
}

void Tmv4containerform::Welt1Click(QObject* sender)
{
    DoMenueWeltOrte(sender, true);
}

void Tmv4containerform::DoMenueWeltOrte(QObject* sender, bool mithideall)
{
    oeffneListe({ "DoMenueWeltOrte", "menueortewelt2", "OrteWelt", "Orte (Welt)", true,
                    &Tmv4containerform::btnOrtemv6_, 1 },
        sender, mithideall);
}

void Tmv4containerform::Deutschland1Click(QObject* sender)
{
    DoMenueDeutschlandOrte(sender, true);
}

void Tmv4containerform::DoMenueDeutschlandOrte(QObject* sender, bool mithideall)
{
    oeffneListe({ "DoMenueDeutschlandOrte", "menueortedl2", "OrteDL", "Orte (DL)", false,
                    &Tmv4containerform::btnOrtemv6_, 1 },
        sender, mithideall);
}

void Tmv4containerform::oeffneSuchpanel(
    const char* knopfName, const char* ansichtName, const char* titel, QObject* sender)
{
    const QString ansicht = QLatin1String(ansichtName);
    const QString name = QStringLiteral("Menue%1Click").arg(ansicht);
    ansichtTrace(QStringLiteral("Tmv4containerform.%1 in").arg(name));
    if (!Karte_)
        return;
    Initmv4containerform2();
    containerFkt->resetKartePos(Karte_.get());
    QToolButton* knopf = menueKnopf(QLatin1String(knopfName));
    if (klickSchliesst(
            mv4containerform2.get(), knopf, knopf && m_offeneAnsicht == knopf && sender == knopf, ansicht))
        return;
    const bool interpolation = Karte_->keineInterpolation;
    Karte_->keineInterpolation = true;
    HideAll();
    if (MV4ContainerControlLayout)
        MV4ContainerControlLayout->AktualisiereToolbarhaupt(QString::fromUtf8(titel), false);
    if (knopf) {
        knopf->setChecked(true);
        m_offeneAnsicht = knopf;
    }
    // The panel stands beside its button.
    const QPoint pos(ToolBar1->x() + ToolBar1->width() + 4, ToolBar1->y() + (knopf ? knopf->y() : 0));
    if (mv4containerform2)
        mv4containerform2->Open(ansicht, pos);
    const bool prefix = ansicht == u"Prefix";
    if (prefix) {
        SetBtnWeltDL(true);
        Karte_->stopzeichnen = true;
        schalteFuerAnsicht(btnPrefixmv6_, true);
    }
    if (prefix || ansicht == u"Locator") {
        Karte_->stopzeichnen = false;
        Karte_->zeigeposition = false;
        Karte_->_s6_zeigelocators.clear();
    }
    Resetzoomfaktorwj(prefix ? 8 : 1);
    Karte_->keineInterpolation = interpolation;
    zeichneallewj();
    ansichtTrace(QStringLiteral("Tmv4containerform.%1 out").arg(name));
}

void Tmv4containerform::MenueCallClick(QObject* sender)
{
    oeffneSuchpanel("menuecall", "Call", "Rufzeichen", sender);
}

void Tmv4containerform::MenuePrefixClick(QObject* sender)
{
    oeffneSuchpanel("menueprefix", "Prefix", "Präfix", sender);
}

void Tmv4containerform::MenueLocatorClick(QObject* sender)
{
    oeffneSuchpanel("menuelocator", "Locator", "Locator", sender);
}

void Tmv4containerform::menueStatistikClick(QObject* sender)
{
    DoMenueStatistik(sender, true);
}

void Tmv4containerform::DoMenueStatistik(QObject*, bool mithideall)
{
    ansichtTrace(QStringLiteral("Tmv4containerform.DomenueStatistik in"));
    if (!Karte_)
        return;
    Initmv4containerform2();
    if (mithideall)
        HideAll();
    // The statistics mark squares and entities of their own: the circle, square or outline a list
    // or search put on the map is no answer of theirs.
    Karte_->zeigeposition = false;
    Karte_->_s6_zeigelocators.clear();
    containerFkt->resetKartePos(Karte_.get());
    // All buttons are up by now: a second click shows the statistics afresh.
    if (mv4containerform2)
        mv4containerform2->CheckClose(QStringLiteral("Statistik"), false);
    if (MV4ContainerControlLayout)
        MV4ContainerControlLayout->AktualisiereToolbarhaupt(QStringLiteral("Statistik"), false);
    const bool interpolation = Karte_->keineInterpolation;
    Karte_->keineInterpolation = true;
    // The statistics bring the small button panel with its print button only. The buttons are
    // set before the panel shows: its showing lays out the bar and sizes the panel to the buttons
    // then visible (after an earlier statistics view: none).
    btnfarbemv6->hide();
    btnbeendenmv6->hide();
    btndruckmv6->show();
    panelSchaltermv6->show();
    panelSchaltermv6->raise();
    if (mithideall)
        HideAll();
    // Painted prefixes for the statistics' time only (every end of a view takes it back): the
    // user's setting stays as he set it in the options, also for the next start.
    Karte_->prefixNurGemalt = true;
    if (QToolButton* b = menueKnopf(QStringLiteral("menueStatistik"))) {
        b->setChecked(true);
        m_offeneAnsicht = b;
    }
    Karte_->stopzeichnen = true;
    zeigeListenSpalte();
    QCoreApplication::processEvents();
    if (mv4containerform2)
        mv4containerform2->Open(QStringLiteral("Statistik"), QPoint());
    SetBtnWeltDL(true);
    QCoreApplication::processEvents();
    Karte_->stopzeichnen = false;
    Resetzoomfaktorwj(1);
    Karte_->keineInterpolation = interpolation;
    if (mithideall) {
        zeichneallewj();
        QCoreApplication::processEvents();
    }
    // The list column took its room from the bar meanwhile: the panel stands at the bar's end.
    panelUntenmv6Resize();
    ansichtTrace(QStringLiteral("Tmv4containerform.DomenueStatistik out"));
}

void Tmv4containerform::QSLKarten1Click(QObject*)
{
    HideAll();
    if (MV4ContainerControlLayout)
        MV4ContainerControlLayout->AktualisiereToolbarhaupt(QStringLiteral("QSL-Karten"), false);
    QPointer<QToolButton> b = menueKnopf(QStringLiteral("menueqsl"));
    if (b) {
        b->setChecked(true);
        m_offeneAnsicht = b;
    }
    if (!qslKartenZeigen)
        return;
    // The cards' window is modal: however it closed, the map is back as after any other view,
    // unless the cards opened another view meanwhile (or the window went with the program).
    QPointer<Tmv4containerform> ich(this);
    qslKartenZeigen();
    if (ich && b && m_offeneAnsicht == b.data())
        BrowClose();
}

bool Tmv4containerform::EscapeSchliesst()
{
    if (!pform || !pform->isVisible())
        return false;
    // The topmost first: what lies on the map, then the view beside it.
    if (SchliesseKaesten(true))
        return true;
    return mv4containerform2 && mv4containerform2->SchliesseAnsicht();
}

void Tmv4containerform::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Escape)
        return;
    // A control of the window sees the key first (a search list's suggestions close with it);
    // what it leaves reaches the window's panel. Here only what has no focus in the window.
    const QWidget* fokus = QApplication::focusWidget();
    if (fokus && pform && pform->isAncestorOf(fokus))
        return;
    if (EscapeSchliesst())
        key = 0;
}

void Tmv4containerform::oeffneAnsicht(QToolButton* b)
{
    const QString n = b->objectName();
    if (n == u"menueStatistik")
        menueStatistikClick(b);
    else if (n == u"menueqsl")
        QSLKarten1Click(b);
    else if (n == u"menueDXCC")
        MenueDXCCClick(b);
    else if (n == u"menueiota")
        MenueIOTAClick(b);
    else if (n == u"menuelighthouse")
        menueLighthouseClick(b);
    else if (n == u"menuecall")
        MenueCallClick(b);
    else if (n == u"menueprefix")
        MenuePrefixClick(b);
    else if (n == u"menuelocator")
        MenueLocatorClick(b);
    else if (n == u"menueortewelt2")
        Welt1Click(b);
    else if (n == u"menueortedl2")
        Deutschland1Click(b);
}
