// The program options controller as the side panel's settings controllers reach it from the layer
// below: the same loading, storing, palette resets and choosers, on a controller of its own.
#pragma once

#include "app/TEinstellungenProgrammEingCtrl.h"
#include "app/container/IEinstellungenProgrammEingCtrl.h"

class TEinstellungenProgrammEingRechts : public IEinstellungenProgrammEingCtrl
{
public:
    explicit TEinstellungenProgrammEingRechts(QWidget* owner, Tmv4containerform* kartenfenster = nullptr);

    void InitDatenRec(TEinstellungenProgrammEingAlleCtrlRec& R, uint8_t was) override;
    void SpeichereDatenRec(const TEinstellungenProgrammEingAlleCtrlRec& R, uint8_t was) override;
    void ResetPol(int palindex) override;
    void ResetPhys(int palindex) override;
    void ResetDL(int palindex) override;
    QString Kalkloc() override;
    void GetCallbook() override;
    void GetDraskel() override;

    TEinstellungenProgrammEingCtrl ctrl;
};
