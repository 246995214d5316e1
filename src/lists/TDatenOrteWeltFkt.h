// The data functions of the world places; one instance lives for the whole run.
#pragma once

#include "lists/TDatenOrteFkt.h"

class TDatenOrteWeltFkt : public TDatenOrteFkt
{
public:
    TDatenOrteWeltFkt()
        : TDatenOrteFkt(eOrteWelt2)
    { }
};

TDatenOrteWeltFkt& DatenOrteWeltFkt();
