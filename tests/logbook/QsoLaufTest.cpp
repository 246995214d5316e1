// A walk under a condition gives the same QSOs on every engine: SQLite applies the condition's
// SQL, the legacy engine, which ignores SQL, has each QSO decided by the condition's parts. A list
// filter names the rows by number only where the engine ignores SQL, and only an engine that
// groups gives groups.
#include "logbook/QsoLauf.h"
#include "QsoTestLog.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/QsoBedingung.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbQSO.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct Qso
{
    const char* call;
    const char* datum;
    const char* band;
    const char* mode;
    const char* qslr;
    const char* dxcc;
};

const Qso kLog[] = {
    { "DL1AAA", "01.01.2024", "20m", "CW", "J", "DL" },
    { "DL1AAA", "02.02.2024", "40m", "SSB", "", "DL" },
    { "OE1BBB", "03.03.2024", "20m", "CW", "", "" },
    { "F1CCC", "04.04.2024", "40m", "CW", "NY", "F" },
    { "G4DDD", "05.05.2024", "15m", "FT8", "J", "" },
    { "JA1EEE", "06.06.2024", "20m", "FT8", "", "JA" },
};

class QsoLaufTest : public ::testing::Test, protected QsoTestLog
{
protected:
    // The same kind of logbook held by the legacy engine.
    std::unique_ptr<TdbProject> alt;

    QsoLaufTest()
    {
        alt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        alt->Clear();
        alt->setName(QStringLiteral("Altlog"));
        TLLogbuch LL = projekt->getLL_();
        LL.setImportDatei(ordner("logbuch") + QStringLiteral("isamlog"));
        LL.setZahl(TLLogbuch::F("LBIndexe"), 36);
        alt->setLL(LL);
    }
    ~QsoLaufTest() override
    {
        TdbTreiber* keiner = nullptr;
        ToDatQSO().Close(alt.get(), eLbLog, true, keiner, eTreiberIsam, false);
    }

    // The fixture on the engine asked for.
    std::unique_ptr<TdbQSO> tabelle(bool legacy)
    {
        auto q = legacy
            ? std::make_unique<TdbQSO>(alt.get(), eLbLog, eDBFlushJa, QString(), eTreiberIsam, true)
            : log();
        if (!q->getDB())
            return q;
        if (q->Zaehle(QString(), QString()) == 0) {
            for (const Qso& s : kLog)
                EXPECT_TRUE(neu(*q,
                    { { GlobCNr::Call, QString::fromLatin1(s.call) },
                        { GlobCNr::Datum, QString::fromLatin1(s.datum) },
                        { GlobCNr::Band, QString::fromLatin1(s.band) },
                        { GlobCNr::Mode, QString::fromLatin1(s.mode) },
                        { GlobCNr::QSLr, QString::fromLatin1(s.qslr) },
                        { GlobCNr::DXCC, QString::fromLatin1(s.dxcc) } }));
        }
        return q;
    }

    // The calls and dates of the QSOs a walk lets pass, sorted: the order is the engine's key's.
    static QStringList gelaufen(TdbQSO& db, const QsoBedingung& b)
    {
        QStringList r;
        QsoLauf::jedes(
            db, b, [&](qint64, const auto& feld) { r << feld(GlobCNr::Call) + u' ' + feld(GlobCNr::Datum); });
        r.sort();
        return r;
    }

    // The reference numbers of the fixture's QSOs of a call.
    static QList<qint64> nummern(TdbQSO& db, const char* call)
    {
        QList<qint64> r;
        QsoLauf::jedes(db, QsoBedingung(), [&](qint64 ref, const auto& feld) {
            if (feld(GlobCNr::Call) == QLatin1String(call))
                r << ref;
        });
        return r;
    }
};

