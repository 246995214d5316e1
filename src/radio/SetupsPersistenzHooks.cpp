#include "radio/SetupsPersistenzHooks.h"

TSetupsPersistenzHooks& SetupsPersistenzHooks::hooks()
{
    static TSetupsPersistenzHooks h;
    return h;
}

std::optional<TColor> SetupsPersistenzHooks::LabelFarbe(int tag, const Farben& f)
{
    if (tag >= 100)
        return LabelFarbeFest;
    if (tag == 99)
        return f.ueberschrift;
    if (tag == 98)
        return std::nullopt;
    return f.schrift;
}
