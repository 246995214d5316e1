#include "base/BaseSettingsLink.h"

#include <QDir>

namespace {

struct Values
{
    bool settingsExist = false;
    QString dirTemp;
    QString dirUpdate;
    QString morvathPfadDaten;
    QString draskelPfadDaten;
    bool edge = false;
};

Values& values()
{
    static Values v;
    return v;
}

} // namespace

bool BaseSettingsLink::settingsExist() { return values().settingsExist; }
void BaseSettingsLink::setSettingsExist(bool exist) { values().settingsExist = exist; }

QString BaseSettingsLink::dirTemp()
{
    // The temporary folder is never empty for a writer: fall back to the system's.
    const QString& d = values().dirTemp;
    return d.isEmpty() ? QDir::tempPath() + QLatin1Char('/') : d;
}
void BaseSettingsLink::setDirTemp(const QString& folder) { values().dirTemp = folder; }

QString BaseSettingsLink::dirUpdate() { return values().dirUpdate; }
void BaseSettingsLink::setDirUpdate(const QString& folder) { values().dirUpdate = folder; }

QString BaseSettingsLink::morvathPfadDaten() { return values().morvathPfadDaten; }
void BaseSettingsLink::setMorvathPfadDaten(const QString& folder) { values().morvathPfadDaten = folder; }

QString BaseSettingsLink::draskelPfadDaten() { return values().draskelPfadDaten; }
void BaseSettingsLink::setDraskelPfadDaten(const QString& folder) { values().draskelPfadDaten = folder; }

bool BaseSettingsLink::edge() { return values().edge; }
void BaseSettingsLink::setEdgeAndStore(bool on) { values().edge = on; }

QString BaseSettingsLink::domainPlain() { return QStringLiteral("http://www.zorbin.de"); }
