// The in-memory prefix index against the SQL searches: the same calls and dates resolved both
// ways give the same result, the same record in the buffers and the same need for the DXCC
// choice, over the shipped prefix table and over a small table with every rule; the index
// follows changes of the table.
#include "PrefixTestSupport.h"

#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "db/TStartdaten.h"
#include "db/TdbTreiber.h"
#include "radio/TPrefixIndex.h"

#include <QSet>
#include <random>
#include <set>

namespace {

// What one resolution leaves: its result, the choice flag and both buffers.
struct Antwort
{
    uint8_t r = 0;
    bool mm = false;
    // Raw bytes of the two record buffers, taken straight from the accessor. Comparing bytes
    // instead of single fields also catches differences no getter would show, such as characters
    // left behind a shortened text.
    QByteArray neu, gelesen;
    QString frueher; // GetPrefDXCC on the QSO date after a hit
    QByteArray nachFrueher;
    // Compares member by member, so a field added to this struct takes part by itself. After a
    // miss, frueher and nachFrueher stay empty on both sides and do not influence the result.
    bool operator==(const Antwort&) const = default;
};

// Puts the same question to two accessors and counts where they differ. Both accessors live as
// long as this object, so each lookup starts from the state the one before it left; a difference
// may therefore depend on the order of the calls and not just on the last one.
class Vergleich
{
public:
    TdbPrefix index { ePrefix };
    TdbPrefix sql { ePrefix };
    // Counted per side but not part of Antwort: a choice opened on one side only does not raise
    // abweichungen. A test has to compare the two counters itself at its end.
    int dialogeIndex = 0, dialogeSql = 0;
    int abweichungen = 0;
    int verglichen = 0;
    int gefunden = 0;

    // Only this accessor is switched to SQL. Without the switch both would take the same path and
    // all comparisons would hold without proving anything.
    Vergleich() { sql.setNurSQL(true); }

    // The order matters: both buffers are taken before GetPrefDXCC runs, since that call works on
    // the same accessor and may leave another record in it. What it leaves is kept apart in
    // nachFrueher. It is asked only after a hit (r is 0), as a miss leaves no resolved record to
    // ask about.
    static Antwort loese(TdbPrefix& db, const QString& call, int32_t datum)
    {
        Antwort a;
        a.r = db.FindePrefix(call, datum, nullptr, a.mm);
        a.neu = db.GetRecPrefix().bytes();
        a.gelesen = db.GetIRecPrefix().bytes();
        if (a.r == 0) {
            a.frueher = db.GetPrefDXCC(datum);
            a.nachFrueher = db.GetRecPrefix().bytes();
        }
        return a;
    }

    void pruefe(const QString& call, int32_t datum)
    {
        int* zaehler = &dialogeIndex;
        // Stands in for the choice dialog until pruefe returns, so it covers both lookups. The
        // fixed answer 2 gives both sides the same choice. The lambda holds zaehler by reference,
        // so pointing it at the other counter between the two lookups is enough to count for the
        // right side.
        BaseHooks::ScopedSeam<&TPrefAuswahl::ModalErsatz> modal([&](TPrefAuswahl&) {
            ++*zaehler;
            return 2;
        });
        const Antwort i = loese(index, call, datum);
        zaehler = &dialogeSql;
        const Antwort s = loese(sql, call, datum);
        ++verglichen;
        // The hit is counted on the SQL side, which serves as the reference. Tests use the number
        // to make sure that the agreement is not merely one of misses.
        gefunden += s.r == 0 ? 1 : 0;
        if (i == s)
            return;
        // Only the first ten differences are written out, so that a broken rule does not flood the
        // log over 100000 calls; the counter goes on and shows the full extent.
        if (++abweichungen <= 10)
            ADD_FAILURE() << "Abweichung bei " << call.toStdString() << " am "
                          << ToDates.DateToDateString(datum, DatePictureYYYY).toStdString() << ": Index "
                          << int(i.r) << " " << TPrefix(satz(i.neu)).DXCC().toStdString() << " "
                          << TPrefix(satz(i.neu)).Prefix().toStdString() << ", SQL " << int(s.r) << " "
                          << TPrefix(satz(s.neu)).DXCC().toStdString() << " "
                          << TPrefix(satz(s.neu)).Prefix().toStdString();
    }

    static TPrefix satz(const QByteArray& b)
    {
        TPrefix p;
        p.setBytes(b);
        return p;
    }
};

// The prefixes, entity keys and validity days of the table, read through the accessor.
struct TabellenInhalt
{
    // One entry per row, repeated prefixes included, so the length equals the row count that
    // TPrefixIndex::Anzahl is checked against. dxcc holds each entity key once, in reading order,
    // and tage the distinct days in ascending order.
    QStringList prefixe;
    QStringList dxcc;
    std::vector<int32_t> tage;
};

TabellenInhalt leseTabelle()
{
    TabellenInhalt t;
    std::set<int32_t> tage;
    QSet<QString> dx;
    TdbPrefix db(ePrefix);
    // Reads by SQL, so that the expectation does not come from the index under test.
    db.setNurSQL(true);
    for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true)) {
        t.prefixe << db.Prefix();
        if (!dx.contains(db.DXCC())) {
            dx.insert(db.DXCC());
            t.dxcc << db.DXCC();
        }
        // A 0 in these fields means no limit and is left out. The set drops days that several rows
        // share, as when one entity ends on the day another begins.
        for (int32_t d : { db.seit(), db.bis(), db.DXCC2bis(), db.DXCC3bis() })
            if (d > 0)
                tage.insert(d);
    }
    t.tage.assign(tage.begin(), tage.end());
    return t;
}

