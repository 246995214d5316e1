// Shared helpers of the driver-layer tests: a started file manager in a temporary folder, a
// small record layout with two keys, and drivers created the way the table layer creates them.
#pragma once

#include "base/BaseHooks.h"
#include "base/IsamKeyStr.h"
#include "isam/EDBError.h"
#include "isam/IFDFileManager.h"
#include "isam/IFDriver.h"
#include "isam/IsamEngine.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

// Record of the test tables:
// | offset | size | meaning                                  |
// |--------|------|------------------------------------------|
// | 0      | 4    | 0 for a live record                       |
// | 4      | 4    | number (key 1: its 5-byte key string)     |
// | 8      | 20   | call, zero padded (key 2, duplicates)     |
// | 28     | 4    | value, no key                             |
constexpr uint16_t DrvRecLen = 32;

struct DrvRec
{
    uint8_t b[DrvRecLen] {};
    int32_t nr() const
    {
        int32_t v;
        std::memcpy(&v, b + 4, 4);
        return v;
    }
    QByteArray call() const { return QByteArray(reinterpret_cast<const char*>(b + 8), 20).replace('\0', ""); }
};

inline QByteArray drvKey(const void* rec, uint16_t KeyNr)
{
    const auto* b = static_cast<const uint8_t*>(rec);
    if (KeyNr == 1) {
        int32_t v;
        std::memcpy(&v, b + 4, 4);
        return IFDIntToKeyBytes(v);
    }
    QByteArray c(reinterpret_cast<const char*>(b + 8), 20);
    const qsizetype z = c.indexOf('\0');
    return z >= 0 ? c.left(z) : c;
}

// Group key: the call (at most 10 bytes, padded) and the number as automatic counter.
inline QByteArray drvGroupKey(const void* rec, uint16_t KeyNr)
{
    const auto* b = static_cast<const uint8_t*>(rec);
    if (KeyNr == 2)
        return drvKey(rec, 2);
    QByteArray g(reinterpret_cast<const char*>(b + 8), 10);
    int32_t v;
    std::memcpy(&v, b + 4, 4);
    return g + IFDIntToKeyBytes(v);
}

inline int yesNoCalls = 0;
inline std::vector<IFDUserMsgType> yesNoReasons;
inline bool yesNoAnswer = true;
inline bool answerRecorded(const QString&, IFDUserMsgType m)
{
    ++yesNoCalls;
    yesNoReasons.push_back(m);
    return yesNoAnswer;
}

class DriverTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::vector<std::unique_ptr<IFDriver*>> holders;
    // Lock waits return at once; in place from the manager's start to the end of the test.
    std::optional<BaseHooks::ScopedSeam<&LockWaitSleeper>> schlaf;

    void SetUp() override
    {
        // Dumps of the engine's own stack stay in the test's folder.
        ActiveDebugStack().DumpFolder = dir.path() + u'/';
        startManager(32);
    }

    void startManager(int nSlots)
    {
        yesNoCalls = 0;
        yesNoReasons.clear();
        yesNoAnswer = true;
        schlaf.emplace([](int32_t) {});
        ASSERT_TRUE(IFDInitFileManager(2, 160, nSlots));
        IFDSetDefaultUserAnswer(&answerRecorded);
    }

    void TearDown() override
    {
        for (auto& h : holders)
            if (*h) {
                try {
                    (*h)->Destroy();
                } catch (const EDBError&) {
                    delete *h;
                }
            }
        holders.clear();
        QByteArray open;
        IFDExitFileManager(open);
        ActiveDebugStack().DumpFolder = QDir::tempPath() + u'/';
    }

    QByteArray path(const char* name) const
    {
        return (dir.path() + u'/' + QLatin1String(name)).toLocal8Bit();
    }

    // A driver over the test record with both keys defined, file created on first use.
    IFDriver* makeDriver(
        const char* name, bool net = false, FuncBuildKey build = &drvKey, uint16_t retries = 32)
    {
        holders.push_back(std::make_unique<IFDriver*>(new IFDriver));
        IFDriver*& h = *holders.back();
        EXPECT_TRUE(h->InitEMS(
            &h, name, path(name), false, net, false, true, DrvRecLen, 2, nullptr, DrvRecLen, build, retries));
        h->IFDDefineKey(1, build == &drvGroupKey ? 15 : 5, false);
        h->IFDDefineKey(2, 20, true);
        return h;
    }

    static void fill(IFDriver* d, int32_t nr, const char* call, int32_t value = 0)
    {
        d->IFDClearWorkBuffer();
        auto* b = static_cast<uint8_t*>(d->IFDGetWorkBufferAddress());
        std::memcpy(b + 4, &nr, 4);
        std::strncpy(reinterpret_cast<char*>(b + 8), call, 20);
        std::memcpy(b + 28, &value, 4);
    }
    static bool add(IFDriver* d, int32_t nr, const char* call, int32_t value = 0)
    {
        fill(d, nr, call, value);
        d->IFDAddRec();
        return MaxErrorClass == 0;
    }
    static DrvRec work(IFDriver* d)
    {
        DrvRec r;
        std::memcpy(r.b, d->IFDGetWorkBufferAddress(), DrvRecLen);
        return r;
    }
    static int32_t firstError()
    {
        ErrorEntry e;
        ActiveDebugStack().GetErrorEntry(1, e);
        return e.Error;
    }
};
