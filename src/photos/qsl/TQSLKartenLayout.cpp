// The layout of the QSL card libraries window: the header rows of both sides and the command
// area are placed by pixel rules, so the card buttons stay under the card side and the group
// buttons under the group side wherever the splitter stands.
#include "photos/qsl/TQSLKarten.h"

#include "base/ToSetups.h"
#include "platform/TColor.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzSplitter.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace {

// Colour of the command area and its two button panels.
constexpr TColor FarbeSchalter = 7499887;

// Runs a rule whenever the watched widget changes size (or place, where asked).
class Beobachter : public QObject
{
public:
    Beobachter(QWidget* w, std::function<void()> regel, bool auchVerschoben = false)
        : QObject(w)
        , m_regel(std::move(regel))
        , m_verschoben(auchVerschoben)
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize
            || (m_verschoben && (e->type() == QEvent::Move || e->type() == QEvent::Show)))
            m_regel();
        return false;
    }

private:
    std::function<void()> m_regel;
    bool m_verschoben;
};

void faerbe(QWidget* w, const QColor& grund, const QColor* schrift = nullptr)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, grund);
    if (schrift) {
        p.setColor(QPalette::WindowText, *schrift);
        p.setColor(QPalette::ButtonText, *schrift);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

void TQSLKarten::richteLayoutEin()
{
    Panel4->setFixedHeight(s(49));
    Panel10->setFixedHeight(s(49));
    for (const char* n : { "panelQSLuntenschalter", "panelGruppeuntenschalter" })
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(n)))
            w->setFixedHeight(s(41));
    panelMitteSchalter->setFixedHeight(s(118));
    Paneluntenrand->setFixedHeight(s(30));

    // Header rows: the caption in white on the layout's caption colour.
    const QColor weiss(Qt::white);
    const QColor kopf = TColors::toQColor(ToUiAnbindung::Layout().EingCaptionPanelColor_gc());
    for (QWidget* p : { Panel4, Panel10 })
        faerbe(p, kopf);
    for (QLabel* l : { lOrdner, lGruppe }) {
        QFont f = l->font();
        f.setPointSize(11);
        f.setBold(false);
        f.setItalic(false);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, weiss);
        l->setPalette(p);
        l->adjustSize();
        l->move(l->x(), s(17));
    }
    for (QComboBox* c : { eOrdner, eGruppe })
        c->setGeometry(c->x(), s(15), c->width(), c->sizeHint().height());
    btnordner->setGeometry(0, s(15), s(75), eOrdner->height());

    // Command area.
    const QColor schalter = TColors::toQColor(FarbeSchalter);
    faerbe(panelMitteSchalter, schalter);
    faerbe(Paneluntenrand, weiss);
    for (QWidget* p : { panelschalterlinks, panelschalterrechts })
        faerbe(p, schalter, &weiss);
    panelschalterlinks->setGeometry(s(8), 0, panelschalterlinks->width(), s(75));
    panelschalterrechts->setGeometry(panelschalterrechts->x(), 0, panelschalterrechts->width(), s(75));
    schalterQSLdk5->setGeometry(s(8), 0, schalterQSLdk5->sizeHint().width(), s(75));
    schalterGruppedk5->setGeometry(schalterGruppedk5->x(), 0, schalterGruppedk5->width(), s(75));

    // The bottom strip's two buttons keep one width whatever their caption says.
    btnEnde->resize(btnEnde->sizeHint());
    int breite = btnGruppenverwaltung->sizeHint().width();
    for (const QString& t :
        { QStringLiteral("Gruppeneinteilung schließen"), QStringLiteral("Gruppeneinteilung >>") })
        breite = std::max(breite, btnGruppenverwaltung->fontMetrics().horizontalAdvance(t) + s(24));
    btnGruppenverwaltung->resize(breite, btnEnde->height());
    for (QPushButton* b : { btnEnde, btnGruppenverwaltung })
        b->move(b->x(), std::max(0, (s(30) - b->height()) / 2));

    new Beobachter(Panel4, [this] { Panel4Resize(); });
    new Beobachter(Panel10, [this] { Panel10Resize(); });
    new Beobachter(panelMitteSchalter, [this] { panelMitteSchalterResize(); });
    // The card side's width is where the splitter stands.
    new Beobachter(panelQSL, [this] { panelMitteSchalterResize(); });
    // The group side's place decides where its edit box goes.
    new Beobachter(
        panelgruppe, [this] { FormResize(); }, true);
    connect(SplitterGruppe, &QSplitter::splitterMoved, this, &TQSLKarten::SplitterGruppeMoved);

    Panel4Resize();
    Panel10Resize();
    panelMitteSchalterResize();
}

