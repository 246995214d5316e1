// File blocks: bytes written at creation, the checks at open, flush and close, engine start.
#include "IsamTestSupport.h"

TEST_F(IsamTest, CreateWritesHeadersByteForByte)
{
    // Each key definition is a length and a flag for duplicates, so only the second key allows
    // them.
    ASSERT_TRUE(engine.IsamCreateFileBlock(path("t"), 30, 2, { { 10, false }, { 50, true } }));
    const QByteArray dat = readAll(path("t.DAT"));
    // The data file of an empty table is just its header filled up to one record length; the 0
    // used slots and the cleared buffered flag are part of the comparison.
    EXPECT_EQ(dat, Fixture::dataFile(Fixture::dataHeader(-1, 0, 0, 30, 2, 0), 30));

    // Page sizes 62 * 10 + 564 = 1184 and 62 * 50 + 564 = 3664; BlockLen 4848, all of block 0 written.
    const QByteArray ix = readAll(path("t.IX"));
    Fixture::IndexHeader h1;
    h1.pageSize = 1184;
    Fixture::IndexHeader h2;
    // The flag for duplicates is the only header field besides the page size that differs between
    // the two keys.
    h2.pageSize = 3664;
    h2.dups = 1;
    QByteArray expected = h1.bytes().leftJustified(1184, '\0') + h2.bytes().leftJustified(3664, '\0');
    EXPECT_EQ(ix.size(), 4848);
    EXPECT_EQ(ix, expected);
    // Creation makes no DIA file, even though deletion knows of one.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("t.DIA"))));
}

TEST_F(IsamTest, CreateWithoutKeysWritesNoIndexFile)
{
    // A record length of 21 is accepted while 20 is refused in the test of bad definitions, so
    // this is also the lower limit.
    ASSERT_TRUE(engine.IsamCreateFileBlock(path("nokeys"), 21, 0, {}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("nokeys.IX"))));
    IsamFileBlock* fb = nullptr;
    // The open must not ask for an index when the header gives 0 keys. For a table with keys, a
    // missing index file is an error.
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("nokeys"), false));
    EXPECT_EQ(fb->BlockLen, 0);
    EXPECT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamTest, FileNamesFollowTheExtensionRule)
{
    struct Case
    {
        // Only a dot in the last part of the path starts an extension, so the dot in /d.x is left
        // alone, and only the last extension is replaced, so a.b.c becomes a.b.DAT.
        std::string name, ext, expected;
    } cases[] = {
        { "/d/TABLE", "DAT", "/d/TABLE.DAT" },
        { "/d/TABLE.OLD", "IX", "/d/TABLE.IX" },
        { "/d.x/TABLE", "DIA", "/d.x/TABLE.DIA" },
        { "/d/a.b.c", "DAT", "/d/a.b.DAT" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsamEngine::fileName(c.name, c.ext.c_str()), c.expected);
    }
}

TEST_F(IsamTest, SplitNameUsesSecondPartForTheIndex)
{
    // The name may have parts separated by semicolons: the first names the data file, the second
    // the index, and a third has no effect.
    ASSERT_TRUE(
        engine.IsamCreateFileBlock(path("data") + ";" + path("index") + ";ignored", 40, 1, { { 5, false } }));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path("data.DAT"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path("index.IX"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("data.IX"))));
}

TEST_F(IsamTest, CreateRefusesBadDefinitionsAndLeavesNoFiles)
{
    // Each case has one fault only: the 111 keys all have the valid length 5, and the 51 stands in
    // the second definition to show that the check goes past the first. The length 70000 exceeds
    // 65535, the largest value of a 16-bit word, and gives the same error as one that is too
    // small.
    struct Case
    {
        const char* what;
        int32_t recLen;
        int keys;
        std::vector<IsamKeyDef> defs;
        int32_t error;
    } cases[] = {
        { "record length 20", 20, 0, {}, IsamErr::RecLenTooSmall },
        { "record length beyond a word", 70000, 0, {}, IsamErr::RecLenTooSmall },
        { "111 keys", 100, 111, std::vector<IsamKeyDef>(111, { 5, false }), IsamErr::TooManyKeysCreate },
        { "second key of 51", 100, 2, { { 5, false }, { 51, false } }, IsamErr::BadKeyLenCreate },
        { "key of length 0", 100, 1, { { 0, false } }, IsamErr::BadKeyLenCreate },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(engine.IsamCreateFileBlock(path("bad"), c.recLen, c.keys, c.defs));
        EXPECT_EQ(engine.IsamErrorNr(), c.error);
        // The definitions must be checked before a file is created, or a refused call would leave
        // an unusable table behind.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path("bad.DAT"))));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path("bad.IX"))));
    }
}

