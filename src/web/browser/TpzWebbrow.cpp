/*
 * Builds a panel that holds a title bar, a toolbar with an address box, and two stacked web views,
 * one for the main page and one for pop-ups. What the toolbar shows is kept in m_el; the setters
 * write there and setButtonsEinstellungen carries the state over to the widgets, after which
 * buttonsResize lays them out. Events of the main page run through the bei... handlers, which log
 * them and pass most of them on as signals. Scripts for the page go through skript, whose answers
 * arrive later, so callers continue in a callback and not after the call. The toolbar has to exist
 * before its state is applied, and the views are deleted before their pages.
 */
#include "web/browser/TpzWebbrow.h"

#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "ui/TSRGradientBox.h"
#include "ui/ToLayout.h"
#include "ui/ToMessages.h"
#include "ui/TpzAlign.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzForm.h"
#include "ui/TpzPaintPanel.h"
#include "web/TWebSS.h"
#include "web/TdbwebQRZcom.h"
#include "web/browser/TWebbrowEngine.h"
#include "web/browser/TWebbrowPage.h"
#include "web/browser/TWebbrowSkript.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

// Read and write for the owner, nothing for group or others. The log and the saved pages are both
// opened with these rights, since they can contain addresses and page content of the user.
constexpr QFileDevice::Permissions kNurBesitzer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Opens a working file for writing that only the user may read, also when it existed before.
bool oeffneGeschuetzt(QFile& f, QIODevice::OpenMode modus)
{
    // The rights passed to open take effect when the file is created, so a new file does not exist
    // with wider rights even for a moment.
    if (!f.open(modus, kNurBesitzer))
        return false;
    // A file that already existed keeps its old rights through open, so they are set once more
    // here.
    f.setPermissions(kNurBesitzer);
    return true;
}

// Takes bevels and caption off a panel that serves as a mere container, so that its whole area is
// left to the children.
void ohneRand(TpzPanel* p)
{
    p->BevelOuter = bvNone;
    p->BevelInner = bvNone;
    p->ShowCaption = false;
}

} // namespace

// The toolbar is built before the browser part, so handlers that can run early test for members
// that do not exist yet, as FreigabeWebbrowser does with the base panel. setButtonsEinstellungen
// has to wait until baueToolbar has created every control, because it dereferences each of them.
TpzWebbrow::TpzWebbrow(QWidget* AOwner)
    : TpzPanel(AOwner)
{
    setObjectName(QStringLiteral("pzWebbrow"));
    ohneRand(this);
    baueToolbar();
    baueTitel();
    if (auto* form = qobject_cast<TpzForm*>(AOwner)) {
        // The pair is applied twice: the lower row's buttons only get their look on the second pass.
        for (int i = 0; i < 2; ++i) {
            pzLayout().AnpassungButtonsDk5(panelbuttonswebbrowser, form);
            pzLayout().AnpassungButtonsDk5(buttonzeile2, form);
        }
    }
    baueBrowser();
    // The main page is in front at the start; PopupSeiteAktiv derives its answer from the current
    // widget of this stack, there is no separate flag.
    pages->setCurrentWidget(tabsheet1);
    // Initial toolbar: everything but abort, the bottom close button and the large window.
    m_el[eAbbruch].visible = false;
    m_el[eSchliessenUnten].visible = false;
    // The button for the large window starts both hidden and disabled, so showing it through
    // SetShowBtnExtern does not enable it.
    m_el[eExtern] = { false, false };
    setButtonsEinstellungen();
    TpzAlign::Ausrichten(this);
    // The connection is kept because the destructor must cut it by hand: focusChanged comes from
    // the application object, which outlives the panel.
    m_fokusVerbindung = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* jetzt) {
        // Entering either browser releases the panel.
        for (QWebEngineView* v : { WebBrowser1I_, WebBrowser2I_ })
            if (jetzt && v && (jetzt == v || v->isAncestorOf(jetzt)))
                FreigabeWebbrowser(true);
    });
}

TpzWebbrow::~TpzWebbrow()
{
    // Answers of scripts still running arrive while the pages go; they must find nothing to call.
    m_zerstoert = true;
    // Focus moves while the children go, after this object is no longer a panel.
    disconnect(m_fokusVerbindung);
    // Views before their pages, pages before the application ends.
    delete WebBrowser2I_;
    delete WebBrowser1I_;
    // From here on the getters answer null unless a hook supplies a view, so whatever runs while
    // the pages are deleted meets a null pointer that the callers test, and not a deleted view.
    WebBrowser2I_ = WebBrowser1I_ = nullptr;
    delete m_page2;
    delete m_page1;
    m_page2 = m_page1 = nullptr;
}

// ---- building ----

TpzBitBtn* TpzWebbrow::baueKnopf(
    const QString& name, const QString& hint, int breite, int kind, int kindDk5, int tabOrder, bool rechts)
{
    auto* b = new TpzBitBtn(buttonzeile2);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setProperty("tabOrder", tabOrder);
    b->SetLayout(blGlyphTop);
    b->SetpzKind(TpzBitBtnKind(kind));
    b->SetpzKindDk5(TpzBitBtnKind(kindDk5));
    b->SetCaption(QString());
    // The x position is a starting point for the alignment: right-hand buttons begin at 1000,
    // beyond the others, left-hand ones at 0. The final place comes from TpzAlign.
    b->setGeometry(rechts ? 1000 : 0, 0, breite, kZeilenHoehe);
    b->setFixedWidth(breite);
    TpzAlign::SetAlign(b, rechts ? alRight : alLeft);
    // Connected before the button's own action, which baueToolbar adds later. Qt calls slots in
    // the order of connection, so the panel is already released when back, reload or another
    // action runs.
    connect(b, &QPushButton::clicked, this, [this] { FreigabeWebbrowser(true); });
    return b;
}

