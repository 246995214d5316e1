// Memory mode: an open block served from a copy in memory, read-only, and back to its files.
#include "IFDriverTestSupport.h"
#include "IsamTestSupport.h"

#include <QFile>

TEST_F(IsamTest, MemoryModeServesReadsFromTheCopyAndRefusesWrites)
{
    IsamFileBlock* fb = createAndOpen("mem", 30, { { 6, false } });
    ASSERT_NE(fb, nullptr);
    QByteArray r = record(30, "first");
    int32_t ref = 0;
    ASSERT_TRUE(engine.IsamAddRec(fb, ref, r.data()));
    ASSERT_TRUE(engine.IsamAddKey(fb, 1, ref, "first"));

    // The changes still in buffers reach the copy.
    ASSERT_TRUE(engine.IsamSwitchToMemory(fb));
    EXPECT_TRUE(fb->DatF.inMemory());
    EXPECT_TRUE(fb->IndF.inMemory());
    {
        // Whatever happens to the file now, the copy answers.
        QFile f(QString::fromStdString(path("mem.DAT")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(30 + 4);
        f.write("XXXXX");
    }
    QByteArray buf(30, '\0');
    ASSERT_TRUE(engine.IsamGetRec(fb, 1, buf.data()));
    EXPECT_EQ(buf.mid(4, 5), QByteArray("first"));
    int32_t found = 0;
    EXPECT_TRUE(engine.IsamFindKey(fb, 1, found, "first"));
    EXPECT_EQ(found, 1);

    const QByteArray datBefore = readAll(path("mem.DAT"));
    const QByteArray ixBefore = readAll(path("mem.IX"));
    QByteArray second = record(30, "second");
    struct Write
    {
        const char* what;
        std::function<bool()> call;
    };
    const Write writes[] = {
        { "add", [&] { return engine.IsamAddRec(fb, ref, second.data()); } },
        { "put", [&] { return engine.IsamPutRec(fb, 1, second.data()); } },
        { "delete", [&] { return engine.IsamDeleteRec(fb, 1); } },
        { "add key", [&] { return engine.IsamAddKey(fb, 1, 1, "second"); } },
        { "delete key", [&] { return engine.IsamDeleteKey(fb, 1, 1, "first"); } },
        { "delete all keys", [&] { return engine.IsamDeleteAllKeys(fb, 1); } },
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        EXPECT_FALSE(w.call());
        EXPECT_EQ(engine.IsamErrorNr(), IsamErr::ReadOnlyBlock);
    }
    EXPECT_EQ(readAll(path("mem.DAT")), datBefore);
    EXPECT_EQ(readAll(path("mem.IX")), ixBefore);

    // Back in file mode the file answers again and takes changes.
    ASSERT_TRUE(engine.IsamSwitchToFile(fb));
    ASSERT_TRUE(engine.IsamGetRec(fb, 1, buf.data()));
    EXPECT_EQ(buf.mid(4, 5), QByteArray("XXXXX"));
    EXPECT_TRUE(engine.IsamAddRec(fb, ref, second.data()));
    EXPECT_TRUE(engine.IsamCloseFileBlock(fb));

    // Opening into memory gives the same read-only copy.
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("mem"), false, false, false, false, true));
    EXPECT_TRUE(fb->DatF.inMemory());
    EXPECT_EQ(engine.IsamUsedRecs(fb), 2);
    EXPECT_FALSE(engine.IsamDeleteRec(fb, 2));
    EXPECT_TRUE(engine.IsamCloseFileBlock(fb));
}

using IFDMemoryMode = DriverTest;

TEST_F(IFDMemoryMode, SwitchRefusesChangesAndGivesBackTheNetworkFlag)
{
    IFDriver* d = makeDriver("SPEICHER", true);
    ASSERT_TRUE(add(d, 1, "A"));
    ASSERT_TRUE(add(d, 2, "B"));

    const bool altnet = d->WechselZuMem();
    EXPECT_TRUE(altnet);
    EXPECT_FALSE(d->IsNet());
    EXPECT_EQ(MaxErrorClass, 0);
    d->IFDFindRec(1, IFDIntToKeyBytes(2));
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(work(d).call(), QByteArray("B"));

    EXPECT_THROW(add(d, 3, "C"), EDBError);
    EXPECT_EQ(firstError(), 28767);
    d->IFDFindRec(1, IFDIntToKeyBytes(1));
    ASSERT_EQ(MaxErrorClass, 0);
    auto* b = static_cast<uint8_t*>(d->IFDGetWorkBufferAddress());
    b[8] = 'Z';
    EXPECT_THROW(d->IFDChangeRec(), EDBError);
    EXPECT_THROW(d->IFDDeleteRec(IPNone), EDBError);

    // Closed and opened again while in memory mode, the file comes back as a memory copy.
    d->IFDCloseFile();
    EXPECT_EQ(d->IFDUsedRecs(), 2);
    EXPECT_THROW(add(d, 3, "C"), EDBError);

    d->WechselZuFile(altnet, true);
    EXPECT_TRUE(d->IsNet());
    EXPECT_TRUE(add(d, 3, "C"));
    EXPECT_EQ(d->IFDUsedRecs(), 3);
    d->IFDFindRec(1, IFDIntToKeyBytes(1));
    EXPECT_EQ(work(d).call(), QByteArray("A"));
}
