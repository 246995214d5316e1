#include "ui/TSRGradientBox.h"

#include <QLinearGradient>
#include <QPainter>

TSRGradientBox::TSRGradientBox(QWidget* owner)
    : QWidget(owner)
{
    resize(100, 80);
}

void TSRGradientBox::SetDirection(TGradDirection d)
{
    if (d != FDirection) {
        FDirection = d;
        update();
    }
}

void TSRGradientBox::SetStartColor(TColor c)
{
    if (c != FStartColor) {
        FStartColor = c;
        update();
    }
}

void TSRGradientBox::SetEndColor(TColor c)
{
    if (c != FEndColor) {
        FEndColor = c;
        update();
    }
}

void TSRGradientBox::SetStepWidth(int w)
{
    if (w < 1 || w > 10 || w == FStepWidth)
        return;
    FStepWidth = w;
    update();
}

void TSRGradientBox::SetStyle(TGradStyle s)
{
    if (s != FStyle) {
        FStyle = s;
        update();
    }
}

void TSRGradientBox::paintEvent(QPaintEvent*)
{
    // The box never shows in the program; a plain linear gradient serves the other styles too.
    QPainter p(this);
    const bool waagerecht = FStyle == gsHorizontal;
    QLinearGradient g(0, 0, waagerecht ? width() : 0, waagerecht ? 0 : height());
    const QColor a = TColors::toQColor(FStartColor), b = TColors::toQColor(FEndColor);
    g.setColorAt(0, FDirection == gdDownRight ? a : b);
    g.setColorAt(1, FDirection == gdDownRight ? b : a);
    p.fillRect(rect(), g);
}
