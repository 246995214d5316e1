// What every layer of the engine core shares: the status, the file calls and the lock table.
#pragma once

#include "isam/IsamFileIo.h"
#include "isam/IsamLockTable.h"
#include "isam/IsamStatus.h"

struct IsamEnv
{
    IsamStatus status;
    IsamFileIo* io = &IsamFileIo::posix();
    IsamLockTable locks;
};
