// Morvath: start the services, show the main window, run the event loop.
#include "base/GlobStartVerzeichnis.h"
#include "base/ToDates.h"
#include "ui/TFortschrittWinCtrl.h"
#include "ui/ToMessages.h"
#include "web/TWebSS.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvath"));
    QApplication::setOrganizationName(QStringLiteral("Zorbin"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    // Marker files and relative legacy names are looked up in the folder the program was started in.
    GlobStartVerzeichnis = QDir::currentPath() + QLatin1Char('/');
    ToDates.setUTCVersatzMinuten(ToDates.getZeitZoneVersatz());

    // From here on the lower layers show real dialogs and progress windows.
    ToMessages::instance().install();
    TFortschrittWinCtrl::install();
    // Web and mail addresses of the lower layers open through the web service's checks.
    WebSS.install();

    QMainWindow window;
    window.setObjectName(QStringLiteral("MainForm"));
    window.setWindowTitle(QStringLiteral("Morvath"));
    window.setCentralWidget(new QLabel(QStringLiteral("Morvath"), &window));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
