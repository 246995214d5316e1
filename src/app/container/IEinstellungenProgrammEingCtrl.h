// What the side panel's settings controllers need of the program options controller, which lives
// in the layer above: loading and storing its record, resetting a palette row, the locator
// calculator and the choice of the callbook and sibling program folders. That layer installs
// the factory (TContainerHooks::optionenCtrl); without one the controllers work on their own
// record alone.
#pragma once

#include "app/container/TEinstellungenProgrammEingAlleCtrlRec.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

class IEinstellungenProgrammEingCtrl
{
public:
    virtual ~IEinstellungenProgrammEingCtrl() = default;

    // was: 1 the colour part, 2 the program part, 3 both.
    virtual void InitDatenRec(TEinstellungenProgrammEingAlleCtrlRec& R, uint8_t was) = 0;
    virtual void SpeichereDatenRec(const TEinstellungenProgrammEingAlleCtrlRec& R, uint8_t was) = 0;
    // Restores one palette row (0-based) of a map kind to its default colours in the settings.
    virtual void ResetPol(int palindex) = 0;
    virtual void ResetPhys(int palindex) = 0;
    virtual void ResetDL(int palindex) = 0;
    // The locator calculator; its answer (empty when cancelled).
    virtual QString Kalkloc() = 0;
    // Let the user choose the callbook program or the sibling program; stored in the settings.
    virtual void GetCallbook() = 0;
    virtual void GetDraskel() = 0;

    // A new controller for owner; none while no factory is installed.
    static std::unique_ptr<IEinstellungenProgrammEingCtrl> neu(QWidget* owner);
};
