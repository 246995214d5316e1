// QSO filter conditions: one table of (field, operator, values) -> QSOs, decided QSO by QSO and
// run as generated SQL on an in-memory SQLite QSO table laid out as the project names it; both
// must give the same rows. Then the list syntax, number, power and band rules, similarity, and
// that values reach SQL only as bound parameters.
#include "ProjektTestOrdner.h"
#include "base/ToDates.h"
#include "db/SqlText.h"
#include "db/TSqlConnection.h"
#include "logbook/GlobCNr.h"
#include "logbook/IQsoFeldLeser.h"
#include "logbook/TToMatchQSO.h"
#include "logbook/TdbProject.h"
#include "radio/ToBaender.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace {

// Stands in for a QSO record when ToMatchQSO.PasstQSO asks for a field by number. A number not in
// the map reads as empty text, and this is how the QSO of row 7, which holds only its number,
// stands for a row of NULL columns.
class MatchTestQso : public IQsoFeldLeser
{
public:
    std::map<int, QString> felder;
    QString FeldText(int g) const override
    {
        const auto it = felder.find(g);
        return it == felder.end() ? QString() : it->second;
    }
};

// The fields of the test log and the form the user sees. Row 7 is NULL in every column.
constexpr int kMatchFelder[] = { 1, 2, 12, 15, 18, 19, 32, 44, 68, 70 };

// One QSO as the user sees it. The rows below are filled by position, so the members must keep
// this order; text() ties each one to its field number.
struct MatchZeile
{
    // Field 1.
    const char* datum;
    const char* call;
    const char* qslr;
    const char* band;
    const char* freq;
    const char* name;
    const char* power;
    const char* zeit;
    const char* km;
    // Field 70, a date like datum and stored in the same way.
    const char* eingereicht;
};

const MatchZeile kMatchZeilen[] = {
    { "24.12.2020", "DL1ABC", "J", "20m", "14,2", "Müller", "100 W", "09:30", "523,5", "01.02.2021" },
    { "01.01.2021", "DK2XY", "N", "40 m", "7.0405", "O'Brien", "1,5 kW", "23:59", "1200", "15.03.2019" },
    { "15.06.2019", "F/DL1ABC", "", "15m", "21.2000", "50%_a\\b", "QRP", "00:00", "", "" },
    { "", "", "", "", "", "", "", "", "0", "" },
    { "31.12.2020", "DL1ABCD", "", "2190m", "0.1375", "Großmann µ€ÿ", "1500 Watt", "12:05", "80", "" },
    { "02.02.2022", "dl1abc", "", "2 m", "144.300", "x", "5", "18:00", "5.0000001", "" },
};
// Has to be the number of rows above plus one. perEvaluation counts by position, and the INSERT
// for this row names the number outright, so a wrong value either collides with a primary key or
// shifts the two ways against each other.
constexpr int kMatchNullZeile = 7;

// Holds the same log twice, as QSO objects in qsos and as rows of the table qso, and offers one
// query method for each. The base class is constructed before the members, so whatever it sets up
// is there when projekt is built.
class MatchQSOTest : public ::testing::Test, protected ProjektTestOrdner
{
protected:
    MatchQSOTest()
    {
        // EXPECT and not ASSERT, because gtest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(geoeffnet);
        projekt.Clear();
        // Must come before baueLog(): the column names that SqlSpalte gives depend on the logbook
        // kind.
        projekt.getLLP()->setDateiTyp(enumDateiTyp::SQLite);
        // The program's own connection: its SQL functions are those the conditions use.
        QString fehler;
        EXPECT_TRUE(verbindung.open(&fehler)) << fehler.toStdString();
        db = verbindung.handle();
        baueLog();
    }

    // The one source for both forms of the log. A field number without a member gives a null
    // string.
    static QString text(const MatchZeile& z, int g)
    {
        switch (g) {
        case 1:
            return QString::fromUtf8(z.datum);
        case 2:
            return QString::fromUtf8(z.call);
        case 12:
            return QString::fromUtf8(z.qslr);
        case 15:
            return QString::fromUtf8(z.band);
        case 18:
            return QString::fromUtf8(z.freq);
        case 19:
            return QString::fromUtf8(z.name);
        case 32:
            return QString::fromUtf8(z.power);
        case 44:
            return QString::fromUtf8(z.zeit);
        case 68:
            return QString::fromUtf8(z.km);
        case 70:
            return QString::fromUtf8(z.eingereicht);
        }
        return QString();
    }

    // The stored form of an SQLite log: yyyymmdd, hhmm, band code (blank for none).
    static QString gespeichert(int g, const QString& s)
    {
        // A date goes through the day number: "24.12.2020" becomes "20201224", which sorts as text
        // in the order of time. A negative day number is stored as empty text.
        if (g == 1 || g == 70) {
            const int32_t d = ToDates.DateStringToDate(s, DatePictureYYYY);
            return d < 0 ? QString() : ToDates.DateToDateString(d, QStringLiteral("yyyymmdd"));
        }
        // "09:30" is stored as "0930".
        if (g == 44)
            return s.isEmpty() ? QString() : QString(s).remove(u':');
        // A band is stored as its code, not its name; the case with the value "e" further down
        // finds the 20m row by that code.
        if (g == 15)
            return QString(ToBaender.BandName2Code(s));
        // Frequency, power and distance go in as typed, "14,2" with its comma and "1,5 kW" with
        // its unit, so the generated SQL has to do the conversion to numbers itself.
        return s;
    }

