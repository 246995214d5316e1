/*
 * Builds the window around the map and its tab pages and passes user actions on to the map engine
 * and an exchangeable second form. The constructor lays out the controls and asks the factory for
 * the second form; PostFormCreate must follow, as it takes the project and creates the two map
 * engines. Until then the switch handlers return because Karte_ is null. Switch batches run under
 * stopzeichnen, which mutes their drawing, and end in one zeichneallewj. A record per switch keeps
 * the user's choice apart from what a view or the map sets for a while.
 */
#include "app/Tmv4containerform.h"

#include "app/TImage32.h"
#include "app/TKartenSeitenStil.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerformRegeln.h"
#include "app/container/TKarteControlRechtsCtrl.h"
#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "logbook/TQsoMarken.h"
#include "logbook/TdbProject.h"
#include "map/KarteHooks.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"
#include "ui/ToGrafik.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

using namespace TColors;

namespace {

// TColor holds blue in the high byte, so this value cannot go into a palette as it is: toQColor
// swaps the bytes first. The bars, the map's background and the derived button shades start from
// this one value.
constexpr TColor kFormFarbe = 0x726F6F; // RGB 6F 6F 72

QString jaNein(bool b)
{
    return b ? QStringLiteral("ja") : QStringLiteral("nein");
}

// Labels, buttons and item views take their writing from different palette roles, so the three
// text roles are set together. The change is made on a copy of the widget's own palette, which
// leaves its other roles as they were.
void setzeSchrift(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

// Hands the widget back so that creating, naming and storing fit in one expression. The object
// names matter: pages are found again by name and the tool bar reports its buttons by name. A tag
// of 0 sets no property, so reading it gives an invalid variant, not a stored 0.
template <class T> T* benannt(T* w, const char* name, int tag = 0)
{
    w->setObjectName(QLatin1String(name));
    if (tag)
        w->setProperty("tag", tag);
    return w;
}

// Formats degrees with minutes rounded to whole numbers. The sign only picks the letter, and 0
// takes the plus letter. Rounding can reach 60 and must carry: 51.995 leaves 0.995 * 60 = 59.7,
// which rounds to 60 and becomes 52°00' instead of 51°60'.
QString gradText(double grad, QChar plus, QChar minus)
{
    const QChar h = grad < 0 ? minus : plus;
    const double a = std::fabs(grad);
    int g = int(a);
    int m = int(std::lround((a - g) * 60));
    if (m == 60) {
        ++g;
        m = 0;
    }
    return QStringLiteral("%1°%2' %3").arg(g).arg(m, 2, 10, QChar(u'0')).arg(h);
}

} // namespace

void Tmv4containerform::trace(const QString& s)
{
    ProgrammFkt.SQLMonitor(s);
}

// A TpzPanel takes its colour through its own setter. Another widget needs the Window role and
// also autoFillBackground, because a plain child widget does not paint its background by itself
// and the colour would stay unseen.
void Tmv4containerform::setzeFarbe(QWidget* w, TColor c)
{
    if (auto* p = dynamic_cast<TpzPanel*>(w)) {
        p->SetColor(c);
        return;
    }
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, toQColor(c));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Returns the one static function object by reference, so an assignment to the result replaces the
// factory for windows made later. The replacement must be in place before a window is constructed,
// because FormCreate already calls it.
std::function<std::unique_ptr<Imv4containerform2>(Tmv4containerform&)>& Tmv4containerform::Form2Fabrik()
{
    // The real second form, joined to this window; tests may put in their own or none.
    static std::function<std::unique_ptr<Imv4containerform2>(Tmv4containerform&)> f
        = [](Tmv4containerform& fenster) -> std::unique_ptr<Imv4containerform2> {
        return std::make_unique<TKartenfensterAnbindung>(fenster);
    };
    return f;
}

Tmv4containerform* Tmv4containerform::Init(QWidget* owner, bool DKVonHauptMenue)
{
    return new Tmv4containerform(owner, DKVonHauptMenue);
}

// The start timer is only prepared here; FormShow starts it. The right-hand control comes after
// FormCreate, when the controls and, if the factory gave one, the second form exist. Without
// permission from ToSetups it stays null, which is why its users test it.
Tmv4containerform::Tmv4containerform(QWidget* owner, bool dkVonHauptMenue)
    : TpzForm(owner, Qt::Window)
    , DKVonHauptMenue(dkVonHauptMenue)
{
    trace(QStringLiteral("Tmv4containerform.Init in"));
    setObjectName(QStringLiteral("mv4containerform"));
    setWindowTitle(QStringLiteral("ZORBIN Morvath"));
    Starttimer.setSingleShot(true);
    Starttimer.setInterval(4000);
    connect(&Starttimer, &QTimer::timeout, this, [this] { StarttimerTimer(); });
    FormCreate();
    if (ToSetups.DK7Erlaubt())
        kartecontrolRechtsCtrl = std::make_unique<TKarteControlRechtsCtrl>(this, false, nullptr, nullptr);
    trace(QStringLiteral("Tmv4containerform.Init out"));
}

void Tmv4containerform::DoFormInitRechtsCtrl()
{
    if (!kartecontrolRechtsCtrl)
        return;
    // The switches and the statistics panel are reached through the second form's host.
    kartecontrolRechtsCtrl->SetKartenfenster(TKartenfensterAnbindung::von(*this));
    kartecontrolRechtsCtrl->EinstellungenRechts();
}

// The flag is passed through unchanged. A window that never got a right-hand control has nothing
// to store and returns quietly.
void Tmv4containerform::DoFormSpeichereRechtsCtrl(bool onclose_oder_neuaufbau)
{
    if (kartecontrolRechtsCtrl)
        kartecontrolRechtsCtrl->SpeichereRechts(onclose_oder_neuaufbau);
}

void Tmv4containerform::RechtsNachLogAendern()
{
    if (kartecontrolRechtsCtrl)
        kartecontrolRechtsCtrl->NachLogAendernVerzoegert();
}

Tmv4containerform::~Tmv4containerform()
{
    // Teardown: the second form before the maps, the maps before the tool-bar layout.
    Starttimer.stop();
    // The explicit resets fix the order. Left to the compiler, the members would go in reverse
    // order of declaration and only after this body. The right-hand control leads because
    // DoFormInitRechtsCtrl gave it the second form's host, which goes next.
    kartecontrolRechtsCtrl.reset();
    mv4containerform2.reset();
    if (Karte_)
        Karte_->stopzeichnen = true;
    entferneHooks();
    Karte_.reset();
    KarteUebersicht.reset();
    MV4ContainerControlLayout.reset();
    // The hosted panel may still live elsewhere when the host forgot to give it back.
    if (m_pformWache && m_pformWache->parentWidget() != this)
        delete m_pformWache.data();
}

// Scales a design length with the parent form's factor. A window without a TpzForm as parent works
// unscaled, so s(20) is then 20. GetSkalForm looks for the same parent but falls back to this
// window instead.
int Tmv4containerform::s(int n)
{
    if (auto* f = qobject_cast<TpzForm*>(parentWidget()))
        return f->Wert2ScreenX(n);
    return n;
}

TpzForm* Tmv4containerform::GetSkalForm()
{
    if (auto* f = qobject_cast<TpzForm*>(parentWidget()))
        return f;
    return this;
}

// --- creation --------------------------------------------------------------------------------

void Tmv4containerform::FormCreate()
{
    trace(QStringLiteral("Tmv4containerform.FormCreate in"));
    MV4ContainerControlLayout.reset(TMV4ContainerControlLayout::Init(this));
    baueFormular();
    trace(QStringLiteral("Tmv4containerform.FormCreate 1"));

    // A window state "normal" with no stored height, or a height beyond the monitor, is repaired.
    if (ToSetupLayout* alt = ToSetups.getLayout()) {
        // The layout is changed in a copy and written back only when something was repaired. On a
        // monitor 1080 high a stored 1400 or 0 becomes 1080, while 900 stays. Without a screen mh
        // is 0 and the repair is left out, since every height would otherwise count as too large.
        ToSetupLayout lay = *alt;
        const QScreen* sc = screen();
        const int mh = sc ? sc->geometry().height() : 0;
        if (mh > 0 && lay.HauptwinState() == 1) {
            if (lay.HauptWinHeight() == 0 || mh < lay.HauptWinHeight()) {
                lay.setHauptWinHeight(mh);
                ToSetups.setLayout(lay);
            }
        }
    }

    MV4ContainerControlLayout->EinstellungImageListe(false, 1, 1);
    MV4ContainerControlLayout->ErstelleToolbar(ToolBar1, &ImageListHaupt, &ImageListHauptHot);

    setzeFarbe(StatusPanel, clBtnFace);
    ToolBar1->show();
    panellinks->setFixedWidth(panelschalterlinks->width());
    panelglobcall->hide();

    // Box backgrounds behind the coordinates box, the zoom column and the web-link box.
    auto hintergrund = [](TpzPanel* box) {
        // The picture becomes a child of the box and is lowered beneath its controls, which would
        // otherwise be covered. It takes the box's size at this moment, so the boxes must have
        // their size before this runs; nothing here makes the picture follow a later resize.
        auto* ti = new TImage32(box);
        ti->setGeometry(0, 0, box->width(), box->height());
        ti->bitmap = QImage(box->size(), QImage::Format_RGB32); // opaque, as the shades that follow
        ti->bitmap.fill(Qt::white);
        ti->lower();
        return ti;
    };
    if (!tiangabenmv6)
        tiangabenmv6 = hintergrund(panelangabenmv6);
    panelangabenmv6->show();
    // The width agrees with the fixed size given in baueKartenbereich: at scale 1 it is 200 - 30 =
    // 170. Since the panel's size is fixed, a changed box width must be changed there as well, or
    // this call moves the panel without resizing it.
    panelangabenmv4->setGeometry(s(20), s(10), panelangabenmv6->width() - s(30), panelangabenmv4->height());
    if (!tizoommv6)
        tizoommv6 = hintergrund(panelzoombuttonsmv6);
    panelzoombuttonsmv6->show();
    if (!tiwebmv6)
        tiwebmv6 = hintergrund(panelwebmv6);
    trace(QStringLiteral("Tmv4containerform.FormCreate 2"));
    // The second form does not exist yet at this point. Initmv4containerform2 therefore calls
    // InitWeblinks again after it has created one.
    InitWeblinks();

    pages->setTabPosition(QTabWidget::South);
    TKartenSeitenStil::Installiere(pages, s(35));
    panelUntenmv6->show();
    panelUnten->hide();
    ToolBar1->setIconSize(QSize(ImageListHaupt.breite, ImageListHaupt.hoehe));
    // Preloading is off: the second container form comes now.
    Initmv4containerform2();
    trace(QStringLiteral("Tmv4containerform.FormCreate out"));
}

// Builds the widget tree from the outside in, and the order is binding: the tool bar needs pform,
// the map area and the switch bar need panelrechtskarte, and each helper stores the panel that the
// next lines put into a layout. Signals of the tab widget are connected at the end.
void Tmv4containerform::baueFormular()
{
    pform = benannt(new TpzPaintPanel(this), "pform");
    // A host may take pform into its own window and even delete it there. This guarded pointer
    // turns null in that case, which lets the destructor tell a foreign panel that still lives
    // from one already gone.
    m_pformWache = pform;
    auto* haupt = new QVBoxLayout(pform);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    auto* zeile = new QWidget(pform);
    auto* zl = new QHBoxLayout(zeile);
    zl->setContentsMargins(0, 0, 0, 0);
    zl->setSpacing(0);
    haupt->addWidget(zeile, 1);

    StatusPanel = benannt(new TpzPanel(pform), "StatusPanel");
    StatusPanel->setFixedHeight(21);
    auto* sl = new QHBoxLayout(StatusPanel);
    sl->setContentsMargins(4, 0, 4, 0);
    eFortschrittlabel = benannt(new QLabel(StatusPanel), "eFortschrittlabel");
    eFortschritt = benannt(new QProgressBar(StatusPanel), "eFortschritt");
    eFortschritt->hide();
    Label2 = benannt(new QLabel(StatusPanel), "Label2");
    sl->addWidget(eFortschrittlabel);
    sl->addWidget(eFortschritt);
    sl->addStretch(1);
    sl->addWidget(Label2);
    haupt->addWidget(StatusPanel);

    baueToolbar();
    zl->addWidget(panellinks);

    panelrechts = benannt(new TpzPanel(zeile), "panelrechts");
    auto* rl = new QHBoxLayout(panelrechts);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(0);
    panellisten = benannt(new TpzPanel(panelrechts), "panellisten");
    panellisten->setFixedWidth(273);
    auto* ll = new QVBoxLayout(panellisten);
    ll->setContentsMargins(0, 0, 0, 0);
    panelglobcall = benannt(new TpzPanel(panellisten), "panelglobcall");
    panelglobcall->setFixedHeight(30);
    lCall1 = benannt(new QLabel(panelglobcall), "lCall1", 9999);
    lcall2 = benannt(new QLabel(panelglobcall), "lcall2", 9999);
    lcall3 = benannt(new QLabel(panelglobcall), "lcall3", 9999);
    ll->addWidget(panelglobcall);
    // The stretch holds the call line at the top while no list is in the column.
    // Initmv4containerform2 sets it to 0 when the side lists move in.
    ll->addStretch(1);
    panellisten->hide();
    rl->addWidget(panellisten);

    pages = benannt(new QTabWidget(panelrechts), "pages");
    pages->setFocusPolicy(Qt::NoFocus);
    rl->addWidget(pages, 1);
    zl->addWidget(panelrechts, 1);

    tabkarte = benannt(new QWidget, "tabkarte");
    pages->addTab(tabkarte, QStringLiteral("Karte"));
    auto* kl = new QVBoxLayout(tabkarte);
    kl->setContentsMargins(0, 0, 0, 0);
    panelrechtskarte = benannt(new TpzPanel(tabkarte), "panelrechtskarte");
    kl->addWidget(panelrechtskarte);
    auto* pk = new QVBoxLayout(panelrechtskarte);
    pk->setContentsMargins(0, 0, 0, 0);
    pk->setSpacing(0);
    baueKartenbereich();
    pk->addWidget(panelKarteUntergrund, 1);
    baueSchalterleiste();
    pk->addWidget(panelUntenmv6);
    pk->addWidget(panelUnten);

    // Pages other than the map keep their tab hidden; code activates them.
    const std::pair<const char*, const char*> seiten[]
        = { { "tablandinfo", "Landinfo" }, { "tabweb", "Call im Web" }, { "tabwebbrowser2", "" },
              { "tabwebbrowser3", "" }, { "tabwebbrowser4", "" }, { "tabwebbrowser5", "" },
              { "tabUpdateverwaltung", "" }, { "tabbilder", "" } };
    for (const auto& [name, caption] : seiten)
        NeueSeite(QLatin1String(name), QString::fromUtf8(caption));
    // Connected only after the pages are in. Adding the first tab already makes it current and
    // emits currentChanged, and pagesChange would then create the second form in the middle of the
    // construction.
    connect(pages, &QTabWidget::currentChanged, this, [this] { pagesChange(); });

    // The filter on pform carries the window's life cycle: the first show starts FormShow, resizes
    // go to pformResize and an unused Escape to EscapeSchliesst. It sits on pform and not on the
    // form because pform may be shown inside another window.
    pform->installEventFilter(this);
}

// Shows or hides only the tab of a page. A page that is current stays current with its tab hidden,
// and a widget that is no page of pages is ignored.
void Tmv4containerform::setTabSichtbar(QWidget* seite, bool sichtbar)
{
    const int i = pages->indexOf(seite);
    if (i < 0)
        return;
    QWidget* aktiv = pages->currentWidget();
    // The tab row may move on to another tab when the shown one's tab goes: the page comes back
    // without a page change reaching the second form.
    const QSignalBlocker sperre(pages);
    // The blocker silences the signals of pages alone. The tab bar is a separate object and can
    // still tell pages of its changes, so the current page may really move and has to be compared
    // and set back below.
    pages->tabBar()->setTabVisible(i, sichtbar);
    if (aktiv && pages->currentWidget() != aktiv)
        pages->setCurrentWidget(aktiv);
}

// The widget is made without a parent because addTab hands it over to the tab widget, which then
// owns it. The object name is the key by which Initmv4containerform2 finds the page for its panel,
// so a renamed page stays empty.
QWidget* Tmv4containerform::NeueSeite(const QString& name, const QString& caption)
{
    auto* seite = new QWidget;
    seite->setObjectName(name);
    const int i = pages->addTab(seite, caption);
    pages->setTabVisible(i, false);
    return seite;
}

// The buttons sit on a tool bar within a scroll area, so a window too low for them can still reach
// the lower ones. The horizontal scroll bar is switched off because the column has a fixed width.
void Tmv4containerform::baueToolbar()
{
    panellinks = benannt(new TpzPanel(pform), "panellinks");
    auto* l = new QHBoxLayout(panellinks);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    panelschalterlinks = benannt(new TpzPanel(panellinks), "panelschalterlinks");
    l->addWidget(panelschalterlinks);
    auto* sl = new QVBoxLayout(panelschalterlinks);
    sl->setContentsMargins(0, 0, 0, 0);
    PageScrollerSchalter = benannt(new QScrollArea(panelschalterlinks), "PageScrollerSchalter");
    PageScrollerSchalter->setFrameShape(QFrame::NoFrame);
    PageScrollerSchalter->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With resizing off, the scroll area leaves its content at the content's own size. Whoever
    // changes the number or size of the buttons has to resize paneltoolbaruntergrund too.
    PageScrollerSchalter->setWidgetResizable(false);
    sl->addWidget(PageScrollerSchalter);
    paneltoolbaruntergrund = benannt(new TpzPanel, "paneltoolbaruntergrund");
    PageScrollerSchalter->setWidget(paneltoolbaruntergrund);
    ToolBar1 = benannt(new QToolBar(paneltoolbaruntergrund), "ToolBar1");
    ToolBar1->setOrientation(Qt::Vertical);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Tags and captions are matched by index with Eintraege(), so the three lists must keep the
    // same order and length. The tags do not simply count up: index 5, Rufzeichen, has 6 and index
    // 6, Prefix, has 5. The first two buttons have 0 and so carry no tag property.
    static constexpr int kTags[TMV4ContainerControlLayout::Anzahl] = { 0, 0, 1, 3, 4, 6, 5, 7, 8, 9 };
    static constexpr const char* kCaptions[TMV4ContainerControlLayout::Anzahl] = { "Statistik", "QSL-Karten",
        "DXCC", "IOTA", "Lighthouse", "Rufzeichen", "Prefix", "Locator", "Orte Welt", "Orte DL" };
    const auto& eintraege = TMV4ContainerControlLayout::Eintraege();
    for (int i = 0; i < TMV4ContainerControlLayout::Anzahl; ++i) {
        auto* b = benannt(new QToolButton(ToolBar1), eintraege[size_t(i)].knopf, kTags[i]);
        b->setCheckable(true);
        b->setToolTip(QString::fromUtf8(kCaptions[i]));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        ToolBar1->addWidget(b);
        menueKnoepfe[size_t(i)] = b;
        const QString name = b->objectName();
        // The view opens first and the optional callback hears of it afterwards. The name is
        // captured by value and is the button's object name, not its caption, so a changed caption
        // does not disturb the receiver.
        connect(b, &QToolButton::clicked, this, [this, b, name] {
            oeffneAnsicht(b);
            if (toolbarKlick)
                toolbarKlick(name);
        });
    }
}

// The boxes are children of the map's background without a layout, so they float and have to be
// placed by code. They start hidden; FormCreate shows them once their backgrounds exist, and
// PostFormCreate raises them above the map picture.
void Tmv4containerform::baueKartenbereich()
{
    panelKarteUntergrund = benannt(new TpzPaintPanel(panelrechtskarte), "panelKarteUntergrund");
    panelKarteUntergrund->setMinimumSize(64, 48);
    panelKarteUntergrund->installEventFilter(this);

    PanelkarteUebersicht = benannt(new TpzPanel(panelKarteUntergrund), "PanelkarteUebersicht");
    PanelkarteUebersicht->setGeometry(0, 0, 81, 65);
    PanelkarteUebersicht->hide();

    panelangabenmv6 = benannt(new TpzPanel(panelKarteUntergrund), "panelangabenmv6", 99);
    panelangabenmv6->setFixedSize(s(200), s(180));
    panelangabenmv6->hide();
    panelangabenmv4 = benannt(new TpzPanel(panelangabenmv6), "panelangabenmv4");
    panelangabenmv4->setFixedSize(s(170), s(160));
    auto* g = new QGridLayout(panelangabenmv4);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(1);
    const std::pair<const char*, const char*> beschriftung[]
        = { { "lBreite", "Breite:" }, { "lLaenge", "Länge:" }, { "lLoc", "Loc:" }, { "lQRB", "QRB:" },
              { "lBeamSP", "Beam (SP):" }, { "Label5", "Sonne (UTC):" } };
    // The table holds the addresses of the member pointers, so the loop can create the labels and
    // fill the members in one go. It runs in step with the captions and names: row 3, for
    // instance, joins lQRB with lEntf. A new row also moves the log button, which sits in row 6.
    QLabel** werte[] = { &lLatitude, &lLongitude, &lLocator, &lEntf, &lBeam, &lSonne };
    const char* wertNamen[] = { "lLatitude", "lLongitude", "lLocator", "lEntf", "lBeam", "lSonne" };
    for (int i = 0; i < 6; ++i) {
        auto* c = benannt(
            new QLabel(QString::fromUtf8(beschriftung[i].second), panelangabenmv4), beschriftung[i].first);
        *werte[i] = benannt(new QLabel(panelangabenmv4), wertNamen[i]);
        g->addWidget(c, i, 0);
        g->addWidget(*werte[i], i, 1);
    }
    btnAnderesLog = benannt(new QToolButton(panelangabenmv4), "btnAnderesLog");
    btnAnderesLog->setText(QStringLiteral("anderes Log öffnen"));
    btnAnderesLog->setToolTip(QStringLiteral(
        "Ein Logbuch verknüpfen oder eine Logbuch-Datei (ADIF, Text, dBASE, Cabrillo, STF, EDI) einlesen"));
    btnAnderesLog->setFocusPolicy(Qt::NoFocus);
    g->addWidget(btnAnderesLog, 6, 0, 1, 2);
    connect(btnAnderesLog, &QToolButton::clicked, this, [this] { oeffneAnderesLog(); });
    // Runs after the loop because findChildren sees only labels that already exist. This way
    // captions and values turn black together, whatever palette they inherited.
    for (QLabel* l : panelangabenmv4->findChildren<QLabel*>())
        setzeSchrift(l, Qt::black);

    panelzoombuttonsmv6 = benannt(new TpzPanel(panelKarteUntergrund), "panelzoombuttonsmv6", 99);
    panelzoombuttonsmv6->hide();
    auto* z = new QVBoxLayout(panelzoombuttonsmv6);
    z->setContentsMargins(s(6), s(6), s(6), s(6));
    z->setSpacing(s(2));
    auto knopf = [&](const char* name, const QString& text, const QString& hinweis) {
        auto* b = benannt(new QToolButton(panelzoombuttonsmv6), name);
        b->setText(text);
        b->setToolTip(hinweis);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        setzeSchrift(b, Qt::black);
        z->addWidget(b);
        return b;
    };
    btnZoomLinsemv6 = knopf("btnZoomLinsemv6", QStringLiteral("+"), QStringLiteral("Zomm in/out"));
    btnZoomminusmv6 = knopf("btnZoomminusmv6", QStringLiteral("−"), QStringLiteral("Zomm out"));
    btnZoomRectmv6 = knopf("btnZoomRectmv6", QStringLiteral("▭"), QStringLiteral("Zoombox"));
    btnZoomVollmv6 = knopf("btnZoomVollmv6", QStringLiteral("▣"), QStringLiteral("Zoom zurücksetzen"));
    btnZoomHandmv6 = knopf("btnZoomHandmv6", QStringLiteral("✋"), QStringLiteral("Bild verschieben"));
    lzoomechtmv6 = benannt(new QLabel(panelzoombuttonsmv6), "lzoomechtmv6");
    setzeSchrift(lzoomechtmv6, Qt::black);
    z->addWidget(lzoomechtmv6);
    panelzoombuttonsmv6->setFixedSize(s(44), s(190));
    // These three stay pressed after a click and so can show a lasting mode. Minus and full view
    // remain plain buttons that act once per click.
    for (QToolButton* b : { btnZoomLinsemv6, btnZoomRectmv6, btnZoomHandmv6 })
        b->setCheckable(true);
    connect(btnZoomLinsemv6, &QToolButton::clicked, this, [this] { btnZoomLinsemv4Click(); });
    connect(btnZoomRectmv6, &QToolButton::clicked, this, [this] { btnZoomRectmv4Click(); });
    connect(btnZoomHandmv6, &QToolButton::clicked, this, [this] { btnZoomHandmv4Click(); });
    connect(btnZoomminusmv6, &QToolButton::clicked, this, [this] { btnZoomminusmv4Click(); });
    connect(btnZoomVollmv6, &QToolButton::clicked, this, [this] { btnZoomVollmv4Click(); });

    shapezoom = benannt(new QFrame(panelKarteUntergrund), "shapezoom");
    shapezoom->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The zoom frame lies above the map picture. Without this attribute it would catch the mouse
    // during a drag, and the picture would no longer get the moves and the release. The lighthouse
    // picture needs it for the same reason.
    shapezoom->setAttribute(Qt::WA_TransparentForMouseEvents);
    shapezoom->hide();
    leuchtturmimage2 = benannt(new QLabel(panelKarteUntergrund), "leuchtturmimage2");
    leuchtturmimage2->setAttribute(Qt::WA_TransparentForMouseEvents);
    leuchtturmimage2->hide();
    baueKartenmenue();

    panelwebmv6 = benannt(new TpzPanel(panelKarteUntergrund), "panelwebmv6", 99);
    // A size is set now because FormCreate makes the background picture from the box's size at
    // that time. It is not fixed, since a layout request of the inner panel later leads to
    // positionpanelwebmv6.
    panelwebmv6->resize(s(200), s(120));
    panelwebmv6->hide();
    baueWeblinkbox();
    panelzoombuttonsmv6_2 = benannt(new TpzPanel(panelKarteUntergrund), "panelzoombuttonsmv6_2");
    panelzoombuttonsmv6_2->hide();

    // Never shown, but kept: its check box is the one store of the Germany-map state (the drawing
    // copies the radio buttons into it before each frame and back afterwards), and its four move
    // buttons are what the map engine is handed.
    panelUnten = benannt(new TpzPanel(panelrechtskarte), "panelUnten");
    panelUnten->setFixedHeight(130);
    btnDLmv4_ = benannt(new QCheckBox(QStringLiteral("Deutschland-Karte"), panelUnten), "btnDLmv4_");
    btnMoveLeft = benannt(new QToolButton(panelUnten), "btnMoveLeft");
    btnMoveRight = benannt(new QToolButton(panelUnten), "btnMoveRight");
    btnMoveTop = benannt(new QToolButton(panelUnten), "btnMoveTop");
    btnMoveBottom = benannt(new QToolButton(panelUnten), "btnMoveBottom");
}

// Creates the switches and their writing as separate widgets on a bar without a layout;
// panelUntenmv6Resize is called whenever the bar changes its size or the button panel comes or
// goes. Default states are set before the connections are made, so building the bar triggers no
// handler.
void Tmv4containerform::baueSchalterleiste()
{
    panelUntenmv6 = benannt(new TpzPanel(panelrechtskarte), "panelUntenmv6");
    panelUntenmv6->setFixedHeight(s(62));
    setzeFarbe(panelUntenmv6, kFormFarbe);
    panelUntenmv6->installEventFilter(this);
    auto* bar = panelUntenmv6;
    paneluntenmv6links_ = benannt(new TpzPanel(bar), "paneluntenmv6links_");
    paneluntenmv6links_->resize(17, bar->height());
    paneluntenmv6rechts_ = benannt(new TpzPanel(bar), "paneluntenmv6rechts_");
    paneluntenmv6rechts_->resize(17, bar->height());
    Label3mv6 = benannt(new QLabel(QStringLiteral("Darstellungsoptionen"), bar), "Label3mv6");
    lzusatzdk6 = benannt(new QLabel(QStringLiteral("Zusatzoptionen"), bar), "lzusatzdk6");
    setzeSchrift(Label3mv6, Qt::white);
    setzeSchrift(lzusatzdk6, Qt::white);
    Shape6 = benannt(new QFrame(bar), "Shape6");
    Shape6->setFrameShape(QFrame::VLine);
    combowiemv6_ = benannt(new QComboBox(bar), "combowiemv6_");
    // The order of the entries is a contract: PostFormCreate selects the entry by the number that
    // rectglobaz() gives. A new projection must take the place that matches its number.
    combowiemv6_->addItems(
        { QStringLiteral("Rectangular"), QStringLiteral("Globus"), QStringLiteral("Azimutal") });
    combowiemv6_->setFocusPolicy(Qt::NoFocus);
    combowiemv6_->hide();

    // The switches carry no text of their own, so the label stands for it. The buddy tells
    // lWeltmv6_Click which switch to press, and the filter turns the mouse release into that call.
    // The label must be a direct child of the bar, as eventFilter checks exactly that.
    auto beschrifte = [&](QAbstractButton* b, const char* lname, const QString& text) {
        auto* l = benannt(new QLabel(text, bar), lname);
        l->setBuddy(b);
        l->installEventFilter(this);
        setzeSchrift(l, Qt::white);
        b->setFocusPolicy(Qt::NoFocus);
        return l;
    };
    rWeltmv6_ = benannt(new QRadioButton(bar), "rWeltmv6_");
    rDLmv6_ = benannt(new QRadioButton(bar), "rDLmv6_");
    rWeltmv6_->setChecked(true);
    beschrifte(rWeltmv6_, "lWeltmv6_", QStringLiteral("Welt-Karte"));
    beschrifte(rDLmv6_, "lDLmv6_", QStringLiteral("DL-Karte"));

    struct S
    {
        // Address of the member that receives the new check box. The loop below writes through it,
        // so adding a switch to the table also fills its member.
        QCheckBox** feld;
        const char* name;
        const char* label;
        const char* text;
        const char* hinweis;
    };
    const S schalter[] = {
        { &btnPolitischmv6_, "btnPolitischmv6_", "Label25", "politisch", "politische Gliederung" },
        { &btnPhysismv6_, "btnPhysismv6_", "Label26", "physisch", "phsische Ansicht" },
        { &btnOrtemv6_, "btnOrtemv6_", "Label13", "Orte", "Orte anzeigen" },
        { &btnPrefixmv6_, "btnPrefixmv6_", "Label14", "Präfix", "DXCC-Präfix anzeigen" },
        { &btnGradnetzmv6_, "btnGradnetzmv6_", "Label15", "Grd", "Gradnetz anzeigen" },
        { &btnLocatormv6_, "btnLocatormv6_", "Label16", "Loc", "Locatornetz anzeigen" },
        { &btnCQmv6_, "btnCQmv6_", "Label17", "CQ", "CQ-Gitter anzeigen" },
        { &btnITUmv6_, "btnITUmv6_", "Label18", "ITU", "ITU-Gitter anzeigen" },
        { &btnLighthousemv6_, "btnLighthousemv6_", "Label19", "LGT", "Leuchttürme anzeigen" },
        { &btnGraylinemv6_, "btnGraylinemv6_", "Label20", "Grayline", "" },
        { &btnFlaggenDmv6_, "btnFlaggenDmv6_", "Label21", "kl.Flaggen", "" },
        { &btnfotosmv6_, "btnfotosmv6_", "Label22", "Fotos", "" },
    };
    // The order of connections is used here. Qt calls receivers in the order they were connected,
    // so schalterGeklickt records the user's choice before the redraw handlers connected further
    // down run. Those report ebenen(), which would otherwise still hand out the old choice.
    for (const S& e : schalter) {
        auto* cb = benannt(new QCheckBox(bar), e.name);
        cb->setToolTip(QString::fromUtf8(e.hinweis));
        *e.feld = cb;
        beschrifte(cb, e.label, QString::fromUtf8(e.text));
        // Clicked by the user (also through its label): his setting, which the end of a view
        // leaves as it is.
        connect(cb, &QCheckBox::clicked, this, [this, cb] { schalterGeklickt(cb); });
    }
    clfotoordnermv6_ = benannt(new QListWidget(bar), "clfotoordnermv6_");
    clfotoordnermv6_->resize(s(150), bar->height());
    // Disabled means there are no folders to choose from yet. The handler of the photo switch
    // tests this state and leaves the list hidden while it lasts.
    clfotoordnermv6_->setEnabled(false);
    clfotoordnermv6_->hide();
    lFotoOrdnermv6_ = benannt(new QLabel(QStringLiteral("Fotoordner:"), bar), "lFotoOrdnermv6_");
    lFotoOrdnermv6_->hide();
    panelSchaltermv6 = benannt(new TpzPanel(bar), "panelSchaltermv6");
    // Part of the dark bar: no frame of its own, the bar's colour behind the buttons.
    panelSchaltermv6->BevelOuter = bvNone;
    setzeFarbe(panelSchaltermv6, kFormFarbe);
    auto* sl = new QHBoxLayout(panelSchaltermv6);
    sl->setContentsMargins(s(4), s(4), s(4), s(4));
    // White writing, as on the rest of the bar, on a button face darker than the bar and a frame
    // lighter than it, so the button reads as one on the dark ground.
    QPalette knopfFarben = panelSchaltermv6->palette();
    knopfFarben.setColor(QPalette::Button, toQColor(grafik().GetColorProzent_gc(kFormFarbe, -25)));
    knopfFarben.setColor(QPalette::Window, toQColor(kFormFarbe));
    knopfFarben.setColor(QPalette::Light, toQColor(grafik().GetColorProzent_gc(kFormFarbe, 40)));
    knopfFarben.setColor(QPalette::Midlight, toQColor(grafik().GetColorProzent_gc(kFormFarbe, 20)));
    knopfFarben.setColor(QPalette::ButtonText, Qt::white);
    knopfFarben.setColor(QPalette::WindowText, Qt::white);
    auto knopf = [&](const char* name, const QString& text) {
        auto* b = benannt(new QToolButton(panelSchaltermv6), name);
        b->setText(text);
        b->setFocusPolicy(Qt::NoFocus);
        b->setPalette(knopfFarben);
        sl->addWidget(b);
        return b;
    };
    // "Optionen" is never shown and "Schließen" does nothing; the statistics show the print button.
    btnfarbemv6 = knopf("btnfarbemv6", QStringLiteral("Optionen"));
    btnfarbemv6->hide();
    btndruckmv6 = knopf("btndruckmv6", QStringLiteral("Drucken"));
    btndruckmv6->setToolTip(QStringLiteral("aktuelle Kartenansicht drucken"));
    btndruckmv6->hide();
    btnbeendenmv6 = knopf("btnbeendenmv6", QStringLiteral("Schließen"));
    connect(btndruckmv6, &QToolButton::clicked, this, [this] { btndruckmv4Click(); });
    panelSchaltermv6->hide();
    pthumbmv6 = benannt(new TpzPanel(bar), "pthumbmv6");
    pthumbmv6->hide();
    // Shown with the statistics and hidden again: the switches make room for it or take it back.
    panelSchaltermv6->installEventFilter(this);

    // Redrawing switches.
    const std::pair<QCheckBox*, const char*> zeichner[] = { { btnGradnetzmv6_, "btnGradnetzmv4_Click" },
        { btnLocatormv6_, "btnLocatormv4_Click" }, { btnOrtemv6_, "btnOrtemv4_Click" },
        { btnPrefixmv6_, "btnPrefixmv4_Click" }, { btnLighthousemv6_, "btnLighthousemv4_Click" },
        { btnFlaggenDmv6_, "btnFlaggenDmv4_Click" }, { btnfotosmv6_, "btnfotosmv4_Click" } };
    // The photo folders to choose from show with the photo switch, before the map redraws.
    connect(btnfotosmv6_, &QCheckBox::clicked, this, [this](bool an) {
        // Both conditions count: switching the photos off hides list and label, and switching them
        // on shows them only when the list has been enabled.
        const bool zeigen = an && clfotoordnermv6_->isEnabled();
        lFotoOrdnermv6_->setVisible(zeigen);
        clfotoordnermv6_->setVisible(zeigen);
    });
    // These use clicked, which a setChecked from code does not emit. Views, the map and setEbenen
    // can therefore set switches without starting a redraw for each one; whoever sets them that
    // way must draw afterwards.
    for (const auto& [cb, name] : zeichner)
        connect(cb, &QCheckBox::clicked, this, [this, n = name] { schalterRedraw(n); });
    connect(btnCQmv6_, &QCheckBox::clicked, this, [this] { btnCQmv4_Click(); });
    connect(btnITUmv6_, &QCheckBox::clicked, this, [this] { btnITUmv4_Click(); });
    connect(btnPolitischmv6_, &QCheckBox::clicked, this, [this] { btnPolitischmv4_Click(); });
    connect(btnPhysismv6_, &QCheckBox::clicked, this, [this] { btnPhysismv4_Click(); });
    connect(btnGraylinemv6_, &QCheckBox::clicked, this, [this] { btnGraylinemv4_Click(); });
    // Unlike the check boxes, the radio buttons use toggled, so a change made by code also runs
    // btnDLmv4_Click. A change of map toggles both buttons, one off and one on; reacting only to
    // the one that goes on keeps it to a single run.
    connect(rWeltmv6_, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            btnDLmv4_Click(rWeltmv6_);
    });
    connect(rDLmv6_, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            btnDLmv4_Click(rDLmv6_);
    });
    connect(combowiemv6_, &QComboBox::currentIndexChanged, this, [this] { combowiemv4_Change(); });
}

