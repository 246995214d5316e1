// The grid controller of the side list of German places (list 24), from the name "A" on, sorted by name. Rows
// cannot be dragged; the host keeps the list on the name key.
#pragma once

#include "lists/TDatenOrteBrowCtrl.h"

class TDatenOrteDLBrowCtrl : public TDatenOrteBrowCtrl
{
public:
    TDatenOrteDLBrowCtrl(
        TpzBrow* brow, bool Uebernahme, TdbBase* dbFeld, QWidget* SkalForm, enumbrLayoutInhalt ebrLayout)
        : TDatenOrteBrowCtrl(brow, Uebernahme, dbFeld, SkalForm, ebrLayout, eOrteDL2, 24, QStringLiteral("A"),
            eThemaMusterIDOrteDL)
    { }
};
