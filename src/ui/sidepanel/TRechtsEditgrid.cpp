#include "ui/sidepanel/TRechtsEditgrid.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace EditgridHilfe {
class Zeichner : public QStyledItemDelegate
{
public:
    explicit Zeichner(TRechtsEditgrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    { }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_grid->OnDrawCell) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        p->save();
        m_grid->OnDrawCell(*p, index.column(), index.row(), option.rect);
        p->restore();
    }

private:
    TRechtsEditgrid* m_grid;
};
} // namespace EditgridHilfe

TRechtsEditgrid::TRechtsEditgrid(QWidget* parent)
    : QTableWidget(parent)
{
    setItemDelegate(new EditgridHilfe::Zeichner(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(true);
}

QItemSelectionModel::SelectionFlags TRechtsEditgrid::selectionCommand(
    const QModelIndex& index, const QEvent* event) const
{
    if (index.isValid() && !Waehlbar(index.column(), index.row()))
        return QItemSelectionModel::NoUpdate;
    return QTableWidget::selectionCommand(index, event);
}

bool TRechtsEditgrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && !Waehlbar(index.column(), index.row()))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

void TRechtsEditgrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // A cell that may not be chosen sends the cursor back where it was.
    if (!m_zurueck && current.isValid() && !Waehlbar(current.column(), current.row())) {
        m_zurueck = true;
        if (previous.isValid() && Waehlbar(previous.column(), previous.row()))
            setCurrentIndex(previous);
        else
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        m_zurueck = false;
        return;
    }
    QTableWidget::currentChanged(current, previous);
}