// Second stage of the construction, with the project to draw. It creates the engines if they are
// not there yet, joins them to the controls, sets the default switches and colours, and finally
// passes the project to the second form.
void Tmv4containerform::PostFormCreate(TdbProject* projekt)
{
    trace(QStringLiteral("Tmv4containerform.PostFormCreate in"));
    dbProjectZeichneQSOs = projekt;
    pages->setCurrentWidget(tabkarte);

    trace(QStringLiteral("Tmv4containerform.PostFormCreate InitKarteUebersicht in"));
    if (!KarteUebersicht) {
        KarteUebersicht = std::make_unique<TKarteallInterface>(
            this, PanelkarteUebersicht, 1, 1, 1, 1, false, false, 0, 0);
        KarteUebersicht->karterandcolor_tc = clBlack;
    }
    initUebersicht();
    trace(QStringLiteral("Tmv4containerform.PostFormCreate InitKarte in"));
    if (!Karte_) {
        Karte_ = std::make_unique<TKarteallInterface>(
            this, panelKarteUntergrund, 0, 0, 0, 0, false, false, 0, 0);
        Karte_->karterandcolor_tc = clBlack;
        if (auto* bild = Karte_->_GetKarteImage()) {
            // The filter leads presses, moves and releases on the picture to this window's mouse
            // methods. Mouse tracking makes moves arrive without a pressed button as well.
            bild->installEventFilter(this);
            bild->setMouseTracking(true);
            bild->FOnMouseWheelA = [this](QWheelEvent* e) {
                if (e->angleDelta().y() == 0)
                    return false; // a sideways wheel does not zoom
                const QPointF p = e->position();
                // The sign of the wheel step gives the direction, and the pointer's position goes
                // along so the engine knows the place the zoom refers to. Returning true marks the
                // wheel event as handled.
                Karte_->ZoomMausrad(e->angleDelta().y() > 0, int(p.x()), int(p.y()));
                return true;
            };
        }
    }
    // The boxes lie over the map picture, which the engine made after them.
    for (QWidget* box : { static_cast<QWidget*>(panelangabenmv6), static_cast<QWidget*>(panelzoombuttonsmv6),
             static_cast<QWidget*>(panelwebmv6), static_cast<QWidget*>(PanelkarteUebersicht),
             static_cast<QWidget*>(shapezoom), static_cast<QWidget*>(leuchtturmimage2) })
        box->raise();
    trace(QStringLiteral("Tmv4containerform.PostFormCreate InitKarte out"));
    installiereHooks();

    KarteUebersicht->stopzeichnen = false;
    Karte_->setFlaggemenue(flaggemenue);
    Karte_->SetKarteZoomlabel(lzoomechtmv6);
    Karte_->_EnablePositionTimer(false);
    // While this is false, resize and show events of the map's background are ignored. They could
    // arrive while controls are still being set up; panelrechtskarteResize is called once by hand
    // after the flag is set again.
    forminitok = false;
    {
        // Without the blocker the change of index would run combowiemv4_Change, which resets the
        // zoom and draws before the window is ready.
        const QSignalBlocker sperre(combowiemv6_);
        combowiemv6_->setCurrentIndex(int(Karte_->rectglobaz()));
    }
    combowiemv6_->show();
    // Asking for s(100) turns the scaling into a plain factor: at one and a half times the size
    // s(100) is 150 and the hook gets 1.5. Dividing by 100.0 keeps the fraction that an integer
    // division would lose.
    KarteHooks::setMaxZoomFaktor(s(100) / 100.0);
    for (QLabel* l : { lLongitude, lLatitude, lLocator, lEntf, lBeam })
        l->clear();
    containerFkt->SetZoomLinse(Karte_.get(), 1);

    // Places and the political map are the starting layers. Drawing stays off while they are set,
    // and setEbenen replaces them when stored layers are applied.
    Karte_->stopzeichnen = true;
    btnOrtemv6_->setChecked(true);
    btnPolitischmv6_->setChecked(true);
    Karte_->stopzeichnen = false;

    startb = true;
    Karte_->eZeichenmodus = eKarteZeichneModusNormal;
    forminitok = true;

    panelrechtskarteResize(this);
    if (auto* bild = Karte_->_GetKarteImage())
        bild->show();

    // Colours: the dark switch bar and left bar with white writing.
    setzeFarbe(panelschalterlinks, kFormFarbe);
    setzeFarbe(panellinks, kFormFarbe);
    setzeFarbe(panelUntenmv6, kFormFarbe);
    setzeFarbe(paneltoolbaruntergrund, kFormFarbe);
    {
        // White writing, but the dot of the checked button keeps the dark text colour: a white
        // dot on the light indicator could hardly be seen.
        QPalette pal = rWeltmv6_->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        pal.setColor(QPalette::ButtonText, Qt::white);
        rWeltmv6_->setPalette(pal);
    }
    setzeFarbe(panellisten, clWhite);
    panellisten->hide();
    paneluntenmv6links_->show();
    paneluntenmv6rechts_->show();
    setzeFarbe(panelKarteUntergrund, kFormFarbe);
    setzeSchrift(lCall1, toQColor(grafik().GetColorProzent_gc(kFormFarbe, 60)));
    setzeSchrift(lcall2, toQColor(grafik().GetColorProzent_gc(kFormFarbe, -20)));
    setzeSchrift(lcall3, toQColor(kFormFarbe));

    // The second form was normally created in FormCreate, before this project was known, and was
    // given whatever the member held then. It therefore hears PostFormCreate2 a second time and
    // must cope with that.
    if (mv4containerform2)
        mv4containerform2->PostFormCreate2(projekt);
    trace(QStringLiteral("Tmv4containerform.PostFormCreate out"));
}