    // A failing ASSERT leaves only this helper. The caller runs on, so one broken statement can be
    // followed by further failures that merely result from it.
    void sql(const QString& s)
    {
        char* fehler = nullptr;
        ASSERT_EQ(sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, &fehler), SQLITE_OK)
            << (fehler ? fehler : "") << "\n"
            << s.toStdString();
    }

    // Builds both forms from the same text(), so that a difference between the two ways can only
    // come from the conditions or from the stored form.
    void baueLog()
    {
        // An INTEGER PRIMARY KEY is SQLite's row number itself; the conditions on the QSO number
        // ask for this column by name.
        QStringList spalten { QStringLiteral("hrowID INTEGER PRIMARY KEY") };
        for (int g : kMatchFelder) {
            // The project names the columns here just as it does for ErstelleSQL, so table and
            // condition meet on the same names. An empty name would make a nameless column, hence
            // the ASSERT.
            const QString s = projekt.SqlSpalte(g);
            ASSERT_FALSE(s.isEmpty()) << g;
            spalten << s + QStringLiteral(" TEXT");
            // Kept for tests that add rows of their own.
            spalte[g] = s;
        }
        sql(QStringLiteral("CREATE TABLE qso (") + spalten.join(u',') + u')');
        int id = 0;
        for (const MatchZeile& z : kMatchZeilen) {
            MatchTestQso q;
            QStringList werte { QString::number(++id) };
            // The QSO object needs its number as a field, since there is no row number to fall
            // back on.
            q.felder[GlobCNr::Nummer] = QString::number(id);
            for (int g : kMatchFelder) {
                q.felder[g] = text(z, g);
                // Field 17 shows the band too but gets no column in this table. A condition on 17
                // must therefore be built on a column that does exist, while the evaluation reads
                // the text from here.
                if (g == 15)
                    q.felder[17] = text(z, g);
                // The literal takes care of the quote in "O'Brien". Values of the filter under
                // test never take this way; they are bound.
                werte << SqlText::literal(gespeichert(g, text(z, g)));
            }
            qsos.push_back(q);
            sql(QStringLiteral("INSERT INTO qso VALUES (") + werte.join(u',') + u')');
        }
        // The last QSO has nothing but its number, and its row is inserted with hrowID alone,
        // which leaves the other columns NULL and not empty text. Row 4 has the empty texts, so
        // both kinds of emptiness are covered.
        MatchTestQso leer;
        leer.felder[GlobCNr::Nummer] = QString::number(kMatchNullZeile);
        qsos.push_back(leer);
        sql(QStringLiteral("INSERT INTO qso (hrowID) VALUES (%1)").arg(kMatchNullZeile));
    }

    // Asks each QSO in turn. The result uses position plus one as row number, so qsos must be
    // filled in the order of hrowID without gaps.
    std::set<int> perEvaluation(int g, enumMatchOperator Op, const QString& werte) const
    {
        std::set<int> r;
        for (size_t i = 0; i < qsos.size(); ++i)
            if (ToMatchQSO.PasstQSO(qsos[i], g, Op, werte))
                r.insert(int(i) + 1);
        return r;
    }

    // nullopt when the statement fails.
    std::optional<std::set<int>> perSQL(const QString& bedingung, const TToMatchQSO::Params& params) const
    {
        // An empty condition means that nothing is restricted, so it is run as WHERE 1 and returns
        // the whole log.
        const QString s = QStringLiteral("SELECT hrowID FROM qso WHERE ")
            + (bedingung.isEmpty() ? QStringLiteral("1") : bedingung);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, s.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db) << "\n" << s.toStdString();
            return std::nullopt;
        }
        // Parameters are bound by name. sqlite3_bind_parameter_index gives 0 for a name the
        // statement does not contain, so a value that was collected but never used in the
        // condition fails here.
        for (const auto& [name, wert] : params) {
            const int i = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
            EXPECT_GT(i, 0) << name.toStdString();
            TSqlConnection::bindText(st, i, wert);
        }
        std::set<int> r;
        int rc;
        // The loop also ends on an error, and rows read up to then would look like a result; only
        // SQLITE_DONE tells that the set is complete.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            r.insert(sqlite3_column_int(st, 0));
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(st);
        return r;
    }

    TdbProject projekt { eProjectProject, 0, eDBFlushNein, eTreiberSQLite };
    // The database lives in memory and exists only as long as this connection. The fixture is
    // built anew for each test, so rows added by one test are not seen by the next.
    TSqlConnection verbindung { QStringLiteral(":memory:"), false };
    // Borrowed from verbindung and not closed here.
    sqlite3* db = nullptr;
    // Index i holds the QSO of row i + 1.
    std::vector<MatchTestQso> qsos;
    std::map<int, QString> spalte;
};

