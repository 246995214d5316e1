// File calls: the errno table, the record of failed operating-system calls, transfers and their
// byte-range locks, and the lock table. A pipe, folder or device in a table file's place is
// refused before it is opened.
#include "IsamTestSupport.h"

#include "common/KeineDateien.h"

#include "isam/IsamFile.h"
#include "isam/IsamLockTable.h"
#include "isam/IsamOsError.h"
#include "isam/PosixFileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using Op = IsamOsError::Op;

TEST(IsamOsErrorTest, ErrnoTable)
{
    // One row per combination of errno and operation. ENOENT depends on parentMissing, which
    // separates a missing file from a missing folder, but on a read it is a plain OsFailure.
    // EACCES is InvalidAccess on open and OsFailure on delete.
    struct Case
    {
        int err;
        Op op;
        bool parentMissing;
        int32_t nr;
    } cases[] = {
        { ENOENT, Op::Open, false, IsamErr::FileNotFound },
        { ENOENT, Op::Open, true, IsamErr::PathNotFound },
        { ENOENT, Op::Delete, false, IsamErr::FileNotFound },
        { ENOENT, Op::Rename, true, IsamErr::PathNotFound },
        { ENOTDIR, Op::Create, false, IsamErr::PathNotFound },
        { EMFILE, Op::Open, false, IsamErr::TooManyFiles },
        { ENFILE, Op::Create, false, IsamErr::TooManyFiles },
        { EBADF, Op::Read, false, IsamErr::InvalidHandle },
        { EBADF, Op::Flush, false, IsamErr::InvalidHandle },
        { EACCES, Op::Open, false, IsamErr::InvalidAccess },
        { EROFS, Op::Create, false, IsamErr::InvalidAccess },
        { EACCES, Op::Delete, false, IsamErr::OsFailure },
        { ENOSPC, Op::Write, false, IsamErr::ShortWrite },
        { EIO, Op::Read, false, IsamErr::OsFailure },
        { EIO, Op::Write, false, IsamErr::OsFailure },
        { ENOENT, Op::Read, false, IsamErr::OsFailure },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.err) + " op " + std::to_string(int(c.op)));
        EXPECT_EQ(IsamOsError::engineNumber(c.err, c.op, c.parentMissing), c.nr);
    }
}

TEST_F(IsamTest, FailedCallsRecordFirstAndLastOsFailure)
{
    IsamFile f;
    f.IsamFileInit(&engine.env(), path("f.bin"));
    ASSERT_TRUE(f.IsamFileCreate());
    ASSERT_TRUE(f.IsamFileWriteAt(0, 50, QByteArray(50, 'x').constData()));
    QByteArray buf(100, '\0');
    // Starts from an empty status, so that the zero in IsamDOSFunc below can only come from the
    // short read.
    engine.env().status.clear();
    // 100 bytes at the end of a 50-byte file: short read, no OS failure.
    EXPECT_FALSE(f.IsamFileReadAt(0, 100, buf.data()));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ShortRead);
    EXPECT_EQ(engine.status().IsamDOSFunc, 0);
    // Makes the next read fail with the errno set in failErrno; failWriteAt and failSyncAt do the
    // same for writes and flushes.
    io.failReadAt = 1;
    io.failErrno = EIO;
    EXPECT_FALSE(f.IsamFileReadAt(0, 10, buf.data()));
    io.failWriteAt = 1;
    io.failErrno = ENOSPC;
    EXPECT_FALSE(f.IsamFileWriteAt(0, 10, buf.constData()));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ShortWrite);
    // The first failure stays on record, here the read with EIO, while the IsamLast fields move on
    // with each later one. IsamErrorNr already belongs to the write.
    EXPECT_EQ(engine.status().IsamDOSFunc, IsamDosFunc::Read);
    EXPECT_EQ(engine.status().IsamDOSError, EIO);
    EXPECT_EQ(engine.status().IsamLastDOSFunc, IsamDosFunc::Write);
    EXPECT_EQ(engine.status().IsamLastDOSError, ENOSPC);
    io.failSyncAt = 1;
    io.failErrno = EIO;
    EXPECT_FALSE(f.IsamFileFlush());
    EXPECT_EQ(engine.status().IsamLastDOSFunc, IsamDosFunc::Flush);
    ASSERT_TRUE(f.IsamFileClose());
    // A closed file object may still be called; it answers with InvalidHandle.
    EXPECT_FALSE(f.IsamFileReadAt(0, 1, buf.data()));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::InvalidHandle);
}

