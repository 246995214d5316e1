// Failed adds, changes and deletes leave data and indexes as they were; sequential access by
// record number reaches the last record; the size queries of an open file.
#include "IFDriverTestSupport.h"

#include "isam/IsamErrors.h"

namespace {

// Three unique keys over the test record: the number, the call and the value.
QByteArray safeKey(const void* rec, uint16_t KeyNr)
{
    if (KeyNr <= 2)
        return drvKey(rec, KeyNr);
    int32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(rec) + 28, 4);
    return IFDIntToKeyBytes(v);
}

class IFDRecordSafety : public DriverTest
{
protected:
    IFDriver* makeUniqueDriver(const char* name)
    {
        holders.push_back(std::make_unique<IFDriver*>(new IFDriver));
        IFDriver*& h = *holders.back();
        EXPECT_TRUE(h->InitEMS(
            &h, name, path(name), false, false, false, true, DrvRecLen, 3, nullptr, DrvRecLen, &safeKey, 32));
        h->IFDDefineKey(1, 5, false);
        h->IFDDefineKey(2, 20, false);
        h->IFDDefineKey(3, 5, false);
        return h;
    }

    // Every index holds exactly the keys of the stored records, each with its record number.
    static void expectIndexesMatchRecords(IFDriver* d, const std::vector<std::pair<int32_t, DrvRec>>& records)
    {
        for (uint16_t k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(d->IFDUsedKeys(k), int32_t(records.size()));
            for (const auto& [ref, rec] : records)
                EXPECT_TRUE(d->IFDKeyExists(k, ref, safeKey(rec.b, k)));
        }
        EXPECT_EQ(d->IFDUsedRecs(), int32_t(records.size()));
        for (const auto& [ref, rec] : records) {
            d->IFDGetRecByRefNr(ref);
            EXPECT_EQ(std::memcmp(work(d).b, rec.b, DrvRecLen), 0);
        }
    }

    // The records A (1, "AA", 10) and B (2, "BB", 20) with their record numbers.
    std::vector<std::pair<int32_t, DrvRec>> addTwo(IFDriver* d)
    {
        std::vector<std::pair<int32_t, DrvRec>> r;
        EXPECT_TRUE(add(d, 1, "AA", 10));
        r.emplace_back(d->IFDGetWorkRefNr(), work(d));
        EXPECT_TRUE(add(d, 2, "BB", 20));
        r.emplace_back(d->IFDGetWorkRefNr(), work(d));
        return r;
    }
};

TEST_F(IFDRecordSafety, AddOrChangeThatCollidesOnALaterKeyChangesNothing)
{
    struct Case
    {
        const char* what;
        bool change; // change record B, else add a new record
        int32_t nr;
        const char* call;
        int32_t value;
    };
    // A change walks the keys in order: the earlier keys are changed before the collision.
    const Case cases[] = {
        { "add, second key", false, 3, "AA", 30 },
        { "add, third key", false, 3, "CC", 10 },
        { "change, second key", true, 3, "AA", 30 },
        { "change, third key", true, 3, "CC", 10 },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IFDriver* d = makeUniqueDriver(QByteArray("COLL").append(char('A' + n++)).constData());
        const auto records = addTwo(d);
        if (c.change)
            d->IFDGetRecByRefNr(records[1].first);
        fill(d, c.nr, c.call, c.value);
        c.change ? d->IFDChangeRec() : d->IFDAddRec();
        EXPECT_EQ(MaxErrorClass, 1);
        EXPECT_EQ(firstError(), 10230);
        EXPECT_EQ(IFDErrorKind(), 3);
        if (!c.change) {
            EXPECT_EQ(d->IFDGetWorkRefNr(), -1);
        }
        expectIndexesMatchRecords(d, records);
    }
}