// One condition and the rows it must give, the same for the evaluation and for SQL. The strings
// are UTF-8 and need fromUtf8, since they hold umlauts and "€".
struct MatchFall
{
    int g;
    enumMatchOperator op;
    const char* werte;
    std::set<int> zeilen;
};

// Besides being an expected set, it marks the cases in which ErstelleSQL may return an empty
// condition.
const std::set<int> kAlle { 1, 2, 3, 4, 5, 6, 7 };

// Each case is answered three times: once by the QSO objects and twice by SQL, with querytable off
// and on. The expected rows are written out, so an error common to both ways shows as well.
TEST_F(MatchQSOTest, OneQsoAndSqlGiveTheSameRows)
{
    // Some rows traced. Distance greater than "5;3" must beat both values: 523.5, 1200 and 80 do,
    // while 5.0000001 is cut after six decimals to 5 and fails. Frequency ending in "2" finds row
    // 3 because "21.2000" loses its zeros and reads 21.2. Frequency equal to "abc" gives rows 4
    // and 7, as a text that is no number counts as 0 and so does an empty field. A date containing
    // "12" misses row 2, since the text shown is 01.01.2021.
    const MatchFall faelle[] = {
        // Text: lists, emptiness, the text operators, and NULL columns read as empty.
        { 2, eMatchGleich, "DL1ABC", { 1, 6 } },
        { 2, eMatchGleich, "dl1abc,dk2xy", { 1, 2, 6 } },
        { 2, eMatchGleich, "", kAlle },
        { 2, eMatchGleich, "DL1ABC, ", { 1, 6 } },
        { 2, eMatchGleich, "DL1ABC\n", { 1, 6 } },
        { 2, eMatchUngleich, "DL1ABC;DK2XY", { 3, 4, 5, 7 } },
        { 2, eMatchLeer, "", { 4, 7 } },
        { 2, eMatchNichtLeer, "", { 1, 2, 3, 5, 6 } },
        { 2, eMatchBeginntMit, "DL", { 1, 5, 6 } },
        { 2, eMatchEndetMit, "abc", { 1, 3, 6 } },
        { 2, eMatchBeginntNichtMit, "DL", { 2, 3, 4, 7 } },
        { 2, eMatchEndetNichtMit, "ABC", { 2, 4, 5, 7 } },
        { 2, eMatchEnthaelt, "1AB", { 1, 3, 5, 6 } },
        { 2, eMatchEnthaeltNicht, "1AB", { 2, 4, 7 } },
        { 2, eMatchEnthaelt, "A, ,X", { 1, 2, 3, 5, 6 } },
        { 2, eMatchEndetMit, "A, ,X", kAlle },
        { 2, eMatchBeginntNichtMit, "D;F", { 4, 7 } },
        { 2, eMatchGroesserAls, "DL", { 1, 3, 5, 6 } },
        { 2, eMatchKleinerGleich, "DK2XY", { 2, 4, 7 } },
        { 2, eMatchInDatei, "DK2XY", { 2 } },
        { 2, eMatchNichtInDatei, "DK2XY", { 1, 3, 4, 5, 6, 7 } },
        // Quotes, LIKE characters, backslashes, NUL and umlauts are plain characters.
        { 19, eMatchGleich, "O'Brien", { 2 } },
        { 19, eMatchEnthaelt, "'", { 2 } },
        { 19, eMatchEnthaelt, "%_", { 3 } },
        { 19, eMatchEnthaelt, "_", { 3 } },
        { 19, eMatchBeginntMit, "50%", { 3 } },
        { 19, eMatchEndetMit, "\\b", { 3 } },
        { 19, eMatchEnthaeltNicht, "%", { 1, 2, 4, 5, 6, 7 } },
        { 19, eMatchGleich, "Müller", { 1 } },
        { 19, eMatchGleich, "x' OR '1'='1", {} },
        // Every letter of the code page folds alike on both ways, not only ASCII.
        { 19, eMatchGleich, "müller", { 1 } },
        { 19, eMatchGleich, "MÜLLER", { 1 } },
        { 19, eMatchEnthaelt, "üL", { 1 } },
        { 19, eMatchBeginntMit, "groß", { 5 } },
        { 19, eMatchBeginntMit, "GROSS", {} },
        { 19, eMatchEnthaelt, "µ€Ÿ", { 5 } },
        { 19, eMatchEndetMit, "€ÿ", { 5 } },
        { 19, eMatchGroesserAls, "GROßMANN", { 1, 2, 5, 6 } },
        { 12, eMatchGleich, "jJY", { 1 } },
        // Dates: moments on the stored yyyymmdd, the text operators on the form shown.
        { 1, eMatchGleich, "24.12.2020", { 1 } },
        { 1, eMatchGroesserAls, "24.12.2020", { 2, 5, 6 } },
        { 1, eMatchKleinerAls, "01.01.2020", { 3, 4, 7 } },
        { 1, eMatchGroesserGleich, "2020-12-24", { 1, 2, 5, 6 } },
        { 1, eMatchLeer, "", { 4, 7 } },
        { 1, eMatchNichtLeer, "", { 1, 2, 3, 5, 6 } },
        { 1, eMatchBeginntMit, "24.12.", { 1 } },
        { 1, eMatchEndetMit, "2020", { 1, 5 } },
        { 1, eMatchEnthaelt, ".12.", { 1, 5 } },
        { 1, eMatchEnthaeltNicht, "12", { 2, 3, 4, 6, 7 } },
        { 70, eMatchGroesserAls, "31.12.2020", { 1 } },
        // Times: begins and ends with keep their sides.
        { 44, eMatchGleich, "09:30", { 1 } },
        { 44, eMatchGroesserAls, "12:00", { 2, 5, 6 } },
        { 44, eMatchBeginntMit, "09:", { 1 } },
        { 44, eMatchEndetMit, ":05", { 5 } },
        { 44, eMatchEndetMit, "00", { 3, 6 } },
        { 44, eMatchLeer, "", { 4, 7 } },
        // Frequency and distance compare as numbers, decimal comma or point.
        { 18, eMatchGleich, "14,200", { 1 } },
        { 18, eMatchGleich, "14.2", { 1 } },
        { 18, eMatchGroesserAls, "10", { 1, 3, 6 } },
        { 18, eMatchKleinerAls, "10;8", { 2, 4, 5, 7 } },
        { 18, eMatchLeer, "", { 4, 7 } },
        { 18, eMatchBeginntMit, "14.2", { 1 } },
        { 18, eMatchEndetMit, "2", { 1, 3 } },
        { 18, eMatchEnthaelt, "0", { 2, 5 } },
        { 18, eMatchGleich, "abc", { 4, 7 } },
        { 18, eMatchInDatei, "7,0405", { 2 } },
        { 68, eMatchGleich, "5", { 6 } },
        { 68, eMatchGroesserAls, "5;3", { 1, 2, 5 } },
        { 68, eMatchLeer, "", { 3, 4, 7 } },
        // Power: watts when both sides are numbers, kW converted; text otherwise.
        { 32, eMatchGleich, "1500", { 2, 5 } },
        { 32, eMatchGleich, "0,1 kW", { 1 } },
        { 32, eMatchGroesserAls, "50", { 1, 2, 3, 5 } },
        { 32, eMatchKleinerAls, "1.5.0", { 4, 7 } },
        { 32, eMatchGleich, "5$", {} },
        { 32, eMatchLeer, "", { 4, 7 } },
        { 32, eMatchBeginntMit, "15", { 2, 5 } },
        // Bands: by name or code; greater is the longer wave; an empty band is on no side.
        { 15, eMatchGleich, "20m", { 1 } },
        { 15, eMatchGleich, "e", { 1 } },
        { 15, eMatchGleich, "20 m, 40m", { 1, 2 } },
        { 15, eMatchGroesserAls, "20m", { 2, 5 } },
        { 15, eMatchGroesserGleich, "20", { 1, 2, 5 } },
        { 15, eMatchKleinerAls, "15m", { 6 } },
        { 15, eMatchKleinerGleich, "15m", { 3, 6 } },
        { 15, eMatchGroesserAls, "2190m", {} },
        { 15, eMatchGleich, "99m", {} },
        { 15, eMatchUngleich, "99m", kAlle },
        { 15, eMatchLeer, "", { 4, 7 } },
        { 15, eMatchNichtLeer, "", { 1, 2, 3, 5, 6 } },
        { 17, eMatchGleich, "40m", { 2 } },
        // The QSO number is the row number, compared as text.
        { 59, eMatchGroesserAls, "5", { 6, 7 } },
        { 59, eMatchLeer, "", {} },
    };
    for (const MatchFall& f : faelle) {
        // Names the case in the failure message; the table rows have no other label.
        SCOPED_TRACE(
            testing::Message() << "field " << f.g << " op " << int(f.op) << " values [" << f.werte << "]");
        const QString werte = QString::fromUtf8(f.werte);
        EXPECT_EQ(perEvaluation(f.g, f.op, werte), f.zeilen);
        for (const bool querytable : { false, true }) {
            TToMatchQSO::Params params;
            const QString bedingung = ToMatchQSO.ErstelleSQL(f.g, f.op, werte, projekt, querytable, params);
            // Only a case that leaves rows out is required to have a condition. For a case that
            // passes the whole log, an empty condition and one that holds for each row are equally
            // right.
            if (f.zeilen != kAlle) {
                EXPECT_FALSE(bedingung.isEmpty());
            }
            EXPECT_EQ(perSQL(bedingung, params), std::optional(f.zeilen)) << bedingung.toStdString();
        }
    }
}

