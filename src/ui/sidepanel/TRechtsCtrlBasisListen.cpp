// The small editors of the side panel: lists reordered by dragging, the double list box (choice
// on the left, ordered selection on the right, with ">>", drag and drop, scrolling while dragging
// and row buttons), the edit grid and the check-list grid, and the handlers that keep row
// panels, group buttons and chapters as high as their content.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "base/BaseHooks.h"
#include "base/TScreenSS.h"
#include "ui/ToLayoutBasis.h"
#include "ui/ToLayoutFenster.h"
#include "ui/ToLayoutHilfe.h"
#include "ui/ToLayoutThemen.h"
#include "ui/TpzCheckListBox.h"
#include "ui/sidepanel/TGridCheckPanel.h"
#include "ui/sidepanel/TGridZeilePanel.h"
#include "ui/sidepanel/TGruppeBtnPanel.h"
#include "ui/sidepanel/TKapitelPanel.h"
#include "ui/sidepanel/TRechtsEditgrid.h"
#include "ui/sidepanel/TRechtsListenFilter.h"
#include "ui/sidepanel/TVarLabel.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBox>
#include <QVBoxLayout>
#include <cmath>

namespace ListenHilfe {
const QString Knoepfe = QStringLiteral("RechtsZeilenknoepfe");

// Row of the chosen entry; -1 when none is chosen.
int Gewaehlt(const QListWidget* lw)
{
    const QList<QListWidgetItem*> s = lw->selectedItems();
    return s.isEmpty() ? -1 : lw->row(s.first());
}

void Verschiebe(QListWidget* lw, int von, int nach)
{
    QListWidgetItem* it = lw->takeItem(von);
    lw->insertItem(nach, it);
    lw->setCurrentRow(nach);
}

// The right list and the reorderable lists take drops; the left lists of a double list box only
// hand entries out.
bool HatDrop(const QObject* o)
{
    return o && o->property("mitDrop").toBool();
}

// The row panel that w stands in.
QWidget* ZeileVon(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<TGridZeilePanel*>(p))
            return p;
    return nullptr;
}

void Fokus(QWidget* w)
{
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

QList<QListWidget*> Listen(QWidget* zeile)
{
    return zeile ? zeile->findChildren<QListWidget*>(Qt::FindDirectChildrenOnly) : QList<QListWidget*>();
}

// The up, down and delete buttons of a row.
QList<QWidget*> ZeilenKnoepfe(QWidget* zeile)
{
    QList<QWidget*> l;
    if (!zeile)
        return l;
    for (QWidget* p : zeile->findChildren<QWidget*>(Knoepfe, Qt::FindDirectChildrenOnly))
        for (QAbstractButton* b : p->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            l << b;
    return l;
}

void SetzeHinzufuegen(QWidget* zeile, bool an)
{
    for (QPushButton* b : zeile->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        b->setEnabled(an);
}

int Hoehe(const QWidget* w)
{
    if (w->hasHeightForWidth())
        return w->heightForWidth(w->width());
    return std::clamp(w->sizeHint().height(), w->minimumHeight(), w->maximumHeight());
}

QWidget* Zelle(const QGridLayout* gl, int zeile, int spalte)
{
    QLayoutItem* it = gl->itemAtPosition(zeile, spalte);
    return it ? it->widget() : nullptr;
}
// Rows of the single-list form: headings (entries without "(") stand out from the entries, all
// rows one fixed height.
class GruppenFeldZeichner : public QStyledItemDelegate
{
public:
    GruppenFeldZeichner(QObject* parent, bool links, int hoehe)
        : QStyledItemDelegate(parent)
        , m_links(links)
        , m_hoehe(hoehe)
    { }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool gewaehlt = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        p->save();
        p->setBrush(gewaehlt ? pal.highlight() : pal.base());
        p->setPen(gewaehlt ? pal.highlightedText().color() : pal.text().color());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (m_links)
            layoutFenster().GruppenFeldOnDrawItem(*p, option.rect, text, false);
        else
            layoutFenster().GruppenFeldOnDrawItem2(*p, option.rect, text);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), m_hoehe };
    }

private:
    bool m_links;
    int m_hoehe;
};

// Plain rows of one fixed height.
class FesteZeilenHoehe : public QStyledItemDelegate
{
public:
    FesteZeilenHoehe(QObject* parent, int hoehe)
        : QStyledItemDelegate(parent)
        , m_hoehe(hoehe)
    { }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), m_hoehe };
    }

