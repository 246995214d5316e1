// Caption label of a group or chapter button; the markup splits a caption over up to three.
// The class adds nothing to its base; handlers tell an element's role by it.
#pragma once

#include <QLabel>

class TVarLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
};
