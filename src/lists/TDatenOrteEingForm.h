// The edit dialog of one place, one template for both place tables: "Eingabe Ort DL" for a
// German place and "Eingabe Ort Welt" for a world place, which adds the kind list. Typed fields
// with picture masks; the zoom is shown but not editable. OK closes only with a name that is
// not blank; Esc and "Abbrechen" cancel.
#pragma once

#include "lists/TDatenOrteEingRec.h"
#include "ui/TpzEdit.h"
#include "ui/TpzForm.h"

class QComboBox;
class QLabel;
class TDatenOrteEingCtrl;
class TpzBitBtn;
class TpzEdit;

class TDatenOrteEingForm : public TpzForm
{
    Q_OBJECT
public:
    TDatenOrteEingForm(QWidget* aowner, TDatenOrteEingCtrl* Ctrl, bool welt);

    void DatenInForm(const TDatenOrteEingRec& R);
    void DatenAusForm(TDatenOrteEingRec& R);

    // The kinds of world places, index = the stored kind.
    static const QStringList Arten;

    TDatenOrteEingCtrl* Ctrl = nullptr;
    const bool welt;
    TpzEdit* eName = nullptr;
    TpzEdit* eposx = nullptr;
    TpzEdit* eposy = nullptr;
    TpzEdit* eZoom = nullptr;
    TpzEdit* eLong = nullptr;
    TpzEdit* eLat = nullptr;
    TpzEdit* eEinwohner = nullptr;
    QComboBox* combowas = nullptr;
    TpzBitBtn* BitBtn1 = nullptr;
    TpzBitBtn* BitBtn2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void OkClick();
    TpzEdit* feld(const char* name, pzeditdatatype typ, const QString& maske);
};

// The two dialogs by their own names.
using TDatenOrteDLEingForm = TDatenOrteEingForm;
using TDatenOrteWeltEingForm = TDatenOrteEingForm;
