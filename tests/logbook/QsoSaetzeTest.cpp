// Reading many QSOs at once as number and record: the fields read from those records are the
// ones the row-by-row walk gives, a condition with bound values picks its rows, and a damaged
// stored size leaves nothing of the record read before.
#include "QsoTestLog.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/QsoFeldCodec.h"
#include "logbook/TQsoSaetze.h"
#include "logbook/TdbQSO.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const int kFelder[] = { GlobCNr::Call, GlobCNr::Datum, GlobCNr::Locator, GlobCNr::LocPref, GlobCNr::DXCC,
    GlobCNr::QSLr, GlobCNr::Band };

class QsoSaetzeTest : public ::testing::Test, protected QsoTestLog
{
protected:
    QsoSaetzeTest()
    {
        q = log();
        // A long record first, so a shorter one after it shows whether bytes stay behind.
        EXPECT_TRUE(neu(*q,
            { { GlobCNr::Call, QStringLiteral("PA/DL1ABC/P") },
                { GlobCNr::Datum, QStringLiteral("01.01.2024") },
                { GlobCNr::Locator, QStringLiteral("JO62MM") }, { GlobCNr::DXCC, QStringLiteral("PA") },
                { GlobCNr::QSLr, QStringLiteral("NY") }, { GlobCNr::Band, QStringLiteral("20m") },
                { GlobCNr::Remarks,
                    QStringLiteral("a remark long enough to reach well behind the others") } }));
        EXPECT_TRUE(neu(*q,
            { { GlobCNr::Call, QStringLiteral("G4XYZ") },
                { GlobCNr::Datum, QStringLiteral("02.01.2024") } }));
        EXPECT_TRUE(neu(*q,
            { { GlobCNr::Call, QStringLiteral("OE3ZZ") }, { GlobCNr::Datum, QStringLiteral("03.01.2024") },
                { GlobCNr::LocPref, QStringLiteral("JN78") }, { GlobCNr::QSLr, QStringLiteral("J") } }));
    }

    struct Zeile
    {
        qint64 ref;
        QStringList felder;
        bool operator==(const Zeile&) const = default;
    };

    std::vector<Zeile> gelaufen()
    {
        std::vector<Zeile> r;
        for (bool ok = q->Erste(eKAll, eDBLimitAll, QString()); ok; ok = q->Naechste(false, true)) {
            Zeile z { q->getWorkRefNr(), {} };
            for (int g : kFelder)
                z.felder << q->LbGet(g);
            r.push_back(z);
        }
        return r;
    }

    std::vector<Zeile> gelesen(const QString& bedingung = QString(), const QString& gruppe = QString())
    {
        std::vector<Zeile> r;
        TQsoSaetze s;
        EXPECT_TRUE(q->LeseSaetze(eKAll, bedingung, s, gruppe));
        const auto rec = std::make_unique<TLogbuchQn>();
        rec->leeren();
        // The plain text fields, also seen in place all at once.
        const int klartext[]
            = { GlobCNr::Call, GlobCNr::Locator, GlobCNr::LocPref, GlobCNr::DXCC, GlobCNr::QSLr };
        int codes[5];
        for (int f = 0; f < 5; ++f) {
            codes[f] = TQsoSaetze::sichtCode(*q, klartext[f]);
            EXPECT_EQ(codes[f], klartext[f]);
        }
        EXPECT_EQ(TQsoSaetze::sichtCode(*q, GlobCNr::Datum), 0) << "a derived field is not seen in place";
        for (int i = 0; i < s.anzahl(); ++i) {
            s.satz(i, *rec);
            Zeile z { s.refNr(i), {} };
            for (int g : kFelder)
                z.felder << q->LbGetAus(*rec, g);
            QByteArrayView t[5];
            TQsoSaetze::sichten(*rec, codes, 5, t);
            for (int f = 0; f < 5; ++f)
                EXPECT_EQ(
                    Cp1252::toUnicode(t[f].data(), t[f].size()).trimmed(), q->LbGetAus(*rec, klartext[f]))
                    << "row " << i << " field " << klartext[f];
            r.push_back(z);
        }
        return r;
    }

