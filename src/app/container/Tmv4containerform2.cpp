// The second container form: its controls, the creation step, the life cycle, the full redraw and
// the information-box picture with its link click.
#include "app/container/Tmv4containerform2.h"
#include "app/container/Form2Bausteine.h"
#include "base/GlobaleHelfer.h"
#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "browse/TpzBrow.h"
#include "browse/TpzSuchPanel.h"
#include "db/TDBFkt.h"
#include "db/ToDatLocAnzeige.h"
#include "lists/IFlaggenBilder.h"
#include "lists/TDatenIOTABrowCtrl.h"
#include "lists/TDatenLighthouseBrowCtrl.h"
#include "lists/TDatenOrteDLBrowCtrl.h"
#include "lists/TDatenOrteWeltBrowCtrl.h"
#include "lists/TDatenPrefixBrowCtrl.h"
#include "lists/TDatenQSOBrowCtrl.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteallInterface.h"
#include "photos/TdbFoto.h"
#include "platform/RegistryStore.h"
#include "platform/TColor.h"
#include "radio/TdbPrefix.h"
#include "refdata/TdbIOTA.h"
#include "refdata/TdbLandinfo.h"
#include "refdata/TdbOrte.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzPanel.h"
#include "web/IWebbrowPanel.h"
#include "web/TWebSS.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Form2Bausteine;

namespace {

// Sets the timer up without starting it; the parent owns it.
QTimer* timer(QObject* parent, const QString& name, int ms, bool einmal)
{
    auto* t = new QTimer(parent);
    t->setObjectName(name);
    t->setInterval(ms);
    t->setSingleShot(einmal);
    return t;
}

} // namespace

// Builds the form from the inside out: pages2 has to exist before baueListen puts its panels
// there, and the tables before FormCreate binds controllers to them. The web functions are set as
// replaceable members, each with a default that goes to the real service or to the first web pane.
Tmv4containerform2::Tmv4containerform2(IKartenfenster* host, QWidget* owner)
    : TpzForm(owner)
    , m_host(host)
{
    setObjectName(QStringLiteral("mv4containerform2"));
    istOnline = [] { return WebSS.IsOnline(); };
    webAbfrage = [](const QString& call, const QString& datum, const TWebCallAbfrageFertigProc& fertig) {
        WebCallFkt.Abfrage(eWebCallDBQRZ, call, datum, QString(), false, fertig);
    };
    browserSchritt = [](const TWebDBBrowRec& r) { WebCallFkt.CheckBrowclick(r); };
    zeigeLandseite = [this](const QUrl& url) {
        if (IWebbrowPanel* w = pzWebbrow(1))
            w->NavigateTo(url.toString(QUrl::FullyEncoded));
    };
    pages2 = benannt<QWidget>(this, QStringLiteral("pages2"));
    pages2->hide();
    baueTimer();
    baueSuchPanels();
    baueWebTabs();
    baueListen();
    FormCreate();
}

Tmv4containerform2::~Tmv4containerform2()
{
    // The list panels outlive this object's members while the widget tree goes down: none of
    // their events may reach the form any more.
    for (TpzBrow* b : { BrowIOTA, browLighthouse, BrowPrefix, browOrteWelt, browOrteDL }) {
        // All handlers of the five reference lists are emptied before the controllers and tables
        // go, so a late scroll or key event finds nothing to call.
        b->OnAfterScroll = nullptr;
        b->OnBuildRow = nullptr;
        b->OnSetHeaderFooter = nullptr;
        b->OnInitSortList = nullptr;
        b->OnSortList2Key = nullptr;
        b->OnSuchFeld2KeyStr = nullptr;
        b->OnBrowDoppelKlick = nullptr;
        b->OnBrowEnter = nullptr;
        b->OnBrowCloseBtnKlick = nullptr;
        b->OnBrowSuchfeldEnter = nullptr;
        b->OnBefore_Loesch = nullptr;
    }
    // Set before the call, because PreFormDestroy2 writes no trace once this flag stands. The call
    // does no harm if the form was already taken down by hand: resetting an empty pointer does
    // nothing.
    m_zerstoert = true;
    PreFormDestroy2();
}

