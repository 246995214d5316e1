// The five reference side lists of the second container form: prefixes (DXCC entities), IOTA
// islands, lighthouses, world and German places. Opening and closing for the map window, the
// show operations that put the chosen entry on the map with its information box (and, for an
// entity, its pictures and country page), and the place lists' edit state.
#include "app/container/Form2Bausteine.h"
#include "app/container/IKartenfenster.h"
#include "app/container/Tmv4containerform2.h"
#include "app/container/WebLinkHosts.h"
#include "base/GlobaleHelfer.h"
#include "base/ToStrings.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzMouseDBGrid.h"
#include "lists/KartenFensterHooks.h"
#include "lists/TDatenIOTABrowCtrl.h"
#include "lists/TDatenLighthouseBrowCtrl.h"
#include "lists/TDatenOrteDLBrowCtrl.h"
#include "lists/TDatenOrteDLFkt.h"
#include "lists/TDatenOrteWeltBrowCtrl.h"
#include "lists/TDatenOrteWeltFkt.h"
#include "lists/TDatenPrefixBrowCtrl.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "photos/TdbFoto.h"
#include "radio/TdbPrefix.h"
#include "refdata/TKarteDB.h"
#include "refdata/TdbIOTA.h"
#include "refdata/TdbOrte.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzMousePanel.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzPanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <vector>

using namespace Form2Bausteine;

namespace {

void weiss(QWidget* w)
{
    if (!w)
        return;
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
}

// The list panel's own frame parts: the side lists show only their rows.
void nurZeilen(TpzBrow* b)
{
    for (QWidget* w : { static_cast<QWidget*>(b->Closebutton), static_cast<QWidget*>(b->CaptionPanel),
             static_cast<QWidget*>(b->HeadPanel), static_cast<QWidget*>(b->FooterPanel) })
        if (w)
            w->hide();
}

const QString MalteserLand = QStringLiteral("Malteser-Ritterorden (Rom)   ( 1A )");

// Closing the island or the lighthouse list: the shown position and locators go with it, and the
// map draws normally again once the window has settled without the list.
void schliessePunktliste(IKartenfenster* host, TKarteallInterface* k, QWidget* panel)
{
    if (!host)
        return;
    host->WebWeg();
    if (k) {
        k->zeigeposition = false;
        k->_s6_zeigelocators.clear();
    }
    panel->hide();
    host->HideAll();
    QCoreApplication::processEvents();
    if (k)
        k->eZeichenmodus = eKarteZeichneModusNormal;
    host->panelrechtskarteResize();
}

} // namespace

// ---- building ----

