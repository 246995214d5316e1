// One open file of a file block (data, index or dialogue file): positioned transfers with the
// engine's error numbers, the record of the failing operating-system call, and the byte-range
// locks the lock table asks for around every transfer.
#pragma once

#include "isam/IsamOsError.h"

#include <QByteArray>

#include <cstdint>
#include <string>

struct IsamEnv;

class IsamFile
{
public:
    // Longest file name the engine accepts.
    static constexpr int MaxNameLength = 2000;

    void IsamFileInit(IsamEnv* env, const std::string& name);
    bool IsamFileOpen(bool shared, bool readOnly, bool intoMemory = false);
    bool IsamFileCreate();
    bool IsamFileClose();
    bool IsamFileDelete();
    // Fails while an open of this or another process holds the file; removing a file does not
    // wait for its opens, so deleting and re-creating ask this first.
    bool IsamFileNotInUse();
    bool IsamFileRename(const std::string& newName);
    bool IsamFileFlush();
    bool IsamFileSize(int64_t& size);
    bool IsamFileReadAt(int64_t pos, int64_t len, void* buf);
    // Length 0 truncates the file at pos.
    bool IsamFileWriteAt(int64_t pos, int64_t len, const void* buf);
    bool IsamFileWriteZeros(int64_t pos, int64_t count);
    bool IsamFileExists() const;
    // Memory mode: the whole file is read into memory and every read is served from there. The
    // copy is read-only: a write in memory mode is refused, so no change can be lost when the
    // file goes back to file mode.
    bool IsamFileLoadIntoMemory();
    void IsamFileLeaveMemory();
    bool inMemory() const { return m_inMemory; }

    bool isOpen() const { return Handle_ >= 0; }
    int handle() const { return Handle_; }
    const std::string& name() const { return _Name; }
    bool readOnly() const { return m_readOnly; }

private:
    // Claims the open descriptor exclusively or shared; a refusal closes it and reports.
    bool claim(int fd, bool exclusive, IsamOsError::Op op);
    bool transferLock(int64_t pos, int64_t len, int64_t parts[2][2], int& count);
    bool transferUnlock(int64_t parts[2][2], int count);
    bool osFail(uint16_t func, int err, int op, bool parentMissing = false);
    bool parentMissing() const;

    IsamEnv* m_env = nullptr;
    int Handle_ = -1;
    std::string _Name;
    bool m_readOnly = false;
    bool m_inMemory = false;
    QByteArray m_mem;
};