// Creates the timers, none of them running. The scroll timers fire once, 500 ms after their last
// start, so restarting one during quick scrolling puts its work off until the list rests. The web
// pane timers repeat every second.
void Tmv4containerform2::baueTimer()
{
    starttimer = timer(this, QStringLiteral("starttimer"), 1, true);
    connect(starttimer, &QTimer::timeout, this, [this] {
        starttimer->stop();
        if (m_host)
            m_host->UpdateThumb();
    });
    timerPrefixScroll = timer(this, QStringLiteral("timerPrefixScroll"), 500, true);
    timerIOTAScroll = timer(this, QStringLiteral("timerIOTAScroll"), 500, true);
    timerLighthouseScroll = timer(this, QStringLiteral("timerLighthouseScroll"), 500, true);
    timerOrteWeltScroll = timer(this, QStringLiteral("timerOrteWeltScroll"), 500, true);
    timerOrteDLScroll = timer(this, QStringLiteral("timerOrteDLScroll"), 500, true);
    TimerLogReset = timer(this, QStringLiteral("TimerLogReset"), 100, true);
    // The pane number is the index into the array, which therefore needs at least eleven places;
    // 0, 1 and 6 get no timer here.
    for (int nr : { 2, 3, 4, 5, 7, 8, 9, 10 })
        m_timerwebbrow[size_t(nr)]
            = timer(this, QStringLiteral("timerwebbrow") + QString::number(nr), 1000, false);
}

QTimer* Tmv4containerform2::timerwebbrow(int nr) const
{
    // The range check comes before the access, so a number outside the array gives null; callers
    // have to test the result.
    return nr >= 0 && nr < int(m_timerwebbrow.size()) ? m_timerwebbrow[size_t(nr)] : nullptr;
}

void Tmv4containerform2::baueListen()
{
    panellisten2 = benannt<TpzPanel>(pages2, QStringLiteral("panellisten2"));
    auto* l = new QVBoxLayout(panellisten2);
    l->setContentsMargins(0, 0, 0, 0);
    // Makes one hidden panel with its table filling it and stores both in the members passed by
    // reference. The order of the calls below is the order from top to bottom in the shared
    // layout, should more than one panel be visible.
    const auto liste = [&](TpzPanel*& panel, const QString& pname, TpzBrow*& brow, const QString& bname) {
        panel = benannt<TpzPanel>(panellisten2, pname);
        auto* pl = new QVBoxLayout(panel);
        pl->setContentsMargins(0, 0, 0, 0);
        brow = benannt<TpzBrow>(panel, bname);
        pl->addWidget(brow);
        panel->hide();
        l->addWidget(panel);
    };
    liste(PanelIOTA, QStringLiteral("PanelIOTA"), BrowIOTA, QStringLiteral("BrowIOTA"));
    liste(
        panelLightHouse, QStringLiteral("panelLightHouse"), browLighthouse, QStringLiteral("browLighthouse"));
    liste(PanelPrefix, QStringLiteral("PanelPrefix"), BrowPrefix, QStringLiteral("BrowPrefix"));
    liste(panelOrteDL, QStringLiteral("panelOrteDL"), browOrteDL, QStringLiteral("browOrteDL"));
    liste(panelOrteWelt, QStringLiteral("panelOrteWelt"), browOrteWelt, QStringLiteral("browOrteWelt"));

    // The prefix list's photo strip below the list, with its button row.
    Splitter1 = benannt<QSplitter>(PanelPrefix, QStringLiteral("Splitter1"));
    panelPrefixUntenUG = benannt<TpzPanel>(PanelPrefix, QStringLiteral("panelPrefixUntenUG"));
    auto* ul = new QVBoxLayout(panelPrefixUntenUG);
    ul->setContentsMargins(0, 0, 0, 0);
    ListViewPrefix = benannt<QListWidget>(panelPrefixUntenUG, QStringLiteral("ListViewPrefix"));
    ListViewPrefix->setViewMode(QListView::IconMode);
    panelprefixuntenbuttons
        = benannt<TpzPanel>(panelPrefixUntenUG, QStringLiteral("panelprefixuntenbuttons"));
    panelprefixuntenbuttons->setFixedHeight(30);
    ul->addWidget(ListViewPrefix);
    ul->addWidget(panelprefixuntenbuttons);
    // The layout used here is the one liste gave the panel, so the strip can be added only after
    // the prefix list is made; it then comes below the table.
    PanelPrefix->layout()->addWidget(Splitter1);
    PanelPrefix->layout()->addWidget(panelPrefixUntenUG);
    // A single click is enough to run the handler named after the double click.
    connect(ListViewPrefix, &QListWidget::itemClicked, this, [this] { ListViewPrefixDblClick(); });

    panelstatistik = benannt<TpzPanel>(panellisten2, QStringLiteral("panelstatistik"));
    baueStatistikPanel(panelstatistik);
    panelstatistik->hide();
    l->addWidget(panelstatistik);
    baueListenStreifen();
    bindeListenEreignisse();
}

