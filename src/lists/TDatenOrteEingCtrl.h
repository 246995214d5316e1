// Runs the place edit dialog over a place accessor: fills the record from the accessor's
// current record (for a new place: an empty record at the given position and zoom), shows the
// dialog modally and, when confirmed, writes the record back and adds or changes it.
#pragma once

#include "lists/TDatenOrteEingRec.h"

class QWidget;
class TdbOrte;

class TDatenOrteEingCtrl
{
public:
    // dbOrte is positioned on the place to change, or receives the new place; not owned.
    TDatenOrteEingCtrl(QWidget* aowner, TdbOrte* dbOrte, bool NeuAendern, float along, float alat, int azoom);

    // True when the user confirmed and the place was stored.
    bool Execute();

    void InitDatenRec(TDatenOrteEingRec& R);
    bool SpeichereDatenRec(const TDatenOrteEingRec& R);

    TdbOrte* dbOrte = nullptr;
    QWidget* aowner = nullptr;
    bool NeuAendern = false;
    float along = 0;
    float alat = 0;
    int azoom = 0;
};

using TDatenOrteDLEingCtrl = TDatenOrteEingCtrl;
using TDatenOrteWeltEingCtrl = TDatenOrteEingCtrl;
