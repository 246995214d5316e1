// The few text rules the radio tables share (trim, upper-casing a to z, the slashed zero),
// kept in one place so they can be pointed at the program's string service in one step.
#pragma once

#include <QString>

namespace RadioText {

// Removes leading and trailing characters at or below the blank (blanks and control characters).
inline QString trim(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b).unicode() <= ' ')
        ++b;
    while (e > b && s.at(e - 1).unicode() <= ' ')
        --e;
    return s.mid(b, e - b);
}

// Only a to z change: locale rules would turn "ß" into two letters and shift positions.
inline QString fastUpper(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return r;
}

// Operators type the slashed zero for a digit zero in locators and calls.
inline QString removeSlashedZero(const QString& s)
{
    QString r = s;
    r.replace(QChar(0x00D8), QLatin1Char('0'));
    return r;
}

} // namespace RadioText