// Opens the tables, creates a controller for each list and sets the first appearance. The
// controllers receive plain pointers to the tables held here, so each table must exist before its
// controller and outlive it; PreFormDestroy2 takes them down the other way round.
void Tmv4containerform2::FormCreate()
{
    trace(QStringLiteral("FormCreate in"));
    browdbIOTA = std::make_unique<TdbIOTA>(eIOTAStd, eTreiberSQLite, eDBFlushNein);
    browdbLighthouse = std::make_unique<TdbOrte>(eLighthouse, eTreiberSQLite);
    browdbPrefix = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    browdbOrteDL = std::make_unique<TdbOrte>(eOrteDL2, eTreiberSQLite);
    browdbortewelt = std::make_unique<TdbOrte>(eOrteWelt2, eTreiberSQLite);
    // The reference lists load their rows only when first opened.
    for (TpzBrow* b : { BrowPrefix, BrowIOTA, browOrteDL, browOrteWelt, browLighthouse })
        b->Datenzugriff_gesperrt = true;

    QWidget* skal = GetSkalForm();
    IOTABrowCtrl = std::make_unique<TDatenIOTABrowCtrl>(
        BrowIOTA, false, true, browdbIOTA.get(), QString(), skal, ebrLayoutLang);
    IOTABrowCtrl->UpdateBrow();
    LighthouseBrowCtrl = std::make_unique<TDatenLighthouseBrowCtrl>(
        browLighthouse, false, browdbLighthouse.get(), skal, ebrLayoutLang);
    LighthouseBrowCtrl->UpdateBrow();
    PrefixBrowCtrl = std::make_unique<TDatenPrefixBrowCtrl>(
        BrowPrefix, false, QString(), 14, true, browdbPrefix.get(), skal, ebrLayoutLang);
    PrefixBrowCtrl->UpdateBrow();
    BrowPrefix->SetAndUpdateBrowser(0, eBrowRefExakt, true);
    checkDatum->show();
    OrteDLBrowCtrl
        = std::make_unique<TDatenOrteDLBrowCtrl>(browOrteDL, false, browdbOrteDL.get(), skal, ebrLayoutLang);
    OrteDLBrowCtrl->UpdateBrow();
    OrteWeltBrowCtrl = std::make_unique<TDatenOrteWeltBrowCtrl>(
        browOrteWelt, false, browdbortewelt.get(), skal, ebrLayoutLang);
    OrteWeltBrowCtrl->UpdateBrow();

    dbQSOBrow.reset();
    TdbProject* label = ToProjecte().getAktLabel();
    // The logbook may be null here; the controller is made all the same, so later code finds one
    // to bind a logbook to.
    QSOBrowCtrl = std::make_unique<TDatenQSOBrowCtrl>(54, browlogbuch, false, label, nullptr, skal);
    // Without a logbook there is nothing to list until the statistics panel binds one.
    if (label)
        QSOBrowCtrl->UpdateBrow();

    ListViewPrefix->hide();
    Splitter1->hide();
    // With the photo list and the splitter hidden, the strip shrinks to its button row, 30 pixels
    // as set in baueListen.
    panelPrefixUntenUG->setFixedHeight(panelprefixuntenbuttons->height());
    for (TpzBrow* b : { BrowPrefix, BrowIOTA, browOrteDL, browOrteWelt, browLighthouse })
        b->freeohnespalten = true;
    btnLocCalcMv6->show();
    lloccalcmv7->hide();
    trace(QStringLiteral("FormCreate out"));
}

