// The information window "Info": the start picture with the version, release and the program
// and data folders on it, and buttons for the copyright and the maker's service window.
#pragma once

#include "app/TInfoWinRec.h"
#include "ui/TpzForm.h"

class QLabel;
class TInfoWinCtrl;
class TpzBitBtn;

class TInfowinForm : public TpzForm
{
    Q_OBJECT
public:
    TInfowinForm(QWidget* aowner, TInfoWinCtrl* Ctrl);

    void DatenInForm(const TInfoWinRec& R);

    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* lCopyright = nullptr;
    QLabel* lVersion = nullptr;
    QLabel* lrelease = nullptr;
    QLabel* l64bit = nullptr;
    QLabel* lprogrammverzeichnis = nullptr;
    QLabel* ldatenverzeichnis = nullptr;
    TpzBitBtn* btnCopyright = nullptr;
    TpzBitBtn* btnSoftware = nullptr;
    TpzBitBtn* btnOK = nullptr;

private:
    TInfoWinCtrl* Ctrl;
};
