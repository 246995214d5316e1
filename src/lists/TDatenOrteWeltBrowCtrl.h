// The grid controller of the side list of world places (list 23), the whole table, sorted by name. Rows
// cannot be dragged; the host keeps the list on the name key.
#pragma once

#include "lists/TDatenOrteBrowCtrl.h"

class TDatenOrteWeltBrowCtrl : public TDatenOrteBrowCtrl
{
public:
    TDatenOrteWeltBrowCtrl(
        TpzBrow* brow, bool Uebernahme, TdbBase* dbFeld, QWidget* SkalForm, enumbrLayoutInhalt ebrLayout)
        : TDatenOrteBrowCtrl(
            brow, Uebernahme, dbFeld, SkalForm, ebrLayout, eOrteWelt2, 23, QString(), eThemaMusterIDOrteWelt)
    { }
};
