// The cell painter of the logbook list: every cell as the grid's own painter draws it, then the
// entity's flag over the first column. It wraps the grid's painter, which keeps its row tracking.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class TLogbuchFlaggenDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Flagge = std::function<void(QPainter& p, const QRect& rect, const QModelIndex& index)>;
    TLogbuchFlaggenDelegate(QAbstractItemDelegate* basis, Flagge flagge, QObject* parent);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QAbstractItemDelegate* basis() const { return m_basis; }

private:
    QPointer<QAbstractItemDelegate> m_basis;
    Flagge m_flagge;
};
