// Reorganisation and index rebuild: compaction of fixed and variable-length files, the states a
// stopped run leaves (".SAV" alone, both files), damaged chains, duplicates with and without
// removal, the header check, and faults that must not lose a record.
#include "IsamTestSupport.h"

#include "isam/IsamRebuild.h"

#include <QFileInfo>

namespace {

constexpr int32_t RbLen = 40;

// Key 1: the number at offset 4 (4 bytes), key 2: the text at offset 8 (10 bytes), key 3: the
// number again with a prefix, so each index sees every record.
QByteArray rbKeyOf(const void* rec, uint16_t k)
{
    const char* b = static_cast<const char*>(rec);
    switch (k) {
    case 1:
        return QByteArray(b + 4, 4);
    case 2:
        return QByteArray(b + 8, 10);
    default:
        return "N" + QByteArray(b + 4, 4);
    }
}

QByteArray rbPayload(int32_t nr, int n)
{
    QByteArray b(n, '\0');
    for (int i = 8; i < n; ++i)
        b[i] = char('a' + (i + nr) % 26);
    std::memcpy(b.data() + 4, &nr, 4);
    return b;
}

} // namespace

class IsamRebuildTest : public IsamTest
{
protected:
    QByteArray rec(int32_t nr, const QByteArray& text = "T")
    {
        QByteArray r(RbLen, '\0');
        std::memcpy(r.data() + 4, &nr, 4);
        r.replace(8, text.size(), text);
        return r.left(RbLen);
    }
    std::string base(const std::string& n) const { return path(n); }
    bool exists(const std::string& n, const char* ext) const
    {
        return QFileInfo::exists(QString::fromStdString(path(n) + "." + ext));
    }
    const std::vector<IsamKeyDef> keys3 { { 4, false }, { 10, false }, { 5, true } };
};

TEST_F(IsamRebuildTest, CompactsAFixedFileKeepingTheOrder)
{
    IsamFileBlock* fb = createAndOpen("fest", RbLen, {});
    for (int32_t i = 1; i <= 10; ++i) {
        QByteArray r = rec(i);
        int32_t ref = 0;
        ASSERT_TRUE(engine.IsamAddRec(fb, ref, r.data()));
    }
    ASSERT_TRUE(engine.IsamDeleteRec(fb, 3));
    ASSERT_TRUE(engine.IsamDeleteRec(fb, 7));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));

    IsamRebuild rb(engine);
    ASSERT_TRUE(rb.ReorgDataFile(
        base("fest"), RbLen, RbLen, false, 0, &IsamRebuild::CopyLiveRecord, nullptr, nullptr))
        << engine.IsamErrorNr();
    EXPECT_FALSE(exists("fest", "SAV"));
    const QByteArray dat = readAll(path("fest.DAT"));
    EXPECT_EQ(dat.left(21), Fixture::dataHeader(-1, 0, 8, RbLen, 0, 0));
    ASSERT_EQ(dat.size(), 9 * RbLen);
    const int32_t expected[] = { 1, 2, 4, 5, 6, 8, 9, 10 };
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_EQ(dat.mid(slot * RbLen, RbLen), rec(expected[slot - 1])) << slot;
}

TEST_F(IsamRebuildTest, SaveFileStatesOfAStoppedRun)
{
    IsamFileBlock* fb = createAndOpen("stand", RbLen, {});
    for (int32_t i = 1; i <= 3; ++i) {
        QByteArray r = rec(i);
        int32_t ref = 0;
        ASSERT_TRUE(engine.IsamAddRec(fb, ref, r.data()));
    }
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    const QByteArray dat = readAll(path("stand.DAT"));
    IsamRebuild rb(engine);
    auto reorg = [&] {
        return rb.ReorgDataFile(
            base("stand"), RbLen, RbLen, false, 0, &IsamRebuild::CopyLiveRecord, nullptr, nullptr);
    };

    // Both files: refused, nothing touched.
    writeAll(path("stand.SAV"), "other");
    EXPECT_FALSE(reorg());
    EXPECT_EQ(engine.IsamErrorNr(), 10465);
    EXPECT_EQ(readAll(path("stand.SAV")), QByteArray("other"));
    EXPECT_EQ(readAll(path("stand.DAT")), dat);

    // The save file alone (the run stopped after setting the old file aside): resumed from it.
    QFile::remove(QString::fromStdString(path("stand.DAT")));
    writeAll(path("stand.SAV"), dat);
    EXPECT_TRUE(reorg()) << engine.IsamErrorNr();
    EXPECT_EQ(readAll(path("stand.DAT")), dat);
    EXPECT_FALSE(exists("stand", "SAV"));

    // Neither file.
    QFile::remove(QString::fromStdString(path("stand.DAT")));
    EXPECT_FALSE(reorg());
    EXPECT_EQ(engine.IsamErrorNr(), 10410);
}

