// What the map-data service reads from tables it does not own: the place tables, the
// lighthouse table and the ADIF colours of the prefix tables. The program installs the real
// source at start; tests install a fake.
#pragma once

#include "refdata/TLighthouseRec.h"
#include "refdata/TOrtRec.h"

#include <cstdint>
#include <functional>

enum enumKarteOrte : uint8_t {
    eKarteOrteWelt, // "WJO", world places
    eKarteOrteWelt2, // "WJO2", world places of the list
    eKarteOrteDL2, // "WJOD2", German places of the list ("was" 0)
    eKarteOrteDL // "WJOD", older German places; zoom-32 records lose their label offsets in the table
};

class TKarteDBQuelle
{
public:
    virtual ~TKarteDBQuelle() = default;

    // Every record of the place table in key-1 order as a map label whose tag is the record
    // number. False when the table could not be read to its end.
    virtual bool Orte(enumKarteOrte was, const std::function<void(const TOrtRec&)>& ziel) = 0;
    // Every lighthouse in key-1 order as a map label whose tag is the record number; placeholder
    // records numbered "-" after the first are handed over and then deleted from the table.
    virtual bool Leuchttuerme(const std::function<void(const TLighthouseRec&)>& ziel) = 0;
    // Every record of the prefix ADIF-colour table in key-1 order: (ADIF number, colour).
    virtual void AdifFarben(const std::function<void(int32_t adif, int32_t farbe)>& ziel) = 0;
};