TEST_F(IFDRecordSafety, SevereFailureInsideAWriteLeavesTheRecordReachable)
{
    // The attempts of one call are counted; the one named fails with an I/O error (class 4).
    // Delete of B: key 1, key 2, key 3, record. Change of B's number and call: add and delete
    // of key 1, the same of key 2, the record. Add: record, key 1, key 2, key 3.
    enum Op { Delete, Change, Add };
    struct Case
    {
        const char* what;
        Op op;
        int failAt;
    };
    const Case cases[] = {
        { "delete: second key", Delete, 2 },
        { "delete: record", Delete, 4 },
        { "change: record", Change, 5 },
        { "change: delete of the second old key", Change, 4 },
        { "add: third key", Add, 4 },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IFDriver* d = makeUniqueDriver(QByteArray("FAIL").append(char('A' + n++)).constData());
        const auto records = addTwo(d);
        d->IFDGetRecByRefNr(records[1].first);
        if (c.op == Change)
            fill(d, 3, "CC", 20);
        else if (c.op == Add)
            fill(d, 4, "DD", 40);
        int attempts = 0;
        {
            BaseHooks::ScopedSeam<&IFbiDriver::BiFault> fehler(
                [&](IFbiDriver&) { return ++attempts == c.failAt ? IsamErr::OsFailure : 0; });
            try {
                c.op == Delete       ? d->IFDDeleteRec(IPNextRec)
                    : c.op == Change ? d->IFDChangeRec()
                                     : d->IFDAddRec();
                ADD_FAILURE() << "no error raised";
            } catch (const EDBError& e) {
                EXPECT_EQ(e.ErrorClass, 4);
            }
        }
        EXPECT_GE(attempts, c.failAt);
        expectIndexesMatchRecords(d, records);
        d->IFDFindRec(2, "BB");
        EXPECT_EQ(MaxErrorClass, 0);
        EXPECT_EQ(d->IFDGetWorkRefNr(), records[1].first);
    }
}

TEST_F(IFDRecordSafety, ChangeOfARecordWhoseOldKeyIsMissingRepairsTheIndex)
{
    IFDriver* d = makeUniqueDriver("MISSING");
    auto records = addTwo(d);
    const int32_t refB = records[1].first;
    d->IFDDeleteKey(2, refB, "BB");
    ASSERT_EQ(MaxErrorClass, 0);
    ActiveDebugStack().PosErrorDelKey = false;

    d->IFDGetRecByRefNr(refB);
    fill(d, 2, "XX", 20);
    d->IFDChangeRec();
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_TRUE(ActiveDebugStack().PosErrorDelKey);
    records[1].second = work(d);
    expectIndexesMatchRecords(d, records);
    EXPECT_FALSE(d->IFDKeyExists(2, refB, "BB"));
    ActiveDebugStack().PosErrorDelKey = false;
}

TEST_F(IFDRecordSafety, SequentialReadByNumberFindsTheLastRecordToo)
{
    IFDriver* d = makeDriver("SEQU");
    ASSERT_TRUE(add(d, 10, "A"));
    ASSERT_TRUE(add(d, 20, "B"));
    ASSERT_TRUE(add(d, 30, "C"));
    d->IFDGetRecByRefNr(2);
    d->IFDDeleteRec(IPNone);
    ASSERT_EQ(MaxErrorClass, 0);

    struct Case
    {
        int32_t refNr, nfsd;
        int32_t nr; // record read; 0 = none (12357)
    };
    const Case cases[] = {
        { 3, 1, 30 },
        { 3, 0, 30 },
        { 3, -1, 30 },
        { 2, 1, 30 },
        { 2, -1, 10 },
        { 2, 0, 0 },
        { 1, 1, 10 },
        { 9, 1, 0 },
        { 9, -1, 30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.refNr << ' ' << c.nfsd);
        d->IFDGetRecByRefNr(1);
        d->IFDGetSequRec(c.refNr, c.nfsd);
        if (c.nr == 0) {
            EXPECT_EQ(firstError(), 12357);
        } else {
            EXPECT_EQ(MaxErrorClass, 0);
            EXPECT_EQ(work(d).nr(), c.nr);
        }
    }

    // A sequential position follows the record the restore lands on.
    IFDriver* holder = d;
    DStat ds;
    ds.SaveSRefNr = 2;
    ds.SaveSDriverPtr = d->IFDAdresse;
    d->IFDRestoreDriverStatus(ds, ISOnlyForward);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(work(holder).nr(), 30);
    EXPECT_EQ(ds.SaveSRefNr, 3);
    ds.SaveSRefNr = 3;
    d->IFDRestoreDriverStatus(ds, ISOnlyForward);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(ds.SaveSRefNr, 3);
}

TEST_F(IFDRecordSafety, SizesOfTheOpenFile)
{
    // Index pages are 62 items of the key length plus 564 bytes; one block holds a page of each key.
    IFDriver* keyed = makeDriver("SIZES");
    EXPECT_EQ(keyed->IFDDatRecordSize(), DrvRecLen);
    EXPECT_EQ(keyed->IFDKeyRecordSize(), (62 * 5 + 564) + (62 * 20 + 564));
    holders.push_back(std::make_unique<IFDriver*>(new IFDriver));
    IFDriver*& plain = *holders.back();
    ASSERT_TRUE(plain->InitEMS(&plain, "NOKEYS", path("NOKEYS"), false, false, false, true, DrvRecLen, 0,
        nullptr, DrvRecLen, nullptr, 32));
    EXPECT_EQ(plain->IFDKeyRecordSize(), 0);
    EXPECT_EQ(MaxErrorClass, 0);
}

} // namespace
