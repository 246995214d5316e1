#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/Tmv4containerformRegeln.h"
#include "app/container/Tmv4containerform2.h"
#include "browse/TpzBrow.h"
#include "import/TImportFkt.h"
#include "import/TLogbuchZuordnungFkt.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "photos/TFotoFkt.h"
#include "photos/TdbFoto.h"
#include "radio/TdbPrefix.h"
#include "refdata/TdbOrte.h"
#include "stats/tools/TToolsFkt.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidgetItem>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

TKartenfensterAnbindung::TKartenfensterAnbindung(Tmv4containerform& fenster)
    : m_fenster(fenster)
    , m_form2(std::make_unique<Tmv4containerform2>(this))
{
    // The statistics panel's logbook choice: the assignment window, or a sibling logbook by name.
    m_form2->logbuchZuordnen = [this](TdbProject* p) {
        // What the boxes and bubbles said was about the logbook shown before. Their arrows go
        // with them: a cancelled choice draws nothing that would take them off.
        m_fenster.SchliesseKaesten(true);
        // The choice fills the map's own logbook project, whichever object the view held: the
        // map, its marks and the view show that logbook from then on.
        const bool gewaehlt = m_fenster.logbuchWaehlen ? m_fenster.logbuchWaehlen(&m_fenster, p)
                                                       : ImportFkt.ZuordnungLogbuchLabel(&m_fenster, p);
        if (gewaehlt && m_fenster.logbuchGewechselt)
            m_fenster.logbuchGewechselt();
    };
    m_form2->logbuchWechseln = [this](TdbProject* p, const QString& name) {
        m_fenster.SchliesseKaesten(true);
        LogbuchZuordnungFkt().ChangeLabel(p, name);
    };
    // The locator search panel's calculator; what it takes over is not used there.
    m_form2->locatorRechner = [] { return ToolsFkt.ZeigeKalkloc(); };
    // The worked tests of a click on the map run over the form's logbook list.
    Tmv4containerform::TMausTests& t = m_fenster.mausTests;
    t.testQSO = [this](int x, int y, const QString& loc) {
        Tmv4containerform2& f = *m_form2;
        m_fenster.containerFkt->blase.rand = boxFarbe();
        return m_fenster.containerFkt->TestQSO(x, y, loc, Karte(), f.dbQSOBrow.get(), m_fenster.projekt(),
            f.browlogbuch, f.GetSkalForm(), f.lstatQSOUeberschrift);
    };
    t.testLoc = [this](int x, int y, const QString& loc) {
        Tmv4containerform2& f = *m_form2;
        m_fenster.containerFkt->blase.rand = boxFarbe();
        return m_fenster.containerFkt->TestLoc(x, y, loc, Karte(), f.dbQSOBrow.get(), m_fenster.projekt(),
            f.checklistband, f.CheckListMode, f.browlogbuch, f.GetSkalForm(), f.lstatQSOUeberschrift);
    };
    t.testDXCC = [this](QWidget* marker, int adif, int x, int y) {
        Tmv4containerform2& f = *m_form2;
        m_fenster.containerFkt->blase.rand = boxFarbe();
        m_fenster.containerFkt->TestDXCC(marker, adif, x, y, Karte(), f.dbQSOBrow.get(), m_fenster.projekt(),
            f.browlogbuch, f.GetSkalForm(), f.lstatQSOUeberschrift);
    };
}

TKartenfensterAnbindung::~TKartenfensterAnbindung()
{
    m_fenster.mausTests.testQSO = nullptr;
    m_fenster.mausTests.testLoc = nullptr;
    m_fenster.mausTests.testDXCC = nullptr;
    // The form frees its tables and controllers while the panels the window took still live.
    m_form2.reset();
}

TKartenfensterAnbindung* TKartenfensterAnbindung::von(Tmv4containerform& fenster)
{
    return dynamic_cast<TKartenfensterAnbindung*>(fenster.mv4containerform2.get());
}

// ---- the host ----

QWidget* TKartenfensterAnbindung::fenster()
{
    return &m_fenster;
}

