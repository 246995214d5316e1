// The rules of the scale bar: a measured distance rounded to one significant digit (as text,
// so the label keeps what was rounded), and the bar length for it.
#pragma once

#include <QString>

class TKarteMassstab
{
public:
    // The distance in km rounded to one significant digit: 347.8 -> "300.0", 1562 -> "2000",
    // 96.3 -> "100.0", 9.7 -> "10.0". Empty for a distance that is not above 0 or not finite.
    static QString Runden(double km);
    // Bar length in pixels for a reference length L pixels measured as D km; 0 when there is
    // nothing to draw (D or the rounded value not above 0).
    static int Balken(int L, double D, const QString& gerundet);
    // The label: the rounded text cut at its decimal separator, then " km".
    static QString Beschriftung(const QString& gerundet);
};
