#include "app/container/IEinstellungenProgrammEingCtrl.h"

IEinstellungenProgrammEingCtrl::Fabrik& IEinstellungenProgrammEingCtrl::fabrik()
{
    static Fabrik f;
    return f;
}

std::unique_ptr<IEinstellungenProgrammEingCtrl> IEinstellungenProgrammEingCtrl::neu(QWidget* owner)
{
    return fabrik() ? fabrik()(owner) : nullptr;
}