TKarteallInterface* TKartenfensterAnbindung::Karte()
{
    return m_fenster.Karte_.get();
}

QWidget* TKartenfensterAnbindung::pform()
{
    return m_fenster.pform;
}

QWidget* TKartenfensterAnbindung::panelKarteUntergrund()
{
    return m_fenster.panelKarteUntergrund;
}

QWidget* TKartenfensterAnbindung::panelrechtskarte()
{
    return m_fenster.panelrechtskarte;
}

void TKartenfensterAnbindung::HideAll()
{
    // The form closes its views through this: back on the plain map as after a side list, which
    // marks the logbook's QSOs and draws the map of the view it resets to.
    m_fenster.BrowClose();
}

void TKartenfensterAnbindung::SetBtnWeltDL(bool welt)
{
    m_fenster.SetBtnWeltDL(welt);
}

void TKartenfensterAnbindung::zeichneallewj()
{
    m_fenster.zeichneallewj();
}

void TKartenfensterAnbindung::DrawSchattenMV6(QWidget* hintergrund)
{
    // The search panels' backgrounds are pictures: the map under them, darkened at the rim.
    auto* ti = qobject_cast<QLabel*>(hintergrund);
    TKarteallInterface* k = Karte();
    if (!ti || !k || !m_fenster.forminitok || !ti->parentWidget())
        return;
    TpzInteraktivImage* bild = k->_GetKarteImage();
    if (!bild || bild->bild().isNull())
        return;
    QWidget* box = ti->parentWidget();
    const QPoint P = box->mapToGlobal(QPoint(0, 0));
    const QPoint M = bild->mapToGlobal(QPoint(0, 0));
    const bool weiss = P.y() + box->height() - M.y() > bild->height();
    const QImage schatten = Tmv4containerformRegeln::SchattenBild(
        bild->bild(), P - M, box->size(), m_fenster.panelKarteUntergrund->Color(), weiss);
    ti->setGeometry(0, 0, box->width(), box->height());
    ti->setPixmap(QPixmap::fromImage(schatten));
    ti->lower();
}

void TKartenfensterAnbindung::setGitterSchalter(bool locator, bool gradnetz)
{
    // The switches redraw on a click only: setting them here leaves the drawing to the caller.
    // The search turns them for the view's time.
    m_fenster.schalteFuerAnsicht(m_fenster.btnLocatormv6_, locator);
    m_fenster.schalteFuerAnsicht(m_fenster.btnGradnetzmv6_, gradnetz);
}

QPoint TKartenfensterAnbindung::GetLandinfoXYEnd(int breite, int hoehe, bool landgrenzen, int abstand)
{
    int x = 0, y = 0;
    if (!m_fenster.GetLandinfoXYEnd(breite, hoehe, x, y, landgrenzen, abstand))
        return {};
    return { x, y };
}

QWidget* TKartenfensterAnbindung::seite(eKartenSeite s) const
{
    const char* name = nullptr;
    switch (s) {
    case eKartenSeite::Karte:
        return m_fenster.tabkarte;
    case eKartenSeite::Landinfo:
        name = "tablandinfo";
        break;
    case eKartenSeite::Web:
        name = "tabweb";
        break;
    case eKartenSeite::Browser2:
        name = "tabwebbrowser2";
        break;
    case eKartenSeite::Browser3:
        name = "tabwebbrowser3";
        break;
    case eKartenSeite::Browser4:
        name = "tabwebbrowser4";
        break;
    case eKartenSeite::Browser5:
        name = "tabwebbrowser5";
        break;
    case eKartenSeite::Update:
        name = "tabUpdateverwaltung";
        break;
    case eKartenSeite::Bilder:
        name = "tabbilder";
        break;
    }
    for (int i = 0; i < m_fenster.pages->count(); ++i)
        if (m_fenster.pages->widget(i)->objectName() == QLatin1String(name))
            return m_fenster.pages->widget(i);
    return nullptr;
}

