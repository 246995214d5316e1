// The locator calculator window: distance and heading between two locators, and locator to and
// from coordinates in the notation chosen in eGradauswahl.
#pragma once

#include "stats/tools/TToolsKalklocCtrlRec.h"
#include "ui/TpzForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TpzBitBtn;
class TToolsKalklocCtrl;

class TToolsKalklocForm : public TpzForm
{
    Q_OBJECT
public:
    explicit TToolsKalklocForm(TToolsKalklocCtrl* ctrl, QWidget* owner = nullptr);

    void DatenInForm(const TToolsKalklocCtrlRec& r);
    // False, after a notice naming the input and with the focus on it, when an input holds no
    // number of its kind ("1,5" where a whole number is asked, "abc" anywhere).
    bool DatenAusForm(TToolsKalklocCtrlRec& r) const;
    // Shows only the groups of notation index (0, 1, 2; anything else counts as 0).
    void ZeigeGradauswahl(int index);
    // The range check of a minute or second input when it is left; false after the notice.
    bool PruefeMinuten(QLineEdit* e);

    QLineEdit *eLoc1, *eLoc2, *eKLoc1, *eKLoc2, *eKLoc3;
    QLabel *lQRB, *lBeam;
    QLabel *lKBgrad1, *lKBmin1, *lKBsec1, *lKLgrad1, *lKLmin1, *lKLsec1, *llricht1, *lbricht1;
    QLabel *lKBgrad2, *lKBmin2, *lKLgrad2, *lKLmin2, *llricht2, *lbricht2;
    QLabel *lKBgrad3, *lKLgrad3, *llricht3, *lbricht3;
    QLineEdit *esbgrad1, *esbmin1, *esbsec1, *eslgrad1, *eslmin1, *eslsec1;
    QLineEdit *esbgrad2, *esbmin2, *eslgrad2, *eslmin2, *esbgrad3, *eslgrad3;
    QComboBox *eSBRicht1, *eSLRicht1, *eSBRicht2, *eSLRicht2, *eSBRicht3, *eSLRicht3;
    QLabel *lsloc1, *lsloc2, *lsloc3;
    QComboBox* eGradauswahl;
    TpzBitBtn *btnEntfernung, *btnKoord1, *btnKoord2, *btnKoord3, *btnLoc1, *btnLoc2, *btnLoc3;
    TpzBitBtn *btnAbbrechen, *btnuebernahme;
    QGroupBox *gbKoord[3], *gbLoc[3];

private:
    // copy out, calculate, copy back
    void rechne(void (TToolsKalklocCtrl::*fkt)(TToolsKalklocCtrlRec&), bool locSuche);

    TToolsKalklocCtrl* m_ctrl;
};
