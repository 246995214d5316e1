// Morvath: refuse a second copy, start the services, create the main window, run the event loop.
#include "app/TDateiDialoge.h"
#include "app/TEinzelInstanz.h"
#include "app/THauptwinDienste.h"
#include "app/TStartWinCtrl.h"
#include "app/TwjHauptWin.h"
#include "base/BaseHooks.h"
#include "base/EinstellungsHinweis.h"
#include "base/EndeSignaleAnbindung.h"
#include "base/GlobStartVerzeichnis.h"
#include "base/TSichereApplication.h"
#include "map/TKarteRaster.h"
#include "platform/QtUebersetzung.h"
#include "platform/TEndeSignale.h"
#include "ui/TFortschrittWinCtrl.h"
#include "ui/TPrefAuswahl.h"
#include "ui/ToMessages.h"
#include "web/TWebSS.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>

int main(int argc, char** argv)
{
    // Qt::AA_ShareOpenGLContexts stays unset here: it makes a GL context while the application
    // object is built, which costs a start much of its time. The browser module's loader sets
    // it, with the context, right before the web engine loads (TWebbrowModul).

    // An exception that leaves an event handler is reported, and the program goes on.
    TSichereApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvath"));
    QApplication::setOrganizationName(QStringLiteral("Zorbin"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Standard dialogs and context menus in German; without the catalogues they stay English.
    QtUebersetzung::installiere(app);
    // The map's own polygon fill checks itself against the painter once; that runs beside the start.
    TKarteRaster::pruefeImVoraus();

    // Marker files and relative legacy names are looked up in the folder the program was started in.
    GlobStartVerzeichnis = QDir::currentPath() + QLatin1Char('/');

    // One running copy, unless the marker file allows more. Nothing is opened or written before.
    // The data folder is locked too, as soon as the main window's start knows it.
    TEinzelInstanz einzelInstanz;
    if (einzelInstanz.Pruefe(GlobStartVerzeichnis, TEinzelInstanz::StandardSperrOrdner())
        == TEinzelInstanz::Ergebnis::LaeuftBereits) {
        QMessageBox::information(nullptr, QStringLiteral("Morvath"), TEinzelInstanz::Meldung());
        return 0;
    }

    // SIGTERM, SIGHUP and SIGINT close the program as "Beenden" does, once its start is done.
    TEndeSignale endeSignale;
    endeSignale.installiere();
    // A notice of the start (a damaged database) does not hold a signal back: it is closed, and
    // the start goes on to the close the main window connects below.
    endeSignale.warten = [] { EndeSignaleAnbindung::beendeOffenenDialog(); };

    // From here on the lower layers show real dialogs and progress windows.
    ToMessages::instance().install();
    TFortschrittWinCtrl::install();
    // A prefix of several entities is resolved by the user's choice.
    TPrefAuswahl::install();
    // Web and mail addresses of the lower layers open through the web service's checks.
    WebSS.install();
    // A damaged or oversized settings file, and a write refused for the size, are said once the
    // event loop runs (the support centre says them the same way).
    EinstellungsHinweis::installiere();
    TDateiDialoge dateiDialoge;
    BaseHooks::ScopedFileDialogs dateiDialogeHook(&dateiDialoge);

    THauptwinDienste dienste;
    int rc = 0;
    {
        TwjHauptWin hauptWin(dienste);
        hauptWin.setEinzelInstanz(&einzelInstanz);
        // A database start that failed has shown its message: end at once. Another copy on the
        // same data folder has been named: end as the runtime folder's refusal does.
        if (!hauptWin.FormCreate())
            return hauptWin.LaeuftBereits() ? 0 : 1;
        hauptWin.verbindeEndeSignale(endeSignale);
        hauptWin.show();
        rc = QApplication::exec();
    }
    delete GlobStartWinCtrl;
    GlobStartWinCtrl = nullptr;
    return rc;
}
