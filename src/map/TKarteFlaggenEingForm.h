// The flag properties dialog "Flaggen": type, animation, shadow, inscription, colours and font,
// size, zoom scaling and note of one user map flag.
#pragma once

#include "map/TKarteFlaggenEingCtrlRec.h"
#include "ui/TpzForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TKarteFlaggenEingCtrl;
class TpzBitBtn;

class TKarteFlaggenEingForm : public TpzForm
{
    Q_OBJECT
public:
    TKarteFlaggenEingForm(QWidget* aowner, TKarteFlaggenEingCtrl* ctrl);

    void DatenInForm(const TKarteFlaggenEingCtrlRec& r);
    void DatenAusForm(TKarteFlaggenEingCtrlRec& r) const;

    // Marks the field of type 1 to 4 red and the others in their parent's colour.
    void WaehleTyp(int typ);
    // The type whose field is red, 0 when none is.
    int RoterTyp() const;

    QToolButton* typFeld[4];
    QCheckBox *checkanimiert, *checkschattiert, *checkanpassen;
    QLineEdit *eSchrift, *eHoehe, *eBreite;
    QPlainTextEdit* eNotiz;
    QLabel* lWarnung;
    TpzBitBtn *BitBtn1, *BitBtn2, *BitBtn3, *btnOK, *btnAbbrechen;

    // The chosen colours and font, kept outside the controls.
    TColor RandFarbe = 0, Farbe = 0, SchriftFarbe = 0;
    uint8_t Schriftstyle = 0;
    int Schriftgroesse = 0;
    QString Schriftname;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TKarteFlaggenEingCtrl* m_ctrl;
    uint8_t m_geladenerTyp = 0;
};