// Creates the overview picture once and makes dragging on it move the main map. The press stores
// the start point and raises Karte_->moving, moves shift the map while that flag and the left
// button hold, and the release draws once more. KarteUebersicht must already exist, as the last
// line uses it unchecked.
void Tmv4containerform::initUebersicht()
{
    if (imgkarteuebersicht)
        return;
    imgkarteuebersicht = benannt(new TImage32(PanelkarteUebersicht), "imgkarteuebersicht");
    imgkarteuebersicht->resize(1, 1);
    imgkarteuebersicht->OnMouseDown = [this](QMouseEvent* e) {
        karteuebersichtmovex = int(e->position().x());
        karteuebersichtmovey = int(e->position().y());
        if (Karte_)
            Karte_->moving = true;
    };
    imgkarteuebersicht->OnMouseMove = [this](QMouseEvent* e) {
        if (!Karte_ || !Karte_->moving || !(e->buttons() & Qt::LeftButton))
            return;
        trace(QStringLiteral("Tmv4containerform.KarteUebersichtMouseMove in"));
        float aw = 0, ah = 0;
        Karte_->GetWidthHeightAktzoom(aw, ah);
        const int wi = imgkarteuebersicht->bitmap.width();
        const int hi = imgkarteuebersicht->bitmap.height();
        const int x = int(e->position().x()), y = int(e->position().y());
        // A picture without a bitmap has width and height 0 and would divide by zero. In that case
        // the stored start point also stays as it is.
        if (wi > 0 && hi > 0) {
            // Converts a distance on the small picture to one on the zoomed map. With a zoomed
            // width of 4000 and an overview 200 wide, 3 pixels become 3 * 4000 / 200 = 60.
            // Fractions are cut off towards zero, so left and right behave alike.
            const int dx = int(std::trunc(double(x - karteuebersichtmovex) * aw / wi));
            const int dy = int(std::trunc(double(y - karteuebersichtmovey) * ah / hi));
            // The shift is handed over step by step, so the pointer's present position becomes the
            // start of the next step. Without this, each move would add the whole distance since
            // the press again.
            karteuebersichtmovex = x;
            karteuebersichtmovey = y;
            Karte_->VerschiebeZoomOffset(dx, dy);
            // Drawing is followed by an immediate repaint, so the map follows the pointer during
            // the drag instead of waiting for the event loop.
            zeichneallewj();
            pform->repaint();
        }
        trace(QStringLiteral("Tmv4containerform.KarteUebersichtMouseMove out"));
    };
    imgkarteuebersicht->OnMouseUp = [this](QMouseEvent*) {
        if (!Karte_)
            return;
        Karte_->moving = false;
        trace(QStringLiteral("Tmv4containerform.KarteUebersichtMouseUp in"));
        zeichneallewj();
        trace(QStringLiteral("Tmv4containerform.KarteUebersichtMouseUp out"));
    };
    KarteUebersicht->keineInterpolation = true;
}

