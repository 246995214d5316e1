#include "app/TStartWinCtrl.h"

#include "base/TProgrammFkt.h"

TStartWinCtrl::TStartWinCtrl(QWidget* aowner, QWidget* DKOwner)
    : aowner(aowner)
    , DKOwner(DKOwner)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinCtrl.Init in"));
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinCtrl.Init out"));
}

TStartWinCtrl::~TStartWinCtrl()
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinCtrl.destroy in"));
    m_closeverlangt = true;
    delete m_form.data();
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinCtrl.destroy out"));
}

int TStartWinCtrl::Execute()
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinCtrl.Execute in"));
    if (!m_form)
        m_form = new TStartWinForm(aowner, this, DKOwner);
    m_form->DatenInForm(TStartWinRec {});
    m_form->show();
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinCtrl.Execute out"));
    return 1;
}

void TStartWinCtrl::UpdateDaten()
{
    if (m_closeverlangt || !m_form)
        return;
    m_form->DatenInForm(TStartWinRec {});
}

void TStartWinCtrl::UpdateAnzeige(const QString& zeile, int Progresspos, int Progressmax)
{
    if (m_closeverlangt || !m_form)
        return;
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinCtrl.UpdateAnzeige in"));
    try {
        m_form->UpdateAnzeige(zeile, Progresspos, Progressmax);
    } catch (const std::exception&) {
        // The start window is a courtesy: a failing repaint must not stop the start.
    }
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinCtrl.UpdateAnzeige out"));
}

void TStartWinCtrl::UpdatePosition()
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TStartWinCtrl.UpdatePositionPrim 0"));
}