TEST_F(IsamTest, WriteZerosAndTruncate)
{
    IsamFile f;
    f.IsamFileInit(&engine.env(), path("z.bin"));
    ASSERT_TRUE(f.IsamFileCreate());
    ASSERT_TRUE(f.IsamFileWriteAt(0, 6000, QByteArray(6000, 'x').constData()));
    // Clears bytes 10 to 1509, the next call bytes 2000 to 4999. The neighbours 9, 1510 and 5000
    // are checked below to catch a range that is off by one.
    ASSERT_TRUE(f.IsamFileWriteZeros(10, 1500));
    ASSERT_TRUE(f.IsamFileWriteZeros(2000, 3000));
    // Read back from disk while the file is still open, so the writes must not be waiting in a
    // buffer of IsamFile.
    const QByteArray b = readAll(path("z.bin"));
    EXPECT_EQ(b.mid(10, 1500), QByteArray(1500, '\0'));
    EXPECT_EQ(b[9], 'x');
    EXPECT_EQ(b[1510], 'x');
    EXPECT_EQ(b.mid(2000, 3000), QByteArray(3000, '\0'));
    EXPECT_EQ(b[5000], 'x');
    // A write of length 0 truncates.
    ASSERT_TRUE(f.IsamFileWriteAt(100, 0, nullptr));
    int64_t size = 0;
    ASSERT_TRUE(f.IsamFileSize(size));
    EXPECT_EQ(size, 100);
    ASSERT_TRUE(f.IsamFileClose());
    // IsamFileInit reports nothing about a name that is too long; the refusal comes from
    // IsamFileCreate.
    f.IsamFileInit(&engine.env(), path(std::string(IsamFile::MaxNameLength + 1, 'n')));
    EXPECT_FALSE(f.IsamFileCreate());
}

