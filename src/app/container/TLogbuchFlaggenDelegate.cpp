#include "app/container/TLogbuchFlaggenDelegate.h"

#include <QPainter>

TLogbuchFlaggenDelegate::TLogbuchFlaggenDelegate(QAbstractItemDelegate* basis, Flagge flagge, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_basis(basis)
    , m_flagge(std::move(flagge))
{ }

void TLogbuchFlaggenDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (m_basis)
        m_basis->paint(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, option, index);
    if (m_flagge && index.isValid()) {
        painter->save();
        m_flagge(*painter, option.rect, index);
        painter->restore();
    }
}

QSize TLogbuchFlaggenDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return m_basis ? m_basis->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
}
