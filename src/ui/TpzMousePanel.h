// A program panel that reports the mouse entering and leaving it while it is enabled.
#pragma once

#include "ui/TpzPanel.h"

#include <functional>

class TpzMousePanel : public TpzPanel
{
    Q_OBJECT
public:
    explicit TpzMousePanel(QWidget* owner = nullptr)
        : TpzPanel(owner)
    {
    }

    std::function<void(TpzMousePanel*)> fMouseEnter;
    std::function<void(TpzMousePanel*)> fMouseLeave;

protected:
    void enterEvent(QEnterEvent* e) override
    {
        TpzPanel::enterEvent(e);
        if (isEnabled() && fMouseEnter)
            fMouseEnter(this);
    }
    void leaveEvent(QEvent* e) override
    {
        TpzPanel::leaveEvent(e);
        if (isEnabled() && fMouseLeave)
            fMouseLeave(this);
    }
};