// "begins with" bounds the column from above by the next text after the value; after the last
// characters of the code page ("€", "Ÿ", "ÿ") that text lies outside it and must still be bound
// as it is, or the search finds nothing.
TEST_F(MatchQSOTest, BeginsWithBoundsAfterTheLastCodePageCharacters)
{
    // These become rows 8 to 13 in this order: "€URO" is 8, "€" 9, "ŸVES" 10, "ZÿX" 11, "Ÿ€" 12
    // and "ZZ" 13.
    const char* const namen[] = { "€URO", "€", "ŸVES", "ZÿX", "Ÿ€", "ZZ" };
    // Starts at the last row of the fixture, so the first ++id gives 8 and the position in qsos
    // still equals the row number less one.
    int id = kMatchNullZeile;
    for (const char* n : namen) {
        MatchTestQso q;
        q.felder[GlobCNr::Nummer] = QString::number(++id);
        q.felder[19] = QString::fromUtf8(n);
        qsos.push_back(q);
        // The text goes in with the last arg() call. Placed earlier, a percent sign and digit
        // inside it could be taken for a place marker by a later call.
        sql(QStringLiteral("INSERT INTO qso (hrowID, %1) VALUES (%2, %3)")
                .arg(spalte[19])
                .arg(id)
                .arg(SqlText::literal(QString::fromUtf8(n))));
    }
    // "Z" must find both "ZÿX" and "ZZ", so the upper bound has to lie behind "Z" followed by the
    // last character of the code page. "x" and "O'B" find rows of the fixture and show that the
    // added ones disturb nothing. In the list "€;Zÿ" each value has its own bounds and the rows
    // are joined.
    const MatchFall faelle[] = {
        { 19, eMatchBeginntMit, "€", { 8, 9 } },
        { 19, eMatchBeginntMit, "€U", { 8 } },
        { 19, eMatchBeginntMit, "Ÿ", { 10, 12 } },
        { 19, eMatchBeginntMit, "Ÿ€", { 12 } },
        { 19, eMatchBeginntMit, "Zÿ", { 11 } },
        { 19, eMatchBeginntMit, "Z", { 11, 13 } },
        { 19, eMatchBeginntMit, "x", { 6 } },
        { 19, eMatchBeginntMit, "O'B", { 2 } },
        { 19, eMatchBeginntMit, "€;Zÿ", { 8, 9, 11 } },
    };
    for (const MatchFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "values [" << f.werte << "]");
        const QString werte = QString::fromUtf8(f.werte);
        EXPECT_EQ(perEvaluation(f.g, f.op, werte), f.zeilen);
        for (const bool querytable : { false, true }) {
            TToMatchQSO::Params params;
            const QString bedingung = ToMatchQSO.ErstelleSQL(f.g, f.op, werte, projekt, querytable, params);
            EXPECT_EQ(perSQL(bedingung, params), std::optional(f.zeilen)) << bedingung.toStdString();
        }
    }
}

