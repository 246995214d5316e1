#include "isam/PosixFileIo.h"

#include "platform/DateiPruefung.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IsamFileIo& IsamFileIo::posix()
{
    static PosixFileIo io;
    return io;
}

int PosixFileIo::open(const std::string& path, OpenMode mode, int& fd)
{
    int flags = O_CLOEXEC;
    switch (mode) {
    case OpenMode::OpenReadOnly:
        flags |= O_RDONLY;
        break;
    case OpenMode::OpenReadWrite:
        flags |= O_RDWR;
        break;
    case OpenMode::CreateTruncate:
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        break;
    case OpenMode::CreateKeep:
        flags |= O_RDWR | O_CREAT;
        break;
    }
    // A named pipe would wait at its open or its first read for good, a device never ends: only
    // a regular file (or nothing, to be made) is opened.
    switch (DateiPruefung::ArtVon(QFile::decodeName(QByteArray::fromStdString(path)))) {
    case DateiPruefung::Art::Fehlt:
    case DateiPruefung::Art::Datei:
        break;
    case DateiPruefung::Art::Ordner:
        fd = -1;
        return EISDIR;
    default:
        fd = -1;
        return ENXIO;
    }
    fd = ::open(path.c_str(), flags, 0666);
    return fd < 0 ? errno : 0;
}

int PosixFileIo::close(int fd)
{
    return ::close(fd) == 0 ? 0 : errno;
}

int PosixFileIo::readAt(int fd, int64_t pos, void* buf, int64_t len, int64_t& done)
{
    done = 0;
    auto* p = static_cast<char*>(buf);
    while (done < len) {
        const ssize_t n = ::pread(fd, p + done, size_t(len - done), off_t(pos + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        done += n;
    }
    return 0;
}

int PosixFileIo::writeAt(int fd, int64_t pos, const void* buf, int64_t len, int64_t& done)
{
    done = 0;
    const auto* p = static_cast<const char*>(buf);
    while (done < len) {
        const ssize_t n = ::pwrite(fd, p + done, size_t(len - done), off_t(pos + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        done += n;
    }
    return 0;
}

int PosixFileIo::truncate(int fd, int64_t size)
{
    return ::ftruncate(fd, off_t(size)) == 0 ? 0 : errno;
}

int PosixFileIo::size(int fd, int64_t& size)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return errno;
    size = st.st_size;
    return 0;
}

int PosixFileIo::sync(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

int PosixFileIo::remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int PosixFileIo::rename(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool PosixFileIo::exists(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0;
}

int PosixFileIo::lockRange(int fd, int64_t start, int64_t len, bool lock)
{
    struct flock fl
    {
    };
    short type = F_UNLCK;
    if (lock) {
        // A descriptor opened for reading only may take only a shared lock; it still conflicts
        // with every exclusive lock of a writer, which is what the engine's ranges need.
        const int mode = ::fcntl(fd, F_GETFL);
        if (mode < 0)
            return errno;
        type = (mode & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
    }
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(start);
    fl.l_len = off_t(len);
    fl.l_pid = 0; // required to be 0 for open-file-description locks
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
        return 0;
    return errno;
}

int PosixFileIo::claimOpen(int fd, bool exclusive)
{
    struct flock fl
    {
    };
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(OpenClaimByte);
    fl.l_len = 1;
    fl.l_pid = 0;
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
        return 0;
    // Another open holds a conflicting claim: the file is in use.
    return errno == EACCES ? EAGAIN : errno;
}