// Second step after the constructor, once the caller knows which logbook to draw. The started
// timer asks the host for UpdateThumb only when control is back in the event loop, not within this
// call.
void Tmv4containerform2::PostFormCreate2(TdbProject* dbProjectZeichneQSOs)
{
    trace(QStringLiteral("PostFormCreate2 in"));
    dbProjectStatQSOs = dbProjectZeichneQSOs;
    for (TpzBrow* b : { browOrteWelt, browOrteDL, browLighthouse, BrowPrefix, BrowIOTA, browlogbuch })
        b->OhneDrag = true;
    starttimer->start();
    trace(QStringLiteral("PostFormCreate2 out"));
}

void Tmv4containerform2::Setaktiv2(bool b)
{
    trace(QStringLiteral("Setaktiv2 (") + (b ? QStringLiteral("ja") : QStringLiteral("nein"))
        + QStringLiteral(") in"));
    // Only switching off does something: a scroll timer still waiting would otherwise fire into an
    // inactive form. Switching on starts none of them, and the web pane timers and TimerLogReset
    // are left as they are.
    if (!b)
        for (QTimer* t : { timerPrefixScroll, timerIOTAScroll, timerLighthouseScroll, timerOrteWeltScroll,
                 timerOrteDLScroll, starttimer })
            t->stop();
    trace(QStringLiteral("Setaktiv2 out"));
}

// Has to run before PreFormDestroy2: a controller already gone is skipped, and its columns are
// then not written.
void Tmv4containerform2::DoFormCloseOderHide2()
{
    trace(QStringLiteral("DoFormCloseOderHide2 in"));
    // One save of the lists' columns and order, each named as the user knows the list: a full
    // disk is said once for all of them.
    const RegistryStore::Speichern speichern(QStringLiteral("Spalten und Sortierung der Listen"));
    const std::pair<TDatenBrowCtrl*, const char*> ctrls[]
        = { { IOTABrowCtrl.get(), "IOTA" }, { LighthouseBrowCtrl.get(), "Leuchttürme" },
              { OrteDLBrowCtrl.get(), "Orte DL" }, { OrteWeltBrowCtrl.get(), "Orte Welt" },
              { PrefixBrowCtrl.get(), "Prefixe" }, { QSOBrowCtrl.get(), "QSOs" } };
    for (const auto& [c, liste] : ctrls)
        if (c) {
            // The inner save ends with each turn of the loop, so it covers exactly one list.
            const RegistryStore::Speichern name(
                QStringLiteral("Spalten und Sortierung der Liste %1").arg(QString::fromUtf8(liste)));
            c->SchreibeSpalten();
        }
    trace(QStringLiteral("DoFormCloseOderHide2 out"));
}

