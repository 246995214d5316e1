// Driver objects over real engine files: registration and its checks, the call protocol with
// quiet and severe errors, lazy opening with creation on request, records, keys and navigation.
#include "IFDriverTestSupport.h"
#include "IsamTestSupport.h"

#include "base/RecordingHooks.h"

#include <QFile>

namespace {

using IFDriverObjects = DriverTest;

// Registers one driver per case and checks that a refused one raises and leaves the call state
// clean. The lengths 20 and 21 and the key counts 110 and 111 sit on either side of their limits.
// R21 has to come before r21, which is refused only because the first name is already registered.
TEST_F(IFDriverObjects, InitChecksAndSevereErrorsRaise)
{
    struct Case
    {
        const char* name;
        uint16_t len;
        uint16_t keys;
        int32_t error; // 0 = registers
    };
    const Case cases[] = {
        { "R20", 20, 0, 28682 }, { "R21", 21, 0, 0 }, { "K110", 32, 110, 0 }, { "K111", 32, 111, 28683 },
        { "", 32, 0, 28761 }, { "r21", 32, 0, 28728 }, // same name as R21 in another case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The driver pointer lives on the heap because Init receives its address. That address
        // must stay the same while the vector of holders grows.
        holders.push_back(std::make_unique<IFDriver*>(new IFDriver));
        IFDriver*& h = *holders.back();
        try {
            EXPECT_TRUE(h->Init(&h, c.name, path("T"), false, false, false, true, c.len, c.keys, nullptr,
                c.len, &drvKey, 32));
            // Reached only when Init did not throw, so a case that should have been refused fails
            // here.
            EXPECT_EQ(c.error, 0);
        } catch (const EDBError& e) {
            EXPECT_EQ(firstError(), c.error);
            EXPECT_EQ(e.ErrorClass, 5);
            // The number in the text is the low 12 bits of the code: 28682 & 0xFFF is 10, which
            // gives "Datenbankfehler 5(10) ".
            EXPECT_EQ(e.Message, QStringLiteral("Datenbankfehler 5(%1) ").arg(c.error & 0xFFF));
            // After a refused Init the object still belongs to the caller. The holder is set to
            // null as well, so that it does not keep a dangling pointer.
            delete h;
            h = nullptr;
        }
        EXPECT_FALSE(IFDFunctionActive()); // the next call starts clean
    }
    EXPECT_TRUE(IFDFindOpenDriver("k110"));
    // The shortest record length that registers can also be opened.
    IFDriverPtr r21 = IFDFindOpenDriver("R21");
    ASSERT_TRUE(IFDValid(r21));
    EXPECT_EQ((*r21)->IFDUsedRecs(), 0);
}

TEST_F(IFDriverObjects, NamesCompareInUpperCaseWithTheTwoUmlauts)
{
    // 0x84 becomes 0x8E and 0x94 becomes 0x99, while 0x81 stays as it is. A hex escape swallows
    // every hex digit that follows, so the next letter in such a literal must not be A to F.
    EXPECT_EQ(IFDUpperName("a\x84\x94z\x81"), QByteArray("A\x8E\x99Z\x81"));
    makeDriver("\x84RGER");
    EXPECT_TRUE(IFDFindOpenDriver("\x8Erger"));
    EXPECT_FALSE(IFDFindOpenDriver("\x81RGER"));
    // A name that is not found is a quiet error: the lookup returns null and raises nothing.
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(firstError(), 12364);
}

TEST_F(IFDriverObjects, MissingFileIsCreatedOnlyWhenTheAnswerIsYes)
{
    IFDriver* d = makeDriver("NEU");
    yesNoAnswer = false;
    EXPECT_EQ(d->IFDUsedRecs(), -1);
    EXPECT_EQ(firstError(), 12328);
    EXPECT_EQ(IFDErrorKind(), 8);
    EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(path("NEU.DAT"))));
    // A declined creation is not remembered. The next call asks again, creates the file and clears
    // the class and kind that the failure left behind.
    yesNoAnswer = true;
    EXPECT_EQ(d->IFDUsedRecs(), 0);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(IFDErrorKind(), 0);
    ASSERT_EQ(yesNoReasons.size(), 2u);
    EXPECT_EQ(yesNoReasons[1], IUFileNotExist);
    EXPECT_TRUE(QFile::exists(QString::fromLocal8Bit(path("NEU.DAT"))));
}

TEST_F(IFDriverObjects, DefinitionThatDoesNotMatchTheFileIsRefused)
{
    IFDriver* d = makeDriver("PASST");
    ASSERT_TRUE(add(d, 1, "DL1A"));
    d->Destroy();
    // The old driver has to be destroyed and its holder dropped before the same name can be
    // registered with another key definition.
    holders.clear();
    holders.push_back(std::make_unique<IFDriver*>(new IFDriver));
    IFDriver*& h = *holders.back();
    ASSERT_TRUE(h->InitEMS(&h, "PASST", path("PASST"), false, false, false, true, DrvRecLen, 2, nullptr,
        DrvRecLen, &drvKey, 32));
    h->IFDDefineKey(1, 5, false);
    h->IFDDefineKey(2, 20, false); // the file allows duplicates here
    // The mismatch is reported as a defective index, and the question offers a way out. The no
    // turns it into a severe error and leaves the file closed.
    yesNoAnswer = false;
    EXPECT_THROW(h->IFDUsedRecs(), EDBError);
    EXPECT_EQ(yesNoReasons.back(), IUIndexDefect);
    EXPECT_TRUE(h->FileIsClosedPrim());
}

