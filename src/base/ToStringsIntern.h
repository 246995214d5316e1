// Small text tests shared by the string service's source files; not part of its interface.
#pragma once

#include <QString>

namespace ToStringsIntern {

// True for a non-empty text of the digits 0-9 only (no sign, no blanks).
inline bool NurZiffern(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace ToStringsIntern
