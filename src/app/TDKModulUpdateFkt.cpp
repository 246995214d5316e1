#include "app/TDKModulUpdateFkt.h"

#include "app/TUpdateCtrl.h"
#include "base/TProgrammFkt.h"
#include "web/TUpdateFkt.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

TDKModulUpdateFkt DKModulUpdateFkt;

TWebHooks TDKModulUpdateFkt::Hooks()
{
    return TWebHooks { .updateCtrl = [](QWidget* aowner, bool schnell) -> std::unique_ptr<TUpdateCtrlBasis> {
        return std::make_unique<TUpdateCtrl>(aowner, schnell);
    } };
}

void TDKModulUpdateFkt::ZeigeAufHaupttab(bool, QWidget* hauptfenster)
{
    if (m_map.HideAll)
        m_map.HideAll();
    // HideAll normally takes a page down; without a map window this does.
    UpdateFkt.EntferneWennVohanden();
    if (!UpdateFkt.StartUpdate(hauptfenster, false)) {
        ProgrammFkt.SQLMonitor(QStringLiteral("exception TDKModulUpdateFkt.ZeigeAufHaupttab"));
        return;
    }
    QWidget* tab = m_map.Tab ? m_map.Tab() : nullptr;
    QWidget* panel = UpdateFkt.GetPanel();
    if (tab && panel) {
        if (!tab->layout()) {
            auto* l = new QVBoxLayout(tab);
            l->setContentsMargins(0, 0, 0, 0);
        }
        panel->setParent(tab);
        tab->layout()->addWidget(panel);
        panel->show();
        if (m_map.ZeigeTab)
            m_map.ZeigeTab(tab);
    }
    UpdateFkt.SetAktiv(true);
    UpdateFkt.AktualisiereRechts();
    if (m_map.NachZeigen)
        m_map.NachZeigen();
}

bool TDKModulUpdateFkt::HideHaupttab()
{
    return UpdateFkt.EntferneWennVohanden();
}

void TDKModulUpdateFkt::afterdpichange()
{
    UpdateFkt.afterdpichange();
}

void TDKModulUpdateFkt::DoFormKeyDownHaupttab(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (UpdateFkt.BehandleKey(Sender, Key, Shift))
        Key = 0;
}

bool TDKModulUpdateFkt::DoFormInitRechtsCtrlHaupttab()
{
    return UpdateFkt.DoFormInitRechtsCtrlHaupttab();
}

bool TDKModulUpdateFkt::DoFormSpeichereRechtsCtrlHaupttab(bool onclose_oder_neuaufbau)
{
    return UpdateFkt.DoFormSpeichereRechtsCtrlHaupttab(onclose_oder_neuaufbau);
}
