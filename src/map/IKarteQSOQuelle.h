// Where the map gets the QSOs of a logbook, in call-sign order. The map window installs the real
// source, made over the logbook layer's marks, through KarteHooks' qsoQuelle
// (Tmv4containerform::installiereHooks); tests hand in fixtures.
#pragma once

#include "map/TKarteQSO.h"

#include <functional>

class IKarteQSOQuelle
{
public:
    virtual ~IKarteQSOQuelle() = default;
    // Calls f for every QSO; f returns false to stop the walk.
    virtual void fuerAlle(const std::function<bool(const TKarteQSO&)>& f) = 0;
};
