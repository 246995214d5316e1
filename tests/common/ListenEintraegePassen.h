// Lists every item of a list view whose caption the view would cut short: the text room the style
// gives the item's drawn rectangle (beside its check box) against the caption's width in the
// list's own font, and items that reach past the list's visible width.
#pragma once

#include <QFontMetrics>
#include <QListWidget>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace listen_passen {

inline QStringList abgeschnitten(const QListWidget* liste)
{
    QStringList fehler;
    QStyle* stil = liste->style();
    // The style draws the text inside this margin on both sides.
    const int rand = stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1;
    for (int i = 0; i < liste->count(); ++i) {
        const QListWidgetItem* it = liste->item(i);
        QStyleOptionViewItem o;
        o.initFrom(liste);
        o.font = it->data(Qt::FontRole).isValid() ? it->font().resolve(liste->font()) : liste->font();
        o.fontMetrics = QFontMetrics(o.font);
        o.rect = liste->visualItemRect(it);
        o.text = it->text();
        o.features = QStyleOptionViewItem::HasDisplay;
        if (it->flags() & Qt::ItemIsUserCheckable) {
            o.features |= QStyleOptionViewItem::HasCheckIndicator;
            o.checkState = it->checkState();
        }
        o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        const QRect text = stil->subElementRect(QStyle::SE_ItemViewItemText, &o, liste);
        const int platz = text.width() - 2 * rand;
        const int braucht = o.fontMetrics.horizontalAdvance(it->text());
        if (braucht > platz)
            fehler << QStringLiteral("%1 \"%2\": needs %3 px, has %4 px (item %5x%6)")
                          .arg(liste->objectName(), it->text())
                          .arg(braucht)
                          .arg(platz)
                          .arg(o.rect.width())
                          .arg(o.rect.height());
        if (o.rect.right() >= liste->viewport()->width())
            fehler << QStringLiteral("%1 \"%2\": reaches to x %3 of a list %4 px wide")
                          .arg(liste->objectName(), it->text())
                          .arg(o.rect.right())
                          .arg(liste->viewport()->width());
    }
    return fehler;
}

inline ::testing::AssertionResult allePassen(const QListWidget* liste)
{
    const QStringList fehler = abgeschnitten(liste);
    if (fehler.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fehler.join(QLatin1Char('\n')).toStdString();
}

} // namespace listen_passen