TEST_F(QsoLaufTest, ConditionsSelectTheSameQsosOnEveryEngine)
{
    struct Fall
    {
        const char* name;
        std::function<void(QsoBedingung&, TdbProject&, TdbQSO&)> baue;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        { "no condition", [](QsoBedingung&, TdbProject&, TdbQSO&) {},
            { "DL1AAA 01.01.2024", "DL1AAA 02.02.2024", "OE1BBB 03.03.2024", "F1CCC 04.04.2024",
                "G4DDD 05.05.2024", "JA1EEE 06.06.2024" } },
        { "one band",
            [](QsoBedingung& b, TdbProject& p, TdbQSO&) { b.und(p, GlobCNr::Band, eMatchGleich, "20m"); },
            { "DL1AAA 01.01.2024", "OE1BBB 03.03.2024", "JA1EEE 06.06.2024" } },
        { "two modes, confirmed",
            [](QsoBedingung& b, TdbProject& p, TdbQSO&) {
                b.und(p, GlobCNr::Mode, eMatchGleich, "CW,FT8,");
                b.und(p, GlobCNr::QSLr, eMatchEnthaelt, "J,Y,");
            },
            { "DL1AAA 01.01.2024", "F1CCC 04.04.2024", "G4DDD 05.05.2024" } },
        { "dates",
            [](QsoBedingung& b, TdbProject& p, TdbQSO&) {
                b.und(p, GlobCNr::Datum, eMatchGroesserGleich, "02.02.2024");
                b.und(p, GlobCNr::Datum, eMatchKleinerGleich, "04.04.2024");
            },
            { "DL1AAA 02.02.2024", "OE1BBB 03.03.2024", "F1CCC 04.04.2024" } },
        { "empty DXCC field",
            [](QsoBedingung& b, TdbProject& p, TdbQSO&) { b.und(p, GlobCNr::DXCC, eMatchLeer, {}); },
            { "OE1BBB 03.03.2024", "G4DDD 05.05.2024" } },
        { "none", [](QsoBedingung& b, TdbProject&, TdbQSO&) { b.keine(); }, {} },
        // Numbers are the engine's own: each way names its QSOs of two calls.
        { "numbers and a band",
            [](QsoBedingung& b, TdbProject& p, TdbQSO& db) {
                b.nurNummern(nummern(db, "DL1AAA") + nummern(db, "F1CCC"));
                b.und(p, GlobCNr::Band, eMatchGleich, "40m");
            },
            { "DL1AAA 02.02.2024", "F1CCC 04.04.2024" } },
        { "numbers twice: those in both",
            [](QsoBedingung& b, TdbProject&, TdbQSO& db) {
                b.nurNummern(nummern(db, "DL1AAA") + nummern(db, "F1CCC"));
                b.nurNummern(nummern(db, "F1CCC") + nummern(db, "G4DDD"));
            },
            { "F1CCC 04.04.2024" } },
        { "no numbers", [](QsoBedingung& b, TdbProject&, TdbQSO&) { b.nurNummern({}); }, {} },
    };
    for (const bool legacy : { false, true }) {
        SCOPED_TRACE(legacy ? "legacy engine" : "SQLite");
        auto db = tabelle(legacy);
        ASSERT_TRUE(db->getDB());
        ASSERT_EQ(QsoLauf::wendetSqlAn(*db), !legacy);
        TdbProject& p = legacy ? *alt : *projekt;
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            QsoBedingung b;
            f.baue(b, p, *db);
            QStringList soll = f.erwartet;
            soll.sort();
            EXPECT_EQ(gelaufen(*db, b), soll);
            // A list shows the SQL where the engine applies it, and the passing numbers elsewhere.
            const QsoLauf::ListenFilter l = QsoLauf::listenFilter(db.get(), b);
            EXPECT_EQ(l.sql, b.sql());
            EXPECT_EQ(l.params, b.params());
            if (!legacy || b.leer()) {
                EXPECT_FALSE(l.nummern);
                continue;
            }
            ASSERT_TRUE(l.nummern);
            QSet<qint64> refs;
            QsoLauf::jedes(*db, b, [&](qint64 ref, const auto&) { refs.insert(ref); });
            EXPECT_EQ(*l.nummern, refs);
            EXPECT_EQ(l.nummern->size(), f.erwartet.size());
        }
    }
}

