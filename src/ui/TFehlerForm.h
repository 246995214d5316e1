// The error dialog: one message under the fixed heading "Fehlermeldung:" and a cancel button,
// which Escape presses.
#pragma once

#include "ui/TMeldungForm.h"

class TFehlerForm : public TMeldungForm
{
    Q_OBJECT
public:
    TFehlerForm();

    void DatenInForm(const TFehlerWinRec& rec);
};