private:
    int m_hoehe;
};
} // namespace ListenHilfe

TRechtsListenFilter* TRechtsCtrlBasis::ListenFilter()
{
    if (!m_listenFilter)
        m_listenFilter = new TRechtsListenFilter(this);
    return m_listenFilter;
}

int TRechtsCtrlBasis::ElementVon(const QObject* w) const
{
    for (const QObject* p = w; p; p = p->parent()) {
        const int t = TagVon(p);
        if (t > 0 && t <= int(arr.size()))
            return t - 1;
        if (t != 0)
            return -1;
    }
    return -1;
}

QMargins TRechtsCtrlBasis::RandVon(const QWidget* w)
{
    const QVariant v = w ? w->property("rand") : QVariant();
    return v.canConvert<QMargins>() ? v.value<QMargins>() : QMargins();
}

// ---- reorderable lists ---------------------------------------------------------------------------

bool TRechtsCtrlBasis::ListboxDragOver(QWidget*, QObject*) const
{
    return true;
}

void TRechtsCtrlBasis::ListeUmordnen(
    QListWidget* Sender, const QPoint& pos, TRechtsNotify TRechtsCtrlRec::*meldung)
{
    const int von = ListenHilfe::Gewaehlt(Sender);
    if (von < 0)
        return;
    // Dropped below the last entry: the entry goes to the end.
    int nach = Sender->indexAt(pos).row();
    if (nach < 0)
        nach = Sender->count() - 1;
    ListenHilfe::Verschiebe(Sender, von, nach);
    const int i = ElementVon(Sender);
    if (i >= 0 && arr[size_t(i)].*meldung) {
        const TRechtsNotify h = arr[size_t(i)].*meldung;
        h(Sender);
    }
}

void TRechtsCtrlBasis::ListboxDragDrop(QListWidget* Sender, QObject*, const QPoint& pos)
{
    if (Sender)
        ListeUmordnen(Sender, pos, &TRechtsCtrlRec::OnClick);
}

// ---- double list box -----------------------------------------------------------------------------

void TRechtsCtrlBasis::DoppelListboxUebernehmen(QListWidget* links, QListWidget* rechts)
{
    if (!links || !rechts)
        return;
    const int s = ListenHilfe::Gewaehlt(links);
    const int i = ElementVon(rechts);
    if (s < 0 || i < 0)
        return;
    const QString text = links->item(s)->text();
    // The single left list mixes headings among its entries; only entries carry "(".
    if (arr[size_t(i)].Zusatz != QStringLiteral("1") && !text.contains(u'('))
        return;
    for (int k = 0; k < rechts->count(); ++k)
        if (rechts->item(k)->text() == text) {
            rechts->setCurrentRow(k);
            return;
        }
    rechts->addItem(text);
    if (const TRechtsNotify h = arr[size_t(i)].OnChange)
        h(rechts);
    rechts->setCurrentRow(rechts->count() - 1);
}

void TRechtsCtrlBasis::DoppelListboxDragDrop(QListWidget* Sender, QObject* Source, const QPoint& pos)
{
    auto* quelle = qobject_cast<QListWidget*>(Source);
    if (!Sender || !quelle)
        return;
    if (quelle != Sender) {
        if (!ListenHilfe::HatDrop(quelle))
            DoppelListboxUebernehmen(quelle, Sender);
        return;
    }
    ListeUmordnen(Sender, pos, &TRechtsCtrlRec::OnChange);
}

bool TRechtsCtrlBasis::DoppelListboxDragOver(QObject*, QObject* Source)
{
    if (timerDoppelListbox)
        timerDoppelListbox->stop();
    return qobject_cast<QListWidget*>(Source) != nullptr;
}

bool TRechtsCtrlBasis::DoppelListboxPanelDragOver(QWidget* Sender, const QPoint& pos)
{
    if (!Sender || !timerDoppelListbox || timerDoppelListbox->isActive() || !DoppelListboxRechts)
        return false;
    QListWidget* r = DoppelListboxRechts;
    const QRect g(r->mapTo(Sender, QPoint(0, 0)), r->size());
    if (pos.x() < g.left() || pos.x() > g.left() + g.width())
        return false;
    if (pos.y() < g.top()) {
        timerDoppelListbox->setProperty("tag", 1);
        timerDoppelListbox->start();
    } else if (pos.y() > g.top() + g.height()) {
        timerDoppelListbox->setProperty("tag", 2);
        timerDoppelListbox->start();
    }
    return false;
}

