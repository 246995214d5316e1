// Fixed-length records and the free list of the data file.
#include "IsamTestSupport.h"

namespace {
constexpr int32_t kRecLen = 32;
}

class IsamRecordTest : public IsamTest
{
protected:
    void SetUp() override
    {
        IsamTest::SetUp();
        fb = createAndOpen("rec", kRecLen, {});
        ASSERT_NE(fb, nullptr);
    }
    int32_t add(const QByteArray& payload)
    {
        QByteArray r = record(kRecLen, payload);
        int32_t ref = 0;
        EXPECT_TRUE(engine.IsamAddRec(fb, ref, r.data())) << engine.IsamErrorNr();
        return ref;
    }
    QByteArray get(int32_t ref)
    {
        QByteArray r(kRecLen, '\0');
        EXPECT_TRUE(engine.IsamGetRec(fb, ref, r.data())) << engine.IsamErrorNr();
        return r;
    }
    QByteArray disk()
    {
        EXPECT_TRUE(engine.IsamFlushFileBlock(fb));
        return readAll(path("rec.DAT"));
    }
    IsamFileBlock* fb = nullptr;
};

TEST_F(IsamRecordTest, FirstAddGoesToSlotOne)
{
    EXPECT_EQ(add("first"), 1);
    EXPECT_EQ(engine.IsamUsedRecs(fb), 1);
    EXPECT_EQ(engine.IsamFileLen(fb), 2);
    EXPECT_EQ(engine.IsamDatRecordSize(fb), kRecLen);
    const QByteArray dat = disk();
    EXPECT_EQ(dat,
        Fixture::dataFile(
            Fixture::dataHeader(-1, 0, 1, kRecLen, 0, 0), kRecLen, { record(kRecLen, "first") }));
    EXPECT_EQ(get(1), record(kRecLen, "first"));
}

TEST_F(IsamRecordTest, FreeListIsLastInFirstOut)
{
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(add(QByteArray("r") + char('0' + i)), i);
    for (int32_t r : { 2, 4, 5 })
        ASSERT_TRUE(engine.IsamDeleteRec(fb, r));
    EXPECT_EQ(engine.IsamUsedRecs(fb), 2);
    EXPECT_EQ(engine.IsamFreeRecs(fb), 3);
    const QByteArray dat = disk();
    EXPECT_EQ(dat.left(21), Fixture::dataHeader(5, 3, 5, kRecLen, 0, 0));
    EXPECT_EQ(le32(dat, 5 * kRecLen), 4);
    EXPECT_EQ(le32(dat, 4 * kRecLen), 2);
    EXPECT_EQ(le32(dat, 2 * kRecLen), -1);
    // Only the deletion word changes; the rest of a deleted slot stays as it was.
    EXPECT_EQ(dat.mid(4 * kRecLen + 4, 2), QByteArray("r4"));
    int32_t start = 0;
    ASSERT_TRUE(engine.IsamGetRecStart(fb, 4, start));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(add("a"), 5);
    EXPECT_EQ(add("b"), 4);
    EXPECT_EQ(add("c"), 2);
    EXPECT_EQ(add("d"), 6);
}

TEST_F(IsamRecordTest, DeleteOutOfRangeFails)
{
    add("x");
    for (int32_t r : { 0, 2, -1 }) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(engine.IsamDeleteRec(fb, r));
        EXPECT_EQ(engine.IsamErrorNr(), IsamErr::RefOutOfRange);
    }
}

TEST_F(IsamRecordTest, PutOverwritesAndMayWritePastTheEnd)
{
    add("one");
    QByteArray r = record(kRecLen, "changed");
    ASSERT_TRUE(engine.IsamPutRec(fb, 1, r.data()));
    EXPECT_EQ(get(1), record(kRecLen, "changed"));
    QByteArray far = record(kRecLen, "far");
    ASSERT_TRUE(engine.IsamPutRec(fb, 3, far.data()));
    EXPECT_EQ(engine.IsamFileLen(fb), 2);
    EXPECT_EQ(get(3), record(kRecLen, "far"));
    EXPECT_FALSE(engine.IsamPutRec(fb, 0, r.data()));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::PutRefZero);
}

