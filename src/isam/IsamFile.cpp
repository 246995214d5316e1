/*
 * Wraps one file of the engine: it is opened and claimed, read and written at given positions, and
 * closed again, or read once into a memory copy that then serves the reads. IsamFileInit must come
 * first, because it sets the environment whose io does the system calls and whose status takes the
 * failures; the methods themselves return only false. Around each transfer on disk, the parts of
 * the range the lock table does not yet cover are locked for a moment. Closing ends the locks and
 * the memory copy together with the handle.
 */
#include "isam/IsamFile.h"

#include "isam/IsamEnv.h"
#include "isam/IsamErrors.h"
#include "isam/IsamOsError.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

namespace {
// Locks around transfers wait this long in all, trying every step.
constexpr int TransferWaitMs = 768;
constexpr int TransferStepMs = 64;
} // namespace

// Forgets the handle without closing it, so an open file must be closed before.
void IsamFile::IsamFileInit(IsamEnv* env, const std::string& name)
{
    m_env = env;
    Handle_ = -1;
    _Name = name;
    m_readOnly = false;
    IsamFileLeaveMemory();
}

// For "/data/x.dat" it looks for "/data". A name without a slash, or with only the leading one,
// has no directory to check and gives false.
bool IsamFile::parentMissing() const
{
    const auto slash = _Name.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return false;
    return !m_env->io->exists(_Name.substr(0, slash));
}

// Records the raw system error first, then sets the engine's number derived from it. Callers
// return the result directly as their own failure.
bool IsamFile::osFail(uint16_t func, int err, int op, bool parentMissing)
{
    m_env->status.recordOsFailure(func, err);
    return m_env->status.fail(IsamOsError::engineNumber(err, IsamOsError::Op(op), parentMissing));
}

bool IsamFile::IsamFileOpen(bool shared, bool readOnly, bool intoMemory)
{
    if (_Name.size() > size_t(MaxNameLength))
        return osFail(IsamDosFunc::Open, ENAMETOOLONG, int(IsamOsError::Op::Open));
    int fd = -1;
    const int err = m_env->io->open(
        _Name, readOnly ? IsamFileIo::OpenMode::OpenReadOnly : IsamFileIo::OpenMode::OpenReadWrite, fd);
    if (err)
        return osFail(IsamDosFunc::Open, err, int(IsamOsError::Op::Open), err == ENOENT && parentMissing());
    // A read-write open that is not shared keeps every other open out, in any process; a shared
    // or read-only open only keeps out an exclusive one.
    if (!claim(fd, !shared && !readOnly, IsamOsError::Op::Open))
        return false;
    // The handle must be set before loading, since the load reads through IsamFileReadAt.
    Handle_ = fd;
    m_readOnly = readOnly;
    if (intoMemory && !IsamFileLoadIntoMemory()) {
        // Closing gives up the handle and the claim; the status of the failed load is kept across
        // it.
        const IsamStatus kept = m_env->status;
        IsamFileClose();
        m_env->status = kept;
        return false;
    }
    return true;
}

// Reads the whole file through the normal disk path and switches m_inMemory on only when the copy
// is complete. From then on later changes on disk go unseen and writes are refused.
bool IsamFile::IsamFileLoadIntoMemory()
{
    if (m_inMemory)
        return true;
    int64_t size = 0;
    if (!IsamFileSize(size))
        return false;
    QByteArray copy;
    try {
        copy.resize(qsizetype(size));
    } catch (const std::bad_alloc&) {
        return m_env->status.fail(IsamErr::NoMemOpen);
    }
    if (size > 0 && !IsamFileReadAt(0, size, copy.data()))
        return false;
    m_mem = std::move(copy);
    m_inMemory = true;
    return true;
}

void IsamFile::IsamFileLeaveMemory()
{
    m_inMemory = false;
    m_mem = QByteArray();
}