// Creates the second form through the factory and moves its panels into this window's containers.
// It may be called as often as liked: an existing form or an empty factory ends it at once, and a
// factory that returned null is asked again next time. Panels the form does not know are left out.
void Tmv4containerform::Initmv4containerform2()
{
    if (mv4containerform2 || !Form2Fabrik())
        return;
    trace(QStringLiteral("Tmv4containerform.Initmv4containerform2 in"));
    mv4containerform2 = Form2Fabrik()(*this);
    if (mv4containerform2) {
        mv4containerform2->PostFormCreate2(dbProjectZeichneQSOs);
        // Setting a new parent hides a widget in Qt, so a moved panel stays unseen until someone
        // shows it. If the target has a layout, the panel must also join it, or it would lie
        // unmanaged at its old position.
        auto setze = [this](const char* name, QWidget* ziel) {
            if (QWidget* p = mv4containerform2->panel(QLatin1String(name))) {
                p->setParent(ziel);
                if (ziel->layout())
                    ziel->layout()->addWidget(p);
            }
        };
        // The search panels go straight onto pform and into no layout. They float over the other
        // contents, and the methods that place the info boxes ask for their position to keep clear
        // of them.
        for (const char* n : { "panelCallmv4", "panelcallmv6", "panelPrefmv4", "panelPrefmv6",
                 "panelLocatormv4", "panelLocatorMv6", "panelAnimLocBerechnung" })
            if (QWidget* p = mv4containerform2->panel(QLatin1String(n)))
                p->setParent(pform);
        setze("panellisten2", panellisten);
        // The side lists fill the column under the call line: the spacer that keeps that line at
        // the top while no list is there gives them its room.
        if (auto* box = qobject_cast<QBoxLayout*>(panellisten->layout()))
            if (QWidget* p = mv4containerform2->panel(QStringLiteral("panellisten2"))) {
                for (int i = 0; i < box->count(); ++i)
                    if (box->itemAt(i)->spacerItem())
                        box->setStretch(i, 0);
                // Now the side lists have the only stretch in the column besides the spacer's 0,
                // so they take the height that the call line leaves.
                box->setStretchFactor(p, 1);
            }
        auto seite = [this](const char* name) { return pages->findChild<QWidget*>(QLatin1String(name)); };
        for (const auto& [panel, tab] :
            { std::pair { "paneltablandinfo", "tablandinfo" }, std::pair { "paneltabweb2", "tabweb" },
                std::pair { "paneltabwebbrowser2", "tabwebbrowser2" },
                std::pair { "paneltabwebbrowser3", "tabwebbrowser3" },
                std::pair { "paneltabwebbrowser4", "tabwebbrowser4" },
                std::pair { "paneltabwebbrowser5", "tabwebbrowser5" } })
            if (QWidget* z = seite(tab))
                if (QWidget* p = mv4containerform2->panel(QLatin1String(panel))) {
                    // The tab pages of this list have no layout, so the panel is fitted to the
                    // page's size of this moment. It does not grow by itself when the page does.
                    p->setParent(z);
                    p->setGeometry(z->rect());
                }
        InitWeblinks();
    }
    trace(QStringLiteral("Tmv4containerform.Initmv4containerform2 out"));
}

