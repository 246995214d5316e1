// Character classes of call signs and prefix texts after upper-casing: only A to Z and 0 to 9
// count as letters and digits; "#", "?" and "~" are the wildcards of prefix records.
#pragma once

#include <QChar>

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

} // namespace CallZeichen