// Calls as logs hold them: home calls behind every prefix of the table, portable and maritime
// suffixes, foreign prefixes in front, and dates over 40 years with the table's validity days
// and their neighbours often among them.
std::vector<std::pair<QString, int32_t>> erzeugeCalls(const TabellenInhalt& t, int anzahl, unsigned saat)
{
    // A fixed seed gives the same calls in each run of a build over the same table, so a reported
    // difference can be reproduced. Each draw shifts all later ones: adding or removing one
    // changes the whole sequence.
    std::mt19937 rng(saat);
    const char* suffixe[] = { "/P", "/M", "/MM", "/AM", "/QRP", "/1", "/A", "/B", "/" };
    std::vector<std::pair<QString, int32_t>> r;
    r.reserve(size_t(anzahl));
    const int32_t von = tag(1, 1, 1985), bis = tag(31, 12, 2026);
    for (int i = 0; i < anzahl; ++i) {
        // The table must have at least one prefix, because the size of the list is the divisor
        // here.
        QString p = t.prefixe.at(int(rng() % t.prefixe.size()));
        // Wildcards are filled with something they stand for: "?" and "#" become a digit, "~" a
        // letter. "FT?W" may turn into "FT5W" and "KC4~" into "KC4U".
        for (QChar& c : p)
            if (c == u'?' || c == u'#')
                c = QChar(u'0' + int(rng() % 10));
            else if (c == u'~')
                c = QChar(u'A' + int(rng() % 26));
        QString c = p;
        // One call in eight remains the bare prefix. The others get a digit in two of three cases
        // if they do not end in one, then up to three letters: "DR" may become "DR5KX", while
        // "KH6" gets no second digit and may become "KH6AB".
        if (rng() % 8 != 0) {
            if (!c.isEmpty() && !c.back().isDigit() && rng() % 3 != 0)
                c += QChar(u'0' + int(rng() % 10));
            for (unsigned n = rng() % 4; n > 0; --n)
                c += QChar(u'A' + int(rng() % 26));
        }
        // Splits 100 values: 0 to 19 append a suffix, 20 to 29 put a prefix in front, 30 to 32
        // turn the call to lower case, and the remaining 67 leave it alone.
        const unsigned art = rng() % 100;
        if (art < 20)
            c += QString::fromLatin1(suffixe[rng() % std::size(suffixe)]);
        else if (art < 30)
            c = t.prefixe.at(int(rng() % t.prefixe.size())) + u'/' + c;
        else if (art < 33)
            c = c.toLower();
        int32_t d;
        // In about a third of the calls the date is a validity day shifted by -1, 0 or +1, as
        // rng() % 3 gives 0 to 2. Without any such day in the table all dates come from the range
        // below, which includes von but stops a day short of bis.
        if (!t.tage.empty() && rng() % 3 == 0)
            d = t.tage[rng() % t.tage.size()] + int32_t(rng() % 3) - 1;
        else
            d = von + int32_t(rng() % uint32_t(bis - von));
        r.emplace_back(c, d);
    }
    return r;
}

class PrefixIndexStartdatenTest : public StartdatenPrefixTabelle
{
};

TEST_F(PrefixIndexStartdatenTest, GeneratedCallsResolveAsInSql)
{
    const TabellenInhalt t = leseTabelle();
    // A floor for the shipped table: with few or no rows the loops below would pass almost unrun,
    // and erzeugeCalls needs at least one prefix.
    ASSERT_GT(t.prefixe.size(), 5000);
    Vergleich v;
    const int32_t heute = ToDates.TodayUTC();
    // Every prefix of the table as it stands and as a call, today and on every day it changes.
    for (const QString& p : t.prefixe) {
        v.pruefe(p, heute);
        v.pruefe(p + QStringLiteral("1ABC"), heute);
    }
    // The day before, the day itself and the day after show whether both ways draw the limit on
    // the same side, which a date in the middle of a period would not reveal.
    for (int32_t d : t.tage)
        for (int32_t n : { d - 1, d, d + 1 }) {
            v.pruefe(QStringLiteral("Y22ABC"), n);
            v.pruefe(QStringLiteral("DM2ABC"), n);
            v.pruefe(QStringLiteral("ZS9A"), n);
        }
    for (const auto& [c, d] : erzeugeCalls(t, 100000, 73))
        v.pruefe(c, d);
    EXPECT_EQ(v.abweichungen, 0);
    EXPECT_GE(v.verglichen, 100000);
    // The mix is realistic: most calls find their entity.
    EXPECT_GT(v.gefunden, v.verglichen / 2);
    EXPECT_EQ(v.dialogeIndex, v.dialogeSql);
    // Entity keys as the statistics and caches look them up.
    TdbPrefix index(ePrefix), sql(ePrefix);
    sql.setNurSQL(true);
    for (const QString& k : t.dxcc) {
        SCOPED_TRACE(k.toStdString());
        // Beside the key itself, one character less and one more: the lookup must treat a part of
        // a key and an overlong key the same way on both sides. A key of one letter such as "K"
        // also gives the empty text.
        for (const QString& s : { k, k.left(k.size() - 1), k + u'X' }) {
            EXPECT_EQ(index.FindeDXCC(s, true), sql.FindeDXCC(s, true));
            // Checked after misses too, so whatever a failed lookup leaves in the buffer has to
            // match as well.
            EXPECT_EQ(index.GetRecPrefix().bytes(), sql.GetRecPrefix().bytes());
        }
    }
    // Rows are counted, not distinct prefixes: the index must hold repeated prefixes separately.
    EXPECT_EQ(TPrefixIndex::Global().Anzahl(), t.prefixe.size());
    EXPECT_TRUE(meldungen.shown.empty());
}

