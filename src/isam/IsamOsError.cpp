/*
 * Picks the engine's error number from errno and the kind of call together, because the same errno
 * means different things for a path and for an open handle.
 */
#include "isam/IsamOsError.h"

#include "isam/IsamErrors.h"

#include <cerrno>

namespace IsamOsError {

int32_t engineNumber(int err, Op op, bool parentMissing)
{
    const bool naming = op == Op::Open || op == Op::Create || op == Op::Delete || op == Op::Rename;
    const bool opening = op == Op::Open || op == Op::Create;
    switch (err) {
    case ENOENT:
        if (naming)
            return parentMissing ? IsamErr::PathNotFound : IsamErr::FileNotFound;
        break;
    case ENOTDIR:
        if (naming)
            return IsamErr::PathNotFound;
        break;
    case EMFILE:
    case ENFILE:
        if (opening)
            return IsamErr::TooManyFiles;
        break;
    case EBADF:
        if (!naming)
            return IsamErr::InvalidHandle;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        if (opening)
            return IsamErr::InvalidAccess;
        break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        // A full disk is the short write of the Windows engine.
        if (op == Op::Write || op == Op::Truncate)
            return IsamErr::ShortWrite;
        break;
    default:
        break;
    }
    // Pairs without a number of their own end here: EACCES while opening is InvalidAccess, but
    // while deleting it is OsFailure.
    return IsamErr::OsFailure;
}

} // namespace IsamOsError
