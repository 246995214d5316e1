#include "app/TFirmaWinCtrl.h"

#include "app/InfoModal.h"
#include "app/TFirmaWin.h"
#include "base/ToSetups.h"

TFirmaWinCtrl::TFirmaWinCtrl(QWidget* owner)
    : aowner(owner)
{ }

TFirmaWinRec TFirmaWinCtrl::Daten()
{
    TFirmaWinRec R;
    R.lweb_caption = ToSetups.DomainHTTPS(true);
    R.lemail_caption = ToSetups.Hotline();
    return R;
}

bool TFirmaWinCtrl::Execute()
{
    TFirmaWin form(aowner, this);
    form.DatenInForm(Daten());
    InfoModal::Zeige(form);
    return true;
}
