// Draws one card of a picture view: the thumbnail fitted into the item box with a margin, the
// caption below; a card whose picture is still loading shows an empty box.
#pragma once

#include <QStyledItemDelegate>

class TQSLBildDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TQSLBildDelegate(QSize bildGroesse = QSize(150, 120), QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int Abstand = 30;

private:
    QSize m_bild;
};
