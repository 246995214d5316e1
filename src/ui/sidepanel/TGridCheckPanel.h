// Row of a check box or radio button with its wrapping caption.
// Handlers tell an element's role by the class; the owner keeps the row heights in step with
// the wrapped captions through OnResize.
#pragma once

#include <QResizeEvent>
#include <QWidget>
#include <functional>

class TGridCheckPanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Runs after every size change.
    std::function<void(QWidget*)> OnResize;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        if (OnResize)
            OnResize(this);
    }
};