// Creates two rows inside one bottom panel. The lower row carries the buttons and normally the
// address box; the upper row starts hidden and takes the address box when the panel gets too
// narrow, a switch made in buttonsResize.
void TpzWebbrow::baueToolbar()
{
    panelbuttonswebbrowser = new TpzPanel(this);
    panelbuttonswebbrowser->setObjectName(QStringLiteral("panelbuttonswebbrowser"));
    ohneRand(panelbuttonswebbrowser);
    panelbuttonswebbrowser->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    panelbuttonswebbrowser->setGeometry(0, 10000, 400, kZeilenHoehe);
    TpzAlign::SetAlign(panelbuttonswebbrowser, alBottom);
    // Resize events of this panel reach eventFilter, which calls buttonsResize; without the filter
    // the address box would not follow the width of the window.
    panelbuttonswebbrowser->installEventFilter(this);

    buttonzeile1 = new TpzPanel(panelbuttonswebbrowser);
    buttonzeile1->setObjectName(QStringLiteral("buttonzeile1"));
    ohneRand(buttonzeile1);
    buttonzeile1->setGeometry(0, 0, 400, kZeilenHoehe);
    buttonzeile1->hide();
    TpzAlign::SetAlign(buttonzeile1, alTop);
    buttonzeile2 = new TpzPanel(panelbuttonswebbrowser);
    buttonzeile2->setObjectName(QStringLiteral("buttonzeile2"));
    ohneRand(buttonzeile2);
    buttonzeile2->setGeometry(0, kZeilenHoehe, 400, kZeilenHoehe);
    TpzAlign::SetAlign(buttonzeile2, alBottom);

    // This holder has no alignment of its own. Its x position marks where the address area begins,
    // and buttonsResize computes the remaining width from it.
    panelewebbrowser = new TpzPanel(buttonzeile2);
    panelewebbrowser->setObjectName(QStringLiteral("panelewebbrowser"));
    ohneRand(panelewebbrowser);
    panelewebbrowser->setGeometry(188, 0, 229, kZeilenHoehe);

    btnwebbrowserzurueck = baueKnopf(QStringLiteral("btnwebbrowserzurueck"), QStringLiteral("Zurück"), 22,
        bkKZurueck, bkKZurueck, 1, false);
    btnwebbrowservorwaerts = baueKnopf(QStringLiteral("btnwebbrowservorwaerts"), QStringLiteral("Vorwärts"),
        22, bkKVorwaerts, bkKVorwaerts, 3, false);
    btnwebbrowserabbruch = baueKnopf(QStringLiteral("btnwebbrowserabbruch"), QStringLiteral("Abbrechen"), 22,
        bkKAbbruch, bkCustom, 0, false);
    BtnWebbrowserSchliessenUnten = baueKnopf(QStringLiteral("BtnWebbrowserSchliessenUnten"),
        QStringLiteral("Browser schliessen"), 22, bkKSchliessen, bkKClose, 0, true);
    btnwebbrowserreset = baueKnopf(QStringLiteral("btnwebbrowserreset"), QStringLiteral("Aktualisieren"), 22,
        bkKReset, bkCustom, 2, false);

    ewebbrowser = new QComboBox(panelewebbrowser);
    ewebbrowser->setObjectName(QStringLiteral("ewebbrowser"));
    ewebbrowser->setEditable(true);
    // The list stays empty: Enter opens the address, it does not collect it.
    ewebbrowser->setInsertPolicy(QComboBox::NoInsert);
    ewebbrowser->setProperty("tabOrder", 4);
    ewebbrowser->setFont(QFont(QStringLiteral("Arial"), 9));
    ewebbrowser->setGeometry(188, 0, 229, 18);
    // An editable combo box contains a line edit, a separate widget with events of its own. Both
    // are watched so that a click, a focus change or Enter is noticed wherever it lands.
    ewebbrowser->installEventFilter(this);
    ewebbrowser->lineEdit()->installEventFilter(this);

    btnwebbrowserfavoriten = baueKnopf(QStringLiteral("btnwebbrowserfavoriten"), QStringLiteral("Favoriten"),
        32, bkKFAV, bkCustom, 6, false);
    btnwebbrowserextern = baueKnopf(QStringLiteral("btnwebbrowserextern"),
        QStringLiteral("großes Webbrowserfenster öffnen"), 22, bkKOption, bkKZoom, 7, false);
    btnwebbrowsereinstellungen = baueKnopf(QStringLiteral("btnwebbrowsereinstellungen"),
        QStringLiteral("Webbrowser-Einstellungen"), 25, bkKOption, bkCustom, 5, false);
    btnwebbrowseredit = baueKnopf(QStringLiteral("btnwebbrowseredit"),
        QStringLiteral("Webbrowser zur Dateneingabe freigeben"), 22, bkKEditUp, bkCustom, 7, false);

    // On the pop-up page, back means return to the main page and does not touch the history of
    // either view. On the main page the remembered address is cleared first, since the history
    // leads away from what NavigateTo last opened.
    connect(btnwebbrowserzurueck, &QPushButton::clicked, this, [this] {
        if (PopupSeiteAktiv()) {
            zeigeHauptseite();
            return;
        }
        navurl.clear();
        if (QWebEngineView* v = aktiverBrowser())
            v->back();
    });
    connect(btnwebbrowservorwaerts, &QPushButton::clicked, this, [this] {
        navurl.clear();
        if (QWebEngineView* v = aktiverBrowser())
            v->forward();
    });
    // Stops the view that is in front, so it works for a loading pop-up as well as for the main
    // page.
    connect(btnwebbrowserabbruch, &QPushButton::clicked, this, [this] {
        if (QWebEngineView* v = aktiverBrowser())
            v->stop();
    });
    connect(btnwebbrowserreset, &QPushButton::clicked, this, &TpzWebbrow::Reload);
    connect(btnwebbrowsereinstellungen, &QPushButton::clicked, this,
        [this] { emit onBtnEinstellungenClick(this); });
    connect(btnwebbrowseredit, &QPushButton::clicked, this, &TpzWebbrow::btnwebbrowsereditClick);
    connect(BtnWebbrowserSchliessenUnten, &QPushButton::clicked, this,
        [this] { emit onBtnObenschliessenClick(this); });
}

