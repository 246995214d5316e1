#include "ui/TSAPLinie.h"

#include "ui/ToLayoutBasis.h"

#include <QGroupBox>
#include <QPainter>

TSAPLinie::TSAPLinie(QWidget* owner)
    : QWidget(owner)
{
    setProperty("vcl", QStringLiteral("TSAPLinie"));
    resize(width(), 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TSAPLinie::SetOwnerLeft(QWidget* w)
{
    FOwnerLeft = w;
    Update();
}

void TSAPLinie::SetOwnerRight(QWidget* w)
{
    FOwnerRight = w;
    Update();
}

void TSAPLinie::Update()
{
    FPenColor = kLinienFarbe;
    if (QWidget* p = parentWidget(); p
        && (ToLayoutBasis::Ist(p, enumVclKlasse::TPanel) || qobject_cast<QGroupBox*>(p))
        && (ToLayoutBasis::Farbe(p) & 0xFFFFFF) == 0xFFFFFF && (ToLayoutBasis::Farbe(p) >> 24) == 0)
        FPenColor = 0xC0C0C0;
    QWidget* L = FOwnerLeft;
    QWidget* R = FOwnerRight;
    if (L && R) {
        // C++ division truncates towards zero, as the rule asks.
        const int mitte = R->y() + (R->height() - L->height()) / 2;
        if (L->y() != mitte)
            L->move(L->x(), mitte);
        setGeometry(L->x(), R->y() + R->height() - 1, R->x() - L->x() - 6, 1);
    } else if (L) {
        setGeometry(L->x(), y(), L->width() + 10, 1);
    } else if (R) {
        setGeometry(R->x() - 10, R->y() + R->height() - 1, R->width() + 10, 1);
    } else {
        resize(width(), 1);
    }
    update();
}

void TSAPLinie::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), TColors::toQColor(FPenColor));
}