// Every operator on every field with values cut from the log's own texts (whole, first and
// last two characters, and lists of two of them) and a few odd ones: both ways agree.
TEST_F(MatchQSOTest, BothWaysAgreeOnValuesFromTheLog)
{
    // A fixed seed gives the same values on each run, so a failure can be repeated. The sequence
    // runs on over fields and operators; a change to the log or to the pool changes the picks that
    // follow.
    std::mt19937 zufall(18);
    for (int g : kMatchFelder) {
        // The odd values: empty and blank text, the characters LIKE and SQL treat specially, texts
        // valid for another kind of field such as "80m" for a date, and letters at the edges of
        // case folding.
        QStringList vorrat { QString(), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("\\"),
            QStringLiteral("'"), QStringLiteral("0"), QStringLiteral("12:00"), QStringLiteral("01.01.2021"),
            QStringLiteral("1 kW"), QStringLiteral("80m"), QStringLiteral("  "), QStringLiteral("müller"),
            QStringLiteral("MÜLLER"), QStringLiteral("ü"), QStringLiteral("ß"), QStringLiteral("GROß"),
            QStringLiteral("€"), QStringLiteral("µ"), QStringLiteral("ÿ"), QStringLiteral("Ÿ"),
            QStringLiteral("é") };
        for (const MatchZeile& z : kMatchZeilen) {
            const QString t = text(z, g);
            // For the frequency "14,2" this adds "14,2", "14" and ",2", so begins with, ends with
            // and contains have something to find.
            vorrat << t << t.left(2) << t.right(2);
        }
        // Empty and short fields add the same text up to three times; without this they would be
        // drawn more often than the rest.
        vorrat.removeDuplicates();
        for (int op = 0; op < MatchOperatorAnzahl; ++op) {
            // Similarity has no SQL form, so there is nothing to compare the evaluation with.
            if (op == eMatchAehnlich)
                continue;
            for (int i = 0; i < 12; ++i) {
                QString werte = vorrat.at(qsizetype(zufall() % vorrat.size()));
                // Rounds 2, 5, 8 and 11 become lists of two values. As querytable changes with
                // each round, lists run twice with it on (2 and 8) and twice with it off.
                if (i % 3 == 2)
                    werte += QStringLiteral(";") + vorrat.at(qsizetype(zufall() % vorrat.size()));
                SCOPED_TRACE(testing::Message()
                    << "field " << g << " op " << op << " values [" << werte.toStdString() << "]");
                TToMatchQSO::Params params;
                const QString bedingung
                    = ToMatchQSO.ErstelleSQL(g, enumMatchOperator(op), werte, projekt, i % 2 == 0, params);
                // There are no written expectations here: the evaluation's answer is what SQL must
                // give. Whether that answer is right is the matter of the tests with fixed rows.
                EXPECT_EQ(
                    perSQL(bedingung, params), std::optional(perEvaluation(g, enumMatchOperator(op), werte)))
                    << bedingung.toStdString();
            }
        }
    }
}

