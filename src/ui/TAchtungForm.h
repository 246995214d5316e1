// The warning: a heading of the caller's (for example "Eingabedaten unvollständig!"), the
// message and a continue button; Escape ends it with Cancel.
#pragma once

#include "ui/TMeldungForm.h"

class TAchtungForm : public TMeldungForm
{
    Q_OBJECT
public:
    TAchtungForm();

    void DatenInForm(const TAchtungWinRec& rec);
};