// Builds the bar whose gradient, label, frame and link all act as one click area: each gets the
// event filter, and a press on any of them releases the panel. The close button is the exception
// and emits its own signal.
void TpzWebbrow::baueTitel()
{
    panelwebbrowseroben = new TpzPaintPanel(this);
    panelwebbrowseroben->setObjectName(QStringLiteral("panelwebbrowseroben"));
    ohneRand(panelwebbrowseroben);
    panelwebbrowseroben->SetColor(TColors::clRed);
    panelwebbrowseroben->setGeometry(0, 0, 400, kZeilenHoehe);
    TpzAlign::SetAlign(panelwebbrowseroben, alTop);
    panelwebbrowseroben->installEventFilter(this);

    GradientWebbrowserCaption = new TSRGradientBox(panelwebbrowseroben);
    GradientWebbrowserCaption->setObjectName(QStringLiteral("GradientWebbrowserCaption"));
    GradientWebbrowserCaption->setCursor(Qt::PointingHandCursor);
    GradientWebbrowserCaption->SetDirection(gdDownRight);
    GradientWebbrowserCaption->SetStartColor(TColors::clNavy);
    GradientWebbrowserCaption->SetEndColor(TColors::clBlue);
    GradientWebbrowserCaption->SetStepWidth(1);
    GradientWebbrowserCaption->SetStyle(gsVertical);
    TpzAlign::SetAlign(GradientWebbrowserCaption, alClient);
    GradientWebbrowserCaption->installEventFilter(this);

    lCaptionWebbrowser = new QLabel(QStringLiteral("Webbrowser"), panelwebbrowseroben);
    lCaptionWebbrowser->setObjectName(QStringLiteral("lCaptionWebbrowser"));
    lCaptionWebbrowser->setGeometry(8, 3, 108, 16);
    lCaptionWebbrowser->setCursor(Qt::PointingHandCursor);
    QFont titel(QStringLiteral("Arial"));
    titel.setPixelSize(13);
    lCaptionWebbrowser->setFont(titel);
    lCaptionWebbrowser->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
    lCaptionWebbrowser->installEventFilter(this);

    // Created after the gradient and the label and aligned to the same area, the frame lies above
    // them and receives mouse presses meant for them. It therefore needs the same cursor and the
    // same event filter.
    ShapeWebbrowserCaption = new QFrame(panelwebbrowseroben);
    ShapeWebbrowserCaption->setObjectName(QStringLiteral("ShapeWebbrowserCaption"));
    ShapeWebbrowserCaption->setStyleSheet(
        QStringLiteral("QFrame { border: 1px solid red; background: transparent; }"));
    ShapeWebbrowserCaption->setCursor(Qt::PointingHandCursor);
    TpzAlign::SetAlign(ShapeWebbrowserCaption, alClient);
    ShapeWebbrowserCaption->installEventFilter(this);

    btnWebbrowserObenschliessen = new TpzBitBtn(panelwebbrowseroben);
    btnWebbrowserObenschliessen->setObjectName(QStringLiteral("btnWebbrowserObenschliessen"));
    btnWebbrowserObenschliessen->setToolTip(QStringLiteral("Webbrowser schließen"));
    btnWebbrowserObenschliessen->SetpzKind(bkKSchliessen);
    btnWebbrowserObenschliessen->SetpzKindDk5(bkKClose);
    btnWebbrowserObenschliessen->SetCaption(QString());
    btnWebbrowserObenschliessen->setGeometry(0, 3, 16, 16);
    btnWebbrowserObenschliessen->setFixedSize(16, 16);
    const enumFarbschema schema = pzLayout().Farbschema();
    if (schema == eFarbschemaKontrastDK5 || schema == eFarbschemaKontrastDK7)
        btnWebbrowserObenschliessen->setProperty("ohneStil", true);
    connect(btnWebbrowserObenschliessen, &QPushButton::clicked, this,
        [this] { emit onBtnObenschliessenClick(this); });

    lwebbrowseraktivieren = new QLabel(QStringLiteral("aktivieren"), panelwebbrowseroben);
    lwebbrowseraktivieren->setObjectName(QStringLiteral("lwebbrowseraktivieren"));
    QFont link = lwebbrowseraktivieren->font();
    link.setUnderline(true);
    lwebbrowseraktivieren->setFont(link);
    lwebbrowseraktivieren->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lwebbrowseraktivieren->setCursor(Qt::PointingHandCursor);
    lwebbrowseraktivieren->adjustSize();
    lwebbrowseraktivieren->move(0, 5);
    lwebbrowseraktivieren->installEventFilter(this);
    // Places the close button and the link once by hand, since both were created at x = 0 and
    // depend on the width of the bar.
    titelResize();
}

