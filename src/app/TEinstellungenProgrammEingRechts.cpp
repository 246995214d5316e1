#include "app/TEinstellungenProgrammEingRechts.h"

TEinstellungenProgrammEingRechts::TEinstellungenProgrammEingRechts(
    QWidget* owner, Tmv4containerform* kartenfenster)
{
    ctrl.init(owner);
    ctrl.kartenfenster = kartenfenster;
}

void TEinstellungenProgrammEingRechts::InitDatenRec(TEinstellungenProgrammEingAlleCtrlRec& R, uint8_t was)
{
    ctrl.InitDatenRec(R, was);
}

void TEinstellungenProgrammEingRechts::SpeichereDatenRec(
    const TEinstellungenProgrammEingAlleCtrlRec& R, uint8_t was)
{
    ctrl.SpeichereDatenRec(R, was);
}

void TEinstellungenProgrammEingRechts::ResetPol(int palindex)
{
    ctrl.ResetPol(palindex);
}
void TEinstellungenProgrammEingRechts::ResetPhys(int palindex)
{
    ctrl.ResetPhys(palindex);
}
void TEinstellungenProgrammEingRechts::ResetDL(int palindex)
{
    ctrl.ResetDL(palindex);
}

QString TEinstellungenProgrammEingRechts::Kalkloc()
{
    ctrl.skalkloc.clear();
    ctrl.Kalkloc();
    return ctrl.skalkloc;
}

void TEinstellungenProgrammEingRechts::GetCallbook()
{
    ctrl.GetCallbook();
}
void TEinstellungenProgrammEingRechts::GetDraskel()
{
    ctrl.GetDraskel();
}
