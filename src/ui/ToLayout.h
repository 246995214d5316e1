// The class of the one global layout object; it adds nothing to the engine.
#pragma once

#include "ui/ToLayoutBasis.h"

class ToLayout : public ToLayoutBasis
{
};

// The global layout object, created on first use and kept until the program ends.
ToLayout& pzLayout();
