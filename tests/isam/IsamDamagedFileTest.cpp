// Damaged and truncated files: the error numbers of the open checks, damage found while reading
// pages, and a few hundred mutated files through the open and read paths without a crash.
#include "IsamTestSupport.h"

#include <random>

namespace {

// A consistent two-key table built by the fixture generator: RecLen 30, key 1 of length 4 (page
// size 812), key 2 of length 2 with duplicates (page size 688), three records, and a two-level
// tree of P = 4 in key 1 so that child links are on disk.
struct Table
{
    QByteArray dat;
    QByteArray ix;
};

// The sizes follow the page layout: 6 bytes come first (a 2-byte item count and the 4-byte
// leftmost child), then each item takes 9 bytes plus the key length (4-byte reference, 4-byte
// child, 1 length byte). The sums in the next lines must match this layout, because the tests
// below compute byte offsets from it.
constexpr int Rl = 30;
constexpr int S1 = 6 + 4 * (4 + 9); // 58: key 1 with P = 4
// The form 62 * 2 + 564 is the same rule for 62 items of length 2: 62 * (2 + 9) + 6 = 688.
constexpr int S2 = 62 * 2 + 564;    // 688
// A block holds one page of each key, here 58 + 688 = 746 bytes. Page n of key 1 starts at n * 746
// and page n of key 2 starts 58 bytes later.
constexpr int BlockLen = S1 + S2;

// Returns a new copy by value on each call, so a test can damage its table without spoiling the
// next case.
Table goodTable()
{
    Table t;
    std::vector<QByteArray> recs;
    for (int i = 1; i <= 5; ++i)
        recs.push_back(Bytes().i32(0).raw("rec" + QByteArray::number(i)).b);
    // The header fields the tests overwrite lie at offset 8 (used slots, 5), 12 (record length,
    // 30), 16 (number of keys, 2) and 20 (the buffered flag, 0).
    t.dat = Fixture::dataFile(Fixture::dataHeader(-1, 0, 5, Rl, 2, 0), Rl, recs);
    Fixture::IndexHeader h1;
    h1.pageSize = S1;
    h1.items = 4;
    h1.used = 3;
    // The root is the last page, 3, and pages 1 and 2 are its leaves, so a walk has to follow
    // child links and cannot just read pages in file order.
    h1.root = 3;
    h1.entries = 5;
    Fixture::IndexHeader h2;
    h2.pageSize = S2;
    h2.used = 1;
    h2.root = 1;
    h2.dups = 1;
    h2.entries = 5;
    // Block 0: headers. Block n: page n of key 1, then page n of key 2.
    t.ix = h1.bytes().leftJustified(S1, '\0') + h2.bytes().leftJustified(S2, '\0');
    t.ix += Fixture::page(0, { { 1, 0, "A001" }, { 2, 0, "A002" } }, 4, S1);
    // Equal keys are stored in ascending order of reference, which is why a search for "y" must
    // give record 3 and not 4.
    t.ix += Fixture::page(0, { { 1, 0, "x" }, { 2, 0, "x" }, { 3, 0, "y" }, { 4, 0, "y" }, { 5, 0, "z" } }, 2, S2);
    t.ix += Fixture::page(0, { { 4, 0, "A004" }, { 5, 0, "A005" } }, 4, S1);
    // Key 2 has only one page, but blocks 2 and 3 still need its 688 bytes as filler. Without them
    // page 3 of key 1 would not start at 3 * BlockLen.
    t.ix += QByteArray(S2, '\0');
    // The leftmost child is page 1 and the child after A003 is page 2, so the key order is A001,
    // A002, A003, A004, A005.
    t.ix += Fixture::page(1, { { 3, 2, "A003" } }, 4, S1);
    t.ix += QByteArray(S2, '\0');
    return t;
}

} // namespace

