#include "supportcenter/TLdwSchalter.h"

#include "base/ToStrings.h"

bool TLdwSchalter::Lese(int i)
{
    QString wert;
    ToStrings.LeseRegistryString(Schluessel(), QLatin1String(Zeilen[size_t(i)].wert), wert);
    return wert != QLatin1String("1");
}

void TLdwSchalter::Schreibe(int i, bool angehakt)
{
    const bool aus = !Lese(i);
    const QString name = QLatin1String(Zeilen[size_t(i)].wert);
    if (aus && angehakt)
        ToStrings.SchreibeRegistryString(Schluessel(), name, QString(), 0);
    else if (!aus && !angehakt)
        ToStrings.SchreibeRegistryString(Schluessel(), name, QStringLiteral("1"), 0);
}