TEST_F(IsamTest, CreateFailingMidwayRemovesWhatItCreated)
{
    // When the third write fails, the data file is already complete on disk, so the call has to
    // remove a finished file as well as the index it was working on.
    io.failWriteAt = 3; // data zeros, data header, then the index zeros fail
    EXPECT_FALSE(engine.IsamCreateFileBlock(path("half"), 40, 1, { { 5, false } }));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::OsFailure);
    // Besides the general error number, the status keeps which system function failed and its
    // error code.
    EXPECT_EQ(engine.status().IsamDOSFunc, IsamDosFunc::Write);
    EXPECT_EQ(engine.status().IsamDOSError, 5);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("half.DAT"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("half.IX"))));
}

TEST_F(IsamTest, EngineStartAndStop)
{
    // The test fixture has already started the engine, so a second start must fail and leave it
    // running.
    EXPECT_FALSE(engine.IsamInit(0, 16));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::AlreadyStarted);
    EXPECT_TRUE(engine.started());
    // The engine must be stopped before the cases below, otherwise each would fail with
    // AlreadyStarted and never reach the check of its arguments.
    ASSERT_TRUE(engine.IsamExit());
    EXPECT_FALSE(engine.IsamExit());
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::NotStarted);

    // 7 buffers are too few, while 16 are enough in the other cases, so there the mode is the only
    // fault. Modes 1 and 3 are refused; 0 and 2 are the ones these tests start with.
    struct Case
    {
        int mode, buffers;
        int32_t error;
    } cases[] = { { 0, 7, IsamErr::FewBuffersAsked }, { 1, 16, IsamErr::BadNetMode },
        { 3, 16, IsamErr::BadNetMode } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_FALSE(engine.IsamInit(c.mode, c.buffers));
        EXPECT_EQ(engine.IsamErrorNr(), c.error);
        // A failed start must leave the engine stopped, so that the next case and the start in
        // mode 2 can follow.
        EXPECT_FALSE(engine.started());
    }
    // The program starts the engine in network mode 2 with 160 buffers.
    ASSERT_TRUE(engine.IsamInit(2, 160));
    EXPECT_EQ(engine.buffers().size(), 160);
    EXPECT_FALSE(engine.singleUser());
    // A short run of create, add and close shows that mode 2 also works for changes, not only that
    // it starts.
    IsamFileBlock* fb = createAndOpen("mode2", 30, { { 4, false } });
    ASSERT_NE(fb, nullptr);
    QByteArray r = record(30, "hello");
    int32_t ref = 0;
    EXPECT_TRUE(engine.IsamAddRec(fb, ref, r.data()));
    EXPECT_TRUE(engine.IsamAddKey(fb, 1, ref, "k"));
    EXPECT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamTest, CallsWithoutEngineOrBlockFail)
{
    IsamFileBlock* fb = createAndOpen("x", 30, { { 4, false } });
    // Closing sets the caller's pointer to null, so a copy of the old address is kept to test what
    // happens to a pointer that outlives its block.
    IsamFileBlock* stale = fb;
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    EXPECT_EQ(fb, nullptr);
    EXPECT_FALSE(engine.IsamCloseFileBlock(fb));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::NoFileBlock);
    // A block that was closed is never dereferenced again.
    QByteArray r(30, '\0');
    // The engine has to recognise the address as not belonging to an open block without reading
    // through it, because the memory may be gone.
    EXPECT_FALSE(engine.IsamGetRec(stale, 1, r.data()));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::NoFileBlock);

    // Once the engine is stopped, the calls report NotStarted, even one such as creation that
    // needs no open block.
    ASSERT_TRUE(engine.IsamExit());
    EXPECT_FALSE(engine.IsamCheckEngine());
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::NotStarted);
    EXPECT_FALSE(engine.IsamCreateFileBlock(path("y"), 30, 0, {}));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::NotStarted);
}

TEST_F(IsamTest, BufferedFlagIsSetByAChangeAndClearedByFlush)
{
    IsamFileBlock* fb = createAndOpen("flag", 30, { { 4, false } });
    ASSERT_NE(fb, nullptr);
    // Offset 20 is the buffered flag. It is read from the file itself while the block is open,
    // because another process would see only what is on disk.
    EXPECT_EQ(readAll(path("flag.DAT"))[20], 0);
    QByteArray r = record(30, "abc");
    int32_t ref = 0;
    ASSERT_TRUE(engine.IsamAddRec(fb, ref, r.data()));
    // The flag must be on disk as soon as the block is changed, not at the close, or a process
    // dying in between would leave no sign of unfinished changes.
    EXPECT_EQ(readAll(path("flag.DAT"))[20], 1);
    ASSERT_TRUE(engine.IsamFlushFileBlock(fb));
    const QByteArray dat = readAll(path("flag.DAT"));
    // After the flush the header on disk counts 1 used slot and the flag is 0 again, although the
    // block is still open.
    EXPECT_EQ(dat.left(21), Fixture::dataHeader(-1, 0, 1, 30, 1, 0));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamTest, FileLeftBufferedRefusesToOpen)
{
    IsamFileBlock* fb = createAndOpen("crash", 30, { { 4, false } });
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    // A process that changes the block and dies without closing leaves the buffered flag.
    ASSERT_EQ(inChild([&] {
        // The child uses an engine of its own, so the parent's engine has no knowledge of the
        // change and can only learn of it from the file.
        IsamEngine other;
        IsamFileBlock* fb = nullptr;
        QByteArray r = record(30, "abc");
        int32_t ref = 0;
        // Ends the process before the engine's destructor could close the block.
        ::_exit(other.IsamInit(0, 16) && other.IsamOpenFileBlock(fb, path("crash"), false)
                    && other.IsamAddRec(fb, ref, r.data())
                ? 0
                : 1);
        // Never reached, as _exit does not return, but it gives the lambda its int result.
        return 1;
    }),
        0);
    IsamFileBlock* second = nullptr;
    // Even a read-only open is refused, since the index on disk may lack changes that were still
    // in memory.
    EXPECT_FALSE(engine.IsamOpenFileBlock(second, path("crash"), true));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::IndexUnusable);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(engine.openBlocks().empty());
}

