// The notice: a close button (or a continue button) and an optional "do not show again" check
// box whose state is handed back; Escape and closing end it with Cancel.
#pragma once

#include "ui/TMeldungForm.h"

class THinweisForm : public TMeldungForm
{
    Q_OBJECT
public:
    THinweisForm();

    QCheckBox* ccheck = nullptr;

    void DatenInForm(const THinweisWinRec& rec);
    void DatenAusForm(THinweisWinRec& rec) const;

protected:
    // With the check box shown the button stands right of it instead of over it.
    void Panel2Resize() override;
    int mindestBreite() override;
};