void Tmv4containerform2::PreFormDestroy2()
{
    if (!m_zerstoert)
        trace(QStringLiteral("PreFormDestroy2 in"));
    // Each controller lists a table of the form: the controllers go before the tables, so no
    // controller ever refers to a freed table.
    IOTABrowCtrl.reset();
    LighthouseBrowCtrl.reset();
    PrefixBrowCtrl.reset();
    OrteDLBrowCtrl.reset();
    OrteWeltBrowCtrl.reset();
    if (QSOBrowCtrl) {
        // The flag must be set before the reset, as the controller can read it only while it is
        // being destroyed.
        QSOBrowCtrl->EndeOhneAufraeumen = true;
        QSOBrowCtrl.reset();
    }
    dbQSOBrow.reset();
    browdbIOTA.reset();
    browdbLighthouse.reset();
    browdbPrefix.reset();
    browdbOrteDL.reset();
    browdbortewelt.reset();
    dbfKFlaggeBuildrow.reset();
    schliesseLbLog();
    {
        TdbTreiber* dummy = &ToDBFkt().DummyTreiber;
        ToDatLocAnzeige.Close(enumsetLocAnzeige { eLocAnzeige }, false, dummy, eTreiberSQLite);
    }
    if (!m_zerstoert)
        trace(QStringLiteral("PreFormDestroy2 out"));
}

void Tmv4containerform2::HideAll2()
{
    // Empties panes 2 to 5 and skips a number that yields no pane; pane 1 is not touched.
    for (int nr = 2; nr <= 5; ++nr)
        if (IWebbrowPanel* w = pzWebbrowFalls(nr))
            w->setURL(QString());
    panelcallmv6->hide();
    panelLocatorMv6->hide();
    panelPrefmv6->hide();
    panelstatistik->hide();
    // The information box belongs to the view that showed it and goes with it; so does what the
    // statistics counted and narrowed their list to.
    SchliesseInfobox(true);
    statistikVergessen();
}

// Puts back what a fresh map drawing does not contain: the shadows of the input boxes, the field
// of the locator being typed, and the information box with its arrow.
void Tmv4containerform2::postZeichnealle2()
{
    if (!m_host)
        return;
    const auto schatten = [this] {
        m_host->DrawSchattenMV6(ticallmv6);
        m_host->DrawSchattenMV6(tiprefmv6);
        m_host->DrawSchattenMV6(tilocatormv6);
    };
    schatten();
    if (eLocatormv6->hasFocus()) {
        const QString t = eLocatormv6->text().trimmed();
        // One character draws no field, two are enough: "J" is passed over, "JO" is drawn. Spaces
        // around the text do not count.
        if (t.size() >= 2)
            if (TKarteallInterface* k = karte())
                k->ZeichneLocFeld(t, false, m_host->boxFarbe());
    }
    // The box goes on top of the freshly drawn map again, and its arrow into the new picture.
    if (tplandinfo)
        tplandinfo->raise();
    // The new picture holds no arrow. It is drawn again only for a box still showing; otherwise
    // the remembered one is dropped, so that nobody later tries to remove it from a picture it is
    // not in.
    if (InfoboxSichtbar())
        MV4ContainerFkt.ZeichnePfeilNeu(karte());
    else
        MV4ContainerFkt.VergissPfeil();
    // Drawn a second time because the locator field and the arrow have gone into the map since the
    // first pass.
    schatten();
}

void Tmv4containerform2::zeichneallewj()
{
    LegendeFarben();
    if (m_host)
        m_host->zeichneallewj();
}

// The form that scaling goes by: the host window's own answer if that window is a TpzForm, so
// nested forms follow the outermost one, else this form.
TpzForm* Tmv4containerform2::GetSkalForm()
{
    if (m_host)
        if (auto* f = qobject_cast<TpzForm*>(m_host->fenster()))
            return f->GetSkalForm();
    return this;
}

void Tmv4containerform2::afterdpichange()
{
    for (TpzBrow* b : { BrowIOTA, browLighthouse, BrowPrefix, browOrteDL, browOrteWelt, browlogbuch })
        for (TpzSuchPanel* s : b->findChildren<TpzSuchPanel*>())
            s->ResetLetzteSucheSichtbar();
}

