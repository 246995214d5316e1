// The before-image journal: a change that fails at any write is rolled back to the state before
// it, a change cut off by the end of the process is rolled back at the next open, a successful
// change leaves a clean journal, and a journal that is not one is refused.
#include "CrashingFileIo.h"
#include "IsamTestSupport.h"

#include "isam/IsamJournal.h"

namespace {

constexpr int32_t JLen = 32;
const std::vector<IsamKeyDef> jKeys { { 6, false }, { 3, true } };

QByteArray jKey(int i)
{
    return QByteArray::number(100000 + i);
}

} // namespace

class IsamJournalTest : public IsamTest
{
protected:
    // A table with records, deleted slots on the free list and trees several levels deep.
    // Extra entries "555" fill index 2 up to the point where the next one splits a page.
    void build()
    {
        buildWith(0);
        IsamFileBlock* fb = open();
        ASSERT_NE(fb, nullptr);
        const int32_t pages = fb->DID[2].used;
        int extra = 0;
        while (fb->DID[2].used == pages && extra < 500)
            ASSERT_TRUE(engine.IsamAddKey(fb, 2, 1000 + extra++, "555"));
        ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
        buildWith(extra - 1);
    }
    void buildWith(int extra)
    {
        ASSERT_TRUE(engine.IsamCreateFileBlock(path("jour"), JLen, 2, jKeys));
        IsamFileBlock* fb = open();
        ASSERT_NE(fb, nullptr);
        for (int i = 1; i <= 300; ++i)
            addRecord(fb, i);
        for (int32_t r : { 20, 40, 60 }) {
            ASSERT_TRUE(engine.IsamDeleteKey(fb, 1, r, jKey(r)));
            ASSERT_TRUE(engine.IsamDeleteKey(fb, 2, r, jKey(r).right(3)));
            ASSERT_TRUE(engine.IsamDeleteRec(fb, r));
        }
        for (int i = 0; i < extra; ++i)
            ASSERT_TRUE(engine.IsamAddKey(fb, 2, 1000 + i, "555"));
        ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    }
    IsamFileBlock* open(bool journal = true, bool readOnly = false)
    {
        IsamFileBlock* fb = nullptr;
        engine.IsamOpenFileBlock(fb, path("jour"), readOnly, false, journal);
        return fb;
    }
    void addRecord(IsamFileBlock* fb, int i)
    {
        QByteArray r(JLen, '\0');
        r.replace(4, 6, jKey(i));
        int32_t ref = 0;
        ASSERT_TRUE(engine.IsamAddRec(fb, ref, r.data())) << engine.IsamErrorNr();
        ASSERT_TRUE(engine.IsamAddKey(fb, 1, ref, jKey(i))) << engine.IsamErrorNr();
        ASSERT_TRUE(engine.IsamAddKey(fb, 2, ref, jKey(i).right(3))) << engine.IsamErrorNr();
    }
    // Everything a caller can see: counters, every live record, every index in order, and the
    // free list walked by taking its slots back.
    QByteArray state(IsamFileBlock* fb)
    {
        QByteArray s;
        s += "used " + QByteArray::number(engine.IsamUsedRecs(fb)) + " free "
            + QByteArray::number(engine.IsamFreeRecs(fb)) + " len "
            + QByteArray::number(engine.IsamFileLen(fb));
        for (int32_t r = 1; r < engine.IsamFileLen(fb); ++r) {
            QByteArray rec(JLen, '\0');
            if (engine.IsamGetRec(fb, r, rec.data()) && le32(rec, 0) == 0)
                s += " R" + QByteArray::number(r) + ":" + rec.mid(4, 6);
        }
        for (int k = 1; k <= 2; ++k) {
            s += " K" + QByteArray::number(k) + "=" + QByteArray::number(engine.IsamUsedKeys(fb, k)) + ":";
            engine.IsamClearKey(fb, k);
            int32_t ref = 0;
            QByteArray key;
            while (engine.IsamNextKey(fb, k, ref, key))
                s += key + "/" + QByteArray::number(ref) + ",";
        }
        return s;
    }
    QByteArray stateOnDisk()
    {
        IsamFileBlock* fb = open(false, true);
        EXPECT_NE(fb, nullptr) << engine.IsamErrorNr();
        if (!fb)
            return {};
        const QByteArray s = state(fb);
        engine.IsamCloseFileBlock(fb);
        return s;
    }
    QByteArray dia() { return readAll(path("jour.DIA")); }

