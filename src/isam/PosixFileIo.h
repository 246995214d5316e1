// IsamFileIo over POSIX calls (pread/pwrite, fsync, open-file-description locks).
#pragma once

#include "isam/IsamFileIo.h"

class PosixFileIo : public IsamFileIo
{
public:
    int open(const std::string& path, OpenMode mode, int& fd) override;
    int close(int fd) override;
    int readAt(int fd, int64_t pos, void* buf, int64_t len, int64_t& done) override;
    int writeAt(int fd, int64_t pos, const void* buf, int64_t len, int64_t& done) override;
    int truncate(int fd, int64_t size) override;
    int size(int fd, int64_t& size) override;
    int sync(int fd) override;
    int remove(const std::string& path) override;
    int rename(const std::string& from, const std::string& to) override;
    bool exists(const std::string& path) override;
    int lockRange(int fd, int64_t start, int64_t len, bool lock) override;
    int claimOpen(int fd, bool exclusive) override;

    // The byte that stands for an open: far beyond any file position, the station numbers and
    // the slot area.
    static constexpr int64_t OpenClaimByte = int64_t(1) << 62;
};
