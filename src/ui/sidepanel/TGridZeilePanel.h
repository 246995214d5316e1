// Row of a caption label and a value control; its grid layout gives the columns their stretch.
// Handlers tell an element's role by the class; the owner keeps the row height in step with its
// cells through OnResize.
#pragma once

#include <QResizeEvent>
#include <QWidget>
#include <functional>

class TGridZeilePanel : public QWidget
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
