#include "ui/TFortschrittWinCtrl.h"

#include "platform/Cp1252.h"
#include "ui/TFortschrittWinForm.h"
#include "ui/TKarteLadeFortschrittCtrl.h"

#include <QCoreApplication>

TFortschrittWinCtrl::TFortschrittWinCtrl(QObject* aowner, const QString& caption, const QString& zeile,
    int32_t progressmax, bool mitAbbruch, bool modal, bool mitgrafik)
    : m_owner(aowner)
    , m_caption(caption)
    , m_zeile(zeile)
    , m_progressmax(progressmax)
    , m_mitAbbruch(mitAbbruch)
    , m_modal(modal)
    , m_mitGrafik(mitgrafik)
{ }

TFortschrittWinCtrl::~TFortschrittWinCtrl()
{
    if (m_form) {
        m_form->hide();
        delete m_form.data();
    }
}

void TFortschrittWinCtrl::install()
{
    BaseHooks::setProgressFactory([](const ProgressRequest& r) -> std::unique_ptr<IProgressWindow> {
        if (r.art == ProgressRequest::Art::KartenCaches)
            return std::make_unique<TKarteLadeFortschrittCtrl>(qobject_cast<QWidget*>(r.owner));
        return std::make_unique<TFortschrittWinCtrl>(
            r.owner, r.caption, r.zeile, r.progressMax, r.mitAbbruch, r.modal, r.mitGrafik);
    });
}

bool TFortschrittWinCtrl::Execute()
{
    if (m_form)
        delete m_form.data();
    m_form = new TFortschrittWinForm(qobject_cast<QWidget*>(m_owner.data()));
    m_form->DatenInForm({ m_caption, m_zeile, m_progressmax, m_mitAbbruch, m_mitGrafik });
    // Even a modal progress window must not wait: the operation goes on behind it.
    if (m_modal)
        m_form->setWindowModality(Qt::ApplicationModal);
    m_form->show();
    // The operation may not return to the event loop before it ends: let the window appear now.
    m_form->ZeigeAnstehendes(true);
    return true;
}

void TFortschrittWinCtrl::UpdateAnzeige(
    const QString& zeile, int32_t progresspos, bool& abbruch, int32_t neuProgressmax)
{
    if (neuProgressmax > 0)
        m_progressmax = neuProgressmax;
    if (m_form) {
        // The line passes the program's 8-bit code page: what it cannot hold shows as its substitute.
        const QString schmal = Cp1252::toUnicode(Cp1252::fromUnicode(zeile));
        m_form->UpdateAnzeige(schmal, progresspos, m_progressmax, abbruch);
    }
    if (m_mitAbbruch)
        QCoreApplication::processEvents();
}

void TFortschrittWinCtrl::Bringtofront()
{
    if (m_form) {
        m_form->raise();
        m_form->activateWindow();
    }
}