    void sql(const char* text)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open_v2(logDatei().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, text, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    std::unique_ptr<TdbQSO> q;
};

TEST_F(QsoSaetzeTest, FieldsOfTheRecordsAreThoseOfTheWalk)
{
    ASSERT_TRUE(q->SaetzeLesbar());
    const std::vector<Zeile> erwartet = gelaufen();
    ASSERT_EQ(erwartet.size(), 3u);
    EXPECT_EQ(erwartet[0].felder.at(0), QStringLiteral("PA/DL1ABC/P"));
    EXPECT_EQ(gelesen(), erwartet);

    // A condition with a bound value: only that QSO, the walk's current QSO untouched.
    ASSERT_TRUE(q->Erste(eKAll, eDBLimitAll, QString()));
    const qint64 aktuell = q->getWorkRefNr();
    q->getDB()->SqLiteTreiber->setZusatzParams({ { QStringLiteral(":c"), QStringLiteral("OE3ZZ") } });
    EXPECT_EQ(gelesen(projekt->SqlSpalte(GlobCNr::Call) + QStringLiteral(" = :c")),
        std::vector<Zeile> { erwartet[2] });
    EXPECT_EQ(q->getWorkRefNr(), aktuell);
    EXPECT_EQ(q->LbGet(GlobCNr::Call), QStringLiteral("PA/DL1ABC/P"));
}

// Grouped by a column: one QSO for each value (letter case aside, as the column compares), the
// one stored last, in key order; a condition with bound values applies before the grouping.
TEST_F(QsoSaetzeTest, GroupedReadGivesTheLastQsoOfEachValueInKeyOrder)
{
    EXPECT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("DL2AA") }, { GlobCNr::Datum, QStringLiteral("04.01.2024") },
            { GlobCNr::Locator, QStringLiteral("jo62mm") } }));
    EXPECT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("DL3BB") }, { GlobCNr::Datum, QStringLiteral("05.01.2024") },
            { GlobCNr::Locator, QStringLiteral("JN78AA") } }));
    // Stored last, dated first: the last stored stands for the group, not the latest date.
    EXPECT_TRUE(neu(*q,
        { { GlobCNr::Call, QStringLiteral("DL4CC") }, { GlobCNr::Datum, QStringLiteral("01.01.2020") },
            { GlobCNr::Locator, QStringLiteral("JO62MM") } }));
    const std::vector<Zeile> alle = gelaufen();
    ASSERT_EQ(alle.size(), 6u);
    const QString spalte = projekt->SqlSpalte(GlobCNr::Locator);
    ASSERT_FALSE(spalte.isEmpty());
    const auto zeilen = [&](std::initializer_list<int> is) {
        std::vector<Zeile> r;
        for (int i : is)
            r.push_back(alle[size_t(i)]);
        return r;
    };
    struct Fall
    {
        const char* name;
        QString call; // left out by the condition where set
        std::vector<Zeile> erwartet;
    };
    const Fall faelle[] = {
        // The QSOs without locator (G4XYZ, OE3ZZ) are one group too.
        { "all QSOs", {}, zeilen({ 2, 4, 5 }) },
        { "without the last JO62MM", QStringLiteral("DL4CC"), zeilen({ 2, 3, 4 }) },
        { "without OE3ZZ", QStringLiteral("OE3ZZ"), zeilen({ 1, 4, 5 }) },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QString bedingung;
        if (!f.call.isEmpty()) {
            q->getDB()->SqLiteTreiber->setZusatzParams({ { QStringLiteral(":c"), f.call } });
            bedingung = projekt->SqlSpalte(GlobCNr::Call) + QStringLiteral(" <> :c");
        }
        EXPECT_EQ(gelesen(bedingung, spalte), f.erwartet);
    }
}

TEST_F(QsoSaetzeTest, DamagedStoredSizesLeaveNothingOfTheRecordBefore)
{
    // The second row without a stored size, the third with only its head left.
    sql("UPDATE testlog SET RecSize = NULL WHERE hrowID = 2; UPDATE testlog SET Rec = substr(Rec, 1, 23) "
        "WHERE hrowID = 3;");
    const std::vector<Zeile> z = gelesen();
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0].felder.at(0), QStringLiteral("PA/DL1ABC/P"));
    // Both read as an empty record.
    const auto leer = std::make_unique<TLogbuchQn>();
    leer->leeren();
    QStringList felder;
    for (int g : kFelder)
        felder << q->LbGetAus(*leer, g);
    EXPECT_EQ(z[1].felder, felder);
    EXPECT_EQ(z[2].felder, felder);
    EXPECT_EQ(z[2].ref, 3);
}

// A walk reads the plain text fields of the current record in place; they must read as the
// field codec reads them, blanks, letter case, umlauts and empty texts included.
TEST_F(QsoSaetzeTest, FieldsReadInPlaceReadAsTheCodecReadsThem)
{
    const QString texte[]
        = { QStringLiteral("JO62MM"), QStringLiteral("  jo62mm  "), QStringLiteral("Ärger öß"), QString(),
              QStringLiteral("X"), QString(60, u'Z'), QStringLiteral("\tDL1 \t"), QStringLiteral(" ") };
    const int klartext[]
        = { GlobCNr::Call, GlobCNr::Locator, GlobCNr::LocPref, GlobCNr::DXCC, GlobCNr::QSLr };
    for (const QString& t : texte) {
        std::vector<std::pair<int, QString>> felder { { GlobCNr::Datum, QStringLiteral("04.01.2024") } };
        for (int g : klartext)
            felder.emplace_back(g, t);
        ASSERT_TRUE(neu(*q, felder));
    }
    int n = 0;
    for (bool ok = q->Erste(eKAll, eDBLimitAll, QString()); ok; ok = q->Naechste(false, true), ++n) {
        for (int g : klartext) {
            EXPECT_NE(TQsoSaetze::sichtCode(*q, g), 0);
            EXPECT_EQ(q->LbGet(g), QsoFeldCodec::LbGetPrim(*projekt, q.get(), g, eLbLog, &q->aktRec()))
                << "row " << n << " field " << g;
        }
    }
    EXPECT_EQ(n, 3 + int(std::size(texte)));
}

} // namespace
