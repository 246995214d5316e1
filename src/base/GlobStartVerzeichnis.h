// The start folder: the process's current folder at start, with a trailing "/". Marker files
// are looked for there, and relative legacy file names are completed with it.
#pragma once

#include <QString>

inline QString GlobStartVerzeichnis;
