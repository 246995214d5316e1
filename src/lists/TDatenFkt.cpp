#include "lists/TDatenFkt.h"

#include "lists/TDatenBrowCtrl.h"

bool TDatenFkt::Aendern(int, QWidget*)
{
    return false;
}

bool TDatenFkt::Aendern(QWidget* aowner, TDatenBrowCtrl* BrowCtrl, int ref)
{
    int aref = ref >= 0 ? ref : 0;
    if (BrowCtrl && !BrowCtrl->VorAendern(aref))
        return false;
    const bool ok = Aendern(aref, aowner);
    if (BrowCtrl)
        BrowCtrl->NachAendern(ok, aref);
    return ok;
}