TEST(IsamLockTableTest, NestedRangesAreCountedAndUncoveredPartsFound)
{
    IsamLockTable t; // mode 0: bookkeeping only
    EXPECT_TRUE(t.LockRegion(7, 100, 4, 768, 64));
    // Locking the identical range again adds no second entry but raises its useCount to 2, so it
    // takes as many unlocks to free it.
    EXPECT_TRUE(t.LockRegion(7, 100, 4, 768, 64));
    EXPECT_FALSE(t.LockRegion(7, 100, 8, 768, 64)); // same start, other length
    ASSERT_NE(t.rangesOf(7), nullptr);
    EXPECT_EQ(t.rangesOf(7)->front().useCount, 2);
    EXPECT_TRUE(t.LockRegion(7, 200, 10, 0, 0));

    using Parts = std::vector<IsamLockTable::Part>;
    // Held at this point are bytes 100 to 103 and 200 to 209. A request for 90 to 109 leaves 90 to
    // 99 and 104 to 109 uncovered. For 90 to 289 the result stops after 104 to 199, although 210
    // to 289 is uncovered too.
    struct Case
    {
        int64_t s, n;
        Parts parts;
    } cases[] = {
        { 0, 50, { { 0, 50 } } }, // nothing held
        { 100, 4, {} }, // exactly a held range
        { 90, 20, { { 90, 10 }, { 104, 6 } } },
        { 102, 10, { { 104, 8 } } }, // starts inside a held range
        { 90, 200, { { 90, 10 }, { 104, 96 } } }, // at most two parts
        { 0, 10, { { 0, 10 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(t.UncoveredParts(7, c.s, c.n), c.parts);
    }
    EXPECT_TRUE(t.UnlockRegion(7, 100, 4));
    EXPECT_EQ(t.rangesOf(7)->front().useCount, 1);
    // Unlocking needs the exact start and length under the same handle; a different length or an
    // unknown handle is refused and changes nothing.
    EXPECT_FALSE(t.UnlockRegion(7, 100, 5));
    EXPECT_FALSE(t.UnlockRegion(8, 100, 4));
    // Frees the range although its useCount is still 1, and a handle without ranges has no list at
    // all.
    EXPECT_TRUE(t.UnlockAllRegions(7));
    EXPECT_EQ(t.rangesOf(7), nullptr);
}

TEST(IsamLockTableTest, TableRefusesMoreThan4000Ranges)
{
    IsamLockTable t;
    // The ranges are 4 bytes long and 10 apart, so none coincide and each takes an entry of its
    // own.
    for (int i = 0; i < IsamLockTable::MaxEntries; ++i)
        ASSERT_TRUE(t.LockRegion(3, i * 10, 4, 0, 0));
    // This range lies far behind the last one at 39990, so only the full table can be the reason
    // for the refusal.
    EXPECT_FALSE(t.LockRegion(3, 999999, 4, 0, 0));
}

// In network mode 2 the locks around a transfer are open-file-description locks: a range held
// through another descriptor, even in this process, blocks the transfer.
TEST_F(IsamTest, TransferLocksConflictInMode2)
{
    ASSERT_TRUE(engine.IsamExit());
    ASSERT_TRUE(engine.IsamInit(2, 16));
    int sleeps = 0;
    // Replaces the real waiting, so the test counts the pauses without spending the time.
    engine.env().locks.setSleeper([&](int ms) {
        EXPECT_EQ(ms, 64);
        ++sleeps;
    });
    IsamFileBlock* fb = createAndOpen("lk", 30, {});
    QByteArray r = record(30, "abc");
    int32_t ref = 0;
    ASSERT_TRUE(engine.IsamAddRec(fb, ref, r.data()));

    // Locks of this kind belong to the open file description. A second open of the same file is
    // needed, since a lock set through the engine's own descriptor would not conflict.
    const int other = ::open(path("lk.DAT").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // Record 1 starts at byte 30, one record length into the file. Only its first four bytes are
    // locked, yet the normal read of the whole record must fail.
    ASSERT_EQ(IsamFileIo::posix().lockRange(other, 30, 4, true), 0);
    QByteArray back(30, '\0');
    EXPECT_FALSE(engine.IsamGetRec(fb, 1, back.data()));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::RangeNotLocked);
    EXPECT_EQ(sleeps, 11); // 768 ms in steps of 64: 12 tries, 11 sleeps between them
    // Read past the lock: all but the first four bytes.
    EXPECT_FALSE(engine.IsamGetRecPastLock(fb, 1, back.data()));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ReadPastLock);
    EXPECT_EQ(back.mid(4, 3), QByteArray("abc"));
    ASSERT_EQ(IsamFileIo::posix().lockRange(other, 30, 4, false), 0);
    ::close(other);
    ASSERT_TRUE(engine.IsamGetRec(fb, 1, back.data()));
    // Nothing stays locked after the transfers.
    EXPECT_EQ(engine.env().locks.rangesOf(fb->DatF.handle()), nullptr);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamTest, ReadOnlyBlockReadsInMode2)
{
    ASSERT_TRUE(engine.IsamExit());
    ASSERT_TRUE(engine.IsamInit(2, 16));
    IsamFileBlock* fb = createAndOpen("ro2", 30, { { 4, false } });
    QByteArray r = record(30, "abc");
    int32_t ref = 0;
    ASSERT_TRUE(engine.IsamAddRec(fb, ref, r.data()));
    ASSERT_TRUE(engine.IsamAddKey(fb, 1, ref, "abc"));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    // A descriptor opened for reading only cannot take an exclusive lock, so reads with locks
    // around them need their own check on a read-only block.
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("ro2"), true));
    QByteArray back(30, '\0');
    ASSERT_TRUE(engine.IsamGetRec(fb, 1, back.data())) << engine.IsamErrorNr();
    EXPECT_EQ(back, r);
    ASSERT_TRUE(engine.IsamFindKey(fb, 1, ref, "abc"));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST(PosixFileIoTest, PipesFoldersAndDevicesAreRefusedInEveryMode)
{
    QTemporaryDir dir;
    const PipeWaechter waechter(dir.path());
    const std::vector<KeineDatei> dinge = macheKeineDateien(dir.path(), QStringLiteral("WJLB.DAT"));
    // Matched to dinge by position, so the order and number of entries must agree with what
    // macheKeineDateien returns.
    const int erwartet[] = { ENXIO, EISDIR, ENXIO };
    using Modus = IsamFileIo::OpenMode;
    for (size_t i = 0; i < dinge.size(); ++i) {
        SCOPED_TRACE(dinge[i].art);
        for (const Modus m :
            { Modus::OpenReadOnly, Modus::OpenReadWrite, Modus::CreateKeep, Modus::CreateTruncate }) {
            // Starts with a value that is neither valid nor -1, so the check below proves that
            // open itself sets -1 on failure.
            int fd = 123;
            EXPECT_EQ(
                IsamFileIo::posix().open(QFile::encodeName(dinge[i].pfad).toStdString(), m, fd), erwartet[i]);
            EXPECT_EQ(fd, -1);
        }
    }
    // A file, and a file to be made, open as before.
    for (const Modus m :
        { Modus::CreateTruncate, Modus::OpenReadOnly, Modus::OpenReadWrite, Modus::CreateKeep }) {
        // CreateTruncate has to come first in the list: it makes gut.DAT, which the two plain open
        // modes then expect to find.
        int fd = -1;
        ASSERT_EQ(
            IsamFileIo::posix().open((dir.path() + QStringLiteral("/gut.DAT")).toStdString(), m, fd), 0);
        EXPECT_GE(fd, 0);
        IsamFileIo::posix().close(fd);
    }
}

TEST_F(IsamTest, ATableWhoseFileIsAPipeIsRefusedNotWaitedOn)
{
    // A complete table is made first and only its DAT file is swapped out, so the rest of the
    // table cannot be the cause of a refusal.
    IsamFileBlock* fb = createAndOpen("t", 30, { { 4, false } });
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    const PipeWaechter waechter(dir.path());
    const QString dat = QString::fromStdString(path("t.DAT"));
    ASSERT_TRUE(QFile::rename(dat, dat + QStringLiteral(".weg")));
    for (const KeineDatei& d : macheKeineDateien(dir.path(), QStringLiteral("x"))) {
        SCOPED_TRACE(d.art);
        ASSERT_TRUE(QFile::rename(d.pfad, dat));
        // Both modes matter: opening a pipe for reading normally blocks until a writer appears,
        // while opening it for reading and writing on Linux does not.
        for (const bool nurLesen : { true, false }) {
            IsamFileBlock* offen = nullptr;
            EXPECT_FALSE(engine.IsamOpenFileBlock(offen, path("t"), nurLesen));
            EXPECT_NE(engine.IsamErrorNr(), 0);
        }
        // Clears the place for the next object, because QFile::rename does not overwrite an
        // existing target.
        ASSERT_TRUE(QFile::rename(dat, d.pfad));
    }
    ASSERT_TRUE(QFile::rename(dat + QStringLiteral(".weg"), dat));
    // With the real file back, the table must open again: the refused attempts may leave neither
    // the table nor the engine in a state that prevents it.
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("t"), true)) << engine.IsamErrorNr();
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}