void Tmv4containerform2::baueListenStreifen()
{
    const auto streifen = [this](TpzPanel* panel, const QString& name) {
        auto* s = benannt<TpzPanel>(panel, name);
        s->setFixedHeight(30);
        panel->layout()->addWidget(s);
        s->installEventFilter(this);
        return s;
    };
    const auto suche = [this](QWidget* p, const QString& feld, const QString& knopf, eSeitenliste l,
                           TpzEdit*& e, QToolButton*& b) {
        auto* bild = benannt<QLabel>(p, QStringLiteral("img") + feld);
        bild->setText(QStringLiteral("\u2315"));
        bild->setToolTip(Uebersetze(QStringLiteral("Schnellsuche")));
        bild->setGeometry(4, 4, 16, 22);
        e = benannt<TpzEdit>(p, feld);
        e->setGeometry(22, 4, 110, 22);
        b = benannt<QToolButton>(p, knopf);
        b->setText(QStringLiteral("x"));
        b->setGeometry(134, 4, 22, 22);
        connect(e, &QLineEdit::textChanged, this, [this, l] { SchnellsucheChange(l); });
        connect(b, &QToolButton::clicked, this, [this, l] { SchnellsucheLeeren(l); });
    };
    const auto knopf = [this](QWidget* p, const QString& name, const QString& text, int x,
                           void (Tmv4containerform2::*klick)()) {
        auto* b = benannt<TpzBitBtn>(p, name);
        b->setText(Uebersetze(text));
        // As wide as its caption needs, never narrower than the short ones.
        b->setGeometry(x, 4, std::max(44, b->fontMetrics().horizontalAdvance(b->text()) + 12), 22);
        connect(b, &QPushButton::clicked, this, [this, klick] { (this->*klick)(); });
        return b;
    };

    // The prefix list: its quick search above the rows, the close button in the button row.
    Panel1 = benannt<TpzPanel>(PanelPrefix, QStringLiteral("Panel1"));
    Panel1->setFixedHeight(30);
    static_cast<QVBoxLayout*>(PanelPrefix->layout())->insertWidget(0, Panel1);
    lDXCCLand = benannt<QLabel>(Panel1, QStringLiteral("lDXCCLand"));
    lDXCCLand->setText(Uebersetze(QStringLiteral("DXCC / Land")));
    lDXCCLand->setGeometry(160, 4, 100, 22);
    suche(Panel1, QStringLiteral("eDXCCschnellsuche"), QStringLiteral("btnDXCCcloseschnellsuche"),
        eSeitenliste::Prefix, eDXCCschnellsuche, btnDXCCcloseschnellsuche);
    btndxccschliessen = knopf(panelprefixuntenbuttons, QStringLiteral("btndxccschliessen"),
        QStringLiteral("Liste schliessen"), 4, &Tmv4containerform2::BrowPrefixCloseBtnClick);
    btndxccschliessen->resize(110, 22);

    panelIOTAunten = streifen(PanelIOTA, QStringLiteral("panelIOTAunten"));
    suche(panelIOTAunten, QStringLiteral("eIOTAschnellsuche"), QStringLiteral("btnIOTAcloseschnellsuche"),
        eSeitenliste::IOTA, eIOTAschnellsuche, btnIOTAcloseschnellsuche);
    btniotaschliessen = knopf(panelIOTAunten, QStringLiteral("btniotaschliessen"),
        QStringLiteral("Liste schliessen"), 0, &Tmv4containerform2::BrowIOTACloseBtnClick);
    btniotaschliessen->resize(110, 22);

    panelLighthouseunten = streifen(panelLightHouse, QStringLiteral("panelLighthouseunten"));
    suche(panelLighthouseunten, QStringLiteral("eLighthouseschnellsuche"),
        QStringLiteral("btnLighthousecloseschnellsuche"), eSeitenliste::Lighthouse, eLighthouseschnellsuche,
        btnLighthousecloseschnellsuche);
    btnlighthouseschliessen = knopf(panelLighthouseunten, QStringLiteral("btnlighthouseschliessen"),
        QStringLiteral("Liste schliessen"), 0, &Tmv4containerform2::BrowLighthouseCloseBtnClick);
    btnlighthouseschliessen->resize(110, 22);

    panelOrteWeltUnten = streifen(panelOrteWelt, QStringLiteral("panelOrteWeltUnten"));
    suche(panelOrteWeltUnten, QStringLiteral("eOrteweltschnellsuche"),
        QStringLiteral("btnOrteWeltcloseschnellsuche"), eSeitenliste::OrteWelt, eOrteweltschnellsuche,
        btnOrteWeltcloseschnellsuche);
    btnOrteWeltneu = knopf(panelOrteWeltUnten, QStringLiteral("btnOrteWeltneu"), QStringLiteral("neu"), 160,
        &Tmv4containerform2::btnOrteWeltneuClick);
    btnOrteWeltLoeschen = knopf(panelOrteWeltUnten, QStringLiteral("btnOrteWeltLoeschen"),
        QStringLiteral("Lö."), 206, &Tmv4containerform2::btnOrteWeltLoeschenClick);
    btnOrteWeltaendern = knopf(panelOrteWeltUnten, QStringLiteral("btnOrteWeltaendern"),
        QStringLiteral("Änd."), 252, &Tmv4containerform2::SpeedButton2Click);
    btnOrteWeltEditieren = knopf(panelOrteWeltUnten, QStringLiteral("btnOrteWeltEditieren"),
        QStringLiteral("Editieren"), 160, &Tmv4containerform2::btnOrteWeltEditierenClick);
    btnOrteWeltschliessen = knopf(panelOrteWeltUnten, QStringLiteral("btnOrteWeltschliessen"),
        QStringLiteral("Liste schliessen"), 0, &Tmv4containerform2::BrowOrteWeltCloseBtnClick);
    btnOrteWeltschliessen->resize(110, 22);

    panelOrteDLUnten = streifen(panelOrteDL, QStringLiteral("panelOrteDLUnten"));
    suche(panelOrteDLUnten, QStringLiteral("eOrtedlschnellsuche"),
        QStringLiteral("btnOrteDLcloseschnellsuche"), eSeitenliste::OrteDL, eOrtedlschnellsuche,
        btnOrteDLcloseschnellsuche);
    btnOrteDLneu = knopf(panelOrteDLUnten, QStringLiteral("btnOrteDLneu"), QStringLiteral("neu"), 160,
        &Tmv4containerform2::btnOrteDLneuClick);
    btnOrteDLLoeschen = knopf(panelOrteDLUnten, QStringLiteral("btnOrteDLLoeschen"), QStringLiteral("Lö."),
        206, &Tmv4containerform2::btnOrteDLLoeschenClick);
    btnOrteDLAendern = knopf(panelOrteDLUnten, QStringLiteral("btnOrteDLAendern"), QStringLiteral("Änd."),
        252, &Tmv4containerform2::SpeedButton11Click);
    btnOrteDLEditieren = knopf(panelOrteDLUnten, QStringLiteral("btnOrteDLEditieren"),
        QStringLiteral("Editieren"), 160, &Tmv4containerform2::btnOrteDLEditierenClick);
    btnOrteDLschliessen = knopf(panelOrteDLUnten, QStringLiteral("btnOrteDLschliessen"),
        QStringLiteral("Liste schliessen"), 0, &Tmv4containerform2::BrowOrteDLCloseBtnClick);
    btnOrteDLschliessen->resize(110, 22);
    for (QWidget* w : { static_cast<QWidget*>(btnOrteWeltneu), static_cast<QWidget*>(btnOrteWeltLoeschen),
             static_cast<QWidget*>(btnOrteWeltaendern), static_cast<QWidget*>(btnOrteDLneu),
             static_cast<QWidget*>(btnOrteDLLoeschen), static_cast<QWidget*>(btnOrteDLAendern) })
        w->hide();
}