class IsamDamagedFileTest : public IsamTest
{
protected:
    void write(const Table& t)
    {
        writeAll(path("t.DAT"), t.dat);
        writeAll(path("t.IX"), t.ix);
    }
    // Everything a reader does with a table: counts, every record, both indexes both ways.
    void readEverything(IsamFileBlock* fb)
    {
        // The caller's record buffer holds the file's own record length.
        QByteArray rec(engine.IsamDatRecordSize(fb), '\0');
        // A damaged header can claim any number of records, so the loop is capped at 50. The
        // results of the reads are ignored here, since the point is that the calls return at all.
        const int32_t len = std::min(engine.IsamFileLen(fb), 50);
        for (int32_t r = 0; r <= len; ++r)
            engine.IsamGetRec(fb, r, rec.data());
        QByteArray var(2000, '\0');
        for (int32_t r = 1; r <= 6; ++r) {
            // The length is set again for each record, so a call never starts with more than the
            // 2000 bytes the buffer holds.
            uint16_t l = 2000;
            engine.IsamGetVarRec(fb, r, var.data(), l);
        }
        for (int key = 1; key <= fb->NrOfKeys; ++key) {
            engine.IsamUsedKeys(fb, key);
            QByteArray k;
            int32_t ref = 0;
            engine.IsamClearKey(fb, key);
            // The intact table has five entries per key, so 20 steps are enough, and the limit
            // also ends the walk if damaged links lead round in a circle.
            for (int i = 0; i < 20 && engine.IsamNextKey(fb, key, ref, k); ++i) {
            }
            // The position is cleared again so that the backward walk starts afresh and not from
            // where the forward walk stopped.
            engine.IsamClearKey(fb, key);
            for (int i = 0; i < 20 && engine.IsamPrevKey(fb, key, ref, k); ++i) {
            }
            k = "A003";
            engine.IsamFindKey(fb, key, ref, k);
            k = "A";
            engine.IsamSearchKey(fb, key, ref, k);
            uint16_t pos = 0;
            engine.IsamGetApprRelPos(fb, key, pos, 100, "A004", 0);
            engine.IsamGetApprKeyAndRef(fb, key, 50, 100, k, ref);
            engine.IsamKeyExists(fb, key, 0, "y");
        }
    }
    // Writes through every path as well: adds, key changes and deletes.
    void writeSome(IsamFileBlock* fb)
    {
        QByteArray rec(engine.IsamDatRecordSize(fb), '\0');
        int32_t ref = 0;
        engine.IsamAddRec(fb, ref, rec.data());
        engine.IsamDeleteRec(fb, 2);
        for (int key = 1; key <= fb->NrOfKeys; ++key) {
            // Reference 9 has no record behind it in the fixture; keys are added and deleted here
            // independently of the records.
            engine.IsamAddKey(fb, key, 9, "A0");
            engine.IsamDeleteKey(fb, key, 1, "A001");
            // In the intact tree A003 sits in the root between two children, so its deletion takes
            // another path than that of A001, which sits in a leaf. Key 2 contains neither of
            // them.
            engine.IsamDeleteKey(fb, key, 3, "A003");
        }
        // With 300 bytes the data is longer than the 30-byte record, so it cannot fit into a
        // single one.
        QByteArray var(300, 'v');
        engine.IsamAddVarRec(fb, ref, var.data(), 300);
    }
};

// The baseline for the tests below: unless the undamaged table opens and reads correctly, an error
// after a mutation proves nothing.
TEST_F(IsamDamagedFileTest, GoodFixtureReadsAsWritten)
{
    write(goodTable());
    IsamFileBlock* fb = nullptr;
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("t"), false)) << engine.IsamErrorNr();
    EXPECT_EQ(fb->BlockLen, BlockLen);
    // The value is that of the larger index: key 1 uses 3 pages and key 2 only 1.
    EXPECT_EQ(fb->MaxPages, 3);
    // The key length follows from page size and items per page: (58 - 6) / 4 - 9 = 4 for key 1 and
    // (688 - 6) / 62 - 9 = 2 for key 2.
    EXPECT_EQ(fb->DID[1].keyLen, 4);
    EXPECT_EQ(fb->DID[2].keyLen, 2);
    QByteArray k;
    int32_t ref = 0;
    std::vector<int32_t> refs;
    ASSERT_TRUE(engine.IsamClearKey(fb, 1));
    while (engine.IsamNextKey(fb, 1, ref, k))
        refs.push_back(ref);
    EXPECT_EQ(refs, (std::vector<int32_t> { 1, 2, 3, 4, 5 }));
    ASSERT_TRUE(engine.IsamFindKey(fb, 2, ref, "y"));
    EXPECT_EQ(ref, 3);
    QByteArray rec(Rl, '\0');
    ASSERT_TRUE(engine.IsamGetRec(fb, 4, rec.data()));
    EXPECT_EQ(rec.mid(4, 4), QByteArray("rec4"));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    // A clean close of an unchanged block rewrites the same bytes.
    EXPECT_EQ(readAll(path("t.DAT")), goodTable().dat);
    EXPECT_EQ(readAll(path("t.IX")), goodTable().ix);
}