bool IsamFile::IsamFileCreate()
{
    if (_Name.size() > size_t(MaxNameLength))
        return osFail(IsamDosFunc::Open, ENAMETOOLONG, int(IsamOsError::Op::Create));
    int fd = -1;
    // The file is claimed before it is emptied, so a file another station has open stays intact.
    int err = m_env->io->open(_Name, IsamFileIo::OpenMode::CreateKeep, fd);
    if (err)
        return osFail(IsamDosFunc::Open, err, int(IsamOsError::Op::Create), err == ENOENT && parentMissing());
    if (!claim(fd, true, IsamOsError::Op::Create))
        return false;
    err = m_env->io->truncate(fd, 0);
    if (err) {
        // Handle_ is not set yet, so the descriptor has to be closed here directly.
        m_env->io->close(fd);
        return osFail(IsamDosFunc::Write, err, int(IsamOsError::Op::Truncate));
    }
    Handle_ = fd;
    m_readOnly = false;
    return true;
}

// On failure the descriptor is already closed, so the caller owns it only when this returns true.
bool IsamFile::claim(int fd, bool exclusive, IsamOsError::Op op)
{
    const int err = m_env->io->claimOpen(fd, exclusive);
    if (!err)
        return true;
    m_env->io->close(fd);
    return osFail(IsamDosFunc::Open, err, int(op));
}

bool IsamFile::IsamFileClose()
{
    if (Handle_ < 0)
        return osFail(IsamDosFunc::Close, EBADF, int(IsamOsError::Op::Close));
    IsamFileLeaveMemory();
    // The lock table goes by handle number, and the system may give the same number to the next
    // file opened. The regions must therefore be gone before the handle is.
    m_env->locks.UnlockAllRegions(Handle_);
    const int err = m_env->io->close(Handle_);
    // Reset even when the close reports an error, so the same number is not closed a second time.
    Handle_ = -1;
    if (err)
        return osFail(IsamDosFunc::Close, err, int(IsamOsError::Op::Close));
    return true;
}

// Tests with a separate handle whether an exclusive claim would be granted. A refusal is reported
// as a failed delete.
bool IsamFile::IsamFileNotInUse()
{
    int fd = -1;
    if (m_env->io->open(_Name, IsamFileIo::OpenMode::OpenReadWrite, fd) != 0)
        return true; // missing or not writable: the delete itself reports that
    const int err = m_env->io->claimOpen(fd, true);
    m_env->io->close(fd);
    return err ? osFail(IsamDosFunc::Delete, err, int(IsamOsError::Op::Delete)) : true;
}

bool IsamFile::IsamFileDelete()
{
    const int err = m_env->io->remove(_Name);
    if (err)
        return osFail(
            IsamDosFunc::Delete, err, int(IsamOsError::Op::Delete), err == ENOENT && parentMissing());
    return true;
}

bool IsamFile::IsamFileRename(const std::string& newName)
{
    const int err = m_env->io->rename(_Name, newName);
    if (err)
        return osFail(
            IsamDosFunc::Rename, err, int(IsamOsError::Op::Rename), err == ENOENT && parentMissing());
    // The name changes only after the file was renamed, so after a failure the object still points
    // to the old file.
    _Name = newName;
    return true;
}

bool IsamFile::IsamFileFlush()
{
    if (Handle_ < 0)
        return osFail(IsamDosFunc::Flush, EBADF, int(IsamOsError::Op::Flush));
    // Writes are refused for a memory copy, so there is nothing to bring to disk.
    if (m_inMemory)
        return true;
    const int err = m_env->io->sync(Handle_);
    if (err)
        return osFail(IsamDosFunc::Flush, err, int(IsamOsError::Op::Flush));
    return true;
}

bool IsamFile::IsamFileSize(int64_t& size)
{
    size = 0;
    if (Handle_ < 0)
        return osFail(IsamDosFunc::SeekEnd, EBADF, int(IsamOsError::Op::Size));
    if (m_inMemory) {
        size = m_mem.size();
        return true;
    }
    const int err = m_env->io->size(Handle_, size);
    if (err)
        return osFail(IsamDosFunc::SeekEnd, err, int(IsamOsError::Op::Size));
    return true;
}

bool IsamFile::IsamFileExists() const
{
    return m_env->io->exists(_Name);
}

// Locks only what is not yet held, so that transferUnlock does not release a lock the station
// keeps for longer. With bytes 40..59 held, a transfer of 0..99 locks 0..39 and 60..99. There is
// room for two such parts.
bool IsamFile::transferLock(int64_t pos, int64_t len, int64_t parts[2][2], int& count)
{
    count = 0;
    const auto uncovered = m_env->locks.UncoveredParts(Handle_, pos, len);
    for (const auto& [start, length] : uncovered) {
        if (!m_env->locks.LockRegion(Handle_, start, length, TransferWaitMs, TransferStepMs)) {
            // Parts already locked go back, so a refused transfer leaves no lock behind.
            transferUnlock(parts, count);
            return m_env->status.fail(IsamErr::RangeNotLocked);
        }
        parts[count][0] = start;
        parts[count][1] = length;
        ++count;
    }
    return true;
}