void Tmv4containerform2::bindeListenEreignisse()
{
    // The panels ask their grid controllers, made later by the creation step, for rows,
    // headings, sort entries and keys; without a controller they keep their own defaults.
    const auto binde = [](TpzBrow* b, auto ctrl) {
        b->OnBuildRow = [ctrl](RowRec& RR) {
            if (TDatenBrowCtrl* c = ctrl())
                c->DoBrowBuildRow(RR);
        };
        b->OnSetHeaderFooter = [ctrl] {
            if (TDatenBrowCtrl* c = ctrl())
                c->DoBrowSetHeaderFooter();
        };
        b->OnInitSortList = [ctrl] {
            if (TDatenBrowCtrl* c = ctrl())
                c->DoBrowInitSortList();
        };
        b->OnSortList2Key = [ctrl](int i, TKeyStr& l, TKeyStr& h) {
            if (i < 0)
                return 0;
            TDatenBrowCtrl* c = ctrl();
            return c ? c->DoBrowSortList2Key(i, l, h) : 1;
        };
    };
    binde(BrowIOTA, [this]() -> TDatenBrowCtrl* { return IOTABrowCtrl.get(); });
    binde(browLighthouse, [this]() -> TDatenBrowCtrl* { return LighthouseBrowCtrl.get(); });
    binde(BrowPrefix, [this]() -> TDatenBrowCtrl* { return PrefixBrowCtrl.get(); });
    binde(browOrteWelt, [this]() -> TDatenBrowCtrl* { return OrteWeltBrowCtrl.get(); });
    binde(browOrteDL, [this]() -> TDatenBrowCtrl* { return OrteDLBrowCtrl.get(); });
    BrowPrefix->OnSortList2Key
        = [this](int i, TKeyStr& l, TKeyStr& h) { return i < 0 ? 0 : BrowPrefixSortList2Key(i, l, h); };
    BrowPrefix->OnSuchFeld2KeyStr = [this] { return BrowPrefixSuchFeld2KeyStr(); };
    browOrteWelt->OnSuchFeld2KeyStr = [this] { return browOrteWeltSuchFeld2KeyStr(); };
    browOrteDL->OnSuchFeld2KeyStr = [this] { return browOrteDLSuchFeld2KeyStr(); };

    const auto sprung = [](TpzBrow* b, std::function<void()> f) {
        b->OnBrowDoppelKlick = f;
        b->OnBrowEnter = f;
    };
    sprung(BrowPrefix, [this] { BrowPrefixBrowDoppelKlick(); });
    sprung(BrowIOTA, [this] { BrowIOTABrowDoppelKlick(); });
    sprung(browLighthouse, [this] { browLighthouseBrowDoppelKlick(); });
    sprung(browOrteWelt, [this] { browOrteWeltBrowDoppelKlick(); });
    sprung(browOrteDL, [this] { browOrteDLBrowDoppelKlick(); });
    // The place lists delete only through their own buttons.
    browOrteWelt->OnBefore_Loesch = [] { return false; };
    browOrteDL->OnBefore_Loesch = [] { return false; };

    for (eSeitenliste l : { eSeitenliste::IOTA, eSeitenliste::Lighthouse, eSeitenliste::Prefix,
             eSeitenliste::OrteWelt, eSeitenliste::OrteDL }) {
        liste(l)->SetAfterScroll([this, l](TpzBrow*) { BrowAfterScroll(l); });
        connect(scrollTimer(l), &QTimer::timeout, this, [this, l] { ScrollTimer(l); });
        // A click on the row the list stands on changes no row, yet the user picked it.
        if (TpzBrowDBGridCtrl* g = liste(l)->BrowDBGridCtrl.get(); g && g->DBControl)
            connect(g->DBControl, &QAbstractItemView::clicked, this, [this, l] { ZeileGewaehlt(l); });
    }
}

namespace {

// The members of one side list, by the list's number (the order of eSeitenliste).
struct SeitenlisteTeile
{
    TpzBrow* Tmv4containerform2::*liste;
    TpzEdit* Tmv4containerform2::*schnellsuche;
    QTimer* Tmv4containerform2::*scrollTimer;
};

constexpr SeitenlisteTeile Seitenlisten[] = {
    { &Tmv4containerform2::BrowIOTA, &Tmv4containerform2::eIOTAschnellsuche,
        &Tmv4containerform2::timerIOTAScroll },
    { &Tmv4containerform2::browLighthouse, &Tmv4containerform2::eLighthouseschnellsuche,
        &Tmv4containerform2::timerLighthouseScroll },
    { &Tmv4containerform2::BrowPrefix, &Tmv4containerform2::eDXCCschnellsuche,
        &Tmv4containerform2::timerPrefixScroll },
    { &Tmv4containerform2::browOrteWelt, &Tmv4containerform2::eOrteweltschnellsuche,
        &Tmv4containerform2::timerOrteWeltScroll },
    { &Tmv4containerform2::browOrteDL, &Tmv4containerform2::eOrtedlschnellsuche,
        &Tmv4containerform2::timerOrteDLScroll },
};
static_assert(std::size(Seitenlisten) == size_t(eSeitenliste::OrteDL) + 1);

} // namespace

TpzBrow* Tmv4containerform2::liste(eSeitenliste l) const
{
    return this->*Seitenlisten[size_t(l)].liste;
}

TpzEdit* Tmv4containerform2::schnellsuchFeld(eSeitenliste l) const
{
    return this->*Seitenlisten[size_t(l)].schnellsuche;
}

QTimer* Tmv4containerform2::scrollTimer(eSeitenliste l) const
{
    return this->*Seitenlisten[size_t(l)].scrollTimer;
}

void Tmv4containerform2::schliessknopfUntenRechts(QWidget* streifen, QWidget* knopf)
{
    if (streifen && knopf)
        knopf->move(streifen->contentsRect().width() - knopf->width(),
            streifen->contentsRect().height() - knopf->height());
}

