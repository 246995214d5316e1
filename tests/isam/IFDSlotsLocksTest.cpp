// Open-file slots with lazy opening and least-recently-used eviction, driver-level locks and the
// retry policy with its question.
#include "IFDriverTestSupport.h"
#include "isam/IsamErrors.h"

#include <functional>

#include <QFile>

namespace {

// The budget of 8 decides which file each test expects to find closed. Three drivers take 6
// handles. A fourth would bring the total to 8, yet the tests allow at most 7, so its opening
// evicts a file instead.
class IFDSlots : public DriverTest
{
protected:
    void SetUp() override { startManager(8); } // drivers with keys need 2 handles: 3 fit
};

TEST_F(IFDSlots, LeastRecentlyUsedFileIsClosedFirst)
{
    IFDriver* a = makeDriver("A");
    IFDriver* b = makeDriver("B");
    IFDriver* c = makeDriver("C");
    IFDriver* d = makeDriver("D");
    for (IFDriver* x : { a, b, c })
        ASSERT_TRUE(add(x, 1, "X"));
    EXPECT_EQ(IFDState().HandlesInUse, 6);
    a->IFDUsedRecs(); // A, then B, then A again: B is the least recently used
    // The add opens D, which needs two handles. Closing B frees two and D takes two, so the count
    // below is 6 again.
    ASSERT_TRUE(add(d, 1, "X"));
    EXPECT_TRUE(b->FileIsClosedPrim());
    EXPECT_FALSE(a->FileIsClosedPrim());
    EXPECT_FALSE(c->FileIsClosedPrim());
    EXPECT_EQ(IFDState().HandlesInUse, 6);
    // B, C and D were last used before A's count and D's add, which leaves C as the oldest once B
    // wants to come back. The count of 1 shows that B's record survived the forced close.
    EXPECT_EQ(b->IFDUsedRecs(), 1); // reopened on demand, evicting C
    EXPECT_TRUE(c->FileIsClosedPrim());
}

// Ten files used in a fixed cycle through three places are the worst case for least-recently-used
// eviction: the file needed next has been pushed out by the time its turn comes, so each add has
// to reopen its file.
TEST_F(IFDSlots, ManyMoreFilesThanSlotsKeepTheirData)
{
    std::vector<IFDriver*> d;
    for (int i = 0; i < 10; ++i)
        d.push_back(makeDriver(QByteArray("T" + QByteArray::number(i)).constData()));
    for (int round = 1; round <= 3; ++round)
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(add(d[size_t(i)], round, "R"));
            EXPECT_LE(IFDState().HandlesInUse, 7);
        }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(d[size_t(i)]->IFDUsedRecs(), 3);
        d[size_t(i)]->IFDLastRec(1);
        EXPECT_EQ(work(d[size_t(i)]).nr(), 3);
    }
    // FileIsClosedPrim reports the state without opening the file, so the drivers can be counted
    // here without disturbing what is open.
    int open = 0;
    for (IFDriver* x : d)
        open += x->FileIsClosedPrim() ? 0 : 1;
    EXPECT_EQ(open, 3);
}

using IFDSlotBudget = DriverTest; // 32 slots, as the program starts the file manager

TEST_F(IFDSlotBudget, SixteenthDriverWithKeysEvictsTheFirst)
{
    std::vector<IFDriver*> d;
    for (int i = 0; i < 16; ++i) {
        d.push_back(makeDriver(QByteArray("S" + QByteArray::number(i)).constData()));
        // The count opens the file; registration alone takes no handles. Fifteen drivers use 30
        // handles, and the sixteenth would need all 32, so the first one has to go.
        d.back()->IFDUsedRecs();
    }
    EXPECT_TRUE(d[0]->FileIsClosedPrim());
    for (int i = 1; i < 16; ++i)
        EXPECT_FALSE(d[size_t(i)]->FileIsClosedPrim());
    EXPECT_EQ(IFDState().HandlesInUse, 30);
}

