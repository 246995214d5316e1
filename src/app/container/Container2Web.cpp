// The web tabs of the second container form: the country page, the "Call im Web" tab with its
// four template panels in a two-by-two splitter grid whose sizes are kept in the settings row,
// the four full-page browser tabs, the back buttons and the browser step after a page loaded.
#include "app/container/Form2Bausteine.h"
#include "app/container/Tmv4containerform2.h"
#include "app/container/WebLinkHosts.h"
#include "base/GlobaleHelfer.h"
#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "db/TdbSetup.h"
#include "map/TKarteallInterface.h"
#include "photos/TFotoFkt.h"
#include "photos/TdbFoto.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzPanel.h"
#include "web/IWebbrowPanel.h"
#include "web/TWebbrowModul.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Form2Bausteine;

namespace {

QWidget* platz(QWidget* parent, const QString& name)
{
    auto* w = benannt<QWidget>(parent, name);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

// The browser tab and the grid panel of template n (1 to 4).
eKartenSeite browserSeite(int n)
{
    static const eKartenSeite s[]
        = { eKartenSeite::Browser2, eKartenSeite::Browser3, eKartenSeite::Browser4, eKartenSeite::Browser5 };
    return s[n - 1];
}

QString& vorlage(int n)
{
    QString* v[]
        = { &MV4ContainerFkt.web1, &MV4ContainerFkt.web2, &MV4ContainerFkt.web3, &MV4ContainerFkt.web4 };
    return *v[n - 1];
}

// Keeps a web page's panel as large as the page the map window moves it onto: those pages have
// no layout, and a panel sized once to its page kept that size (the country page's browser used
// the top left 480 x 360 pixels of a larger page).
class FuelltSeite : public QObject
{
public:
    explicit FuelltSeite(QWidget* panel)
        : QObject(panel)
        , m_panel(panel)
    {
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_panel && e->type() == QEvent::ParentChange) {
            if (m_seite)
                m_seite->removeEventFilter(this);
            m_seite = m_panel->parentWidget();
            if (m_seite && !m_seite->layout()) {
                m_seite->installEventFilter(this);
                m_panel->setGeometry(m_seite->rect());
            } else {
                m_seite = nullptr;
            }
        } else if (o == m_seite && m_seite && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
            m_panel->setGeometry(m_seite->rect());
        }
        return false;
    }

private:
    QWidget* m_panel;
    QPointer<QWidget> m_seite;
};

} // namespace