class PrefixIndexRegelnTest : public PrefixTabelle
{
protected:
    void SetUp() override
    {
        ToPrefix.VergissListen();
        // The days on which entities change hands in the rows below. Up to d1990 Y2 is an entity
        // of its own, afterwards it belongs to DL; ZS9 ends at d1994, and the V5 row names it as
        // the earlier entity, so V51AS in 1990 leads GetPrefDXCC to ZS9.
        const int32_t d1990 = tag(2, 10, 1990), d1994 = tag(28, 2, 1994), d2006 = tag(28, 6, 2006);
        // Small rows, each group for one rule: limits in time, wildcards, four VP8 rows that
        // differ in their third column and so call for the choice, and rows that refer to another
        // one. KG4 names "K#", for example, and KG4AB ends at entity K. Some prefixes occur twice,
        // so the order of the rows is part of the data.
        schreibe({
            { "DR", "DL", "", "14", "28", "EU", "Fed. Rep. of Germany", 0, 0, "", 0, "", 0, 'A', "", 230,
                'H' },
            { "Y2", "DL", "", "14", "28", "EU", "Germany", 0, 0, "Y2", d1990, "", 0, '0', "", 230 },
            { "Y2", "Y2", "", "14", "28", "EU", "German Dem. Rep.", 0, d1990, "", 0, "", 0, 0, "", 229, 'D' },
            { "K", "K", "", "05", "08", "NA", "United States", 0, 0, "", 0, "", 0, 0, "", 291, 'H' },
            { "W", "K", "", "", "", "", "", 0, 0, "", 0, "", 0, 0, "K" },
            { "AA", "K", "", "", "", "", "", 0, 0, "", 0, "", 0, 0, "K" },
            { "KH6", "KH6", "", "31", "61", "OC", "Hawaii", 0, 0, "", 0, "", 0, 0, "", 110, 'H' },
            { "KG4", "KG4", "", "08", "11", "NA", "Guantanamo Bay", 0, 0, "", 0, "", 0, 0, "K#", 105 },
            { "FT?W", "FT5W", "", "39", "68", "AF", "Crozet I.", 0, 0, "", 0, "", 0, 0, "", 41, 'H' },
            { "FT?X", "FT5X", "", "39", "68", "AF", "Kerguelen Is.", 0, 0, "", 0, "", 0, 0, "", 131, 'H' },
            { "FT?Z", "FT5Z", "", "39", "68", "AF", "Amsterdam", 0, 0, "", 0, "", 0, 0, "", 10, 'H' },
            { "KC4~", "CE9", "", "12", "67", "AN", "Antarctica", 0, 0, "", 0, "", 0, 0, "", 13, 'H' },
            { "VK9#", "VK9N", "", "32", "60", "OC", "Norfolk", 0, 0, "", 0, "", 0, 0, "", 189, 'H' },
            { "VP8", "VP8", "-", "13", "16", "SA", "Falkland Is.", 0, 0, "", 0, "", 0, 0, "", 141, 'H' },
            { "VP8", "VP8G", "1", "13", "73", "SA", "South Georgia I.", 0, 0, "", 0, "", 0, 0, "", 235, 'H' },
            { "VP8", "VP8O", "2", "13", "73", "SA", "South Orkney Is.", 0, 0, "", 0, "", 0, 0, "", 238, 'H' },
            { "VP8", "VP8S", "3", "13", "73", "SA", "South Sandwich Is.", 0, tag(1, 1, 2000), "", 0, "", 0, 0,
                "", 240, 'H', "Insel" },
            { "VP8/G", "VP8/G", "", "13", "73", "SA", "South Georgia", 0, 0, "", 0, "", 0, 0, "", 235, 'H' },
            { "3Y", "3Y", "1", "38", "67", "AN", "Bouvet", 0, 0, "", 0, "", 0, 0, "", 24, 'H' },
            { "3Y", "3Y/P", "2", "12", "72", "AN", "Peter 1 I.", 0, 0, "", 0, "", 0, 0, "", 199, 'H' },
            { "3Y/B", "3Y", "", "38", "67", "AN", "Bouvet", 0, 0, "", 0, "", 0, 0, "", 24 },
            { "V5", "V5", "", "38", "57", "AF", "Namibia", 0, 0, "ZS9", d1994, "", 0, 0, "", 464, 'H' },
            { "ZS9", "ZS9", "", "38", "57", "AF", "Walvis Bay", 0, d1994, "", 0, "", 0, 0, "", 488, 'D' },
            { "4O", "4O", "", "15", "28", "EU", "Montenegro", d2006, 0, "", 0, "", 0, 0, "", 514, 'H' },
            { "YU6", "4O", "", "15", "28", "EU", "Montenegro", 0, 0, "", 0, "YU", d2006, 0, "", 514 },
            { "YU", "YU", "", "15", "28", "EU", "Serbia", 0, 0, "", 0, "", 0, 0, "", 296, 'H' },
            { "PJ7", "PJ7", "", "08", "11", "NA", "Sint Maarten", 0, 0, "", 0, "PJ7-", tag(9, 10, 2010), 0,
                "", 518, 'H' },
            { "PJ7-", "PJ7-", "", "08", "11", "NA", "Sint Maarten (old)", 0, tag(9, 10, 2010), "", 0, "", 0,
                0, "", 255, 'D' },
            { "4U1V", "4U1V", "", "", "", "", "Vienna Intl Ctr", 0, 0, "", 0, "", 0, 0, "OE", 206 },
            { "4U1I", "4U1I", "", "", "", "", "ITU Geneva", 0, 0, "", 0, "", 0, 0, "HB-NT", 117 },
            { "HB", "HB", "", "14", "28", "EU", "Switzerland", 0, 0, "", 0, "", 0, 0, "", 287, 'H' },
            { "OE", "OE", "", "15", "28", "EU", "Austria", 0, 0, "", 0, "", 0, 0, "", 206, 'H' },
            { "UA", "UA", "", "16", "29", "EU", "European Russia", 0, 0, "", 0, "", 0, 0, "", 54, 'H' },
            { "RA2", "UA2", "", "15", "29", "EU", "Kaliningrad", 0, 0, "", 0, "", 0, 0, "", 126, 'H' },
            { "R1FJ", "R1FJ", "", "40", "75", "EU", "Franz Josef Land", 0, 0, "RA", tag(1, 1, 1995), "", 0, 0,
                "", 61, 'H' },
            { "JW", "JW", "", "40", "18", "EU", "Svalbard", 0, 0, "", 0, "", 0, 0, "", 259, 'H' },
            // Keys in lower case and with "_", which sorts between upper and lower case letters.
            { "ei", "EI", "", "14", "27", "EU", "Ireland", 0, 0, "", 0, "", 0, 0, "", 245, 'H' },
            { "A_", "A_", "", "", "", "", "Underscore", 0, 0, "", 0, "", 0, 0, "", 1 },
            { "AZ", "AZ", "", "", "", "", "Letters", 0, 0, "", 0, "", 0, 0, "", 2 },
            // The same prefix twice: the first row answers.
            { "OH0", "OH0", "", "15", "18", "EU", "Aland Is.", 0, 0, "", 0, "", 0, 0, "", 5, 'H' },
            { "OH0", "OJ0", "", "15", "18", "EU", "Market Reef", 0, 0, "", 0, "", 0, 0, "", 167 },
            // Two wildcard records answering each other.
            { "AB~~", "XX", "", "", "", "", "Loop" },
        });
    }
    void TearDown() override { ToPrefix.VergissListen(); }
    // Each test sets what answers the choice dialog.
    BaseHooks::ScopedSeam<&TPrefAuswahl::ModalErsatz> modal { nullptr };
};

