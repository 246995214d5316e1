#include "base/BaseSettingsHooks.h"

TBaseSettingsHooks& BaseSettingsHooks::hooks()
{
    static TBaseSettingsHooks h;
    return h;
}
