// Two stations sharing one file block: station numbers, read, write and record locks through
// open-file-description locks, and the change sets that make one station see the other's changes.
// The second station is a forked process driven step by step over a pipe.
#include "CrashingFileIo.h"
#include "IsamTestSupport.h"
#include "OtherStation.h"

namespace {

// The error number of a failed call, 0 on success.
int err(IsamEngine& e, bool ok)
{
    return ok ? 0 : e.IsamErrorNr();
}

} // namespace

class IsamNetworkTest : public IsamTest
{
protected:
    void SetUp() override
    {
        IsamTest::SetUp();
        ASSERT_TRUE(engine.IsamExit());
        ASSERT_TRUE(engine.IsamInit(2, 16));
        engine.env().locks.setSleeper([](int) {});
        const std::vector<IsamKeyDef> keys { { 6, false } };
        ASSERT_TRUE(engine.IsamCreateFileBlock(path("net"), 30, 1, keys));
    }

    IsamFileBlock* openNet(bool readOnly = false)
    {
        IsamFileBlock* fb = nullptr;
        EXPECT_TRUE(engine.IsamOpenFileBlock(fb, path("net"), readOnly, false, false, true))
            << engine.IsamErrorNr();
        return fb;
    }

    OtherStation::Step openStep() const
    {
        const std::string name = path("net");
        return [name](IsamEngine& e, IsamFileBlock*& fb) {
            return err(e, e.IsamOpenFileBlock(fb, name, false, false, false, true));
        };
    }

    bool addRecordAndKey(IsamFileBlock* fb, const QByteArray& key)
    {
        QByteArray r = record(30, key);
        int32_t ref = 0;
        return engine.IsamAddRec(fb, ref, r.data()) && engine.IsamAddKey(fb, 1, ref, key);
    }
};

