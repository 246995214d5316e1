// The operating-system file calls the engine makes, behind one small interface so that tests can
// make the Nth write, sync or read fail. Every call returns 0 or the errno value of the failure.
#pragma once

#include <cstdint>
#include <string>

class IsamFileIo
{
public:
    // CreateKeep creates a missing file and leaves an existing one as it is, so that it can be
    // claimed before it is truncated.
    enum class OpenMode { OpenReadOnly, OpenReadWrite, CreateTruncate, CreateKeep };

    virtual ~IsamFileIo() = default;

    virtual int open(const std::string& path, OpenMode mode, int& fd) = 0;
    virtual int close(int fd) = 0;
    // Transfers as much as the call manages; `done` receives the count (less at end of file).
    virtual int readAt(int fd, int64_t pos, void* buf, int64_t len, int64_t& done) = 0;
    virtual int writeAt(int fd, int64_t pos, const void* buf, int64_t len, int64_t& done) = 0;
    virtual int truncate(int fd, int64_t size) = 0;
    virtual int size(int fd, int64_t& size) = 0;
    virtual int sync(int fd) = 0;
    virtual int remove(const std::string& path) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual bool exists(const std::string& path) = 0;
    // Byte-range lock of the open file description: a second lock of an overlapping range through
    // another description fails at once, also within this process.
    virtual int lockRange(int fd, int64_t start, int64_t len, bool lock) = 0;
    // How the open file is shared with other opens, in this process or another: an exclusive
    // claim fails while any other description holds a claim, a shared one while another holds
    // it exclusively. The claim is a lock of one byte that no byte-range lock of the engine uses
    // and ends with the descriptor.
    virtual int claimOpen(int fd, bool exclusive) = 0;

    // The process-wide implementation over POSIX calls.
    static IsamFileIo& posix();
};

// The existing file of that name, also when a case-blind system wrote it in another case; the name
// itself when there is none.
std::string IsamExistingName(IsamFileIo& io, const std::string& path);
