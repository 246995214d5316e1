// The data functions of the German places; one instance lives for the whole run.
#pragma once

#include "lists/TDatenOrteFkt.h"

class TDatenOrteDLFkt : public TDatenOrteFkt
{
public:
    TDatenOrteDLFkt()
        : TDatenOrteFkt(eOrteDL2)
    { }
};

TDatenOrteDLFkt& DatenOrteDLFkt();
