#include "radio/SetupsPersistenzHooks.h"

SetupsPersistenzHooks& setupsPersistenzHooks()
{
    static SetupsPersistenzHooks hooks;
    return hooks;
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
