// B-tree keys: splits, sibling balancing, merges and borrowing with exact page contents, the
// sequential walk and searches, and random sequences checked against a model.
#include "IsamTestSupport.h"

#include <random>
#include <set>

namespace {

// Zero padding makes byte order equal numeric order: unpadded, "10" would sort before "9". A
// number longer than the width is not cut, so callers pick a width that fits their largest key.
QByteArray num(int n, int width = 2) { return QByteArray::number(n).rightJustified(width, '0'); }

} // namespace

// Tests build an index through the engine, flush it and decode its pages straight from the file,
// so they check the stored tree and not only what the engine reports. smallIndex shrinks the pages
// to a few items so that a handful of keys reaches splits, balancing and merges. The page decoding
// depends on pageSize, keyLen and itemsPerPage, which must describe the open index before
// pageText, checkTree or treeKeys is called.
class IsamBTreeTest : public IsamTest
{
protected:
    // A table whose one index has P items per page and keys of length L, written by the fixture
    // generator (the engine itself only creates pages of 62 items).
    IsamFileBlock* smallIndex(const std::string& name, int p, int l, bool dups = false)
    {
        // EXPECT is used here because ASSERT needs a function returning void. The order matters:
        // creating makes the files, the index file is then overwritten, and only after that is the
        // table opened, so the engine works from the generated header. A name can be reused once
        // the earlier block is closed.
        EXPECT_TRUE(engine.IsamCreateFileBlock(path(name), 24, 1, { { uint8_t(l), dups } }));
        Fixture::IndexHeader h;
        // A page has 6 bytes of its own and each item takes 9 bytes besides the key. With p = 4
        // and l = 2 that is 6 + 4 * 11 = 50; with 62 items and 10-byte keys it is 6 + 62 * 19 =
        // 1184, the size the tests with full-size pages use.
        h.pageSize = 6 + p * (l + 9);
        h.items = uint16_t(p);
        h.dups = dups ? 1 : 0;
        // The header is padded to a whole page, so page n starts at n * pageSize and tree pages
        // count from 1. This leaves 0 free to mean "no page" in links and in the root.
        writeAll(path(name + ".IX"), h.bytes().leftJustified(h.pageSize, '\0'));
        IsamFileBlock* fb = nullptr;
        EXPECT_TRUE(engine.IsamOpenFileBlock(fb, path(name), false)) << engine.IsamErrorNr();
        pageSize = h.pageSize;
        keyLen = l;
        itemsPerPage = p;
        return fb;
    }

    // The number serves both as the reference and, padded, as the key text, so a test can tell
    // from either one which entry it got. A failing ASSERT leaves only this helper; the calling
    // test goes on.
    void addKeys(IsamFileBlock* fb, const std::vector<int>& keys, int width = 2)
    {
        for (int k : keys)
            ASSERT_TRUE(engine.IsamAddKey(fb, 1, k, num(k, width))) << k << " " << engine.IsamErrorNr();
    }

    void deleteKeys(IsamFileBlock* fb, const std::vector<int>& keys, int width = 2)
    {
        for (int k : keys)
            ASSERT_TRUE(engine.IsamDeleteKey(fb, 1, k, num(k, width))) << k << " " << engine.IsamErrorNr();
    }

    // The flush has to come before the read, as changed pages may otherwise not have reached the
    // file yet.
    QByteArray ix(IsamFileBlock* fb)
    {
        EXPECT_TRUE(engine.IsamFlushFileBlock(fb));
        return readAll(fb->IndF.name());
    }

    // "left|key>right,key>right" of one page on disk.
    QByteArray pageText(const QByteArray& file, int pageNr)
    {
        // Example: "1|03>2" is a page whose leftmost child is page 1, with one item "03" whose
        // right child is page 2. In a leaf the links are 0, as in "0|01>0,02>0". References are
        // not part of the text.
        const DiskPage p = diskPage(file, pageSize, 0, keyLen, pageNr);
        QByteArray s = QByteArray::number(p.left) + "|";
        for (size_t i = 0; i < p.items.size(); ++i)
            s += (i ? "," : "") + p.items[i].key + ">" + QByteArray::number(p.items[i].right);
        return s;
    }

