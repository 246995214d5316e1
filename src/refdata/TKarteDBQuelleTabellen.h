// The map-data service's source over the program's own tables: the place and lighthouse
// tables and the ADIF colours of the prefix tables, each read in key-1 order through its
// accessor. The program installs the one instance at start:
// KarteDB().setQuelle(&KarteDBQuelleTabellen()).
#pragma once

#include "refdata/TKarteDBQuelle.h"

class TKarteDBQuelleTabellen : public TKarteDBQuelle
{
public:
    bool Orte(enumKarteOrte was, const std::function<void(const TOrtRec&)>& ziel) override;
    bool Leuchttuerme(const std::function<void(const TLighthouseRec&)>& ziel) override;
    void AdifFarben(const std::function<void(int32_t adif, int32_t farbe)>& ziel) override;
};

// The program's one table source of the map-data service.
TKarteDBQuelleTabellen& KarteDBQuelleTabellen();