bool IsamFile::transferUnlock(int64_t parts[2][2], int count)
{
    bool ok = true;
    // Goes on after a failed unlock so that the other part is still released.
    for (int i = count - 1; i >= 0; --i)
        ok = m_env->locks.UnlockRegion(Handle_, parts[i][0], parts[i][1]) && ok;
    return ok;
}

// Either all len bytes arrive or the call fails, and a partial read leaves buf partly filled. A
// length of 0 takes no lock.
bool IsamFile::IsamFileReadAt(int64_t pos, int64_t len, void* buf)
{
    if (Handle_ < 0)
        return osFail(IsamDosFunc::Read, EBADF, int(IsamOsError::Op::Read));
    if (pos < 0 || len < 0)
        return m_env->status.fail(IsamErr::ShortRead);
    if (m_inMemory) {
        // Compares with the rest after pos instead of adding pos and len, which could overflow:
        // with 100 bytes, pos 90 and len 20, 20 is more than 10 and the read fails.
        if (pos > m_mem.size() || len > m_mem.size() - pos)
            return m_env->status.fail(IsamErr::ShortRead);
        if (len > 0)
            std::memcpy(buf, m_mem.constData() + pos, size_t(len));
        return true;
    }
    int64_t parts[2][2];
    int count = 0;
    if (len > 0 && !transferLock(pos, len, parts, count))
        return false;
    int64_t done = 0;
    const int err = m_env->io->readAt(Handle_, pos, buf, len, done);
    bool ok = true;
    if (err)
        ok = osFail(IsamDosFunc::Read, err, int(IsamOsError::Op::Read));
    else if (done < len)
        ok = m_env->status.fail(IsamErr::ShortRead);
    // A failed unlock is reported only if the transfer itself went well, so it does not hide the
    // first error.
    if (!transferUnlock(parts, count) && ok)
        ok = m_env->status.fail(IsamErr::RangeNotReleased);
    return ok;
}

bool IsamFile::IsamFileWriteAt(int64_t pos, int64_t len, const void* buf)
{
    if (Handle_ < 0)
        return osFail(IsamDosFunc::Write, EBADF, int(IsamOsError::Op::Write));
    if (pos < 0 || len < 0)
        return m_env->status.fail(IsamErr::ShortWrite);
    if (m_inMemory)
        return m_env->status.fail(IsamErr::ReadOnlyBlock);
    // A length of 0 does not mean "nothing to do": it sets the end of the file at pos. Callers
    // with a computed length must reckon with that.
    if (len == 0) {
        const int err = m_env->io->truncate(Handle_, pos);
        return err ? osFail(IsamDosFunc::Write, err, int(IsamOsError::Op::Truncate)) : true;
    }
    int64_t parts[2][2];
    int count = 0;
    if (!transferLock(pos, len, parts, count))
        return false;
    int64_t done = 0;
    const int err = m_env->io->writeAt(Handle_, pos, buf, len, done);
    bool ok = true;
    if (err)
        ok = osFail(IsamDosFunc::Write, err, int(IsamOsError::Op::Write));
    else if (done < len)
        ok = m_env->status.fail(IsamErr::ShortWrite);
    if (!transferUnlock(parts, count) && ok)
        ok = m_env->status.fail(IsamErr::RangeNotReleased);
    return ok;
}

// Writes in pieces of at most 2048 bytes: 5000 become 2048, 2048 and 904. The count must not be
// negative. With 0 the loop does not run, so no write of length 0 cuts the file; after a failure
// the pieces already written remain.
bool IsamFile::IsamFileWriteZeros(int64_t pos, int64_t count)
{
    constexpr int64_t Chunk = 2048;
    std::vector<uint8_t> zeros(size_t(std::min(count, Chunk)), 0);
    int64_t written = 0;
    while (written < count) {
        const int64_t n = std::min(Chunk, count - written);
        if (!IsamFileWriteAt(pos + written, n, zeros.data()))
            return false;
        written += n;
    }
    return true;
}