eKartenSeite TKartenfensterAnbindung::aktiveSeite()
{
    QWidget* aktiv = m_fenster.pages->currentWidget();
    for (eKartenSeite s : { eKartenSeite::Karte, eKartenSeite::Landinfo, eKartenSeite::Web,
             eKartenSeite::Browser2, eKartenSeite::Browser3, eKartenSeite::Browser4, eKartenSeite::Browser5,
             eKartenSeite::Update, eKartenSeite::Bilder })
        if (aktiv && seite(s) == aktiv)
            return s;
    return eKartenSeite::Karte;
}

void TKartenfensterAnbindung::setAktiveSeite(eKartenSeite s)
{
    if (QWidget* w = seite(s); w && m_fenster.pages->currentWidget() != w)
        m_fenster.pages->setCurrentWidget(w);
}

void TKartenfensterAnbindung::setSeiteSichtbar(eKartenSeite s, bool sichtbar)
{
    if (QWidget* w = seite(s))
        m_fenster.setTabSichtbar(w, sichtbar);
}

void TKartenfensterAnbindung::setSeitenTitel(eKartenSeite s, const QString& titel)
{
    if (QWidget* w = seite(s))
        m_fenster.pages->setTabText(m_fenster.pages->indexOf(w), titel);
}

QSize TKartenfensterAnbindung::seitenGroesse()
{
    return m_fenster.pages->size();
}

bool TKartenfensterAnbindung::menuecallDown()
{
    return m_fenster.menueKnoepfe[5] && m_fenster.menueKnoepfe[5]->isChecked();
}

bool TKartenfensterAnbindung::menueprefixDown()
{
    return m_fenster.menueKnoepfe[6] && m_fenster.menueKnoepfe[6]->isChecked();
}

void TKartenfensterAnbindung::setPanelwebmv6vis(bool b)
{
    m_fenster.panelwebmv6vis = b;
}

void TKartenfensterAnbindung::positionpanelwebmv6()
{
    m_fenster.positionpanelwebmv6();
}

QWidget* TKartenfensterAnbindung::kontrolle(const QString& name)
{
    if (m_fenster.pform)
        if (auto* w = m_fenster.pform->findChild<QWidget*>(name))
            return w;
    return m_fenster.findChild<QWidget*>(name);
}

void TKartenfensterAnbindung::waehleKarte(bool welt)
{
    // Checking a button runs the window's map switch through its toggle handler.
    if (QRadioButton* r = welt ? m_fenster.rWeltmv6_ : m_fenster.rDLmv6_)
        r->setChecked(true);
}

void TKartenfensterAnbindung::drucken()
{
    m_fenster.btndruckmv4Click();
}

void TKartenfensterAnbindung::RechtsNachLogAendern()
{
    m_fenster.RechtsNachLogAendern();
}

// ---- the second form ----

void TKartenfensterAnbindung::PostFormCreate2(TdbProject* dbProjectZeichneQSOs)
{
    m_form2->PostFormCreate2(dbProjectZeichneQSOs);
}

void TKartenfensterAnbindung::Setaktiv2(bool b)
{
    m_form2->Setaktiv2(b);
}

void TKartenfensterAnbindung::FormClose2()
{
    m_form2->timerPrefixScroll->stop();
}

void TKartenfensterAnbindung::DoFormCloseOderHide2()
{
    m_form2->DoFormCloseOderHide2();
}

void TKartenfensterAnbindung::PreFormDestroy2()
{
    m_form2->PreFormDestroy2();
}

void TKartenfensterAnbindung::pages2Change()
{
    m_form2->pages2Change();
}

void TKartenfensterAnbindung::pages2Changing(bool& erlaubt)
{
    m_form2->pages2Changing(erlaubt);
}

void TKartenfensterAnbindung::preZeichnealle2()
{
    // Boxes and bubbles belong to the view they were put on: a drawing of another view (moved,
    // zoomed, another map or projection, another size) takes them off. A drawing of the same
    // view keeps them; the form draws the box's arrow into the new picture afterwards.
    if (TKarteallInterface* k = m_fenster.Karte_.get(); k && !(k->ansicht() == m_gezeichnet))
        m_fenster.SchliesseKaesten(false);
}