void Tmv4containerform2::baueWebTabs()
{
    const auto zurueck = [this](QWidget* p, const QString& name) {
        auto* b = benannt<TpzBitBtn>(p, name);
        b->SetCaption(Uebersetze(QStringLiteral("Zurück zur Karte")));
        connect(b, &QPushButton::clicked, this, [this] { btnzurueckweb4Click(); });
        return b;
    };

    paneltablandinfo = benannt<TpzPanel>(pages2, QStringLiteral("paneltablandinfo"));
    auto* ll = new QVBoxLayout(paneltablandinfo);
    ll->setContentsMargins(0, 0, 0, 0);
    btnzuruecklandinfo = zurueck(paneltablandinfo, QStringLiteral("btnzuruecklandinfo"));
    ll->addWidget(btnzuruecklandinfo);

    paneltabweb2 = benannt<TpzPanel>(pages2, QStringLiteral("paneltabweb2"));
    auto* wl = new QVBoxLayout(paneltabweb2);
    wl->setContentsMargins(0, 0, 0, 0);
    panelwebuntergrund = platz(paneltabweb2, QStringLiteral("panelwebuntergrund"));
    Splitter2 = benannt<QSplitter>(panelwebuntergrund, QStringLiteral("Splitter2"));
    Splitter2->setOrientation(Qt::Horizontal);
    Splitter2->setChildrenCollapsible(false);
    panelwebuntergrund->layout()->addWidget(Splitter2);
    const auto spalte = [&](QWidget*& sp, const QString& name, QSplitter*& teiler, const QString& tname,
                            QWidget*& oben, const QString& oname, QWidget*& unten, const QString& uname) {
        sp = platz(Splitter2, name);
        teiler = benannt<QSplitter>(sp, tname);
        teiler->setOrientation(Qt::Vertical);
        teiler->setChildrenCollapsible(false);
        sp->layout()->addWidget(teiler);
        oben = platz(teiler, oname);
        unten = platz(teiler, uname);
        teiler->addWidget(oben);
        teiler->addWidget(unten);
        Splitter2->addWidget(sp);
    };
    spalte(panelweblinks, QStringLiteral("panelweblinks"), Splitter3, QStringLiteral("Splitter3"),
        panelweblinksoben, QStringLiteral("panelweblinksoben"), panelweblinksunten,
        QStringLiteral("panelweblinksunten"));
    spalte(panelwebrechts, QStringLiteral("panelwebrechts"), Splitter4, QStringLiteral("Splitter4"),
        panelwebrechtsoben, QStringLiteral("panelwebrechtsoben"), panelwebrechtsunten,
        QStringLiteral("panelwebrechtsunten"));
    connect(Splitter2, &QSplitter::splitterMoved, this, [this] { Splitter2Moved(); });
    connect(Splitter3, &QSplitter::splitterMoved, this, [this] { Splitter3Moved(); });
    connect(Splitter4, &QSplitter::splitterMoved, this, [this] { Splitter4Moved(); });

    Panel21 = benannt<TpzPanel>(paneltabweb2, QStringLiteral("Panel21"));
    auto* pl = new QHBoxLayout(Panel21);
    Label9 = benannt<QLabel>(Panel21, QStringLiteral("Label9"));
    Label9->setText(Uebersetze(
        QStringLiteral("Die Webadressen können in den Programmoptionen von Morvath geändert werden. ")));
    btnzurueckweballe = zurueck(Panel21, QStringLiteral("btnzurueckweballe"));
    pl->addWidget(Label9, 1);
    pl->addWidget(btnzurueckweballe);
    wl->addWidget(panelwebuntergrund, 1);
    wl->addWidget(Panel21);

    for (int n = 1; n <= 4; ++n) {
        auto* p = benannt<TpzPanel>(pages2, QStringLiteral("paneltabwebbrowser") + QString::number(n + 1));
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        btnzurueckweb[size_t(n - 1)] = zurueck(p, QStringLiteral("btnzurueckweb") + QString::number(n));
        l->addWidget(btnzurueckweb[size_t(n - 1)]);
        paneltabwebbrowser[size_t(n - 1)] = p;
    }
    for (QWidget* p : { static_cast<QWidget*>(paneltablandinfo), static_cast<QWidget*>(paneltabweb2) })
        new FuelltSeite(p);
    for (QWidget* p : paneltabwebbrowser)
        new FuelltSeite(p);
}

QWidget* Tmv4containerform2::webPanelPlatz(int nr) const
{
    switch (nr) {
    case 1:
        return paneltablandinfo;
    case 2:
        return panelweblinksoben;
    case 3:
        return panelwebrechtsoben;
    case 4:
        return panelweblinksunten;
    case 5:
        return panelwebrechtsunten;
    case 7:
    case 8:
    case 9:
    case 10:
        return paneltabwebbrowser[size_t(nr - 7)];
    default:
        return nullptr;
    }
}

IWebbrowPanel* Tmv4containerform2::pzWebbrowFalls(int nr) const
{
    return nr >= 0 && nr < int(m_webbrow.size()) && m_webbrowWidget[size_t(nr)] ? m_webbrow[size_t(nr)]
                                                                                : nullptr;
}

IWebbrowPanel* Tmv4containerform2::pzWebbrow(int nr)
{
    QWidget* p = webPanelPlatz(nr);
    if (!p)
        return nullptr;
    if (IWebbrowPanel* w = pzWebbrowFalls(nr))
        return w;
    // The browsers start their engine only when a page of theirs is first needed.
    IWebbrowPanel* w = TWebbrowModul::neu(p);
    if (!w)
        return nullptr;
    w->widget()->setObjectName(QStringLiteral("pzWebbrow") + QString::number(nr));
    w->SetShowTitel(false);
    if (auto* l = qobject_cast<QBoxLayout*>(p->layout()))
        l->insertWidget(0, w->widget(), 1);
    // The page may outlive the form when the map window took it out.
    if (nr != 1)
        w->setBeiDokumentFertig([form = QPointer<Tmv4containerform2>(this), w, nr] {
            if (form)
                form->WebbrowDocumentComplete(w, nr);
        });
    m_webbrowWidget[size_t(nr)] = w->widget();
    m_webbrow[size_t(nr)] = w;
    return w;
}