    // Walks the tree on disk: order, fill, equal leaf depth; returns the keys in order.
    void checkTree(const QByteArray& file, int32_t page, int depth, bool root, int& leafDepth,
        std::vector<QByteArray>& out)
    {
        // Bounds the recursion, so a link that leads back up the tree ends in a test failure
        // instead of endless descent.
        ASSERT_LT(depth, 9);
        const DiskPage p = diskPage(file, pageSize, 0, keyLen, page);
        ASSERT_LE(p.count, itemsPerPage);
        // Only the root may be less than half full. The division rounds down: 2 items at least for
        // pages of 4 and of 5, 31 for pages of 62.
        if (!root) {
            ASSERT_GE(p.count, itemsPerPage / 2) << "page " << page;
        }
        if (p.left == 0) {
            // The first leaf reached sets the depth, and later leaves are compared with it. The
            // caller therefore passes in -1 and the same variable goes through the whole
            // recursion.
            if (leafDepth < 0)
                leafDepth = depth;
            ASSERT_EQ(depth, leafDepth) << "leaves at different depths";
            for (const auto& it : p.items) {
                ASSERT_EQ(it.right, 0);
                out.push_back(it.key);
            }
            return;
        }
        // In-order walk: the left child first, then each item followed by its right child. The
        // keys come out in tree order but are not compared here; a wrong order shows when the
        // caller compares the list with the expected one.
        checkTree(file, p.left, depth + 1, false, leafDepth, out);
        for (const auto& it : p.items) {
            out.push_back(it.key);
            ASSERT_NE(it.right, 0);
            checkTree(file, it.right, depth + 1, false, leafDepth, out);
        }
    }

    std::vector<QByteArray> treeKeys(IsamFileBlock* fb)
    {
        const QByteArray file = ix(fb);
        std::vector<QByteArray> out;
        int leafDepth = -1;
        // Root 0 stands for an empty index, which gives an empty list without reading a page.
        if (fb->DID[1].root != 0)
            checkTree(file, fb->DID[1].root, 0, true, leafDepth, out);
        return out;
    }

    // Layout of the index under test, set by smallIndex. A test that opens its table with
    // createAndOpen has to fill these in itself before it uses the page helpers.
    int pageSize = 0;
    int keyLen = 0;
    int itemsPerPage = 0;
};

