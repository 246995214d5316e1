// Finding files whose names were written on a case-blind file system (".DAT" beside ".dat",
// "WJFD.dat", marker files). Every legacy, sibling, package and marker-file lookup goes here.
#pragma once

#include <QString>

namespace FileLookup {

// The full path of the entry in folder whose name equals name ignoring case; the exact name
// wins when it exists. Empty when there is none.
QString findCaseInsensitive(const QString& folder, const QString& name);

// True when such an entry exists.
bool existsCaseInsensitive(const QString& folder, const QString& name);

} // namespace FileLookup
