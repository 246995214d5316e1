#include "app/container/IEinstellungenProgrammEingCtrl.h"

#include "app/container/ContainerHooks.h"

std::unique_ptr<IEinstellungenProgrammEingCtrl> IEinstellungenProgrammEingCtrl::neu(QWidget* owner)
{
    const auto& fabrik = ContainerHooks::hooks().optionenCtrl;
    return fabrik ? fabrik(owner) : nullptr;
}
