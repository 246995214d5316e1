// The bridge from the newer-style update window to the update controller and the update engine:
// the window's controller calls go to TUpdateCtrl, the switches to the one engine object, the map
// data to the map data cache.
#pragma once

#include "app/IUpdateFensterCtrl.h"

#include <memory>

class QWidget;
class TUpdateCtrl;
class TUpdateSeite;

class TUpdateFensterCtrl : public IUpdateFensterCtrl
{
public:
    explicit TUpdateFensterCtrl(TUpdateCtrl* ctrl);

    // The controller's page maker for the newer-style window (TUpdateCtrl::SeitenErsatz).
    static std::unique_ptr<TUpdateSeite> ErstelleSeite(QWidget* aowner, TUpdateCtrl* ctrl);

    void InfoLaden(TUpdateCtrlRec& R, QLabel* lanzbyte, QProgressBar* progress) override;
    bool LadeDateien(TUpdateCtrlRec& R, const PFortschrittUpdateForm& fortschritt, QLabel* lanzbyte,
        QProgressBar* progress, const std::function<void(qint64, qint64)>& zipprogress) override;
    QStringList Fehler() const override;
    void DoAutostart() override;
    QString InfoDatei() const override;
    void KartenDatenFreigeben() override;
    void KartenDatenLaden() override;
    void SetSprachumschaltung(bool b) override;
    void SetLetztesDatumIgnorieren(bool b) override;
    QString UpdateDateiname() const override;
    QString BetaDateiname() const override;

private:
    TUpdateCtrl* m_ctrl;
};
