#include "photos/qsl/TQSLBildDelegate.h"

#include "photos/qsl/TQSLVerwaltungFkt.h"

#include <QPainter>
#include <QPixmap>

TQSLBildDelegate::TQSLBildDelegate(QSize bildGroesse, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_bild(bildGroesse)
{ }

QSize TQSLBildDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(m_bild.width() + Abstand, m_bild.height() + Abstand + option.fontMetrics.height() + 4);
}

void TQSLBildDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = option.rect;
    const QRect bRect(
        r.left() + Abstand / 2, r.top() + 2, m_bild.width() + Abstand, m_bild.height() + Abstand);
    const QRect tRect(
        r.left() + 2, r.top() + m_bild.height() + 6, r.width() - 4, option.fontMetrics.height() + 2);
    const bool selected = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const QPixmap bild = index.data(Qt::DecorationRole).value<QPixmap>();
    const QString caption = index.data(Qt::DisplayRole).toString();
    painter->save();
    painter->setFont(option.font);
    QSLVerwaltungFkt().DatenAufCanvas(
        *painter, bild, caption, bRect, tRect, selected, Abstand, &gesetzt(caption, option.font));
    painter->restore();
}

const QStaticText& TQSLBildDelegate::gesetzt(const QString& caption, const QFont& font) const
{
    // Bounded: a view scrolled through a large library sees every caption once.
    if (font != m_font || m_texte.size() > 4096) {
        m_texte.clear();
        m_font = font;
    }
    auto it = m_texte.find(caption);
    if (it == m_texte.end()) {
        // One line, as the caption is drawn.
        QString zeile = caption;
        for (QChar& c : zeile)
            if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                c = u' ';
        QStaticText t(zeile);
        t.setTextFormat(Qt::PlainText);
        t.setPerformanceHint(QStaticText::AggressiveCaching);
        t.prepare(QTransform(), font);
        it = m_texte.insert(caption, t);
    }
    return *it;
}
