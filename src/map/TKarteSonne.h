// Sunrise and sunset in UTC for a position and a day of the year, the sun's night test and the
// "hh:mm" form of a minute of the day; shared by the grayline and the mouse texts, so both mark
// day and night by the same rule.
#pragma once

#include <QString>
#include <cstdint>

class TKarteSonne
{
public:
    // Sine of the altitude of the sun's centre at rise and set: half a degree of disc above the
    // refracted horizon, i.e. -0.833 degrees.
    static constexpr double SinHorizont = -0.014538080;

    struct Zeiten
    {
        // No rise and no set that day: aufgang = untergang = 0, then a > 0 is polar night.
        bool ereignis = false;
        int aufgang = 0; // minute of the day, UTC (0..1439)
        int untergang = 0; // minute of the day, UTC (0..1439)
        double a = 0; // > 0 where the sun stays below the horizon all day
    };

    // lon east positive, lat NORTH positive, tag the day of the year (1 on 1 January).
    // False only in the degenerate case where the hour angle has no direction (kept values).
    static bool Berechne(double lon, double lat, int tag, Zeiten& z);
    // Night at UTC second t of the day for the times in seconds (r rise, s set).
    static bool Nacht(int t, int r, int s, double a);
    // "hh:mm" of a minute of the day.
    static QString Uhrzeit(int minute);
    // Day of the year of a TDate value (1 on 1 January).
    static int TagDesJahres(int32_t datum);
};
