#include "supportcenter/TLdwSchalter.h"

#include "base/ToStrings.h"
#include "platform/RegistryStore.h"

bool TLdwSchalter::Lese(int i)
{
    QString wert;
    ToStrings.LeseRegistryString(Schluessel(), QLatin1String(Zeilen[size_t(i)].wert), wert);
    return wert != QLatin1String("1");
}

QString TLdwSchalter::Bezeichnung(int i)
{
    return QStringLiteral("Spezial: High Performance für %1").arg(QString::fromUtf8(Zeilen[size_t(i)].text));
}

void TLdwSchalter::Schreibe(int i, bool angehakt)
{
    const RegistryStore::Speichern speichern(Bezeichnung(i));
    const bool aus = !Lese(i);
    const QString name = QLatin1String(Zeilen[size_t(i)].wert);
    if (aus && angehakt)
        ToStrings.SchreibeRegistryString(Schluessel(), name, QString(), 0);
    else if (!aus && !angehakt)
        ToStrings.SchreibeRegistryString(Schluessel(), name, QStringLiteral("1"), 0);
}
