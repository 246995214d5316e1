// Row of a check box or radio button with its wrapping caption.
// The class adds nothing to its base; handlers tell an element's role by it.
#pragma once

#include <QWidget>

class TGridCheckPanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};