TEST_F(IFDriverObjects, RecordsKeysAndNavigation)
{
    IFDriver* d = makeDriver("NAV");
    // The numbers run from 10 to 50 and the calls alternate, so index 1 follows the order of
    // adding while index 2 holds three DL entries followed by two OE entries.
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(add(d, i * 10, i % 2 ? "DL" : "OE", i));
    EXPECT_EQ(d->IFDUsedRecs(), 5);
    EXPECT_EQ(d->IFDUsedKeys(2), 5);

    d->IFDFirstRec(1);
    EXPECT_EQ(work(d).nr(), 10);
    d->IFDNextRec(1);
    EXPECT_EQ(work(d).nr(), 20);
    d->IFDLastRec(1);
    EXPECT_EQ(work(d).nr(), 50);
    d->IFDPrevRec(1);
    EXPECT_EQ(work(d).nr(), 40);
    d->IFDNextRec(1);
    // The step before reached 50, the last key. This one finds nothing further, and the work
    // buffer keeps the last record.
    d->IFDNextRec(1);
    EXPECT_EQ(MaxErrorClass, 1); // end of the index: quiet
    EXPECT_EQ(work(d).nr(), 50);

    d->IFDFindRec(2, "OE");
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(work(d).call(), QByteArray("OE"));
    d->IFDFindRec(2, "PA");
    EXPECT_EQ(MaxErrorClass, 1);
    // An exact find needs the key itself, but a search moves on to the next higher one: M leads to
    // OE. The last user key is then the key found, not the one asked for.
    d->IFDSearchRec(2, "M");
    EXPECT_EQ(work(d).call(), QByteArray("OE"));
    EXPECT_EQ(d->IFDGetLastUserKey(), QByteArray("OE"));
    EXPECT_EQ(d->IFDCountKeys(2, "DL", "DL", 100), 3);
    // The fourth argument caps the count, so the range stops at 4 of its 5 keys. Reversed bounds
    // give -1 without counting as an error.
    EXPECT_EQ(d->IFDCountKeys(2, "A", "Z", 4), 4);
    EXPECT_EQ(d->IFDCountKeys(2, "A", "Z", 0), 0);
    EXPECT_EQ(d->IFDCountKeys(2, "Z", "A", 10), -1);
    EXPECT_EQ(MaxErrorClass, 0);

    int32_t ref = 0;
    IFDKeyStr k;
    // Starting from an empty key and reference 0 leads to the first key of the index. The call
    // fills both variables, and IFDNextKey continues from them.
    d->IFDFindKeyandRef(1, ref, k, 1);
    EXPECT_EQ(k, IFDIntToKeyBytes(10));
    d->IFDNextKey(1, ref, k);
    EXPECT_EQ(k, IFDIntToKeyBytes(20));
    EXPECT_TRUE(d->IFDSubKeyExists(2, "O"));
    EXPECT_FALSE(d->IFDSubKeyExists(2, "DM"));
    EXPECT_EQ(firstError(), 12292); // the next key, OE, does not begin with DM
    EXPECT_FALSE(d->IFDSubKeyExists(2, "P"));
    EXPECT_EQ(MaxErrorClass, 1);

    // References follow the order of adding, so 3 is the record with number 30. The sequential
    // calls walk the data file in the same order without using an index.
    d->IFDGetRecByRefNr(3);
    EXPECT_EQ(work(d).nr(), 30);
    d->IFDGetFirstSequRec();
    EXPECT_EQ(work(d).nr(), 10);
    d->IFDGetLastSequRec();
    EXPECT_EQ(work(d).nr(), 50);
    d->IFDGetNextSequRec();
    EXPECT_EQ(firstError(), 12357);
    EXPECT_EQ(work(d).nr(), 50); // current record unchanged
}

