// Text parts of the keys of legacy ISAM files: blank-padded or cut to a fixed width, as
// Windows-1252 bytes.
#pragma once

#include "base/ToStrings.h"

struct TSchluesselText
{
    static QByteArray Text(const QString& s, int n)
    {
        return Cp1252::fromUnicode(ToStrings.PadCut(s, n, true));
    }
    static QByteArray TextGross(const QString& s, int n)
    {
        return Cp1252::fromUnicode(ToStrings.PadCutUpcase(s, n, true));
    }
};
