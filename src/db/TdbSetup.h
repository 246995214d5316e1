// The settings-table accessor the program uses; it adds nothing to its base.
#pragma once

#include "db/TdbSetupBase.h"

class TdbSetup : public TdbSetupBase
{
public:
    using TdbSetupBase::TdbSetupBase;
};
