/*
 * Splits stored lines into columns and restores separators held inside values.
 */
#include "logbook/GetrennteWerte.h"

namespace GetrennteWerte {

QChar Ersatz(QChar trennz)
{
    return trennz == QChar(u'\u00A6') ? QChar(u'|') : QChar(u'\u00A6');
}

QStringList Teile(const QString& zeile, QChar trennz)
{
    const QChar ersatz = Ersatz(trennz);
    QStringList teile = zeile.split(trennz, Qt::KeepEmptyParts);
    // Only after the split: with ';' the line "a;b¦c" gives "a" and "b;c".
    for (QString& t : teile)
        t.replace(ersatz, trennz);
    return teile;
}

} // namespace GetrennteWerte