void TpzWebbrow::baueBrowser()
{
    // Before the first profile: as root the engine would end the program otherwise.
    TWebbrowEngine::Vorbereiten();
    panelwebbrowseruntergrund = new TpzPanel(this);
    panelwebbrowseruntergrund->setObjectName(QStringLiteral("panelwebbrowseruntergrund"));
    ohneRand(panelwebbrowseruntergrund);
    TpzAlign::SetAlign(panelwebbrowseruntergrund, alClient);

    paneltrennerlinks = new TpzPanel(panelwebbrowseruntergrund);
    paneltrennerlinks->setObjectName(QStringLiteral("paneltrennerlinks"));
    ohneRand(paneltrennerlinks);
    paneltrennerlinks->setGeometry(0, 0, 1, 10);
    TpzAlign::SetAlign(paneltrennerlinks, alLeft);

    pages = new QStackedWidget(panelwebbrowseruntergrund);
    pages->setObjectName(QStringLiteral("pages"));
    TpzAlign::SetAlign(pages, alClient);

    // Makes one tab with a view that fills it and returns both. The page is made outside and
    // belongs to the panel, not to the view, so the destructor has to delete it separately.
    auto seite = [this](const QString& name, const QString& browser, TWebbrowPage* page) {
        auto* tab = new QWidget(pages);
        tab->setObjectName(name);
        auto* lay = new QVBoxLayout(tab);
        lay->setContentsMargins(0, 0, 0, 0);
        auto* v = new QWebEngineView(tab);
        v->setObjectName(browser);
        v->setPage(page);
        lay->addWidget(v);
        pages->addWidget(tab);
        return std::pair { tab, v };
    };
    // Both pages use the default profile and so share cookies and logins: a pop-up opened from the
    // main page sees the same session.
    m_page1 = new TWebbrowPage(QWebEngineProfile::defaultProfile(), this);
    m_page2 = new TWebbrowPage(QWebEngineProfile::defaultProfile(), this);
    std::tie(tabsheet1, WebBrowser1I_)
        = seite(QStringLiteral("tabsheet1"), QStringLiteral("Webbrow1"), m_page1);
    std::tie(tabsheet2, WebBrowser2I_)
        = seite(QStringLiteral("tabsheet2"), QStringLiteral("Webbrow2"), m_page2);

    // The navigation callback is set for the main page, not for the pop-up page, so
    // onBeforeNavigate2 reports nothing about navigation inside a pop-up. The same holds for the
    // four load and link signals connected below.
    m_page1->VorNavigation = [this](const QUrl& url, bool* cancel) { beiBeforeNavigate(url, cancel); };
    // When the main page asks for a new window, it is handed the second page of this panel, so no
    // separate window is opened.
    m_page1->NeuesFenster = [this] { return fensterNeu(); };
    connect(m_page1, &QWebEnginePage::loadFinished, this, &TpzWebbrow::beiLoadFinished);
    connect(m_page1, &QWebEnginePage::urlChanged, this, &TpzWebbrow::beiUrlChanged);
    connect(m_page1, &QWebEnginePage::loadProgress, this, &TpzWebbrow::beiLoadProgress);
    connect(m_page1, &QWebEnginePage::linkHovered, this, &TpzWebbrow::beiLinkHovered);
    // The pop-up page does not close: the panel returns to the main page instead.
    connect(m_page2, &QWebEnginePage::windowCloseRequested, this, &TpzWebbrow::zeigeHauptseite);
    // Downloads are announced by the profile and not by a page, so this handler also hears of
    // downloads from other pages on the default profile; beiDownload sorts them out.
    connect(QWebEngineProfile::defaultProfile(), &QWebEngineProfile::downloadRequested, this,
        &TpzWebbrow::beiDownload);
}

// ---- toolbar ----

QWidget* TpzWebbrow::steuerelement(ElementNr nr) const
{
    // Every number below eAnzahl needs a case here, because the loops over m_el use the result
    // without a null test. A new element must therefore be added to the enumeration and to this
    // switch together.
    switch (nr) {
    case eAdresse:
        return ewebbrowser;
    case eZurueck:
        return btnwebbrowserzurueck;
    case eVorwaerts:
        return btnwebbrowservorwaerts;
    case eAbbruch:
        return btnwebbrowserabbruch;
    case eSchliessenUnten:
        return BtnWebbrowserSchliessenUnten;
    case eReset:
        return btnwebbrowserreset;
    case eEdit:
        return btnwebbrowseredit;
    case eExtern:
        return btnwebbrowserextern;
    case eFavoriten:
        return btnwebbrowserfavoriten;
    case eEinstellungen:
        return btnwebbrowsereinstellungen;
    case eAnzahl:
        break;
    }
    return nullptr;
}

// Records the wish in m_el and reapplies the whole toolbar. Setting the widget directly would last
// until the next setButtonsEinstellungen, which overwrites it from the table.
void TpzWebbrow::setzeSichtbar(ElementNr nr, bool b)
{
    m_el[nr].visible = b;
    setButtonsEinstellungen();
}

void TpzWebbrow::setzeAktiv(ElementNr nr, bool b)
{
    m_el[nr].enabled = b;
    setButtonsEinstellungen();
}

// Brings all controls in line with m_el, orders the buttons and ends with buttonsResize, because a
// button shown or hidden changes the space left for the address box. It can be repeated at any
// time, since it works from the stored state alone.
void TpzWebbrow::setButtonsEinstellungen()
{
    // The abort button is hidden on every pass, whatever the table held before.
    m_el[eAbbruch].visible = false;
    for (int i = 0; i < eAnzahl; ++i)
        steuerelement(ElementNr(i))->setVisible(m_el[i].visible);
    for (int i = 0; i < eAnzahl; ++i)
        steuerelement(ElementNr(i))->setEnabled(m_el[i].enabled);
    panelbuttonswebbrowser->setVisible(Fpanelbuttonswebbrowservisible);
    // The left-aligned buttons line up in this order; the close button stays at the right end.
    int x = 0;
    // The positions 0 to 7 serve as sort keys for the alignment and are not real pixel places.
    // Hidden buttons get a number too, so the order stays the same when one is shown later.
    for (TpzBitBtn* b :
        { btnwebbrowserzurueck, btnwebbrowservorwaerts, btnwebbrowserabbruch, btnwebbrowserreset,
            btnwebbrowserfavoriten, btnwebbrowsereinstellungen, btnwebbrowserextern, btnwebbrowseredit })
        b->move(x++, 0);
    BtnWebbrowserSchliessenUnten->move(1000, 0);
    TpzAlign::Ausrichten(buttonzeile2);
    buttonsResize();
}