TKarteallInterface* Tmv4containerform2::karte() const
{
    return m_host ? m_host->Karte() : nullptr;
}

QWidget* Tmv4containerform2::skalWidget()
{
    return GetSkalForm();
}

int Tmv4containerform2::kartenBreite() const
{
    // Without a host or its map panel the width is 0, which callers get instead of an error.
    QWidget* p = m_host ? m_host->panelKarteUntergrund() : nullptr;
    return p ? p->width() : 0;
}

// ---- information box ----

void Tmv4containerform2::initLandinfo(QImage& titemp, const TInfoBild& tb)
{
    // deleteLater lets an event the old label is still handling come to its end. Every box gets a
    // new label, so a property set on the old one, such as "tag", is gone and has to be set again
    // after this call.
    if (tilandinfo)
        tilandinfo->deleteLater();
    QWidget* platz = m_host ? m_host->panelKarteUntergrund() : nullptr;
    tilandinfo = new QLabel(platz ? platz : this);
    tilandinfo->setObjectName(QStringLiteral("tilandinfo"));
    tilandinfo->installEventFilter(this);
    tilandinfo->setPixmap(QPixmap::fromImage(tb.bild));
    tilandinfo->resize(tb.bild.size());
    titemp = tb.bild;
    // Only the link areas are kept for later clicks; the picture lives on in the label and in
    // titemp.
    m_landinfoLinks = TInfoBild {};
    m_landinfoLinks.links = tb.links;
    // The label starts as a single pixel, while titemp hands the full picture to the animation
    // that brings it to size.
    tilandinfo->resize(1, 1);
    tilandinfo->show();
}

// Tests the clicked point and the eleven pixels below it. A click at y = 100 covers 100 to 111, so
// a club link starting at 108 wins even if the point itself lies on the information link. No hit
// gives -1.
int Tmv4containerform2::LinkUnterKlick(const TInfoBild& links, QPoint p)
{
    // The club page is looked for over all twelve rows before the information link.
    for (int link : { 1, 0 })
        for (int dy = 0; dy < 12; ++dy)
            if (TMV4ContainerFkt::LinkBei(links, p + QPoint(0, dy)) == link)
                return link;
    return -1;
}

