// Converts the fetched source packages into the starter data set and reports what it holds.
// Usage: morvath-refdata [node_modules folder of the sources] [packed seed file to write]

#include "SeedBuilder.h"
#include "SeedWriter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <set>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString root = args.size() > 1 ? args[1] : QStringLiteral("build/refdata-sources/node_modules");
    QTextStream out(stdout);
    QTextStream err(stderr);

    SeedData seed;
    QString error;
    if (!SeedBuilder().build(root, seed, &error)) {
        err << "morvath-refdata: " << error << Qt::endl;
        return 1;
    }
    std::set<int> outlinedEntities;
    for (const OutlineList& l : seed.worldOutlines)
        if (l.adif > 0)
            outlinedEntities.insert(l.adif);
    std::set<int> states;
    for (const OutlineList& l : seed.germanyLists)
        if (l.number >= SeedBuilder::GermanyStateNumberBase
            && l.number < SeedBuilder::GermanyFillerNumberBase)
            states.insert(l.number / SeedBuilder::GermanyStateNumberBase);
    out << "entities:        " << seed.entities.size() << '\n'
        << "prefix records:  " << seed.prefixes.size() << '\n'
        << "exact calls:     " << seed.exactCalls.size() << " (not stored)\n"
        << "world outlines:  " << seed.worldOutlines.size() << " lists, " << outlinedEntities.size()
        << " entities\n"
        << "physical lists:  " << seed.physicalLists.size() << '\n'
        << "Germany lists:   " << seed.germanyLists.size() << ", " << states.size() << " states\n"
        << "world places:    " << seed.worldPlaces.size() << '\n'
        << "German places:   " << seed.germanPlaces.size() << '\n'
        << "country infos:   " << seed.countryInfos.size() << '\n';
    for (const QString& note : seed.notes)
        out << "note: " << note << '\n';
    if (args.size() > 2) {
        QTemporaryDir work;
        if (!work.isValid() || !SeedWriter::write(seed, work.path(), &error)
            || !SeedWriter::pack(work.path(), args[2], &error)) {
            err << "morvath-refdata: " << (error.isEmpty() ? work.errorString() : error) << Qt::endl;
            return 1;
        }
        out << "seed written:    " << args[2] << '\n';
    }
    return 0;
}
