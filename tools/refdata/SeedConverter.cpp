/*
 * Runs the converter from the command line: builds the whole seed in memory, prints its counts and
 * notes, and writes it only when a seed file is named. A failed build ends the run before anything
 * is reported or written. Writing takes two steps, first the tables into a temporary folder, then
 * the packed databases from there to the target. Failures in either stage print one line to err
 * and return 1.
 */
#include "SeedConverter.h"

#include "SeedBuilder.h"
#include "SeedWriter.h"

#include <QTemporaryDir>

#include <algorithm>

#include <set>

namespace {

size_t zonePoints(const std::vector<OutlineList>& lists)
{
    size_t n = 0;
    for (const OutlineList& l : lists)
        n += l.points.size();
    return n;
}

} // namespace

int SeedConverter::run(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString root = args.size() > 1 ? args[1] : QStringLiteral("build/refdata-sources/node_modules");

    SeedData seed;
    QString error;
    const QString zones = args.size() > 3 ? args[3] : QStringLiteral("tools/refdata/zones");
    if (!SeedBuilder().build(root, zones, seed, &error)) {
        err << "morvath-refdata: " << error << Qt::endl;
        return 1;
    }
    // An entity can own several outlines, so a set counts it once. Lists with ADIF number 0 belong
    // to no entity and are passed over.
    std::set<int> outlinedEntities;
    for (const OutlineList& l : seed.worldOutlines)
        if (l.adif > 0)
            outlinedEntities.insert(l.adif);
    // State lists are numbered code * 1000 + part, so list 9003 gives 9003 / 1000 = 9 and all
    // parts of a state fall together. Numbers below 1000 or from 99000 on stand for no state.
    std::set<int> states;
    for (const OutlineList& l : seed.germanyLists)
        if (l.number >= SeedBuilder::GermanyStateNumberBase
            && l.number < SeedBuilder::GermanyFillerNumberBase)
            states.insert(l.number / SeedBuilder::GermanyStateNumberBase);
    out << "entities:        " << seed.entities.size() << '\n'
        << "prefix records:  " << seed.prefixes.size() << '\n'
        << "exact calls:     " << seed.exactCalls.size() << " ("
        << std::count_if(
               seed.prefixes.begin(), seed.prefixes.end(), [](const PrefixRecord& r) { return r.wholeCall; })
        << " stored as whole-call records)\n"
        << "world outlines:  " << seed.worldOutlines.size() << " lists, " << outlinedEntities.size()
        << " entities\n"
        << "physical lists:  " << seed.physicalLists.size() << '\n'
        << "Germany lists:   " << seed.germanyLists.size() << ", " << states.size() << " states\n"
        << "world places:    " << seed.worldPlaces.size() << '\n'
        << "German places:   " << seed.germanPlaces.size() << '\n'
        << "country infos:   " << seed.countryInfos.size() << '\n'
        << "flags:           " << seed.flags.size() << '\n'
        << "CQ zone lists:   " << seed.cqLists.size() << " (" << zonePoints(seed.cqLists)
        << " points, thinned to " << seed.cqTolerance << "°)\n"
        << "ITU zone lists:  " << seed.ituLists.size() << " (" << zonePoints(seed.ituLists)
        << " points, thinned to " << seed.ituTolerance << "°)\n"
        << "zone labels:     " << seed.zoneLabels.size() << '\n'
        << "prefix labels:   " << seed.prefixLabels.size() << '\n';
    for (const QString& note : seed.notes)
        out << "note: " << note << '\n';
    if (args.size() > 2) {
        // The writer refuses a folder that already holds a database, which a fresh temporary
        // folder rules out. It is removed on leaving this block, whether or not writing succeeded.
        QTemporaryDir work;
        if (!work.isValid() || !SeedWriter::write(seed, work.path(), &error)
            || !SeedWriter::pack(work.path(), args[2], &error)) {
            // When the temporary folder itself could not be made, neither write nor pack has run
            // to fill error, so the folder's own message is shown.
            err << "morvath-refdata: " << (error.isEmpty() ? work.errorString() : error) << Qt::endl;
            return 1;
        }
        out << "seed written:    " << args[2] << '\n';
    }
    return 0;
}