TEST_F(IsamRebuildTest, EmptyFileStaysEmptyAndTheIndexWaitsForItsRebuild)
{
    IsamFileBlock* fb = createAndOpen("leer", RbLen, keys3);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    IsamRebuild rb(engine);
    ASSERT_TRUE(rb.ReorgDataFile(
        base("leer"), RbLen, RbLen, false, 0, &IsamRebuild::CopyLiveRecord, nullptr, nullptr));
    EXPECT_EQ(
        readAll(path("leer.DAT")), Fixture::dataFile(Fixture::dataHeader(-1, 0, 0, RbLen, 0, 0), RbLen));
    EXPECT_FALSE(exists("leer", "SAV"));
    EXPECT_FALSE(exists("leer", "IX"));
}

// A rebuild of a file whose copy cannot be completed puts the old data back untouched.
TEST_F(IsamRebuildTest, FaultsDuringTheCopyBringTheOldDataBack)
{
    struct Case
    {
        const char* what;
        int failWrite, failSync;
    };
    const Case cases[] = { { "a write of the new file", 3, 0 }, { "the final flush", 0, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IsamFileBlock* fb = createAndOpen("fehler", RbLen, {});
        for (int32_t i = 1; i <= 1500; ++i) { // more than one window run
            QByteArray r = rec(i);
            int32_t ref = 0;
            ASSERT_TRUE(engine.IsamAddRec(fb, ref, r.data()));
        }
        ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
        const QByteArray before = readAll(path("fehler.DAT"));
        io.failWriteAt = c.failWrite;
        io.failSyncAt = c.failSync;
        IsamRebuild rb(engine);
        EXPECT_FALSE(rb.RebuildFile(base("fehler"), RbLen, 3, keys3, &rbKeyOf));
        EXPECT_NE(engine.IsamErrorNr(), 0);
        io.failWriteAt = io.failSyncAt = 0;
        EXPECT_EQ(readAll(path("fehler.DAT")), before);
        EXPECT_FALSE(exists("fehler", "SAV"));
    }
}

TEST_F(IsamRebuildTest, VariableLengthRecordsAreCopiedWholeAndADamagedChainIsDropped)
{
    const int L = 60;
    IsamFileBlock* fb = createAndOpen("var", L, { { 4, false } });
    std::vector<QByteArray> data;
    std::vector<int32_t> refs;
    const int sizes[] = { 10, 54, 55, 300, 1000, 7, 200 };
    for (int i = 0; i < 7; ++i) {
        data.push_back(rbPayload(i + 1, sizes[i]));
        int32_t ref = 0;
        ASSERT_TRUE(engine.IsamAddVarRec(fb, ref, data.back().data(), uint16_t(data.back().size())));
        refs.push_back(ref);
    }
    ASSERT_TRUE(engine.IsamDeleteVarRec(fb, refs[1]));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    // Record 5's head points past the end of the file.
    QByteArray dat = readAll(path("var.DAT"));
    const int32_t far = 100000;
    std::memcpy(dat.data() + refs[4] * L + L - 4, &far, 4);
    writeAll(path("var.DAT"), dat);

    IsamRebuild rb(engine);
    int calls = 0;
    rb.setProgressHook([&](uint16_t k, int32_t, int32_t, const void*, uint16_t) { calls += k == 0; });
    ASSERT_TRUE(rb.RebuildVarFile(base("var"), L, 1, { { 4, false } }, &rbKeyOf)) << engine.IsamErrorNr();
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(rb.droppedRecords(), 1);
    // The damaged record is not thrown away with the old file.
    EXPECT_EQ(readAll(path("var.SAV")), dat);

    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("var"), false)) << engine.IsamErrorNr();
    EXPECT_EQ(engine.IsamUsedKeys(fb, 1), 5);
    for (int i : { 0, 2, 3, 5, 6 }) {
        SCOPED_TRACE(i);
        int32_t ref = 0;
        ASSERT_TRUE(engine.IsamFindKey(fb, 1, ref, rbKeyOf(data[size_t(i)].constData(), 1)));
        QByteArray out(65520, '\0');
        uint16_t len = 65520;
        ASSERT_TRUE(engine.IsamGetVarRec(fb, ref, out.data(), len));
        EXPECT_EQ(out.left(len), data[size_t(i)]);
    }
    // The sections of every record lie together, head first: the file holds no gaps.
    EXPECT_EQ(engine.IsamFreeRecs(fb), 0);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamRebuildTest, DuplicatesAreLoggedAndRemovedOrKept)
{
    for (const bool remove : { true, false }) {
        SCOPED_TRACE(remove);
        IsamFileBlock* fb = createAndOpen("dup", RbLen, { { 4, false }, { 10, true }, { 5, true } });
        for (int32_t i = 1; i <= 3; ++i) {
            QByteArray r = rec(i, i == 1 ? "ZWEI" : i == 2 ? "EINS" : "ZWEI");
            int32_t ref = 0;
            ASSERT_TRUE(engine.IsamAddRec(fb, ref, r.data()));
        }
        ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
        QFile::remove(QString::fromStdString(path("dup.IX")));

        IsamRebuild rb(engine);
        bool logOpened = false;
        ASSERT_TRUE(
            rb.RebuildIndexes(base("dup"), 3, keys3, false, &rbKeyOf, remove, logOpened, nullptr, nullptr))
            << engine.IsamErrorNr();
        EXPECT_TRUE(logOpened);
        const QByteArray log = readAll(path("dup.MSG"));
        QByteArray expected = "Key:<" + rec(3, "ZWEI").mid(8, 10) + "> KeyNr: 2 Ref: 3 not added\r\n";
        if (remove)
            expected += "Data record deleted - Dump follows\r\n" + rec(3, "ZWEI") + "\r\n\r\n";
        EXPECT_EQ(log, expected);

        ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("dup"), false)) << engine.IsamErrorNr();
        EXPECT_EQ(engine.IsamUsedRecs(fb), remove ? 2 : 3);
        EXPECT_EQ(engine.IsamUsedKeys(fb, 1), remove ? 2 : 3);
        EXPECT_EQ(engine.IsamUsedKeys(fb, 2), 2);
        EXPECT_EQ(engine.IsamUsedKeys(fb, 3), remove ? 2 : 3);
        int32_t ref = 0;
        EXPECT_EQ(engine.IsamFindKey(fb, 3, ref, rbKeyOf(rec(3).constData(), 3)), !remove);
        ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
        QFile::remove(QString::fromStdString(path("dup.MSG")));
    }
}

