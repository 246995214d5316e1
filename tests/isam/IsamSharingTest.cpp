// Sharing a file block between processes: an open that is not shared keeps every other open
// out, in this process and in a forked second station.
#include "IsamTestSupport.h"

#include "isam/IsamLockTable.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// What a second station gets when it opens the block: 0 when it opened, else 1.
int openInOtherStation(const std::string& name, bool readOnly)
{
    return inChild([&] {
        IsamEngine other;
        if (!other.IsamInit(2, 16))
            return 9;
        IsamFileBlock* fb = nullptr;
        return other.IsamOpenFileBlock(fb, name, readOnly) ? 0 : 1;
    });
}

} // namespace

class IsamSharingTest : public IsamTest
{
protected:
    void SetUp() override
    {
        IsamTest::SetUp();
        ASSERT_TRUE(engine.IsamExit());
        ASSERT_TRUE(engine.IsamInit(2, 16));
    }
};

TEST_F(IsamSharingTest, ExclusiveOpenKeepsSecondStationOut)
{
    IsamFileBlock* fb = createAndOpen("ex", 30, { { 4, false } });
    ASSERT_NE(fb, nullptr);
    QByteArray r = record(30, "abc");
    int32_t ref = 0;
    ASSERT_TRUE(engine.IsamAddRec(fb, ref, r.data()));
    ASSERT_TRUE(engine.IsamAddKey(fb, 1, ref, "abc"));
    ASSERT_TRUE(engine.IsamFlushFileBlock(fb));

    EXPECT_EQ(openInOtherStation(path("ex"), false), 1);
    EXPECT_EQ(openInOtherStation(path("ex"), true), 1);
    // Creating the block anew in the other station must not empty the open files.
    const QByteArray datBefore = readAll(path("ex.DAT"));
    const QByteArray ixBefore = readAll(path("ex.IX"));
    EXPECT_EQ(inChild([&] {
        IsamEngine other;
        if (!other.IsamInit(2, 16))
            return 9;
        const std::vector<IsamKeyDef> keys { { 4, false } };
        return other.IsamCreateFileBlock(path("ex"), 30, 1, keys) ? 0 : 1;
    }),
        1);
    EXPECT_EQ(inChild([&] {
        IsamEngine other;
        return other.IsamInit(2, 16) && !other.IsamDeleteFileBlock(path("ex"))
                && other.IsamErrorNr() == IsamErr::OsFailure
            ? 1
            : 0;
    }),
        1);
    EXPECT_EQ(readAll(path("ex.DAT")), datBefore);
    EXPECT_EQ(readAll(path("ex.IX")), ixBefore);

    // The same process opening it a second time is kept out as well.
    IsamFileBlock* second = nullptr;
    EXPECT_FALSE(engine.IsamOpenFileBlock(second, path("ex"), false));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::OsFailure);
    EXPECT_EQ(second, nullptr);

    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    EXPECT_EQ(openInOtherStation(path("ex"), false), 0);
    // The claim ended with the other station: the file opens here again.
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("ex"), false)) << engine.IsamErrorNr();
    ASSERT_TRUE(engine.IsamFindKey(fb, 1, ref, "abc"));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamSharingTest, ReadOnlyOpensShareButKeepWriterOut)
{
    IsamFileBlock* fb = createAndOpen("ro", 30, { { 4, false } });
    ASSERT_NE(fb, nullptr);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("ro"), true));

    EXPECT_EQ(openInOtherStation(path("ro"), true), 0);
    EXPECT_EQ(openInOtherStation(path("ro"), false), 1);
    IsamFileBlock* reader = nullptr;
    ASSERT_TRUE(engine.IsamOpenFileBlock(reader, path("ro"), true)) << engine.IsamErrorNr();
    ASSERT_TRUE(engine.IsamCloseFileBlock(reader));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    EXPECT_EQ(openInOtherStation(path("ro"), false), 0);
}

// A station that dies holding the block open leaves no claim behind.
TEST_F(IsamSharingTest, KilledStationReleasesItsOpen)
{
    IsamFileBlock* fb = createAndOpen("kill", 30, {});
    ASSERT_NE(fb, nullptr);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        IsamEngine other;
        IsamFileBlock* held = nullptr;
        const char ok = other.IsamInit(2, 16) && other.IsamOpenFileBlock(held, path("kill"), false) ? 1 : 0;
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(ok, 1);
    EXPECT_FALSE(engine.IsamOpenFileBlock(fb, path("kill"), false));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("kill"), false)) << engine.IsamErrorNr();
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

// Operating-system locks of one descriptor do not nest: unlocking one range frees every byte of
// it. The table keeps the bytes another range of the same descriptor still holds.
TEST_F(IsamTest, UnlockKeepsOverlapOfOtherRangeLocked)
{
    const std::string name = path("ranges");
    writeAll(name, QByteArray(200, 'x'));
    const int mine = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    const int other = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(mine, 0);
    ASSERT_GE(other, 0);
    IsamFileIo& os = IsamFileIo::posix();
    IsamLockTable t;
    t.setIo(&os);
    t.setMode(2);
    ASSERT_TRUE(t.LockRegion(mine, 100, 10, 0, 0));
    ASSERT_TRUE(t.LockRegion(mine, 105, 10, 0, 0));
    ASSERT_TRUE(t.LockRegion(mine, 90, 12, 0, 0));
    ASSERT_TRUE(t.UnlockRegion(mine, 100, 10));

    struct Probe
    {
        int64_t start, length;
        bool free;
    } probes[] = {
        { 90, 12, false }, // still held by the range at 90
        { 102, 3, true }, // only the released range covered these bytes
        { 105, 10, false }, // still held by the range at 105
        { 101, 1, false },
    };
    for (const Probe& p : probes) {
        const int err = os.lockRange(other, p.start, p.length, true);
        EXPECT_EQ(err == 0, p.free) << p.start << "+" << p.length;
        if (err == 0)
            os.lockRange(other, p.start, p.length, false);
    }
    ASSERT_TRUE(t.UnlockAllRegions(mine));
    EXPECT_EQ(os.lockRange(other, 90, 30, true), 0);
    ::close(mine);
    ::close(other);
}