void Tmv4containerform::StartePreloads()
{
    Initmv4containerform2();
}

// Reached on each change of the current page. The creation call does nothing when the second form
// exists and gives a missing one another chance before the page needs its contents.
void Tmv4containerform::pagesChange()
{
    trace(QStringLiteral("Tmv4containerform.pagesChange"));
    Initmv4containerform2();
    if (mv4containerform2)
        mv4containerform2->pages2Change();
}

// The second form may forbid the change through the reference. Without one, erlaubt keeps the
// value the caller put in, so the caller has to set it beforehand.
void Tmv4containerform::pagesChanging(bool& erlaubt)
{
    trace(QStringLiteral("Tmv4containerform.pagesChanging"));
    Initmv4containerform2();
    if (mv4containerform2)
        mv4containerform2->pages2Changing(erlaubt);
}

// Leaving the window stops a start timer that is still running. Coming back does not start it
// again, as only the start in FormShow does that. The second form learns of the change before the
// map.
void Tmv4containerform::SetAktiv(bool b)
{
    trace(QStringLiteral("Tmv4containerform.SetAktiv (") + jaNein(b) + u')');
    if (!b)
        Starttimer.stop();
    if (mv4containerform2)
        mv4containerform2->Setaktiv2(b);
    if (Karte_)
        Karte_->setaktiv(b);
}

// Called by the event filter at the first show of pform, not at later ones, because m_gezeigt
// stays set. The start check then follows after the timer's 4000 ms.
void Tmv4containerform::FormShow()
{
    UnterdrueckeFlackern(false);
    Starttimer.start();
}

void Tmv4containerform::StarttimerTimer()
{
    trace(QStringLiteral("Tmv4containerform.StartTimerTimer in"));
    Starttimer.stop();
    // Without a callback nothing is asked and the window goes on. With one, false leads to the end
    // of the program, through programmEnde if it is set and otherwise by leaving the event loop,
    // in both cases with code 1.
    if (datenschutz && !datenschutz()) {
        // A refusal ends the program after the normal close sequence.
        if (programmEnde)
            programmEnde(1);
        else
            QCoreApplication::exit(1);
        return;
    }
    trace(QStringLiteral("Tmv4containerform.StartTimerTimer out"));
}

