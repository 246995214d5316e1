// Converts the fetched source packages into the starter data set and reports what it holds.
// Usage: morvath-refdata [node_modules folder of the sources] [packed seed file to write]
//        [folder of the zone outlines]

#include "SeedConverter.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return SeedConverter::run(app.arguments(), out, err);
}