TEST_F(QsoLaufTest, RowsGroupsAndRestart)
{
    for (const bool legacy : { false, true }) {
        SCOPED_TRACE(legacy ? "legacy engine" : "SQLite");
        auto db = tabelle(legacy);
        ASSERT_TRUE(db->getDB());
        TdbProject& p = legacy ? *alt : *projekt;
        QsoBedingung band;
        band.und(p, GlobCNr::Band, eMatchGleich, QStringLiteral("20m"));
        // The rows a progress bar counts: the passing QSOs, or every QSO where each is decided here.
        QsoLauf lauf(*db, band);
        EXPECT_EQ(lauf.zeilen(), legacy ? int(std::size(kLog)) : 3);
        EXPECT_EQ(lauf.satz() != nullptr, db->SaetzeLesbar());
        int zeilen = 0, passend = 0;
        while (lauf.naechste()) {
            ++zeilen;
            passend += lauf.passt();
        }
        EXPECT_EQ(zeilen, lauf.zeilen());
        EXPECT_EQ(passend, 3);
        // Back to the start: the same rows again.
        lauf.anfang();
        int wieder = 0;
        while (lauf.naechste())
            wieder += lauf.passt() && lauf.feld(GlobCNr::Band).contains(QStringLiteral("20"));
        EXPECT_EQ(wieder, 3);

        // Grouped by the band column: one row per band where the engine groups, every QSO elsewhere.
        const QString spalte = p.SqlSpalte(GlobCNr::BandCode);
        ASSERT_FALSE(spalte.isEmpty());
        QsoLauf gruppen(*db, QsoBedingung(), spalte);
        EXPECT_EQ(gruppen.gruppiert(), !legacy);
        QStringList baender;
        while (gruppen.naechste())
            baender << gruppen.feld(GlobCNr::Band);
        baender.sort();
        EXPECT_EQ(baender.size(), legacy ? int(std::size(kLog)) : 3) << baender.join(u' ').toStdString();
        baender.removeDuplicates();
        EXPECT_EQ(baender.size(), 3) << baender.join(u' ').toStdString();
    }
}

// The distinct values of fields for lists to choose from: grouped by a field's column where the
// engine groups (blank values left out), read from every QSO elsewhere in one walk that a
// progress bar follows; a QSO without band or mode is a blank value only where the engine does not
// group or grouping is not wanted.
TEST_F(QsoLaufTest, DistinctValuesOfFields)
{
    struct Fall
    {
        const char* name;
        bool bandSpalte, modeSpalte, gruppieren;
    };
    const Fall faelle[] = {
        { "band by its column, mode read", true, false, true },
        { "both by their columns", true, true, true },
        { "both read", false, false, true },
        { "grouping not wanted", true, true, false },
    };
    for (const bool legacy : { false, true }) {
        SCOPED_TRACE(legacy ? "legacy engine" : "SQLite");
        auto db = tabelle(legacy);
        ASSERT_TRUE(db->getDB());
        ASSERT_TRUE(neu(*db,
            { { GlobCNr::Call, QStringLiteral("HB9FFF") },
                { GlobCNr::Datum, QStringLiteral("07.07.2024") } }));
        TdbProject& p = legacy ? *alt : *projekt;
        const QString bandSpalte = p.SqlSpalte(GlobCNr::BandCode), modeSpalte = p.SqlSpalte(GlobCNr::Mode);
        ASSERT_FALSE(bandSpalte.isEmpty());
        ASSERT_FALSE(modeSpalte.isEmpty());
        const int alle = int(std::size(kLog)) + 1;
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            std::vector<std::pair<int, int>> schritte;
            const QsoLauf::Werte w = QsoLauf::werte(
                *db,
                { { GlobCNr::Band, f.bandSpalte ? bandSpalte : QString() },
                    { GlobCNr::Mode, f.modeSpalte ? modeSpalte : QString() } },
                [&](int zeile, int zeilen) { schritte.emplace_back(zeile, zeilen); }, f.gruppieren);
            const bool gruppiert = !legacy && f.gruppieren;
            const bool leereAuch = !gruppiert;
            ASSERT_EQ(w.texte.size(), 2u);
            QStringList baender = w.texte[0], modi = w.texte[1];
            baender.sort();
            modi.sort();
            QStringList sollBaender { "15 m", "20 m", "40 m" }, sollModi { "CW", "FT8", "SSB" };
            if (leereAuch) {
                sollBaender.prepend(QString());
                sollModi.prepend(QString());
            }
            EXPECT_EQ(baender, sollBaender);
            EXPECT_EQ(modi, sollModi);
            const bool gelesen = !gruppiert || !f.bandSpalte || !f.modeSpalte;
            EXPECT_EQ(w.gelesen, gelesen ? alle : 0);
            ASSERT_EQ(schritte.size(), gelesen ? size_t(alle + 1) : 0u);
            if (gelesen) {
                EXPECT_EQ(schritte.front(), std::make_pair(0, alle));
                EXPECT_EQ(schritte.back(), std::make_pair(alle, alle));
            }
        }
    }
}

} // namespace
