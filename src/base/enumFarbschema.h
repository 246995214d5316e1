// The colour schemes of the look and feel. Kept as one byte in the layout settings; the program
// always runs the standard scheme, the others stay for records written by newer layouts.
#pragma once

#include <cstdint>

enum enumFarbschema : uint8_t {
    eFarbschemaStd,
    eFarbschemaDK2,
    eFarbschemaBuntDK5,
    eFarbschemaBuntDK7,
    eFarbschemaNachtDK5,
    eFarbschemaNachtDK7,
    eFarbschemaKontrastDK5,
    eFarbschemaKontrastDK7,
};
