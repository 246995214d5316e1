// The shared page buffer ring: least-recently-used replacement across file blocks, writes of
// changed pages on eviction, and what a failed read or write leaves behind.
#include "IsamTestSupport.h"

class IsamPageBufferTest : public IsamTest
{
protected:
    void SetUp() override
    {
        IsamTest::SetUp();
        // The smallest ring the engine accepts.
        ASSERT_TRUE(engine.IsamExit());
        ASSERT_TRUE(engine.IsamInit(0, 8));
    }
    void fill(IsamFileBlock* fb, int n, int offset = 0)
    {
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(engine.IsamAddKey(fb, 1, i + offset, QByteArray::number(i + offset).rightJustified(5, '0')));
    }
    int ownedBy(IsamFileBlock* fb)
    {
        int n = 0;
        for (const IsamPageBuffer* b : engine.buffers().ringFromHead())
            n += b->owner == fb;
        return n;
    }
};

TEST_F(IsamPageBufferTest, EvictionWritesAChangedPageToItsOwnFile)
{
    IsamFileBlock* a = createAndOpen("a", 24, { { 5, false } });
    IsamFileBlock* b = createAndOpen("b", 24, { { 5, false } });
    fill(a, 1);
    // Page 1 of a is changed and only in memory.
    EXPECT_EQ(readAll(path("a.IX")).size(), 2 * 874);
    EXPECT_EQ(le16(readAll(path("a.IX")), 874), 0);
    // Reading eight pages for b pushes a's page out of the ring of eight.
    fill(b, 62 * 8);
    EXPECT_EQ(ownedBy(a), 0);
    const DiskPage p = diskPage(readAll(path("a.IX")), 874, 0, 5, 1);
    ASSERT_EQ(p.count, 1);
    EXPECT_EQ(p.items[0].key, "00001");
    // b's index file holds nothing of a.
    const QByteArray bix = readAll(path("b.IX"));
    EXPECT_EQ(bix.indexOf("00001\0\0", 0), bix.indexOf("00001"));
    int32_t ref = 0;
    ASSERT_TRUE(engine.IsamFindKey(a, 1, ref, "00001"));
    EXPECT_EQ(ref, 1);
    ASSERT_TRUE(engine.IsamFindKey(b, 1, ref, "00400"));
    EXPECT_EQ(ref, 400);
    ASSERT_TRUE(engine.IsamCloseFileBlock(a));
    ASSERT_TRUE(engine.IsamCloseFileBlock(b));
}

TEST_F(IsamPageBufferTest, MostRecentPagesStayAcrossDeepSplits)
{
    IsamFileBlock* a = createAndOpen("deep", 24, { { 1, false } });
    // Keys of one byte: 255 entries build a three-level tree of 62-item pages under a ring of 8.
    for (int i = 1; i <= 255; ++i)
        ASSERT_TRUE(engine.IsamAddKey(a, 1, i, QByteArray(1, char(i)))) << i;
    QByteArray k;
    int32_t ref = 0;
    ASSERT_TRUE(engine.IsamClearKey(a, 1));
    for (int i = 1; i <= 255; ++i) {
        ASSERT_TRUE(engine.IsamNextKey(a, 1, ref, k));
        ASSERT_EQ(ref, i);
    }
    ASSERT_TRUE(engine.IsamCloseFileBlock(a));
}

TEST_F(IsamPageBufferTest, RingOrderIsLeastRecentlyUsedFirst)
{
    IsamFileBlock* a = createAndOpen("ring", 24, { { 5, false } });
    fill(a, 63); // pages 1, 2, 3
    const auto ring = engine.buffers().ringFromHead();
    ASSERT_EQ(ring.size(), 8u);
    // The three pages are the most recently used end of the ring, the root last.
    EXPECT_EQ(ring[7]->pageNr, 3);
    EXPECT_EQ(ring[7]->owner, a);
    int32_t ref = 0;
    ASSERT_TRUE(engine.IsamFindKey(a, 1, ref, "00001")); // root, then page 1
    const auto after = engine.buffers().ringFromHead();
    EXPECT_EQ(after[7]->pageNr, 1);
    EXPECT_EQ(after[6]->pageNr, 3);
    // Closing releases every buffer of the block.
    ASSERT_TRUE(engine.IsamCloseFileBlock(a));
    for (const IsamPageBuffer* b : engine.buffers().ringFromHead())
        EXPECT_EQ(b->owner, nullptr);
}

TEST_F(IsamPageBufferTest, FailedReadLeavesTheBufferWithoutOwner)
{
    IsamFileBlock* a = createAndOpen("rd", 24, { { 5, false } });
    fill(a, 63);
    ASSERT_TRUE(engine.IsamFlushFileBlock(a));
    engine.buffers().DropBuffers(*a);
    io.failReadAt = 1;
    int32_t ref = 0;
    EXPECT_FALSE(engine.IsamFindKey(a, 1, ref, "00001"));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::OsFailure);
    EXPECT_EQ(ownedBy(a), 0);
    ASSERT_TRUE(engine.IsamFindKey(a, 1, ref, "00001"));
    EXPECT_EQ(ref, 1);
    ASSERT_TRUE(engine.IsamCloseFileBlock(a));
}

TEST_F(IsamPageBufferTest, FailedWriteOnCloseKeepsTheBlockOpen)
{
    IsamFileBlock* a = createAndOpen("wr", 24, { { 5, false } });
    fill(a, 10);
    io.failWriteAt = 1;
    EXPECT_FALSE(engine.IsamCloseFileBlock(a));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::OsFailure);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(engine.openBlocks().size(), 1u);
    EXPECT_EQ(readAll(path("wr.DAT"))[20], 1);
    // The page whose write failed is still changed: the next close writes it and loses nothing.
    ASSERT_TRUE(engine.IsamCloseFileBlock(a));
    ASSERT_TRUE(engine.IsamOpenFileBlock(a, path("wr"), true));
    EXPECT_EQ(engine.IsamUsedKeys(a, 1), 10);
    for (int i = 1; i <= 10; ++i) {
        int32_t ref = 0;
        EXPECT_TRUE(engine.IsamFindKey(a, 1, ref, QByteArray::number(i).rightJustified(5, '0')));
        EXPECT_EQ(ref, i);
    }
    ASSERT_TRUE(engine.IsamCloseFileBlock(a));
}

TEST_F(IsamPageBufferTest, TooFewBuffers)
{
    ASSERT_TRUE(engine.IsamExit());
    IsamPageBuffers pool;
    EXPECT_FALSE(pool.InitBuffers(7));
    EXPECT_TRUE(pool.InitBuffers(8));
    EXPECT_EQ(pool.size(), 8);
}
