// Button that opens and closes a chapter.
// The class adds nothing to its base; handlers tell an element's role by it.
#pragma once

#include "ui/TpzPaintPanel.h"

class TKapitelBtnPanel : public TpzPaintPanel
{
    Q_OBJECT
public:
    using TpzPaintPanel::TpzPaintPanel;
};
