#include "app/TCopyrightWinCtrl.h"

#include "app/InfoModal.h"
#include "app/TCopyrightWin.h"

TCopyrightWinCtrl::TCopyrightWinCtrl(QWidget* owner)
    : aowner(owner)
{ }

bool TCopyrightWinCtrl::Execute()
{
    TCopyrightWin form(aowner, this);
    InfoModal::Zeige(form);
    return true;
}
