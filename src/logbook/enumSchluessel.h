// A QSO table key named by its meaning; TdbQSO::Schluessel2key turns it into the key number
// of the table at hand.
#pragma once

#include <cstdint>

enum enumSchluessel : uint8_t {
    eKAll,
    eKDatum,
    eKCall,
    eKDOK,
    eKDXCC,
    eKWAE,
    eKState,
    eKLoc,
    eKCounty,
    eKCQZ,
    eKCont,
    eKIOTA,
    eKDxccQSLrBCMCDatum,
    eKDxccQSLrMCBCDatum,
    eKSpecial,
    eKLDK,
    eKITU,
    eKLog1,
    eKLog2,
    eKLog3,
    eKLog4,
    eKLog5,
    eKLog6,
    eKLog7,
    eKLog8,
    eKLog9,
    eKLog10,
    eKDatumESC
};