    struct Op
    {
        const char* name;
        int32_t rolledBack;
        std::function<bool(IsamEngine&, IsamFileBlock*)> run;
    };
    std::vector<Op> ops() const
    {
        return {
            { "add record into a free slot", 10001,
                [](IsamEngine& e, IsamFileBlock* fb) {
                    QByteArray r(JLen, '\0');
                    r.replace(4, 6, "NEUREC");
                    int32_t ref = 0;
                    return e.IsamAddRec(fb, ref, r.data());
                } },
            { "delete record", 10002,
                [](IsamEngine& e, IsamFileBlock* fb) { return e.IsamDeleteRec(fb, 7); } },
            { "add key with splits", 10003,
                [](IsamEngine& e, IsamFileBlock* fb) {
                    const int32_t pages = fb->DID[2].used;
                    const bool ok = e.IsamAddKey(fb, 2, 999, "555");
                    EXPECT_TRUE(!ok || fb->DID[2].used > pages);
                    return ok;
                } },
            { "delete key", 10004,
                [](IsamEngine& e, IsamFileBlock* fb) { return e.IsamDeleteKey(fb, 1, 150, jKey(150)); } },
            { "delete all keys", 10005,
                [](IsamEngine& e, IsamFileBlock* fb) { return e.IsamDeleteAllKeys(fb, 2); } },
        };
    }
};

TEST_F(IsamJournalTest, SuccessfulChangesLeaveACleanJournal)
{
    build();
    IsamFileBlock* fb = open();
    ASSERT_NE(fb, nullptr) << engine.IsamErrorNr();
    EXPECT_EQ(dia(), QByteArray(1, '\0'));
    for (int i = 301; i <= 400; ++i) { // many splits and new pages
        addRecord(fb, i);
        ASSERT_EQ(dia().size(), 1) << i;
    }
    const QByteArray s = state(fb);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    EXPECT_EQ(stateOnDisk(), s);
}

// Every write of every change operation fails once in turn: the operation reports its roll-back
// number and the table is exactly as before, also after it is opened again.
TEST_F(IsamJournalTest, AFailedWriteRollsTheChangeBack)
{
    build();
    const QByteArray dat = readAll(path("jour.DAT"));
    const QByteArray ix = readAll(path("jour.IX"));
    for (const Op& op : ops()) {
        SCOPED_TRACE(op.name);
        int failures = 0;
        for (int n = 1; n < 200; ++n) {
            SCOPED_TRACE(n);
            writeAll(path("jour.DAT"), dat);
            writeAll(path("jour.IX"), ix);
            IsamFileBlock* fb = open();
            ASSERT_NE(fb, nullptr) << engine.IsamErrorNr();
            const QByteArray before = state(fb);
            io.writes = 0;
            io.failWriteAt = n;
            const bool ok = op.run(engine, fb);
            const bool faulted = io.failWriteAt == 0;
            io.failWriteAt = 0;
            if (ok) {
                EXPECT_FALSE(faulted);
                ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
                break;
            }
            ++failures;
            ASSERT_TRUE(faulted);
            EXPECT_EQ(engine.IsamErrorNr(), op.rolledBack);
            EXPECT_EQ(dia().size(), 1);
            EXPECT_EQ(state(fb), before);
            ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
            EXPECT_EQ(stateOnDisk(), before);
        }
        EXPECT_GT(failures, 0);
    }
}

