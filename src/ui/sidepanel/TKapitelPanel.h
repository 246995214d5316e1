// Container of a chapter: its button on top, its content below.
// The class adds nothing to its base; handlers tell an element's role by it.
#pragma once

#include <QFrame>

class TKapitelPanel : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;
};
