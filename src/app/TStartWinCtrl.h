// The controller of the start window: the main window creates it at the first start step, feeds
// it progress lines and frees it at the end of its creation, which closes the window.
#pragma once

#include "app/TStartWinForm.h"

#include <QPointer>
#include <QString>

class TStartWinCtrl
{
public:
    TStartWinCtrl(QWidget* aowner, QWidget* DKOwner);
    ~TStartWinCtrl();
    TStartWinCtrl(const TStartWinCtrl&) = delete;
    TStartWinCtrl& operator=(const TStartWinCtrl&) = delete;

    // Creates and shows the form without waiting; returns 1.
    int Execute();
    void UpdateDaten();
    void UpdateAnzeige(const QString& zeile, int Progresspos, int Progressmax);
    void UpdatePosition();

    bool closeverlangt() const { return m_closeverlangt; }
    TStartWinForm* StartWinForm() const { return m_form; }

private:
    QWidget* aowner;
    QWidget* DKOwner;
    QPointer<TStartWinForm> m_form;
    bool m_closeverlangt = false;
};

// The start window's controller from the first start step to the end of the main window's
// creation.
inline TStartWinCtrl* GlobStartWinCtrl = nullptr;