// The process ends at every write of a change in turn: the next open finds the journal and
// brings the table back to its state before the change; a change that completed stays.
TEST_F(IsamJournalTest, AChangeCutOffByACrashIsRolledBackAtTheNextOpen)
{
    build();
    const QByteArray dat = readAll(path("jour.DAT"));
    const QByteArray ix = readAll(path("jour.IX"));
    const QByteArray before = stateOnDisk();
    for (const Op& op : ops()) {
        SCOPED_TRACE(op.name);
        bool completed = false;
        for (int n = 1; n < 200 && !completed; ++n) {
            SCOPED_TRACE(n);
            writeAll(path("jour.DAT"), dat);
            writeAll(path("jour.IX"), ix);
            QFile::remove(QString::fromStdString(path("jour.DIA")));
            const int code = inChild([&] {
                CrashingFileIo crash;
                engine.setFileIo(&crash);
                IsamFileBlock* fb = open();
                if (!fb)
                    return 3;
                crash.crashAt = n;
                return op.run(engine, fb) ? 0 : 4; // ends without closing either way
            });
            ASSERT_TRUE(code == 7 || code == 0) << code;
            completed = code == 0;
            // Every kind of open that finds the journal replays it first; a read-only one cannot.
            if (n % 2) {
                IsamFileBlock* ro = open(false, true);
                if (dia().size() > 1) {
                    EXPECT_EQ(ro, nullptr);
                    EXPECT_EQ(engine.IsamErrorNr(), 10430);
                } else if (ro) {
                    engine.IsamCloseFileBlock(ro);
                }
            }
            // With the journal, without it, or for shared use (which lays the file out anew).
            const int kind = n % 3;
            IsamFileBlock* fb = nullptr;
            engine.IsamOpenFileBlock(fb, path("jour"), false, false, kind == 0, kind == 2);
            ASSERT_NE(fb, nullptr) << engine.IsamErrorNr();
            const QByteArray now = state(fb);
            ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
            if (!completed) {
                EXPECT_EQ(now, before);
            } else {
                EXPECT_NE(now, before);
            }
            if (kind == 2) {
                EXPECT_EQ(le16(dia(), 1), IsamJournal::EndMark);
            } else {
                EXPECT_LE(dia().size(), 1);
            }
        }
        EXPECT_TRUE(completed);
    }
}