TEST_F(PrefixIndexRegelnTest, EveryRuleResolvesAsInSql)
{
    const TabellenInhalt t = leseTabelle();
    std::vector<std::pair<QString, int32_t>> faelle;
    // Texts at the edges of the rules: bare suffixes, empty and blank text, wildcards as input,
    // SQL special characters, lower case. The last one is written as two literals because a hex
    // escape takes in all hex digits that follow; joined, "1AB" would become part of the number.
    // Read as Latin-1 it is "Ä1AB".
    const char* besondere[] = { "/", "/P", "/MM", "/AM", "3Y/B", "3Y/B/DL1ABC", "DL1ABC/3Y/B", "3YB", "3Y0X",
        "VP8-2", "VP8-9", "-1ABC", "VP8ABC", "VP8/G", "VP8/GA", "FT5WA", "FT4XK", "FT5Z", "FT?W", "KC4USV",
        "KC4~", "VK9#", "VK93AB", "W1AW", "AA1AA", "KG4AB", "4U1VIC", "4U1ITU", "Y21ABC", "Y22ABC", "V51AS",
        "ZS9A", "4O3A", "YU6AB", "PJ7AA", "PJ7-", "RA2AB", "R1FJA", "JW5X", "EI2AB", "ei2ab", "A_1", "AZ1",
        "A_", "A^1", "OH0X", "ABC", "ABCDEFGHIJ", "DL1ABC", "DL1ABC/P", "DL1ABC/MM", "DL1ABC/AM", "dl1abc/p",
        "DS1ABC", "DL1 ABC", "DL1ABC ", "DL%", "DL||X", "[", "", " ", "?", "#", "~", "ZZ1ZZ",
        "\xc4"
        "1AB" };
    // Starts with 0, a date without a day. The table has six distinct validity days, so three
    // dates for each, this 0 and the two fixed ones below make 21 dates per text.
    std::vector<int32_t> tage { 0 };
    for (int32_t d : t.tage)
        for (int32_t n : { d - 1, d, d + 1 })
            tage.push_back(n);
    // 1980 lies before all validity days of the table and 2020 after the last one, 9 October 2010.
    tage.push_back(tag(1, 1, 1980));
    tage.push_back(tag(1, 1, 2020));
    for (const char* c : besondere)
        for (int32_t d : tage)
            faelle.emplace_back(QString::fromLatin1(c), d);
    for (const QString& p : t.prefixe)
        for (int32_t d : tage)
            faelle.emplace_back(p, d);
    for (auto& f : erzeugeCalls(t, 5000, 4711))
        faelle.push_back(f);

    // Each setting gets a new Vergleich, so accessors and counters start afresh and the dialogs of
    // one pass do not count in the other.
    for (bool menue : { false, true }) {
        SCOPED_TRACE(menue ? "Auswahl an" : "Auswahl aus");
        ToPrefix.setGlobPrefixMenue(menue);
        Vergleich v;
        for (const auto& [c, d] : faelle)
            v.pruefe(c, d);
        EXPECT_EQ(v.abweichungen, 0);
        EXPECT_EQ(v.dialogeIndex, v.dialogeSql);
        // With the choice switched on the dialog must really have opened; two counters both at 0
        // would be equal without having tested it.
        if (menue) {
            EXPECT_GT(v.dialogeSql, 0);
        }
        EXPECT_GT(v.gefunden, 0);
    }
    // Today's resolution as the lists use it, and the entity keys of the caches.
    TdbPrefix index(ePrefix), sql(ePrefix);
    sql.setNurSQL(true);
    // The loop above ends with the choice switched on, and no replacement for the dialog is in
    // place here as it is inside pruefe.
    ToPrefix.setGlobPrefixMenue(false);
    for (const char* c : besondere) {
        SCOPED_TRACE(c);
        EXPECT_EQ(index.FindePrefixHeute(QString::fromLatin1(c), false),
            sql.FindePrefixHeute(QString::fromLatin1(c), false));
        EXPECT_EQ(index.GetRecPrefix().bytes(), sql.GetRecPrefix().bytes());
        EXPECT_EQ(index.FindeDXCC(QString::fromLatin1(c), true), sql.FindeDXCC(QString::fromLatin1(c), true));
        EXPECT_EQ(index.GetRecPrefix().bytes(), sql.GetRecPrefix().bytes());
    }
}

