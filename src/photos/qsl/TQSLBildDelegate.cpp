#include "photos/qsl/TQSLBildDelegate.h"

#include "photos/qsl/TQSLVerwaltungFkt.h"

#include <QPainter>
#include <QPixmap>

TQSLBildDelegate::TQSLBildDelegate(QSize bildGroesse, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_bild(bildGroesse)
{
}

QSize TQSLBildDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(m_bild.width() + Abstand, m_bild.height() + Abstand + option.fontMetrics.height() + 4);
}

void TQSLBildDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = option.rect;
    const QRect bRect(r.left() + Abstand / 2, r.top() + 2, m_bild.width() + Abstand, m_bild.height() + Abstand);
    const QRect tRect(r.left() + 2, r.top() + m_bild.height() + 6, r.width() - 4, option.fontMetrics.height() + 2);
    const bool selected = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const QPixmap bild = index.data(Qt::DecorationRole).value<QPixmap>();
    painter->save();
    painter->setFont(option.font);
    QSLVerwaltungFkt().DatenAufCanvas(
        *painter, bild, index.data(Qt::DisplayRole).toString(), bRect, tRect, selected, Abstand);
    painter->restore();
}