TEST_F(IFDSlots, LockedFilesAreNotEvicted)
{
    // Shared-use drivers need a third handle (the dialogue file): two fit into 8 slots.
    IFDriver* a = makeDriver("A", true);
    IFDriver* b = makeDriver("B", true);
    IFDriver* c = makeDriver("C", true);
    // The lock opens A and pins it. B then brings the total to 6, and C's three handles have to
    // come from B, although A was used less recently.
    a->IFDReadLockFileBlock();
    b->IFDUsedRecs();
    c->IFDUsedRecs(); // A is the oldest but holds its read lock
    EXPECT_FALSE(a->FileIsClosedPrim());
    EXPECT_TRUE(b->FileIsClosedPrim());
    EXPECT_EQ(IFDState().HandlesInUse, 6);

    // A lock on a single record pins its file just as a file lock does. With A and C both pinned
    // nothing can be closed for B, so its opening fails with a severe error and leaves the two
    // open files alone.
    c->IFDLockRec(1);
    EXPECT_THROW(b->IFDUsedRecs(), EDBError);
    EXPECT_EQ(firstError(), 24606);
    EXPECT_FALSE(a->FileIsClosedPrim());
    EXPECT_FALSE(c->FileIsClosedPrim());
    EXPECT_TRUE(b->FileIsClosedPrim());
    // Once its record lock is gone C can be evicted again, while A still holds its read lock.
    c->IFDUnlockRec(1);
    EXPECT_EQ(b->IFDUsedRecs(), 0);
    EXPECT_TRUE(c->FileIsClosedPrim());
    a->IFDUnLockFileBlock();
}

using IFDLocks = DriverTest;

TEST_F(IFDLocks, PrimitivesGiveBackWhatTheyTookAndKeepTheCallersLock)
{
    IFDriver* d = makeDriver("NETZ", true);
    ASSERT_TRUE(add(d, 1, "A"));
    EXPECT_FALSE(d->LockIsLeft());
    d->IFDReadLockFileBlock();
    ASSERT_TRUE(add(d, 2, "B")); // takes the write lock for the add
    EXPECT_TRUE(d->IsReadLocked());
    EXPECT_FALSE(d->IsLocked());
    // The write lock is requested on top of the read lock. The navigation that follows needs less
    // than a write lock and must not downgrade it. Locks are not counted: a single unlock then
    // releases everything.
    d->IFDLockFileBlock();
    d->IFDFirstRec(2);
    EXPECT_TRUE(d->IsLocked());
    d->IFDUnLockFileBlock();
    EXPECT_FALSE(d->LockIsLeft());

    d->IFDReadLockFileBlock();
    // The mode cannot change while a lock is held. After the unlock the change closes the file,
    // and the next use opens it read-only: the add fails, but the count still reads 2.
    EXPECT_THROW(d->IFDSetReadOnlyMode(true, false), EDBError);
    EXPECT_EQ(firstError(), 28765);
    d->IFDUnLockFileBlock();
    d->IFDSetReadOnlyMode(true, false);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_TRUE(d->FileIsClosedPrim());
    EXPECT_FALSE(add(d, 3, "C"));
    EXPECT_EQ(d->IFDUsedRecs(), 2);
}

TEST_F(IFDLocks, AskingForLocksKeepsAPendingErrorUnlessTheQuestionFails)
{
    IFDriver* d = makeDriver("FRAGE", true);
    ASSERT_TRUE(add(d, 1, "A"));
    d->IFDLockFileBlock();
    IsamEngine& e = isamEngine();
    struct Peek
    {
        const char* what;
        std::function<bool()> ask;
        bool answer;
    };
    // With the write lock held only the first question is answered with yes; the read lock
    // question does not count a write lock as a read lock.
    const Peek peeks[] = {
        { "write lock", [&] { return d->biFileBlockIsLocked(true); }, true },
        { "read lock", [&] { return d->biFileBlockIsReadLocked(true); }, false },
        { "record lock", [&] { return d->biRecIsLocked(1, true); }, false },
        { "any record lock", [&] { return d->biaRecIsLocked(true); }, false },
    };
    for (const Peek& p : peeks) {
        SCOPED_TRACE(p.what);
        // The error is planted again for each question, so a question that overwrote it cannot
        // hide behind the one before.
        e.env().status.fail(10230);
        EXPECT_EQ(p.ask(), p.answer);
        EXPECT_EQ(e.IsamErrorNr(), 10230);
    }
    // The plain form reports its own outcome.
    e.env().status.fail(10230);
    // With false the question clears the planted error, because its own success becomes the
    // status.
    EXPECT_TRUE(d->biFileBlockIsLocked(false));
    EXPECT_TRUE(e.IsamSuccess());
    d->IFDUnLockFileBlock();
    d->IFDCloseFile();
    // Without an open file the question fails, and that is what the status then says.
    e.env().status.fail(10230);
    EXPECT_FALSE(d->biFileBlockIsLocked(true));
    EXPECT_EQ(e.IsamErrorNr(), IsamErr::NoFileBlock);
}

