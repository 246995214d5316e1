#include "ui/TpzHole.h"

#include "ui/TpzBitBtn.h"

#include <QKeyEvent>

TpzHole::TpzHole(QWidget* owner)
    : TpzEdit(owner)
{
    auto neuzeichnen = [this](QObject*) {
        if (btn)
            btn->update();
    };
    OnChange = neuzeichnen;
    OnExit = neuzeichnen;
    OnEnter = neuzeichnen;
    OnClick = neuzeichnen;
    DataType = dtString;
    setMaxLength(10);

    btn = new TpzBitBtn(this);
    btn->setObjectName(QStringLiteral("btn"));
    btn->SetLayout(blGlyphLeft);
    btn->SetMargin(-1);
    btn->SetCaption(QString());
    btn->setGeometry(0, 0, 18, height());
    btn->setFocusPolicy(Qt::NoFocus);
    btn->setCursor(Qt::PointingHandCursor);
    btn->setToolTip(toolTip());
    connect(btn, &QPushButton::clicked, this, [this] { Holen(); });
    resize(btn->width() + 75, 23);
    Anordnen(); // a hidden field gets its resize event only when shown
}

void TpzHole::Holen()
{
    btn->update();
    if (OnDblClick)
        OnDblClick(this);
    btn->update();
}

void TpzHole::Anordnen()
{
    TpzEdit::Anordnen();
    if (!btn)
        return;
    btn->setGeometry(width() - btn->width() - 3, btn->y(), btn->width(), height() - 3);
    setTextMargins(0, 0, btn->width() + 3, 0);
}

void TpzHole::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Down && (e->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        Holen();
        return;
    }
    TpzEdit::keyPressEvent(e);
}

void TpzHole::mouseDoubleClickEvent(QMouseEvent* e)
{
    TpzEdit::mouseDoubleClickEvent(e);
    if (OnDblClick)
        OnDblClick(this);
}

void TpzHole::SetEnabled(bool b)
{
    if (btn && btn->isEnabled() != b)
        btn->setEnabled(b);
    if (b != isEnabled())
        setEnabled(b);
}
