/*
 * Scans the update lines for the key and answers true at the first matching line whose version
 * part IstNeuer ranks above the own one, else false.
 */
#include "app/TVersionVergleich.h"

namespace TVersionVergleich {

bool NeuereVersionInInfo(const QStringList& zeilen, const QString& key, const QString& eigene)
{
    for (const QString& zeile : zeilen) {
        const QStringList felder = zeile.split(u';');
        if (felder.size() < 4 || felder[0] != key)
            continue;
        // The version is everything after the third separator.
        const QString version = felder.mid(3).join(u';');
        if (IstNeuer(version, eigene))
            return true;
    }
    return false;
}

} // namespace TVersionVergleich
