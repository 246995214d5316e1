// The few settings the base services read and write (temporary, update and data folders, the
// Edge switch, the maker's web address), reached in one place through the settings object.
#pragma once

#include <QString>

class BaseSettingsLink
{
public:
    // True once the settings object is ready; the protocol log waits for it. The settings object
    // is filled with its defaults at program start, so this starts true.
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

    // The Edge switch of the web settings; storing also writes the settings record back
    // (speichere).
    static bool edge();
    static void setEdgeAndStore(bool on);
    // Writes the settings record now through BaseSettingsHooks: a dialog that changed settings
    // keeps them even if the program never reaches its close. Without a hook nothing happens.
    static void speichere();

    // The maker's web address in its plain form (https flag clear), without a trailing "/".
    static QString domainPlain();
};