// The second form closes first, while the map still exists. Clearing forminitok then keeps late
// resize and show events from arranging or drawing, and stopgrayline tells the map to end its
// grayline work.
void Tmv4containerform::FormClose()
{
    if (mv4containerform2)
        mv4containerform2->FormClose2();
    forminitok = false;
    Starttimer.stop();
    if (Karte_)
        Karte_->stopgrayline = true;
}

void Tmv4containerform::DoFormCloseOderHide()
{
    if (mv4containerform2)
        mv4containerform2->DoFormCloseOderHide2();
}

void Tmv4containerform::PreFormDestroy()
{
    if (mv4containerform2)
        mv4containerform2->PreFormDestroy2();
}

// Selects the map from code. A real change of the radio buttons runs btnDLmv4_Click, which finds
// stopzeichnen set and so neither draws nor reports. If the wanted button was already checked
// there is no signal, hence the direct setCzeichneDL.
void Tmv4containerform::SetBtnWeltDL(bool welt)
{
    if (!Karte_)
        return;
    Karte_->stopzeichnen = true;
    // An exclusive radio button cannot be unchecked: the other one is checked instead.
    (welt ? rWeltmv6_ : rDLmv6_)->setChecked(true);
    Karte_->setCzeichneDL(!welt);
    // The flag is cleared here and not put back to its former value. A caller in the middle of a
    // batch has to restore it itself, as setEbenen does.
    Karte_->stopzeichnen = false;
}

// --- boxes -----------------------------------------------------------------------------------

QWidget* Tmv4containerform::suchpanel(const char* name) const
{
    // Null stands both for a missing second form and for a panel it does not know, so the callers
    // need only one test.
    return mv4containerform2 ? mv4containerform2->panel(QLatin1String(name)) : nullptr;
}

// Finds the corner for the country info box. It first settles a place on the map, as a rectangle
// or a single point, and leaves the arithmetic to Tmv4containerformRegeln. On the way it can fill
// in the map's shown position and it updates landinfopLefttop, so the call has effects beyond xend
// and yend. On false both outputs are untouched.
bool Tmv4containerform::GetLandinfoXYEnd(
    int tbwidth, int tbheight, int& xend, int& yend, bool mitLandbegrenzung, int Abstand)
{
    if (!mv4containerform2 || !Karte_ || containerFkt->InfoAbbruch)
        return false;
    TKarteAllBasis& k = *Karte_;
    Tmv4containerformRegeln::Landinfo e;
    e.d = s(Abstand);
    const TIRect r = k.GetKarteImageRect();
    // Reduces the place to one point: both corners get the same pixel, and the rule then works
    // with a rectangle of no size.
    auto punkt = [&](double lon, double lat) {
        int xi = 0, yi = 0;
        k.longlat2xiyi(float(lon), float(lat), xi, yi);
        e.x1 = e.x2 = xi;
        e.y1 = e.y2 = yi;
    };
    // A position of 0/0 stands for none chosen. The steps below use this test to decide whether
    // they may fill one in, and a position already set is never replaced by them.
    auto nullPos = [&] { return k.d_zeigePositionLongitude == 0 && k.d_zeigePositionLatitude == 0; };
    if (mitLandbegrenzung) {
        const auto& lb = k.LandAbgrenzung;
        if (lb.minx == 0 && lb.maxx == 0 && lb.miny == 0 && lb.maxy == 0) {
            punkt(k.d_zeigePositionLongitude, k.d_zeigePositionLatitude);
        } else if (lb.minx < 1 || lb.maxx < 1) {
            float aw = 0, ah = 0;
            k.GetWidthHeightAktzoom(aw, ah);
            // Boundary values below 1 are taken as scalars and converted with the current zoom
            // size. If the lower right corner falls outside the visible picture and a position is
            // known, the single point takes over, since the box could not be placed sensibly
            // beside an edge that is out of sight.
            k.skalar2xiyi(float(lb.minx), float(lb.miny), e.x1, e.y1, aw, ah);
            k.skalar2xiyi(float(lb.maxx), float(lb.maxy), e.x2, e.y2, aw, ah);
            if ((e.x2 > r.Width || e.y2 > r.Height) && !nullPos())
                punkt(k.d_zeigePositionLongitude, k.d_zeigePositionLatitude);
        } else {
            punkt(k.d_zeigePositionLongitude, k.d_zeigePositionLatitude);
        }
        const QString prefixLoc = TMV4ContainerFkt::PrefixLocator(k.KartePrefix);
        if (nullPos()) {
            // The prefix's locator has precedence when there is no position. Only without one is
            // the position taken from the place found above.
            if (!prefixLoc.isEmpty()) {
                double lon = 0, lat = 0;
                ToLocator.Loc2Grad(prefixLoc, lon, lat);
                k.d_zeigePositionLongitude = lon;
                k.d_zeigePositionLatitude = lat;
                punkt(lon, lat);
            } else {
                double lon = 0, lat = 0;
                // Takes the middle of the rectangle: edges at 100 and 180 give 100 + 80 / 2 = 140.
                // For a single point both corners agree and the middle is the point itself.
                k.xiyi2longlat(e.x1 + (e.x2 - e.x1) / 2, e.y1 + (e.y2 - e.y1) / 2, lon, lat);
                k.d_zeigePositionLongitude = lon;
                k.d_zeigePositionLatitude = -lat;
            }
        }
    } else {
        const QString prefixLoc = TMV4ContainerFkt::PrefixLocator(k.KartePrefix);
        // Without the country boundary there is just a point to find. An existing position wins,
        // then the prefix's locator, and last the point remembered from an earlier call.
        if (nullPos() && !prefixLoc.isEmpty()) {
            double lon = 0, lat = 0;
            ToLocator.Loc2Grad(prefixLoc, lon, lat);
            k.d_zeigePositionLongitude = lon;
            k.d_zeigePositionLatitude = lat;
        }
        const QPointF lt = containerFkt->landinfopLefttop;
        if (nullPos() && lt.x() != 0 && lt.y() != 0) {
            k.d_zeigePositionLongitude = lt.x();
            k.d_zeigePositionLatitude = lt.y();
        }
        punkt(k.d_zeigePositionLongitude, k.d_zeigePositionLatitude);
    }
    // Remembered so that a later call without position and without locator still finds a place.
    containerFkt->landinfopLefttop
        = QPointF(float(k.d_zeigePositionLongitude), float(k.d_zeigePositionLatitude));
    // Left limit for the box when no search panel is open. An open one moves it to the panel's
    // right edge plus a gap: a panel at x = 0 with a width of 250 gives 255 at scale 1. Should
    // several be visible, the last in the list decides.
    e.l = 10;
    for (const char* n : { "panelPrefmv6", "panelcallmv6", "panelLocatorMv6" })
        if (QWidget* p = suchpanel(n); p && p->isVisible())
            e.l = int(std::trunc(p->x() + p->width() + s(5)));
    e.bw = tbwidth;
    e.bh = tbheight;
    e.w = r.Width;
    e.h = r.Height;
    e.s10 = s(10);
    const QPoint p = Tmv4containerformRegeln::GetLandinfoXYEnd(e);
    xend = p.x();
    yend = p.y();
    return true;
}

// Places the photo box the same way, but the caller supplies the rectangle itself and the map's
// position is not touched. The overview's size goes into the rule whether or not the overview is
// showing. On false x and y keep their values.
bool Tmv4containerform::GetFotoinfoXYEnd(
    int x1, int x2, int y1, int y2, int bw, int bh, int g, int& x, int& y)
{
    if (!mv4containerform2 || !Karte_)
        return false;
    Tmv4containerformRegeln::Fotoinfo e;
    e.x1 = x1;
    e.x2 = x2;
    e.y1 = y1;
    e.y2 = y2;
    e.bw = bw;
    e.bh = bh;
    e.g = g;
    for (const char* n : { "panelPrefmv4", "panelPrefmv6", "panelCallmv4", "panelcallmv6", "panelLocatormv4",
             "panelLocatorMv6" })
        if (QWidget* p = suchpanel(n); p && p->isVisible())
            e.l = s(5) + p->x() + p->width();
    const TIRect r = Karte_->GetKarteImageRect();
    e.w = r.Width;
    e.h = r.Height;
    e.s10 = s(10);
    e.uebersicht = PanelkarteUebersicht->size();
    const QPoint p = Tmv4containerformRegeln::GetFotoinfoXYEnd(e);
    x = p.x();
    y = p.y();
    return true;
}

// --- switches --------------------------------------------------------------------------------

void Tmv4containerform::schalterRedraw(const char* name)
{
    if (!Karte_ || Karte_->stopzeichnen)
        return;
    trace(QStringLiteral("Tmv4containerform.%1 in").arg(QLatin1String(name)));
    zeichneallewj();
    trace(QStringLiteral("Tmv4containerform.%1 out").arg(QLatin1String(name)));
    if (ebenenGeaendert)
        ebenenGeaendert(ebenen());
}

// The CQ and ITU grids exclude each other. The other switch is cleared whichever way this one was
// turned, under stopzeichnen, and the map draws once afterwards.
void Tmv4containerform::btnCQmv4_Click()
{
    if (!Karte_ || Karte_->stopzeichnen)
        return;
    Karte_->stopzeichnen = true;
    btnITUmv6_->setChecked(false);
    Karte_->stopzeichnen = false;
    schalterRedraw("btnCQmv4_Click");
}

void Tmv4containerform::btnITUmv4_Click()
{
    if (!Karte_ || Karte_->stopzeichnen)
        return;
    Karte_->stopzeichnen = true;
    btnCQmv6_->setChecked(false);
    Karte_->stopzeichnen = false;
    schalterRedraw("btnITUmv4_Click");
}

void Tmv4containerform::btnPolitischmv4_Click()
{
    if (!Karte_ || Karte_->stopzeichnen)
        return;
    // The political and physical maps exclude each other only when one is switched on. Switching
    // this one off leaves the other alone, so both may be off at the same time.
    if (btnPolitischmv6_->isChecked()) {
        Karte_->stopzeichnen = true;
        btnPhysismv6_->setChecked(false);
        Karte_->stopzeichnen = false;
    }
    schalterRedraw("btnPolitischmv4_Click");
}

void Tmv4containerform::btnPhysismv4_Click()
{
    if (!Karte_ || Karte_->stopzeichnen)
        return;
    if (btnPhysismv6_->isChecked()) {
        Karte_->stopzeichnen = true;
        btnPolitischmv6_->setChecked(false);
        Karte_->stopzeichnen = false;
    }
    schalterRedraw("btnPhysismv4_Click");
}

