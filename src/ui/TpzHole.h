// The fetch field: a field with a button at its right edge that, like Alt+Down, asks the form to
// fetch a value (the form's double-click handler of the field).
#pragma once

#include "ui/TpzEdit.h"

class TpzHole : public TpzEdit
{
    Q_OBJECT
public:
    explicit TpzHole(QWidget* owner = nullptr);

    TpzBitBtn* btn = nullptr;
    // The form's fetch handler; without one the button and Alt+Down do nothing.
    std::function<void(QObject*)> OnDblClick;

    void SetEnabled(bool b) override;
    void Holen();

protected:
    void Anordnen() override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};