// Checks the text of the condition as well as its parameters: the value must be missing from the
// one and present in the other.
TEST_F(MatchQSOTest, ValuesReachSqlOnlyAsParameters)
{
    struct Fall
    {
        int g;
        enumMatchOperator op;
        QString wert;
        QString gebunden; // the value as bound (upper case, NUL removed)
    };
    // "Ω" is not in the code page and is bound as "?". As the text of the condition may not
    // contain the bound value, this case also rules out the bare "?" as a placeholder; parameters
    // need names.
    const Fall faelle[] = {
        { 2, eMatchGleich, QStringLiteral("x' OR '1'='1"), QStringLiteral("X' OR '1'='1") },
        { 2, eMatchUngleich, QStringLiteral("A\\B\"C"), QStringLiteral("A\\B\"C") },
        { 19, eMatchGleich, QStringLiteral("AB") + QChar(0) + QStringLiteral("CD"), QStringLiteral("ABCD") },
        { 19, eMatchGleich, QStringLiteral("Ω"), QStringLiteral("?") },
        { 1, eMatchBeginntMit, QStringLiteral("'--"), QStringLiteral("'--") },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert.toStdString());
        TToMatchQSO::Params params;
        const QString s = ToMatchQSO.ErstelleSQL(f.g, f.op, f.wert, projekt, true, params);
        ASSERT_FALSE(params.empty());
        EXPECT_FALSE(s.contains(f.gebunden));
        // SQLite reads the statement up to the first NUL, so one inside the text would cut the
        // condition short.
        EXPECT_FALSE(s.contains(QChar(0)));
        bool da = false;
        for (const auto& [name, wert] : params) {
            EXPECT_TRUE(s.contains(name));
            // Asks for contains and not for equality, since a bound value may carry more than the
            // text that was typed.
            da = da || wert.contains(f.gebunden);
        }
        EXPECT_TRUE(da);
        // Only that the statement can be prepared and run matters here, not which rows it finds.
        EXPECT_TRUE(perSQL(s, params).has_value());
    }

    // Numbering goes on from what the caller holds, and lists join with AND or OR.
    TToMatchQSO::Params params { { QStringLiteral(":mq1"), QStringLiteral("alt") } };
    // One parameter, :mq1, is already there, so "A" becomes :mq2 and "B" becomes :mq3. Numbering
    // from 1 again would give two parameters the same name in a query made of several conditions.
    const QString oder
        = ToMatchQSO.ErstelleSQL(2, eMatchGleich, QStringLiteral("A,B"), projekt, true, params);
    // ASSERT, because the next lines index into the list.
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[1].first, QStringLiteral(":mq2"));
    EXPECT_EQ(params[2].second, QStringLiteral("B"));
    EXPECT_TRUE(oder.contains(QStringLiteral(") OR  (")));
    // Unequal joins with AND: a call passes when it is neither A nor B. With OR it would pass for
    // every call, as no call is both at once.
    const QString und
        = ToMatchQSO.ErstelleSQL(2, eMatchUngleich, QStringLiteral("A,B"), projekt, true, params);
    EXPECT_TRUE(und.contains(QStringLiteral(") AND (")));
}

TEST_F(MatchQSOTest, FieldsWithoutColumnOrSqlFormGiveNoCondition)
{
    TToMatchQSO::Params params;
    // 84 is a field number that has no name and so no column.
    EXPECT_TRUE(
        ToMatchQSO.ErstelleSQL(84, eMatchGleich, QStringLiteral("A"), projekt, true, params).isEmpty());
    EXPECT_TRUE(
        ToMatchQSO.ErstelleSQL(2, eMatchAehnlich, QStringLiteral("DL1ABC"), projekt, true, params).isEmpty());
    // A call that gives no condition must not leave a parameter behind, or the caller would bind a
    // name that its statement does not contain.
    EXPECT_TRUE(params.empty());
    // The QSO number needs no field of the layout.
    EXPECT_TRUE(ToMatchQSO.ErstelleSQL(59, eMatchGleich, QStringLiteral("3"), projekt, true, params)
                    .contains(QStringLiteral("hrowID")));
    // Another logbook kind: the column its layout names, quoted as an identifier; the column
    // holds the date as shown, read as a moment, and the value is that moment as yyyymmdd.
    TLLogbuch& LL = *projekt.getLLP();
    // Type and program tag first, then setIndexe_und_Feldnummern(): it fills the column slots
    // according to the tag, and GlobCNr2Feldindex reads them.
    LL.setDateiTyp(enumDateiTyp::DBF);
    LL.setLogbuchprogramm(QStringLiteral("DRASKEL5"));
    projekt.setIndexe_und_Feldnummern();
    const int k = projekt.GlobCNr2Feldindex(GlobCNr::Datum);
    // 0 means that the layout has no such column; block fields are counted from 1.
    ASSERT_GT(k, 0);
    // A blank and two quotes in the name show that it is quoted as an identifier: each inner quote
    // is doubled, so QSO "Datum" becomes "QSO ""Datum""".
    projekt.getLLP()->DBBlockFeld(k).sets(QStringLiteral("QSO \"Datum\""));
    params.clear();
    const QString s
        = ToMatchQSO.ErstelleSQL(1, eMatchGleich, QStringLiteral("24.12.2020"), projekt, true, params);
    EXPECT_TRUE(s.contains(QStringLiteral("\"QSO \"\"Datum\"\"\""))) << s.toStdString();
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].second, QStringLiteral("20201224"));
}

