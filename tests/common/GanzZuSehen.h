// Whether the captions of a shown window can be read whole where the window shows them: each line
// of a label's, check box's or button's text fits the control's width in its own font, the lines
// fit its height (a wrapped label: the height its lines need at its width), and no other control
// lies over any part of it (a title strip over a page's first line, a neighbour pushed onto it).
#pragma once

#include "common/CaptionsPassen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace ganz_zu_sehen {

inline QString name(const QWidget* w)
{
    const QLabel* l = qobject_cast<const QLabel*>(w);
    const QAbstractButton* b = qobject_cast<const QAbstractButton*>(w);
    const QString text = l ? l->text() : b ? b->text() : QString();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text.left(40));
}

// The faults of one control of fenster; empty when it reads whole.
inline QStringList fehler(QWidget* fenster, QWidget* w)
{
    QStringList f;
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !Qt::mightBeRichText(l->text())) {
        const QRect innen = l->contentsRect();
        const int noetig = l->wordWrap() ? l->heightForWidth(l->width())
                                         : QFontMetrics(l->font()).height() * int(l->text().count(u'\n') + 1);
        if (noetig > innen.height() + 1)
            f << name(w) + QStringLiteral(": needs %1 px high, has %2").arg(noetig).arg(innen.height());
        if (!l->wordWrap() && captions_passen::breitesteZeile(l->font(), l->text()) > innen.width())
            f << name(w)
                    + QStringLiteral(": needs %1 px wide, has %2")
                          .arg(captions_passen::breitesteZeile(l->font(), l->text()))
                          .arg(innen.width());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
        const int noetig = QFontMetrics(b->font()).height();
        if (noetig > b->height())
            f << name(w) + QStringLiteral(": needs %1 px high, has %2").arg(noetig).arg(b->height());
    }
    // Covered: a point of the control shows another control that is not one of its own parts.
    for (int y = 1; y < w->height() - 1; y += 3)
        for (int x = 1; x < w->width() - 1; x += 3) {
            const QPoint p = w->mapTo(fenster, QPoint(x, y));
            QWidget* oben = fenster->childAt(p);
            if (oben != w && !(oben && w->isAncestorOf(oben))) {
                f << name(w)
                        + QStringLiteral(": covered at %1,%2 by %3")
                              .arg(x)
                              .arg(y)
                              .arg(oben ? name(oben) : QStringLiteral("nothing (outside the window)"));
                return f;
            }
        }
    return f;
}

// Every visible label, check box, radio button and push button with a text inside bereich.
inline ::testing::AssertionResult alleGanz(QWidget* fenster, QWidget* bereich)
{
    QStringList f;
    for (QWidget* w : bereich->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster) || w->isWindow() || w->width() <= 0 || w->height() <= 0)
            continue;
        const bool mitText = (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty())
            || (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QAbstractButton*>(w)->text().isEmpty());
        if (mitText)
            f << fehler(fenster, w);
    }
    f << captions_passen::abgeschnitten(fenster);
    if (f.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "window " << fenster->width() << "x" << fenster->height() << ":\n"
                                         << f.join(u'\n').toStdString();
}

} // namespace ganz_zu_sehen