TEST_F(IsamTest, ReadOnlyBlockRefusesWrites)
{
    IsamFileBlock* fb = createAndOpen("ro", 30, { { 4, false } });
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    // The block must first be created and closed in writable mode, as a read-only open needs
    // existing files.
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("ro"), true));
    QByteArray r = record(30, "abc");
    int32_t ref = 0;
    // Records and keys are both tried, as each kind of write has to make the check for itself or
    // through shared code.
    EXPECT_FALSE(engine.IsamAddRec(fb, ref, r.data()));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ReadOnlyBlock);
    EXPECT_FALSE(engine.IsamAddKey(fb, 1, 1, "a"));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ReadOnlyBlock);
    EXPECT_EQ(engine.IsamErrorClass(), 2);
    EXPECT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamTest, OpenFindsFilesWrittenInAnotherCase)
{
    ASSERT_TRUE(engine.IsamCreateFileBlock(path("Mixed"), 30, 1, { { 4, false } }));
    // The two files get different spellings, so each name has to be matched on its own; taking the
    // case of one for the other would fail on a file system that tells case apart.
    QFile::rename(QString::fromStdString(path("Mixed.DAT")), QString::fromStdString(path("mixed.dat")));
    QFile::rename(QString::fromStdString(path("Mixed.IX")), QString::fromStdString(path("MIXED.ix")));
    IsamFileBlock* fb = nullptr;
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("Mixed"), false)) << engine.IsamErrorNr();
    EXPECT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamTest, ErrorClasses)
{
    // The class does not follow from the size of the number: 9900 is in class 2 but 9903 in 1, and
    // 10065 in 2 but 10070 in 4. Zero, meaning no error, has class 0, and a negative number falls
    // into class 4.
    struct Case
    {
        int32_t nr, cls;
    } cases[] = { { 0, 0 }, { 10205, 1 }, { 9903, 1 }, { 10410, 1 }, { 10002, 3 }, { 10170, 4 }, { 9900, 2 },
        { 10065, 2 }, { 10399, 2 }, { -5, 4 }, { 10070, 4 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nr);
        EXPECT_EQ(IsamEngine::ErrorClassOf(c.nr), c.cls);
    }
}

TEST_F(IsamTest, SavedStatusRoundTrip)
{
    IsamFileBlock* fb = nullptr;
    EXPECT_FALSE(engine.IsamOpenFileBlock(fb, path("missing"), false));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::FileNotFound);
    // The status is saved as a value of its own, so clearing the engine's status afterwards does
    // not touch it. Its first element is 0 after a failed call.
    const auto saved = engine.IsamSaveStatus();
    EXPECT_EQ(saved[0], 0);
    engine.IsamClearStatus();
    EXPECT_TRUE(engine.IsamSuccess());
    engine.IsamRestoreStatus(saved);
    EXPECT_FALSE(engine.IsamSuccess());
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::FileNotFound);
    // The system function comes back together with the error number, so a caller can run other
    // calls in between and still report the first failure in full.
    EXPECT_EQ(engine.status().IsamDOSFunc, IsamDosFunc::Open);
}

TEST_F(IsamTest, DeleteFileBlockRemovesAllFiles)
{
    ASSERT_TRUE(engine.IsamCreateFileBlock(path("gone"), 30, 1, { { 4, false } }));
    // The DIA file is written by hand because creation makes none, and deletion must remove it
    // too.
    writeAll(path("gone.DIA"), QByteArray(1, '\0'));
    EXPECT_TRUE(engine.IsamDeleteFileBlock(path("gone")));
    for (const char* f : { "gone.DAT", "gone.IX", "gone.DIA" })
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path(f)))) << f;
    // A second deletion is an error and not a silent success; as with opening, a missing folder is
    // told apart from a missing file.
    EXPECT_FALSE(engine.IsamDeleteFileBlock(path("gone")));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::FileNotFound);
    EXPECT_FALSE(engine.IsamDeleteFileBlock(path("nofolder/gone")));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::PathNotFound);
}
