// Controller of the map-cache progress window: the window exists only from Execute on, so
// reports before it are dropped, and it closes when the controller goes. The base layer's
// progress factory hands it out for the map caches' rebuild.
#pragma once

#include "base/BaseHooks.h"
#include "ui/TKarteLadeFortschrittForm.h"

#include <QPointer>

class QWidget;

class TKarteLadeFortschrittCtrl final : public IProgressWindow
{
public:
    explicit TKarteLadeFortschrittCtrl(QWidget* aowner);
    ~TKarteLadeFortschrittCtrl() override;
    TKarteLadeFortschrittCtrl(const TKarteLadeFortschrittCtrl&) = delete;
    TKarteLadeFortschrittCtrl& operator=(const TKarteLadeFortschrittCtrl&) = delete;

    // Shows the window modeless; false when it could not be shown.
    bool Execute() override;
    // The window has no line of text: only its bars move.
    void UpdateAnzeige(const QString&, int32_t, bool&, int32_t) override { }
    // Rows 1..6; other rows change nothing.
    void BalkenMaximum(int zeile, int32_t max) override;
    void BalkenPosition(int zeile, int32_t pos) override;
    TKarteLadeFortschrittForm* Form() const { return KarteLadeFortschrittForm; }

private:
    QWidget* aowner;
    QPointer<TKarteLadeFortschrittForm> KarteLadeFortschrittForm;
};
