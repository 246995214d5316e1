// The few settings the base services read and write (temporary, update and data folders, the
// Edge switch, the maker's web address), kept in one place so that they can be pointed at the
// settings object. Until that is done they are plain values of this process.
#pragma once

#include <QString>

class BaseSettingsLink
{
public:
    // True once the settings object exists; the protocol log waits for it.
    static bool settingsExist();
    static void setSettingsExist(bool exist);

    static QString dirTemp();
    static void setDirTemp(const QString& folder);
    static QString dirUpdate();
    static void setDirUpdate(const QString& folder);

    // Extern.Programme.MorvathPfadDaten / DraskelPfadDaten: the stored data folders.
    static QString morvathPfadDaten();
    static void setMorvathPfadDaten(const QString& folder);
    static QString draskelPfadDaten();
    static void setDraskelPfadDaten(const QString& folder);

    // The Edge switch of the external-programs settings; storing writes the settings record back.
    static bool edge();
    static void setEdgeAndStore(bool on);

    // The maker's web address in its plain form (https flag clear), without a trailing "/".
    static QString domainPlain();
};
