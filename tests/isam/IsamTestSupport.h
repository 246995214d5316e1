// Shared helpers of the ISAM tests: a temporary folder with a started engine, a file-call layer
// that fails on demand, and the fixture generator that writes files byte by byte from the layout
// tables (independent of the engine's own encoders).
#pragma once

#include "isam/IsamEngine.h"
#include "isam/IsamErrors.h"
#include "isam/PosixFileIo.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// PosixFileIo that fails the Nth write (or sync, or read) from now on with the given errno.
class FaultyFileIo : public PosixFileIo
{
public:
    int failWriteAt = 0; // 1 = the next write fails
    int failReadAt = 0;
    int failSyncAt = 0;
    int failErrno = 5; // EIO
    bool shortWrite = false; // write half and report success (a full disk)
    int writes = 0;
    int reads = 0;

    int writeAt(int fd, int64_t pos, const void* buf, int64_t len, int64_t& done) override
    {
        ++writes;
        if (failWriteAt > 0 && --failWriteAt == 0) {
            if (shortWrite)
                return PosixFileIo::writeAt(fd, pos, buf, len / 2, done);
            done = 0;
            return failErrno;
        }
        return PosixFileIo::writeAt(fd, pos, buf, len, done);
    }
    int readAt(int fd, int64_t pos, void* buf, int64_t len, int64_t& done) override
    {
        ++reads;
        if (failReadAt > 0 && --failReadAt == 0) {
            done = 0;
            return failErrno;
        }
        return PosixFileIo::readAt(fd, pos, buf, len, done);
    }
    int sync(int fd) override
    {
        if (failSyncAt > 0 && --failSyncAt == 0)
            return failErrno;
        return PosixFileIo::sync(fd);
    }
};

// Runs `body` in a forked child (a second station, or a process that dies without closing) and
// returns its exit code, -1 when it did not exit normally.
inline int inChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Little-endian byte builder used to write fixtures from the layout tables.
struct Bytes
{
    QByteArray b;
    Bytes& i32(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b.append(char((uint32_t(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& w16(uint16_t v)
    {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
        return *this;
    }
    Bytes& u8(uint8_t v)
    {
        b.append(char(v));
        return *this;
    }
    Bytes& raw(const QByteArray& r)
    {
        b.append(r);
        return *this;
    }
    Bytes& zeros(int n)
    {
        b.append(QByteArray(n, '\0'));
        return *this;
    }
};

inline int32_t le32(const QByteArray& b, int off)
{
    return int32_t(uint32_t(uint8_t(b[off])) | (uint32_t(uint8_t(b[off + 1])) << 8)
        | (uint32_t(uint8_t(b[off + 2])) << 16) | (uint32_t(uint8_t(b[off + 3])) << 24));
}
inline int le16(const QByteArray& b, int off)
{
    return uint8_t(b[off]) | (uint8_t(b[off + 1]) << 8);
}

// Fixture generator: a data or index file from explicit field values.
namespace Fixture {

inline QByteArray dataHeader(
    int32_t head, int32_t freeCount, int32_t used, int32_t recLen, int32_t keys, uint8_t buffered)
{
    return Bytes().i32(head).i32(freeCount).i32(used).i32(recLen).i32(keys).u8(buffered).b;
}

// Slot 0 (header + zeros) followed by the given slots, each padded to recLen.
inline QByteArray dataFile(
    const QByteArray& header, int32_t recLen, const std::vector<QByteArray>& recordSlots = {})
{
    QByteArray f = header;
    f.append(QByteArray(recLen - header.size(), '\0'));
    for (const QByteArray& s : recordSlots)
        f.append(s.leftJustified(recLen, '\0', true));
    return f;
}

struct IndexHeader
{
    int32_t freeHead = -1;
    int32_t freeCount = 0;
    int32_t used = 0;
    int32_t pageSize = 0;
    int32_t root = 0;
    uint8_t dups = 0;
    int32_t entries = 0;
    uint16_t items = 62;
    QByteArray bytes() const
    {
        return Bytes()
            .i32(freeHead)
            .i32(freeCount)
            .i32(used)
            .i32(pageSize)
            .i32(root)
            .u8(dups)
            .u8(0)
            .i32(entries)
            .w16(items)
            .b;
    }
};

struct Item
{
    int32_t ref;
    int32_t right;
    QByteArray key;
};

// A narrow page of key length keyLen padded to pageSize.
inline QByteArray page(int32_t left, const std::vector<Item>& items, int keyLen, int pageSize)
{
    Bytes p;
    p.w16(uint16_t(items.size())).i32(left);
    for (const Item& it : items)
        p.i32(it.ref).i32(it.right).u8(uint8_t(it.key.size())).raw(it.key.leftJustified(keyLen, '\0', true));
    return p.b.leftJustified(pageSize, '\0', true);
}

} // namespace Fixture

inline QByteArray readAll(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline void writeAll(const std::string& path, const QByteArray& bytes)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A page as stored, decoded with the offsets of the layout table.
struct DiskPage
{
    int count = 0;
    int32_t left = 0;
    std::vector<Fixture::Item> items;
    QByteArray keys() const
    {
        QByteArray s;
        for (const auto& it : items)
            s += it.key + ",";
        return s;
    }
};

inline DiskPage diskPage(const QByteArray& ix, int blockLen, int headerPos, int keyLen, int pageNr)
{
    DiskPage p;
    const int off = pageNr * blockLen + headerPos;
    p.count = le16(ix, off);
    p.left = le32(ix, off + 2);
    for (int i = 0; i < p.count; ++i) {
        const int o = off + 6 + i * (keyLen + 9);
        p.items.push_back({ le32(ix, o), le32(ix, o + 4), ix.mid(o + 9, uint8_t(ix[o + 8])) });
    }
    return p;
}

// A temporary folder and an engine of its own for each test.
class IsamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        engine.setFileIo(&io);
        ASSERT_TRUE(engine.IsamInit(0, 16));
    }
    void TearDown() override
    {
        if (engine.started())
            engine.IsamExit();
    }
    std::string path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }

    IsamFileBlock* createAndOpen(const std::string& name, int32_t recLen, const std::vector<IsamKeyDef>& keys)
    {
        EXPECT_TRUE(engine.IsamCreateFileBlock(path(name), recLen, int(keys.size()), keys))
            << engine.IsamErrorNr();
        IsamFileBlock* fb = nullptr;
        EXPECT_TRUE(engine.IsamOpenFileBlock(fb, path(name), false)) << engine.IsamErrorNr();
        return fb;
    }

    QByteArray record(int32_t recLen, const QByteArray& payload) const
    {
        QByteArray r(recLen, '\0');
        r.replace(4, std::min<int>(payload.size(), recLen - 4), payload.left(recLen - 4));
        return r;
    }

    QTemporaryDir dir;
    FaultyFileIo io;
    IsamEngine engine;
};