// Decides whether the address box fits beside the buttons or needs a row of its own. Runs on every
// resize of the button panel and after each change of the toolbar state.
void TpzWebbrow::buttonsResize()
{
    // The fixed heights set below resize the very panel whose resize event led here, so without
    // the flag the method would call itself again. The test for the address box covers calls made
    // before it is built.
    if (inButtonsresize || !ewebbrowser)
        return;
    inButtonsresize = true;
    // Resets the flag on every way out, so that a return added later cannot leave the layout
    // locked.
    const auto ende = qScopeGuard([this] { inButtonsresize = false; });
    const int breite = panelbuttonswebbrowser->width();
    BtnWebbrowserSchliessenUnten->move(1000, 0);
    TpzAlign::Ausrichten(buttonzeile2);
    const int links = panelewebbrowser->x();
    // Width left for the address box. With a panel of 400 and a start at 188 it is 400 - 188 - 10
    // = 202; with a visible close button 22 wide it is 400 - 188 - 22 - 8 = 182. In a narrow panel
    // the value can be negative, which is why the resize below limits it to 0.
    int holder = breite - links - 10;
    if (!BtnWebbrowserSchliessenUnten->isHidden())
        holder = breite - links - BtnWebbrowserSchliessenUnten->width() - 8;
    panelewebbrowser->resize(qMax(0, holder), kZeilenHoehe);
    // At exactly kMinAdressBreite the box still stays in the button row; one pixel less moves it
    // to the upper row and doubles the height of the panel.
    if (holder >= kMinAdressBreite) {
        ewebbrowser->setParent(panelewebbrowser);
        buttonzeile1->hide();
        panelbuttonswebbrowser->setFixedHeight(kZeilenHoehe);
        buttonzeile2->setFixedHeight(kZeilenHoehe);
    } else {
        ewebbrowser->setParent(buttonzeile1);
        buttonzeile1->show();
        buttonzeile1->setFixedHeight(kZeilenHoehe);
        panelbuttonswebbrowser->setFixedHeight(2 * kZeilenHoehe);
    }
    // Qt hides a widget when its parent changes, so the box has to be shown again after a move
    // between the rows, unless the table says it is hidden.
    ewebbrowser->setVisible(m_el[eAdresse].visible);
    TpzAlign::Ausrichten(panelbuttonswebbrowser);
    // Eight pixels stay free on either side of the panel width, so 400 gives 384; below 16 the
    // width is held at 0.
    ewebbrowser->setGeometry(8, 0, qMax(0, breite - 16), 18);
    // The height of the button panel may have changed from one row to two or back, so the browser
    // area above it has to be fitted anew.
    TpzAlign::Ausrichten(this);
}

// Keeps the close button and the link at the right edge. In a bar 400 wide, a button of 16 goes to
// 400 - 16 - 2 = 382, and a link of 50 to 400 - 50 - 70 = 280.
void TpzWebbrow::titelResize()
{
    const int w = panelwebbrowseroben->width();
    if (!btnWebbrowserObenschliessen->isHidden())
        btnWebbrowserObenschliessen->move(w - btnWebbrowserObenschliessen->width() - 2, 3);
    lwebbrowseraktivieren->move(w - lwebbrowseraktivieren->width() - 70, 5);
    // The frame covers the whole bar, so the button and the link are lifted above it; otherwise
    // the frame would take their clicks.
    btnWebbrowserObenschliessen->raise();
    lwebbrowseraktivieren->raise();
}

// Brings the pop-up page to the front and reduces the toolbar to the back button, which is the
// user's way to the main page. The visibility of the whole toolbar is forced on for that reason,
// even when the owner had switched it off.
void TpzWebbrow::zeigePopup()
{
    // A second pop-up while one is shown keeps the snapshot of the main page's toolbar.
    if (!PopupSeiteAktiv()) {
        std::copy(std::begin(m_el), std::end(m_el), std::begin(m_alt));
        altpanelbuttonswebbrowservisible = Fpanelbuttonswebbrowservisible;
    }
    pages->setCurrentWidget(tabsheet2);
    for (int i = 0; i < eAnzahl; ++i) {
        // The enabled states are left as they are; the visibility alone changes. Both parts of
        // each entry are in the snapshot and return with it.
        m_el[i].visible = i == eZurueck;
        steuerelement(ElementNr(i))->setVisible(m_el[i].visible);
    }
    Fpanelbuttonswebbrowservisible = true;
    panelbuttonswebbrowser->show();
    buttonsResize();
}

// Undoes zeigePopup. Toolbar settings changed while the pop-up was in front are replaced here by
// the snapshot.
void TpzWebbrow::zeigeHauptseite()
{
    // Without this test a call on the main page would copy a snapshot that was never taken or is
    // out of date over the current toolbar.
    if (!PopupSeiteAktiv())
        return;
    pages->setCurrentWidget(tabsheet1);
    std::copy(std::begin(m_alt), std::end(m_alt), std::begin(m_el));
    Fpanelbuttonswebbrowservisible = altpanelbuttonswebbrowservisible;
    setButtonsEinstellungen();
}

// ---- properties ----

bool TpzWebbrow::ShowButtons() const
{
    // isHidden tells whether the widget itself was hidden. isVisible would also answer false as
    // long as the surrounding window is not shown, and the property would then read back
    // differently from how it was set. The other Show... getters work the same way.
    return !panelbuttonswebbrowser->isHidden();
}
void TpzWebbrow::SetShowButtons(bool b)
{
    Fpanelbuttonswebbrowservisible = b;
    setButtonsEinstellungen();
}
bool TpzWebbrow::ShowTitel() const
{
    return !panelwebbrowseroben->isHidden();
}
// The title bar has no entry in m_el, so it is switched directly and keeps its state through
// setButtonsEinstellungen and the pop-up snapshot.
void TpzWebbrow::SetShowTitel(bool b)
{
    panelwebbrowseroben->setVisible(b);
    update();
}
bool TpzWebbrow::ShowBtnSchliessen() const
{
    return !btnWebbrowserObenschliessen->isHidden();
}
void TpzWebbrow::SetShowBtnSchliessen(bool b)
{
    btnWebbrowserObenschliessen->setVisible(b);
    // titelResize skips a hidden close button, so its place may be out of date when it is shown
    // again.
    titelResize();
    update();
}
bool TpzWebbrow::ShowBtnEinstellungen() const
{
    return !btnwebbrowsereinstellungen->isHidden();
}
void TpzWebbrow::SetShowBtnEinstellungen(bool b)
{
    setzeSichtbar(eEinstellungen, b);
}
bool TpzWebbrow::ShowBtnFavoriten() const
{
    return !btnwebbrowserfavoriten->isHidden();
}
void TpzWebbrow::SetShowBtnFavoriten(bool b)
{
    setzeSichtbar(eFavoriten, b);
}
bool TpzWebbrow::ShowBtnEdit() const
{
    return !btnwebbrowseredit->isHidden();
}
void TpzWebbrow::SetShowBtnEdit(bool b)
{
    setzeSichtbar(eEdit, b);
}
void TpzWebbrow::SetShowBtnExtern(bool b)
{
    setzeSichtbar(eExtern, b);
}
bool TpzWebbrow::ShowBtnReset() const
{
    return !btnwebbrowserreset->isHidden();
}
void TpzWebbrow::SetShowBtnReset(bool b)
{
    setzeSichtbar(eReset, b);
}
bool TpzWebbrow::ShowBtnSchliessenUnten() const
{
    return !BtnWebbrowserSchliessenUnten->isHidden();
}
void TpzWebbrow::SetShowBtnSchliessenUnten(bool b)
{
    setzeSichtbar(eSchliessenUnten, b);
}
bool TpzWebbrow::ShowBtnVorwaerts() const
{
    return !btnwebbrowservorwaerts->isHidden();
}
void TpzWebbrow::SetShowBtnVorwaerts(bool b)
{
    setzeSichtbar(eVorwaerts, b);
}
bool TpzWebbrow::ShowBtnzurueck() const
{
    return !btnwebbrowserzurueck->isHidden();
}
void TpzWebbrow::SetShowBtnzurueck(bool b)
{
    setzeSichtbar(eZurueck, b);
}
bool TpzWebbrow::ShoweWebbrowser() const
{
    return !ewebbrowser->isHidden();
}
void TpzWebbrow::SetShoweWebbrowser(bool b)
{
    setzeSichtbar(eAdresse, b);
}
bool TpzWebbrow::ShowBtnAbbruch() const
{
    return !btnwebbrowserabbruch->isHidden();
}
// The argument has no effect: setButtonsEinstellungen clears this entry on each pass, so the
// button stays hidden.
void TpzWebbrow::SetShowBtnAbbruch(bool)
{
    setzeSichtbar(eAbbruch, false);
}

