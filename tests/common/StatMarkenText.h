// The map statistics' marks as short texts for expectations and failure messages: "JO62;N" for a
// worked square, "230;J;JO50" for a confirmed entity at its locator ("-" without one), sorted as
// texts with letter case ignored.
#pragma once

#include "map/TKarteStatMarken.h"

#include <QStringList>

inline QStringList statMarkenText(const TKarteStatMarken<TKarteLocMarke>& marken)
{
    QStringList r;
    for (const TKarteLocMarke& m : marken)
        r << m.loc + (m.bestaetigt ? QStringLiteral(";J") : QStringLiteral(";N"));
    r.sort(Qt::CaseInsensitive);
    return r;
}

inline QStringList statMarkenText(const TKarteStatMarken<TKarteDXCCMarke>& marken)
{
    QStringList r;
    for (const TKarteDXCCMarke& m : marken)
        r << QString::number(m.adif) + (m.bestaetigt ? QStringLiteral(";J;") : QStringLiteral(";N;"))
                + (m.loc.isEmpty() ? QStringLiteral("-") : m.loc);
    r.sort(Qt::CaseInsensitive);
    return r;
}
