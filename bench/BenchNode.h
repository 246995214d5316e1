// Where the npm anchors lie: scripts/bench.sh installs them into build/anchors and names that
// folder in an environment variable; without it, build/anchors is looked for from the working
// folder and from the benchmark binary.
#pragma once

#include "BenchAnwendung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

// The folder of package paket (node_modules/paket), absolute; empty when it is not installed.
inline QString benchNodeModule(const char* umgebung, const QString& paket)
{
    QStringList orte;
    if (const QString env = qEnvironmentVariable(umgebung); !env.isEmpty())
        orte << env;
    // The binary's folder is known to the application object only.
    benchAnwendung();
    const QString bin = QCoreApplication::applicationDirPath();
    orte << QDir::currentPath() + QStringLiteral("/build/anchors") << bin + QStringLiteral("/../../anchors")
         << bin + QStringLiteral("/../anchors");
    for (const QString& o : orte) {
        const QString d = o + QStringLiteral("/node_modules/") + paket;
        if (QFileInfo::exists(d + QStringLiteral("/package.json")))
            return QFileInfo(d).canonicalFilePath();
    }
    return {};
}