// A bottom strip in rows: the quick search first, then the edit buttons that are shown, then
// the close button in the bottom right corner. A part that does not fit beside the one before it
// starts a new row and the strip grows to hold every row, so at no width of the list column does
// one button lie under another.
void Tmv4containerform2::streifenAnordnen(QObject* o)
{
    struct Streifen
    {
        TpzPanel* streifen;
        TpzEdit* suche;
        QToolButton* leeren;
        std::vector<QWidget*> knoepfe;
        TpzBitBtn* schliessen;
    };
    const Streifen alle[] = {
        { panelIOTAunten, eIOTAschnellsuche, btnIOTAcloseschnellsuche, {}, btniotaschliessen },
        { panelLighthouseunten, eLighthouseschnellsuche, btnLighthousecloseschnellsuche, {},
            btnlighthouseschliessen },
        { panelOrteWeltUnten, eOrteweltschnellsuche, btnOrteWeltcloseschnellsuche,
            { btnOrteWeltEditieren, btnOrteWeltneu, btnOrteWeltLoeschen, btnOrteWeltaendern },
            btnOrteWeltschliessen },
        { panelOrteDLUnten, eOrtedlschnellsuche, btnOrteDLcloseschnellsuche,
            { btnOrteDLEditieren, btnOrteDLneu, btnOrteDLLoeschen, btnOrteDLAendern }, btnOrteDLschliessen },
    };
    const Streifen* s = nullptr;
    for (const Streifen& a : alle)
        if (a.streifen && a.streifen == o)
            s = &a;
    if (!s || !s->suche || !s->leeren || !s->schliessen)
        return;
    constexpr int Rand = 4, Hoehe = 22, Zeile = Hoehe + Rand, Bild = 16, Luecke = 2;
    const int breite = s->streifen->contentsRect().width();
    // The search picture, field and clear button as one piece, the field narrowed to the strip.
    const int feld = std::clamp(breite - 2 * Rand - Bild - Luecke - Luecke - Hoehe, 40, 110);
    if (QWidget* bild = s->streifen->findChild<QWidget*>(
            QStringLiteral("img") + s->suche->objectName(), Qt::FindDirectChildrenOnly))
        bild->setGeometry(Rand, Rand, Bild, Hoehe);
    s->suche->setGeometry(Rand + Bild + Luecke, Rand, feld, Hoehe);
    s->leeren->setGeometry(s->suche->geometry().right() + 1 + Luecke, Rand, Hoehe, Hoehe);
    int x = s->leeren->geometry().right() + 1 + Rand;
    int zeile = 0;
    for (QWidget* k : s->knoepfe) {
        if (!k || k->isHidden())
            continue;
        if (x > Rand && x + k->width() > breite) {
            ++zeile;
            x = Rand;
        }
        k->move(x, Rand + zeile * Zeile);
        x += k->width() + Luecke;
    }
    if (x > Rand && x + s->schliessen->width() > breite)
        ++zeile;
    s->streifen->setFixedHeight(Rand + (zeile + 1) * Zeile);
    schliessknopfUntenRechts(s->streifen, s->schliessen);
}

void Tmv4containerform2::listeAktualisieren(TpzBrow* b)
{
    b->SetAndUpdateBrowser(0, eBrowRefExakt, true);
}

// ---- prefixes, IOTA islands, lighthouses: opening and closing ----

void Tmv4containerform2::listeOeffnen(eSeitenliste l)
{
    TpzBrow* b = liste(l);
    QWidget* panel = l == eSeitenliste::Prefix ? static_cast<QWidget*>(PanelPrefix)
        : l == eSeitenliste::IOTA              ? static_cast<QWidget*>(PanelIOTA)
                                               : static_cast<QWidget*>(panelLightHouse);
    if (l == eSeitenliste::Prefix)
        eDXCCschnellsuche->clear();
    weiss(b);
    if (l == eSeitenliste::IOTA)
        weiss(panelIOTAunten);
    if (l == eSeitenliste::Lighthouse)
        weiss(panelLighthouseunten);
    panel->show();
    b->OnBrowCloseBtnKlick = [this, l](QWidget*) {
        if (l == eSeitenliste::Prefix)
            BrowPrefixCloseBtnClick();
        else if (l == eSeitenliste::IOTA)
            BrowIOTACloseBtnClick();
        else
            BrowLighthouseCloseBtnClick();
    };
    if (l == eSeitenliste::Prefix)
        b->OnBrowSuchfeldEnter = [this] { BrowPrefixSuchfeldEnter(); };
    nurZeilen(b);
    if (l == eSeitenliste::Prefix) {
        eDXCCschnellsuche->clear();
        b->SetFDFilter(QString(), true);
    }
    listeAktualisieren(b);
}

void Tmv4containerform2::MenueDXCCOpen()
{
    listeOeffnen(eSeitenliste::Prefix);
}

void Tmv4containerform2::MenueIOTAOpen()
{
    listeOeffnen(eSeitenliste::IOTA);
}

void Tmv4containerform2::MenueLighthouseOpen()
{
    listeOeffnen(eSeitenliste::Lighthouse);
}

bool Tmv4containerform2::listeCheckClose(eSeitenliste l, bool closebtn)
{
    TpzBrow* b = liste(l);
    TDatenBrowCtrl* ctrl = nullptr;
    QWidget* panel = nullptr;
    void (Tmv4containerform2::*schliessen)() = nullptr;
    switch (l) {
    case eSeitenliste::IOTA:
        ctrl = IOTABrowCtrl.get();
        panel = PanelIOTA;
        schliessen = &Tmv4containerform2::BrowIOTACloseBtnClick;
        break;
    case eSeitenliste::Lighthouse:
        ctrl = LighthouseBrowCtrl.get();
        panel = panelLightHouse;
        schliessen = &Tmv4containerform2::BrowLighthouseCloseBtnClick;
        break;
    case eSeitenliste::Prefix:
        ctrl = PrefixBrowCtrl.get();
        panel = PanelPrefix;
        schliessen = &Tmv4containerform2::BrowPrefixCloseBtnClick;
        break;
    case eSeitenliste::OrteWelt:
        ctrl = OrteWeltBrowCtrl.get();
        panel = panelOrteWelt;
        schliessen = &Tmv4containerform2::BrowOrteWeltCloseBtnClick;
        break;
    case eSeitenliste::OrteDL:
        ctrl = OrteDLBrowCtrl.get();
        panel = panelOrteDL;
        schliessen = &Tmv4containerform2::BrowOrteDLCloseBtnClick;
        break;
    }
    // The first use of a list loads its rows.
    if (b->Datenzugriff_gesperrt) {
        b->Datenzugriff_gesperrt = false;
        if (ctrl)
            ctrl->UpdateBrow();
    }
    if (closebtn && !panel->isHidden()) {
        (this->*schliessen)();
        return true;
    }
    return false;
}

