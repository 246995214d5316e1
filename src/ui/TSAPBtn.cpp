#include "ui/TSAPBtn.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

using TColors::toQColor;

namespace {

void zeichneSapKante(QPainter& p, const QRect& r, bool erhaben)
{
    const QColor hell = toQColor(TColors::clBtnHighlight);
    const QColor dunkel = toQColor(TColors::clBtnShadow);
    p.setPen(erhaben ? hell : dunkel);
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    p.setPen(erhaben ? dunkel : hell);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

} // namespace

TSAPBtn::TSAPBtn(QWidget* owner)
    : QToolButton(owner)
{
    setAutoRaise(true);
    setAttribute(Qt::WA_Hover, true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TSAPBtn::SetFlat(bool b)
{
    setAutoRaise(b);
    update();
}

void TSAPBtn::paintEvent(QPaintEvent* e)
{
    const bool flat = Flat();
    if (!flat) {
        // A raised speed button looks like the platform's.
        QToolButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    QRect r = rect();
    const bool down = isDown();
    const bool exklusiv = isEnabled() && isChecked() && GroupIndex != 0;
    const bool unterMaus = underMouse();

    if ((down || exklusiv || unterMaus) && isEnabled()) {
        if (!Transparent)
            p.fillRect(r, palette().color(QPalette::Button));
        zeichneSapKante(p, r, !(down || exklusiv));
    } else if (!Transparent) {
        p.fillRect(r, palette().color(QPalette::Button));
    }
    r.adjust(1, 1, -1, -1);
    if (exklusiv && !unterMaus) {
        QBrush muster(toQColor(TColors::clBtnHighlight), Qt::Dense4Pattern);
        p.fillRect(r, toQColor(TColors::clBtnFace));
        p.fillRect(r, muster);
    }

    p.setFont(font());
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(toQColor(sapcolor));
    QColor schrift = palette().color(QPalette::ButtonText);
    if (isEnabled()) {
        p.setPen(Qt::black);
    } else {
        p.setPen(toQColor(TColors::clSilver));
        schrift = toQColor(TColors::clSilver);
    }
    p.drawRoundedRect(QRectF(1.5, 1.5, width() - 3, height() - 3), 5, 5);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics fm(font());
    const QString t = text();
    const int x = (width() - fm.horizontalAdvance(t)) / 2;
    const int y = (height() - fm.height()) / 2;
    p.setPen(schrift);
    p.drawText(QRect(x, y, fm.horizontalAdvance(t) + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, t);
}