// A builder that carries its table's context: two tables over the same record layout key the
// call under their own prefix, and a change of the context is seen at the next key built.
TEST_F(IFDriverObjects, KeyBuilderCarriesItsContext)
{
    struct Kontext
    {
        QByteArray praefix;
        int aufrufe = 0;
    };
    Kontext a { "A:" }, b { "B:" };
    // The closure holds its context by reference, so a later change of the prefix takes effect
    // without registering the driver again. In return the context must exist for as long as keys
    // are built from it.
    auto bauer = [](Kontext& k) -> IFDKeyBuilder {
        return [&k](const void* rec, uint16_t nr) {
            ++k.aufrufe;
            // The number key goes without the prefix, since key 1 is defined with exactly the 5
            // bytes that IFDIntToKeyBytes produces.
            return nr == 1 ? drvKey(rec, 1) : k.praefix + drvKey(rec, 2);
        };
    };
    IFDriver* d[2] = {};
    const char* namen[2] = { "KA", "KB" };
    Kontext* kontexte[2] = { &a, &b };
    for (int i = 0; i < 2; ++i) {
        holders.push_back(std::make_unique<IFDriver*>(new IFDriver));
        IFDriver*& h = *holders.back();
        ASSERT_TRUE(h->InitEMS(&h, namen[i], path(namen[i]), false, false, false, true, DrvRecLen, 2, nullptr,
            DrvRecLen, bauer(*kontexte[i]), 32));
        h->IFDDefineKey(1, 5, false);
        h->IFDDefineKey(2, 20, true);
        d[i] = h;
        ASSERT_TRUE(add(h, 1, "DL1ABC"));
    }
    EXPECT_GT(a.aufrufe, 0);
    EXPECT_GT(b.aufrufe, 0);
    d[0]->IFDFindRec(2, "A:DL1ABC");
    EXPECT_EQ(MaxErrorClass, 0);
    // Both tables hold the same call, so a builder that mixed up the contexts would find A's key
    // in the second table too.
    d[1]->IFDFindRec(2, "A:DL1ABC");
    EXPECT_EQ(MaxErrorClass, 1);
    d[1]->IFDFindRec(2, "B:DL1ABC");
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(work(d[1]).call(), QByteArray("DL1ABC"));

    // Keys already in the index are not rewritten; the new prefix applies to the keys built from
    // here on.
    b.praefix = "C:";
    ASSERT_TRUE(add(d[1], 2, "OE1X"));
    d[1]->IFDFindRec(2, "C:OE1X");
    EXPECT_EQ(work(d[1]).nr(), 2);
    EXPECT_EQ(d[1]->IFDBuildKeyWithNumber(2), QByteArray("C:OE1X"));

    // A table with keys still needs a builder: an empty one is refused as a missing one is.
    holders.push_back(std::make_unique<IFDriver*>(new IFDriver));
    IFDriver*& ohne = *holders.back();
    EXPECT_THROW(ohne->Init(&ohne, "KC", path("KC"), false, false, false, true, DrvRecLen, 2, nullptr,
                     DrvRecLen, IFDKeyBuilder(), 32),
        EDBError);
    EXPECT_EQ(firstError(), 28727);
    delete ohne;
    ohne = nullptr;
}

TEST_F(IFDriverObjects, ChangeAndDeleteKeepKeysConsistent)
{
    IFDriver* d = makeDriver("AEND");
    ASSERT_TRUE(add(d, 1, "DL1A"));
    ASSERT_TRUE(add(d, 2, "DK2B"));
    ASSERT_TRUE(add(d, 3, "ON4C"));

    // A change that makes the unique key collide changes nothing; the call key is back too.
    d->IFDFindRec(1, IFDIntToKeyBytes(3));
    // The address of the work buffer stays the same across calls, so this pointer is used until
    // the end of the test.
    auto* b = static_cast<uint8_t*>(d->IFDGetWorkBufferAddress());
    std::strncpy(reinterpret_cast<char*>(b + 8), "ZZ", 20);
    const int32_t two = 2;
    std::memcpy(b + 4, &two, 4);
    d->IFDChangeRec();
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(IFDErrorKind(), 3);
    // The new call would have been acceptable to key 2 and only the number collides. Whatever was
    // done to the call key must be undone, so that both indexes still describe the stored record.
    EXPECT_FALSE(d->IFDKeyExists(2, 3, "ZZ"));
    EXPECT_TRUE(d->IFDKeyExists(2, 3, "ON4C"));
    // Reads the stored record again, because the work buffer still holds the refused edit.
    d->IFDGetRecByRefNr(3);
    EXPECT_EQ(work(d).call(), QByteArray("ON4C"));

    // An unchanged work buffer writes nothing and succeeds.
    d->IFDChangeRec();
    EXPECT_EQ(MaxErrorClass, 0);

    std::strncpy(reinterpret_cast<char*>(b + 8), "OE5D", 20);
    d->IFDChangeRec();
    EXPECT_EQ(MaxErrorClass, 0);
    d->IFDFindRec(2, "OE5D");
    EXPECT_EQ(work(d).nr(), 3);

    // Delete on the last record of the index with "next": the move fails, no current record.
    d->IFDLastRec(1);
    // The deletion itself succeeds; the class 1 comes from the move that follows it. Without a
    // next record there is no current one, hence the reference -1.
    d->IFDDeleteRec(IPNextRec);
    EXPECT_EQ(MaxErrorClass, 1);
    EXPECT_EQ(d->IFDGetWorkRefNr(), -1);
    EXPECT_EQ(d->IFDUsedRecs(), 2);
    EXPECT_EQ(d->IFDUsedKeys(2), 2);
    d->IFDLastRec(1);
    d->IFDDeleteRec(IPPrevRec);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(work(d).nr(), 1);

    // Adding a record whose first bytes are not 0 fails and writes nothing.
    fill(d, 9, "X");
    // The first four bytes mark a deleted slot, so a record added with something else there would
    // look deleted from the start.
    b[0] = 1;
    EXPECT_THROW(d->IFDAddRec(), EDBError);
    EXPECT_EQ(d->IFDUsedRecs(), 1);
}

