// Controller of the progress window: holds what the operation asked for, opens the window on
// Execute, passes each update on and closes the window when it is freed. Installed as the base
// layer's progress factory, so the lower layers' long operations get a real window.
#pragma once

#include "base/BaseHooks.h"
#include "ui/TFortschrittWinForm.h"

#include <QPointer>

class TFortschrittWinCtrl final : public IProgressWindow
{
public:
    TFortschrittWinCtrl(QObject* aowner, const QString& caption, const QString& zeile, int32_t progressmax,
        bool mitAbbruch, bool modal, bool mitgrafik);
    ~TFortschrittWinCtrl() override;

    // Makes this window the base layer's progress window.
    static void install();

    bool Execute() override;
    void UpdateAnzeige(
        const QString& zeile, int32_t progresspos, bool& abbruch, int32_t neuProgressmax) override;
    void Bringtofront();

    // The window while it exists.
    TFortschrittWinForm* FortschrittWinForm() const { return m_form; }
    int32_t progressmax() const { return m_progressmax; }

private:
    QPointer<QObject> m_owner;
    QString m_caption;
    QString m_zeile;
    int32_t m_progressmax = 0;
    bool m_mitAbbruch = false;
    bool m_modal = false;
    bool m_mitGrafik = false;
    // The window frees itself when closed; the guard keeps the controller from freeing it twice.
    QPointer<TFortschrittWinForm> m_form;
};
