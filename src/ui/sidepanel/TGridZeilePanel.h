// Row of a caption label and a value control; its grid layout gives the columns their stretch.
// The class adds nothing to its base; handlers tell an element's role by it.
#pragma once

#include <QWidget>

class TGridZeilePanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};