TEST_F(IFDriverObjects, FailedAddLeavesNoTrace)
{
    IFDriver* d = makeDriver("DUP");
    ASSERT_TRUE(add(d, 1, "DL1A"));
    EXPECT_FALSE(add(d, 1, "OE2B")); // key 1 unique
    EXPECT_EQ(firstError(), 10230);
    EXPECT_EQ(d->IFDUsedRecs(), 1);
    EXPECT_EQ(d->IFDUsedKeys(2), 1);
    // The refused record would have been reference 2. Its call key must not stay behind pointing
    // at a record that does not exist.
    EXPECT_FALSE(d->IFDKeyExists(2, 2, "OE2B"));
    EXPECT_EQ(d->IFDGetWorkRefNr(), -1);
}

TEST_F(IFDriverObjects, AutomaticKeysCountPerGroup)
{
    IFDriver* d = makeDriver("AUTO", false, &drvGroupKey);
    auto* b = static_cast<uint8_t*>(d->IFDGetWorkBufferAddress());
    // The driver keeps the address of the number field at offset 4 and writes the next value there
    // on every add, so the number passed to add does not matter.
    d->IFDSetAutoKey(1, reinterpret_cast<int32_t*>(b + 4));
    ASSERT_EQ(MaxErrorClass, 0);
    ASSERT_TRUE(add(d, 0, "A"));
    EXPECT_EQ(work(d).nr(), 1);
    ASSERT_TRUE(add(d, 0, "A"));
    EXPECT_EQ(work(d).nr(), 2);
    ASSERT_TRUE(add(d, 0, "B"));
    EXPECT_EQ(work(d).nr(), 1); // a new group starts at the initial value
    ASSERT_TRUE(add(d, 0, "A"));
    EXPECT_EQ(work(d).nr(), 3);

    // The values are the start and the step: the new group C gets 5, then 5 + 10 = 15.
    d->IFDSetAutoValues(1, 5, 10);
    ASSERT_TRUE(add(d, 0, "C"));
    EXPECT_EQ(work(d).nr(), 5);
    ASSERT_TRUE(add(d, 0, "C"));
    EXPECT_EQ(work(d).nr(), 15);

    int32_t v = 0;
    d->IFDCreateAutoKey(1, QByteArray("D").leftJustified(10, '\0'), v, 1, 1);
    EXPECT_EQ(v, 1);
    // A group at the top of the range cannot count on.
    fill(d, 2147483647, "E");
    // Plants an index entry with the largest int32 value under a made-up reference, without a
    // record. The next number for group E would have to be 2147483648, which does not fit, so the
    // add raises an error.
    d->IFDAddKey(1, 99, drvGroupKey(b, 1));
    EXPECT_THROW(add(d, 0, "E"), EDBError);
    EXPECT_EQ(firstError(), 24592);

    // A field outside the work buffer or a key that does not end in the counter is refused.
    int32_t outside = 0;
    // The local variable lies outside the work buffer, so the driver could not fill it as part of
    // the record.
    EXPECT_THROW(d->IFDSetAutoKey(1, &outside), EDBError);
    EXPECT_EQ(firstError(), 28711);
    EXPECT_THROW(d->IFDSetAutoKey(2, reinterpret_cast<int32_t*>(b + 4)), EDBError);
    EXPECT_EQ(firstError(), 28726);
}

TEST_F(IFDriverObjects, SavedPositionIsRestored)
{
    IFDriver* d = makeDriver("POS");
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(add(d, i, "X"));
    d->IFDFindRec(1, IFDIntToKeyBytes(2));
    DStat ds;
    d->IFDSaveDriverStatus(1, ds);
    EXPECT_EQ(ds.SaveSRefNr, 2);
    // Removes the very record the saved position points to, without moving to another, so each
    // restore below has to find a substitute or give up.
    d->IFDDeleteRec(IPNone);
    ASSERT_EQ(MaxErrorClass, 0);

    // A restore writes the position it reached back into its argument, as the 3 further down
    // shows. Each attempt therefore starts from a fresh copy of ds.
    DStat kept = ds;
    d->IFDRestoreDriverStatus(kept, ISNoAlternativ);
    EXPECT_EQ(firstError(), 12351);
    kept = ds;
    d->IFDRestoreDriverStatus(kept, ISOnlyForward);
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(work(d).nr(), 3);
    EXPECT_EQ(kept.SaveSRefNr, 3);
    kept = ds;
    d->IFDRestoreDriverStatus(kept, ISOnlyBackward);
    EXPECT_EQ(work(d).nr(), 1);

    DStat seq;
    d->IFDGetRecByRefNr(4);
    // Index 0 stands for the order of the data file, so the saved state has a reference but no
    // key. The move to the first record makes sure that the 4 below comes from the restore.
    d->IFDSaveDriverStatus(0, seq);
    EXPECT_TRUE(seq.SaveSKey.isEmpty());
    d->IFDFirstRec(1);
    d->IFDRestoreDriverStatus(seq, ISNoAlternativ);
    EXPECT_EQ(work(d).nr(), 4);
}

