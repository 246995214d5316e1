// The type every holder of a map declares; it adds nothing to the engine.
#pragma once

#include "map/TKarteAllBasis.h"

class TKarteallInterface : public TKarteAllBasis
{
public:
    using TKarteAllBasis::TKarteAllBasis;
};
