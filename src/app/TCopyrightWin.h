// The copyright window: the maker's line and the notices on the brands the program mentions.
#pragma once

#include "ui/TpzForm.h"

class QLabel;
class TCopyrightWinCtrl;
class TpzBitBtn;

class TCopyrightWin : public TpzForm
{
    Q_OBJECT
public:
    TCopyrightWin(QWidget* aowner, TCopyrightWinCtrl* Ctrl);

    static QString Text();

    QLabel* lText = nullptr;
    TpzBitBtn* btnOK = nullptr;

private:
    TCopyrightWinCtrl* Ctrl;
};
