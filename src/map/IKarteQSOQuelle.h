// Where the map gets the QSOs of a logbook, in call-sign order. The map window installs the real
// source, made over the logbook layer's marks, through KarteHooks' qsoQuelle
// (Tmv4containerform::installiereHooks); tests hand in fixtures.
#pragma once

#include "map/TKarteQSO.h"

#include <atomic>
#include <cstdint>
#include <functional>

class IKarteQSOQuelle
{
public:
    virtual ~IKarteQSOQuelle() = default;
    // Calls f for every QSO; f returns false to stop the walk.
    virtual void fuerAlle(const std::function<bool(const TKarteQSO&)>& f) = 0;
    // What a walk gives now, as a number from neuerStand: the same number again means the same
    // QSOs in the same order, and the map keeps the list it made of them instead of walking a
    // hundred thousand QSOs per frame. 0, the default, is no promise: the map walks.
    virtual uint64_t stand() { return 0; }
    // A number no source of this process was given before.
    static uint64_t neuerStand()
    {
        static std::atomic<uint64_t> letzter { 0 };
        return ++letzter;
    }
};