// A driver call from inside the yes/no function is refused: its own caller sees the refusal
// (class 1, 28770), and the outer call goes on with its own state.
IFDriver* reentryTarget = nullptr;
// IFDSetLockRetries is given a plain function, which cannot capture anything. The nested call and
// its results therefore travel through these variables.
void (*reentryCall)() = nullptr;
int32_t reentryClass = 0;
int32_t reentryError = 0;
bool answerWithNestedCall(const QString&, IFDUserMsgType)
{
    reentryCall();
    // The result is copied at once, because the outer call continues with its own error state and
    // replaces the one seen here.
    reentryClass = MaxErrorClass;
    ErrorEntry e;
    ActiveDebugStack().GetErrorEntry(1, e);
    reentryError = e.Error;
    return true;
}

TEST_F(IFDriverObjects, CallFromInsideTheAnswerFunctionIsRefused)
{
    IFDriver* other = makeDriver("ANDERE");
    ASSERT_TRUE(add(other, 1, "A"));
    reentryTarget = other;
    struct Case
    {
        const char* what;
        void (*call)();
    };
    // The lambdas capture nothing and so convert to plain function pointers. The refused calls
    // report failure in their own way: -1 for the count and null for the lookup.
    const Case cases[] = {
        { "count", [] { EXPECT_EQ(reentryTarget->IFDUsedRecs(), -1); } },
        { "add", [] { reentryTarget->IFDAddRec(); } },
        { "find driver", [] { EXPECT_EQ(IFDFindOpenDriver("ANDERE"), nullptr); } },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reentryCall = c.call;
        reentryClass = reentryError = 0;
        // Each case gets a new name, INNENA to INNENC. Without a missing file there would be no
        // question and so no nested call.
        IFDriver* d = makeDriver(QByteArray("INNEN").append(char('A' + n++)).constData());
        d->IFDSetLockRetries(32, &answerWithNestedCall);
        EXPECT_EQ(d->IFDUsedRecs(), 0); // asked whether to create the file
        EXPECT_EQ(MaxErrorClass, 0);
        EXPECT_FALSE(IFDFunctionActive());
        EXPECT_EQ(reentryClass, 1);
        EXPECT_EQ(reentryError, 28770);
        // Still one record: the refused add left nothing behind, and the other driver remains
        // usable.
        EXPECT_EQ(other->IFDUsedRecs(), 1);
    }
}

TEST_F(IFDriverObjects, DestroyedDriverIsRecognised)
{
    IFDriver* d = makeDriver("WEG");
    // The lookup returns the address of the registered pointer, not the driver itself. Destroy
    // sets that pointer to null, so anyone still holding the address can tell that the driver is
    // gone.
    IFDriverPtr p = IFDFindOpenDriver("WEG");
    ASSERT_TRUE(IFDValid(p));
    d->Destroy();
    EXPECT_EQ(*p, nullptr);
    EXPECT_FALSE(IFDValid(p));
    EXPECT_FALSE(IFDFindOpenDriver("WEG"));
}

TEST_F(IFDriverObjects, ExitIsRefusedWhileDriversAreRegistered)
{
    makeDriver("BLEIBT");
    RecordingMessageService messages;
    // The service is replaced while the exit is tried, so the message is recorded instead of
    // shown. It names the driver that is still registered, while the output argument stays empty.
    BaseHooks::ScopedMessageService hook(&messages);
    QByteArray open;
    EXPECT_FALSE(IFDExitFileManager(open));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Datenbankfehler 5(52) BLEIBT"));
    EXPECT_TRUE(open.isEmpty());
    EXPECT_TRUE(IFDIsInitialised());
}

TEST(IFDKeyStrings, NumberKeysDecodeAndSortLikeTheirValues)
{
    // The list must stay in ascending order, because each key is compared with its predecessor. It
    // crosses zero on purpose: plain two's complement bytes would sort -1 after 1.
    const int32_t values[] = { INT32_MIN, -100000, -1, 0, 1, 100, 0x12345678, INT32_MAX };
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        EXPECT_EQ(IFDKeyStrToInt(IFDIntToKeyBytes(values[i])), values[i]);
        if (i > 0) {
            EXPECT_LT(IFDIntToKeyBytes(values[i - 1]), IFDIntToKeyBytes(values[i]));
        }
    }
    EXPECT_EQ(IFDIntToKeyBytes(0x12345678).size(), 5);
}

