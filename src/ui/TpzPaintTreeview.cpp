/*
 * A two-level tree without scroll bars that is sized to its rows and tracks the row under the
 * mouse. Nodes are addressed by an absolute index that runs through each top node and then its
 * children; deeper levels are not counted. Init sets the row height that the delegate and
 * resizetreeview depend on, so it belongs before the first resize.
 */
#include "ui/TpzPaintTreeview.h"

#include "ui/TpzForm.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

// Keeps every row at the tree's row height whatever the delegate that paints it.
class ZeilenHoehe : public QStyledItemDelegate
{
public:
    explicit ZeilenHoehe(TpzPaintTreeview* tv)
        : QStyledItemDelegate(tv)
        , m_tv(tv)
    { }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(o, i).width(), m_tv->ItemHeight());
    }

private:
    TpzPaintTreeview* m_tv;
};

} // namespace

TpzPaintTreeview::TpzPaintTreeview(QWidget* owner)
    : QTreeWidget(owner)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setUniformRowHeights(true);
    // Without tracking, move events would arrive only while a button is held.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new ZeilenHoehe(this));
}

void TpzPaintTreeview::Init(QWidget* aowner, int itemheight)
{
    // An itemheight of 0 selects 25; the value is scaled only if aowner's window is a TpzForm.
    const int wert = itemheight == 0 ? 25 : itemheight;
    auto* f = qobject_cast<TpzForm*>(aowner ? aowner->window() : nullptr);
    m_itemHeight = f ? f->Wert2ScreenX(wert) : wert;
    doItemsLayout();
}

// Hidden and collapsed nodes count too. With top nodes A (two children) and B, A is 0, its
// children 1 and 2, and B is 3. NodeAt is the inverse and must count alike.
int TpzPaintTreeview::AbsoluteIndex(const QTreeWidgetItem* node) const
{
    if (!node)
        return -1;
    int n = 0;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* top = topLevelItem(i);
        if (top == node)
            return n;
        ++n;
        for (int k = 0; k < top->childCount(); ++k, ++n)
            if (top->child(k) == node)
                return n;
    }
    return -1;
}

QTreeWidgetItem* TpzPaintTreeview::NodeAt(int absoluteIndex) const
{
    if (absoluteIndex < 0)
        return nullptr;
    int n = 0;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = topLevelItem(i);
        if (n++ == absoluteIndex)
            return top;
        for (int k = 0; k < top->childCount(); ++k)
            if (n++ == absoluteIndex)
                return top->child(k);
    }
    return nullptr;
}

void TpzPaintTreeview::resizetreeview()
{
    int zeilen = 0;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        // Hidden nodes (locked entries) take no row.
        const QTreeWidgetItem* top = topLevelItem(i);
        if (top->isHidden())
            continue;
        ++zeilen;
        if (top->isExpanded())
            for (int k = 0; k < top->childCount(); ++k)
                zeilen += top->child(k)->isHidden() ? 0 : 1;
    }
    // Two top nodes, one expanded with three children of which one is hidden, make 4 rows: 100
    // pixels at height 25.
    setFixedHeight(m_itemHeight * zeilen);
}

void TpzPaintTreeview::SetAktuell(int index)
{
    if (QTreeWidgetItem* n = NodeAt(index)) {
        setCurrentItem(n);
        viewport()->update();
    }
}

void TpzPaintTreeview::mouseMoveEvent(QMouseEvent* e)
{
    QTreeWidget::mouseMoveEvent(e);
    // Empty space gives a null item and so -1, the value for no hot row. Repainting only on a
    // change avoids an update for each mouse move.
    const int neu = AbsoluteIndex(itemAt(e->position().toPoint()));
    if (neu != m_hot) {
        m_hot = neu;
        viewport()->update();
    }
}

void TpzPaintTreeview::leaveEvent(QEvent* e)
{
    QTreeWidget::leaveEvent(e);
    if (m_hot != -1) {
        m_hot = -1;
        viewport()->update();
    }
}