// A field the layout has no column for is empty in every QSO: the condition an empty field fails
// matches no row, the one it passes asks nothing; a field with a column is built as ever.
TEST_F(MatchQSOTest, AMissingColumnIsAnEmptyField)
{
    // An operator with its value, and whether an empty field fails it.
    struct Case
    {
        enumMatchOperator op;
        const char* wert;
        bool keine; // no row passes
    } const faelle[] = {
        { eMatchEnthaelt, "J,Y,L,E,", true },
        { eMatchGleich, "A", true },
        { eMatchNichtLeer, "", true },
        { eMatchEnthaeltNicht, "J,Y,", false },
        { eMatchLeer, "", false },
        { eMatchUngleich, "A", false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(int(c.op));
        TToMatchQSO::Params params;
        const QString s
            = ToMatchQSO.ErstelleSQLOhneSpalteLeer(84, c.op, QLatin1String(c.wert), projekt, true, params);
        // An empty field does not equal "A", so equal gives (1 = 0), a condition no row meets,
        // while unequal holds for every row and the condition stays empty.
        EXPECT_EQ(s, c.keine ? QStringLiteral("(1 = 0)") : QString());
        EXPECT_TRUE(params.empty());
    }
    // Two separate lists, so both calls start numbering at the same point and names and values can
    // be compared as a whole.
    TToMatchQSO::Params a, b;
    EXPECT_EQ(
        ToMatchQSO.ErstelleSQLOhneSpalteLeer(2, eMatchGleich, QStringLiteral("DL1ABC"), projekt, true, a),
        ToMatchQSO.ErstelleSQL(2, eMatchGleich, QStringLiteral("DL1ABC"), projekt, true, b));
    EXPECT_EQ(a, b);
}

// ---- one QSO ----------------------------------------------------------------------------------

TEST(MatchQSOEvaluation, ListsAndFieldRules)
{
    // A field text held directly against a filter value: ExecuteVergleich needs neither a QSO nor
    // a project, so these cases run without the fixture.
    struct Fall
    {
        const char* feld;
        const char* werte;
        int g;
        enumMatchOperator op;
        bool ergebnis;
    };
    // Greater than with the list "5;3" wants each value beaten: 4 is above 3 but not above 5 and
    // fails, 6 passes. In "X, ,Y" the blank entry counts as empty text, which every text ends
    // with, so ends with is true for "ABC"; for begins with and contains the same entry matches
    // nothing.
    const Fall faelle[] = {
        { "A", "", 2, eMatchGleich, true },
        { "", "", 2, eMatchLeer, true },
        { "A", "", 2, eMatchLeer, false },
        { "A", "A,", 2, eMatchGleich, true },
        { "B", "A,", 2, eMatchGleich, false },
        { "B", "A;", 2, eMatchGleich, false },
        { "B", "A\b", 2, eMatchGleich, false },
        { "B", "A, ", 2, eMatchGleich, false },
        // "," splits first, so a;b is one value.
        { "A;B", "a;b,c", 2, eMatchGleich, true },
        { "C", "a;b,c", 2, eMatchGleich, true },
        { "A", "a;b,c", 2, eMatchGleich, false },
        { "DL", "DL,DK", 2, eMatchUngleich, false },
        { "F", "DL,DK", 2, eMatchUngleich, true },
        { "0", "Ø", 2, eMatchGleich, true },
        { "4", "5;3", 68, eMatchGroesserAls, false },
        { "6", "5;3", 68, eMatchGroesserAls, true },
        // Millionths: comma or point, decimals behind the sixth dropped, units make it 0.
        { "14,2", "14.200", 18, eMatchGleich, true },
        { "14.2000001", "14.2", 18, eMatchGleich, true },
        { "14.2 MHz", "0", 18, eMatchGleich, true },
        { "14,2500", "14.25", 41, eMatchGleich, true },
        { "7.1", "14", 18, eMatchKleinerAls, true },
        // Power in watts.
        { "100 W", "0,1 kW", 32, eMatchGleich, true },
        { "1,5 kW", "1500W", 32, eMatchGleich, true },
        { "1500 Watt", "1,5 kW", 32, eMatchGleich, true },
        { "QRP", "5", 32, eMatchGroesserAls, true },
        { "1.5.0", "1", 32, eMatchGroesserAls, true },
        { "5$", "5", 32, eMatchGleich, false },
        // The QSO number 0 counts as none.
        { "0", "", 59, eMatchLeer, true },
        { "0,0", "", 59, eMatchLeer, true },
        { "", "", 59, eMatchLeer, true },
        { "10", "", 59, eMatchLeer, false },
        // Bands: greater is the longer wave.
        { "40m", "20m", 15, eMatchGroesserAls, true },
        { "20m", "20m", 15, eMatchGroesserAls, false },
        { "15m", "20m", 15, eMatchGroesserAls, false },
        { "20m", "20m", 17, eMatchGroesserGleich, true },
        { "", "20m", 15, eMatchGroesserAls, false },
        { "", "20m", 15, eMatchKleinerAls, false },
        { "", "xx", 15, eMatchGleich, false },
        // An empty value in a list.
        { "ABC", "X, ,Y", 2, eMatchBeginntMit, false },
        { "ABC", "X, ,Y", 2, eMatchEnthaelt, false },
        { "ABC", "X, ,Y", 2, eMatchEndetMit, true },
        // Dates and times as moments.
        { "01.02.2021", "31.12.2020", 1, eMatchGroesserAls, true },
        { "01.02.2021", "31.12.2020", 71, eMatchGroesserAls, true },
        { "09:05", "10:00", 44, eMatchKleinerAls, true },
        { "", "", 1, eMatchLeer, true },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message()
            << "[" << f.feld << "] op " << int(f.op) << " [" << f.werte << "] field " << f.g);
        EXPECT_EQ(
            ToMatchQSO.ExecuteVergleich(QString::fromUtf8(f.feld), QString::fromUtf8(f.werte), f.g, f.op),
            f.ergebnis);
    }
}