// Another station's lock, simulated for the first `busy` attempts of every wrapper call.
struct FremdLock
{
    int busy = 0;
    int32_t error = 10335;
    // Counts on for the life of the object, so each measurement needs a new FremdLock. With busy =
    // 6, attempts 1 to 6 return the error and attempt 7 gets through.
    int attempts = 0;
    // In place while the returned guard lives.
    [[nodiscard]] BaseHooks::ScopedSeam<&IFbiDriver::BiFault> install()
    {
        // The hook keeps a pointer to this object, so the FremdLock has to outlive the returned
        // guard.
        return BaseHooks::ScopedSeam<&IFbiDriver::BiFault>([this](IFbiDriver& d) -> int32_t {
            if (!d.Net)
                return 0;
            ++attempts;
            return attempts <= busy ? error : 0;
        });
    }
};

TEST_F(IFDLocks, ChangeOfARecordChangedElsewhereIsRefused)
{
    IFDriver* d = makeDriver("GEAENDERT", true);
    ASSERT_TRUE(add(d, 1, "A", 5));
    ASSERT_TRUE(add(d, 2, "B", 6));
    d->IFDFindRec(1, IFDIntToKeyBytes(1));
    // Another station writes a new value into record 1 behind this driver's back.
    QFile f(QString::fromLocal8Bit(path("GEAENDERT.DAT")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const int32_t fremd = 77;
    // Record 1 starts one record length into the file. Offset 28 follows the mark (4 bytes), the
    // number (4) and the call (20), and holds the value.
    f.seek(DrvRecLen + 28);
    f.write(reinterpret_cast<const char*>(&fremd), 4);
    f.close();
    auto* b = static_cast<uint8_t*>(d->IFDGetWorkBufferAddress());
    // The buffer must differ from what was read, because a change with an unchanged buffer
    // succeeds without writing and would not meet the foreign value.
    b[8] = 'Z';
    d->IFDChangeRec();
    EXPECT_EQ(firstError(), 12309);
    EXPECT_EQ(IFDErrorKind(), 4);
    int32_t value;
    std::memcpy(&value, b + 28, 4);
    EXPECT_EQ(value, 77); // the stored record is in the buffers now
    EXPECT_EQ(work(d).call(), QByteArray("A"));
    EXPECT_FALSE(d->LockIsLeft());
}

TEST_F(IFDLocks, ChangeOfARecordDeletedElsewhereAsksToAddItAgain)
{
    struct Case
    {
        bool answer;
        int32_t cls;
    };
    for (const Case c : { Case { true, 0 }, Case { false, 1 } }) {
        SCOPED_TRACE(c.answer);
        const char* name = c.answer ? "GELOESCHTJA" : "GELOESCHTNEIN";
        IFDriver* d = makeDriver(name, true);
        ASSERT_TRUE(add(d, 1, "A"));
        ASSERT_TRUE(add(d, 2, "B"));
        d->IFDFindRec(1, IFDIntToKeyBytes(1));
        // Another station deletes record 1: its keys go, its slot is marked.
        d->IFDDeleteKey(1, 1, IFDIntToKeyBytes(1));
        // Both index entries have to go along with the mark, or the record would still be
        // reachable by key and would not look deleted.
        d->IFDDeleteKey(2, 1, "A");
        QFile f(QString::fromLocal8Bit(path(name)) + QStringLiteral(".DAT"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const int32_t mark = -1;
        f.seek(DrvRecLen);
        f.write(reinterpret_cast<const char*>(&mark), 4);
        f.close();

        // Creating the file may have asked questions of its own; clearing here leaves just those
        // of the change.
        yesNoReasons.clear();
        yesNoAnswer = c.answer;
        std::strncpy(static_cast<char*>(d->IFDGetWorkBufferAddress()) + 8, "Z", 20);
        d->IFDChangeRec();
        EXPECT_EQ(yesNoReasons, std::vector<IFDUserMsgType> { IURecDeleted });
        EXPECT_EQ(MaxErrorClass, c.cls);
        EXPECT_FALSE(d->LockIsLeft());
        if (c.answer) {
            const int32_t neu = d->IFDGetWorkRefNr();
            // The record is added as a new one: references 1 and 2 were taken, so its reference is
            // higher, while the number field inside it is still 1.
            EXPECT_GT(neu, 2);
            d->IFDFindRec(2, "Z");
            EXPECT_EQ(MaxErrorClass, 0);
            EXPECT_EQ(d->IFDGetWorkRefNr(), neu);
            EXPECT_EQ(work(d).nr(), 1);
        } else {
            EXPECT_EQ(firstError(), 12289);
            EXPECT_EQ(IFDErrorKind(), 5);
            EXPECT_EQ(work(d).call(), QByteArray("Z")); // the user's edit is still there
        }
    }
}

TEST_F(IFDLocks, RetryPolicyAsksOnlyWhenTheAttemptsAreUsedUp)
{
    struct Case
    {
        const char* what;
        uint16_t retries;
        int busy;
        int32_t error;
        bool answer;
        int questions;
        int32_t cls; // of the read
    };
    // In the case with 4 retries and 6 busy attempts the first round is used up and asks once; the
    // yes starts another round, which gets past the sixth attempt. Errors 10110 and 9900 ask
    // without using up their 32 retries.
    const Case cases[] = {
        { "lock gone after ten attempts", 32, 10, 10335, false, 0, 0 },
        { "no limit", 65535, 200, 10335, false, 0, 0 },
        { "used up, user says no", 4, 1000, 10335, false, 1, 2 },
        { "used up, user says yes", 4, 6, 10335, true, 1, 0 },
        { "no retries: asked at once", 0, 1000, 10330, false, 1, 2 },
        { "drive not ready: asked at once", 32, 1000, 10110, false, 1, 2 },
        { "no path: asked at once", 32, 1000, 9900, false, 1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setup runs with yes, so that the new file is created; the answer under test is set after
        // the add.
        yesNoAnswer = true;
        IFDriver* d = makeDriver(c.what, true, &drvKey, c.retries);
        ASSERT_TRUE(add(d, 1, "A"));
        FremdLock lock { c.busy, c.error };
        yesNoCalls = 0;
        yesNoReasons.clear();
        yesNoAnswer = c.answer;
        {
            // The fault covers just the read, so neither the add before it nor Destroy after it
            // meets the simulated lock.
            const auto fremd = lock.install();
            d->IFDGetRecByRefNr(1);
        }
        EXPECT_EQ(MaxErrorClass, c.cls);
        EXPECT_EQ(yesNoCalls, c.questions);
        if (c.cls != 0) {
            EXPECT_EQ(firstError(), c.error);
        }
        d->Destroy();
    }
    EXPECT_EQ(yesNoReasons.back(), IUNoPathOrDriveNotReady);
}

TEST_F(IFDLocks, LockFormLeavesAnEighthOfTheAttempts)
{
    IFDriver* d = makeDriver("ACHTEL", true);
    ASSERT_TRUE(add(d, 1, "A"));
    FremdLock lock { 1000 };
    yesNoAnswer = false;
    yesNoReasons.clear();
    {
        const auto fremd = lock.install();
        d->IFDLockFileBlock();
    }
    // 4 is 32 / 8. The lock stays busy far longer, and the no ends the call after this one round.
    EXPECT_EQ(lock.attempts, 4);
    EXPECT_EQ(yesNoReasons, std::vector<IFDUserMsgType> { IULockRec });
    EXPECT_EQ(MaxErrorClass, 2);
    EXPECT_EQ(IFDErrorKind(), 1);
}

TEST_F(IFDLocks, StationHoldingALockElsewhereDoesNotAsk)
{
    IFDriver* a = makeDriver("HAELT", true);
    IFDriver* b = makeDriver("WARTET", true, &drvKey, 2);
    ASSERT_TRUE(add(b, 1, "A"));
    a->IFDLockFileBlock();
    yesNoCalls = 0;
    {
        // The fault is tied to B's address. A has its own file and its lock is real, and holding
        // that lock is what suppresses the question: B's read fails with class 2, as if the user
        // had said no.
        BaseHooks::ScopedSeam<&IFbiDriver::BiFault> fremd(
            [&](IFbiDriver& d) -> int32_t { return &d == b ? 10335 : 0; });
        b->IFDGetRecByRefNr(1);
    }
    EXPECT_EQ(MaxErrorClass, 2);
    EXPECT_EQ(yesNoCalls, 0);
    a->IFDUnLockFileBlock();
}

TEST(IFDLockWait, WaitStaysInItsRange)
{
    std::vector<int32_t> waits;
    {
        // The seam records the waits instead of sleeping, so the 400 calls take no real time.
        BaseHooks::ScopedSeam<&LockWaitSleeper> sleeper([&](int32_t ms) { waits.push_back(ms); });
        for (int i = 0; i < 200; ++i) {
            LockWait(-1);
            LockWait(0);
        }
    }
    for (size_t i = 0; i < waits.size(); ++i) {
        // The calls alternate, so even positions belong to LockWait(-1) with a limit of 30 and odd
        // ones to LockWait(0) with a limit of 90.
        EXPECT_GE(waits[i], 1);
        EXPECT_LE(waits[i], i % 2 ? 90 : 30);
    }
}

} // namespace
