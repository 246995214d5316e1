// A whole table through the engine: records with two keys, changes and deletes kept in step with
// the indexes, every index walked both ways, then closed, reopened and found again.
#include "IsamTestSupport.h"

#include <map>
#include <random>

namespace {

// The layout adds up to 64: 4 leading bytes, 16 for the call, 10 for the band and 34 for the
// payload.
constexpr int32_t RecLen = 64;

struct Row
{
    QByteArray call; // key 1, unique
    QByteArray band; // key 2, duplicates
    QByteArray payload;
};

// A field replaces exactly as many bytes as it has, so the array keeps its 64 bytes and the unused
// tail of the field stays zero. The first four bytes stay zero as well; in a deleted slot they
// hold the free-list link.
QByteArray encode(const Row& r)
{
    QByteArray b(RecLen, '\0');
    b.replace(4, r.call.size(), r.call);
    b.replace(20, r.band.size(), r.band);
    b.replace(30, r.payload.size(), r.payload);
    return b;
}

// Cuts each field at its first zero byte, so there must be one: at most 15 bytes of call, 9 of
// band and 33 of payload can be read back.
Row decode(const QByteArray& b)
{
    return { b.mid(4, 16).left(b.mid(4, 16).indexOf('\0')), b.mid(20, 10).left(b.mid(20, 10).indexOf('\0')),
        b.mid(30, 34).left(b.mid(30, 34).indexOf('\0')) };
}

} // namespace

class IsamHarnessTest : public IsamTest
{
protected:
    // The record goes in first because both keys are stored with the reference it gets. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void addRow(const Row& row)
    {
        QByteArray b = encode(row);
        int32_t ref = 0;
        ASSERT_TRUE(engine.IsamAddRec(fb, ref, b.data()));
        ASSERT_TRUE(engine.IsamAddKey(fb, 1, ref, row.call));
        ASSERT_TRUE(engine.IsamAddKey(fb, 2, ref, row.band));
        rows[ref] = row;
    }
    // An index entry is deleted by key and reference together, so the old values are needed until
    // both entries are gone; rows is overwritten last.
    void changeRow(int32_t ref, const Row& row)
    {
        const Row old = rows[ref];
        ASSERT_TRUE(engine.IsamDeleteKey(fb, 1, ref, old.call));
        ASSERT_TRUE(engine.IsamDeleteKey(fb, 2, ref, old.band));
        QByteArray b = encode(row);
        ASSERT_TRUE(engine.IsamPutRec(fb, ref, b.data()));
        ASSERT_TRUE(engine.IsamAddKey(fb, 1, ref, row.call));
        ASSERT_TRUE(engine.IsamAddKey(fb, 2, ref, row.band));
        rows[ref] = row;
    }
    void deleteRow(int32_t ref)
    {
        ASSERT_TRUE(engine.IsamDeleteKey(fb, 1, ref, rows[ref].call));
        ASSERT_TRUE(engine.IsamDeleteKey(fb, 2, ref, rows[ref].band));
        ASSERT_TRUE(engine.IsamDeleteRec(fb, ref));
        rows.erase(ref);
    }
    // Compares the table with rows, which stands for the expected contents. It makes only reading
    // calls, so it also serves for a table opened read-only.
    void checkAll()
    {
        EXPECT_EQ(engine.IsamUsedRecs(fb), int(rows.size()));
        std::multimap<QByteArray, int32_t> byCall, byBand;
        for (const auto& [ref, row] : rows) {
            QByteArray b(RecLen, '\0');
            ASSERT_TRUE(engine.IsamGetRec(fb, ref, b.data()));
            const Row got = decode(b);
            ASSERT_EQ(got.call, row.call);
            ASSERT_EQ(got.payload, row.payload);
            int32_t found = 0;
            ASSERT_TRUE(engine.IsamFindKey(fb, 1, found, row.call));
            ASSERT_EQ(found, ref);
            // Many rows share a band, so a search by key 2 alone could not tell which reference it
            // should return; the pair of key and reference is tested instead.
            ASSERT_TRUE(engine.IsamKeyExists(fb, 2, ref, row.band));
            byCall.emplace(row.call, ref);
            byBand.emplace(row.band, ref);
        }
        // Duplicates of key 2 come in reference order, which the multimap keeps by insertion;
        // sort the references of equal keys.
        std::vector<std::pair<QByteArray, int32_t>> band(byBand.begin(), byBand.end());
        std::sort(band.begin(), band.end());
        std::vector<std::pair<QByteArray, int32_t>> call(byCall.begin(), byCall.end());
        for (const auto& [key, expected] : { std::pair { 1, call }, std::pair { 2, band } }) {
            SCOPED_TRACE(key);
            ASSERT_EQ(engine.IsamUsedKeys(fb, key), int(expected.size()));
            QByteArray k;
            int32_t ref = 0;
            // IsamClearKey puts the position before the first entry. With entries A, B, C the
            // steps forward give A, B, C and then fail; that failed step must leave the position
            // behind C, because the walk back is expected to start with C again.
            ASSERT_TRUE(engine.IsamClearKey(fb, key));
            for (const auto& e : expected) {
                ASSERT_TRUE(engine.IsamNextKey(fb, key, ref, k));
                ASSERT_EQ(k, e.first);
                ASSERT_EQ(ref, e.second);
            }
            EXPECT_FALSE(engine.IsamNextKey(fb, key, ref, k));
            for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
                ASSERT_TRUE(engine.IsamPrevKey(fb, key, ref, k));
                ASSERT_EQ(k, it->first);
                ASSERT_EQ(ref, it->second);
            }
            EXPECT_FALSE(engine.IsamPrevKey(fb, key, ref, k));
        }
    }

    IsamFileBlock* fb = nullptr;
    std::map<int32_t, Row> rows;
};