void TKartenfensterAnbindung::postZeichnealle2()
{
    if (TKarteallInterface* k = m_fenster.Karte_.get())
        m_gezeichnet = k->ansicht();
    m_form2->postZeichnealle2();
}

void TKartenfensterAnbindung::HideAll2()
{
    // A list's map jump still pending would put its box over the next view.
    for (eSeitenliste l : { eSeitenliste::IOTA, eSeitenliste::Lighthouse, eSeitenliste::Prefix,
             eSeitenliste::OrteWelt, eSeitenliste::OrteDL })
        if (QTimer* t = m_form2->scrollTimer(l))
            t->stop();
    m_form2->HideAll2();
    for (QWidget* p : { static_cast<QWidget*>(m_form2->PanelIOTA),
             static_cast<QWidget*>(m_form2->panelLightHouse), static_cast<QWidget*>(m_form2->PanelPrefix),
             static_cast<QWidget*>(m_form2->panelOrteDL), static_cast<QWidget*>(m_form2->panelOrteWelt) })
        p->hide();
}

void TKartenfensterAnbindung::setProjekt2(TdbProject* p)
{
    m_form2->dbProjectStatQSOs = p;
}

bool TKartenfensterAnbindung::LogbuchGewechselt2()
{
    // What the boxes and bubbles said was about the logbook shown before.
    m_fenster.SchliesseKaesten(true);
    // A hidden view builds its list and lists anew when it opens; until then it holds no table
    // of the old logbook.
    if (!m_form2->panelstatistik->isVisible()) {
        m_form2->logLoslassen();
        return false;
    }
    m_form2->ReinitQSOBrow();
    m_form2->initlogbandmode();
    m_form2->btnstatistikstart_altClick();
    return true;
}

bool TKartenfensterAnbindung::LogLoslassen2()
{
    m_fenster.SchliesseKaesten(true);
    const bool hielt = m_form2->dbQSOBrow || m_form2->lbwurdeinitialisiert;
    m_form2->logLoslassen();
    return hielt;
}

bool TKartenfensterAnbindung::SchliesseInfobox(bool pfeilEntfernen)
{
    return m_form2->SchliesseInfobox(pfeilEntfernen);
}

bool TKartenfensterAnbindung::SchliesseAnsicht()
{
    const Tmv4containerform2& f = *m_form2;
    const std::pair<const char*, QWidget*> ansichten[] = { { "Call", f.panelcallmv6 },
        { "Prefix", f.panelPrefmv6 }, { "Locator", f.panelLocatorMv6 }, { "DXCC", f.PanelPrefix },
        { "IOTA", f.PanelIOTA }, { "Lighthouse", f.panelLightHouse }, { "OrteWelt", f.panelOrteWelt },
        { "OrteDL", f.panelOrteDL }, { "Statistik", f.panelstatistik } };
    // Asked only of the view that is shown: asking a list loads its rows.
    for (const auto& [ansicht, panel] : ansichten)
        if (panel && panel->isVisible())
            return CheckClose(QLatin1String(ansicht), true);
    return false;
}

bool TKartenfensterAnbindung::CheckClose(const QString& ansicht, bool schliessen)
{
    if (ansicht == u"Call")
        return m_form2->MenueCallCheckClose(schliessen);
    if (ansicht == u"Prefix")
        return m_form2->MenuePrefixCheckClose(schliessen);
    if (ansicht == u"Locator")
        return m_form2->MenueLocatorCheckClose(schliessen);
    if (ansicht == u"DXCC")
        return m_form2->MenueDXCCCheckClose(schliessen);
    if (ansicht == u"IOTA")
        return m_form2->MenueIOTACheckClose(schliessen);
    if (ansicht == u"Lighthouse")
        return m_form2->MenueLighthouseCheckClose(schliessen);
    if (ansicht == u"OrteWelt")
        return m_form2->MenueOrteWeltCheckClose(schliessen);
    if (ansicht == u"OrteDL")
        return m_form2->MenueOrteDLCheckClose(schliessen);
    if (ansicht == u"Statistik")
        return m_form2->MenueStatistikCheckClose(schliessen);
    return false;
}