TEST_F(IsamJournalTest, WhatIsNotAJournalIsRefused)
{
    build();
    const QByteArray dat = readAll(path("jour.DAT"));
    struct Case
    {
        const char* what;
        QByteArray dia;
        int32_t error;
    };
    const Case cases[] = {
        { "unknown marker", Bytes().u8(0).w16(3000).zeros(40).b, 10180 },
        { "page of an index that does not exist", Bytes().u8(0).w16(1).w16(9).zeros(80).b, 10180 },
        { "slot link outside the file", Bytes().u8(0).w16(1001).w16(0).i32(1 << 20).i32(0).b, 10180 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(path("jour.DIA"), c.dia);
        EXPECT_EQ(open(), nullptr);
        EXPECT_EQ(engine.IsamErrorNr(), c.error);
        EXPECT_EQ(readAll(path("jour.DAT")), dat);
    }
    // A header record cut short is where the process stopped: the rest is replayed, the journal
    // emptied.
    writeAll(path("jour.DIA"), Bytes().u8(0).w16(1000).w16(0).zeros(10).b);
    IsamFileBlock* fb = open();
    ASSERT_NE(fb, nullptr) << engine.IsamErrorNr();
    EXPECT_EQ(dia(), QByteArray(1, '\0'));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

// A header record alone (the process stopped inside an add record after taking a free slot): the
// counters come back and the slot is on the free list again with its link.
TEST_F(IsamJournalTest, AHeaderRecordAloneRestoresTheFreeList)
{
    build();
    const QByteArray dat = readAll(path("jour.DAT"));
    // The free list: 60 -> 40 -> 20. The cut-off add took 60 and wrote its record there.
    QByteArray changed = dat;
    changed.replace(0, 12, Bytes().i32(40).i32(2).i32(300).b);
    changed.replace(60 * JLen, 10, QByteArray(4, '\0') + "NEUREC");
    writeAll(path("jour.DAT"), changed);
    writeAll(path("jour.DIA"), Bytes().u8(0).w16(1000).w16(0).raw(dat.left(20)).u8(0).zeros(7).i32(40).b);
    IsamFileBlock* fb = open();
    ASSERT_NE(fb, nullptr) << engine.IsamErrorNr();
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    const QByteArray after = readAll(path("jour.DAT"));
    EXPECT_EQ(after.left(21), dat.left(21));
    EXPECT_EQ(le32(after, 60 * JLen), 40); // the link back in the reused slot
}

// Variable-length records span several slots: a change of one fails at every write in turn and
// leaves every record readable as it was.
TEST_F(IsamJournalTest, VariableLengthChangesAreAllOrNothing)
{
    const int L = 40;
    ASSERT_TRUE(engine.IsamCreateFileBlock(path("vjour"), L, 0, {}));
    auto openV = [&] {
        IsamFileBlock* fb = nullptr;
        engine.IsamOpenFileBlock(fb, path("vjour"), false, false, true);
        return fb;
    };
    auto payload = [](int nr, int n) {
        QByteArray b(n, '\0');
        for (int i = 4; i < n; ++i)
            b[i] = char('A' + (i + nr) % 26);
        return b;
    };
    IsamFileBlock* fb = openV();
    ASSERT_NE(fb, nullptr) << engine.IsamErrorNr();
    std::vector<int32_t> refs;
    for (int i = 0; i < 6; ++i) {
        QByteArray d = payload(i, 30 + 70 * i);
        int32_t ref = 0;
        ASSERT_TRUE(engine.IsamAddVarRec(fb, ref, d.data(), uint16_t(d.size())));
        refs.push_back(ref);
    }
    ASSERT_TRUE(engine.IsamDeleteVarRec(fb, refs[2]));
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    const QByteArray dat = readAll(path("vjour.DAT"));
    auto all = [&](IsamFileBlock* b) {
        QByteArray s
            = QByteArray::number(engine.IsamUsedRecs(b)) + "/" + QByteArray::number(engine.IsamFreeRecs(b));
        for (int i : { 0, 1, 3, 4, 5 }) {
            QByteArray out(2000, '\0');
            uint16_t len = 2000;
            EXPECT_TRUE(engine.IsamGetVarRec(b, refs[size_t(i)], out.data(), len)) << i;
            s += "|" + out.left(len);
        }
        return s;
    };
    struct Case
    {
        const char* what;
        int32_t rolledBack;
        std::function<bool(IsamFileBlock*)> run;
    };
    const Case cases[] = {
        { "longer record in place of a short one", 10001,
            [&](IsamFileBlock* b) {
                QByteArray d = payload(9, 400);
                return engine.IsamPutVarRec(b, refs[1], d.data(), uint16_t(d.size()));
            } },
        { "new record through the free list", 10001,
            [&](IsamFileBlock* b) {
                QByteArray d = payload(8, 300);
                int32_t ref = 0;
                return engine.IsamAddVarRec(b, ref, d.data(), uint16_t(d.size()));
            } },
        { "delete a long record", 10002,
            [&](IsamFileBlock* b) { return engine.IsamDeleteVarRec(b, refs[5]); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int failures = 0;
        for (int n = 1; n < 100; ++n) {
            SCOPED_TRACE(n);
            writeAll(path("vjour.DAT"), dat);
            fb = openV();
            ASSERT_NE(fb, nullptr) << engine.IsamErrorNr();
            const QByteArray before = all(fb);
            io.failWriteAt = n;
            const bool ok = c.run(fb);
            io.failWriteAt = 0;
            if (ok) {
                ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
                break;
            }
            ++failures;
            EXPECT_EQ(engine.IsamErrorNr(), c.rolledBack);
            EXPECT_EQ(all(fb), before);
            ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
        }
        EXPECT_GT(failures, 1);
    }
}