void Tmv4containerform2::WebtabsZuruecksetzen()
{
    if (m_host)
        m_host->WebWeg();
    for (int nr = 2; nr <= 5; ++nr)
        if (IWebbrowPanel* w = pzWebbrowFalls(nr))
            w->setURL(QString());
}

QString Tmv4containerform2::TabTitel(const QString& v)
{
    const qsizetype start = v.indexOf(QStringLiteral("//"));
    const QString rest = start >= 0 ? v.mid(start + 2) : v;
    const qsizetype ende = rest.indexOf(u'/');
    return ende >= 0 ? rest.left(ende) : QString();
}

void Tmv4containerform2::LiesWebLinkDatei()
{
    // The web tabs keep what they had for a line the file lacks.
    MV4ContainerFkt.liesWebDatei(true);
}

bool Tmv4containerform2::nwebauto(int n) const
{
    TdbSetup setup(eSetupMv, eTreiberSQLite);
    if (!setup.getDB() || !setup.Erste(1, eDBLimit1))
        return false;
    const TSetupMv r = setup.getRecMV();
    switch (n) {
    case 1:
        return r.nwebauto1();
    case 2:
        return r.nwebauto2();
    case 3:
        return r.nwebauto3();
    case 4:
        return r.nwebauto4();
    default:
        return false;
    }
}

void Tmv4containerform2::ladeSplitter()
{
    TdbSetup setup(eSetupMv, eTreiberSQLite);
    if (!m_host || !setup.getDB() || !setup.Erste(1, eDBLimit1))
        return;
    const TSetupMv r = setup.getRecMV();
    const QSize seiten = m_host->seitenGroesse();
    const auto setze = [](QSplitter* s, int erster) {
        const QList<int> g = s->sizes();
        const int summe = g.value(0) + g.value(1);
        s->setSizes({ erster, qMax(0, summe - erster) });
    };
    if (r.websplitter2() > 0 && r.websplitter2() < seiten.width() - 20)
        setze(Splitter2, r.websplitter2());
    if (r.websplitter3() > 0 && r.websplitter3() < seiten.height() - 20)
        setze(Splitter3, r.websplitter3());
    if (r.websplitter4() > 0 && r.websplitter4() < seiten.height() - 20)
        setze(Splitter4, r.websplitter4());
}

void Tmv4containerform2::speichereSplitter()
{
    TdbSetup setup(eSetupMv, eTreiberSQLite);
    if (!setup.getDB() || !setup.Erste(1, eDBLimit1))
        return;
    TSetupMv r = setup.getRecMV();
    r.setwebsplitter2(Splitter2->sizes().value(0));
    r.setwebsplitter3(Splitter3->sizes().value(0));
    r.setwebsplitter4(Splitter4->sizes().value(0));
    setup.setRec(r);
    setup.Change(eDBChangeStd);
}

void Tmv4containerform2::pages2Change()
{
    trace(QStringLiteral("pages2Change in"));
    const auto aus = qScopeGuard([] { trace(QStringLiteral("pages2Change out")); });
    if (!m_host)
        return;
    const eKartenSeite seite = m_host->aktiveSeite();
    if (seite != eKartenSeite::Karte) {
        panelcallmv6->hide();
        panelPrefmv6->hide();
    }
    if (seite == eKartenSeite::Web) {
        ladeSplitter();
        LiesWebLinkDatei();
        for (int n = 1; n <= 4; ++n) {
            // A panel that was never made has an empty address: without a template it stays so.
            IWebbrowPanel* w = vorlage(n).isEmpty() ? pzWebbrowFalls(n + 1) : pzWebbrow(n + 1);
            if (w && !vorlage(n).isEmpty() && w->getURL().isEmpty())
                w->setURL(vorlage(n));
            if (w && !w->getURL().isEmpty() && !nwebauto(n))
                ParseUndNavigiere(w);
            m_host->setSeitenTitel(browserSeite(n), TabTitel(vorlage(n)));
            m_host->setSeiteSichtbar(browserSeite(n), !vorlage(n).isEmpty());
        }
    }
    for (int n = 1; n <= 4; ++n) {
        if (seite != browserSeite(n))
            continue;
        IWebbrowPanel* w = pzWebbrow(n + 6);
        if (!w)
            continue;
        if (vorlage(n).contains(QStringLiteral("bundesnetzagentur"))) {
            w->setURL(vorlage(n));
            ParseUndNavigiere(w);
        } else if (w->navUrl().isEmpty()) {
            IWebbrowPanel* gitter = pzWebbrowFalls(n + 1);
            const QString ziel = gitter && !gitter->navUrl().isEmpty() ? gitter->navUrl() : vorlage(n);
            if (!ziel.isEmpty())
                w->NavigateTo(ziel);
        }
    }
}

