// The callbook sources (ten entries) and their two global switches.
#pragma once

#include "base/ToSetupExternEinCallBook.h"

class ToSetupExternCallBook
{
public:
    static constexpr int EinCB_Anzahl = 10;

    // nullptr for an index outside 0 to 9.
    ToSetupExternEinCallBook* EinCB(int i)
    {
        return i >= 0 && i < EinCB_Anzahl ? &m_EinCB[size_t(i)] : nullptr;
    }
    const ToSetupExternEinCallBook* EinCB(int i) const
    {
        return i >= 0 && i < EinCB_Anzahl ? &m_EinCB[size_t(i)] : nullptr;
    }
    void setEinCB(int i, const ToSetupExternEinCallBook& cb)
    {
        if (i >= 0 && i < EinCB_Anzahl)
            m_EinCB[size_t(i)] = cb;
    }

private:
    std::array<ToSetupExternEinCallBook, EinCB_Anzahl> m_EinCB {};

    MV_BOOL(alteversion)
    MV_BOOL(optimierung)
};
