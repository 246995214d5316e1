// Editor of the QSO window split: coloured area panels over the window's picture.
// The class adds nothing to its base; handlers tell an element's role by it.
#pragma once

#include <QFrame>

class TFensteraufteilungPanel : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
};