TEST_F(IFDriverObjects, VariableLengthRecords)
{
    holders.push_back(std::make_unique<IFDriver*>(new IFDriver));
    IFDriver*& d = *holders.back();
    // The third flag makes the records variable: they are stored in sections of 40 bytes, while
    // the work buffer takes up to 200.
    ASSERT_TRUE(
        d->InitEMS(&d, "VAR", path("VAR"), false, false, true, true, 40, 2, nullptr, 200, &drvKey, 32));
    d->IFDDefineKey(1, 5, false);
    d->IFDDefineKey(2, 20, true);
    fill(d, 1, "LANG");
    auto* b = static_cast<uint8_t*>(d->IFDGetWorkBufferAddress());
    // The pattern starts behind the fixed fields and gives every byte its own index as value, so
    // byte 149 shows whether the record's end came back.
    for (int i = 32; i < 150; ++i)
        b[i] = uint8_t(i);
    EXPECT_THROW(d->IFDAddRec(), EDBError); // no length given
    EXPECT_EQ(firstError(), 28743);
    EXPECT_EQ(d->IFDGetWorkRefNr(), -1);
    // A variable record has no length of its own, so it must be set before the add. The failed
    // attempt above wrote nothing.
    d->IFDSetWriteWorkLen(150);
    d->IFDAddRec();
    ASSERT_EQ(MaxErrorClass, 0);
    // Emptied so that the length and the pattern checked below can only come from the file.
    d->IFDClearWorkBuffer();
    d->IFDFindRec(2, "LANG");
    EXPECT_EQ(d->IFDGetWorkLen(), 150);
    EXPECT_EQ(b[149], 149);
    // Set before the read, this caps how much of the 150-byte record is fetched.
    d->IFDSetReadWorkLen(60);
    d->IFDGetRecByRefNr(d->IFDGetWorkRefNr());
    EXPECT_EQ(d->IFDGetWorkLen(), 60);
}

TEST_F(IFDriverObjects, FileManagerStartFailuresAreReported)
{
    RecordingMessageService messages;
    BaseHooks::ScopedMessageService hook(&messages);
    // The file manager is already running, so a second start is refused. It has to be shut down
    // before the start failures below can be provoked.
    EXPECT_FALSE(IFDInitFileManager(2, 160, 32));
    EXPECT_EQ(firstError(), 28744);
    QByteArray open;
    ASSERT_TRUE(IFDExitFileManager(open));
    struct Case
    {
        int net, buffers, driverSlots;
        int32_t error;
    };
    // Each row spoils one argument and leaves the other two at values that work: too few slots,
    // then the first argument, then too few buffers.
    const Case cases[] = { { 2, 160, 6, 28698 }, { 1, 160, 32, 24603 }, { 2, 7, 32, 24604 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_FALSE(IFDInitFileManager(c.net, c.buffers, c.driverSlots));
        EXPECT_EQ(firstError(), c.error);
        EXPECT_FALSE(IFDIsInitialised());
        EXPECT_FALSE(IFDFunctionActive());
    }
    // The refused second start and the three cases each show one message. The last text comes from
    // 24604, whose low 12 bits are 28.
    EXPECT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Datenbankfehler 4(28) "));
    EXPECT_FALSE(IFDFindOpenDriver("X")); // refused: not started
    EXPECT_EQ(firstError(), 28675);
    startManager(32);
}

int rebuildSteps = 0;
void countRebuild(const QString&, ReXCallType t, int32_t, int32_t, int32_t, void*, uint16_t)
{
    // Counts only the steps that handle a record and ignores the callback's other call types.
    if (t == ReXPerform)
        ++rebuildSteps;
}

TEST_F(IFDriverObjects, MissingIndexIsRebuiltFromTheLiveRecords)
{
    IFDriver* d = makeDriver("REBUILD");
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(add(d, i, i == 3 ? "DL" : "OE"));
    d->IFDFindRec(1, IFDIntToKeyBytes(2));
    // Leaves four slots with three live records. The rebuild steps are therefore 4 for copying and
    // 2 * 3 for the two indexes, 10 together.
    d->IFDDeleteRec(IPNone);
    IFDriver* other = makeDriver("OTHER");
    ASSERT_TRUE(add(other, 1, "X"));
    d->IFDCloseFile();
    QFile::remove(QString::fromLocal8Bit(path("REBUILD.IX")));

    rebuildSteps = 0;
    d->IFDSetReXUserProc(&countRebuild);
    EXPECT_EQ(d->IFDUsedRecs(), 3);
    EXPECT_EQ(yesNoReasons.back(), IUIndexDefect);
    // Every slot copied (the deleted one too), then every live record once per index.
    EXPECT_EQ(rebuildSteps, 4 + 2 * 3);
    EXPECT_TRUE(other->FileIsClosedPrim()); // a rebuild closes every file first
    EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(path("REBUILD.SAV"))));
    d->IFDFindRec(2, "DL");
    // The rebuilt index leads to the right record, and the deleted one has not come back: three
    // keys for three live records.
    EXPECT_EQ(work(d).nr(), 3);
    EXPECT_EQ(d->IFDUsedKeys(2), 3);
    EXPECT_EQ(other->IFDUsedRecs(), 1);

    // Declined: the index stays missing and the file closed.
    d->IFDCloseFile();
    QFile::remove(QString::fromLocal8Bit(path("REBUILD.IX")));
    yesNoAnswer = false;
    // Unlike a missing data file, a missing index is a severe error when the question is declined.
    EXPECT_THROW(d->IFDUsedRecs(), EDBError);
    EXPECT_EQ(firstError(), 10010);
    EXPECT_TRUE(d->FileIsClosedPrim());
}

