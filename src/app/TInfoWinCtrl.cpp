#include "app/TInfoWinCtrl.h"

#include "app/InfoModal.h"
#include "app/TCopyrightWinCtrl.h"
#include "app/TFirmaWinCtrl.h"
#include "app/TInfowinForm.h"
#include "app/TVersionVergleich.h"
#include "base/TFileBaseSS.h"
#include "base/ToSetups.h"

#include <QCoreApplication>

TInfoWinCtrl::TInfoWinCtrl(QWidget* owner)
    : aowner(owner)
{ }

TInfoWinRec TInfoWinCtrl::Daten()
{
    TInfoWinRec R;
    R.lVersion_caption = QStringLiteral("Morvath ") + TVersionVergleich::EigeneVersion();
    R.lrelease_caption = TVersionVergleich::ReleaseText();
    R.ldatenverzeichnis_caption
        = QStringLiteral("Daten:") + u' ' + ToSetups.getExtern()->Programme().MorvathPfadDaten();
    // The program's own folder; the start folder is only where the user happened to stand.
    R.lprogrammverzeichnis_caption = QStringLiteral("Programm:") + u' '
        + TFileBaseSS::AddBackSlash(QCoreApplication::applicationDirPath());
    R.l64bit_caption = QStringLiteral("(64-Bit) ");
    return R;
}

bool TInfoWinCtrl::Execute()
{
    TInfowinForm form(aowner, this);
    form.DatenInForm(Daten());
    InfoModal::Zeige(form);
    return true;
}

void TInfoWinCtrl::ZeigeCopyright()
{
    TCopyrightWinCtrl(aowner).Execute();
}

void TInfoWinCtrl::ZeigeSoftware()
{
    TFirmaWinCtrl(aowner).Execute();
}
