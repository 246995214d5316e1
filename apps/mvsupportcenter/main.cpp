// The support centre: finishes a staged update of the main program and offers maintenance pages.
// After its window closes, a staged support centre of its own is swapped in the same safe way
// (a running program on Linux keeps its old file, so no helper program is needed).
#include "base/GlobStartVerzeichnis.h"
#include "base/TSichereApplication.h"
#include "platform/QtUebersetzung.h"
#include "platform/TEndeSignale.h"
#include "supportcenter/TSupportStart.h"
#include "supportcenter/Tschauptwin.h"
#include "ui/ToMessages.h"
#include "web/TUpdatePaketPruefer.h"
#include "web/TWebSS.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

int main(int argc, char** argv)
{
    // An exception that leaves an event handler is reported, and the program goes on.
    TSichereApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvath Supportcenter"));
    QApplication::setOrganizationName(QStringLiteral("Zorbin"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Standard dialogs and context menus in German; without the catalogues they stay English.
    QtUebersetzung::installiere(app);
    GlobStartVerzeichnis = QDir::currentPath() + QLatin1Char('/');

    // SIGTERM, SIGHUP and SIGINT end the support centre as "Beenden" does.
    TEndeSignale endeSignale;
    endeSignale.installiere();

    ToMessages::instance().install();
    WebSS.install();

    // Programs are found next to this one, never through the working folder or the search path.
    const QString programmOrdner = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // The settings store's notices are shown as the main program shows them.
    const QString daten = TSupportStart::DatenOrdner(programmOrdner);

    int rc = 0;
    {
        Tschauptwin fenster(QCoreApplication::arguments().mid(1), programmOrdner, daten,
            TUpdatePaketPruefer::EingebauterSchluessel());
        fenster.verbindeEndeSignale(endeSignale);
        fenster.show();
        rc = app.exec();
        fenster.TauscheSupportcenter();
    }
    return rc;
}