// BereinigeBedingungen prepares what the user typed and BereinigeFeldwert what the QSO holds. Both
// take the field number, because the same text is treated differently from field to field.
TEST(MatchQSOEvaluation, CleaningOfListsAndNumbers)
{
    struct Fall
    {
        const char* ein;
        int g;
        const char* aus;
    };
    // Field 12 takes single letters, so "jJY" is split into three values, while field 13 keeps it
    // as one. Runs of the same separator shrink to one and a separator at the end goes, so "a,,,b"
    // becomes "a,b" without an empty value in between.
    const Fall bedingungen[] = {
        { "jJY", 12, "j,J,Y" },
        { "jJY", 13, "jJY" },
        { "a,,,b;;c\b\bd,", 2, "a,b;c\bd" },
        { "a\nb\rc", 2, "a,b,c" },
        { "14,2;7,1", 18, "14.2;7.1" },
        { "1,5 kW", 32, "1.5 kW" },
        { "Ø", 2, "0" },
    };
    for (const Fall& f : bedingungen)
        EXPECT_EQ(ToMatchQSO.BereinigeBedingungen(QString::fromUtf8(f.ein), f.g), QString::fromUtf8(f.aus))
            << f.ein;
    // Trailing zeros after the decimal sign are replaced by blanks and not cut off: "14,2500"
    // becomes "14.25" and two blanks, still seven characters. "1400" has no decimals, so its zeros
    // stay.
    const Fall feldwerte[] = {
        { "14,2500", 18, "14.25  " },
        { "14.2500", 68, "14.25  " },
        { "1400", 18, "1400" },
        { "14,2500", 2, "14,2500" },
    };
    for (const Fall& f : feldwerte)
        EXPECT_EQ(ToMatchQSO.BereinigeFeldwert(QString::fromUtf8(f.ein), f.g), QString::fromUtf8(f.aus))
            << f.ein;
}

TEST(MatchQSOEvaluation, Similarity)
{
    struct Fall
    {
        const char* vorgabe;
        const char* text;
        bool aehnlich;
    };
    // With a blank in front, "XAB" is searched as " XAB" and contains "AB", the first two
    // characters of "ABC". For "A C" these are "A" and the blank, found in " A X" but not in "
    // XA".
    const Fall faelle[] = {
        { "AB", "AB", false }, // one or two characters are never similar
        { "A", "A", false },
        { "ABC", "XAB", true }, // three: the first two found in the text with a blank in front
        { "ABC", "AXB", false },
        { "A C", "A X", true },
        { "A C", "XA", false },
        { "Mueller", "Müller Hans", false },
        { "Schmidt", "Schmitt", true },
        { "Frankfurt", "Frankfurt am Main", true },
        { "Frankfurt", "Berlin", false },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.vorgabe << " / " << f.text);
        EXPECT_EQ(
            ToMatchQSO.IstAehnlich(QString::fromUtf8(f.vorgabe), QString::fromUtf8(f.text)), f.aehnlich);
    }
    // The value does occur in the text, but only behind 252 other characters, and that does not
    // count as similar.
    EXPECT_FALSE(
        ToMatchQSO.IstAehnlich(QStringLiteral("ABCDEFG"), QString(252, u'A') + QStringLiteral("ABCDEFG")));
    // The argument order is the reverse of IstAehnlich: field text first, then the values.
    // "Berlin" is not similar and "Frankfurt" is, so one value of the list is enough.
    EXPECT_TRUE(ToMatchQSO.ExecuteVergleich(
        QStringLiteral("Frankfurt am Main"), QStringLiteral("Berlin,Frankfurt"), 20, eMatchAehnlich));
}

} // namespace
