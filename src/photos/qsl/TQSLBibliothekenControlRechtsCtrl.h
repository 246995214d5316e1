// The settings-panel controller of the QSL card libraries window: fills the side panel with the
// library settings and help, and stores the one switch back. Without a panel every operation
// returns at once.
#pragma once

#include <QString>

class QWidget;
class TQSLKarten;
class TQSLRechtsPanel;

class TQSLBibliothekenControlRechtsCtrl
{
public:
    TQSLBibliothekenControlRechtsCtrl(TQSLKarten* owner, TQSLRechtsPanel* panel = nullptr);

    void EinstellungenRechts();
    void SpeichereRechts(bool onclose_oder_neuaufbau);
    void ShowHinweisRechts(const QString& s);
    void ShowZusatzRechts(QWidget* c);
    bool IstSichtbar() const;

    bool DatenInitialisiert = false;
    struct
    {
        bool EQSLFotobox = false;
    } RechtsRec;

private:
    TQSLKarten* RechtsOwner;
    TQSLRechtsPanel* m_panel;
};
