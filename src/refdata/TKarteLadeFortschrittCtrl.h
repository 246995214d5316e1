// Controller of the map-loading progress window: the window exists only from Execute on, so
// reports before it are dropped, and it closes when the controller goes.
#pragma once

#include "refdata/enumKarteLadeFortschritt.h"

#include <QPointer>

class QWidget;
#include "refdata/TKarteLadeFortschrittForm.h"

class TKarteLadeFortschrittCtrl
{
public:
    explicit TKarteLadeFortschrittCtrl(QWidget* aowner);
    ~TKarteLadeFortschrittCtrl();
    TKarteLadeFortschrittCtrl(const TKarteLadeFortschrittCtrl&) = delete;
    TKarteLadeFortschrittCtrl& operator=(const TKarteLadeFortschrittCtrl&) = delete;

    // Shows the window modeless; false when it could not be shown.
    bool Execute();
    void OnFortschritt(enumKarteLadeFortschritt mode, uint8_t was, int32_t anz, int32_t max);
    TKarteLadeFortschrittForm* Form() const { return KarteLadeFortschrittForm; }

private:
    QWidget* aowner;
    QPointer<TKarteLadeFortschrittForm> KarteLadeFortschrittForm;
};