bool TpzWebbrow::EnableBtnEinstellungen() const
{
    // isEnabled depends on the parents too: a button in a disabled panel reads as disabled,
    // whatever was set for the button itself.
    return btnwebbrowsereinstellungen->isEnabled();
}
void TpzWebbrow::SetEnableBtnEinstellungen(bool b)
{
    btnwebbrowsereinstellungen->setEnabled(b);
    update();
}
bool TpzWebbrow::EnableBtnFavoriten() const
{
    return btnwebbrowserfavoriten->isEnabled();
}
void TpzWebbrow::SetEnableBtnFavoriten(bool b)
{
    setzeAktiv(eFavoriten, b);
}
bool TpzWebbrow::EnableBtnEdit() const
{
    return btnwebbrowseredit->isEnabled();
}
void TpzWebbrow::SetEnableBtnEdit(bool b)
{
    setzeAktiv(eEdit, b);
}
bool TpzWebbrow::EnableBtnReset() const
{
    return btnwebbrowserreset->isEnabled();
}
void TpzWebbrow::SetEnableBtnReset(bool b)
{
    setzeAktiv(eReset, b);
}
bool TpzWebbrow::EnableBtnAbbruch() const
{
    return btnwebbrowserabbruch->isEnabled();
}
void TpzWebbrow::SetEnableBtnAbbruch(bool b)
{
    setzeAktiv(eAbbruch, b);
}
bool TpzWebbrow::EnableBtnSchliessenUnten() const
{
    return BtnWebbrowserSchliessenUnten->isEnabled();
}
void TpzWebbrow::SetEnableBtnSchliessenUnten(bool b)
{
    setzeAktiv(eSchliessenUnten, b);
}
bool TpzWebbrow::EnableBtnVorwaerts() const
{
    return btnwebbrowservorwaerts->isEnabled();
}
void TpzWebbrow::SetEnableBtnVorwaerts(bool b)
{
    setzeAktiv(eVorwaerts, b);
}
bool TpzWebbrow::EnableBtnzurueck() const
{
    return btnwebbrowserzurueck->isEnabled();
}
void TpzWebbrow::SetEnableBtnzurueck(bool b)
{
    setzeAktiv(eZurueck, b);
}
bool TpzWebbrow::EnableeWebbrowser() const
{
    return ewebbrowser->isEnabled();
}
void TpzWebbrow::SetEnableeWebbrowser(bool b)
{
    setzeAktiv(eAdresse, b);
}

QMenu* TpzWebbrow::popupfavoriten() const
{
    return btnwebbrowserfavoriten->pzMenue();
}
void TpzWebbrow::Setpopupfavoriten(QMenu* m)
{
    btnwebbrowserfavoriten->SetpzMenue(m);
}

// ---- operations ----

QUrl TpzWebbrow::NavigationsZiel(const QString& pfad)
{
    QString ziel = ToStrings.EntferneStrichNull(pfad);
    // A bare host name is opened over https.
    if (ziel.startsWith(QStringLiteral("www.")))
        ziel.prepend(QStringLiteral("https://"));
    if (ziel.startsWith(u'/'))
        return QUrl::fromLocalFile(ziel);
    // fromUserInput keeps an existing scheme and supplies one where none is given. Text it cannot
    // make sense of yields an invalid, empty address.
    return QUrl::fromUserInput(ziel);
}

// Opens the address in the main view, even while the pop-up page is in front, and remembers the
// text as it was passed in.
void TpzWebbrow::NavigateTo(const QString& pfad)
{
    navurl = pfad;
    const QString ohneNull = ToStrings.EntferneStrichNull(pfad);
    const QString domain = TdbwebQRZcom::Domain().toLower();
    // The test for an empty domain matters because every string contains the empty string; without
    // it the flag would be set for all addresses.
    istqrzcom = !domain.isEmpty() && ohneNull.toLower().contains(domain);
    if (QWebEngineView* v = getWebbrowser1I())
        v->setUrl(NavigationsZiel(pfad));
}

// Reloads the page in front. The remembered address is dropped, as this load does not come from
// NavigateTo.
void TpzWebbrow::Reload()
{
    navurl.clear();
    if (QWebEngineView* v = aktiverBrowser())
        v->reload();
}

// Holds at most one callback: a new one replaces the old, and an empty function just removes it.
// The callback runs after every finished load until then, not once.
void TpzWebbrow::setBeiDokumentFertig(std::function<void()> f)
{
    disconnect(m_dokumentFertig);
    if (f)
        m_dokumentFertig = connect(this, &TpzWebbrow::onDocumentComplete, this, [f = std::move(f)] { f(); });
}

