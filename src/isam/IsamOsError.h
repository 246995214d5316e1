// Translation of an operating-system error (errno) of a file call into the engine's error number.
#pragma once

#include <cstdint>

namespace IsamOsError {

enum class Op { Open, Create, Delete, Rename, Read, Write, Truncate, Size, Flush, Close, Lock };

// `parentMissing` tells a missing folder from a missing file: POSIX reports both as ENOENT.
int32_t engineNumber(int err, Op op, bool parentMissing = false);

} // namespace IsamOsError