// Grayline is driven by a timer of the engine and not by a redraw here. The switch is also absent
// from the reported layers, so no report follows. A zoom factor of 0 leaves the timer as it is.
void Tmv4containerform::btnGraylinemv4_Click()
{
    if (!Karte_ || Karte_->GetZoomfaktor() == 0)
        return;
    Karte_->EnableGraylineTimer(btnGraylinemv6_->isChecked(), true);
}

// The projection is changed with drawing off, then the zoom is reset because the old one belonged
// to the other projection, and one drawing follows. The early return also keeps a change made
// during a batch from taking effect here.
void Tmv4containerform::combowiemv4_Change()
{
    if (!Karte_ || Karte_->stopzeichnen)
        return;
    trace(QStringLiteral("Tmv4containerform.combowiemv4_Change in"));
    Karte_->stopzeichnen = true;
    Karte_->SetDarstellungsart(projektion());
    Karte_->stopzeichnen = false;
    Karte_->resetzoomfaktor();
    zeichneallewj();
    trace(QStringLiteral("Tmv4containerform.combowiemv4_Change out"));
}

// Does the change between world and Germany map after a radio button went on. The sender serves
// the trace only; the map is chosen by the buttons' state. The method needs Karte_ and returns
// without effect before PostFormCreate.
void Tmv4containerform::btnDLmv4_Click(QObject* sender)
{
    if (!Karte_)
        return;
    trace(QStringLiteral("Tmv4containerform.btnDLmv4_Click in (")
        + (qobject_cast<QWidget*>(sender) ? sender->objectName() : QString()) + u')');
    // A place list's pending jump would follow the other map: it is dropped.
    if (mv4containerform2)
        for (const char* n : { "panelOrteWelt", "panelOrteDL" })
            if (QWidget* p = mv4containerform2->panel(QLatin1String(n)); p && !p->isHidden())
                mv4containerform2->setScrollstop(true);
    // The caller's flag is kept and put back near the end. That is how SetBtnWeltDL can change the
    // map through this method without a drawing or a report.
    const bool alt = Karte_->stopzeichnen;
    Karte_->stopzeichnen = true;
    // Switches that apply to the world map alone. On the Germany map they are disabled but keep
    // their check marks, so they stand as before when the world map returns.
    QCheckBox* const nurWelt[]
        = { btnCQmv6_, btnITUmv6_, btnPrefixmv6_, btnLighthousemv6_, btnPolitischmv6_ };
    if (rWeltmv6_->isChecked()) {
        for (QCheckBox* b : nurWelt)
            b->setEnabled(true);
    } else {
        for (QCheckBox* b : nurWelt)
            b->setEnabled(false);
        TdbPrefix db(ePrefix, eTreiberSQLite);
        // The map takes over the prefix record of DL. If the database cannot be opened or the
        // entry is missing, the previous prefix stays and only this block is skipped; the change
        // of map below still happens.
        if (db.getDB() && db.FindePrefixMenue(QStringLiteral("DL"), QString())) {
            Karte_->KartePrefix = db.GetRecPrefix();
            Karte_->stopzeichnen = false;
            Karte_->setCzeichneDL(true);
            Karte_->eZeichenmodus = eKarteZeichneModusNormal;
            Resetzoomfaktorwj(1);
        }
    }
    Karte_->stopzeichnen = false;
    // Set again for both directions: the block above runs for Germany alone and only when the
    // prefix was found. Taking the state from the radio button covers the way back to the world
    // map as well.
    Karte_->setCzeichneDL(rDLmv6_->isChecked());
    Karte_->stopzeichnen = alt;
    Resetzoomfaktorwj(Karte_->czeichneDL() ? 17 : 8);
    if (!Karte_->stopzeichnen) {
        zeichneallewj();
        if (ebenenGeaendert)
            ebenenGeaendert(ebenen());
    }
    trace(QStringLiteral("Tmv4containerform.btnDLmv4_Click out"));
}

// Serves the labels of the whole bar, not just the one in its name. It uses click(), which emits
// clicked like a real mouse click, so the change counts as the user's. Disabled switches and a
// radio button already on are left alone, because the label itself stays clickable.
void Tmv4containerform::lWeltmv6_Click(QObject* sender)
{
    auto* l = qobject_cast<QLabel*>(sender);
    if (!l || !l->buddy())
        return;
    if (auto* cb = qobject_cast<QCheckBox*>(l->buddy())) {
        if (cb->isEnabled())
            cb->click();
    } else if (auto* rb = qobject_cast<QRadioButton*>(l->buddy())) {
        if (rb->isEnabled() && !rb->isChecked())
            rb->click();
    }
}

// Finds the record of a switch and adds one at the first request. Callers fetch it again each time
// and do not keep the reference. Reading code should use findeSchalterStand, which adds nothing.
Tmv4containerform::SchalterStand& Tmv4containerform::schalterStand(QCheckBox* schalter)
{
    const auto it = std::find_if(m_schalterStaende.begin(), m_schalterStaende.end(),
        [schalter](const SchalterStand& st) { return st.schalter == schalter; });
    if (it != m_schalterStaende.end())
        return *it;
    SchalterStand& neu = m_schalterStaende.emplace_back();
    neu.schalter = schalter;
    return neu;
}

const Tmv4containerform::SchalterStand* Tmv4containerform::findeSchalterStand(const QCheckBox* schalter) const
{
    const auto it = std::find_if(m_schalterStaende.begin(), m_schalterStaende.end(),
        [schalter](const SchalterStand& st) { return st.schalter == schalter; });
    // Null means the switch was never touched by a view, the map or a click. The caller then goes
    // by the check box itself.
    return it == m_schalterStaende.end() ? nullptr : &*it;
}

// Sets a switch for a view while remembering the user's choice. If the user had it on and the view
// turns it off and later on again, nutzer stays true from the first call, and
// ansichtsSchalterZurueck brings exactly that back. setChecked emits no clicked, so
// schalterGeklickt does not mistake it for the user.
void Tmv4containerform::schalteFuerAnsicht(QCheckBox* schalter, bool an)
{
    if (!schalter)
        return;
    // The first turn of the view keeps what the user had; a later one of the same view does not
    // overwrite it with the view's own setting. What the user had is also what the map keeps
    // while it forces the switch.
    SchalterStand& st = schalterStand(schalter);
    if (!st.vonAnsicht) {
        st.nutzer = nutzerStand(schalter);
        st.vonAnsicht = true;
    }
    schalter->setChecked(an);
}

void Tmv4containerform::schalterGeklickt(QCheckBox* schalter)
{
    // His setting, which the end of the view leaves as it is. A map that forces the switch sets
    // it again at the next drawing; when that ends, the switch stands as the user clicked it.
    SchalterStand& st = schalterStand(schalter);
    // The signal comes after the check box has changed, so this reads the new state. vorKarte is
    // an optional: the test below asks whether the map is holding the switch, not whether the held
    // value is true.
    st.nutzer = schalter->isChecked();
    st.vonAnsicht = false;
    st.geklickt = true;
    if (st.vorKarte)
        st.vorKarte = st.nutzer;
}

// Told by the drawing whether the map forces this switch. Only the first call of a hold saves the
// state and only the first after it restores it; repeats do nothing. Saving must come before the
// map changes the switch, or its own setting would be kept as the earlier one.
void Tmv4containerform::karteHaelt(QCheckBox* schalter, bool solange)
{
    SchalterStand& st = schalterStand(schalter);
    if (solange && !st.vorKarte) {
        // With a view in charge, the present state is the view's, so nutzer must not take it over.
        // Example: the user has it off, the view turns it on, the map takes hold: vorKarte is on
        // and nutzer stays off. When the view ends first, vorKarte becomes off as well, and the
        // release gives the user's off.
        st.vorKarte = schalter->isChecked();
        if (!st.vonAnsicht)
            st.nutzer = *st.vorKarte;
    } else if (!solange && st.vorKarte) {
        // The exchange empties vorKarte as it hands out the value, which ends the hold. A second
        // release finds nothing and cannot set the switch again.
        schalter->setChecked(*std::exchange(st.vorKarte, std::nullopt));
    }
}

void Tmv4containerform::ansichtsSchalterZurueck()
{
    // Set, not clicked: nothing draws here, the caller of HideAll draws the next view. A switch
    // the map still forces gets the user's value when that ends, not the view's.
    for (SchalterStand& st : m_schalterStaende) {
        // The click mark is dropped for every record, including switches the view never set. A
        // click counts for the view in which it was made and not for the next one.
        st.geklickt = false;
        if (!std::exchange(st.vonAnsicht, false))
            continue;
        st.schalter->setChecked(st.nutzer);
        if (st.vorKarte)
            st.vorKarte = st.nutzer;
    }
}

bool Tmv4containerform::nutzerStand(const QCheckBox* schalter) const
{
    // The recorded choice counts while something holds the switch. Otherwise the check box is
    // itself the user's choice, and a record left over from earlier is ignored.
    const SchalterStand* st = findeSchalterStand(schalter);
    return st && st->gehalten() ? st->nutzer : schalter->isChecked();
}

// The layers as the switches stand at this moment, including what a view or the map has set. For
// the user's own layers use ebenen().
SetupsPersistenzHooks::Ebenen Tmv4containerform::geschalteteEbenen() const
{
    SetupsPersistenzHooks::Ebenen e;
    e.dl = rDLmv6_->isChecked();
    e.prefix = btnPrefixmv6_->isChecked();
    e.orte = btnOrtemv6_->isChecked();
    e.grad = btnGradnetzmv6_->isChecked();
    e.loc = btnLocatormv6_->isChecked();
    e.itu = btnITUmv6_->isChecked();
    e.cq = btnCQmv6_->isChecked();
    e.lh = btnLighthousemv6_->isChecked();
    e.pol = btnPolitischmv6_->isChecked();
    e.phys = btnPhysismv6_->isChecked();
    e.klflaggen = btnFlaggenDmv6_->isChecked();
    return e;
}