TEST_F(IsamRecordTest, ReadBeyondTheFileIsShortRead)
{
    add("one");
    QByteArray r(kRecLen, '\0');
    EXPECT_FALSE(engine.IsamGetRec(fb, 9, r.data()));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ShortRead);
    EXPECT_EQ(engine.status().IsamDOSFunc, 0); // no operating-system failure behind it
    // Reference 0 is the header slot.
    ASSERT_TRUE(engine.IsamGetRec(fb, 0, r.data()));
    EXPECT_EQ(le32(r, 12), kRecLen);
}

TEST_F(IsamRecordTest, DamagedFreeListStopsAddWithCountersUnchanged)
{
    struct Case
    {
        const char* what;
        int32_t head;
        int32_t link; // deletion word of the head slot
    } cases[] = {
        { "head 0", 0, -1 },
        { "head past used", 4, -1 },
        { "link 0", 2, 0 },
        { "link past used", 2, 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
        Bytes link;
        link.i32(c.link);
        writeAll(path("rec.DAT"),
            Fixture::dataFile(Fixture::dataHeader(c.head, 1, 3, kRecLen, 0, 0), kRecLen,
                { QByteArray(4, '\0'), link.b, QByteArray(4, '\0') }));
        ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("rec"), false));
        QByteArray r = record(kRecLen, "new");
        int32_t ref = 0;
        EXPECT_FALSE(engine.IsamAddRec(fb, ref, r.data()));
        EXPECT_EQ(engine.IsamErrorNr(), IsamErr::FreeListDamaged);
        EXPECT_EQ(fb->DID[0].freeHead, c.head);
        EXPECT_EQ(fb->DID[0].freeCount, 1);
        EXPECT_EQ(fb->DID[0].used, 3);
    }
}

TEST_F(IsamRecordTest, FailedWriteUndoesTheAllocation)
{
    add("one");
    ASSERT_TRUE(engine.IsamDeleteRec(fb, 1));
    io.failWriteAt = 1;
    QByteArray r = record(kRecLen, "lost?");
    int32_t ref = 0;
    EXPECT_FALSE(engine.IsamAddRec(fb, ref, r.data()));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::OsFailure);
    EXPECT_EQ(fb->DID[0].freeHead, 1);
    EXPECT_EQ(fb->DID[0].freeCount, 1);
    EXPECT_EQ(add("two"), 1);
    io.failWriteAt = 1;
    io.shortWrite = true;
    EXPECT_FALSE(engine.IsamAddRec(fb, ref, r.data()));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ShortWrite);
    EXPECT_EQ(fb->DID[0].used, 1);
}

TEST_F(IsamRecordTest, ConversionHookRunsAroundReadsAndWrites)
{
    static std::vector<bool> calls;
    calls.clear();
    fb->CharConvProc = [](void* buf, uint16_t len, bool postRead, void*) {
        calls.push_back(postRead);
        auto* b = static_cast<uint8_t*>(buf);
        for (int i = 4; i < len; ++i)
            b[i] ^= 0x20;
    };
    fb->CCDestrWrite = false;
    QByteArray r = record(kRecLen, "abc");
    int32_t ref = 0;
    ASSERT_TRUE(engine.IsamAddRec(fb, ref, r.data()));
    EXPECT_EQ(r, record(kRecLen, "abc")); // converted back after the write
    EXPECT_EQ(readAll(path("rec.DAT")).mid(kRecLen + 4, 3), QByteArray("ABC"));
    QByteArray back(kRecLen, '\0');
    ASSERT_TRUE(engine.IsamGetRec(fb, ref, back.data()));
    EXPECT_EQ(back, record(kRecLen, "abc"));
    EXPECT_EQ(calls, (std::vector<bool> { false, true, true }));
}

TEST_F(IsamTest, MinimumDatKeysEstimate)
{
    IsamFileBlock* fb = createAndOpen("est", 100, { { 10, false } });
    EXPECT_EQ(engine.IsamMinimumDatKeys(fb, 100000), 706);
    EXPECT_EQ(engine.IsamMinimumDatKeys(fb, 100), 0);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}