bool Tmv4containerform2::MenueDXCCCheckClose(bool closebtn)
{
    return listeCheckClose(eSeitenliste::Prefix, closebtn);
}

bool Tmv4containerform2::MenueIOTACheckClose(bool closebtn)
{
    return listeCheckClose(eSeitenliste::IOTA, closebtn);
}

bool Tmv4containerform2::MenueLighthouseCheckClose(bool closebtn)
{
    return listeCheckClose(eSeitenliste::Lighthouse, closebtn);
}

void Tmv4containerform2::BrowPrefixCloseBtnClick()
{
    if (!m_host)
        return;
    m_host->WebWeg();
    eDXCCschnellsuche->clear();
    PanelPrefix->hide();
    m_host->HideAll();
    QCoreApplication::processEvents();
    if (TKarteallInterface* k = karte()) {
        MV4ContainerFkt.resetKartePos(k);
        k->eZeichenmodus = eKarteZeichneModusNormal;
    }
    m_host->panelrechtskarteResize();
}

void Tmv4containerform2::BrowIOTACloseBtnClick()
{
    schliessePunktliste(m_host, karte(), PanelIOTA);
}

void Tmv4containerform2::BrowLighthouseCloseBtnClick()
{
    schliessePunktliste(m_host, karte(), panelLightHouse);
}

// ---- the prefix list's keys and search ----

int Tmv4containerform2::BrowPrefixSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey)
{
    if (!PrefixBrowCtrl)
        return 1;
    const int key = PrefixBrowCtrl->DoBrowSortList2Key(i, LKey, HKey);
    // The low key goes through the key conversion once more: every byte after its length is
    // cleared.
    LKey = ToStrings.Str2KeyStr(ToStrings.KeyStr2Str(LKey));
    return key;
}

TKeyStr Tmv4containerform2::BrowPrefixSuchFeld2KeyStr()
{
    TKeyStr r = ToStrings.Str2KeyStr(QString());
    if (PrefixBrowCtrl)
        r = PrefixBrowCtrl->DoBrowSuchFeld2KeyStr();
    return r;
}

void Tmv4containerform2::BrowPrefixSuchfeldEnter()
{
    TKarteallInterface* k = karte();
    if (!k)
        return;
    bool mitAktuellerZeile = true;
    qint64 ref = -1;
    const QString t = BrowPrefix->eSuchFeld ? BrowPrefix->eSuchFeld->text().trimmed() : QString();
    if (BrowPrefix->GetCurrentKeyNr() == 14 && !t.isEmpty()) {
        TdbPrefix p(ePrefix, eTreiberSQLite);
        if (p.FindeDXCC(t.toUpper(), true) != 0 && p.FindePrefixHeute(t.toUpper(), false) != 0)
            return;
        k->KartePrefix = p.GetRecPrefix();
        if (BrowPrefix->GetCurrentKeyNr() == 14) {
            mitAktuellerZeile = p.FindeDXCC(k->KartePrefix.DXCC().trimmed(), true) == 0;
            if (mitAktuellerZeile) {
                k->KartePrefix = p.GetRecPrefix();
                ref = p.getWorkRefNr();
                BrowPrefix->SetAndUpdateBrowser(ref, eBrowRefExakt, true);
            }
        }
    }
    BrowPrefixEnter(mitAktuellerZeile, ref);
}

void Tmv4containerform2::AnpassungPrefixliste(TdbPrefix* dbPrefix)
{
    eDXCCschnellsuche->clear();
    if (PanelPrefix->isHidden() && m_host) {
        m_host->HideAll();
        m_host->MenueDXCCClick();
    }
    if (dbPrefix) {
        BrowPrefix->SetAndUpdateBrowser(dbPrefix->getWorkRefNr(), eBrowRefExakt, true);
        BrowPrefixBrowDoppelKlick();
    }
}

void Tmv4containerform2::BrowPrefixBrowDoppelKlick()
{
    // Shown now: the jump the row change before it started would only show it again (and take
    // the page the user opened meanwhile away).
    timerPrefixScroll->stop();
    BrowPrefixEnter(true, -1);
}

// ---- show a DXCC entity ----

QUrl Tmv4containerform2::Landseite(const Tlip_Array& li)
{
    QString artikel;
    const QString info = li[15];
    if (!info.isEmpty()) {
        QString t = info;
        const int dp = t.indexOf(u':');
        if (dp >= 0)
            t = t.mid(dp + 1);
        t = t.trimmed();
        const int sl = t.lastIndexOf(u'/');
        if (sl >= 0)
            t = t.mid(sl + 1);
        // A link may carry the name encoded already; it is encoded exactly once below.
        artikel = QUrl::fromPercentEncoding(t.toUtf8());
    } else if (li[2] != MalteserLand) {
        const int k = li[2].indexOf(u'(');
        artikel = k >= 0 ? li[2].left(k).trimmed() : QString();
        if (artikel.isEmpty())
            return {};
    } else {
        return {};
    }
    return QUrl::fromEncoded(WebLinkHosts::LexikonArtikel().toUtf8() + QUrl::toPercentEncoding(artikel));
}

