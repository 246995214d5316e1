#include "platform/FileLookup.h"

#include <QDir>
#include <QFileInfo>

namespace FileLookup {

QString findCaseInsensitive(const QString& folder, const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return QString();
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries
        = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return QString();
}

bool existsCaseInsensitive(const QString& folder, const QString& name)
{
    return !findCaseInsensitive(folder, name).isEmpty();
}

} // namespace FileLookup
