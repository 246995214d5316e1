// What the update engine needs of the one update page controller it holds: the page's panel, its
// keys and its active state. The controller itself lives in the program frame; the engine only
// keeps it and forwards the main window's calls.
#pragma once

#include <Qt>

class QObject;
class QWidget;

class TUpdateCtrlBasis
{
public:
    virtual ~TUpdateCtrlBasis() = default;

    // Creates and fills the page; false when that failed (no page is then shown).
    virtual bool Execute() = 0;
    // The page's top panel, or none.
    virtual QWidget* GetPanel() = 0;
    virtual void ResizePanelButtons() = 0;
    // True when the key was handled (while a page exists every key is).
    virtual bool BehandleKey(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) = 0;
    virtual void SetAktiv(bool b) = 0;
    virtual bool GetAktiv() const = 0;
    // Serve only the side panel of the newer-style window.
    virtual void afterdpichange() { }
    virtual void AktualisiereRechts() { }
    virtual void DoFormInitRechtsCtrl() { }
    virtual void DoFormSpeichereRechtsCtrl(bool /*onclose_oder_neuaufbau*/) { }
};