void Tmv4containerform2::zeigePrefixBilder(int adif)
{
    auto fotos = std::make_unique<TdbFoto>(eFotoListe, QString(), eTreiberSQLite);
    fotos->ErstelleListeDXCC(adif);
    m_host->setDBFPrefixListe(std::move(fotos));
    ListViewPrefix->clear();
    if (TdbFoto* f = m_host->DBFPrefixListe())
        f->ErstelleListView(ListViewPrefix, IKartenfenster::imgPrefixliste,
            IKartenfenster::imgPrefixlisteklein, true, QString(), true, false);
    const bool bilder = ListViewPrefix->count() > 0;
    ListViewPrefix->setVisible(bilder);
    Splitter1->setVisible(bilder);
    panelPrefixUntenUG->setFixedHeight(bilder ? 200 : panelprefixuntenbuttons->height());
}

void Tmv4containerform2::zeigeLandseiteFuer(const Tlip_Array& li)
{
    m_host->setSeiteSichtbar(eKartenSeite::Landinfo, false);
    const auto zeige = [this](const char* name, bool an) {
        if (QWidget* w = m_host->kontrolle(QString::fromLatin1(name)))
            w->setVisible(an);
    };
    zeige("pweballe", false);
    const QUrl url = Landseite(li);
    zeige("panelwebmv6", false);
    m_host->setPanelwebmv6vis(false);
    if (url.isEmpty())
        return;
    m_host->setSeiteSichtbar(eKartenSeite::Karte, false);
    m_host->setSeiteSichtbar(eKartenSeite::Landinfo, false);
    zeige("panelwebmv6", true);
    m_host->setPanelwebmv6vis(true);
    for (const char* n : { "pweballe", "pweb1", "pweb2", "pweb3", "pweb4" })
        zeige(n, false);
    zeige("pweblandinfo", true);
    m_host->positionpanelwebmv6();
    if (zeigeLandseite)
        zeigeLandseite(url);
}

void Tmv4containerform2::BrowPrefixEnter(bool mitAktuellerZeile, qint64 PrefixRef)
{
    trace(QStringLiteral("BrowPrefixEnter in"));
    const auto aus = qScopeGuard([] { trace(QStringLiteral("BrowPrefixEnter out")); });
    TKarteallInterface* k = karte();
    if (!m_host || !k)
        return;
    if (QWidget* p = m_host->kontrolle(QStringLiteral("panelwebmv6")))
        p->hide();
    m_host->setAktiveSeite(eKartenSeite::Karte);
    if (inprefix)
        return;
    inprefix = true;
    const auto frei = qScopeGuard([this] { inprefix = false; });
    // The box goes with its arrow: a pick that shows nothing (no row, no record) leaves no arrow
    // pointing from nowhere.
    SchliesseInfobox(true);
    if (QWidget* bild = k->_GetKarteImage(); bild && bild->isHidden())
        bild->show();
    qint64 ref = PrefixRef;
    if (mitAktuellerZeile) {
        if (!BrowPrefix->iAktueller())
            return;
        ref = BrowPrefix->GetCurrentDatRef();
    }
    Tlip_Array li {};
    if (ref <= 0 || !MV4ContainerFkt.GetPrefix_und_Landinfo(k, int(ref), li))
        return;
    const QString dxcc = k->KartePrefix.DXCC().trimmed();
    m_host->SetBtnWeltDL(dxcc != u"DL");
    k->resetzoomfaktor();
    k->_SetPositionLocDXCCIOTA(QString(), dxcc, QString(), false, 0);
    zeichneallewj();
    // Germany is shown on its own map, but with its box, pictures and page like every other
    // entity: without them the previous entity's pictures stayed beside it.
    zeigeInfobox(
        300,
        [&](TInfoBild& tbtext, int pkw) {
            double anz = 0;
            MV4ContainerFkt.ErstelleTextbitmapPrefix(tbtext, li, anz, pkw, skalWidget());
            return anz;
        },
        QStringLiteral("Landinfo"), 0, true, true);
    if (tilandinfo)
        tilandinfo->setProperty("tag", int(k->KartePrefix.ADIFNr()));
    zeigePrefixBilder(k->KartePrefix.ADIFNr());
    zeigeLandseiteFuer(li);
}

// ---- show an IOTA island or a lighthouse ----

void Tmv4containerform2::BrowIOTABrowDoppelKlick()
{
    timerIOTAScroll->stop();
    TKarteallInterface* k = karte();
    if (!m_host || !k)
        return;
    if (QWidget* p = m_host->kontrolle(QStringLiteral("panelwebmv6")))
        p->hide();
    if (!BrowIOTA->iAktueller() || iniota)
        return;
    iniota = true;
    const auto frei = qScopeGuard([this] { iniota = false; });
    TdbIOTA db(eIOTAStd, eTreiberSQLite, eDBFlushNein);
    if (!db.reloadRef(BrowIOTA->GetCurrentDatRef()))
        return;
    const QString nr = db.Nr().trimmed();
    if (nr.startsWith(QStringLiteral("LH")))
        return;
    if (k->czeichneDL())
        m_host->SetBtnWeltDL(true);
    k->zeigeposition = false;
    k->_s6_zeigelocators.clear();
    k->KartePrefix = TPrefix {};
    k->LandAbgrenzung = MinMaxRec {};
    if (nr.size() == 5 || nr.size() == 6) {
        // The group's rectangle (or point) from the coordinate table, when it has one.
        std::optional<TIOTAEcken> ecken;
        TdbIOTA koord(eIOTAKoord, eTreiberSQLite, eDBFlushNein);
        if (koord.FindeNr(nr)) {
            ecken = TIOTAEcken { nr, koord.x1(), koord.y1(), koord.x2(), koord.y2() };
            MV4ContainerFkt.weblongitude = -float(koord.x1());
            MV4ContainerFkt.weblatitude = -float(koord.y1());
        }
        k->_SetPositionLocDXCCIOTA(QString(), QString(), nr, true, 0, ecken);
        zeichneallewj();
    }
    zeigeInfobox(
        280,
        [&](TInfoBild& tbtext, int pkw) {
            double anz = 0;
            MV4ContainerFkt.ErstelleTextBitmapIOTA(tbtext, db, anz, pkw, skalWidget());
            return anz;
        },
        QStringLiteral("IOTA"), 0, true, true);
    k->d_zeigePositionLatitude = 0;
    k->d_zeigePositionLongitude = 0;
}

