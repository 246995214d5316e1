// Character classes of call signs and prefix texts after upper-casing: only A to Z and 0 to 9
// count as letters and digits; "#", "?" and "~" are the wildcards of prefix records.
#pragma once

#include <QChar>
#include <QStringView>

namespace CallZeichen {

inline bool istBuchstabe(QChar c)
{
    return c >= u'A' && c <= u'Z';
}
inline bool istZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}
inline bool istJoker(QChar c)
{
    return c == u'#' || c == u'?' || c == u'~';
}

// The one answer to "does this look like a station's call": three characters or more, upper-cased,
// with a digit that a letter follows (W1AW, DL2XYZ, 4U1UN, DL1ABC/P), not a bare prefix (KH6, DL,
// 3Y, R1), a mode such as FT8 or SSB, or a date. A mode of the form JT6M looks like one too: who
// must tell them apart asks the mode list as well.
inline bool istRufzeichen(QStringView t)
{
    if (t.size() < 3)
        return false;
    bool ziffer = false;
    for (const QChar c : t) {
        if (istZiffer(c))
            ziffer = true;
        else if (ziffer && istBuchstabe(c))
            return true;
    }
    return false;
}

} // namespace CallZeichen