// Changes the text in the address box without loading anything; NavigateTo does the loading.
void TpzWebbrow::setURL(const QString& s)
{
    ewebbrowser->setEditText(s);
}

// Returns what stands in the box, which may be half typed. The address of the loaded page comes
// from SeitenUrl.
QString TpzWebbrow::getURL() const
{
    return ewebbrowser->currentText();
}

// Disabling the base panel disables both views inside it, while the title bar and toolbar stay
// usable, so the user can release the page again from there. The signal is sent on each call, also
// when the state does not change.
void TpzWebbrow::FreigabeWebbrowser(bool frei)
{
    if (!panelwebbrowseruntergrund)
        return;
    panelwebbrowseruntergrund->setEnabled(frei);
    btnwebbrowseredit->SetpznichtTransparent(frei);
    emit onFreigabeWebbrowser(frei);
}

void TpzWebbrow::btnwebbrowsereditClick()
{
    FreigabeWebbrowser(true);
}

// A hook set by the owner takes precedence over the panel's own view and may supply a different
// one, or null. Callers therefore fetch the view through this method and test it before use.
QWebEngineView* TpzWebbrow::getWebbrowser1I() const
{
    return onGetWebbrowser1 ? onGetWebbrowser1() : WebBrowser1I_;
}

QWebEngineView* TpzWebbrow::getWebbrowser2I() const
{
    return onGetWebbrowser2 ? onGetWebbrowser2() : WebBrowser2I_;
}

bool TpzWebbrow::PopupSeiteAktiv() const
{
    return pages->currentWidget() == tabsheet2;
}

// The view that the user sees, for back, forward, stop and reload. Page automation uses the main
// view instead.
QWebEngineView* TpzWebbrow::aktiverBrowser() const
{
    return PopupSeiteAktiv() ? getWebbrowser2I() : getWebbrowser1I();
}

// Adds one line to the log in the temporary directory if logging is switched on. The file is
// opened and closed for each line, so entries are on file even if the program ends abruptly; if it
// cannot be opened, the line is dropped and the caller carries on.
void TpzWebbrow::WebbrowProtokoll(const QString& s)
{
    if (!WebSS.webProtokoll())
        return;
    QFile f(ToSetups.DirTemp() + ProtokollDateiName());
    if (!oeffneGeschuetzt(f, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    const QString zeile = ToDates.TodayString(QStringLiteral("dd.mm")) + u' '
        + ToDates.CurrentTimeString(QStringLiteral("hh:mm")) + u' ' + s + u'\n';
    f.write(zeile.toUtf8());
}

// ---- events ----

bool TpzWebbrow::eventFilter(QObject* o, QEvent* e)
{
    // Resizes of the two bars lead to their layout methods, so neither bar needs a class of its
    // own.
    if (o == panelbuttonswebbrowser && e->type() == QEvent::Resize) {
        buttonsResize();
    } else if (o == panelwebbrowseroben && e->type() == QEvent::Resize) {
        titelResize();
    } else if (o == ewebbrowser || (ewebbrowser && o == ewebbrowser->lineEdit())) {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress) {
            FreigabeWebbrowser(true);
        } else if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // One Enter opens the address once; the key goes no further.
                if (getWebbrowser1I())
                    NavigateTo(getURL());
                // Returning true swallows the key even when there is no view to navigate.
                return true;
            }
        }
    } else if ((o == GradientWebbrowserCaption || o == lCaptionWebbrowser || o == ShapeWebbrowserCaption
                   || o == lwebbrowseraktivieren)
        && e->type() == QEvent::MouseButtonPress) {
        btnwebbrowsereditClick();
    }
    // Apart from Enter, the events handled above are passed on, so the widgets still react to
    // clicks and focus in their usual way.
    return TpzPanel::eventFilter(o, e);
}

// The cancel pointer is handed through to the receivers of the signal. They must be connected
// directly, since a queued receiver would write to it after this call has returned.
void TpzWebbrow::beiBeforeNavigate(const QUrl& url, bool* cancel)
{
    const QString u = url.toString();
    WebbrowProtokoll(QStringLiteral("BeforeNav1 ") + u);
    emit onBeforeNavigate2(this, url, cancel);
    WebbrowProtokoll(QStringLiteral("BeforeNav2 ") + u);
}

void TpzWebbrow::beiUrlChanged(const QUrl& url)
{
    WebbrowProtokoll(QStringLiteral("Navcomplete 1 ") + url.toString());
    WebbrowProtokoll(QStringLiteral("Navcomplete 2 ") + url.toString());
}

// The success flag of Qt is not used, so onDocumentComplete is also sent after a failed load. A
// receiver that waits for the page thus gets an answer in either case, but cannot take it as proof
// of success.
void TpzWebbrow::beiLoadFinished(bool)
{
    const QUrl url = m_page1->url();
    WebbrowProtokoll(QStringLiteral("DocComplete1 ") + url.toString());
    emit onDocumentComplete(this, url);
    WebbrowProtokoll(QStringLiteral("DocComplete2 ") + url.toString());
}

void TpzWebbrow::beiLoadProgress(int n)
{
    WebbrowProtokoll(QStringLiteral("PageStatus1 ") + QString::number(n));
    emit onUpdatePageStatus(getWebbrowser1I(), n);
    WebbrowProtokoll(QStringLiteral("PageStatus2 ") + QString::number(n));
}

void TpzWebbrow::beiLinkHovered(const QString& url)
{
    // Kept because beiDownload decides by the link that was last reported here.
    altstatustext = url;
    WebbrowProtokoll(QStringLiteral("StatustextChange ") + url);
}

void TpzWebbrow::beiDownload(QWebEngineDownloadRequest* download)
{
    // Requests from pages outside this panel are left untouched for whoever handles them; neither
    // accepting nor cancelling them is this panel's business.
    if (!download || (download->page() != m_page1 && download->page() != m_page2))
        return;
    WebbrowProtokoll(QStringLiteral("FileDownload "));
    // A download started from a web callbook page is refused.
    if (altstatustext.contains(QStringLiteral("qrz"), Qt::CaseInsensitive))
        download->cancel();
    else
        download->accept();
}

