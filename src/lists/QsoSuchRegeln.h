// The pure rules of the logbook grid's quick search: which texts are years, and the key range
// a year or a typed day covers on the date key (6) and the descending date-time key (36).
#pragma once

#include <QString>

namespace QsoSuchRegeln {

// "1951" to "1999" and "2000" to "2049" (text comparison of the last two characters).
bool IstJahr(const QString& s);
// A year followed by "-": the form of the descending key.
bool IstJahrAbsteigend(const QString& s);
// A day in the form the conversion makes for key 36: twelve characters ending in "0000".
bool IstTagwert(const QString& s);

struct Bereich
{
    QString low;
    QString high;
};
// The descending key's range of a whole year: the later moment is the low key.
Bereich JahrAbsteigend(const QString& jahr);
// The descending key's range of exactly the day whose 00:00 value is tagwert: from 23:59 of
// that day (low) to its 00:00 (high). The next day's 00:00 lies outside.
Bereich TagAbsteigend(const QString& tagwert);
// Another key's range of the first seven characters.
Bereich TagAndererKey(const QString& tagwert);

// The ADIF number made up for a call whose DXCC prefix has none: "/P" and "/M" give "10000",
// "/MM" "10002", "/AM" "10001"; empty when no suffix applies. "/P" wins, being tested first.
QString AdifAusCallZusatz(const QString& call);

} // namespace QsoSuchRegeln
