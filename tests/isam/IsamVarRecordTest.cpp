// Variable-length records: section layout on disk, round trips across section boundaries,
// changing, deleting and damaged chains.
#include "IsamTestSupport.h"

#include "isam/IsamVarRecords.h"

namespace {
constexpr int L = 100;

QByteArray pattern(int n, int seed = 0)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + seed) & 0xFF);
    if (n >= 4)
        b.replace(0, 4, QByteArray(4, '\0')); // a live record starts with four zero bytes
    return b;
}
} // namespace

class IsamVarRecordTest : public IsamTest
{
protected:
    void SetUp() override
    {
        IsamTest::SetUp();
        fb = createAndOpen("var", L, { { 8, false } });
        ASSERT_NE(fb, nullptr);
    }
    int32_t add(QByteArray data)
    {
        int32_t ref = 0;
        EXPECT_TRUE(engine.IsamAddVarRec(fb, ref, data.data(), uint16_t(data.size()))) << engine.IsamErrorNr();
        return ref;
    }
    QByteArray get(int32_t ref, int max = 65520)
    {
        QByteArray out(max, '\0');
        uint16_t len = uint16_t(max);
        EXPECT_TRUE(engine.IsamGetVarRec(fb, ref, out.data(), len)) << engine.IsamErrorNr();
        return out.left(len);
    }
    QByteArray slot(int32_t r)
    {
        EXPECT_TRUE(engine.IsamFlushFileBlock(fb));
        return readAll(path("var.DAT")).mid(r * L, L);
    }
    IsamFileBlock* fb = nullptr;
};

TEST_F(IsamVarRecordTest, SectionCounts)
{
    struct Case
    {
        int n, sections;
    } cases[] = { { 0, 1 }, { 94, 1 }, { 95, 2 }, { 187, 2 }, { 188, 3 }, { 250, 3 }, { 65520, 705 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(IsamVarRecords::sectionsFor(c.n, L), c.sections);
    }
}

TEST_F(IsamVarRecordTest, SectionsOnDiskMatchTheLayout)
{
    const QByteArray data = pattern(250);
    const int32_t ref = add(data);
    // Tail first, last section first: 63 bytes in slot 1, 93 in slot 2, the head (94) in slot 3.
    EXPECT_EQ(ref, 3);
    const QByteArray head = slot(3);
    EXPECT_EQ(head.left(94), data.left(94));
    EXPECT_EQ(le16(head, 94), 94);
    EXPECT_EQ(le32(head, 96), 2);
    const QByteArray c1 = slot(2);
    EXPECT_EQ(uint8_t(c1[0]), 1);
    EXPECT_EQ(c1.mid(1, 93), data.mid(94, 93));
    EXPECT_EQ(le16(c1, 94), 93);
    EXPECT_EQ(le32(c1, 96), 1);
    const QByteArray c2 = slot(1);
    EXPECT_EQ(uint8_t(c2[0]), 1);
    EXPECT_EQ(c2.mid(1, 63), data.mid(187, 63));
    EXPECT_EQ(le16(c2, 94), 63);
    EXPECT_EQ(le32(c2, 96), 0);
}

TEST_F(IsamVarRecordTest, RoundTripsAcrossSectionBoundaries)
{
    std::vector<std::pair<int32_t, QByteArray>> stored;
    for (int n : { 0, 1, 4, 93, 94, 95, 96, 186, 187, 188, 189, 1000, 4096, 65520 }) {
        const QByteArray data = pattern(n, n);
        stored.emplace_back(add(data), data);
    }
    for (const auto& [ref, data] : stored) {
        SCOPED_TRACE(data.size());
        EXPECT_EQ(get(ref), data);
    }
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("var"), false));
    for (const auto& [ref, data] : stored) {
        SCOPED_TRACE(data.size());
        EXPECT_EQ(get(ref), data);
    }
}

TEST_F(IsamVarRecordTest, OneSlotUpToLMinusSix)
{
    EXPECT_EQ(add(pattern(94)), 1);
    EXPECT_EQ(le32(slot(1), 96), 0);
    EXPECT_EQ(engine.IsamUsedRecs(fb), 1);
    EXPECT_EQ(add(pattern(95)), 3); // continuation (1 byte) in slot 2, head in slot 3
    EXPECT_EQ(le16(slot(2), 94), 1);
    EXPECT_EQ(engine.IsamUsedRecs(fb), 3);
}

