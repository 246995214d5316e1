// The environment for a child run of the same test binary: a child chooses its one test by
// filter, so the share of the tests ctest gave the parent must not follow it, or the child would
// run nothing.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace kind_umgebung {

inline QProcessEnvironment ohneTeilung()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE" })
        env.remove(QString::fromLatin1(name));
    return env;
}

} // namespace kind_umgebung
