// Positions of locators in their common forms without string work: a six-character locator's
// longitude depends only on its 1st, 3rd and 5th character and its latitude only on the 2nd,
// 4th and 6th, so both come from two tables of the 4,320 combinations, taken once from the
// locator service itself (the values are exactly the service's). For the map's QSO marks, which
// ask by the hundred thousand per frame.
#pragma once

#include <QString>
#include <array>

class TLocatorTafel
{
public:
    static const TLocatorTafel& instanz();

    // Centre of a locator of 4 or 6 characters, either case ("JO31", "jo31mm"); false for
    // every other text, which the caller hands to the locator service (short forms, slashed
    // zeros, invalid texts).
    bool grad(const QString& loc, double& lon, double& lat) const;

private:
    TLocatorTafel();

    static constexpr int Anzahl = 18 * 10 * 24;
    std::array<double, Anzahl> laenge {};
    std::array<double, Anzahl> breite {};
};
