// Test main of every test binary: GUI code needs a QApplication; tests run with the offscreen platform.
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // No test reads or writes the settings of the user who runs it: the registry store of every
    // test binary lies in a folder of its own run (a test that needs another sets its own).
    QTemporaryDir einstellungen;
    if (einstellungen.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(einstellungen.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's locale is German; tests see the same number and date formats.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The embedded web engine shares one GL context between its views; Qt wants this before the
    // application object exists, and it costs nothing where no engine is loaded.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