void Tmv4containerform2::pages2Changing(bool& AllowChange)
{
    if (m_host && m_host->aktiveSeite() == eKartenSeite::Web) {
        speichereSplitter();
        panelcallmv6->show();
    }
    AllowChange = true;
}

void Tmv4containerform2::neuLadenGeohack(std::initializer_list<int> nummern)
{
    for (int nr : nummern)
        if (IWebbrowPanel* w = pzWebbrowFalls(nr))
            if (w->getURL().contains(QStringLiteral("geohack")) && !nwebauto(nr - 1))
                ParseUndNavigiere(w);
}

void Tmv4containerform2::Splitter2Moved()
{
    speichereSplitter();
    neuLadenGeohack({ 2, 3, 4, 5 });
}

void Tmv4containerform2::Splitter3Moved()
{
    speichereSplitter();
    neuLadenGeohack({ 2, 4 });
}

void Tmv4containerform2::Splitter4Moved()
{
    speichereSplitter();
    neuLadenGeohack({ 3, 5 });
}

void Tmv4containerform2::ParseUndNavigiere(IWebbrowPanel* w)
{
    if (!w)
        return;
    TKarteallInterface* k = karte();
    const QString loc = k ? TMV4ContainerFkt::PrefixLocator(k->KartePrefix) : QString();
    // The address stays as built: an 8-bit round trip would lose what the code page lacks.
    const QString adresse = MV4ContainerFkt.parsewebbrowsertext(w->webbrowclick, w->getURL(), loc, false);
    if (!adresse.isEmpty() && adresse != w->navUrl()) {
        // A new lookup: the web callbook's login may be tried once more.
        w->loginImLauf = {};
        w->NavigateTo(adresse);
    }
}

void Tmv4containerform2::btnzurueckweb4Click()
{
    if (!m_host)
        return;
    m_host->setAktiveSeite(eKartenSeite::Karte);
    panelcallmv6->setVisible(m_host->menuecallDown());
    panelPrefmv6->setVisible(m_host->menueprefixDown());
    for (eKartenSeite s : { eKartenSeite::Browser2, eKartenSeite::Browser3, eKartenSeite::Browser4,
             eKartenSeite::Browser5, eKartenSeite::Karte, eKartenSeite::Web, eKartenSeite::Landinfo })
        m_host->setSeiteSichtbar(s, false);
    for (int nr = 2; nr <= 5; ++nr)
        if (IWebbrowPanel* w = pzWebbrowFalls(nr))
            w->setURL(QString());
    m_host->setAktiveSeite(eKartenSeite::Karte);
}

bool Tmv4containerform2::LoginFuerSeite(const QUrl& seite)
{
    return seite.scheme().compare(u"https", Qt::CaseInsensitive) == 0
        && seite.host().compare(WebLinkHosts::QRZ, Qt::CaseInsensitive) == 0;
}

void Tmv4containerform2::WebbrowDocumentComplete(IWebbrowPanel* w, int nr)
{
    if (!w || nr < 0 || nr >= int(m_closeverlangt.size()))
        return;
    TWebDBBrowRec r;
    r.webbrow = w;
    r.call = MV4ContainerFkt.webcall;
    r.timer = timerwebbrow(nr);
    // The web callbook's login goes only to its own pages over https.
    if (LoginFuerSeite(w->SeitenUrl())) {
        r.qrzcom_user = MV4ContainerFkt.aqrzcom_user;
        r.qrzcom_pw = MV4ContainerFkt.aqrzcom_pw;
    }
    // The step may look at the flag after its pages load, so it lives with the form.
    m_closeverlangt[size_t(nr)] = false;
    r.closeverlangt = &m_closeverlangt[size_t(nr)];
    if (browserSchritt)
        browserSchritt(r);
}

void Tmv4containerform2::ListViewPrefixDblClick()
{
    QListWidgetItem* item = ListViewPrefix->currentItem();
    TdbFoto* f = m_host ? m_host->DBFPrefixListe() : nullptr;
    if (!item || !f)
        return;
    if (f->FindeMitNr(item->data(TdbFoto::RolleBildNr).toInt(), -1))
        FotoFkt().ShowDBFoto(*f);
}