// The pop-up page is brought to the front before it is handed out. The same page serves every new
// window, so a second pop-up replaces the content of the first.
QWebEnginePage* TpzWebbrow::fensterNeu()
{
    zeigePopup();
    return getWebbrowser2I() ? getWebbrowser2I()->page() : nullptr;
}

// ---- page automation ----

void TpzWebbrow::skript(const QString& js, std::function<void(const QVariant&)> fertig)
{
    // Runs a script in the main page and delivers its result through fertig, after this method has
    // returned. Without a page the answer is an invalid QVariant, so each caller gets a reply and
    // decides what it means.
    QWebEngineView* v = getWebbrowser1I();
    // Two guards are needed. The pointer turns null once the panel is gone, but it is still set
    // while the destructor runs, and m_zerstoert covers that time.
    QPointer<TpzWebbrow> selbst(this);
    auto antwort = [selbst, fertig](const QVariant& r) {
        if (!selbst || selbst->m_zerstoert || !fertig)
            return;
        fertig(r);
    };
    if (!v || !v->page()) {
        // Answered later all the same, as the page would.
        QMetaObject::invokeMethod(
            this, [antwort] { antwort(QVariant()); }, Qt::QueuedConnection);
        return;
    }
    // The page's own scripts cannot see or replace what runs in the application's world.
    v->page()->runJavaScript(js, QWebEngineScript::ApplicationWorld, antwort);
}

// Without a page the invalid answer converts to 0, so the caller cannot tell a missing page from
// one without forms.
void TpzWebbrow::anzFormsI(TZahlProc fertig)
{
    skript(TWebbrowSkript::AnzForms(), [fertig](const QVariant& r) {
        if (fertig)
            fertig(r.toInt());
    });
}

void TpzWebbrow::FindeElementI(quint8 FormNr, const QString& ElementName, TJaNeinProc fertig)
{
    // An invalid answer converts to false, so a missing page counts as element not found.
    skript(TWebbrowSkript::FindeElement(FormNr, ElementName), [fertig](const QVariant& r) {
        if (fertig)
            fertig(r.toBool());
    });
}

void TpzWebbrow::SetElementTextI(quint8 FormNr, const QString& ElementName, const QString& aText, bool direkt,
    bool mittest, TStatusProc fertig)
{
    skript(TWebbrowSkript::SetElementText(FormNr, ElementName, aText, direkt, mittest),
        [fertig](const QVariant& r) {
            // toInt would turn an invalid answer into 0 and so mix it up with a real status 0. The
            // validity test keeps the two apart and reports SeiteOhneForm when there is no result.
            if (fertig)
                fertig(r.isValid() ? quint8(r.toInt()) : quint8(SeiteOhneForm));
        });
}

void TpzWebbrow::ClickElementI(
    quint8 FormNr, const QString& ElementName, bool mitTest, bool forceclick, TStatusProc fertig)
{
    skript(
        TWebbrowSkript::ClickElement(FormNr, ElementName, mitTest, forceclick), [fertig](const QVariant& r) {
            // The same conversion as for SetElementTextI, so both operations report a missing page
            // with the same status.
            if (fertig)
                fertig(r.isValid() ? quint8(r.toInt()) : quint8(SeiteOhneForm));
        });
}

void TpzWebbrow::deaktiviereScript(const QString& src, TJaNeinProc fertig)
{
    skript(TWebbrowSkript::DeaktiviereScript(src), [fertig](const QVariant& r) {
        if (fertig)
            fertig(r.toBool());
    });
}

// Saves the current HTML of the main page. pweiter receives the file name on success and an empty
// string on failure, in both cases after this method has returned; if the panel is destroyed in
// the meantime, it is not called at all.
void TpzWebbrow::SaveAsHTML(const QString& FileName, std::function<void(const QString&)> pweiter)
{
    WebbrowProtokoll(QStringLiteral("save in ") + FileName);
    QWebEngineView* v = getWebbrowser1I();
    // Wraps the callback so that the paths below need not ask whether the caller supplied one.
    auto weiter = [pweiter](const QString& datei) {
        if (pweiter)
            pweiter(datei);
    };
    if (!v) {
        QMetaObject::invokeMethod(
            this, [weiter] { weiter(QString()); }, Qt::QueuedConnection);
        return;
    }
    WebbrowProtokoll(QStringLiteral("save ot") + FileName);
    // An empty address means that nothing has been loaded into the view yet, and saving would
    // produce a file without content.
    if (!v->page() || v->page()->url().isEmpty()) {
        ToMessages::instance().pzFehler(QStringLiteral("Document not loaded!"));
        QMetaObject::invokeMethod(
            this, [weiter] { weiter(QString()); }, Qt::QueuedConnection);
        return;
    }
    QPointer<TpzWebbrow> selbst(this);
    v->page()->toHtml([selbst, FileName, weiter](const QString& html) {
        if (!selbst || selbst->m_zerstoert)
            return;
        // The file is opened when the HTML has arrived and not earlier, so an existing file keeps
        // its content until there is something to replace it.
        QFile f(FileName);
        // Converted first because the check below compares bytes: an umlaut is one character in
        // the string but two bytes in UTF-8, so the length of html would not match.
        const QByteArray daten = html.toUtf8();
        // write may just fill a buffer, and a full disk then shows up at flush. Success needs all
        // three steps; after a failure the file can exist in part, so callers should go by the
        // name they receive and not by the file's presence.
        const bool ok = oeffneGeschuetzt(f, QIODevice::WriteOnly | QIODevice::Truncate)
            && f.write(daten) == daten.size() && f.flush();
        // Closed before the callback runs, so that the receiver can open or move the file at once.
        // Closing a file that failed to open does no harm.
        f.close();
        if (!ok)
            ToMessages::instance().pzFehler(QStringLiteral("SaveAs HTML fail!"));
        weiter(ok ? FileName : QString());
    });
}

// The address the main page really has, as opposed to the text in the address box. Empty when
// there is no view or page.
QUrl TpzWebbrow::SeitenUrl() const
{
    QWebEngineView* v = getWebbrowser1I();
    return v && v->page() ? v->page()->url() : QUrl();
}
