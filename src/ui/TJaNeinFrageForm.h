// The yes/no question: Yes and No side by side, the preselected answer is the default button,
// Escape and closing answer No.
#pragma once

#include "ui/TMeldungForm.h"

class TJaNeinFrageForm : public TMeldungForm
{
    Q_OBJECT
public:
    TJaNeinFrageForm();

    TpzBitBtn* pzBitBtn2 = nullptr;

    void DatenInForm(const TJaNeinFrageWinRec& rec);
    QList<QPushButton*> buttons() const override;

protected:
    void Panel2Resize() override;
    int escapeErgebnis() const override { return mrNo; }
    void showEvent(QShowEvent* e) override;
};