TEST_F(IsamBTreeTest, SixtyThirdAscendingKeySplitsTheRoot)
{
    IsamFileBlock* fb = createAndOpen("split", 24, { { 10, false } });
    // The table comes from createAndOpen, so the layout of the engine's own 62-item pages is
    // entered by hand.
    pageSize = 1184;
    keyLen = 10;
    itemsPerPage = 62;
    addKeys(fb, [] {
        std::vector<int> v;
        for (int i = 1; i <= 63; ++i)
            v.push_back(i);
        return v;
    }(), 3);
    const QByteArray file = ix(fb);
    const DiskPage root = diskPage(file, 1184, 0, 10, 3);
    ASSERT_EQ(root.count, 1);
    // The 63 keys divide into 31 + 1 + 31, and the middle one, 32, moves up. The old page 1 keeps
    // the lower half, page 2 is taken for the upper half and page 3 for the new root, hence root 3
    // with children 1 and 2.
    EXPECT_EQ(root.left, 1);
    EXPECT_EQ(root.items[0].key, "032");
    EXPECT_EQ(root.items[0].ref, 32);
    EXPECT_EQ(root.items[0].right, 2);
    const DiskPage left = diskPage(file, 1184, 0, 10, 1);
    const DiskPage right = diskPage(file, 1184, 0, 10, 2);
    EXPECT_EQ(left.count, 31);
    EXPECT_EQ(right.count, 31);
    EXPECT_EQ(left.items.back().key, "031");
    EXPECT_EQ(right.items.front().key, "033");
    // Header: used pages 3, root 3, 63 entries.
    Fixture::IndexHeader h;
    h.pageSize = 1184;
    h.used = 3;
    h.root = 3;
    h.entries = 63;
    EXPECT_EQ(file.left(28), h.bytes());
    // A page of 31 items of a 10-byte key is 6 + 31 * 19 bytes; bytes of a page never written stay 0.
    EXPECT_EQ(file.size(), 4 * 1184);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamBTreeTest, InsertOrdersGiveExactPages)
{
    // Expected pages for 4 items per page. A full page first shares with a sibling that has room
    // and splits only if there is none. Adding 1 to 8 first gives 01,02 / 03 / 04 to 07; the 8
    // then finds page 2 full, and the eight keys are spread as 3 + separator 04 + 4. Key 9 spreads
    // them again as 4 + separator 05 + 4. Now both leaves are full, so key 10 splits page 2 and
    // sends 08 up, with page 4 as the new leaf.
    struct Case
    {
        const char* what;
        std::vector<int> keys;
        int32_t root;
        std::vector<std::pair<int, QByteArray>> pages;
    } cases[] = {
        { "leaf root", { 3, 1, 2 }, 1, { { 1, "0|01>0,02>0,03>0" } } },
        { "root split", { 1, 2, 3, 4, 5 }, 3, { { 3, "1|03>2" }, { 1, "0|01>0,02>0" }, { 2, "0|04>0,05>0" } } },
        { "split with the new item going up", { 1, 2, 4, 5, 3 }, 3, { { 3, "1|03>2" }, { 1, "0|01>0,02>0" }, { 2, "0|04>0,05>0" } } },
        { "split with the new item left", { 2, 3, 4, 5, 1 }, 3, { { 3, "1|03>2" }, { 1, "0|01>0,02>0" }, { 2, "0|04>0,05>0" } } },
        { "balance into the left sibling", { 1, 2, 3, 4, 5, 6, 7, 8 }, 3,
            { { 3, "1|04>2" }, { 1, "0|01>0,02>0,03>0" }, { 2, "0|05>0,06>0,07>0,08>0" } } },
        { "balance into the right sibling", { 10, 20, 30, 40, 50, 60, 5, 6, 7 }, 3,
            { { 3, "1|20>2" }, { 1, "0|05>0,06>0,07>0,10>0" }, { 2, "0|30>0,40>0,50>0,60>0" } } },
        { "both full: split", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, 3,
            { { 3, "1|05>2,08>4" }, { 1, "0|01>0,02>0,03>0,04>0" }, { 2, "0|06>0,07>0" }, { 4, "0|09>0,10>0" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IsamFileBlock* fb = smallIndex("order", 4, 2);
        addKeys(fb, c.keys);
        const QByteArray file = ix(fb);
        EXPECT_EQ(fb->DID[1].root, c.root);
        for (const auto& [nr, text] : c.pages)
            EXPECT_EQ(pageText(file, nr), text) << "page " << nr;
        // The next case creates its table under the same name, so this block has to be closed
        // first.
        ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    }
}

TEST_F(IsamBTreeTest, SplitsAtEveryLevel)
{
    IsamFileBlock* fb = smallIndex("deep", 4, 2);
    std::vector<int> keys;
    for (int i = 1; i <= 99; ++i)
        keys.push_back(i);
    addKeys(fb, keys);
    const std::vector<QByteArray> inOrder = treeKeys(fb);
    ASSERT_EQ(inOrder.size(), 99u);
    for (int i = 0; i < 99; ++i)
        EXPECT_EQ(inOrder[size_t(i)], num(i + 1, 2));
    // 99 entries in pages of at most 4 items need three levels: the root split twice.
    int depth = 0;
    // Following the left links from the root to a leaf counts the levels, since treeKeys has
    // already shown that the leaves share one depth. Two levels hold at most 4 + 5 * 4 = 24
    // entries, three up to 124.
    for (int32_t p = fb->DID[1].root; p != 0; ++depth)
        p = diskPage(ix(fb), pageSize, 0, keyLen, p).left;
    EXPECT_EQ(depth, 3);
    EXPECT_EQ(engine.IsamUsedKeys(fb, 1), 99);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamBTreeTest, FullPageBalancesWithARightNeighbourOfThirty)
{
    // Root [630] over page 1 (62 items 10 .. 620) and page 2 (30 items 640 .. 930), 62 per page.
    ASSERT_TRUE(engine.IsamCreateFileBlock(path("bal"), 24, 1, { { 10, false } }));
    // The file is written by hand to get these exact fill levels. The pages are joined in the
    // order of their numbers, after the header page, and the entry count is 62 + 30 + 1 = 93.
    std::vector<Fixture::Item> p1, p2;
    for (int k = 10; k <= 620; k += 10)
        p1.push_back({ k, 0, num(k, 3) });
    for (int k = 640; k <= 930; k += 10)
        p2.push_back({ k, 0, num(k, 3) });
    Fixture::IndexHeader h;
    h.pageSize = 1184;
    h.used = 3;
    h.root = 3;
    h.entries = 93;
    writeAll(path("bal.IX"), h.bytes().leftJustified(1184, '\0') + Fixture::page(0, p1, 10, 1184)
            + Fixture::page(0, p2, 10, 1184) + Fixture::page(1, { { 630, 2, "630" } }, 10, 1184));
    IsamFileBlock* fb = nullptr;
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("bal"), false));
    ASSERT_TRUE(engine.IsamAddKey(fb, 1, 15, "015"));
    const QByteArray file = ix(fb);
    const DiskPage a = diskPage(file, 1184, 0, 10, 1);
    const DiskPage b = diskPage(file, 1184, 0, 10, 2);
    const DiskPage r = diskPage(file, 1184, 0, 10, 3);
    // The 62 items, the new one, the old separator and the 30 neighbours make 94. One becomes the
    // new separator, which leaves 47 and 46. Counting from 0 in sorted order, 015 is item 1 and
    // item i from 2 on is i * 10, so item 46 is 460, item 47 the separator 470 and item 48 is 480.
    EXPECT_EQ(a.count, 47);
    EXPECT_EQ(b.count, 46);
    EXPECT_EQ(a.items[1].key, "015");
    EXPECT_EQ(a.items.back().key, "460");
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.items[0].key, "470");
    EXPECT_EQ(r.items[0].right, 2);
    EXPECT_EQ(b.items.front().key, "480");
    EXPECT_EQ(b.items[15].key, "630"); // the old separator came down between the pages' items
    EXPECT_EQ(fb->DID[1].used, 3);     // no page was added
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamBTreeTest, DeletesMergeAndBorrowWithExactPages)
{
    // A leaf that falls below 2 items borrows if its sibling has more than 2, and otherwise merges
    // with it and the separator. Borrowing evens out the two pages: with 01 to 04 / 05 / 06 left
    // after deleting 9, 8 and 7, the result is 01 to 03 / 04 / 05,06. In the predecessor merge
    // case, deleting 5, 4 and 3 moves 04, 03 and then 02 up; page 1 is left with 01 and merges
    // with 02, 06 and 07, which frees page 2. A free list head of -1 means that no page is free.
    struct Case
    {
        const char* what;
        std::vector<int> adds;
        std::vector<int> deletes;
        int32_t root;
        std::vector<std::pair<int, QByteArray>> pages;
        int32_t freeHead;
        int32_t freeCount;
    } cases[] = {
        { "merge with the right sibling collapses the root", { 1, 2, 3, 4, 5 }, { 1 }, 1,
            { { 1, "0|02>0,03>0,04>0,05>0" } }, 3, 2 },
        { "borrow from the right sibling", { 1, 2, 3, 4, 5, 6 }, { 1 }, 3,
            { { 3, "1|04>2" }, { 1, "0|02>0,03>0" }, { 2, "0|05>0,06>0" } }, -1, 0 },
        { "borrow from the left sibling", { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, { 9, 8, 7 }, 3,
            { { 3, "1|04>2" }, { 1, "0|01>0,02>0,03>0" }, { 2, "0|05>0,06>0" } }, -1, 0 },
        { "merge with the left sibling", { 1, 2, 3, 4, 5 }, { 5 }, 1, { { 1, "0|01>0,02>0,03>0,04>0" } }, 3, 2 },
        { "interior key replaced by its predecessor", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, { 5 }, 3,
            { { 3, "1|04>2,08>4" }, { 1, "0|01>0,02>0,03>0" } }, -1, 0 },
        { "predecessor leaves an underflow that merges", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, { 5, 4, 3 }, 3,
            { { 3, "1|08>4" }, { 1, "0|01>0,02>0,06>0,07>0" }, { 4, "0|09>0,10>0" } }, 2, 1 },
        { "deleting the only entry empties the index", { 1 }, { 1 }, 0, {}, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IsamFileBlock* fb = smallIndex("del", 4, 2);
        addKeys(fb, c.adds);
        deleteKeys(fb, c.deletes);
        const QByteArray file = ix(fb);
        EXPECT_EQ(fb->DID[1].root, c.root);
        for (const auto& [nr, text] : c.pages)
            EXPECT_EQ(pageText(file, nr), text) << "page " << nr;
        // The header starts with the head of the free list at offset 0 and its length at 4; the
        // number of entries is at 22.
        EXPECT_EQ(le32(file, 0), c.freeHead);
        EXPECT_EQ(le32(file, 4), c.freeCount);
        EXPECT_EQ(le32(file, 22), int(c.adds.size() - c.deletes.size()));
        ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    }
}

TEST_F(IsamBTreeTest, FreedPagesAreChainedAndReused)
{
    IsamFileBlock* fb = smallIndex("free", 4, 2);
    addKeys(fb, { 1, 2, 3, 4, 5 });
    deleteKeys(fb, { 1 });
    const QByteArray file = ix(fb);
    // Page 2 was freed first, then the old root 3: head 3, page 3 links to 2, page 2 ends the chain.
    EXPECT_EQ(le32(file, 3 * pageSize), 2);
    // A freed page holds the number of the next free page in its first four bytes.
    EXPECT_EQ(le32(file, 2 * pageSize), -1);
    addKeys(fb, { 6 }); // splits page 1 again: the new page and the new root reuse 3, then 2
    // Page 1 holds 02 to 05, so adding 06 sends 04 up. The free list gives out its head first:
    // page 3 becomes the right leaf and page 2 the root. The used count stays 3 because it
    // includes free pages and grows only when the file needs a further one.
    EXPECT_EQ(fb->DID[1].root, 2);
    EXPECT_EQ(fb->DID[1].freeCount, 0);
    EXPECT_EQ(fb->DID[1].used, 3);
    EXPECT_EQ(treeKeys(fb), (std::vector<QByteArray> { "02", "03", "04", "05", "06" }));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamBTreeTest, AddAndDeleteErrors)
{
    IsamFileBlock* fb = smallIndex("err", 4, 2);
    addKeys(fb, { 1 });
    // In an index without duplicates the key alone decides, so "01" is refused even with a
    // different reference, 7 instead of 1.
    EXPECT_FALSE(engine.IsamAddKey(fb, 1, 7, "01"));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::KeyExists);
    EXPECT_FALSE(engine.IsamAddKey(fb, 1, 7, "123"));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::KeyTooLong);
    EXPECT_FALSE(engine.IsamDeleteKey(fb, 1, 7, "02"));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::DeleteKeyNotFound);
    // Keys are numbered from 1 and this table has one. 257 is tried because its low byte is 1: a
    // number cut to eight bits would reach the existing key.
    for (int key : { 0, 2, 257 }) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(engine.IsamAddKey(fb, key, 1, "x"));
        EXPECT_EQ(engine.IsamErrorNr(), IsamErr::BadKeyNr);
    }
    // The refused calls must not have changed the entry count.
    EXPECT_EQ(engine.IsamUsedKeys(fb, 1), 1);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamBTreeTest, DuplicateIndexOrdersByReference)
{
    IsamFileBlock* fb = createAndOpen("dup", 24, { { 5, true } });
    // The larger reference goes in first, so finding 5 below shows that equal keys are ordered by
    // reference and not by time of insertion. Only a repeated pair of key and reference counts as
    // existing.
    ASSERT_TRUE(engine.IsamAddKey(fb, 1, 9, "K"));
    ASSERT_TRUE(engine.IsamAddKey(fb, 1, 5, "K"));
    EXPECT_FALSE(engine.IsamAddKey(fb, 1, 5, "K"));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::KeyExists);
    int32_t ref = 0;
    ASSERT_TRUE(engine.IsamFindKey(fb, 1, ref, "K"));
    EXPECT_EQ(ref, 5);
    // The index holds K with 5 and 9, and each case asks for K with 7, which lies between them.
    // Direction 1 moves on to the next entry, -1 back to the previous one, and 0 accepts an exact
    // match only.
    struct Case
    {
        int direction;
        bool ok;
        int32_t ref;
        int32_t error;
    } cases[] = { { 1, true, 9, 0 }, { -1, true, 5, 0 }, { 0, false, 7, IsamErr::KeyAndRefNotFound } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        QByteArray k = "K";
        int32_t r = 7;
        EXPECT_EQ(engine.IsamFindKeyAndRef(fb, 1, r, k, c.direction), c.ok);
        EXPECT_EQ(engine.IsamErrorNr(), c.error);
        if (c.ok) {
            EXPECT_EQ(r, c.ref);
        }
    }
    // Reference 0 asks for the key with whatever reference it has; any other value must match
    // exactly.
    EXPECT_TRUE(engine.IsamKeyExists(fb, 1, 0, "K"));
    EXPECT_TRUE(engine.IsamKeyExists(fb, 1, 9, "K"));
    EXPECT_FALSE(engine.IsamKeyExists(fb, 1, 7, "K"));
    EXPECT_FALSE(engine.IsamFindKey(fb, 1, ref, "KK"));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::KeyNotFound);
    ASSERT_TRUE(engine.IsamDeleteKey(fb, 1, 5, "K"));
    ASSERT_TRUE(engine.IsamFindKey(fb, 1, ref, "K"));
    EXPECT_EQ(ref, 9);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamBTreeTest, WalkForwardAndBackward)
{
    IsamFileBlock* fb = smallIndex("walk", 4, 2);
    std::vector<int> keys;
    // 41 is prime, so i * 17 mod 41 takes each value from 1 to 40 once and never 0. The order
    // begins 17, 34, 10, so the pages fill in scattered places instead of only at the right edge.
    for (int i = 1; i <= 40; ++i)
        keys.push_back((i * 17) % 41);
    addKeys(fb, keys);
    ASSERT_TRUE(engine.IsamClearKey(fb, 1));
    QByteArray k;
    int32_t ref = 0;
    for (int i = 1; i <= 40; ++i) {
        ASSERT_TRUE(engine.IsamNextKey(fb, 1, ref, k)) << i;
        EXPECT_EQ(k, num(i));
        EXPECT_EQ(ref, i);
    }
    EXPECT_FALSE(engine.IsamNextKey(fb, 1, ref, k));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::EndOfIndex);
    EXPECT_EQ(engine.IsamErrorClass(), 1);
    // After the end, next starts at the first entry again and previous at the last.
    ASSERT_TRUE(engine.IsamNextKey(fb, 1, ref, k));
    EXPECT_EQ(k, "01");
    // The position is on the first entry here, so going back fails. That failure leaves the walk
    // before the start, and the next step back begins at the last entry, which the loop below
    // relies on.
    EXPECT_FALSE(engine.IsamPrevKey(fb, 1, ref, k));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::StartOfIndex);
    for (int i = 40; i >= 1; --i) {
        ASSERT_TRUE(engine.IsamPrevKey(fb, 1, ref, k)) << i;
        EXPECT_EQ(k, num(i));
    }
    // After a clear the position is at neither end: next would begin with the first entry,
    // previous begins with the last.
    ASSERT_TRUE(engine.IsamClearKey(fb, 1));
    ASSERT_TRUE(engine.IsamPrevKey(fb, 1, ref, k));
    EXPECT_EQ(k, "40");
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamBTreeTest, ChangeInvalidatesPositionAndWalkResumesFromCallersEntry)
{
    IsamFileBlock* fb = smallIndex("resume", 4, 2);
    addKeys(fb, { 10, 20, 30, 40, 50, 60 });
    QByteArray k = "20";
    int32_t ref = 0;
    ASSERT_TRUE(engine.IsamFindKey(fb, 1, ref, k));
    ASSERT_TRUE(engine.IsamAddKey(fb, 1, 25, "25"));
    // Adding a key can move items between pages, so the remembered path is dropped. The next step
    // searches again from the key and reference passed in, which is why k and ref must still hold
    // the entry last returned: from 20 it arrives at the new 25.
    EXPECT_FALSE(fb->DID[1].pathValid);
    ASSERT_TRUE(engine.IsamNextKey(fb, 1, ref, k));
    EXPECT_EQ(k, "25");
    ASSERT_TRUE(engine.IsamDeleteKey(fb, 1, 25, "25"));
    // The entry the caller stands on was deleted: next and previous still find its neighbours.
    ASSERT_TRUE(engine.IsamNextKey(fb, 1, ref, k));
    EXPECT_EQ(k, "30");
    ASSERT_TRUE(engine.IsamDeleteKey(fb, 1, 30, "30"));
    ASSERT_TRUE(engine.IsamPrevKey(fb, 1, ref, k));
    EXPECT_EQ(k, "20");
    // With neither a valid path nor leave to resume from the caller's entry, a step has no
    // starting point and must report that instead of guessing one.
    fb->DID[1].pathValid = false;
    fb->DID[1].resumeFromCaller = false;
    EXPECT_FALSE(engine.IsamNextKey(fb, 1, ref, k));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::NextNoPosition);
    EXPECT_FALSE(engine.IsamPrevKey(fb, 1, ref, k));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::PrevNoPosition);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamBTreeTest, SearchesAndDifferentKeys)
{
    IsamFileBlock* fb = createAndOpen("diff", 24, { { 2, true } });
    // The key bytes compare as unsigned values, so the key of two 0xff bytes sorts behind "B" and
    // is the largest entry.
    for (auto [key, ref] : std::vector<std::pair<QByteArray, int>> {
             { "AB", 1 }, { "AB", 2 }, { "AC", 3 }, { "B", 4 }, { QByteArray("\xff\xff", 2), 5 } })
        ASSERT_TRUE(engine.IsamAddKey(fb, 1, ref, key));
    // A plain search returns the first entry at or above the key. The different-key calls skip
    // duplicates: next from AB passes both of its entries and lands on AC, while previous from AC
    // lands on the last duplicate, AB with 2. A search by key and reference beyond the last entry
    // does not fail but returns that last entry, so reference 9 yields 5.
    struct Case
    {
        const char* what;
        int op; // 0 search, 1 next diff, 2 prev diff, 3 search key and ref
        QByteArray key;
        int32_t ref;
        bool ok;
        QByteArray outKey;
        int32_t outRef;
        int32_t error;
    } cases[] = {
        { "search exact", 0, "AB", 0, true, "AB", 1, 0 },
        { "search between", 0, "AA", 0, true, "AB", 1, 0 },
        { "search prefix", 0, "A", 0, true, "AB", 1, 0 },
        { "search past all", 0, QByteArray("\xff\xff\x01", 3), 0, false, {}, 0, IsamErr::SearchNotFound },
        { "next diff from AB searches AC", 1, "AB", 0, true, "AC", 3, 0 },
        { "next diff of a short key", 1, "A", 0, true, "AB", 1, 0 },
        { "next diff of the largest key", 1, QByteArray("\xff\xff", 2), 0, false, {}, 0, IsamErr::NoNextDiffKey },
        { "prev diff", 2, "AC", 0, true, "AB", 2, 0 },
        { "prev diff of the first", 2, "AB", 0, false, {}, 0, IsamErr::NoPrevDiffKey },
        { "search key and ref between", 3, "AB", 2, true, "AB", 2, 0 },
        { "search key and ref past all", 3, QByteArray("\xff\xff", 2), 9, true, QByteArray("\xff\xff", 2), 5, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Key and reference are both input and output, so each case works on fresh copies. Their
        // values after a failed call are not checked.
        QByteArray k = c.key;
        int32_t ref = c.ref;
        bool ok = false;
        switch (c.op) {
        case 0: ok = engine.IsamSearchKey(fb, 1, ref, k); break;
        case 1: ok = engine.IsamNextDiffKey(fb, 1, ref, k); break;
        case 2: ok = engine.IsamPrevDiffKey(fb, 1, ref, k); break;
        default: ok = engine.IsamSearchKeyAndRef(fb, 1, ref, k); break;
        }
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(engine.IsamErrorNr(), c.error);
        if (c.ok) {
            EXPECT_EQ(k, c.outKey);
            EXPECT_EQ(ref, c.outRef);
        }
    }
    // A failed next-different-key resets the position: next yields the first entry.
    QByteArray k("\xff\xff", 2);
    int32_t ref = 0;
    EXPECT_FALSE(engine.IsamNextDiffKey(fb, 1, ref, k));
    ASSERT_TRUE(engine.IsamNextKey(fb, 1, ref, k));
    EXPECT_EQ(k, "AB");
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamBTreeTest, ApproximatePositions)
{
    IsamFileBlock* fb = createAndOpen("appr", 24, { { 3, false } });
    uint16_t pos = 0;
    QByteArray k;
    int32_t ref = 0;
    // The empty index is tried first, since both directions have their own error for it; the scale
    // errors further down need entries to be present.
    EXPECT_FALSE(engine.IsamGetApprRelPos(fb, 1, pos, 100, "001", 0));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ApprPosEmpty);
    EXPECT_FALSE(engine.IsamGetApprKeyAndRef(fb, 1, 0, 100, k, ref));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ApprKeyEmpty);
    for (int i = 1; i <= 20; ++i)
        ASSERT_TRUE(engine.IsamAddKey(fb, 1, i, num(i, 3)));
    EXPECT_FALSE(engine.IsamGetApprRelPos(fb, 1, pos, 0, "001", 0));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ApprPosScale);
    EXPECT_FALSE(engine.IsamGetApprKeyAndRef(fb, 1, 101, 100, k, ref));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ApprKeyScale);
    // "000" sorts before the first entry and so gets position 0, although it is not in the index.
    ASSERT_TRUE(engine.IsamGetApprRelPos(fb, 1, pos, 100, "000", 0));
    EXPECT_EQ(pos, 0);
    for (int p : { 1, 7, 20 }) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(engine.IsamGetApprRelPos(fb, 1, pos, 100, num(p, 3), 0));
        // With scale 100 and 20 entries the factor is (100 + 1) / (20 + 1), rounded down: entry 1
        // gives 101 / 21 = 4, entry 7 gives 33 and entry 20 gives 96.
        EXPECT_EQ(pos, p * 101 / 21);
    }
    // The way back treats the ends specially: position 0 succeeds with an empty key and reference
    // 0, and the full scale gives the last entry.
    ASSERT_TRUE(engine.IsamGetApprKeyAndRef(fb, 1, 0, 100, k, ref));
    EXPECT_TRUE(k.isEmpty());
    EXPECT_EQ(ref, 0);
    ASSERT_TRUE(engine.IsamGetApprKeyAndRef(fb, 1, 100, 100, k, ref));
    EXPECT_EQ(k, "020");
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamBTreeTest, DeleteAllKeysEmptiesTheIndex)
{
    IsamFileBlock* fb = smallIndex("all", 4, 2);
    // Seven keys take three pages, so the root in page 1 further down shows that the numbering
    // started again; otherwise the new root would have another number.
    addKeys(fb, { 1, 2, 3, 4, 5, 6, 7 });
    ASSERT_TRUE(engine.IsamDeleteAllKeys(fb, 1));
    EXPECT_EQ(engine.IsamUsedKeys(fb, 1), 0);
    QByteArray k;
    int32_t ref = 0;
    ASSERT_TRUE(engine.IsamClearKey(fb, 1));
    EXPECT_FALSE(engine.IsamNextKey(fb, 1, ref, k));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::EndOfIndex);
    addKeys(fb, { 9 });
    EXPECT_EQ(fb->DID[1].root, 1); // page numbers start again at 1
    EXPECT_EQ(treeKeys(fb), (std::vector<QByteArray> { "09" }));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

