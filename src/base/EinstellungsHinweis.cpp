#include "base/EinstellungsHinweis.h"

#include <QCoreApplication>
#include <QTimer>

namespace EinstellungsHinweis {

void installiere()
{
    RegistryStore::setDateiFehlerMelder([](const QString& text, RegistryStore::Anlass anlass) {
        const auto zeige
            = [text] { BaseHooks::messages().pzHinweis(QStringLiteral("Einstellungen"), {}, text, false); };
        if (anlass == RegistryStore::Anlass::Speichern || !QCoreApplication::instance())
            zeige();
        else
            QTimer::singleShot(0, QCoreApplication::instance(), zeige);
    });
}

} // namespace EinstellungsHinweis
