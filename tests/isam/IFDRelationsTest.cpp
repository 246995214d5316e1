// Relations between drivers: link checks before writes and deletes, masters read after reads (in
// a cascade, with a secondary link), loops of automatic links refused, the relation graph.
#include "IFDriverTestSupport.h"

#include <functional>

namespace {

// Record of the related tables (the layout of the driver tests, with two link fields):
// | offset | size | meaning                                                    |
// |--------|------|------------------------------------------------------------|
// | 4      | 4    | number; key 1 is its key string (the automatic key)        |
// | 8      | 16   | call, zero padded, no key                                  |
// | 24     | 4    | secondary link; key 3 = its key string + the number        |
// | 28     | 4    | link; key 2 = its key string + the number (derived index)  |
constexpr int LinkAt = 28;
constexpr int SecondAt = 24;

int32_t intAt(const void* rec, int at)
{
    int32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(rec) + at, 4);
    return v;
}

QByteArray relKey(const void* rec, uint16_t KeyNr)
{
    const QByteArray nr = IFDIntToKeyBytes(intAt(rec, 4));
    switch (KeyNr) {
    case 1:
        return nr;
    case 2:
        return IFDIntToKeyBytes(intAt(rec, LinkAt)) + nr;
    default:
        return IFDIntToKeyBytes(intAt(rec, SecondAt)) + nr;
    }
}

} // namespace

class IFDRelations : public DriverTest
{
protected:
    void TearDown() override
    {
        // Masters are destroyed only without dependents: the relations go first.
        for (auto& h : holders)
            if (*h)
                (*h)->RelationList.clear();
        IFDSetAutomaticLinks(true);
        DriverTest::TearDown();
    }
    // A table of the layout above with all three indexes.
    IFDriver* makeRelated(const char* name)
    {
        holders.push_back(std::make_unique<IFDriver*>(new IFDriver));
        IFDriver*& h = *holders.back();
        EXPECT_TRUE(h->InitEMS(
            &h, name, path(name), false, false, false, true, DrvRecLen, 3, nullptr, DrvRecLen, &relKey, 32));
        h->IFDDefineKey(1, 5, false);
        h->IFDDefineKey(2, 10, false);
        h->IFDDefineKey(3, 10, false);
        return h;
    }
    static IFDriverPtr ref(IFDriver* d) { return d->IFDAdresse; }
    static LinkTypePtr field(IFDriver* d, int at)
    {
        return reinterpret_cast<LinkTypePtr>(static_cast<uint8_t*>(d->IFDGetWorkBufferAddress()) + at);
    }
    static bool addLinked(IFDriver* d, int32_t nr, int32_t link, int32_t second = 0)
    {
        fill(d, nr, "X");
        auto* b = static_cast<uint8_t*>(d->IFDGetWorkBufferAddress());
        std::memcpy(b + LinkAt, &link, 4);
        std::memcpy(b + SecondAt, &second, 4);
        d->IFDAddRec();
        return MaxErrorClass == 0;
    }
    static int32_t workInt(IFDriver* d, int at) { return intAt(d->IFDGetWorkBufferAddress(), at); }
    // The number of the severe error a call raised; 0 when it raised nothing.
    static int32_t raised(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const EDBError&) {
            return firstError();
        }
        return 0;
    }
    static int relationCount(IFDriver* d)
    {
        int n = 0;
        for (IFDriverPtr m = d->IFDGetNextRelationDriver(nullptr); m; m = d->IFDGetNextRelationDriver(m))
            ++n;
        return n;
    }
};

