#pragma once

#include "isam/PosixFileIo.h"

#include <unistd.h>

// File access that ends the process at its Nth write, as a power cut or a crash would: nothing
// after that write reaches the files.
class CrashingFileIo : public PosixFileIo
{
public:
    int crashAt = 0;
    int writeAt(int fd, int64_t pos, const void* buf, int64_t len, int64_t& done) override
    {
        if (crashAt > 0 && --crashAt == 0)
            ::_exit(7);
        return PosixFileIo::writeAt(fd, pos, buf, len, done);
    }
};
