// The side panel object as forms create it; adds nothing to its base.
#pragma once

#include "ui/sidepanel/TRechtsCtrlBasis.h"

class TRechtsCtrlInterface : public TRechtsCtrlBasis
{
    Q_OBJECT
public:
    using TRechtsCtrlBasis::TRechtsCtrlBasis;
};