TEST_F(IFDRelations, DefinitionsThatCannotWorkAreRefused)
{
    IFDriver* master = makeRelated("MEISTER");
    IFDriver* dep = makeRelated("ABHAENGIG");
    IFDriver* dupMaster = makeDriver("DOPPELT"); // key 2 allows duplicates
    IFDriver* groupMaster = makeDriver("GRUPPE", false, &drvGroupKey); // key 1 = call + number
    IFDriver* nothing = nullptr;
    uint8_t outside[4] {};
    LinkTypePtr link = field(dep, LinkAt);
    fill(groupMaster, 7, "FORMER");

    struct Case
    {
        const char* what;
        std::function<void()> before;
        IFDriverPtr masterRef;
        uint16_t masterKey;
        LinkTypePtr linkField;
        uint16_t derivedKey;
        int32_t error;
    };
    const Case cases[] = {
        { "no valid master", {}, &nothing, 1, link, 2, 24607 },
        { "relation to itself", {}, ref(dep), 1, link, 2, 28734 },
        { "master index undefined", {}, ref(master), 4, link, 2, 28759 },
        { "master index allows duplicates", {}, ref(dupMaster), 2, link, 2, 28758 },
        { "master index holds more than the counter", {}, ref(groupMaster), 1, link, 2, 28753 },
        { "master refuses deletes and no derived index", [&] { master->IFDSetCheckDepExOnDelete(true); },
            ref(master), 1, link, 0, 28750 },
        { "derived index not beginning with the link", {}, ref(master), 1, link, 1, 28729 },
        { "derived index with the link outside the buffer", {}, ref(master), 1,
            reinterpret_cast<LinkTypePtr>(outside), 2, 28729 },
        { "link outside the buffer", {}, ref(master), 1, reinterpret_cast<LinkTypePtr>(outside), 0, 28711 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            c.before();
        EXPECT_EQ(raised([&] {
            dep->IFDSetRelationDriver(c.masterRef, c.masterKey, c.linkField, c.derivedKey, false);
        }),
            c.error);
        EXPECT_EQ(relationCount(dep), 0);
        master->IFDSetCheckDepExOnDelete(false);
    }
    // The probes leave the master's work buffer as it was.
    EXPECT_EQ(work(groupMaster).call(), QByteArray("FORMER"));
    EXPECT_EQ(work(groupMaster).nr(), 7);

    // One relation per master, one link field and one derived index per relation.
    IFDriver* other = makeRelated("ANDERER");
    dep->IFDSetRelationDriver(ref(master), 1, link, 2, false);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(
        raised([&] { dep->IFDSetRelationDriver(ref(master), 1, field(dep, SecondAt), 3, false); }), 28719);
    EXPECT_EQ(raised([&] { dep->IFDSetRelationDriver(ref(other), 1, link, 3, false); }), 28768);
    EXPECT_EQ(
        raised([&] { dep->IFDSetRelationDriver(ref(other), 1, field(dep, SecondAt), 2, false); }), 28769);
    EXPECT_EQ(relationCount(dep), 1);

    RelationDescRec r;
    dep->IFDGetRelationDescrRec(ref(master), r);
    EXPECT_EQ(r.RelationDPtr, ref(master));
    EXPECT_EQ(r.RelationAutoKeyNr, 1);
    EXPECT_EQ(r.DerivedKey, link);
    EXPECT_EQ(r.DerivedKeyNr, 2);
    EXPECT_FALSE(r.AutomaticLink);
    EXPECT_EQ(dep->IFDGetRelationKeyNr(ref(master)), 1);
    EXPECT_EQ(dep->IFDGetDerivedKeyNr(ref(master)), 2);
    dep->IFDSetLinkOptionByte(ref(master), 0x5A);
    EXPECT_EQ(dep->IFDGetLinkOptionByte(ref(master)), 0x5A);

    // A master without a relation: a mild error, nothing changes.
    RelationDescRec untouched;
    untouched.LinkOptionByte = 9;
    dep->IFDGetRelationDescrRec(ref(other), untouched);
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(firstError(), 12338);
    EXPECT_EQ(untouched.LinkOptionByte, 9);
    EXPECT_EQ(dep->IFDGetRelationKeyNr(ref(other)), 0);
    dep->IFDRemoveRelationDriver(ref(other));
    EXPECT_EQ(firstError(), 12338);
    dep->IFDRemoveRelationDriver(ref(master));
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(relationCount(dep), 0);
}

TEST_F(IFDRelations, WritesNeedTheirMastersWhenChecked)
{
    IFDriver* master = makeRelated("STATION");
    IFDriver* dep = makeRelated("VERBINDUNG");
    ASSERT_TRUE(addLinked(master, 1, 0));
    dep->IFDSetRelationDriver(ref(master), 1, field(dep, LinkAt), 2, false);
    dep->IFDSetSecondaryRelation(ref(master), field(dep, SecondAt), 3);
    dep->IFDSetCheckRelations(true);
    EXPECT_TRUE(dep->IFDGetCheckRelations());

    struct Case
    {
        const char* what;
        int32_t link, second;
        int32_t error;
    };
    const Case cases[] = {
        { "no master needed", 0, 0, 0 },
        { "master exists", 1, 0, 0 },
        { "master missing", 2, 0, 12372 },
        { "secondary master missing", 1, 5, 12372 },
        { "both exist", 1, 1, 0 },
    };
    int32_t nr = 10;
    int32_t stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(addLinked(dep, ++nr, c.link, c.second), c.error == 0);
        if (c.error != 0) {
            EXPECT_EQ(firstError(), c.error);
            EXPECT_EQ(IFDErrorKind(), 6);
            ErrorEntry e;
            ActiveDebugStack().GetErrorEntry(1, e);
            EXPECT_EQ(e.ErrorDriverPtr, ref(master)); // the entry names the master
        } else {
            ++stored;
        }
        EXPECT_EQ(dep->IFDUsedRecs(), stored);
    }

    // A change to a missing master is refused and the stored record stays as it was.
    dep->IFDFindRec(1, IFDIntToKeyBytes(12));
    ASSERT_EQ(workInt(dep, LinkAt), 1);
    const int32_t missing = 3;
    std::memcpy(field(dep, LinkAt), &missing, 4);
    dep->IFDChangeRec();
    EXPECT_EQ(firstError(), 12372);
    dep->IFDFindRec(1, IFDIntToKeyBytes(12));
    EXPECT_EQ(workInt(dep, LinkAt), 1);

    // Unchecked, the same write goes through.
    dep->IFDSetCheckRelations(false);
    std::memcpy(field(dep, LinkAt), &missing, 4);
    dep->IFDChangeRec();
    EXPECT_EQ(MaxErrorClass, 0);
}