TEST_F(IsamRebuildTest, IndexRebuildRefusesADataFileThatDoesNotFitItsHeader)
{
    IsamFileBlock* fb = createAndOpen("kopf", RbLen, keys3);
    for (int32_t i = 1; i <= 3; ++i) {
        QByteArray r = rec(i, QByteArray::number(i));
        int32_t ref = 0;
        ASSERT_TRUE(engine.IsamAddRec(fb, ref, r.data()));
        ASSERT_TRUE(engine.IsamAddKey(fb, 1, ref, rbKeyOf(r.constData(), 1)));
    }
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    const QByteArray dat = readAll(path("kopf.DAT"));
    const QByteArray ix = readAll(path("kopf.IX"));
    struct Case
    {
        const char* what;
        QByteArray file;
    };
    QByteArray liveHead = dat;
    liveHead.replace(0, 8, Bytes().i32(2).i32(1).b); // names live record 2 as free
    const Case cases[]
        = { { "one byte too long", dat + QByteArray(1, 'x') }, { "head names a live record", liveHead },
              { "used slots off", dat.left(8) + Bytes().i32(7).b + dat.mid(12) } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(path("kopf.DAT"), c.file);
        IsamRebuild rb(engine);
        bool logOpened = false;
        EXPECT_FALSE(
            rb.RebuildIndexes(base("kopf"), 3, keys3, false, &rbKeyOf, true, logOpened, nullptr, nullptr));
        EXPECT_EQ(engine.IsamErrorNr(), 10215);
        EXPECT_EQ(readAll(path("kopf.IX")), ix);
        EXPECT_EQ(readAll(path("kopf.DAT")), c.file);
    }
}