void TKartenfensterAnbindung::Open(const QString& ansicht, QPoint pos)
{
    if (ansicht == u"Call")
        m_form2->MenueCallOpen(pos.x(), pos.y());
    else if (ansicht == u"Prefix")
        m_form2->MenuePrefixOpen(pos.x(), pos.y());
    else if (ansicht == u"Locator")
        m_form2->MenueLocatorOpen(pos.x(), pos.y());
    else if (ansicht == u"DXCC")
        m_form2->MenueDXCCOpen();
    else if (ansicht == u"IOTA")
        m_form2->MenueIOTAOpen();
    else if (ansicht == u"Lighthouse")
        m_form2->MenueLighthouseOpen();
    else if (ansicht == u"OrteWelt")
        m_form2->MenueOrteWeltOpen();
    else if (ansicht == u"OrteDL")
        m_form2->MenueOrteDLOpen();
    else if (ansicht == u"Statistik") {
        m_form2->MenueStatistikOpen();
        m_form2->initlogbandmode();
        // The list the view's choices select, as a run leaves it; the view opens on the world
        // map.
        m_form2->zeigeAuswahlInListe(false);
    }
}

void TKartenfensterAnbindung::setKeinscroll(bool b)
{
    m_form2->keinscroll = b;
}

void TKartenfensterAnbindung::ListeGeoeffnet()
{
    m_form2->ListeGeoeffnet();
}

void TKartenfensterAnbindung::setScrollstop(bool b)
{
    m_form2->scrollstop = b;
}

bool TKartenfensterAnbindung::OrteBearbeitbar(bool welt)
{
    return m_form2->OrteBearbeitbar(welt);
}

void TKartenfensterAnbindung::ZeigeOrt(bool welt, int nr)
{
    TdbOrte db(welt ? eOrteWelt2 : eOrteDL2, eTreiberSQLite);
    if (db.FindeNr(nr))
        m_form2->ZeigeOrt(welt, db.getWorkRefNr());
}

bool TKartenfensterAnbindung::NeuerOrtBeiKlick(int x, int y)
{
    return m_form2->NeuerOrtBeiKlick(x, y);
}

void TKartenfensterAnbindung::AnpassungPrefixliste(TdbPrefix* dbPrefix)
{
    m_form2->AnpassungPrefixliste(dbPrefix);
}

void TKartenfensterAnbindung::BrowPrefixBrowDoppelKlick()
{
    m_form2->BrowPrefixBrowDoppelKlick();
}

void TKartenfensterAnbindung::BrowClose()
{
    m_fenster.BrowClose();
}

void TKartenfensterAnbindung::panelrechtskarteResize()
{
    m_fenster.panelrechtskarteResize(&m_fenster);
}

void TKartenfensterAnbindung::MenueDXCCClick()
{
    m_fenster.MenueDXCCClick(nullptr);
}

void TKartenfensterAnbindung::StatistikClose()
{
    m_fenster.StatistikClose();
}

QWidget* TKartenfensterAnbindung::panel(const QString& name)
{
    // Once the window has moved a panel into its own areas it is no child of the form any more:
    // what was found once is kept.
    QPointer<QWidget>& p = m_panels[name];
    if (!p)
        p = m_form2->findChild<QWidget*>(name);
    // The side lists live in the list column, which the window has taken over.
    if (!p && m_form2->panellisten2)
        p = m_form2->panellisten2->findChild<QWidget*>(name);
    return p;
}

void TKartenfensterAnbindung::calltlvondblclick(QListWidgetItem* item)
{
    TdbFoto* liste = DBFPrefixListe();
    if (!item || !liste)
        return;
    if (liste->FindeMitNr(item->data(TdbFoto::RolleBildNr).toInt(), -1))
        FotoFkt().ShowDBFoto(*liste, 1, nullptr, QStringLiteral("MV"));
}