TEST_F(IFDRelations, MasterWithDependentsIsKeptWhenDeletesAreChecked)
{
    IFDriver* master = makeRelated("KUNDE");
    IFDriver* dep = makeRelated("AUFTRAG");
    IFDriver* loose = makeRelated("LOSE");
    // A relation without a derived index stops the master from checking deletes.
    loose->IFDSetRelationDriver(ref(master), 1, field(loose, LinkAt), 0, false);
    EXPECT_EQ(raised([&] { master->IFDSetCheckDepExOnDelete(true); }), 28751);
    EXPECT_FALSE(master->IFDGetCheckDepExOnDelete());
    loose->IFDRemoveRelationDriver(ref(master));

    dep->IFDSetRelationDriver(ref(master), 1, field(dep, LinkAt), 2, false);
    dep->IFDSetSecondaryRelation(ref(master), field(dep, SecondAt), 3);
    master->IFDSetCheckDepExOnDelete(true);
    ASSERT_TRUE(master->IFDGetCheckDepExOnDelete());
    for (int32_t n = 1; n <= 3; ++n)
        ASSERT_TRUE(addLinked(master, n, 0));
    ASSERT_TRUE(addLinked(dep, 10, 1));
    ASSERT_TRUE(addLinked(dep, 11, 0, 2)); // only the secondary link points at master 2

    struct Case
    {
        const char* what;
        int32_t master;
        bool refused;
    };
    const Case cases[] = {
        { "linked", 1, true },
        { "linked through the secondary link", 2, true },
        { "without dependents", 3, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        master->IFDFindRec(1, IFDIntToKeyBytes(c.master));
        ASSERT_EQ(MaxErrorClass, 0);
        EXPECT_EQ(master->IFDDependentExist(), c.refused ? ref(dep) : nullptr);
        master->IFDDeleteRec(IPNone);
        if (c.refused) {
            EXPECT_EQ(firstError(), 12353);
            EXPECT_EQ(IFDErrorKind(), 9);
        } else {
            EXPECT_EQ(MaxErrorClass, 0);
        }
    }
    EXPECT_EQ(master->IFDUsedRecs(), 2);

    // The dependents of the master's current record are found through the derived index.
    master->IFDFindRec(1, IFDIntToKeyBytes(1));
    IFDKeyStr k;
    uint16_t keyNr = 0;
    dep->IFDGetDerivedKeyAndNr(ref(master), k, keyNr);
    EXPECT_EQ(keyNr, 2);
    dep->IFDSearchRec(keyNr, k);
    EXPECT_EQ(work(dep).nr(), 10);

    // Unchecked, the master goes.
    master->IFDSetCheckDepExOnDelete(false);
    master->IFDFindRec(1, IFDIntToKeyBytes(1));
    master->IFDDeleteRec(IPNone);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(master->IFDUsedRecs(), 1);
}

TEST_F(IFDRelations, AutomaticLinksMustNotFormALoop)
{
    IFDriver* a = makeRelated("A");
    IFDriver* b = makeRelated("B");
    IFDriver* c = makeRelated("C");
    a->IFDSetRelationDriver(ref(b), 1, field(a, LinkAt), 2, true);
    // Defined with the automatic link: refused and not kept.
    EXPECT_EQ(raised([&] { b->IFDSetRelationDriver(ref(a), 1, field(b, LinkAt), 2, true); }), 28720);
    EXPECT_EQ(relationCount(b), 0);
    // Switched on later: refused and left off.
    b->IFDSetRelationDriver(ref(a), 1, field(b, LinkAt), 2, false);
    EXPECT_EQ(raised([&] { b->IFDSetRelationDriverLinkOption(ref(a), true); }), 28720);
    EXPECT_FALSE(b->IFDGetRelationDriverLinkOption(ref(a)));

    // Through a third driver too; a master reached along two paths is no loop.
    b->IFDRemoveRelationDriver(ref(a));
    b->IFDSetRelationDriver(ref(c), 1, field(b, LinkAt), 2, true);
    a->IFDSetRelationDriver(ref(c), 1, field(a, SecondAt), 3, true);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(raised([&] { c->IFDSetRelationDriver(ref(a), 1, field(c, LinkAt), 2, true); }), 28720);

    // Without automatic reads loops are allowed, and the graph walks still end.
    c->IFDSetRelationDriver(ref(a), 1, field(c, LinkAt), 2, false);
    EXPECT_TRUE(a->IFDIsRelated(ref(c)));
    EXPECT_TRUE(c->IFDIsRelated(ref(b)));
    EXPECT_TRUE(a->IFDIsRelated(ref(a)));

    EXPECT_EQ(a->IFDGetNextRelationDriver(nullptr), ref(b));
    EXPECT_EQ(a->IFDGetNextRelationDriver(ref(b)), ref(c));
    EXPECT_EQ(a->IFDGetNextRelationDriver(ref(c)), nullptr);
    EXPECT_EQ(c->IFDGetNextDependentDriver(nullptr), ref(a));
    EXPECT_EQ(c->IFDGetNextDependentDriver(ref(a)), ref(b));
    EXPECT_EQ(c->IFDGetNextDependentDriver(ref(b)), nullptr);
    EXPECT_TRUE(c->IFDIsRootDriver());
    IFDriver* alone = makeRelated("ALLEIN");
    EXPECT_FALSE(alone->IFDIsRootDriver());
    EXPECT_FALSE(alone->IFDIsRelated(ref(a)));

    // Cutting: the first automatic descriptor on the way to C is switched off.
    EXPECT_EQ(a->IFDCutAutoRelation(ref(c)), ref(b));
    EXPECT_FALSE(b->IFDGetRelationDriverLinkOption(ref(c)));
    EXPECT_EQ(a->IFDCutAutoRelation(ref(c)), ref(a));
    EXPECT_EQ(a->IFDCutAutoRelation(ref(c)), nullptr);

    // A master cannot be destroyed while a driver depends on it.
    EXPECT_EQ(raised([&] { c->Destroy(); }), 28723);
    ASSERT_TRUE(IFDValid(ref(c)));
    a->IFDRemoveRelationDriver(ref(c));
    b->IFDRemoveRelationDriver(ref(c));
    IFDriverPtr cRef = ref(c);
    c->Destroy();
    EXPECT_EQ(*cRef, nullptr);
}

TEST_F(IFDRelations, ReadingADependentReadsItsMastersInACascade)
{
    IFDriver* a = makeRelated("QSO");
    IFDriver* b = makeRelated("RUFZEICHEN");
    IFDriver* c = makeRelated("LAND");
    a->IFDSetRelationDriver(ref(b), 1, field(a, LinkAt), 2, true);
    a->IFDSetSecondaryRelation(ref(b), field(a, SecondAt), 3);
    b->IFDSetRelationDriver(ref(c), 1, field(b, LinkAt), 2, true);
    ASSERT_TRUE(addLinked(c, 7, 0));
    ASSERT_TRUE(addLinked(b, 3, 7));
    ASSERT_TRUE(addLinked(b, 4, 0));
    ASSERT_TRUE(addLinked(a, 1, 3, 4)); // master 3, secondary master 4
    ASSERT_TRUE(addLinked(a, 2, 9)); // master 9 does not exist
    ASSERT_TRUE(addLinked(a, 3, 0)); // no master
    ASSERT_TRUE(addLinked(a, 4, 3, 8)); // secondary master 8 does not exist
    uint8_t second[DrvRecLen] {};
    b->IFDSetSecondaryLinkBuffer(second);

    struct Case
    {
        const char* what;
        int32_t nr;
        LastLinkResult b, c;
        int32_t bCurrent, cCurrent;
    };
    const Case cases[] = {
        { "masters of two levels", 1, LinkOk, LinkOk, 3, 7 },
        { "master missing", 2, LinkFailed, LinkUnDef, -1, -1 },
        { "no master needed", 3, LinkNotReq, LinkUnDef, -1, -1 },
        { "secondary master missing", 4, LinkSecondaryFailed, LinkUnDef, 3, -1 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        b->IFDClearWorkBuffer();
        c->IFDClearWorkBuffer();
        a->IFDFindRec(1, IFDIntToKeyBytes(k.nr));
        // The read itself succeeds whatever happened to its masters.
        EXPECT_EQ(MaxErrorClass, 0);
        EXPECT_EQ(work(a).nr(), k.nr);
        EXPECT_EQ(b->IFDGetLastLinkOp(), k.b);
        EXPECT_EQ(c->IFDGetLastLinkOp(), k.c);
        if (k.bCurrent > 0) {
            EXPECT_EQ(work(b).nr(), k.bCurrent);
        }
        if (k.cCurrent > 0) {
            EXPECT_EQ(work(c).nr(), k.cCurrent);
        }
    }

    // The secondary master went into its own buffer, the master's current record stayed.
    a->IFDFindRec(1, IFDIntToKeyBytes(1));
    EXPECT_EQ(work(b).nr(), 3);
    EXPECT_EQ(intAt(second, 4), 4);
    EXPECT_EQ(b->IFDGetSecondaryLinkLen(), DrvRecLen);
    EXPECT_EQ(b->IFDGetSecondaryLinkBuffer(), second);
    EXPECT_TRUE(a->IFDCheckLinkOk(ref(b), false));
    EXPECT_TRUE(a->IFDCheckLinkOk(ref(b), true));
    b->IFDFindRec(1, IFDIntToKeyBytes(4));
    EXPECT_FALSE(a->IFDCheckLinkOk(ref(b), false));
    b->IFDResetSecondaryLinkBuffer();
    EXPECT_EQ(b->IFDGetSecondaryLinkBuffer(), b->IFDGetTempBufferAddress());

    // Without automatic links nothing is followed, until asked for.
    IFDSetAutomaticLinks(false);
    b->IFDClearWorkBuffer();
    a->IFDFindRec(1, IFDIntToKeyBytes(1));
    EXPECT_EQ(b->IFDGetLastLinkOp(), LinkUnDef);
    a->IFDGetRelations();
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(b->IFDGetLastLinkOp(), LinkOk);
    EXPECT_EQ(work(b).nr(), 3);
    EXPECT_FALSE(IFDGetAutomaticLinks());

    // One master on demand, the secondary one into the master's temp buffer only.
    b->IFDClearWorkBuffer();
    a->IFDGetRelationTo(ref(b), false);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(work(b).nr(), 3);
    a->IFDGetRelationTo(ref(b), true);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(work(b).nr(), 3);
    EXPECT_EQ(intAt(b->IFDGetTempBufferAddress(), 4), 4);
    EXPECT_EQ(raised([&] { b->IFDGetRelationTo(ref(c), true); }), 28762);
    IFDSetAutomaticLinks(true);

    // Reading needs a current record.
    a->IFDDeleteRec(IPNone);
    EXPECT_EQ(raised([&] { a->IFDGetRelations(); }), 28715);
    EXPECT_TRUE(IFDGetAutomaticLinks());

    a->IFDRemoveRelationDriver(ref(b));
    b->IFDRemoveRelationDriver(ref(c));
}
