// The kinds of call directory tables and sets of them.
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumCall : uint8_t {
    eCallHG = 0, // "DK5CALL", call data
    eCallCB = 1, // "DK6CBUCH", callbook
    eCallHG2 = 2, // "DK5CALL2", call data
    eCallCB2 = 3, // "DK5CBUCH2", callbook
    eCallLoc = 4 // "WJCL", call signs with their locators
};

using enumsetCall = TEnumSet<enumCall>;