TEST_F(IsamNetworkTest, DialogueFileLayoutAndDistinctStationNumbers)
{
    // Nine keys need two bytes per slot: 3 + 6 slots of 2 bytes.
    std::vector<IsamKeyDef> nine(9, IsamKeyDef { 4, false });
    ASSERT_TRUE(engine.IsamCreateFileBlock(path("nine"), 30, 9, nine));
    IsamFileBlock* wide = nullptr;
    ASSERT_TRUE(engine.IsamOpenFileBlock(wide, path("nine"), false, false, false, true));
    const QByteArray dia = readAll(path("nine.DIA"));
    ASSERT_EQ(dia.size(), 15);
    EXPECT_EQ(le16(dia, 1), 2000);
    ASSERT_TRUE(engine.IsamCloseFileBlock(wide));

    IsamFileBlock* fb = openNet();
    ASSERT_NE(fb, nullptr);
    const int mine = engine.IsamGetInternalDialogID(fb);
    EXPECT_GE(mine, 1);
    EXPECT_LE(mine, 5);
    OtherStation other(
        { openStep(), [](IsamEngine& e, IsamFileBlock*& b) { return int(e.IsamGetInternalDialogID(b)); } });
    ASSERT_EQ(other.next(), 0);
    const int theirs = other.next();
    EXPECT_GE(theirs, 1);
    EXPECT_LE(theirs, 5);
    EXPECT_NE(theirs, mine);

    // A second open in this process is a station of its own as well.
    IsamFileBlock* again = openNet();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(engine.IsamGetInternalDialogID(again), mine);
    EXPECT_TRUE(engine.IsamCloseFileBlock(again));
    EXPECT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamNetworkTest, WriteLockKeepsOtherStationWaitingAndChangesReachIt)
{
    IsamFileBlock* fb = openNet();
    ASSERT_NE(fb, nullptr);
    OtherStation other({
        openStep(),
        // 1: counts read through a lock for the one call
        [](IsamEngine& e, IsamFileBlock*& b) { return int(e.IsamUsedRecs(b)); },
        // 2: the write lock while this station holds it
        [](IsamEngine& e, IsamFileBlock*& b) { return err(e, e.IsamLockFileBlock(b)); },
        // 3: a read while this station holds the write lock
        [](IsamEngine& e, IsamFileBlock*& b) {
            const int32_t n = e.IsamUsedRecs(b);
            return n == 0 ? e.IsamErrorNr() : -n;
        },
        // 4: after the unlock: the record and its key are seen
        [](IsamEngine& e, IsamFileBlock*& b) {
            int32_t ref = 0;
            if (!e.IsamFindKey(b, 1, ref, QByteArray("alpha")))
                return e.IsamErrorNr();
            return int(e.IsamUsedRecs(b) * 100 + ref);
        },
        // 5: a change of its own under the write lock
        [](IsamEngine& e, IsamFileBlock*& b) {
            QByteArray r(30, '\0');
            r.replace(4, 4, "beta");
            int32_t ref = 0;
            const bool ok = e.IsamLockFileBlock(b) && e.IsamAddRec(b, ref, r.data())
                && e.IsamAddKey(b, 1, ref, QByteArray("beta")) && e.IsamUnLockFileBlock(b);
            return err(e, ok);
        },
    });
    ASSERT_EQ(other.next(), 0);
    EXPECT_EQ(other.next(), 0);

    // Changing without the write lock is refused.
    QByteArray r = record(30, "alpha");
    int32_t ref = 0;
    EXPECT_FALSE(engine.IsamAddRec(fb, ref, r.data()));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::NotWriteLocked);

    ASSERT_TRUE(engine.IsamLockFileBlock(fb));
    EXPECT_TRUE(engine.IsamFileBlockIsLocked(fb));
    EXPECT_EQ(other.next(), IsamErr::SlotsNotLocked);
    EXPECT_EQ(IsamEngine::ErrorClassOf(IsamErr::SlotsNotLocked), 2);
    ASSERT_TRUE(addRecordAndKey(fb, "alpha"));
    // The other station cannot even read while the block is being changed.
    EXPECT_EQ(other.next(), IsamErr::TempReadLockFailed);
    ASSERT_TRUE(engine.IsamUnLockFileBlock(fb));
    EXPECT_FALSE(engine.IsamFileBlockIsLocked(fb));
    EXPECT_EQ(other.next(), 101);

    // And back: the other station's change reaches this one at its next read.
    EXPECT_EQ(other.next(), 0);
    EXPECT_EQ(engine.IsamUsedRecs(fb), 2);
    int32_t found = 0;
    EXPECT_TRUE(engine.IsamFindKey(fb, 1, found, QByteArray("beta")));
    EXPECT_EQ(found, 2);
    EXPECT_EQ(engine.IsamUsedKeys(fb, 1), 2);

    // Both stations' changes are on disk and the file opens clean without shared use.
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamNetworkTest, ReadLockKeepsWriterOutUntilReleased)
{
    IsamFileBlock* fb = openNet();
    ASSERT_NE(fb, nullptr);
    OtherStation other(
        { openStep(), [](IsamEngine& e, IsamFileBlock*& b) { return err(e, e.IsamLockFileBlock(b)); },
            [](IsamEngine& e, IsamFileBlock*& b) { return err(e, e.IsamReadLockFileBlock(b)); } });
    ASSERT_EQ(other.next(), 0);
    ASSERT_TRUE(engine.IsamReadLockFileBlock(fb));
    EXPECT_TRUE(engine.IsamFileBlockIsReadLocked(fb));
    EXPECT_EQ(other.next(), IsamErr::SlotsNotLocked);
    // Readers do not keep each other out.
    EXPECT_EQ(other.next(), 0);
    // Upgrading waits for the other reader.
    EXPECT_FALSE(engine.IsamLockFileBlock(fb));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::SlotsNotLocked);
    EXPECT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamNetworkTest, RecordLocksAreCountedOnceAndKeepOthersOut)
{
    IsamFileBlock* fb = openNet();
    ASSERT_NE(fb, nullptr);
    ASSERT_TRUE(engine.IsamLockFileBlock(fb));
    ASSERT_TRUE(addRecordAndKey(fb, "one"));
    ASSERT_TRUE(addRecordAndKey(fb, "two"));
    ASSERT_TRUE(engine.IsamUnLockFileBlock(fb));

    auto lockRec = [](int32_t rec) {
        return [rec](IsamEngine& e, IsamFileBlock*& b) {
            const bool ok = e.IsamLockRec(b, rec);
            const int r = err(e, ok);
            if (ok)
                e.IsamUnLockRec(b, rec);
            return r;
        };
    };
    OtherStation other({ openStep(), lockRec(1), lockRec(2), lockRec(1) });
    ASSERT_EQ(other.next(), 0);

    ASSERT_TRUE(engine.IsamLockRec(fb, 1));
    ASSERT_TRUE(engine.IsamLockRec(fb, 1));
    EXPECT_TRUE(engine.IsamRecIsLocked(fb, 1));
    EXPECT_FALSE(engine.IsamRecIsLocked(fb, 2));
    EXPECT_EQ(other.next(), IsamErr::RangeNotLocked);
    EXPECT_EQ(other.next(), 0);

    // The locked record still reads here: the transfer skips the bytes this station holds.
    QByteArray buf(30, '\0');
    EXPECT_TRUE(engine.IsamGetRec(fb, 1, buf.data(), false)) << engine.IsamErrorNr();
    EXPECT_EQ(buf.mid(4, 3), QByteArray("one"));

    // One unlock releases a record locked twice.
    ASSERT_TRUE(engine.IsamUnLockRec(fb, 1));
    EXPECT_FALSE(engine.IsamAnyRecIsLocked(fb));
    EXPECT_EQ(other.next(), 0);
    EXPECT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamNetworkTest, KilledStationLeavesNoLocksBehind)
{
    IsamFileBlock* fb = openNet();
    ASSERT_NE(fb, nullptr);
    const int mine = engine.IsamGetInternalDialogID(fb);
    int theirs = 0;
    {
        OtherStation other({ openStep(), [](IsamEngine& e, IsamFileBlock*& b) {
                                const bool ok = e.IsamLockFileBlock(b) && e.IsamLockRec(b, 1);
                                return ok ? int(e.IsamGetInternalDialogID(b)) : -e.IsamErrorNr();
                            } });
        ASSERT_EQ(other.next(), 0);
        theirs = other.next();
        ASSERT_GT(theirs, 0);
        EXPECT_FALSE(engine.IsamLockFileBlock(fb));
        EXPECT_EQ(engine.IsamErrorNr(), IsamErr::SlotsNotLocked);
        other.kill();
    }
    EXPECT_TRUE(engine.IsamLockFileBlock(fb)) << engine.IsamErrorNr();
    EXPECT_TRUE(engine.IsamLockRec(fb, 1)) << engine.IsamErrorNr();
    ASSERT_TRUE(engine.IsamUnLockFileBlock(fb));

    // Every other station number is free again: four more stations get the four that are left.
    std::vector<IsamFileBlock*> more;
    std::vector<int> numbers { mine };
    for (int i = 0; i < 4; ++i) {
        IsamFileBlock* b = openNet();
        ASSERT_NE(b, nullptr);
        more.push_back(b);
        numbers.push_back(engine.IsamGetInternalDialogID(b));
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int> { 1, 2, 3, 4, 5 }));
    IsamFileBlock* sixth = nullptr;
    EXPECT_FALSE(engine.IsamOpenFileBlock(sixth, path("net"), false, false, false, true));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::NoStationNr);
    for (IsamFileBlock* b : more)
        EXPECT_TRUE(engine.IsamCloseFileBlock(b));
    EXPECT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamNetworkTest, OpenRefusals)
{
    // Read-only shared use needs a dialogue file that is already laid out.
    IsamFileBlock* fb = nullptr;
    EXPECT_FALSE(engine.IsamOpenFileBlock(fb, path("net"), true, false, false, true));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::DialogueReadOnly);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("net.DIA"))));

    // A broken dialogue file is laid out anew only while no other station is active.
    fb = openNet();
    ASSERT_NE(fb, nullptr);
    writeAll(path("net.DIA"), QByteArray("\0\1\2\3", 4));
    IsamFileBlock* second = nullptr;
    EXPECT_FALSE(engine.IsamOpenFileBlock(second, path("net"), false, false, false, true));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::OtherStationsActive);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    fb = openNet();
    ASSERT_NE(fb, nullptr);
    const QByteArray dia = readAll(path("net.DIA"));
    EXPECT_EQ(dia.size(), 3 + 6);
    EXPECT_EQ(le16(dia, 1), 2000);

    // A read-only station opens once the layout exists, and may read.
    IsamFileBlock* reader = openNet(true);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(engine.IsamUsedRecs(reader), 0);
    EXPECT_TRUE(engine.IsamSuccess());
    EXPECT_TRUE(engine.IsamCloseFileBlock(reader));
    EXPECT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamNetworkTest, SingleUserModeLocksSucceedAtOnce)
{
    ASSERT_TRUE(engine.IsamExit());
    ASSERT_TRUE(engine.IsamInit(0, 16));
    IsamFileBlock* fb = openNet();
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(engine.IsamGetInternalDialogID(fb), 0);
    EXPECT_EQ(readAll(path("net.DIA")).size(), 3 + 1);
    ASSERT_TRUE(engine.IsamLockFileBlock(fb));
    ASSERT_TRUE(addRecordAndKey(fb, "solo"));
    ASSERT_TRUE(engine.IsamLockRec(fb, 1));
    EXPECT_TRUE(engine.IsamRecIsLocked(fb, 1));
    ASSERT_TRUE(engine.IsamUnLockFileBlock(fb));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));

    // Closed clean: the block opens without shared use and holds the record.
    fb = nullptr;
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("net"), false));
    EXPECT_EQ(engine.IsamUsedRecs(fb), 1);
    EXPECT_TRUE(engine.IsamCloseFileBlock(fb));
}

