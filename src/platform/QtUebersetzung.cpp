#include "platform/QtUebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace QtUebersetzung {

QString ordner()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installiere(QCoreApplication& app)
{
    // One translator per application object; it goes with the application it belongs to.
    static QPointer<QTranslator> uebersetzer;
    if (uebersetzer)
        return true;
    auto* t = new QTranslator(&app);
    // "qt_de" is the meta catalogue that pulls in qtbase_de and the modules' catalogues.
    if (!t->load(QStringLiteral("qt_de"), ordner()) || !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    uebersetzer = t;
    return true;
}

} // namespace QtUebersetzung