void TRechtsCtrlBasis::DoppelListboxEndDrag()
{
    if (timerDoppelListbox)
        timerDoppelListbox->stop();
}

void TRechtsCtrlBasis::TimerDoppelListboxTimer()
{
    if (!DoppelListboxRechts || !timerDoppelListbox)
        return;
    QScrollBar* sb = DoppelListboxRechts->verticalScrollBar();
    const int richtung = timerDoppelListbox->property("tag").toInt();
    if (richtung == 1)
        sb->setValue(sb->value() - 1);
    else if (richtung == 2)
        sb->setValue(sb->value() + 1);
}

void TRechtsCtrlBasis::DoppelListboxLinksEnter(QWidget* Sender)
{
    if (QWidget* zeile = ListenHilfe::ZeileVon(Sender))
        for (QPushButton* b : zeile->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if (b->text() == QStringLiteral(">>"))
                b->setEnabled(true);
}

void TRechtsCtrlBasis::DoppelListboxGruppeEnter(QWidget* Sender)
{
    DoppelListboxLinksEnter(Sender);
}

void TRechtsCtrlBasis::DoppelListboxLinksVerlassen(QWidget* Sender, QWidget* aktiv)
{
    QWidget* zeile = ListenHilfe::ZeileVon(Sender);
    if (!zeile)
        return;
    const bool gleicheZeile = aktiv && ListenHilfe::ZeileVon(aktiv) == zeile;
    bool an = false;
    if (auto* b = qobject_cast<QPushButton*>(Sender); b && b->text() == QStringLiteral(">>")) {
        auto* l = qobject_cast<QListWidget*>(aktiv);
        an = l && !ListenHilfe::HatDrop(l) && gleicheZeile;
    } else if (auto* l = qobject_cast<QListWidget*>(Sender); l && !ListenHilfe::HatDrop(l)) {
        LastDoppelListboxLinks = l;
        an = qobject_cast<QAbstractButton*>(aktiv) && gleicheZeile;
    } else {
        return;
    }
    ListenHilfe::SetzeHinzufuegen(zeile, an);
}

void TRechtsCtrlBasis::DoppelListboxLinksExit(QWidget* Sender, QWidget* aktiv)
{
    DoppelListboxLinksVerlassen(Sender, aktiv);
}

void TRechtsCtrlBasis::DoppelListboxGruppeExit(QWidget* Sender, QWidget* aktiv)
{
    // The category group itself hands the focus on to its lists: nothing changes.
    if (qobject_cast<QToolBox*>(Sender))
        return;
    DoppelListboxLinksVerlassen(Sender, aktiv);
}

void TRechtsCtrlBasis::DoppelListboxRechtsEnter(QWidget* Sender)
{
    auto* r = qobject_cast<QListWidget*>(Sender);
    if (!r)
        return;
    for (QWidget* b : ListenHilfe::ZeilenKnoepfe(ListenHilfe::ZeileVon(Sender)))
        b->setEnabled(r->count() > 0);
}

void TRechtsCtrlBasis::DoppelListboxRechtsExit(QWidget* Sender, QWidget* aktiv)
{
    QWidget* zeile = ListenHilfe::ZeileVon(Sender);
    const QList<QWidget*> knoepfe = ListenHilfe::ZeilenKnoepfe(zeile);
    bool an = false;
    if (qobject_cast<QListWidget*>(Sender) && ListenHilfe::HatDrop(Sender))
        an = knoepfe.contains(aktiv);
    else if (knoepfe.contains(Sender))
        // A row button keeps the buttons while the focus stays with them or returns to the list.
        an = knoepfe.contains(aktiv)
            || (qobject_cast<QListWidget*>(aktiv) && ListenHilfe::HatDrop(aktiv)
                && ListenHilfe::ZeileVon(aktiv) == zeile);
    else
        return;
    for (QWidget* b : knoepfe)
        b->setEnabled(an);
}

void TRechtsCtrlBasis::DoppelListboxHinzufuegenClick(QWidget* Sender)
{
    QWidget* eltern = Sender ? Sender->parentWidget() : nullptr;
    if (!eltern)
        return;
    QListWidget* rechts = nullptr;
    QListWidget* links = nullptr;
    for (QListWidget* lw : ListenHilfe::Listen(eltern)) {
        if (ListenHilfe::HatDrop(lw)) {
            if (!rechts)
                rechts = lw;
        } else {
            links = lw;
        }
    }
    if (!links)
        links = LastDoppelListboxLinks;
    if (!links || !rechts)
        return;
    DoppelListboxUebernehmen(links, rechts);
    const int s = ListenHilfe::Gewaehlt(links);
    if (s >= 0 && s + 1 < links->count())
        links->setCurrentRow(s + 1);
    ListenHilfe::Fokus(links);
}

namespace ListenHilfe {
// A changed order is reported as a change; a plain list without one reports it on leaving.
void Geaendert(const TRechtsCtrlRec& r, QListWidget* lw, bool mitExit)
{
    if (r.OnChange) {
        const TRechtsNotify h = r.OnChange;
        h(lw);
    } else if (mitExit && r.OnExit && !qobject_cast<TpzCheckListBox*>(lw)) {
        const TRechtsNotify h = r.OnExit;
        h(lw);
    }
}
} // namespace ListenHilfe

void TRechtsCtrlBasis::ZeileNachObenClick(QWidget* Sender)
{
    for (QListWidget* lw : ListenHilfe::Listen(ListenHilfe::ZeileVon(Sender))) {
        const int e = ElementVon(lw);
        const int i = ListenHilfe::Gewaehlt(lw);
        if (!ListenHilfe::HatDrop(lw) || e < 0 || i <= 0)
            continue;
        ListenHilfe::Verschiebe(lw, i, i - 1);
        ListenHilfe::Geaendert(arr[size_t(e)], lw, true);
        lw->setCurrentRow(i - 1);
        ListenHilfe::Fokus(lw);
    }
}

void TRechtsCtrlBasis::ZeileNachUntenClick(QWidget* Sender)
{
    for (QListWidget* lw : ListenHilfe::Listen(ListenHilfe::ZeileVon(Sender))) {
        const int e = ElementVon(lw);
        const int i = ListenHilfe::Gewaehlt(lw);
        if (!ListenHilfe::HatDrop(lw) || e < 0 || i < 0 || i + 1 >= lw->count())
            continue;
        ListenHilfe::Verschiebe(lw, i, i + 1);
        ListenHilfe::Geaendert(arr[size_t(e)], lw, true);
        lw->setCurrentRow(i + 1);
        ListenHilfe::Fokus(lw);
    }
}

void TRechtsCtrlBasis::ZeileLoeschenClick(QWidget* Sender)
{
    for (QListWidget* lw : ListenHilfe::Listen(ListenHilfe::ZeileVon(Sender))) {
        const int e = ElementVon(lw);
        const int i = ListenHilfe::Gewaehlt(lw);
        if (!ListenHilfe::HatDrop(lw) || qobject_cast<TpzCheckListBox*>(lw) || e < 0 || i < 0)
            continue;
        delete lw->takeItem(i);
        ListenHilfe::Geaendert(arr[size_t(e)], lw, false);
        if (i > lw->count() - 1) {
            lw->setCurrentRow(lw->count() - 1);
            ListenHilfe::Fokus(lw);
        } else if (i > 0) {
            lw->setCurrentRow(i);
            ListenHilfe::Fokus(lw);
        } else {
            lw->setCurrentRow(-1);
            lw->clearSelection();
        }
    }
}

void TRechtsCtrlBasis::EinstellungLoeschenClick(QObject*)
{
    if (!DoppelListboxRechts)
        return;
    if (BaseHooks::messages().pzJaNeinFrage(QStringLiteral("Einstellung"), QStringLiteral("Löschen"),
            QStringLiteral("Soll die bisherige Einstellung komplett gelöscht werden?"), false))
        DoppelListboxRechts->clear();
}

// ---- edit grid and check-list grid ---------------------------------------------------------------

bool TRechtsCtrlBasis::EditgridSelectCell(int ACol, int)
{
    return ACol % 3 == 1;
}

void TRechtsCtrlBasis::EditgridZellFarben(int ACol, bool aktuell, TColor& hintergrund, TColor& schrift)
{
    const ToLayoutThemen& t = layoutThemen();
    hintergrund = t.ColorSwitch_gc(TColors::clWhite, QStringLiteral("Grid"), QStringLiteral("Zelle"));
    schrift = t.ColorSwitch_gc(TColors::clBlack, QStringLiteral("Panel"), QStringLiteral("Text"));
    if (ACol == 0 || ACol == 3)
        schrift
            = t.ColorSwitch_gc(TColors::RGB(128, 128, 128), QStringLiteral("Grid"), QStringLiteral("Text"));
    if (ACol == 1 || ACol == 4)
        hintergrund
            = t.ColorSwitch_gc(TColor(0x02EEEEEE), QStringLiteral("Edit"), QStringLiteral("Hintergrund"));
    if (aktuell && !t.UseThemes())
        hintergrund = TColor(0x0200AA00);
}

void TRechtsCtrlBasis::EditgridDrawCell(
    QTableWidget* grid, QPainter& p, int ACol, int ARow, const QRect& Rect)
{
    if (!grid)
        return;
    TColor hg = 0;
    TColor schrift = 0;
    EditgridZellFarben(ACol, grid->currentColumn() == ACol && grid->currentRow() == ARow, hg, schrift);
    p.fillRect(Rect, TColors::toQColor(hg));
    p.setPen(TColors::toQColor(schrift));
    p.setFont(grid->font());
    const QTableWidgetItem* it = grid->item(ARow, ACol);
    if (!it || it->text().isEmpty())
        return;
    const QRect innen
        = Rect.adjusted(ToLayoutHilfe::lbW(ownerform, 5), 0, -ToLayoutHilfe::lbW(ownerform, 10), 0);
    const QFontMetrics fm(grid->font());
    p.setClipRect(innen);
    p.drawText(QPoint(innen.left() + ToLayoutHilfe::lbW(ownerform, 5),
                   Rect.top() + (Rect.height() - fm.height()) / 2 + fm.ascent()),
        it->text());
}

int TRechtsCtrlBasis::TextHoehe(const QFont& f, const QString& text, int breite)
{
    if (!dummyLabelEl) {
        dummyLabelEl = new QLabel(ownerform);
        dummyLabelEl->setObjectName(QStringLiteral("dummyLabelEl"));
        dummyLabelEl->hide();
        dummyLabelEl->setWordWrap(true);
    }
    dummyLabelEl->setFont(f);
    dummyLabelEl->setText(text);
    return dummyLabelEl->heightForWidth(std::max(1, breite));
}

int TRechtsCtrlBasis::ChecklistGridMeasureItem(QListWidget* liste, int Index)
{
    if (!liste || Index < 0 || Index >= liste->count())
        return 0;
    const int breite = liste->viewport()->width() - ToLayoutHilfe::lbW(ownerform, 45);
    return TextHoehe(liste->font(), liste->item(Index)->text(), breite) + ToLayoutHilfe::lbW(ownerform, 15);
}

void TRechtsCtrlBasis::ChecklistGridHoehen(QListWidget* liste)
{
    if (!liste)
        return;
    for (int k = 0; k < liste->count(); ++k) {
        const QSize neu(-1, ChecklistGridMeasureItem(liste, k));
        if (liste->item(k)->sizeHint() != neu)
            liste->item(k)->setSizeHint(neu);
    }
}

// ---- row panels, group buttons, chapters ---------------------------------------------------------

void TRechtsCtrlBasis::GridCheckPanelOnResize(QWidget* Sender)
{
    if (MinLayout || InGridCheckPanelOnResize || !Sender)
        return;
    InGridCheckPanelOnResize = true;
    struct Frei
    {
        bool& f;
        ~Frei() { f = false; }
    } frei { InGridCheckPanelOnResize };
    auto* gl = qobject_cast<QGridLayout*>(Sender->layout());
    if (!gl || gl->count() == 0)
        return;
    const bool zweiSpalten = ListenHilfe::Zelle(gl, 0, 1) != nullptr;
    if (zweiSpalten) {
        if (auto* l = qobject_cast<QLabel*>(ListenHilfe::Zelle(gl, 0, 1)); l && l->text().isEmpty())
            return;
    }
    int summe = 0;
    for (int r = 0; r < gl->rowCount(); ++r) {
        QWidget* c0 = ListenHilfe::Zelle(gl, r, 0);
        if (!c0)
            continue;
        int h = 0;
        if (zweiSpalten) {
            QWidget* c1 = ListenHilfe::Zelle(gl, r, 1);
            int h1 = 0;
            if (auto* l = qobject_cast<QLabel*>(c1)) {
                const int spalte0 = std::max(gl->columnMinimumWidth(0), c0->sizeHint().width());
                const int breite
                    = Sender->contentsRect().width() - spalte0 - std::max(0, gl->horizontalSpacing());
                h1 = TextHoehe(l->font(), l->text(), breite);
            } else if (c1) {
                h1 = ListenHilfe::Hoehe(c1);
            }
            h = std::max(ListenHilfe::Hoehe(c0), h1);
        } else {
            auto* b = qobject_cast<QAbstractButton*>(c0);
            h = TextHoehe(
                c0->font(), b ? b->text() : QString(), Sender->width() - ToLayoutHilfe::lbW(ownerform, 30));
            c0->setFixedHeight(h);
        }
        h += RandVon(c0).top();
        gl->setRowMinimumHeight(r, h);
        summe += h;
    }
    Sender->setFixedHeight(summe);
}

void TRechtsCtrlBasis::GridZeilePanelOnResize(QWidget* Sender)
{
    if (MinLayout || InGridZeilePanelOnResize || !Sender)
        return;
    InGridZeilePanelOnResize = true;
    struct Frei
    {
        bool& f;
        ~Frei() { f = false; }
    } frei { InGridZeilePanelOnResize };
    auto* gl = qobject_cast<QGridLayout*>(Sender->layout());
    if (!gl || gl->count() == 0 || gl->columnCount() == 0)
        return;
    if (auto* l = qobject_cast<QLabel*>(ListenHilfe::Zelle(gl, 0, 0)); l && l->text().isEmpty())
        return;
    gl->activate();
    const QList<QWidget*> kinder = ToLayoutHilfe::lbKinder(Sender);
    auto* erstes = kinder.isEmpty() ? nullptr : qobject_cast<QLabel*>(kinder.first());
    auto labelHoehe = [&] {
        const QRect zelle = gl->cellRect(0, 0);
        return TextHoehe(erstes->font(), erstes->text(), zelle.isValid() ? zelle.width() : erstes->width());
    };
    auto mitRand = [](const QWidget* w) {
        const QMargins m = RandVon(w);
        return ListenHilfe::Hoehe(w) + m.top() + m.bottom();
    };
    if (gl->rowCount() == 1) {
        int h = 0;
        for (int k = 0; k < kinder.size(); ++k)
            if (!(k == 0 && erstes) && !kinder[k]->isHidden())
                h = std::max(h, mitRand(kinder[k]));
        if (erstes)
            h = std::max(h, labelHoehe());
        gl->setRowMinimumHeight(0, h);
        Sender->setFixedHeight(h);
        return;
    }
    if (erstes)
        gl->setRowMinimumHeight(0, labelHoehe());
    int summe = 0;
    for (QWidget* k : kinder)
        if (!k->isHidden())
            summe += k == erstes ? labelHoehe() : mitRand(k);
    Sender->setFixedHeight(summe);
}

void TRechtsCtrlBasis::GruppeBtnPanelOnResize(QWidget* Sender)
{
    if (!qobject_cast<TGruppeBtnPanel*>(Sender))
        return;
    for (TVarLabel* l : Sender->findChildren<TVarLabel*>(Qt::FindDirectChildrenOnly))
        l->updateGeometry();
    if (Sender->layout())
        Sender->layout()->activate();
}

void TRechtsCtrlBasis::KapitelPanelOnResize(QWidget* Sender)
{
    if (!Sender)
        return;
    if (Sender->layout())
        Sender->layout()->activate();
    const int breite = Sender->contentsRect().width();
    for (QWidget* k : ToLayoutHilfe::lbKinder(Sender)) {
        const QMargins m = RandVon(k);
        const int w = breite - m.left() - m.right();
        if (k->width() != w)
            k->resize(w, k->height());
    }
}

// ---- wiring made by the builder ------------------------------------------------------------------

void TRechtsCtrlBasis::VerdrahteDoppelListbox(
    QWidget* zeile, QWidget* links, QPushButton* hin, QListWidget* rechts, int i)
{
    TRechtsListenFilter* f = ListenFilter();
    const bool gruppiert = qobject_cast<QToolBox*>(links) != nullptr;
    auto ziehbar = [i](QListWidget* lw) {
        lw->setProperty("tag", i + 1);
        lw->setDragEnabled(true);
        lw->setAcceptDrops(true);
        lw->setDragDropMode(QAbstractItemView::DragDrop);
        // Entries are copied out; the handlers decide what moves.
        lw->setDefaultDropAction(Qt::CopyAction);
    };
    ziehbar(rechts);
    rechts->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    f->Beobachte(rechts, TRechtsListenFilter::Rechts);
    // The left rows stand a third higher than the right list's plain rows.
    const int hoehe = int(std::lround((QFontMetrics(rechts->font()).height() + 2) * 1.3));
    if (auto* gruppen = qobject_cast<QToolBox*>(links)) {
        links->setAcceptDrops(true);
        f->Beobachte(links, TRechtsListenFilter::Gruppe);
        for (QListWidget* lw : links->findChildren<QListWidget*>()) {
            ziehbar(lw);
            f->Beobachte(lw, TRechtsListenFilter::Gruppe);
        }
        // Of the categories only the last one's list takes the higher rows.
        if (auto* letzte = qobject_cast<QListWidget*>(gruppen->widget(gruppen->count() - 1))) {
            letzte->setUniformItemSizes(true);
            letzte->setItemDelegate(new ListenHilfe::FesteZeilenHoehe(letzte, hoehe));
        }
    } else if (auto* lw = qobject_cast<QListWidget*>(links)) {
        ziehbar(lw);
        f->Beobachte(lw, TRechtsListenFilter::Links);
        // Both lists draw their rows as group fields.
        lw->setUniformItemSizes(true);
        lw->setItemDelegate(new ListenHilfe::GruppenFeldZeichner(lw, true, hoehe));
        rechts->setUniformItemSizes(true);
        rechts->setItemDelegate(new ListenHilfe::GruppenFeldZeichner(rechts, false, hoehe));
    }
    hin->setProperty("tag", i + 1);
    hin->setProperty("gruppiert", gruppiert);
    f->Beobachte(hin, TRechtsListenFilter::Hinzufuegen);
    QObject::connect(hin, &QPushButton::clicked, this, [this, hin] { DoppelListboxHinzufuegenClick(hin); });

    auto* knoepfe = new QWidget(zeile);
    knoepfe->setObjectName(ListenHilfe::Knoepfe);
    knoepfe->setProperty("tag", i + 1);
    auto* kl = new QVBoxLayout(knoepfe);
    kl->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        const char* text;
        const char* bild;
        const char* hinweis;
        void (TRechtsCtrlBasis::*klick)(QWidget*);
    } arten[] = { { "▲", "pfeil_nav_oben_dgrau", "Zeile nach oben verschieben",
                      &TRechtsCtrlBasis::ZeileNachObenClick },
        { "▼", "pfeil_nav_unten_dgrau", "Zeile nach unten verschieben",
            &TRechtsCtrlBasis::ZeileNachUntenClick },
        { "✕", "schliessen-x_dgrau", "Zeile löschen", &TRechtsCtrlBasis::ZeileLoeschenClick } };
    const bool mdl2 = ScreenSS.fontexists(QStringLiteral("Segoe MDL2 Assets"));
    const char16_t glyphen[] = { 0xE010, 0xE011, 0xE10A };
    int n = 0;
    for (const auto& a : arten) {
        auto* b = new QPushButton(QString::fromUtf8(a.text), knoepfe);
        if (mdl2) {
            QFont schrift(QStringLiteral("Segoe MDL2 Assets"));
            schrift.setBold(true);
            b->setFont(schrift);
            b->setText(QString(QChar(glyphen[n])));
        }
        ++n;
        b->setObjectName(QString::fromLatin1(a.bild));
        b->setToolTip(QString::fromUtf8(a.hinweis));
        b->setEnabled(false);
        b->setFixedSize(ToLayoutHilfe::lbW(ownerform, 20), ToLayoutHilfe::lbW(ownerform, 20));
        b->setProperty("tag", i + 1);
        f->Beobachte(b, TRechtsListenFilter::Zeilenknopf);
        const auto klick = a.klick;
        QObject::connect(b, &QPushButton::clicked, this, [this, b, klick] { (this->*klick)(b); });
        kl->addWidget(b);
        if (a.klick == &TRechtsCtrlBasis::ZeileNachUntenClick)
            kl->addStretch(1);
    }
    if (auto* gl = qobject_cast<QGridLayout*>(zeile->layout()))
        gl->addWidget(knoepfe, 0, 3);
    zeile->setAcceptDrops(true);
    f->Beobachte(zeile, TRechtsListenFilter::Zeile);

    // Each double list box built replaces the scroll timer and the right list of the one before.
    delete timerDoppelListbox.data();
    auto* t = new QTimer(ownerform);
    t->setObjectName(QStringLiteral("timerDoppelListbox"));
    t->setInterval(200);
    t->setSingleShot(true);
    // It keeps scrolling until a drag over a list or the end of the drag stops it.
    QObject::connect(t, &QTimer::timeout, this, [this] {
        TimerDoppelListboxTimer();
        if (timerDoppelListbox)
            timerDoppelListbox->start();
    });
    timerDoppelListbox = t;
    DoppelListboxRechts = rechts;
}

