#include "base/BaseSettingsLink.h"

#include "base/BaseSettingsHooks.h"
#include "base/ToSetups.h"

#include <QDir>

namespace {
bool g_settingsExist = true;
} // namespace

bool BaseSettingsLink::settingsExist()
{
    return g_settingsExist;
}
void BaseSettingsLink::setSettingsExist(bool exist)
{
    g_settingsExist = exist;
}

QString BaseSettingsLink::dirTemp()
{
    // A writer never gets an empty folder: the system's temporary folder stands in.
    const QString d = ToSetups.getDirs()->DirTemp();
    return d.isEmpty() ? QDir::tempPath() + QLatin1Char('/') : d;
}
void BaseSettingsLink::setDirTemp(const QString& folder)
{
    ToSetups.getDirs()->setDirTemp(folder);
}

QString BaseSettingsLink::dirUpdate()
{
    return ToSetups.getDirs()->DirUpdate();
}
void BaseSettingsLink::setDirUpdate(const QString& folder)
{
    ToSetups.getDirs()->setDirUpdate(folder);
}

QString BaseSettingsLink::morvathPfadDaten()
{
    return ToSetups.getExtern()->Programme().MorvathPfadDaten();
}
void BaseSettingsLink::setMorvathPfadDaten(const QString& folder)
{
    ToSetups.getExtern()->Programme().setMorvathPfadDaten(folder);
}

QString BaseSettingsLink::draskelPfadDaten()
{
    return ToSetups.getExtern()->Programme().DraskelPfadDaten();
}
void BaseSettingsLink::setDraskelPfadDaten(const QString& folder)
{
    ToSetups.getExtern()->Programme().setDraskelPfadDaten(folder);
}

bool BaseSettingsLink::edge()
{
    return ToSetups.getExtern()->Web().Edge();
}
void BaseSettingsLink::setEdgeAndStore(bool on)
{
    ToSetups.getExtern()->Web().setEdge(on);
    speichere();
}

void BaseSettingsLink::speichere()
{
    if (const auto& speichern = BaseSettingsHooks::hooks().speichern)
        speichern();
}

QString BaseSettingsLink::domainPlain()
{
    return ToSetups.DomainHTTPS(false);
}