// The rebuilt files that do not reach the disk do not replace the old one: the failure is
// reported and the old data file comes back, without an index.
TEST_F(IFDriverObjects, RebuildWhoseFlushFailsReportsItAndKeepsTheOldData)
{
    IFDriver* d = makeDriver("FLUSH");
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(add(d, i, "OE"));
    d->IFDCloseFile();
    const QString base = QString::fromLocal8Bit(path("FLUSH"));
    QFile::remove(base + QStringLiteral(".IX"));
    // Taken after the close, when the data file is complete, as the reference for the comparison
    // byte by byte.
    const QByteArray before = readAll((base + QStringLiteral(".DAT")).toStdString());

    FaultyFileIo faulty;
    faulty.failSyncAt = 1;
    isamEngine().setFileIo(&faulty);
    EXPECT_THROW(d->IFDUsedRecs(), EDBError);
    // Closed while the faulty layer is still in place, so that no file opened through it is left
    // when the engine switches back. The switch itself must happen before the local object goes
    // out of scope.
    d->IFDCloseFile();
    isamEngine().setFileIo(&IsamFileIo::posix());
    EXPECT_EQ(faulty.failSyncAt, 0); // the flush was tried and failed
    EXPECT_EQ(readAll((base + QStringLiteral(".DAT")).toStdString()), before);
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".IX")));
    // The old data returns under its own name, so no save file may remain: one left beside the
    // data file would block the next rebuild.
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".SAV")));
}

TEST_F(IFDriverObjects, RebuildKeepsTheOldFileWhenItEndsInAPartRecord)
{
    IFDriver* d = makeDriver("REST");
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(add(d, i, "OE"));
    d->IFDCloseFile();
    const QString dat = QString::fromLocal8Bit(path("REST.DAT"));
    QFile f(dat);
    // Cuts the third record in half. Two complete records remain, plus a tail that cannot be
    // copied as a record.
    ASSERT_TRUE(f.resize(f.size() - DrvRecLen / 2));
    const qint64 gekuerzt = f.size();
    QFile::remove(QString::fromLocal8Bit(path("REST.IX")));

    EXPECT_EQ(d->IFDUsedRecs(), 2); // the cut record is not a record any more
    const QString sav = QString::fromLocal8Bit(path("REST.SAV"));
    // A rebuild that carries everything over removes its save file. Here the tail is not in the
    // new file, so the old one has to stay.
    ASSERT_TRUE(QFile::exists(sav));
    EXPECT_EQ(QFileInfo(sav).size(), gekuerzt); // the old file as it was, tail included
}

// A ".SAV" left by an earlier rebuild is the old data: alone it is rebuilt from, beside a data
// file both stay untouched and the rebuild is refused.
TEST_F(IFDriverObjects, RebuildResumesFromASaveFileAndNeverDeletesOne)
{
    IFDriver* d = makeDriver("WIEDER");
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(add(d, i, "OE"));
    d->IFDCloseFile();
    const QString base = QString::fromLocal8Bit(path("WIEDER"));
    QFile::remove(base + QStringLiteral(".IX"));
    // Recreates the state after an interrupted rebuild: the old data under its save name, with
    // neither a data file nor an index.
    ASSERT_TRUE(QFile::rename(base + QStringLiteral(".DAT"), base + QStringLiteral(".SAV")));
    d->IFDRebuildIndex();
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".SAV")));
    EXPECT_EQ(d->IFDUsedRecs(), 3);
    EXPECT_EQ(d->IFDUsedKeys(1), 3);

    d->IFDCloseFile();
    // With both files present it is undecided which one holds the valid data, so the rebuild must
    // refuse before it touches anything. The three comparisons check exactly that.
    ASSERT_TRUE(QFile::copy(base + QStringLiteral(".DAT"), base + QStringLiteral(".SAV")));
    const QByteArray dat = readAll((base + QStringLiteral(".DAT")).toStdString());
    const QByteArray ix = readAll((base + QStringLiteral(".IX")).toStdString());
    EXPECT_THROW(d->IFDRebuildIndex(), EDBError);
    EXPECT_EQ(firstError(), 10465);
    EXPECT_EQ(readAll((base + QStringLiteral(".SAV")).toStdString()), dat);
    EXPECT_EQ(readAll((base + QStringLiteral(".DAT")).toStdString()), dat);
    EXPECT_EQ(readAll((base + QStringLiteral(".IX")).toStdString()), ix);
}