void TRechtsCtrlBasis::VerdrahteSortierliste(QListWidget* liste, int i)
{
    liste->setProperty("tag", i + 1);
    liste->setDragEnabled(true);
    liste->setAcceptDrops(true);
    liste->setDragDropMode(QAbstractItemView::DragDrop);
    liste->setDefaultDropAction(Qt::CopyAction);
    ListenFilter()->Beobachte(liste, TRechtsListenFilter::Sortierliste);
    QWidget* zeile = ListenHilfe::ZeileVon(liste);
    QWidget* hr = zeile ? zeile->findChild<QWidget*>(QStringLiteral("RechtsHochRunter")) : nullptr;
    if (!hr)
        return;
    const QList<QPushButton*> b = hr->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    if (b.size() < 2)
        return;
    QPushButton* hoch = b[0];
    QPushButton* runter = b[1];
    QObject::connect(hoch, &QPushButton::clicked, this, [this, hoch] { ZeileNachObenClick(hoch); });
    QObject::connect(runter, &QPushButton::clicked, this, [this, runter] { ZeileNachUntenClick(runter); });
}

void TRechtsCtrlBasis::VerdrahteEditgrid(TRechtsEditgrid* grid)
{
    grid->OnSelectCell = &TRechtsCtrlBasis::EditgridSelectCell;
    grid->OnDrawCell = [this, grid](QPainter& p, int c, int r, const QRect& rect) {
        EditgridDrawCell(grid, p, c, r, rect);
    };
    // The first value cell is the current one, also after the rows were filled anew.
    auto ersteZelle = [g = QPointer<TRechtsEditgrid>(grid)] {
        if (g && !g->currentIndex().isValid() && g->columnCount() > 1 && g->rowCount() > 0)
            g->setCurrentCell(0, 1);
    };
    ersteZelle();
    QObject::connect(grid->model(), &QAbstractItemModel::rowsInserted, this, ersteZelle);
}