// With the journal in shared use the dialogue file serves as the journal of the station holding
// the write lock. A station that ends at any write of its change leaves the journal behind; the
// next station to read rolls the change back and lays the file out again.
TEST_F(IsamNetworkTest, JournalOfAStationThatEndedMidChangeIsRolledBackByTheOthers)
{
    IsamFileBlock* fb = nullptr;
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("net"), false, false, true, true)) << engine.IsamErrorNr();
    ASSERT_TRUE(engine.IsamLockFileBlock(fb));
    // Under the write lock the dialogue file is an empty journal between changes.
    EXPECT_EQ(readAll(path("net.DIA")).size(), 1);
    ASSERT_TRUE(addRecordAndKey(fb, "alpha"));
    EXPECT_EQ(readAll(path("net.DIA")).size(), 1);
    ASSERT_TRUE(engine.IsamUnLockFileBlock(fb));
    // Given back, it holds the stations' slots again.
    EXPECT_EQ(readAll(path("net.DIA")).size(), 3 + 6);
    EXPECT_EQ(le16(readAll(path("net.DIA")), 1), 2000);

    const std::string name = path("net");
    struct Op
    {
        const char* what;
        std::function<bool(IsamEngine&, IsamFileBlock*)> change;
        std::function<int32_t()> count; // what the change adds one to
    };
    const Op ops[] = {
        { "add record",
            [](IsamEngine& e, IsamFileBlock* b) {
                QByteArray r(30, '\0');
                r.replace(4, 4, "beta");
                int32_t ref = 0;
                return e.IsamAddRec(b, ref, r.data());
            },
            [&] { return engine.IsamUsedRecs(fb); } },
        { "add key",
            [](IsamEngine& e, IsamFileBlock* b) { return e.IsamAddKey(b, 1, 2, QByteArray("beta")); },
            [&] { return engine.IsamUsedKeys(fb, 1); } },
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.what);
        const int32_t before = op.count();
        bool completed = false;
        for (int n = 1; n < 80 && !completed; ++n) {
            SCOPED_TRACE(n);
            CrashingFileIo crash;
            OtherStation other({
                [&](IsamEngine& e, IsamFileBlock*& b) {
                    e.setFileIo(&crash);
                    return err(
                        e, e.IsamOpenFileBlock(b, name, false, false, true, true) && e.IsamLockFileBlock(b));
                },
                [&](IsamEngine& e, IsamFileBlock*& b) {
                    crash.crashAt = n;
                    return err(e, op.change(e, b));
                },
            });
            ASSERT_EQ(other.next(), 0);
            const int r = other.next();
            ASSERT_TRUE(r == 0 || r == -1) << r;
            completed = r == 0;
            // A completed change ends the same way, the station still holding the write lock;
            // its locks are gone once it is reaped.
            other.kill();

            // This station's next read finds the journal, rolls the cut-off change back (a
            // completed one stays) and lays the dialogue file out again.
            const int32_t now = op.count();
            ASSERT_TRUE(engine.IsamSuccess()) << engine.IsamErrorNr();
            EXPECT_EQ(now, completed ? before + 1 : before);
            EXPECT_EQ(le16(readAll(path("net.DIA")), 1), 2000);
            int32_t ref = 0;
            EXPECT_TRUE(engine.IsamFindKey(fb, 1, ref, QByteArray("alpha")));
        }
        EXPECT_TRUE(completed);
    }
    int32_t ref = 0;
    EXPECT_TRUE(engine.IsamFindKey(fb, 1, ref, QByteArray("beta")));
    EXPECT_EQ(ref, 2);

    // The files are whole: a plain open with the journal finds nothing to replay.
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("net"), false, false, true, false));
    EXPECT_EQ(engine.IsamUsedRecs(fb), 2);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}