// Rows the accessor would not write: key columns longer than an index place holds (two of them
// alike in their first seven characters, the later row first by its key), keys beyond
// ASCII, bytes left behind a shortened prefix, a short record and rows sharing their record
// body. The index answers as SQL does for each, keys and records alike.
TEST_F(PrefixIndexRegelnTest, UnusualRowsResolveAsInSql)
{
    {
        // Two rows of one body whose prefix fields differ only behind their length byte.
        TdbPrefix db(ePrefix);
        // The long prefix is set first and then shortened by SetPrefix, which is how characters of
        // "ZZ9ZZZ" come to stand behind the short key. All three rows added here share the entity
        // ZZ, so the lookup of that entity below has several candidates.
        for (const char* kurz : { "ZZ", "ZY" }) {
            fuelle(db, { "ZZ9ZZZ", "ZZ", "", "14", "28", "EU", "Leftover", 0, 0, "", 0, "", 0, 0, "", 7 });
            db.SetPrefix(QString::fromLatin1(kurz));
            ASSERT_TRUE(db.Add()) << kurz;
        }
        fuelle(db, { "ZZ9ZZZ", "ZZ", "", "14", "28", "EU", "Leftover", 0, 0, "", 0, "", 0, 0, "", 7 });
        db.SetPrefix(QStringLiteral("ZX"));
        ASSERT_TRUE(db.Add());
    }
    TdbPrefix db(ePrefix);
    ASSERT_TRUE(db.getDB() && db.getDB()->SqLiteTreiber);
    TSqlConnection& c = *db.getDB()->SqLiteTreiber->getConnection();
    QString fehler;
    // These statements change the columns but not Rec, except for the last, so key and record
    // part: the row found as KH6LONGKEY still carries the record written for KH6. KH6LONGKEY and
    // KH6LONGA agree in "KH6LONG", seven characters, and only the eighth decides their order. The
    // last statement cuts Rec to its first 120 bytes.
    for (const char* sql : {
             "UPDATE WJPREFIX SET Prefix = 'KH6LONGKEY' WHERE Prefix = 'KH6';",
             "UPDATE WJPREFIX SET Prefix = 'KH6LONGA' WHERE Prefix = 'KG4';",
             "UPDATE WJPREFIX SET Prefix = 'Äx1' WHERE Prefix = 'HB';",
             "UPDATE WJPREFIX SET Menue = 'é', DXCC = 'ÖE' WHERE Prefix = 'OE';",
             "UPDATE WJPREFIX SET Rec = substr(Rec, 1, 120) WHERE Prefix = 'YU';",
         }) {
        ASSERT_TRUE(c.exec(QString::fromUtf8(sql), &fehler)) << fehler.toStdString();
    }
    // The statements above went past the accessors, so nothing told the index about them. It has
    // to be dropped after the last change and before the first lookup, or an index built earlier
    // could answer with the old keys.
    TPrefixIndex::Verwerfen();
    ToPrefix.setGlobPrefixMenue(false);
    const TabellenInhalt t = leseTabelle();
    Vergleich v;
    // Each long key is tried exactly, in lower case, shortened and lengthened. The umlauts appear
    // in both cases because SQLite by default folds only ASCII letters, which is where an index
    // using Qt's folding could give another answer.
    const char* besondere[] = { "KH6LONGKEY", "kh6longkey", "KH6LONGKEYS", "KH6LONG", "KH6LONGKEY/P",
        "KH61AB", "KH6LONGA", "KH6LONGB", "KG4AB", "Äx1", "ÄX1ABC", "äX1ABC", "HB9AB", "OE1ABC", "YU1AB",
        "ZZ1AB", "ZY1AB", "ZX1AB", "ZZ9ZZZ", "Z" };
    for (const char* b : besondere)
        for (int32_t d : { 0, tag(1, 1, 2020) })
            v.pruefe(QString::fromUtf8(b), d);
    for (const QString& p : t.prefixe)
        v.pruefe(p + QStringLiteral("1A"), tag(1, 1, 2020));
    for (const auto& [call, d] : erzeugeCalls(t, 3000, 911))
        v.pruefe(call, d);
    EXPECT_EQ(v.abweichungen, 0);
    // The entity and menu keys as the caches and the menu look them up.
    TdbPrefix index(ePrefix), sql(ePrefix);
    sql.setNurSQL(true);
    struct Schluessel
    {
        // One line feeds three lookups: by entity, by entity and prefix, and by prefix and menu
        // key. The second line is the first in the other case; "KH6LONGKEYS" is one character
        // longer than the stored key and must not be taken for it.
        const char *dxcc, *prefix, *menue;
    } const schluessel[] = { { "ÖE", "OE", "é" }, { "öe", "oe", "É" }, { "OE", "OE", "" },
        { "KH6", "KH6LONGKEY", "" }, { "KH6", "KH6LONGKEYS", "" }, { "ZZ", "ZY", "" }, { "HB", "ÄX1", "" } };
    for (const Schluessel& k : schluessel) {
        SCOPED_TRACE(k.prefix);
        const QString dxcc = QString::fromUtf8(k.dxcc), prefix = QString::fromUtf8(k.prefix),
                      menue = QString::fromUtf8(k.menue);
        EXPECT_EQ(index.FindeDXCC(dxcc, false), sql.FindeDXCC(dxcc, false));
        EXPECT_EQ(index.GetRecPrefix().bytes(), sql.GetRecPrefix().bytes());
        EXPECT_EQ(index.FindeDXCCPrefix(dxcc, prefix), sql.FindeDXCCPrefix(dxcc, prefix));
        EXPECT_EQ(index.GetRecPrefix().bytes(), sql.GetRecPrefix().bytes());
        EXPECT_EQ(index.FindePrefixMenue(prefix, menue), sql.FindePrefixMenue(prefix, menue));
        EXPECT_EQ(index.GetRecPrefix().bytes(), sql.GetRecPrefix().bytes());
    }
    // Shows that an index was in use; had it stayed empty, the agreement above would say nothing
    // about it.
    EXPECT_GT(TPrefixIndex::Global().Anzahl(), 0);
}

