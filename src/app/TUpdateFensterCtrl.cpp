#include "app/TUpdateFensterCtrl.h"

#include "app/TUpdateCtrl.h"
#include "app/TUpdateFormDK7.h"
#include "refdata/TKarteDB.h"
#include "web/TUpdateFkt.h"

TUpdateFensterCtrl::TUpdateFensterCtrl(TUpdateCtrl* ctrl)
    : m_ctrl(ctrl)
{ }

std::unique_ptr<TUpdateSeite> TUpdateFensterCtrl::ErstelleSeite(QWidget* aowner, TUpdateCtrl* ctrl)
{
    auto seite = std::make_unique<TUpdateFormDK7>(aowner, nullptr);
    seite->UebernimmCtrl(std::make_unique<TUpdateFensterCtrl>(ctrl));
    return seite;
}

void TUpdateFensterCtrl::InfoLaden(TUpdateCtrlRec& R, QLabel* lanzbyte, QProgressBar* progress)
{
    m_ctrl->InfoLaden(R, lanzbyte, progress);
}

bool TUpdateFensterCtrl::LadeDateien(TUpdateCtrlRec& R, const PFortschrittUpdateForm& fortschritt,
    QLabel* lanzbyte, QProgressBar* progress, const std::function<void(qint64, qint64)>&)
{
    // The engine reports no unpacking bytes; the window's byte count stays with the transfers.
    return m_ctrl->LadeDateien(R, fortschritt, lanzbyte, progress);
}

QStringList TUpdateFensterCtrl::Fehler() const
{
    return m_ctrl->Lauf.fehler;
}

void TUpdateFensterCtrl::DoAutostart()
{
    m_ctrl->DoAutostart();
}

QString TUpdateFensterCtrl::InfoDatei() const
{
    return m_ctrl->InfoDatei();
}

void TUpdateFensterCtrl::KartenDatenFreigeben()
{
    KarteDB().DeInit();
}

void TUpdateFensterCtrl::KartenDatenLaden()
{
    KarteDB().Init(true);
}

void TUpdateFensterCtrl::SetSprachumschaltung(bool b)
{
    UpdateFkt.sprachumschaltung = b;
}

void TUpdateFensterCtrl::SetLetztesDatumIgnorieren(bool b)
{
    UpdateFkt.LetztesDatumIgnorieren = b;
}

QString TUpdateFensterCtrl::UpdateDateiname() const
{
    return UpdateFkt.UpdateDateiname();
}

QString TUpdateFensterCtrl::BetaDateiname() const
{
    return TUpdateFkt::BetaDateiname();
}