TEST_F(IsamDamagedFileTest, OpenChecksGiveTheirErrorNumbers)
{
    // Each case patches one field. With P = 4, a page size of 3000 gives 2994 / 4, which is not
    // whole; 42 gives 36 / 4 - 9 = 0 and 246 gives 240 / 4 - 9 = 51, both outside the allowed key
    // lengths. Root 4 is refused because only 3 pages are in use.
    struct Case
    {
        const char* what;
        bool inIndex;
        // In the index file, offsets count from the start of a key's header: 12 is the page size,
        // 16 the root and 26 the items per page. The header of key 2 starts at S1, after the
        // padded header of key 1.
        int offset;
        QByteArray bytes;
        int32_t error;
    } cases[] = {
        { "111 keys", false, 16, Bytes().i32(111).b, IsamErr::TooManyKeysOpen },
        { "buffered flag set", false, 20, Bytes().u8(1).b, IsamErr::IndexUnusable },
        { "63 items per page", true, 26, Bytes().w16(63).b, IsamErr::TooManyItems },
        { "page size of no whole key length", true, 12, Bytes().i32(3000).b, IsamErr::BadPageSize },
        { "key length 0", true, 12, Bytes().i32(6 + 4 * 9).b, IsamErr::BadKeyLen },
        { "key length 51", true, 12, Bytes().i32(6 + 4 * 60).b, IsamErr::BadKeyLen },
        { "page size overflowing 32 bits", true, 12, Bytes().i32(0x7FFFFFFF).b, IsamErr::BadPageSize },
        { "second index damaged", true, S1 + 26, Bytes().w16(100).b, IsamErr::TooManyItems },
        { "record length 20", false, 12, Bytes().i32(20).b, IsamErr::ShortRead },
        { "negative record length", false, 12, Bytes().i32(-30).b, IsamErr::ShortRead },
        { "root beyond the used pages", true, 16, Bytes().i32(4).b, IsamErr::ShortRead },
        { "negative used slots", false, 8, Bytes().i32(-1).b, IsamErr::ShortRead },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t = goodTable();
        (c.inIndex ? t.ix : t.dat).replace(c.offset, c.bytes.size(), c.bytes);
        write(t);
        IsamFileBlock* fb = nullptr;
        EXPECT_FALSE(engine.IsamOpenFileBlock(fb, path("t"), true));
        EXPECT_EQ(engine.IsamErrorNr(), c.error);
        // A refused open must leave no trace: the caller's pointer stays null and the engine keeps
        // no half-opened block in its list.
        EXPECT_EQ(fb, nullptr);
        EXPECT_TRUE(engine.openBlocks().empty());
    }
}

TEST_F(IsamDamagedFileTest, StoredZeroItemsPerPageMeansSixtyTwo)
{
    Table t = goodTable();
    // Key 2 stores 0 items per page; its page size 688 is right for 62 items of length 2.
    t.ix.replace(S1 + 26, 2, Bytes().w16(0).b);
    write(t);
    IsamFileBlock* fb = nullptr;
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("t"), true));
    // The block in memory must hold 62 and not the stored 0. Key 1 could not serve for this test,
    // as its 52 bytes of items have no room for 62.
    EXPECT_EQ(fb->DID[2].itemsPerPage, 62);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamDamagedFileTest, MissingAndTruncatedFiles)
{
    Table t = goodTable();
    // The cuts fall inside a header: 10 bytes are less than the 21 of the data header, 20 bytes
    // end within the first index header, and S1 + 10 keeps the first one whole but cuts the
    // second.
    struct Case
    {
        const char* what;
        QByteArray dat;
        QByteArray ix;
        // Tells a missing index file from an empty one; when it is false, no index is written at
        // all.
        bool writeIx;
        int32_t error;
    } cases[] = {
        { "index missing", t.dat, {}, false, IsamErr::IndexUnusable },
        { "data file of 10 bytes", t.dat.left(10), t.ix, true, IsamErr::ShortRead },
        { "index without headers", t.dat, t.ix.left(20), true, IsamErr::ShortRead },
        { "second header cut", t.dat, t.ix.left(S1 + 10), true, IsamErr::ShortRead },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the index left by the previous case, so the missing-index case holds wherever it
        // stands in the list.
        QFile::remove(QString::fromStdString(path("t.IX")));
        writeAll(path("t.DAT"), c.dat);
        if (c.writeIx)
            writeAll(path("t.IX"), c.ix);
        IsamFileBlock* fb = nullptr;
        EXPECT_FALSE(engine.IsamOpenFileBlock(fb, path("t"), true));
        EXPECT_EQ(engine.IsamErrorNr(), c.error);
    }
    IsamFileBlock* fb = nullptr;
    EXPECT_FALSE(engine.IsamOpenFileBlock(fb, path("none"), true));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::FileNotFound);
    // A missing file in an existing folder and a missing folder have different error numbers.
    EXPECT_FALSE(engine.IsamOpenFileBlock(fb, path("nodir/none"), true));
    EXPECT_EQ(engine.IsamErrorNr(), IsamErr::PathNotFound);
}

