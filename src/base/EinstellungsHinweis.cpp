#include "base/EinstellungsHinweis.h"

#include "base/BaseHooks.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QTimer>

namespace EinstellungsHinweis {

void installiere()
{
    RegistryStore::setSchadenMelder([](const QString& text) {
        QTimer::singleShot(0, QCoreApplication::instance(),
            [text] { BaseHooks::messages().pzHinweis(QStringLiteral("Einstellungen"), {}, text, false); });
    });
}

} // namespace EinstellungsHinweis