void Tmv4containerform2::browLighthouseBrowDoppelKlick()
{
    timerLighthouseScroll->stop();
    TKarteallInterface* k = karte();
    if (!m_host || !k)
        return;
    if (QWidget* p = m_host->kontrolle(QStringLiteral("panelwebmv6")))
        p->hide();
    if (!browLighthouse->iAktueller() || inlighthouse)
        return;
    inlighthouse = true;
    const auto frei = qScopeGuard([this] { inlighthouse = false; });
    TdbOrte db(eLighthouse, eTreiberSQLite);
    if (!db.reloadRef(browLighthouse->GetCurrentDatRef()))
        return;
    k->zeigeposition = false;
    k->_s6_zeigelocators.clear();
    k->LandAbgrenzung = MinMaxRec {};
    const double lon = db.Longitude();
    const double lat = db.Latitude();
    if (lon != 0 && lat != 0) {
        k->SetPosition(float(lon), float(lat), true, true, true);
        MV4ContainerFkt.weblongitude = -float(lon);
        MV4ContainerFkt.weblatitude = -float(lat);
        k->KartePrefix = TPrefix {};
        zeichneallewj();
        int x = 0, y = 0;
        k->longlat2xiyi(float(lon), float(lat), x, y);
        QWidget* bild = k->_GetKarteImage();
        const QPoint bildPos = bild ? bild->pos() : QPoint();
        QWidget* turm = m_host->kontrolle(QStringLiteral("leuchtturmimage2"));
        if (turm) {
            turm->move(bildPos.x() + x, bildPos.y() + y - turm->height());
            turm->show();
        }
        QWidget* owner = turm ? turm->parentWidget() : k->GetOwner();
        if (QLabel* l = k->LeuchtturmLabel(owner)) {
            l->setObjectName(QStringLiteral("leuchtturmlabel"));
            l->setText(db.Nummer().trimmed() + u' ' + db.Name().trimmed() + u' ' + db.DXCC().trimmed() + u' '
                + db.IOTAnr().trimmed());
            l->setAutoFillBackground(true);
            l->setStyleSheet(QStringLiteral("color: red; background: white;"));
            l->adjustSize();
            const int top = turm ? turm->y() + turm->height() / 2 - l->height() / 2 : bildPos.y() + y;
            const int left = turm ? turm->x() + turm->width() : bildPos.x() + x;
            l->move(left, top);
            l->show();
            l->raise();
        }
    } else {
        TdbPrefix p(ePrefix, eTreiberSQLite);
        if (p.FindePrefixHeute(db.DXCC().trimmed(), false) == 0) {
            k->KartePrefix = p.GetRecPrefix();
            k->_SetPositionLocDXCCIOTA(QString(), k->KartePrefix.DXCC().trimmed(), QString(), false, 0);
            MV4ContainerFkt.webloc = k->KartePrefix.LOC().trimmed();
            MV4ContainerFkt.webprefix = db.DXCC().trimmed();
            zeichneallewj();
        }
    }
    zeigeInfobox(
        250,
        [&](TInfoBild& tbtext, int pkw) {
            double anz = 0;
            MV4ContainerFkt.ErstelleTextBitmapLighthouse(tbtext, db, anz, pkw, skalWidget());
            return anz;
        },
        QStringLiteral("Lighthouse"), 0, true, true);
    k->d_zeigePositionLatitude = 0;
    k->d_zeigePositionLongitude = 0;
}

// ---- place lists ----

bool Tmv4containerform2::MenueOrteWeltCheckClose(bool closebtn)
{
    return listeCheckClose(eSeitenliste::OrteWelt, closebtn);
}

bool Tmv4containerform2::MenueOrteDLCheckClose(bool closebtn)
{
    return listeCheckClose(eSeitenliste::OrteDL, closebtn);
}

void Tmv4containerform2::ortListeOeffnen(bool welt)
{
    TpzPanel* panel = welt ? panelOrteWelt : panelOrteDL;
    TpzBrow* b = welt ? browOrteWelt : browOrteDL;
    weiss(welt ? panelOrteWeltUnten : panelOrteDLUnten);
    weiss(panel);
    panel->show();
    ortEditieren(welt, false);
    b->OnBrowCloseBtnKlick = [this, welt](QWidget*) {
        if (welt)
            BrowOrteWeltCloseBtnClick();
        else
            BrowOrteDLCloseBtnClick();
    };
    nurZeilen(b);
    // The list opens unfiltered on its former record.
    (welt ? eOrteweltschnellsuche : eOrtedlschnellsuche)->clear();
    b->SetFDFilter(QString(), true);
    listeAktualisieren(b);
    (welt ? orteweltgeaendert : ortedlgeaendert) = false;
}

void Tmv4containerform2::MenueOrteWeltOpen()
{
    ortListeOeffnen(true);
}

void Tmv4containerform2::MenueOrteDLOpen()
{
    ortListeOeffnen(false);
}