// What a caller can read after a lookup besides its answer: the driver's row, the main key,
// the running key, both buffers, and where the driver goes next.
struct Stand
{
    qint64 ref = 0;
    QString hauptKey;
    int lauf = 0;
    QByteArray neu, gelesen;
    bool weiter = false;
    qint64 refWeiter = 0;
    QByteArray nachWeiter;
    bool operator==(const Stand&) const = default;
};

// Moves the accessor: all values of the current position are read first, then Naechste goes one
// row on and the rest is read there. Calling it twice for one lookup would give two different
// results, so callers keep what it returns.
Stand standVon(TdbPrefix& db)
{
    Stand s;
    s.lauf = db.laufindex;
    s.ref = db.getWorkRefNr();
    s.hauptKey = db.getHauptKeyStr();
    s.neu = db.GetRecPrefix().bytes();
    s.gelesen = db.GetIRecPrefix().bytes();
    s.weiter = db.Naechste(false, true);
    s.refWeiter = db.getWorkRefNr();
    s.nachWeiter = db.GetRecPrefix().bytes();
    return s;
}

// One lookup as callers make it; 0 when it found its entity.
struct Nachschlag
{
    // DXCCNachAnderem asks for another entity first and then twice for the wanted one, so the last
    // question meets an accessor that already stands on the answer. FrueheresDXCC resolves a call
    // and then asks for its earlier entity.
    enum Art { Prefix, Heute, DXCC, DXCCNachAnderem, FrueheresDXCC } art;
    const char* text;
    int32_t datum;
    bool gefunden;

    // Only the last lookup of an art decides the result. FrueheresDXCC turns its text into the
    // same scheme: 0 if the earlier entity is ZS9, otherwise 1. The -1 at the end is reached only
    // by a value outside the enum and counts as not found.
    int los(TdbPrefix& db) const
    {
        const QString t = QString::fromLatin1(text);
        bool mm = false;
        switch (art) {
        case Prefix:
            return db.FindePrefix(t, datum, nullptr, mm);
        case Heute:
            return db.FindePrefixHeute(t, false);
        case DXCC:
            return db.FindeDXCC(t, false);
        case DXCCNachAnderem:
            db.FindeDXCC(QStringLiteral("HB"), false);
            db.FindeDXCC(t, false);
            return db.FindeDXCC(t, false);
        case FrueheresDXCC:
            db.FindePrefix(t, datum, nullptr, mm);
            return db.GetPrefDXCC(datum) == QLatin1String("ZS9") ? 0 : 1;
        }
        return -1;
    }
};