QUrl Tmv4containerform2::LinkAdresse(const QString& feld)
{
    static const QRegularExpression adresse(
        QStringLiteral("https?://\\S+"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = adresse.match(feld);
    QString t = m.hasMatch() ? m.captured(0) : feld.trimmed();
    if (!m.hasMatch() && t.startsWith(u"www.", Qt::CaseInsensitive))
        t = QStringLiteral("https://") + t;
    const QUrl url(t, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (schema != u"http" && schema != u"https"))
        return {};
    return url;
}

bool Tmv4containerform2::InfoboxSichtbar() const
{
    // Either label counts, the growing one or the finished one. isHidden looks at the label's own
    // state, so the answer does not change when the window is minimised.
    return (tplandinfo && !tplandinfo->isHidden()) || (tilandinfo && !tilandinfo->isHidden());
}

bool Tmv4containerform2::SchliesseInfobox(bool pfeilEntfernen)
{
    // Read before anything is hidden, because the return value tells whether a box was showing
    // when the call came. The hiding also has to come before the redraw: postZeichnealle2 draws
    // the arrow again as long as it finds a box visible.
    const bool gezeigt = InfoboxSichtbar();
    // A box still growing would show itself once grown.
    MV4ContainerFkt.StoppeInfoAnimation();
    if (tplandinfo)
        tplandinfo->hide();
    if (tilandinfo)
        tilandinfo->hide();
    // An arrow the picture no longer shows as it was drawn (drawn over since) goes only with a new
    // drawing, also when its box was hidden before without one.
    if (pfeilEntfernen && !MV4ContainerFkt.EntfernePfeil(karte()))
        zeichneallewj();
    return gezeigt;
}

// A click beside the links closes the box; a click on a link opens its page and leaves the box
// standing.
void Tmv4containerform2::LandinfoMouseDown(QPoint p)
{
    const int link = LinkUnterKlick(m_landinfoLinks, p);
    if (link < 0) {
        // The new drawing takes the arrow out of the map.
        SchliesseInfobox(false);
        // SchliesseInfobox was told to leave the arrow alone because this redraw follows anyway;
        // with true the map could be drawn twice.
        zeichneallewj();
        return;
    }
    // The country number comes from the label's "tag" property. A label without it gives 0, and
    // then, as with a number not found in the table, the click does nothing.
    const int adif = tilandinfo ? tilandinfo->property("tag").toInt() : 0;
    TdbLandinfo landinfo(eLandinfo, eTreiberSQLite);
    if (adif <= 0 || !landinfo.FindeNr(adif))
        return;
    const TLandinfo l = landinfo.getRec();
    const QUrl url = LinkAdresse(link == 1 ? l.wwwklub() : l.AFUinfos());
    // Only web pages go to the desktop: a stored link can name no program or file.
    if (!url.isEmpty())
        WebSS.Go2Internet(url.toString());
}

bool Tmv4containerform2::eventFilter(QObject* o, QEvent* e)
{
    // A resize is passed on after the strips are arranged, whereas a press on the box is used up
    // here, whichever mouse button it was.
    if (e->type() == QEvent::Resize)
        streifenAnordnen(o);
    if (o == tilandinfo && e->type() == QEvent::MouseButtonPress) {
        LandinfoMouseDown(static_cast<QMouseEvent*>(e)->position().toPoint());
        return true;
    }
    return TpzForm::eventFilter(o, e);
}

// Builds, measures and shows an information box. builder writes the lines into the text picture
// and returns how many it used. It may be called twice for one box, so it has to write everything
// anew each time and must not add up anything between calls.
void Tmv4containerform2::zeigeInfobox(int breite, const std::function<double(TInfoBild&, int)>& builder,
    const QString& caption, double extraZeilen, bool mitLandbegrenzung, bool anim)
{
    if (!m_host)
        return;
    QWidget* skal = skalWidget();
    const int pkw = kartenBreite();
    TInfoBild tb, tbtext;
    MV4ContainerFkt.infoinitBitmaps(tb, tbtext, skal, breite, pkw, 9);
    double anz = builder(tbtext, pkw);
    // The box grows until its lines stand whole in it, as wide as the map allows: written again
    // at that width (a two-line address then breaks later).
    const int noetig = TMV4ContainerFkt::InfoBreiteFuer(tb, tbtext, pkw);
    // If the box is 300 wide and its lines need 420, both pictures are set up again at 420 and the
    // second line count replaces the first, as lines may break differently. This is done once, not
    // repeated until it fits.
    if (noetig > tb.bild.width()) {
        MV4ContainerFkt.infoinitBitmaps(tb, tbtext, skal, breite, pkw, 9, noetig);
        anz = builder(tbtext, pkw);
    }
    const TColor farbe = m_host->boxFarbe();
    MV4ContainerFkt.infozeichneBitmap(tb, tbtext, Uebersetze(caption), anz + extraZeilen, skal, pkw, farbe);
    QImage titemp;
    // Fills titemp, so it has to come before the position is asked for: the host places the box by
    // its full size, not by the one-pixel label.
    initLandinfo(titemp, tb);
    const QPoint ende = m_host->GetLandinfoXYEnd(titemp.width(), titemp.height(), mitLandbegrenzung, 60);
    MV4ContainerFkt.infoAnimationundPfeil(titemp, tilandinfo, ende, anim, karte(), tplandinfo,
        m_host->panelKarteUntergrund(), skal, m_host->panelrechtskarte(), farbe);
}