void Tmv4containerform2::BrowOrteWeltCloseBtnClick()
{
    panelOrteWelt->hide();
    if (m_host)
        m_host->BrowClose();
}

void Tmv4containerform2::BrowOrteDLCloseBtnClick()
{
    panelOrteDL->hide();
    if (m_host)
        m_host->BrowClose();
}

void Tmv4containerform2::ortJump(bool welt)
{
    (welt ? timerOrteWeltScroll : timerOrteDLScroll)->stop();
    TpzBrow* b = welt ? browOrteWelt : browOrteDL;
    bool& in = welt ? inortewelt : inortedl;
    if (!b->iAktueller() || in)
        return;
    in = true;
    const auto frei = qScopeGuard([&in] { in = false; });
    TKarteallInterface* k = karte();
    if (!m_host || !k)
        return;
    TdbOrte db(welt ? eOrteWelt2 : eOrteDL2, eTreiberSQLite);
    if (!db.reloadRef(b->GetCurrentDatRef()))
        return;
    const float lon = float(db.Longitude());
    const float lat = float(db.Latitude());
    k->SetPosition(lon, lat, true, true, true);
    MV4ContainerFkt.weblongitude = -lon;
    MV4ContainerFkt.weblatitude = -lat;
    zeichneallewj();
    zeigeInfobox(
        200,
        [&](TInfoBild& tbtext, int pkw) {
            double anz = 0;
            if (welt)
                MV4ContainerFkt.ErstelleTextBitmapOrteWelt(tbtext, db, anz, pkw, skalWidget());
            else
                MV4ContainerFkt.ErstelleTextBitmapOrteDL(tbtext, db, anz, pkw, skalWidget());
            return anz;
        },
        QStringLiteral("Ort"), 0, false, true);
}

void Tmv4containerform2::browOrteWeltBrowDoppelKlick()
{
    ortJump(true);
}

void Tmv4containerform2::browOrteDLBrowDoppelKlick()
{
    ortJump(false);
}

void Tmv4containerform2::ortEditieren(bool welt, bool an)
{
    (welt ? btnOrteWeltEditieren : btnOrteDLEditieren)->setVisible(!an);
    (welt ? btnOrteWeltLoeschen : btnOrteDLLoeschen)->setVisible(an);
    (welt ? btnOrteWeltneu : btnOrteDLneu)->setVisible(an);
    (welt ? btnOrteWeltaendern : btnOrteDLAendern)->setVisible(an);
    streifenAnordnen(welt ? panelOrteWeltUnten : panelOrteDLUnten);
}

void Tmv4containerform2::btnOrteWeltEditierenClick()
{
    ortEditieren(true, true);
}

void Tmv4containerform2::btnOrteDLEditierenClick()
{
    ortEditieren(false, true);
}

void Tmv4containerform2::btnOrteWeltneuClick()
{
    warteaufOrteWeltneu = true;
    if (TKarteallInterface* k = karte())
        if (QWidget* bild = k->_GetKarteImage())
            bild->setCursor(Qt::UpArrowCursor);
}

void Tmv4containerform2::btnOrteDLneuClick()
{
    warteaufOrteDLneu = true;
    if (TKarteallInterface* k = karte())
        if (QWidget* bild = k->_GetKarteImage())
            bild->setCursor(Qt::UpArrowCursor);
}

bool Tmv4containerform2::NeuerOrtBeiKlick(int x, int y)
{
    if (!warteaufOrteWeltneu && !warteaufOrteDLneu)
        return false;
    const bool welt = warteaufOrteWeltneu;
    (welt ? warteaufOrteWeltneu : warteaufOrteDLneu) = false;
    if (welt)
        DatenOrteWeltFkt().Neu(this, OrteWeltBrowCtrl.get(), x, y);
    else
        DatenOrteDLFkt().Neu(this, OrteDLBrowCtrl.get(), x, y);
    return true;
}

bool Tmv4containerform2::OrteBearbeitbar(bool welt) const
{
    const TpzPanel* panel = welt ? panelOrteWelt : panelOrteDL;
    const TpzBitBtn* editieren = welt ? btnOrteWeltEditieren : btnOrteDLEditieren;
    return !panel->isHidden() && editieren->isHidden();
}

void Tmv4containerform2::ZeigeOrt(bool welt, qint64 ref)
{
    (welt ? browOrteWelt : browOrteDL)->SetAndUpdateBrowser(ref, eBrowRefExakt, true);
}

void Tmv4containerform2::SpeedButton2Click()
{
    DatenOrteWeltFkt().Aendern(this, OrteWeltBrowCtrl.get(), -1);
}

void Tmv4containerform2::SpeedButton11Click()
{
    DatenOrteDLFkt().Aendern(this, OrteDLBrowCtrl.get(), -1);
}

void Tmv4containerform2::btnOrteDLLoeschenClick()
{
    if (!browOrteDL->iAktueller())
        return;
    {
        TdbOrte db(eOrteDL2, eTreiberSQLite);
        if (!db.reloadRef(browOrteDL->GetCurrentDatRef()) || !db.Loesche())
            return;
    }
    listeAktualisieren(browOrteDL);
    browOrteDL->UpdateBrowserScreen();
    panelOrteDL->update();
    // The map's place layers hold the deleted place until they are built again.
    const TKartenFensterHooks& h = KartenFensterHooks::hooks();
    if (h.InitMapOrte)
        h.InitMapOrte();
    else
        KarteDB().InitMapOrte();
    zeichneallewj();
}

void Tmv4containerform2::btnOrteWeltLoeschenClick()
{
    // The world list deletes through the data functions, which ask first.
    DatenOrteWeltFkt().Loeschen(this, OrteWeltBrowCtrl.get(), -1);
}