TEST_F(PrefixIndexRegelnTest, AnswersLeaveTheAccessorAsTheSqlPathDoes)
{
    const int32_t d = tag(1, 1, 2020), d1990 = tag(1, 1, 1990);
    // The last column states the expected outcome, so a pair of misses does not pass as agreement.
    // "FT" is expected to fail although FT5W begins with it: a part of an entity key is no hit.
    const Nachschlag faelle[] = {
        { Nachschlag::Prefix, "DL1ABC", d, true },
        { Nachschlag::Prefix, "KG4AB", d, true },
        { Nachschlag::Prefix, "FT5WA", d, true },
        { Nachschlag::Prefix, "VP8-2", d, true },
        { Nachschlag::Prefix, "3Y/B", d, true },
        { Nachschlag::Prefix, "V51AS", d1990, true },
        { Nachschlag::Prefix, "ZZ1ZZ", d, false },
        { Nachschlag::Heute, "W1AW", 0, true },
        { Nachschlag::DXCC, "OE", 0, true },
        { Nachschlag::DXCC, "VP8G", 0, true },
        { Nachschlag::DXCC, "FT", 0, false },
        { Nachschlag::DXCCNachAnderem, "OE", 0, true },
        { Nachschlag::FrueheresDXCC, "V51AS", d1990, true },
    };
    ToPrefix.setGlobPrefixMenue(false);
    // Each lookup on fresh accessors, and all of them one after the other on one pair.
    TdbPrefix indexFolge(ePrefix), sqlFolge(ePrefix);
    sqlFolge.setNurSQL(true);
    for (const Nachschlag& c : faelle) {
        SCOPED_TRACE(std::to_string(int(c.art)) + " " + c.text);
        TdbPrefix index(ePrefix), sql(ePrefix);
        sql.setNurSQL(true);
        const int ri = c.los(index), rs = c.los(sql);
        EXPECT_EQ(ri, rs);
        EXPECT_EQ(ri == 0, c.gefunden);
        // Taken once per accessor, since standVon moves it on. The fields are compared one by one
        // so that a failure names the one that differs.
        const Stand si = standVon(index), ss = standVon(sql);
        EXPECT_EQ(si.ref, ss.ref);
        EXPECT_EQ(si.hauptKey, ss.hauptKey);
        EXPECT_EQ(si.lauf, ss.lauf);
        EXPECT_EQ(si.neu, ss.neu);
        EXPECT_EQ(si.gelesen, ss.gelesen);
        EXPECT_EQ(si.weiter, ss.weiter);
        EXPECT_EQ(si.refWeiter, ss.refWeiter);
        EXPECT_EQ(si.nachWeiter, ss.nachWeiter);
        // Both sides could agree on row number 0; after a hit there must be a real row.
        if (c.gefunden) {
            EXPECT_GT(ss.ref, 0);
        }
        // On this pair each lookup begins where standVon left the accessor after the previous one,
        // one row further. That shows whether leftovers of an earlier answer affect the next.
        EXPECT_EQ(c.los(indexFolge), c.los(sqlFolge));
        EXPECT_TRUE(standVon(indexFolge) == standVon(sqlFolge));
    }
    EXPECT_TRUE(meldungen.shown.empty());
}

TEST_F(PrefixIndexRegelnTest, FollowsChangesOfTheTable)
{
    TdbPrefix db(ePrefix);
    bool mm = false;
    const int32_t d = tag(1, 1, 2020);
    // Resolving first makes sure that an index exists before the table changes. No row has the
    // prefix DL; the call is answered by the row that also answers DR1XYZ, which the check against
    // dlNr below relies on.
    ASSERT_EQ(db.FindePrefix(QStringLiteral("DL1ABC"), d, nullptr, mm), 0);
    const int32_t dlNr = db.autore();
    EXPECT_EQ(db.FindePrefix(QStringLiteral("ZZ1ZZ"), d, nullptr, mm), 1);
    // A record added through the accessor is found by the next resolution.
    schreibe({ { "ZZ", "ZZ", "", "", "", "", "Test", 0, 0, "", 0, "", 0, 0, "", 3, 'H' } });
    EXPECT_EQ(db.FindePrefix(QStringLiteral("ZZ2ZZ"), d, nullptr, mm), 0);
    EXPECT_EQ(db.DXCC(), QStringLiteral("ZZ"));
    // A record deleted through an accessor is gone for the next resolution.
    {
        // db still holds the ZZ record of the last resolution, which supplies the number. The
        // deletion goes through a second accessor, so db can learn of it only by way of the shared
        // index.
        const int32_t zzNr = db.autore();
        TdbPrefix loeschen(ePrefix);
        ASSERT_TRUE(loeschen.FindeAutore(zzNr));
        ASSERT_TRUE(loeschen.Loesche());
        EXPECT_EQ(db.FindePrefix(QStringLiteral("ZZ3ZZ"), d, nullptr, mm), 1);
        // Written again because the next step needs a hit on ZZ between two resolutions of the DL
        // row.
        schreibe({ { "ZZ", "ZZ", "", "", "", "", "Test", 0, 0, "", 0, "", 0, 0, "", 3, 'H' } });
    }

    // A change after a resolution writes the row that was resolved.
    ASSERT_EQ(db.FindePrefix(QStringLiteral("DL2XYZ"), d, nullptr, mm), 0);
    ASSERT_TRUE(db.FindePrefix(QStringLiteral("ZZ1ZZ"), d, nullptr, mm) == 0);
    ASSERT_EQ(db.FindePrefix(QStringLiteral("DR1XYZ"), d, nullptr, mm), 0);
    ASSERT_EQ(db.autore(), dlNr);
    // Starts from the record as it was read, so Country is the only field that Change alters. If
    // the accessor stood on another row than the resolved one, the change would land there; the
    // reading by number below checks this.
    db.SetRecPrefix(db.GetIRecPrefix());
    db.SetCountry(QStringLiteral("Deutschland"));
    ASSERT_TRUE(db.Change());
    TdbPrefix nachlesen(ePrefix);
    nachlesen.setNurSQL(true);
    ASSERT_TRUE(nachlesen.FindeAutore(dlNr));
    EXPECT_EQ(nachlesen.Country(), QStringLiteral("Deutschland"));
    EXPECT_EQ(nachlesen.DXCC(), QStringLiteral("DL"));
    EXPECT_EQ(db.FindePrefix(QStringLiteral("DL3AA"), d, nullptr, mm), 0);
    EXPECT_EQ(db.Country(), QStringLiteral("Deutschland"));

    // A table emptied through an accessor is read anew as well.
    ASSERT_TRUE(nachlesen.getDB() && nachlesen.getDB()->SqLiteTreiber);
    TSqlConnection& c = *nachlesen.getDB()->SqLiteTreiber->getConnection();
    QString fehler;
    // A temporary table exists only for the connection that created it, so the copy and the later
    // INSERT have to use the same connection c.
    ASSERT_TRUE(c.exec(QStringLiteral("CREATE TEMP TABLE WJPREFIX_ALT AS SELECT * FROM WJPREFIX;"), &fehler))
        << fehler.toStdString();
    ASSERT_TRUE(nachlesen.LeereTabelle(false));
    EXPECT_EQ(db.FindePrefix(QStringLiteral("DL4AA"), d, nullptr, mm), 1);
    EXPECT_EQ(TPrefixIndex::Global().Anzahl(), 0);

    // A table filled behind the accessors' back: the public call makes the resolution read it anew.
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO WJPREFIX SELECT * FROM WJPREFIX_ALT;"), &fehler))
        << fehler.toStdString();
    TPrefixIndex::Verwerfen();
    EXPECT_EQ(db.FindePrefix(QStringLiteral("DL5AA"), d, nullptr, mm), 0);
}