TEST_F(IsamHarnessTest, FixedRecordsWithTwoKeysSurviveReopen)
{
    fb = createAndOpen("log", RecLen, { { 16, false }, { 10, true } });
    ASSERT_NE(fb, nullptr);
    const char* bands[] = { "20m", "40m", "80m", "10m", "2m" };
    // A fixed seed gives the same bands in every run.
    std::mt19937 rng(4711u);
    for (int i = 0; i < 1500; ++i)
        addRow({ "DL" + QByteArray::number(i * 7919 % 100000).rightJustified(5, '0'), bands[rng() % 5],
            "qso " + QByteArray::number(i) });
    checkAll();
    // Overwrite every fifth, delete every seventh, add some more into the freed slots.
    std::vector<int32_t> refs;
    // The references are copied because deleteRow erases from rows, which would invalidate an
    // iterator running over it.
    for (const auto& [ref, row] : rows)
        refs.push_back(ref);
    for (int32_t ref : refs) {
        // The test for 7 comes first, so a reference divisible by both, such as 35, is deleted and
        // not changed.
        if (ref % 7 == 0)
            deleteRow(ref);
        else if (ref % 5 == 0)
            changeRow(ref, { rows[ref].call + "/P", bands[ref % 5], "changed" });
    }
    for (int i = 0; i < 100; ++i)
        addRow({ "OE" + QByteArray::number(i), bands[i % 5], "late" });
    // References 1 to 1500 contain 214 multiples of 7. The 100 late rows must all reuse freed
    // slots, which leaves 114.
    EXPECT_EQ(engine.IsamFreeRecs(fb), 1500 / 7 - 100);
    checkAll();
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("log"), false));
    checkAll();
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    // Beyond closing the table, the engine itself is shut down and started anew, so nothing it
    // held in memory can help the last check.
    ASSERT_TRUE(engine.IsamExit());
    ASSERT_TRUE(engine.IsamInit(0, 8));
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("log"), true));
    checkAll();
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}

TEST_F(IsamHarnessTest, VariableRecordsWithAKeySurviveReopen)
{
    fb = createAndOpen("notes", 40, { { 8, false } });
    std::map<int32_t, QByteArray> stored;
    std::mt19937 rng(99u);
    for (int i = 0; i < 200; ++i) {
        // Lengths run from 0 to 699, so there are empty records, some shorter than the four
        // leading bytes and many that span several 40-byte slots.
        QByteArray data(int(rng() % 700), '\0');
        for (int j = 4; j < data.size(); ++j)
            data[j] = char('a' + (i + j) % 26);
        int32_t ref = 0;
        // The engine gets a copy of its own, so whatever it does to the buffer cannot alter the
        // expected data.
        QByteArray w = data;
        ASSERT_TRUE(engine.IsamAddVarRec(fb, ref, w.data(), uint16_t(w.size())));
        ASSERT_TRUE(engine.IsamAddKey(fb, 1, ref, QByteArray::number(i).rightJustified(8, '0')));
        stored[ref] = data;
    }
    int n = 0;
    for (auto& [ref, data] : stored) {
        if (++n % 3 == 0) {
            data = QByteArray(int(rng() % 300), 'z');
            // The limit of four matters for short data: replacing four bytes in an array of two
            // would make it longer. Since data refers into stored, the new contents become the
            // expected ones.
            data.replace(0, std::min<int>(4, data.size()), QByteArray(std::min<int>(4, data.size()), '\0'));
            QByteArray w = data;
            ASSERT_TRUE(engine.IsamPutVarRec(fb, ref, w.data(), uint16_t(w.size())));
        }
    }
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
    ASSERT_TRUE(engine.IsamOpenFileBlock(fb, path("notes"), true));
    QByteArray k;
    int32_t ref = 0;
    int walked = 0;
    ASSERT_TRUE(engine.IsamClearKey(fb, 1));
    while (engine.IsamNextKey(fb, 1, ref, k)) {
        ASSERT_TRUE(stored.count(ref));
        QByteArray out(1000, '\0');
        // Holds the buffer size on entry and the record length on return.
        uint16_t len = 1000;
        ASSERT_TRUE(engine.IsamGetVarRec(fb, ref, out.data(), len));
        EXPECT_EQ(out.left(len), stored[ref]);
        ++walked;
    }
    // The loop ends on a failed step as well as at the end of the index, so only the count shows
    // that the walk was complete.
    EXPECT_EQ(walked, 200);
    ASSERT_TRUE(engine.IsamCloseFileBlock(fb));
}
