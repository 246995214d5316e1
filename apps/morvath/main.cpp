// Morvath: start the service globals, show the main window, run the event loop.
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvath"));
    QApplication::setOrganizationName(QStringLiteral("Zorbin"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    QMainWindow window;
    window.setObjectName(QStringLiteral("MainForm"));
    window.setWindowTitle(QStringLiteral("Morvath"));
    window.setCentralWidget(new QLabel(QStringLiteral("Morvath"), &window));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