// Once built, the index answers alone: with the table renamed away the resolutions still find
// their entities, the SQL path does not.
TEST_F(PrefixIndexRegelnTest, ResolutionsDoNotSearchTheTable)
{
    TdbPrefix db(ePrefix), sql(ePrefix);
    sql.setNurSQL(true);
    bool mm = false;
    const int32_t d = tag(1, 1, 2020);
    // Builds the index while the table can still be read; after the renaming there would be
    // nothing to build it from.
    ASSERT_EQ(db.FindePrefix(QStringLiteral("DL1ABC"), d, nullptr, mm), 0);
    ASSERT_TRUE(db.getDB() && db.getDB()->SqLiteTreiber);
    TSqlConnection& c = *db.getDB()->SqLiteTreiber->getConnection();
    QString fehler;
    ASSERT_TRUE(c.exec(QStringLiteral("ALTER TABLE WJPREFIX RENAME TO WJPREFIX_WEG;"), &fehler))
        << fehler.toStdString();
    // The lookups cover different paths: a row that refers to another, an earlier entity, the
    // number by entity key (206 from the Austria row) and today's resolution. Any of them still
    // going to the table would fail here.
    EXPECT_EQ(db.FindePrefix(QStringLiteral("KG4AB"), d, nullptr, mm), 0);
    EXPECT_EQ(db.DXCC(), QStringLiteral("K"));
    EXPECT_EQ(db.FindePrefix(QStringLiteral("V51AS"), tag(1, 1, 1990), nullptr, mm), 0);
    EXPECT_EQ(db.GetPrefDXCC(tag(1, 1, 1990)), QStringLiteral("ZS9"));
    EXPECT_EQ(db._FindeADIFNrCache(QStringLiteral("OE")), QStringLiteral("206"));
    EXPECT_EQ(db.FindePrefixHeute(QStringLiteral("VP8ABC"), false), 0);
    // Has to come before the SQL lookup, which is meant to fail and may leave messages of its own.
    // Those are cleared afterwards.
    EXPECT_TRUE(meldungen.shown.empty());
    EXPECT_NE(sql.FindePrefix(QStringLiteral("KG4AB"), d, nullptr, mm), 0);
    meldungen.shown.clear();
    // The old name is restored so that whatever runs after the test body finds the table again.
    ASSERT_TRUE(c.exec(QStringLiteral("ALTER TABLE WJPREFIX_WEG RENAME TO WJPREFIX;"), &fehler))
        << fehler.toStdString();
}

TEST_F(PrefixIndexRegelnTest, SearchTextsTheIndexLeavesToSql)
{
    // Texts the index accepts and texts it turns down. Slash, hyphen and lower case are accepted;
    // empty text, white space and the characters "%", "|" and "[" are not.
    struct Case
    {
        const char* text;
        bool tauglich;
    } const faelle[] = {
        { "DL1ABC", true },
        { "3Y/B", true },
        { "VP8-2", true },
        { "ei", true },
        { "", false },
        { "DL1 ABC", false },
        { "DL1ABC ", false },
        { "DL%", false },
        { "DL||1", false },
        { "[", false },
        { "\t", false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TPrefixIndex::Tauglich(QString::fromLatin1(c.text)), c.tauglich);
    }
    // The four UTF-8 bytes form one character that QString holds as two code units. It cannot be
    // written in Latin-1 and therefore stands outside the table above.
    EXPECT_FALSE(TPrefixIndex::Tauglich(QString::fromUtf8("DL\xf0\x9f\x98\x80")));
}

} // namespace
