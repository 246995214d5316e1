#pragma once
// The converter's run as the command line starts it: builds the seed from the sources, reports
// what it holds and, when a seed file is named, writes it. Nothing is written unless every
// source was read whole.

#include <QStringList>
#include <QTextStream>

class SeedConverter
{
public:
    // args: program, node_modules folder of the fetched sources, packed seed file to write
    // (optional), folder of the zone outlines (default tools/refdata/zones). Returns the exit code.
    static int run(const QStringList& args, QTextStream& out, QTextStream& err);
};