void TRechtsCtrlBasis::VerdrahteChecklistGrid(QListWidget* liste)
{
    liste->setWordWrap(true);
    ListenFilter()->Beobachte(liste, TRechtsListenFilter::ChecklistGrid);
    QObject::connect(liste->model(), &QAbstractItemModel::rowsInserted, this,
        [this, l = QPointer<QListWidget>(liste)] { ChecklistGridHoehen(l); });
}

void TRechtsCtrlBasis::VerdrahteZeilen()
{
    // A build may have replaced the left lists; the one last left is forgotten.
    LastDoppelListboxLinks = nullptr;
    for (int s = 1; s <= RechtsCtrlSektionen; ++s)
        for (QWidget* w : SektionsWidgets(s)) {
            if (auto* c = qobject_cast<TGridCheckPanel*>(w); c && !c->OnResize)
                c->OnResize = [this](QWidget* x) { GridCheckPanelOnResize(x); };
            else if (auto* z = qobject_cast<TGridZeilePanel*>(w); z && !z->OnResize)
                z->OnResize = [this](QWidget* x) { GridZeilePanelOnResize(x); };
            else if (qobject_cast<TGruppeBtnPanel*>(w))
                ListenFilter()->Beobachte(w, TRechtsListenFilter::GruppenKnopf);
            else if (qobject_cast<TKapitelPanel*>(w))
                ListenFilter()->Beobachte(w, TRechtsListenFilter::KapitelInhalt);
        }
}
