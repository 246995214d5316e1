// Draws one card of a picture view: the thumbnail fitted into the item box with a margin, the
// caption below; a card whose picture is still loading shows an empty box.
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class TQSLBildDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TQSLBildDelegate(QSize bildGroesse = QSize(150, 120), QObject* parent = nullptr);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int Abstand = 30;

private:
    // The caption laid out once: a screen of cards repaints as thumbnails arrive and while it
    // scrolls, and laying out the same texts again costs more than drawing them.
    const QStaticText& gesetzt(const QString& caption, const QFont& font) const;

    QSize m_bild;
    mutable QHash<QString, QStaticText> m_texte;
    mutable QFont m_font;
};
