// The maker's service window: address, hotline and fax, mail and web address, contact person;
// one button opens the help on further information and orders.
#pragma once

#include "app/TFirmaWinRec.h"
#include "ui/TpzForm.h"

class QLabel;
class QTabWidget;
class TFirmaWinCtrl;
class TpzBitBtn;

class TFirmaWin : public TpzForm
{
    Q_OBJECT
public:
    TFirmaWin(QWidget* aowner, TFirmaWinCtrl* Ctrl);

    void DatenInForm(const TFirmaWinRec& R);

    static constexpr int HilfeBestellungen = 300000004;

    QTabWidget* PageControl1 = nullptr;
    QLabel* lweb = nullptr;
    QLabel* lemail = nullptr;
    TpzBitBtn* btnInfo = nullptr;
    TpzBitBtn* btnOK = nullptr;

private:
    TFirmaWinCtrl* Ctrl;
};
