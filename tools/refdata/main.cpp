// Converts the fetched source packages into the starter data set and reports what it holds.
// Usage: morvath-refdata [node_modules folder of the sources] [packed seed file to write]
//        [folder of the zone outlines]

#include "SeedConverter.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // The flags are painted into pictures: a GUI application, which needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return SeedConverter::run(app.arguments(), out, err);
}
