#include "ui/sidepanel/TRechtsSchalter.h"

#include <QPainter>

TRechtsSchalter::TRechtsSchalter(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

QSize TRechtsSchalter::sizeHint() const
{
    const QFontMetrics fm(font());
    const int text = std::max(fm.horizontalAdvance(CaptionAus), fm.horizontalAdvance(CaptionEin));
    return { SchalterBreite + 6 + text, std::max(SchalterHoehe, fm.height()) };
}

void TRechtsSchalter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString text = isChecked() ? CaptionEin : CaptionAus;
    const int textBreite = QFontMetrics(font()).horizontalAdvance(text);
    const int x0 = CaptionLinks ? textBreite + 6 : 0;
    const QRectF bahn(
        x0 + 0.5, (height() - SchalterHoehe) / 2.0 + 0.5, SchalterBreite - 1, SchalterHoehe - 1);
    const QColor farbe = isEnabled() ? QColor(0x2E, 0x7D, 0x32) : QColor(0xA0, 0xA0, 0xA0);
    p.setPen(QPen(isChecked() ? farbe : palette().color(QPalette::WindowText), 1));
    p.setBrush(isChecked() ? farbe : Qt::transparent);
    p.drawRoundedRect(bahn, bahn.height() / 2, bahn.height() / 2);
    const double d = bahn.height() - 6;
    const double x = isChecked() ? bahn.right() - 3 - d : bahn.left() + 3;
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    p.drawEllipse(QRectF(x, bahn.top() + 3, d, d));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect textRect = CaptionLinks
        ? QRect(0, 0, textBreite, height())
        : QRect(SchalterBreite + 6, 0, width() - SchalterBreite - 6, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
}
