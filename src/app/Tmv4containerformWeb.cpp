// The web-link box on the map: "Call im Web" and four links built from the web-link list of the
// container functions, and "Landinfo im Web". A link opens its page on the page control; the box
// grows with its visible links and keeps clear of the zoom column.
#include "app/Tmv4containerform.h"

#include "app/TImage32.h"
#include "base/TProgrammFkt.h"
#include "ui/TpzPanel.h"

#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLabel* linkLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0x00, 0x33, 0x99));
    l->setPalette(pal);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

void Tmv4containerform::baueWeblinkbox()
{
    panelwebmv6inner = new QWidget(panelwebmv6);
    panelwebmv6inner->setObjectName(QStringLiteral("panelwebmv6inner"));
    auto* l = new QVBoxLayout(panelwebmv6inner);
    l->setContentsMargins(s(8), s(4), s(4), s(4));
    l->setSpacing(s(2));
    auto zeile = [&](const char* pname, const char* lname, const QString& text, QLabel** label) {
        auto* p = new TpzPanel(panelwebmv6inner);
        p->setObjectName(QLatin1String(pname));
        auto* pl = new QVBoxLayout(p);
        pl->setContentsMargins(0, 0, 0, 0);
        if (label) {
            *label = linkLabel(text, lname, p);
            (*label)->installEventFilter(this);
            pl->addWidget(*label);
        }
        l->addWidget(p);
        return p;
    };
    pweballe = zeile("pweballe", "lweballe", QStringLiteral("Call im Web"), &lweballe);
    for (int n = 0; n < 4; ++n) {
        const QByteArray pn = "pweb" + QByteArray::number(n + 1);
        const QByteArray ln = "lweb" + QByteArray::number(n + 1);
        pweb[size_t(n)]
            = zeile(pn.constData(), ln.constData(), QStringLiteral("Call im Web"), &lweb[size_t(n)]);
        pweb[size_t(n)]->hide();
    }
    pzPanel12 = zeile("pzPanel12", nullptr, QString(), nullptr);
    pzPanel12->setFixedHeight(s(4));
    pweblandinfo = zeile("pweblandinfo", "lweblandinfo", QStringLiteral("Landinfo im Web"), &lweblandinfo);
    pweblandinfo->hide();
    pzPanel13 = zeile("pzPanel13", nullptr, QString(), nullptr);
    pzPanel13->setFixedHeight(s(2));
    // A link shown or hidden changes the inner panel's layout: the box follows.
    panelwebmv6inner->installEventFilter(this);
}

void Tmv4containerform::InitWeblinks()
{
    std::array<TWebLinkAnzeige, 6> links {};
    containerFkt->InitWebLinks(links);
    for (size_t n = 0; n < 4; ++n) {
        lweb[n]->setText(links[n].text);
        lweb[n]->setToolTip(links[n].adresse);
        // The panel carries the visibility: a later call search shows a link's panel alone, so a
        // label hidden here would leave that panel empty.
        pweb[n]->setVisible(links[n].sichtbar);
        lweb[n]->setVisible(!links[n].text.isEmpty());
    }
    positionpanelwebmv6();
}

void Tmv4containerform::positionpanelwebmv6()
{
    if (!panelwebmv6inner)
        return;
    const int innen = panelwebmv6inner->layout()->totalSizeHint().height();
    const int breite = panelwebmv6->width();
    panelwebmv6inner->setGeometry(0, s(4), breite, innen);
    panelwebmv6->resize(breite, innen + s(8));
    if (tiwebmv6) {
        tiwebmv6->resize(tiwebmv6->width(), panelwebmv6->height());
        tiwebmv6->lower();
    }
    panelwebmv6->move(
        panelangabenmv6->x() + panelangabenmv6->width() - panelwebmv6->width(), panelwebmv6->y());
    if (panelzoombuttonsmv6->y() < panelwebmv6->y() + panelwebmv6->height() + s(10))
        panelwebmv6->move(panelzoombuttonsmv6->x() - panelwebmv6->width() - s(10), panelwebmv6->y());
    if (panelwebmv6->isVisible())
        panelwebmv6->raise();
}

void Tmv4containerform::zeigeWebseiten(std::initializer_list<const char*> seiten)
{
    for (const char* name : seiten) {
        QWidget* seite = pages->findChild<QWidget*>(QLatin1String(name));
        if (!seite)
            continue;
        setTabSichtbar(seite, true);
        // Every activation lets the second form load its page, also when it was active already.
        if (pages->currentWidget() == seite)
            pagesChange();
        else
            pages->setCurrentWidget(seite);
    }
    setTabSichtbar(tabkarte, false);
}

void Tmv4containerform::lwebClick(int n)
{
    static const char* const browser[]
        = { "tabwebbrowser2", "tabwebbrowser3", "tabwebbrowser4", "tabwebbrowser5" };
    if (n < 1 || n > 4)
        return;
    ProgrammFkt.SQLMonitor(QStringLiteral("Tmv4containerform.lweb%1Click").arg(n));
    zeigeWebseiten({ "tabweb", browser[n - 1] });
}

void Tmv4containerform::lweb1Click()
{
    lwebClick(1);
}
void Tmv4containerform::lweb2Click()
{
    lwebClick(2);
}
void Tmv4containerform::lweb3Click()
{
    lwebClick(3);
}
void Tmv4containerform::lweb4Click()
{
    lwebClick(4);
}

void Tmv4containerform::lweballeClick()
{
    ProgrammFkt.SQLMonitor(QStringLiteral("Tmv4containerform.lweballeClick"));
    zeigeWebseiten({ "tabweb" });
}

void Tmv4containerform::lweblandinfoClick()
{
    ProgrammFkt.SQLMonitor(QStringLiteral("Tmv4containerform.lweblandinfoClick"));
    zeigeWebseiten({ "tablandinfo" });
}