TEST_F(IsamVarRecordTest, ShortReadCutsWithoutError)
{
    const QByteArray data = pattern(250);
    const int32_t ref = add(data);
    EXPECT_EQ(get(ref, 10), data.left(10));
    EXPECT_EQ(get(ref, 120), data.left(120));
}

TEST_F(IsamVarRecordTest, ChangeKeepsHeadAndFreesOldTail)
{
    const int32_t ref = add(pattern(250));
    const QByteArray small = pattern(50, 3);
    QByteArray w = small;
    ASSERT_TRUE(engine.IsamPutVarRec(fb, ref, w.data(), uint16_t(w.size())));
    EXPECT_EQ(get(ref), small);
    EXPECT_EQ(engine.IsamFreeRecs(fb), 2);
    EXPECT_EQ(engine.IsamUsedRecs(fb), 1);
    // Growing again allocates a new tail before anything else is freed.
    const QByteArray big = pattern(300, 9);
    w = big;
    ASSERT_TRUE(engine.IsamPutVarRec(fb, ref, w.data(), uint16_t(w.size())));
    EXPECT_EQ(get(ref), big);
    EXPECT_EQ(engine.IsamUsedRecs(fb), 4);
}

TEST_F(IsamVarRecordTest, DeleteFreesHeadFirstThenTheChain)
{
    const int32_t ref = add(pattern(250)); // slots 1, 2 (tail), 3 (head)
    ASSERT_TRUE(engine.IsamDeleteVarRec(fb, ref));
    EXPECT_EQ(engine.IsamUsedRecs(fb), 0);
    EXPECT_EQ(fb->DID[0].freeHead, 1); // 3 freed, then 2, then 1
    // Reused last in, first out: the next single-slot records take 1, 2, 3.
    EXPECT_EQ(add(pattern(10)), 1);
    EXPECT_EQ(add(pattern(10)), 2);
    EXPECT_EQ(add(pattern(10)), 3);
}

TEST_F(IsamVarRecordTest, ContinuationSectionsNeverLookLikeLiveRecords)
{
    add(pattern(400));
    add(pattern(20));
    int live = 0;
    for (int32_t r = 1; r < engine.IsamFileLen(fb); ++r) {
        int32_t start = -1;
        ASSERT_TRUE(engine.IsamGetRecStart(fb, r, start));
        live += start == 0;
    }
    EXPECT_EQ(live, 2);
}

TEST_F(IsamVarRecordTest, DamagedChainsAreRefused)
{
    const int32_t ref = add(pattern(250)); // head 3 -> 2 -> 1
    ASSERT_TRUE(engine.IsamFlushFileBlock(fb));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    const QByteArray good = readAll(path("var.DAT"));
    struct Case
    {
        const char* what;
        int offset;
        QByteArray bytes;
        bool linksDamaged; // a delete must refuse it too
    } cases[] = {
        { "loop back to the head", 1 * L + 96, Bytes().i32(3).b, true },
        { "loop with empty sections", 1 * L + 94, Bytes().w16(0).i32(2).b, true },
        { "next beyond the file", 2 * L + 96, Bytes().i32(999).b, true },
        { "negative next", 2 * L + 96, Bytes().i32(-4).b, true },
        { "length word larger than the section", 2 * L + 94, Bytes().w16(2000).b, false },
        { "head length larger than the section", 3 * L + 94, Bytes().w16(95).b, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bad = good;
        bad.replace(c.offset, c.bytes.size(), c.bytes);
        writeAll(path("var.DAT"), bad);
        ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("var"), false));
        QByteArray out(65520, '\0');
        uint16_t len = 65520;
        EXPECT_FALSE(engine.IsamGetVarRec(fb, ref, out.data(), len));
        EXPECT_EQ(engine.IsamErrorNr(), IsamErr::VarChainDamaged);
        EXPECT_EQ(len, 0);
        if (c.linksDamaged) {
            EXPECT_FALSE(engine.IsamDeleteVarRec(fb, ref));
            EXPECT_EQ(engine.IsamErrorNr(), IsamErr::VarChainDamaged);
            EXPECT_EQ(engine.IsamFreeRecs(fb), 0); // nothing half freed
        } else {
            EXPECT_TRUE(engine.IsamDeleteVarRec(fb, ref));
            EXPECT_EQ(engine.IsamFreeRecs(fb), 3);
        }
        ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    }
}