TEST_F(IFDriverObjects, RebuildWithAStricterKeyLogsTheRefusedRecords)
{
    IFDriver* d = makeDriver("STRENG");
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(add(d, i, "GLEICH"));
    d->Destroy();
    holders.clear();
    holders.push_back(std::make_unique<IFDriver*>(new IFDriver));
    IFDriver*& h = *holders.back();
    ASSERT_TRUE(h->InitEMS(&h, "STRENG", path("STRENG"), false, false, false, true, DrvRecLen, 2, nullptr,
        DrvRecLen, &drvKey, 32));
    h->IFDDefineKey(1, 5, false);
    // Key 2 no longer allows duplicates, while all three records share one call. The rebuild takes
    // the records in file order, so the first is kept and the other two are refused.
    h->IFDDefineKey(2, 20, false);
    EXPECT_EQ(h->IFDUsedRecs(), 1);
    // The refused records are in the log whole: nothing is lost with them.
    const QByteArray log = readAll(path("STRENG.MSG").toStdString());
    for (int nr : { 2, 3 }) {
        SCOPED_TRACE(nr);
        const QByteArray line = "Key:<GLEICH> KeyNr: 2 Ref: " + QByteArray::number(nr)
            + " not added\r\nData record deleted - Dump follows\r\n";
        const qsizetype at = log.indexOf(line);
        ASSERT_GE(at, 0);
        // The dump is raw record data that may contain zeros or line breaks, so it is cut by
        // length and not by searching for a line end. The number at offset 4 proves which record
        // it is.
        const QByteArray dump = log.mid(at + line.size(), DrvRecLen);
        int32_t stored = 0;
        std::memcpy(&stored, dump.constData() + 4, 4);
        EXPECT_EQ(stored, nr);
        EXPECT_EQ(log.mid(at + line.size() + DrvRecLen, 4), QByteArray("\r\n\r\n"));
    }
}

TEST_F(IFDriverObjects, HalfReplacedFileIsRepaired)
{
    IFDriver* d = makeDriver("ERSATZ");
    ASSERT_TRUE(add(d, 1, "A"));
    d->Destroy();
    holders.clear();
    const QString base = dir.path() + QStringLiteral("/ERSATZ");
    QFile::rename(base + QStringLiteral(".DAT"), base + QStringLiteral(".ALT"));
    // The temporary object creates an empty data file and closes it at once. Together with the
    // renamed old file this is a replacement that stopped halfway.
    QFile(base + QStringLiteral(".DAT")).open(QIODevice::WriteOnly);
    yesNoAnswer = false; // the rebuild of the missing index is declined
    // Setting up the driver is enough to trigger the repair; no further call is made on it.
    IFDriver* e = makeDriver("ERSATZ");
    EXPECT_TRUE(QFile::exists(base + QStringLiteral(".DAT")));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".ALT")));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".IX")));
    // The size tells the recovered old file from the empty one created above, which has the same
    // name.
    EXPECT_GT(QFileInfo(base + QStringLiteral(".DAT")).size(), 0);
    (void)e;
}

} // namespace

namespace {

// A table set up with the journal opens with it: between calls its dialogue file is clean.
TEST_F(IFDriverObjects, JournaledTableKeepsItsJournalCleanBetweenCalls)
{
    holders.push_back(std::make_unique<IFDriver*>(new IFDriver));
    IFDriver*& h = *holders.back();
    // The first flag turns the journal on. The second, set for the other table below, makes it
    // shared.
    ASSERT_TRUE(h->InitEMS(&h, "JOURNAL", path("JOURNAL"), true, false, false, true, DrvRecLen, 2, nullptr,
        DrvRecLen, &drvKey, 32));
    h->IFDDefineKey(1, 5, false);
    h->IFDDefineKey(2, 20, true);
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(add(h, i, "OE"));
    // A single zero byte means that nothing is pending. It is read while the driver is still
    // registered, so the journal is cleaned after each call and not just on closing.
    EXPECT_EQ(readAll(path("JOURNAL.DIA").toStdString()), QByteArray(1, '\0'));
    EXPECT_EQ(h->IFDUsedRecs(), 5);
    EXPECT_EQ(h->IFDUsedKeys(2), 5);

    // Shared: between calls the dialogue file holds the stations' slots instead.
    holders.push_back(std::make_unique<IFDriver*>(new IFDriver));
    IFDriver*& g = *holders.back();
    ASSERT_TRUE(g->InitEMS(&g, "GETEILT", path("GETEILT"), true, true, false, true, DrvRecLen, 2, nullptr,
        DrvRecLen, &drvKey, 32));
    g->IFDDefineKey(1, 5, false);
    g->IFDDefineKey(2, 20, true);
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(add(g, i, "DL"));
    const QByteArray dia = readAll(path("GETEILT.DIA").toStdString());
    ASSERT_EQ(dia.size(), 3 + 6);
    // Joins two bytes with the low one first: 0xD0 + 0x07 * 256 = 2000. The casts matter where
    // char is signed, because 0xD0 would otherwise be extended to a negative number.
    EXPECT_EQ(uint8_t(dia[1]) | uint8_t(dia[2]) << 8, 2000);
    EXPECT_EQ(g->IFDUsedRecs(), 5);
    EXPECT_GE(g->IFDGetInternalDialogID(), 1);
}

} // namespace