// Random adds and deletes against a model; the tree on disk is checked after every batch, and the
// whole index again after closing and opening.
TEST_F(IsamBTreeTest, RandomSequencesMatchTheModel)
{
    // Page sizes with an even and an odd number of items, and the engine's own 62. The operation
    // counts are multiples of 500, so the last batch check sees the final state.
    struct Case
    {
        int p;
        int keyRange;
        int ops;
    } cases[] = { { 4, 300, 3000 }, { 5, 300, 3000 }, { 62, 5000, 8000 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        IsamFileBlock* fb = smallIndex("rnd", c.p, 4, true);
        // A fixed seed per page size makes a failing sequence repeatable.
        std::mt19937 rng(20261214u + uint32_t(c.p));
        // Pairs in the set sort by key and then by reference, the same order as an index with
        // duplicates, so the model can be walked side by side with it.
        std::set<std::pair<QByteArray, int32_t>> model;
        for (int i = 0; i < c.ops; ++i) {
            const int n = int(rng() % uint32_t(c.keyRange));
            // Each n gives its own pair, with three references to a key: 6, 7 and 8 become "0002"
            // with 1, 2 and 3. Repeated values of n try adding existing entries and deleting
            // absent ones, which the engine must refuse just as the model does.
            const QByteArray key = num(n / 3, 4);
            const int32_t ref = n % 3 + 1;
            // About two operations in three are adds, so the tree fills up while deletes still
            // cause merges and borrowing.
            if (rng() % 3 != 0) {
                const bool fresh = model.insert({ key, ref }).second;
                EXPECT_EQ(engine.IsamAddKey(fb, 1, ref, key), fresh);
            } else {
                const bool had = model.erase({ key, ref }) > 0;
                EXPECT_EQ(engine.IsamDeleteKey(fb, 1, ref, key), had);
            }
            if (i % 500 == 499) {
                std::vector<QByteArray> expected;
                for (const auto& e : model)
                    expected.push_back(e.first);
                ASSERT_EQ(treeKeys(fb), expected);
                // A failed ASSERT inside checkTree leaves only that helper, so the test has to ask
                // for it here to stop.
                if (HasFatalFailure())
                    return;
            }
        }
        ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
        ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("rnd"), false));
        // The count now comes from the reopened index, so it shows that the header was stored.
        EXPECT_EQ(engine.IsamUsedKeys(fb, 1), int(model.size()));
        QByteArray k;
        int32_t ref = 0;
        ASSERT_TRUE(engine.IsamClearKey(fb, 1));
        for (const auto& e : model) {
            ASSERT_TRUE(engine.IsamNextKey(fb, 1, ref, k));
            ASSERT_EQ(k, e.first);
            ASSERT_EQ(ref, e.second);
        }
        EXPECT_FALSE(engine.IsamNextKey(fb, 1, ref, k));
        // This loop needs the failed step just before it: having run past the end, the walk turns
        // round at the last entry.
        for (auto it = model.rbegin(); it != model.rend(); ++it) {
            ASSERT_TRUE(engine.IsamPrevKey(fb, 1, ref, k));
            ASSERT_EQ(k, it->first);
            ASSERT_EQ(ref, it->second);
        }
        for (const auto& e : model)
            ASSERT_TRUE(engine.IsamKeyExists(fb, 1, e.second, e.first));
        // Every page is in the tree or on the free list.
        int pages = 0;
        // A std::function is needed because the lambda calls itself. It counts each page reachable
        // from the given one, and a left link of 0 ends the descent at a leaf.
        std::function<void(int32_t)> count = [&](int32_t p) {
            ++pages;
            const DiskPage d = diskPage(ix(fb), pageSize, 0, keyLen, p);
            if (d.left == 0)
                return;
            count(d.left);
            for (const auto& it : d.items)
                count(it.right);
        };
        if (fb->DID[1].root)
            count(fb->DID[1].root);
        // The used count covers tree pages and free pages, so a page lost in a merge or linked
        // twice would upset the sum.
        EXPECT_EQ(pages + fb->DID[1].freeCount, fb->DID[1].used);
        ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    }
}
