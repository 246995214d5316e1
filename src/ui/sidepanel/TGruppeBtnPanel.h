// Button that opens a group's page.
// The class adds nothing to its base; handlers tell an element's role by it.
#pragma once

#include "ui/TpzPaintPanel.h"

class TGruppeBtnPanel : public TpzPaintPanel
{
    Q_OBJECT
public:
    using TpzPaintPanel::TpzPaintPanel;
};