void TQSLKarten::StartGroesse(int monitorBreite)
{
    if (monitorBreite > s(950)) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        resize(s(950), s(560));
    } else {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    FormResize();
}

void TQSLKarten::resizeEvent(QResizeEvent* e)
{
    TpzForm::resizeEvent(e);
    FormResize();
}

void TQSLKarten::FormResize()
{
    btnEnde->move(width() - btnEnde->width() - s(10), btnEnde->y());
    btnGruppenverwaltung->move(
        btnEnde->x() - btnGruppenverwaltung->width() - s(10), btnGruppenverwaltung->y());
    // The group side's left edge in the content panel, where the command area starts too.
    const int gruppeLinks = SplitterGruppe->x() + panelgruppe->x();
    const int links = gruppeLinks + s(16);
    schalterGruppedk5->setGeometry(links, schalterGruppedk5->y(),
        std::max(0, panelMitteSchalter->width() - links - s(8)), schalterGruppedk5->height());
}

void TQSLKarten::Panel4Resize()
{
    lOrdner->move(s(30), lOrdner->y());
    const int links = lOrdner->x() + lOrdner->width() + s(10);
    const int breite = std::min(
        Panel4->width() - lOrdner->width() - lOrdner->x() - links - btnordner->width() - s(40), s(600));
    eOrdner->setGeometry(links, eOrdner->y(), std::max(0, breite), eOrdner->height());
    btnordner->move(eOrdner->x() + eOrdner->width() + s(5), btnordner->y());
}

void TQSLKarten::Panel10Resize()
{
    lGruppe->move(s(30), lGruppe->y());
    const int links = lGruppe->x() + lGruppe->width() + s(10);
    const int breite = std::min(Panel10->width() - lGruppe->width() - lGruppe->x() - links - s(40), s(600));
    eGruppe->setGeometry(links, eGruppe->y(), std::max(0, breite), eGruppe->height());
}

int TQSLKarten::SplitterGruppeLeft() const
{
    // The splitter's bar follows the card side directly; with the group side closed the card
    // side fills the splitter and the bar stands at its right end.
    return SplitterGruppe->x() + panelQSL->x() + panelQSL->width();
}

void TQSLKarten::panelMitteSchalterResize()
{
    const int splitter = SplitterGruppeLeft();
    panelschalterlinks->setGeometry(panelschalterlinks->x(), panelschalterlinks->y(),
        std::max(0, splitter - s(16)), panelschalterlinks->height());
    const int rechtsLinks = splitter + s(8);
    panelschalterrechts->setGeometry(rechtsLinks, panelschalterrechts->y(),
        std::max(0, panelMitteSchalter->width() - rechtsLinks - s(8)), panelschalterrechts->height());
    const QColor schalter = TColors::toQColor(FarbeSchalter);
    for (QWidget* p : { panelschalterlinks, panelschalterrechts })
        if (p->palette().color(QPalette::Window) != schalter) {
            QPalette pal = p->palette();
            pal.setColor(QPalette::Window, schalter);
            p->setPalette(pal);
        }
}

void TQSLKarten::SplitterGruppeMoved()
{
    panelMitteSchalterResize();
}

QWidget* TQSLKarten::GetAnzeigeForm()
{
    QWidget* p = pForm ? pForm->parentWidget() : nullptr;
    if (!p || p == this)
        return this;
    return p->window();
}

TpzForm* TQSLKarten::GetSkalForm()
{
    if (auto* f = qobject_cast<TpzForm*>(parentWidget()))
        return f;
    if (QWidget* p = pForm ? pForm->parentWidget() : nullptr)
        if (auto* f = qobject_cast<TpzForm*>(p->window()))
            return f;
    return this;
}

void TQSLKarten::AktualisiereRechts()
{
    // The window keeps no settings-panel controller of its own: the panel is never made here.
    GetSkalForm()->AktualisiereRechtsCtrl();
}
