// Walks a shown window and lists every caption that does not fit its control: a push button's
// caption beside its glyph and menu arrow, a label's text, a check box's or radio button's text
// beside its indicator, a group box's title, and every control that reaches out of the window.
// Each caption line is measured in the control's own font (bold on the program's default button).
#pragma once

#include "ui/TpzBitBtn.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

namespace captions_passen {

// The widest line of a caption: "&" marks a hot key, "|" and line feeds break lines.
inline int breitesteZeile(const QFont& f, QString text)
{
    text.replace(QLatin1String("&&"), QString(QChar(1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('|'), QLatin1Char('\n'));
    const QFontMetrics fm(f);
    int breite = 0;
    for (const QString& zeile : text.split(QLatin1Char('\n')))
        breite = qMax(breite, fm.horizontalAdvance(zeile));
    return breite;
}

inline QString beschreibe(const QWidget* w, const QString& text, int braucht, int hat)
{
    return QStringLiteral("%1 \"%2\" (%3): needs %4 px, has %5 px")
        .arg(QString::fromLatin1(w->metaObject()->className()), text, w->objectName())
        .arg(braucht)
        .arg(hat);
}

// Content of a scroll area may lie beyond the window: it is scrolled into view.
inline bool imRollbereich(const QWidget* w, const QWidget* fenster)
{
    for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (p->inherits("QAbstractScrollArea"))
            return true;
    return false;
}

// The faults found in a shown window; empty when every caption fits.
inline QStringList abgeschnitten(QWidget* fenster)
{
    QStringList fehler;
    const QRect fensterRect = fenster->rect();
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster) || w->isWindow())
            continue;
        const QRect imFenster(w->mapTo(fenster, QPoint(0, 0)), w->size());
        if (!fensterRect.contains(imFenster) && !imRollbereich(w, fenster))
            fehler << QStringLiteral("%1 (%2) reaches out of the window")
                          .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
        QStyle* stil = w->style();
        if (auto* b = qobject_cast<TpzBitBtn*>(w)) {
            if (b->text().isEmpty())
                continue;
            QFont f = b->font();
            if (b->Default())
                f.setBold(true);
            const QSize glyph = b->NumGlyphs() > 0 && !b->Glyph().isNull()
                ? QSize(b->Glyph().width() / b->NumGlyphs(), b->Glyph().height())
                : b->ImageNormal().size();
            const bool seitlich = b->Layout() == blGlyphLeft || b->Layout() == blGlyphRight;
            int platz = b->width() - 4;
            if (seitlich && glyph.width() > 0)
                platz -= glyph.width() + qMax(b->Spacing(), 0);
            if (b->pzMenue() && !b->OhnePfeil)
                platz -= b->HatOnClick() ? 17 : 12;
            const int braucht = breitesteZeile(f, b->text());
            if (braucht > platz)
                fehler << beschreibe(w, b->text(), braucht, platz);
        } else if (auto* c = qobject_cast<QCheckBox*>(w); c || qobject_cast<QRadioButton*>(w)) {
            auto* knopf = static_cast<QAbstractButton*>(w);
            const bool check = c != nullptr;
            const int indikator
                = stil->pixelMetric(
                      check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, w)
                + stil->pixelMetric(
                    check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
            const int braucht = breitesteZeile(knopf->font(), knopf->text());
            const int platz = knopf->width() - indikator;
            if (braucht > platz)
                fehler << beschreibe(w, knopf->text(), braucht, platz);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text()))
                continue;
            const int braucht = breitesteZeile(l->font(), l->text());
            const int platz = l->contentsRect().width() - 2 * l->margin() - 2 * qMax(l->indent(), 0);
            if (braucht > platz)
                fehler << beschreibe(w, l->text(), braucht, platz);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().isEmpty())
                continue;
            int braucht = breitesteZeile(g->font(), g->title());
            if (g->isCheckable())
                braucht += stil->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
            if (braucht > g->width())
                fehler << beschreibe(w, g->title(), braucht, g->width());
        }
    }
    return fehler;
}

// For EXPECT_TRUE: the window's size and each fault on a line of its own.
inline ::testing::AssertionResult allePassen(QWidget* fenster)
{
    const QStringList fehler = abgeschnitten(fenster);
    if (fehler.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "window " << fenster->width() << "x" << fenster->height() << ":\n"
                                         << fehler.join(QLatin1Char('\n')).toStdString();
}

} // namespace captions_passen