TEST_F(IsamDamagedFileTest, DamagedPagesAreReportedNotFollowed)
{
    // Page numbers start at 1 because block 0 holds the headers, so page 1 of key 1 lies at 746
    // and the root, page 3, at 2238.
    const int page1 = BlockLen;
    const int page3 = 3 * BlockLen;
    // Within a page, +0 is the item count, +2 the leftmost child, and the first item starts at +6
    // with its reference, its child at +4 and its length byte at +8. Writing 3 at page3 + 2 makes
    // the root its own child.
    struct Case
    {
        const char* what;
        int offset;
        QByteArray bytes;
    } cases[] = {
        { "item count above P", page1, Bytes().w16(5).b },
        { "key longer than the key length", page1 + 6 + 8, Bytes().u8(5).b },
        { "child beyond the used pages", page3 + 6 + 4, Bytes().i32(7).b },
        { "negative child", page3 + 2, Bytes().i32(-3).b },
        { "child pointing back at the root", page3 + 2, Bytes().i32(3).b },
        { "index file cut inside a page", -1, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t = goodTable();
        // A negative offset stands for truncation: only 10 of the root page's 58 bytes remain.
        if (c.offset < 0)
            t.ix = t.ix.left(page3 + 10);
        else
            t.ix.replace(c.offset, c.bytes.size(), c.bytes);
        write(t);
        IsamFileBlock* fb = nullptr;
        // The open must succeed, since these cases leave the headers intact and the damage shows
        // only when a page is read.
        ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("t"), false)) << engine.IsamErrorNr();
        QByteArray k;
        int32_t ref = 0;
        bool walked = engine.IsamClearKey(fb, 1);
        int steps = 0;
        // An intact tree would need 6 steps, five keys and the failing call at the end. Reaching
        // 50 would mean the walk follows a loop.
        while (walked && steps < 50) {
            walked = engine.IsamNextKey(fb, 1, ref, k);
            ++steps;
        }
        EXPECT_LT(steps, 50);
        // The walk also stops with false at the normal end of the keys, so the error number is
        // what proves that the damage was noticed.
        EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ShortRead);
        EXPECT_EQ(engine.IsamErrorClass(), 4);
        engine.IsamCloseFileBlock(fb);
    }
}

TEST_F(IsamDamagedFileTest, MutatedFilesNeverCrash)
{
    const Table good = goodTable();
    // The fixed seed gives the same 400 mutations on each run, so a failing round can be repeated.
    // The raw values are reduced with % because the standard fixes the generator's output but not
    // that of its distributions.
    std::mt19937 rng(5150u);
    int opened = 0;
    for (int round = 0; round < 400; ++round) {
        Table t = good;
        // Every third round damages the data file, the others the index. As the open mode
        // alternates with every second round, both files are tried read-only and writable.
        QByteArray& target = (round % 3 == 0) ? t.dat : t.ix;
        // Kind 0 writes a random byte, 1 flips a single bit, 2 writes 0xFF, and 3 cuts the file.
        const int kind = int(rng() % 4);
        if (kind == 3) {
            // The new length is between 0 and size - 1, so at least one byte is lost and the file
            // may end up empty.
            target.truncate(int(rng() % uint32_t(target.size())));
        } else {
            const int flips = 1 + int(rng() % 8);
            for (int i = 0; i < flips; ++i) {
                const int pos = int(rng() % uint32_t(target.size()));
                if (kind == 0)
                    target[pos] = char(rng() & 0xFF);
                else if (kind == 1)
                    target[pos] = char(uint8_t(target[pos]) ^ (1u << (rng() % 8)));
                else
                    target[pos] = char(0xFF);
            }
        }
        write(t);
        IsamFileBlock* fb = nullptr;
        if (!engine.IsamOpenFileBlock(fb, path("t"), round % 2 == 0)) {
            // A refused open is a valid result, but it must give a reason.
            EXPECT_NE(engine.IsamErrorNr(), 0);
            continue;
        }
        ++opened;
        readEverything(fb);
        if (!fb->ReadOnlyFB)
            writeSome(fb);
        if (!engine.IsamCloseFileBlock(fb)) {
            // A block whose pages cannot be written is dropped by closing everything.
            engine.IsamCloseAllFileBlocks();
        }
        // The next round overwrites the same two files, so no block may still be open on them.
        ASSERT_TRUE(engine.openBlocks().empty());
    }
    // Without this floor the test would also pass if every open were refused and no page were ever
    // read.
    EXPECT_GT(opened, 100); // most mutations leave a file that opens and is read through
}