// Starts from the visible state and puts the user's choice over the switches listed here. Map
// choice, political map and small flags are taken as they stand. This keeps a view's temporary
// settings out of what ebenenGeaendert receives.
SetupsPersistenzHooks::Ebenen Tmv4containerform::ebenen() const
{
    SetupsPersistenzHooks::Ebenen e = geschalteteEbenen();
    e.prefix = nutzerStand(btnPrefixmv6_);
    e.orte = nutzerStand(btnOrtemv6_);
    e.grad = nutzerStand(btnGradnetzmv6_);
    e.loc = nutzerStand(btnLocatormv6_);
    e.lh = nutzerStand(btnLighthousemv6_);
    e.itu = nutzerStand(btnITUmv6_);
    e.cq = nutzerStand(btnCQmv6_);
    e.phys = nutzerStand(btnPhysismv6_);
    return e;
}

// Applies stored layers as the user's choice, first to the records and then to the switches.
// Contradictory values are settled the same way in both places: with CQ and ITU both stored ITU
// wins, and with political and physical both stored the political map wins. A rule changed in one
// place must be changed in the other.
void Tmv4containerform::setEbenen(const SetupsPersistenzHooks::Ebenen& e)
{
    // The stored layers are the user's: no view's turn is given back over them, and the map
    // gives a switch it forces back as stored.
    const std::pair<QCheckBox*, bool> gespeichert[]
        = { { btnGradnetzmv6_, e.grad }, { btnOrtemv6_, e.orte }, { btnLocatormv6_, e.loc },
              { btnITUmv6_, e.itu }, { btnCQmv6_, e.cq && !e.itu }, { btnPhysismv6_, e.phys && !e.pol } };
    for (SchalterStand& st : m_schalterStaende)
        st.vonAnsicht = st.geklickt = false;
    // Only a switch the map holds needs its stored value in the record. The map will force it
    // again, and the release then returns this value. The others get theirs directly from the
    // setChecked calls below.
    for (const auto& [schalter, wert] : gespeichert)
        if (SchalterStand& st = schalterStand(schalter); st.vorKarte)
            st.vorKarte = st.nutzer = wert;
    // A batch of switches draws once at the end.
    const bool alt = Karte_ ? Karte_->stopzeichnen : true;
    if (Karte_)
        Karte_->stopzeichnen = true;
    btnPrefixmv6_->setChecked(e.prefix);
    btnOrtemv6_->setChecked(e.orte);
    btnGradnetzmv6_->setChecked(e.grad);
    btnLocatormv6_->setChecked(e.loc);
    btnITUmv6_->setChecked(e.itu);
    btnCQmv6_->setChecked(e.cq && !e.itu);
    btnLighthousemv6_->setChecked(e.lh);
    btnPolitischmv6_->setChecked(e.pol);
    btnPhysismv6_->setChecked(e.phys && !e.pol);
    btnFlaggenDmv6_->setChecked(e.klflaggen);
    if (Karte_) {
        // SetBtnWeltDL ends with drawing switched on, so the saved flag has to be put back after
        // it and not before. The negation is needed because its parameter asks for the world map.
        SetBtnWeltDL(!e.dl);
        Karte_->stopzeichnen = alt;
        // Draws only when the caller had not muted drawing and the window is fully set up. No
        // report follows, as the layers came from the store in the first place.
        if (!alt && forminitok)
            zeichneallewj();
    } else {
        (e.dl ? rDLmv6_ : rWeltmv6_)->setChecked(true);
    }
}

// Lets go of the old logbook, asks for a new one and then follows one of two ways: a choice runs
// the full change, a cancel has the second form open again what it released. If it had released
// nothing, a cancel leaves everything alone.
void Tmv4containerform::oeffneAnderesLog()
{
    if (!logbuchWaehlen)
        return;
    // No table of the logbook being replaced stays open under the statistics view.
    const bool losgelassen = mv4containerform2 && mv4containerform2->LogLoslassen2();
    if (logbuchWaehlen(pform->window(), dbProjectZeichneQSOs))
        LogbuchGewechselt();
    else if (losgelassen)
        mv4containerform2->LogbuchGewechselt2();
}

void Tmv4containerform::LogbuchLoslassen()
{
    if (mv4containerform2)
        mv4containerform2->LogLoslassen2();
}

// Changes the project for this window and the second form, in that order. Nothing is drawn;
// LogbuchGewechselt is the step that refreshes the marks.
void Tmv4containerform::setProjekt(TdbProject* p)
{
    dbProjectZeichneQSOs = p;
    if (mv4containerform2)
        mv4containerform2->setProjekt2(p);
}

// The callback comes first so that its receiver is up to date before anything is drawn. If the
// second form answers true it has taken care of the display, and the plain marks below would
// overwrite its statistics.
void Tmv4containerform::LogbuchGewechselt()
{
    if (logbuchGewechselt)
        logbuchGewechselt();
    if (mv4containerform2 && mv4containerform2->LogbuchGewechselt2())
        return;
    zeigeLogbuchMarken();
    zeichneallewj();
}

// Puts the map back to plain QSO marks: the statistics' list goes and the country and locator
// statistics are switched off. It does not draw, so the caller has to.
void Tmv4containerform::zeigeLogbuchMarken()
{
    if (!Karte_)
        return;
    // Without the statistics' list the map reads the marks from its project.
    Karte_->tsqso.reset();
    // A project without a logbook has nothing to mark (and no table to open for it); a linked
    // logbook of the sibling product counts no QSOs here and is marked all the same.
    Karte_->zeichneQSOs = TQsoMarken::hatLog(dbProjectZeichneQSOs);
    Karte_->zeichneDXCCs = false;
    Karte_->czeichneLocStat = false;
}

bool Tmv4containerform::wirdBewegt() const
{
    return m_ziehen;
}

// Builds the line for the place under the pointer, or an empty string when there is no map or the
// pixel has no coordinates. An engine latitude of -52.5 is turned round and reads 52°30' N; a
// longitude of 13.25 reads 13°15' O. A QSO at that pixel is added with its call, and with locator
// and confirmation if it has them.
QString Tmv4containerform::infoText(int x, int y) const
{
    double lon = 0, lat = 0;
    if (!Karte_ || !Karte_->xiyi2longlat(x, y, lon, lat))
        return {};
    // The engine answers with south positive; the locator service takes the same convention.
    QString t = gradText(-lat, u'N', u'S') + QStringLiteral("  ") + gradText(lon, u'O', u'W')
        + QStringLiteral("   ") + ToLocator.Grad2Loc(lon, lat);
    if (const TKarteQSO* q = Karte_->GetTestQSOEintrag(x, y)) {
        t += QStringLiteral("   QSO: ") + q->call;
        if (!q->locator.isEmpty())
            t += QStringLiteral(" (") + q->locator + u')';
        if (q->bestaetigt)
            t += QStringLiteral(", bestätigt");
    }
    return t;
}

// One filter for the watched widgets, sorted by object. Returning false lets the event go on to
// the widget, true ends it here. Most panel branches only listen and return false, so the panels
// keep their normal behaviour.
bool Tmv4containerform::eventFilter(QObject* o, QEvent* e)
{
    if (o == pform) {
        if (e->type() == QEvent::Show && !m_gezeigt) {
            // Set before FormShow, so the start runs once in the window's life even though pform
            // is hidden and shown again, for example when its host changes.
            m_gezeigt = true;
            FormShow();
        } else if (e->type() == QEvent::Resize) {
            pformResize();
        } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            // An Escape none of the window's controls took.
            return EscapeSchliesst();
        }
        return false;
    }
    if (o == panelKarteUntergrund) {
        // Waits for forminitok because the arrangement needs the engine and the controls from
        // PostFormCreate. After FormClose the flag is false again and resizes have no effect.
        if (e->type() == QEvent::Resize && forminitok)
            panelrechtskarteResize(panelKarteUntergrund);
        // Shown without a change of size: the map drawn before could not draw while hidden.
        else if (e->type() == QEvent::Show && forminitok && !m_karteGemalt)
            planeVolleZeichnung();
        return false;
    }
    if (o == panelUntenmv6) {
        if (e->type() == QEvent::Resize)
            panelUntenmv6Resize();
        return false;
    }
    if (o == panelSchaltermv6) {
        // These two events report that the panel itself was switched on or off within its parent.
        // They come even while the bar is not on screen, when a normal show event would be missing
        // and the switches would keep the wrong space.
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
            panelUntenmv6Resize();
        return false;
    }
    if (o == panelwebmv6inner) {
        // A layout request means the links inside have changed in size or number, so the box
        // around them is placed again.
        if (e->type() == QEvent::LayoutRequest)
            positionpanelwebmv6();
        return false;
    }
    // The web links are plain labels, so a release of the left button takes the part of a click.
    // This check stands before the one for the bar's labels and uses up the event only on a hit;
    // other releases go on to the branches below.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (o == lweballe) {
            lweballeClick();
            return true;
        }
        if (o == lweblandinfo) {
            lweblandinfoClick();
            return true;
        }
        for (int n = 0; n < 4; ++n)
            if (o == lweb[size_t(n)]) {
                // The array counts from 0 and lwebClick from 1, so the first label calls
                // lwebClick(1).
                lwebClick(n + 1);
                return true;
            }
    }
    if (auto* l = qobject_cast<QLabel*>(o); l && l->parentWidget() == panelUntenmv6) {
        // Only the release is used up. The press goes on to the label, and the switch changes when
        // the button is let go.
        if (e->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            lWeltmv6_Click(l);
            return true;
        }
        return false;
    }
    if (Karte_ && o == Karte_->_GetKarteImage()) {
        switch (e->type()) {
        case QEvent::Paint:
            // The flag lets this happen at the first paint only. Returning false is essential
            // here, or the picture would never paint itself.
            if (!m_karteGemalt) {
                m_karteGemalt = true;
                // Painted before any full drawing could be made (the window showed at once):
                // the full map follows without waiting for a timer.
                if (Karte_->VolleZeichnungen() == 0)
                    planeVolleZeichnung();
            }
            return false;
        // Press, move and release are converted to whole pixels of the picture, passed to this
        // window's methods and used up, so the picture's own mouse handling does not act as well.
        // The wheel is not dealt with here but through FOnMouseWheelA.
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint p = me->position().toPoint();
            KarteMouseDown(o, me->button(), me->modifiers(), p.x(), p.y());
            return true;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint p = me->position().toPoint();
            karteMouseMove(o, me->buttons(), p.x(), p.y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint p = me->position().toPoint();
            karteimageMouseUp(o, me->button(), me->modifiers(), p.x(), p.y());
            return true;
        }
        default:
            break;
        }
    }
    // What no branch has claimed goes to the base class, which may have filters of its own.
    return TpzForm::eventFilter(o, e);
}
