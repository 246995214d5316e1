// The SQL texts of the driver, checked as text without a database: conditions with every
// comparison, composite keys forwards and backwards, NOCASE keys, empty lists, names that need
// quotes, and the statements built around them.
#include "db/SqlTextBuilder.h"
#include "db/TSqliteFelder.h"

#include <gtest/gtest.h>

namespace {

namespace B = SqlTextBuilder;

// Literals in this file hold UTF-8, such as "Mü%", so they are decoded as UTF-8 and not as
// Latin-1. An empty literal yields an empty string, which Qt compares equal to QString(), so an
// expected QString() also matches an empty text.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The keys of a log table after InitKeys: the automatic number, a NOCASE call, composite keys,
// a date key stored descending, and a key over a column whose name needs quotes.
B::Schluessel keys()
{
    // Key numbers in the tests count from 1 in this order: 3 is "Call,Nr", 7 is "Mein Feld,Call",
    // 8 is the empty key, and 0 and 9 lie outside the list. Inserting a key in the middle shifts
    // every case below. The second member names the automatic number, which is why key 1 is
    // expected as hrowID and not as autore.
    return { { u("autore"), u("Call"), u("Call,Nr"), u("QSO_DATE,Call"), u("QSO_DATE DESC,Call"),
                 u("Band,Mode,Call"), u("Mein Feld,Call"), QString() },
        u("autore") };
}

// The column list as the driver holds it: the row number first.
TSqliteFelder felder()
{
    // The order of the calls matters, because a field's position becomes part of the expected SQL:
    // "Mein Feld" is fifth and is therefore bound as :p5. Band, Mode and QSO_DATE are absent
    // although keys name them, which gives the tests columns the list does not know.
    TSqliteFelder F;
    // Type and constraint are passed separately, since the table text with indexes writes both and
    // the one without them writes the type alone: "hrowID INTEGER".
    F.add(u("hrowID"), u("INTEGER"), u("PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE")); // 1
    // This field takes up position 2 but is never a stored column: the CREATE, INSERT and UPDATE
    // texts expected below go from hrowID straight to Call.
    F.add(u("autore"), u("AUTOKEY"), u("KEY")); // 2
    F.add(u("Call"), u("VARCHAR(20) COLLATE NOCASE"), u("KEY")); // 3
    F.add(u("Nr"), u("INTEGER"), QString()); // 4
    F.add(u("Mein Feld"), u("VARCHAR"), QString()); // 5
    // Rec and Image share the type BLOB and are still treated differently: an UPDATE of the row
    // sets Rec and leaves Image out, while an INSERT names both.
    F.add(u("Rec"), u("BLOB"), QString()); // 6: the record
    F.add(u("Image"), u("BLOB"), QString()); // 7: beside it
    return F;
}

// U+10FFFF is the last Unicode code point, so a text continued with it sorts after the same text
// continued with a letter. It does not fit into one UTF-16 unit, hence the conversion from UCS-4,
// which stores it as a surrogate pair.
const QString Hoechstes = QString::fromUcs4(U"\U0010FFFF");

// Without a field list the builder writes values into the text as quoted literals. These cases pin
// the exact wording, blanks included, because further clauses are appended to it.
TEST(SqlTextBuilder, ConditionsWithLiterals)
{
    struct Case
    {
        int index;
        // One value per key column, separated by "||". For key 3, "DL1||5" means Call is DL1 and
        // Nr is 5.
        const char* was;
        const char* gg;
        // False drops the word WHERE but keeps the leading blank: " (Call = 'DL1')".
        bool mitWhere;
        QString erwartet;
    };
    // How many values arrive decides which column gets the comparison. With key 3 and ">=",
    // "DL1||5" compares Nr and fixes Call with "=". "DL1||" ends in an empty part, which is
    // dropped, so Call itself gets ">=". "DL1||5||9" has more values than the key has columns, and
    // the 9 is ignored. An empty part in front stays: "||5" asks for Call = ''.
    const Case cases[] = {
        // each comparison on a one-column key
        { 2, "DL1", "=", true, u(" WHERE (Call = 'DL1')") },
        { 2, "DL1", ">=", true, u(" WHERE (Call >= 'DL1')") },
        { 2, "DL1", "<=", true, u(" WHERE (Call <= 'DL1')") },
        { 2, "DL1", "<", true, u(" WHERE (Call < 'DL1')") },
        { 2, "DL1", ">", true, u(" WHERE (Call > 'DL1')") },
        { 2, "DL%", "like", true, u(" WHERE (Call like 'DL%')") },
        { 2, "DL1", "=", false, u(" (Call = 'DL1')") },
        // an upper bound ending in the "any continuation" mark reaches past every letter
        { 2, "DL1zzzzzzz", "<=", true, u(" WHERE (Call <= 'DL1") + Hoechstes + u("')") },
        { 2, "DLzzzzzzz", ">=", true, u(" WHERE (Call >= 'DLzzzzzzz')") },
        // the mark becomes a wildcard only on the columns before the last
        { 2, "DLzzzzzzz", "like", true, u(" WHERE (Call like 'DLzzzzzzz')") },
        { 3, "DLzzzzzzz||5", "like", true, u(" WHERE (Call = 'DL%') AND (Nr like '5')") },
        // a NOCASE key compares as typed: the column's collation folds, not the text
        { 2, "dl1abc", "=", true, u(" WHERE (Call = 'dl1abc')") },
        // value rules
        { 2, "[", ">=", true, u(" WHERE (Call >= 'ZZZZZZZZZZ')") },
        { 2, "DL1  \t", "=", true, u(" WHERE (Call = 'DL1')") },
        { 2, " ", "=", true, u(" WHERE (Call = ' ')") },
        { 2, "", "=", true, u(" WHERE (Call = '')") },
        { 2, "O'Neil", "=", true, u(" WHERE (Call = 'O''Neil')") },
        // composite keys: the last value given takes the comparison, those before it "="
        { 3, "DL1||5", ">=", true, u(" WHERE (Call = 'DL1') AND (Nr >= '5')") },
        { 3, "DL1||5||9", ">=", true, u(" WHERE (Call = 'DL1') AND (Nr >= '5')") },
        { 3, "DL1", ">=", true, u(" WHERE (Call >= 'DL1')") },
        { 3, "DL1||", ">=", true, u(" WHERE (Call >= 'DL1')") },
        { 3, "||5", "=", true, u(" WHERE (Call = '') AND (Nr = '5')") },
        { 3, "", "=", true, u(" WHERE (Nr = '')") },
        { 6, "20m||CW||DL1", "<=", true, u(" WHERE (Band = '20m') AND (Mode = 'CW') AND (Call <= 'DL1')") },
        // a key stored descending compares its column without the direction
        { 5, "20240101||DL1", ">=", true, u(" WHERE (QSO_DATE = '20240101') AND (Call >= 'DL1')") },
        // the automatic number's key is the row number
        { 1, "5", "=", true, u(" WHERE (hrowID = '5')") },
        // a name that needs quotes
        { 7, "x||DL1", "=", true, u(" WHERE (\"Mein Feld\" = 'x') AND (Call = 'DL1')") },
        // no columns: an empty key, or a key number beyond the list
        { 8, "DL1", "=", true, QString() },
        { 0, "DL1", "=", true, QString() },
        { 9, "DL1", "=", true, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " " + c.was + " " + c.gg);
        // The nullptr in place of the field list is what selects literals; the next test passes a
        // list and gets parameters.
        const B::Bedingung b = B::where(keys(), c.index, u(c.was), c.mitWhere, u(c.gg), nullptr);
        EXPECT_EQ(b.text, c.erwartet);
        // In literal mode an entry's SQL text is the quoted value itself. Cases whose key has no
        // columns expect an empty text, and a loop over no entries passes. An entry with an empty
        // text would break front(), which needs at least one character.
        for (const auto& e : b.eintraege)
            EXPECT_EQ(e.sqlText.front(), u'\'') << e.sqlText.toStdString();
    }
}

// Given a field list, the builder puts a placeholder into the text and hands the value back in the
// entries for binding. A value full of quotes, such as x' OR '1'='1, must therefore come back
// unchanged and leave no trace in the statement.
TEST(SqlTextBuilder, ConditionsWithParametersNeverCarryTheValue)
{
    const TSqliteFelder F = felder();
    struct Case
    {
        int index;
        const char* was;
        const char* gg;
        // Appended to the placeholder's name, so that two conditions on the same column can stand
        // in one statement without sharing a parameter: :Call_lo beside :Call_hi.
        const char* zusatz;
        QString erwartet;
        // Expected values in the order of their columns in the condition, after the value rules
        // were applied: "DL1zzzzzzz" with "<=" is bound as DL1 followed by the highest character.
        QStringList werte;
    };
    // The placeholder follows the column that is really compared: key 1 is autore, the condition
    // reads hrowID, and so the parameter is :hrowID. For key 7, "Mein Feld" cannot be a parameter
    // name because of its blank and becomes :p5, its position in the field list, while Call keeps
    // its own name.
    const Case cases[] = {
        { 3, "DL1||5", ">=", "", u(" WHERE (Call = :Call) AND (Nr >= :Nr)"), { u("DL1"), u("5") } },
        { 2, "x' OR '1'='1", "=", "", u(" WHERE (Call = :Call)"), { u("x' OR '1'='1") } },
        { 2, "DL1zzzzzzz", "<=", "_hi", u(" WHERE (Call <= :Call_hi)"), { u("DL1") + Hoechstes } },
        { 1, "7", "=", "", u(" WHERE (hrowID = :hrowID)"), { u("7") } },
        // an odd column name is bound by its position, so it cannot change the statement
        { 7, "a b||DL1", "=", "", u(" WHERE (\"Mein Feld\" = :p5) AND (Call = :Call)"),
            { u("a b"), u("DL1") } },
        // columns the list does not know keep their plain names
        { 6, "20m||CW||DL1", "=", "", u(" WHERE (Band = :Band) AND (Mode = :Mode) AND (Call = :Call)"),
            { u("20m"), u("CW"), u("DL1") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        const B::Bedingung b = B::where(keys(), c.index, u(c.was), true, u(c.gg), &F, u(c.zusatz));
        EXPECT_EQ(b.text, c.erwartet);
        QStringList werte;
        for (const auto& e : b.eintraege) {
            werte << e.wert;
            // The entry's SQL text is the placeholder here. If it were missing from the condition,
            // the value would be bound to a parameter the statement does not have.
            EXPECT_TRUE(b.text.contains(e.sqlText));
        }
        EXPECT_EQ(werte, c.werte);
        // A single quote would mean that a literal slipped in. Column names are quoted with double
        // quotes, so "Mein Feld" does not trip this check.
        EXPECT_FALSE(b.text.contains(u'\''));
    }
}

// A range is two conditions on the same key, ">=" for the lower and "<=" for the upper bound. An
// empty bound is left out, and with one bound the outer parentheses go as well: "(Call >= 'DL1')"
// against "((Call >= 'DL1')) AND (...)".
TEST(SqlTextBuilder, Ranges)
{
    struct Case
    {
        const char* low;
        const char* high;
        // Unlike the single condition above, a range without WHERE starts without a blank,
        // directly with its parenthesis.
        bool mitWhere;
        QString erwartet;
        // Tells whether there is a condition at all. It is false when both bounds are empty, so a
        // caller can tell an unlimited range from one that was built.
        bool gebaut;
    };
    // Equal bounds alone do not change the form: DL1 to DL1 still gives two comparisons. With "%"
    // in both, comparing by order would take the wildcard as an ordinary character, so a single
    // like is expected.
    const Case cases[] = {
        { "DL1", "DL1zzzzzzz", true, u(" WHERE ((Call >= 'DL1')) AND ((Call <= 'DL1") + Hoechstes + u("'))"),
            true },
        { "DL1", "DL1", false, u("((Call >= 'DL1')) AND ((Call <= 'DL1'))"), true },
        { "DL1", "", true, u(" WHERE (Call >= 'DL1')"), true },
        { "", "DL1", true, u(" WHERE (Call <= 'DL1')"), true },
        { "", "", true, QString(), false },
        // equal bounds with a wildcard are one like
        { "Mü%", "Mü%", true, u(" WHERE (Call like 'Mü%')"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.low) + " .. " + c.high);
        const B::Bereich r = B::whereRange(keys(), 2, u(c.low), u(c.high), c.mitWhere);
        EXPECT_EQ(r.text, c.erwartet);
        EXPECT_EQ(r.gebaut, c.gebaut);
        // The values stand in the text as literals, so nothing may be left to bind.
        EXPECT_TRUE(r.params.empty());
    }
}

// The same ranges with placeholders. Both bounds name the same columns, so each bound needs its
// own suffix; without _lo and _hi the upper value would overwrite the lower one when bound. There
// is no switch for WHERE here: the text is the bare condition.
TEST(SqlTextBuilder, RangesWithParameters)
{
    const TSqliteFelder F = felder();
    struct Case
    {
        int index;
        const char* low;
        const char* high;
        QString erwartet;
        B::Params params;
        // Counts one bound's entries, not all parameters. "DL1||5" to "DL1||9" binds four values,
        // but the upper bound was built last and has two: Call and Nr. With an empty upper bound
        // it is the lower one that counts, and with both empty it is 0.
        int letzte; // entries of the part built last
    };
    const Case cases[] = {
        { 2, "DL1", "DL1zzzzzzz", u("((Call >= :Call_lo)) AND ((Call <= :Call_hi))"),
            { { u(":Call_lo"), u("DL1") }, { u(":Call_hi"), u("DL1") + Hoechstes } }, 1 },
        { 3, "DL1||5", "DL1||9",
            u("((Call = :Call_lo) AND (Nr >= :Nr_lo)) AND ((Call = :Call_hi) AND (Nr <= :Nr_hi))"),
            { { u(":Call_lo"), u("DL1") }, { u(":Nr_lo"), u("5") }, { u(":Call_hi"), u("DL1") },
                { u(":Nr_hi"), u("9") } },
            2 },
        { 2, "DL1", "", u("(Call >= :Call_lo)"), { { u(":Call_lo"), u("DL1") } }, 1 },
        { 2, "", "DL1", u("(Call <= :Call_hi)"), { { u(":Call_hi"), u("DL1") } }, 1 },
        { 2, "D%", "D%", u("(Call like :Call_lo)"), { { u(":Call_lo"), u("D%") } }, 1 },
        { 2, "", "", QString(), {}, 0 },
        { 7, "x' --", "y", u("((\"Mein Feld\" >= :p5_lo)) AND ((\"Mein Feld\" <= :p5_hi))"),
            { { u(":p5_lo"), u("x' --") }, { u(":p5_hi"), u("y") } }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.low) + " .. " + c.high);
        const B::Bereich r = B::whereRangeParam(keys(), c.index, u(c.low), u(c.high), F);
        EXPECT_EQ(r.text, c.erwartet);
        EXPECT_EQ(r.params, c.params);
        EXPECT_EQ(int(r.letzte.size()), c.letzte);
        // Something was built exactly when the last part has entries; the two results must not
        // contradict each other.
        EXPECT_EQ(r.gebaut, c.letzte > 0);
        EXPECT_FALSE(r.text.contains(u'\''));
    }
}

// One function writes either the sort order or the index to read by. Both come from the same key,
// so the rows an index delivers match the order asked for.
TEST(SqlTextBuilder, OrdersForwardsAndBackwards)
{
    struct Case
    {
        int index;
        // "<" turns every column round. "<Q" is a case of its own: for key 3 it leaves Call
        // ascending and turns Nr, while for key 4 both QSO_DATE and Call are expected descending.
        const char* gg;
        // Without mitOrderBy the keyword and its leading blank are missing, leaving "Call,Nr" or
        // the bare index name. orderIndexed chooses ORDER BY when true and INDEXED BY when false.
        // indexeDa says whether the indexes exist: SQLite refuses a statement whose INDEXED BY
        // names a missing index, so the clause must then be left out.
        bool mitOrderBy, orderIndexed, indexeDa;
        const char* tabelle;
        QString erwartet;
    };
    // The number in an index name is the key number minus one: key 3 reads by TESTLOG_index2. The
    // direction does not matter there, since SQLite can walk an index both ways. Quotes enclose
    // the finished name, "Mein Log_index1", not just the table's part of it.
    const Case cases[] = {
        { 1, "", true, true, true, "TESTLOG", u(" ORDER BY hrowID") },
        { 1, "<", true, true, true, "TESTLOG", u(" ORDER BY hrowID DESC") },
        { 1, "", true, false, true, "TESTLOG", QString() }, // the row number needs no index
        { 2, "", true, true, true, "TESTLOG", u(" ORDER BY Call") },
        { 3, "", true, true, true, "TESTLOG", u(" ORDER BY Call,Nr") },
        { 3, "<", true, true, true, "TESTLOG", u(" ORDER BY Call DESC,Nr DESC") },
        { 3, "<Q", true, true, true, "TESTLOG", u(" ORDER BY Call,Nr DESC") },
        { 4, "<Q", true, true, true, "TESTLOG", u(" ORDER BY QSO_DATE DESC,Call DESC") },
        { 5, "", true, true, true, "TESTLOG", u(" ORDER BY QSO_DATE DESC,Call") },
        { 6, "<", true, true, true, "TESTLOG", u(" ORDER BY Band DESC,Mode DESC,Call DESC") },
        { 7, "", true, true, true, "TESTLOG", u(" ORDER BY \"Mein Feld\",Call") },
        { 3, "", false, true, true, "TESTLOG", u("Call,Nr") },
        // the index to read by, named after the table and the key's position
        { 3, "", true, false, true, "TESTLOG", u(" INDEXED BY TESTLOG_index2") },
        { 3, "<", true, false, true, "TESTLOG", u(" INDEXED BY TESTLOG_index2") },
        { 2, "", false, false, true, "TESTLOG", u("TESTLOG_index1") },
        { 2, "", true, false, true, "Mein Log", u(" INDEXED BY \"Mein Log_index1\"") },
        { 2, "", true, false, false, "TESTLOG", QString() }, // indexes dropped or put off
        { 8, "", true, false, true, "TESTLOG", QString() }, // an empty key has no index
        { 0, "", true, true, true, "TESTLOG", QString() },
        { 9, "", true, true, true, "TESTLOG", QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " " + c.gg + (c.orderIndexed ? " order" : " indexed"));
        EXPECT_EQ(B::order(keys(), c.index, u(c.gg), c.mitOrderBy, c.orderIndexed, u(c.tabelle), c.indexeDa),
            c.erwartet);
    }
}

TEST(SqlTextBuilder, GroupByTheKeysFirstColumn)
{
    // Keys 2 and 3 differ in their second column and still group alike. Key 5 loses its DESC,
    // because GROUP BY takes no direction. A key without columns gives no clause.
    const std::pair<int, QString> cases[] = {
        { 1, u(" GROUP BY hrowID") },
        { 2, u(" GROUP BY Call") },
        { 3, u(" GROUP BY Call") },
        { 5, u(" GROUP BY QSO_DATE") },
        { 7, u(" GROUP BY \"Mein Feld\"") },
        { 8, QString() },
        { 0, QString() },
    };
    for (const auto& [index, erwartet] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(B::groupBy(keys(), index), erwartet);
    }
}

TEST(SqlTextBuilder, KeyColumns)
{
    // text() returns the key as it was defined, spalten() the columns to use in SQL, with autore
    // replaced by hrowID. Numbers outside 1 to 8 give an empty string from either and must not
    // reach into the list.
    const B::Schluessel k = keys();
    EXPECT_EQ(k.text(1), u("autore"));
    EXPECT_EQ(k.spalten(1), u("hrowID"));
    EXPECT_EQ(k.spalten(3), u("Call,Nr"));
    EXPECT_EQ(k.text(0), QString());
    EXPECT_EQ(k.spalten(9), QString());
    EXPECT_EQ(B::ohneDesc(u(" QSO_DATE desc ")), u("QSO_DATE"));
    // DESC is cut off only as a word of its own; a column whose name merely begins with these
    // letters must keep it.
    EXPECT_EQ(B::ohneDesc(u("DESCRIPTION")), u("DESCRIPTION"));
}

TEST(SqlTextBuilder, TablesAndIndexes)
{
    const TSqliteFelder F = felder();
    struct Case
    {
        QString sql, erwartet;
    };
    // Shared by both CREATE cases, so that they differ in nothing but the table name and IF NOT
    // EXISTS. The seven fields give six columns, because autore is not stored.
    const QString spalten
        = u("hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE,Call VARCHAR(20) COLLATE NOCASE,"
            "Nr INTEGER,\"Mein Feld\" VARCHAR,Rec BLOB,Image BLOB");
    // Names with a blank or a quote are put in double quotes, and a quote inside is doubled: a"b
    // becomes "a""b". When a rebuild leaves columns out, INSERT and SELECT must list the same
    // columns in the same order, since SQL matches them by position. Empty names in the list of
    // left-out columns count for nothing, so three of them still give SELECT *.
    const Case cases[] = {
        { B::tabelleAnlegen(u("TESTLOG"), F.arr, true, true),
            u("CREATE TABLE IF NOT EXISTS TESTLOG (") + spalten + u(");") },
        { B::tabelleAnlegen(u("Mein Log"), F.arr, true, false),
            u("CREATE TABLE \"Mein Log\" (") + spalten + u(");") },
        // without the indexes the row number loses its constraint; "KEY" is never written
        { B::spaltenDefinition(F.arr, false),
            u(" (hrowID INTEGER,Call VARCHAR(20) COLLATE NOCASE,Nr INTEGER,"
              "\"Mein Feld\" VARCHAR,Rec BLOB,Image BLOB)") },
        { B::spaltenDefinition({}, true), u(" ()") },
        { B::tabelleUmbenennen(u("Mein Log"), u("Mein Log_old")),
            u("ALTER TABLE \"Mein Log\" RENAME TO \"Mein Log_old\";") },
        { B::tabelleLoeschen(u("TESTLOG_old")), u("DROP TABLE TESTLOG_old;") },
        { B::alleZeilenLoeschen(u("a\"b")), u("DELETE FROM \"a\"\"b\";") },
        { B::spaltenInfo(u("Mein Log")), u("PRAGMA table_info(\"Mein Log\");") },
        // a rebuild copies every column, or all but those named
        { B::zeilenUebernehmen(u("TESTLOG"), u("TESTLOG_old"), F.arr, { QString(), QString(), QString() }),
            u("INSERT INTO TESTLOG SELECT * FROM TESTLOG_old;") },
        { B::zeilenUebernehmen(u("TESTLOG"), u("TESTLOG_old"), F.arr, { u("Nr"), QString(), u("Image") }),
            u("INSERT INTO TESTLOG (hrowID,Call,\"Mein Feld\",Rec) SELECT hrowID,Call,\"Mein Feld\",Rec FROM "
              "TESTLOG_old;") },
        { B::indexAnlegen(u("TESTLOG_index2"), u("TESTLOG"), u("Call,Nr")),
            u("CREATE INDEX IF NOT EXISTS TESTLOG_index2 ON TESTLOG (Call,Nr);") },
        { B::indexAnlegen(u("TESTLOG_index4"), u("TESTLOG"), u("QSO_DATE DESC,Call")),
            u("CREATE INDEX IF NOT EXISTS TESTLOG_index4 ON TESTLOG (QSO_DATE DESC,Call);") },
        { B::indexAnlegen(u("Mein Log_index6"), u("Mein Log"), u("Mein Feld,Call")),
            u("CREATE INDEX IF NOT EXISTS \"Mein Log_index6\" ON \"Mein Log\" (\"Mein Feld\",Call);") },
        { B::indexLoeschen(u("Mein Log_index1")), u("DROP INDEX IF EXISTS \"Mein Log_index1\";") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.erwartet.toStdString());
        EXPECT_EQ(c.sql, c.erwartet);
    }
    // The automatic number and an empty key have no index of their own.
    EXPECT_EQ(B::indexNamen(u("TESTLOG"), keys()),
        QStringList({ QString(), u("TESTLOG_index1"), u("TESTLOG_index2"), u("TESTLOG_index3"),
            u("TESTLOG_index4"), u("TESTLOG_index5"), u("TESTLOG_index6"), QString() }));
    // Without keys the list itself is empty. With keys it has one entry per key, and those without
    // an index hold an empty string, so an entry's position still tells its key.
    EXPECT_TRUE(B::indexNamen(u("TESTLOG"), B::Schluessel {}).isEmpty());
}

// Each read comes back in three forms that must agree: the complete statement, the same read
// without limit and semicolon for paging, and the condition part alone.
TEST(SqlTextBuilder, Reads)
{
    const B::Schluessel k = keys();
    const QString T = u("TESTLOG");
    struct Case
    {
        B::Abfrage a;
        // Carries neither LIMIT nor semicolon, so that a page clause can be appended or the whole
        // be wrapped in a count. Its order runs forwards even where the statement itself reads
        // backwards from the last row.
        const char* base;
        const char* sql;
        // What stands between the table or its index and ORDER BY. GROUP BY belongs to it, as in "
        // WHERE Nr > :n  GROUP BY Call".
        const char* where;
    };
    // Asking for one row wins over asking for a page: with both flags set the limit is 1, not 50.
    // With neither, page size and offset are ignored. The double blanks come from the caller's
    // condition, which is closed with a blank of its own, and are part of the comparison. A key
    // search with "<" sorts backwards so that LIMIT 1 finds the nearest smaller row: for Nr < '5'
    // that is the highest Nr below 5, where ascending order would give the lowest.
    const Case cases[] = {
        // from the first row: one row, one page, a page further on, all rows
        { B::erste(T, k, 2, {}, {}, false, {}, true, true, 50, 0), "SELECT * FROM TESTLOG ORDER BY Call",
            "SELECT * FROM TESTLOG ORDER BY Call LIMIT 1;", "" },
        { B::erste(T, k, 2, {}, {}, false, {}, false, true, 50, 0), "SELECT * FROM TESTLOG ORDER BY Call",
            "SELECT * FROM TESTLOG ORDER BY Call LIMIT 50;", "" },
        { B::erste(T, k, 2, {}, {}, false, {}, false, true, 50, 100), "SELECT * FROM TESTLOG ORDER BY Call",
            "SELECT * FROM TESTLOG ORDER BY Call LIMIT 50 OFFSET 100;", "" },
        { B::erste(T, k, 1, {}, {}, false, {}, false, false, 50, 100),
            "SELECT * FROM TESTLOG ORDER BY hrowID", "SELECT * FROM TESTLOG ORDER BY hrowID;", "" },
        // the caller's condition and columns, grouped by the key or by the caller's grouping
        { B::erste(T, k, 3, u("Nr > :n"), u("Call,Nr"), true, {}, false, false, 50, 0),
            "SELECT Call,Nr FROM TESTLOG WHERE Nr > :n  GROUP BY Call ORDER BY Call,Nr",
            "SELECT Call,Nr FROM TESTLOG WHERE Nr > :n  GROUP BY Call ORDER BY Call,Nr;",
            " WHERE Nr > :n  GROUP BY Call" },
        { B::erste(T, k, 2, {}, {}, true, u("Band"), false, false, 50, 0),
            "SELECT * FROM TESTLOG GROUP BY Band  ORDER BY Call",
            "SELECT * FROM TESTLOG GROUP BY Band  ORDER BY Call;", " GROUP BY Band " },
        { B::erste(u("Mein Log"), k, 7, {}, {}, false, {}, false, false, 50, 0),
            "SELECT * FROM \"Mein Log\" ORDER BY \"Mein Feld\",Call",
            "SELECT * FROM \"Mein Log\" ORDER BY \"Mein Feld\",Call;", "" },
        // from the last row: backwards for one row or a page, the page base always forwards
        { B::letzte(T, k, 3, true, false, 50), "SELECT * FROM TESTLOG ORDER BY Call,Nr",
            "SELECT * FROM TESTLOG ORDER BY Call DESC,Nr DESC LIMIT 1;", "" },
        { B::letzte(T, k, 3, false, true, 50), "SELECT * FROM TESTLOG ORDER BY Call,Nr",
            "SELECT * FROM TESTLOG ORDER BY Call DESC,Nr DESC LIMIT 50;", "" },
        { B::letzte(T, k, 3, false, false, 50), "SELECT * FROM TESTLOG ORDER BY Call,Nr",
            "SELECT * FROM TESTLOG ORDER BY Call,Nr;", "" },
        { B::letzte(T, k, 1, true, false, 50), "SELECT * FROM TESTLOG ORDER BY hrowID",
            "SELECT * FROM TESTLOG ORDER BY hrowID DESC LIMIT 1;", "" },
        // searches read by the key's index, under the key condition and the caller's
        { B::suche(T, k, 2, u(" WHERE (Call >= :Call)"), {}, true, false, false, false, 50),
            "SELECT * FROM TESTLOG INDEXED BY TESTLOG_index1 WHERE (Call >= :Call) ORDER BY Call",
            "SELECT * FROM TESTLOG INDEXED BY TESTLOG_index1 WHERE (Call >= :Call) ORDER BY Call LIMIT 50;",
            " WHERE (Call >= :Call)" },
        { B::suche(T, k, 2, u(" WHERE (Call >= :Call)"), u("Nr > 3"), false, false, true, false, 50),
            "SELECT * FROM TESTLOG WHERE (Call >= :Call) AND Nr > 3 ORDER BY Call",
            "SELECT * FROM TESTLOG WHERE (Call >= :Call) AND Nr > 3 ORDER BY Call LIMIT 1;",
            " WHERE (Call >= :Call) AND Nr > 3" },
        { B::suche(T, k, 4, {}, u("Nr > 3"), true, true, false, true, 50),
            "SELECT * FROM TESTLOG INDEXED BY TESTLOG_index3 WHERE Nr > 3  ORDER BY QSO_DATE DESC,Call DESC",
            "SELECT * FROM TESTLOG INDEXED BY TESTLOG_index3 WHERE Nr > 3  ORDER BY QSO_DATE DESC,Call DESC;",
            " WHERE Nr > 3 " },
        { B::suche(T, k, 1, {}, {}, true, false, false, true, 50), "SELECT * FROM TESTLOG ORDER BY hrowID",
            "SELECT * FROM TESTLOG ORDER BY hrowID;", "" },
        { B::sucheSchluessel(T, k, 3, u(" WHERE (Call = 'DL1') AND (Nr < '5')"), u("<"), true),
            "SELECT * FROM TESTLOG INDEXED BY TESTLOG_index2 WHERE (Call = 'DL1') AND (Nr < '5') ORDER BY "
            "Call DESC,Nr DESC",
            "SELECT * FROM TESTLOG INDEXED BY TESTLOG_index2 WHERE (Call = 'DL1') AND (Nr < '5') ORDER BY "
            "Call DESC,Nr DESC "
            "LIMIT 1;",
            " WHERE (Call = 'DL1') AND (Nr < '5')" },
        { B::sucheSchluessel(T, k, 2, u(" WHERE (Call > 'DL1')"), u(">"), false),
            "SELECT * FROM TESTLOG WHERE (Call > 'DL1') ORDER BY Call",
            "SELECT * FROM TESTLOG WHERE (Call > 'DL1') ORDER BY Call LIMIT 1;", " WHERE (Call > 'DL1')" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(c.a.base, u(c.base));
        EXPECT_EQ(c.a.sql, u(c.sql));
        EXPECT_EQ(c.a.where, u(c.where));
    }
}

TEST(SqlTextBuilder, RowStatements)
{
    // Not const like the other lists, because the statements with literal values need a row that
    // is filled.
    TSqliteFelder F = felder();
    const B::Schluessel k = keys();
    // The quote in the value shows the doubling in the literal SET list, 'O''Neil', while the
    // parameter form must read the same whatever the value is.
    F.SetWert(u("Call"), u("O'Neil"));
    F.SetWert(u("Nr"), u("5"));
    F.SetWert(u("Mein Feld"), u("x"));
    struct Case
    {
        QString sql;
        const char* erwartet;
    };
    // SQLite takes the other columns of a max() query from the row holding the maximum, so
    // max(rowid) makes Nr come from the last row of each group. LIMIT -1 means no limit and is
    // needed because OFFSET cannot stand alone; in "LIMIT :mvab,:mvn" the offset comes first. A
    // copied row gets a new hrowID, yet the skipped column still counts in the numbering: Call,
    // hrowID, Nr bind as :c0 and :c2.
    const Case cases[] = {
        { B::spaltenLesen(u("TESTLOG"), k, 2, { u("Call"), u("Mein Feld") }, u("Nr > 3")),
            "SELECT Call,\"Mein Feld\" FROM TESTLOG WHERE Nr > 3  ORDER BY Call;" },
        { B::spaltenLesen(u("TESTLOG"), k, 0, { u("Nr") }, {}), "SELECT Nr FROM TESTLOG;" },
        // One row per value of the grouped column, the group's last, still in key order; a
        // column name is quoted.
        { B::spaltenLesen(u("TESTLOG"), k, 2, { u("Nr") }, u("Nr > 3"), u("Call")),
            "SELECT Nr,max(rowid) FROM TESTLOG NOT INDEXED WHERE Nr > 3  GROUP BY Call  ORDER BY Call;" },
        { B::spaltenLesen(u("TESTLOG"), k, 0, { u("Nr") }, {}, u("Mein Feld")),
            "SELECT Nr,max(rowid) FROM TESTLOG NOT INDEXED GROUP BY \"Mein Feld\" ;" },
        { B::seiteAb(u("SELECT * FROM TESTLOG ORDER BY Call")),
            "SELECT * FROM TESTLOG ORDER BY Call LIMIT -1 OFFSET :mvab;" },
        { B::seiteVonBis(u("SELECT * FROM TESTLOG ORDER BY Call")),
            "SELECT * FROM TESTLOG ORDER BY Call LIMIT :mvab,:mvn;" },
        { B::zaehleAbfrage(u("SELECT * FROM TESTLOG ORDER BY Call")),
            "SELECT COUNT(*) FROM (SELECT * FROM TESTLOG ORDER BY Call)" },
        { B::zaehle(u("TESTLOG"), {}, u("*")), "SELECT COUNT(*) FROM TESTLOG;" },
        { B::zaehle(u("TESTLOG"), u("Nr > 3"), {}), "SELECT COUNT(*) FROM TESTLOG WHERE Nr > 3;" },
        { B::zaehle(u("Mein Log"), {}, u("Mein Feld")),
            "SELECT COUNT(DISTINCT(\"Mein Feld\")) FROM \"Mein Log\";" },
        { B::zeileNachNummer(u("Mein Log")), "SELECT * FROM \"Mein Log\" WHERE hrowID=:hrowID LIMIT 1;" },
        { B::ganzeZeile(u("TESTLOG")), "SELECT * FROM TESTLOG WHERE hrowID=:hrowID;" },
        { B::spaltenDerZeile(u("TESTLOG"), { u("Call"), u("Mein Feld") }),
            "SELECT Call,\"Mein Feld\" FROM TESTLOG WHERE hrowID=:hrowID;" },
        { B::keineZeile(u("TESTLOG")), "SELECT * FROM TESTLOG WHERE 1=0 LIMIT 1;" },
        // writes: by parameter, named after the column or bound by position for an odd name
        { B::aendern(u("TESTLOG"), F).sql,
            "UPDATE TESTLOG SET Call=:Call,Nr=:Nr,\"Mein Feld\"=:p5,Rec=:Rec WHERE hrowID=:hrowID" },
        { B::spalteSchreiben(u("Mein Log"), u("Mein Feld")),
            "UPDATE \"Mein Log\" SET \"Mein Feld\"=:wert WHERE hrowID=:hrowID;" },
        { B::einfuegen(u("TESTLOG"), F.AlleFelder(), F.AlleParams()),
            "INSERT INTO TESTLOG(Call,Nr,\"Mein Feld\",Rec,Image) VALUES (:Call,:Nr,:p5,:Rec,:Image)" },
        { B::kopieEinfuegen(u("TESTLOG"), { u("hrowID"), u("Call"), u("Mein Feld"), u("Rec") }),
            "INSERT INTO TESTLOG(Call,\"Mein Feld\",Rec) VALUES (:c1,:c2,:c3)" },
        { B::kopieEinfuegen(u("TESTLOG"), { u("Call"), u("hrowID"), u("Nr") }),
            "INSERT INTO TESTLOG(Call,Nr) VALUES (:c0,:c2)" },
        // a condition's SET list: the caller's, or every value as a literal and the record bound
        { B::aendernWo(u("TESTLOG"), F.arr, u("Nr=Nr+1"), u(" WHERE (Call = :Call)")),
            "UPDATE TESTLOG SET Nr=Nr+1 WHERE (Call = :Call)" },
        { B::aendernWo(u("TESTLOG"), F.arr, {}, u(" WHERE (Call = :Call)")),
            "UPDATE TESTLOG SET Call='O''Neil',Nr='5',\"Mein Feld\"='x',Rec=:Rec,Image='' WHERE (Call = "
            ":Call)" },
        { B::zeileLoeschen(u("Mein Log")), "DELETE FROM \"Mein Log\" WHERE hrowID=:hrowID" },
        { B::loeschenWo(u("TESTLOG"), u("Nr > 3")), "DELETE FROM TESTLOG WHERE Nr > 3;" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.erwartet);
        EXPECT_EQ(c.sql, u(c.erwartet));
    }
    // The record is written with the row, the BLOB beside it only on its own.
    EXPECT_EQ(B::aendern(u("TESTLOG"), F).positionen, std::vector<int>({ 3, 4, 5, 6 }));
    // Positions count from 1: 6 is Rec, 7 is Image and 3 is Call. The type alone does not decide,
    // as Rec is a BLOB too.
    EXPECT_FALSE(B::istNebenBlob(*F.get(6)));
    EXPECT_TRUE(B::istNebenBlob(*F.get(7)));
    EXPECT_FALSE(B::istNebenBlob(*F.get(3)));
}

// A read of every column with placeholders: each left-out column a NULL without a name in its
// place, the others quoted; anything but a read of "*" of that very table stays as it is.
TEST(SqlTextBuilder, PlaceholdersForLeftOutColumns)
{
    // "Group" is an SQL keyword and would break the statement if it were written without quotes.
    const QStringList spalten { u("hrowID"), u("Call"), u("Mein Feld"), u("Group"), u("Rec") };
    // "Fehlt" is not a column of the table and must neither add a NULL nor disturb the others.
    // Five columns go in and five entries come out, so code reading a result by column position
    // still finds Rec in fifth place.
    const QString liste = B::platzhalterListe(spalten, { u("Call"), u("Mein Feld"), u("Fehlt") });
    EXPECT_EQ(liste, u("\"hrowID\",NULL,NULL,\"Group\",\"Rec\""));
    EXPECT_EQ(B::platzhalterListe(spalten, { u("Fehlt") }), QString()) << "nothing of the table left out";
    EXPECT_EQ(B::platzhalterListe(spalten, {}), QString());
    EXPECT_EQ(B::platzhalterListe({ u("a\"b"), u("c") }, { u("c") }), u("\"a\"\"b\",NULL"));

    const B::Schluessel k = keys();
    // Expected start of each rewritten read; what follows the star, from FROM to the end, has to
    // be carried over unchanged.
    const QString sel = u("SELECT \"hrowID\",NULL,NULL,\"Group\",\"Rec\"");
    struct Case
    {
        QString sql;
        QString tabelle;
        QString liste;
        QString erwartet;
    };
    // The first cases take their SQL from the builder itself, so a change in how it writes "SELECT
    // * FROM" shows up here. The table name must match as a whole: a plain prefix test would also
    // rewrite TESTLOG2, whose columns are not those of the list. An empty list means nothing is
    // left out, and the star stays.
    const Case cases[] = {
        { B::erste(u("TESTLOG"), k, 3, u("Nr > :n"), {}, false, {}, false, false, 50, 0).sql, u("TESTLOG"),
            liste, sel + u(" FROM TESTLOG WHERE Nr > :n  ORDER BY Call,Nr;") },
        { B::erste(u("Mein Log"), k, 1, {}, {}, false, {}, false, true, 50, 0).base, u("Mein Log"), liste,
            sel + u(" FROM \"Mein Log\" ORDER BY hrowID") },
        { B::keineZeile(u("TESTLOG")), u("TESTLOG"), liste, sel + u(" FROM TESTLOG WHERE 1=0 LIMIT 1;") },
        // another table whose name begins alike, a column list, nothing left out: unchanged
        { u("SELECT * FROM TESTLOG2 ORDER BY Call"), u("TESTLOG"), liste,
            u("SELECT * FROM TESTLOG2 ORDER BY Call") },
        { u("SELECT Call,Nr FROM TESTLOG"), u("TESTLOG"), liste, u("SELECT Call,Nr FROM TESTLOG") },
        { u("SELECT * FROM TESTLOG ORDER BY Call"), u("TESTLOG"), QString(),
            u("SELECT * FROM TESTLOG ORDER BY Call") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(B::stattStern(c.sql, c.tabelle, c.liste), c.erwartet);
    }
}

} // namespace
