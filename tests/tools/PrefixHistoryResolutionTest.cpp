// The prefix history of the shipped starter data through the program's own resolution and the
// placement of the statistics: every row of the history table on the last day of its time (and
// its first, where it has one) counts for its entity, and on the day after for the next one, or
// for today's owner of the prefix; old calls of a real logbook count for the entity of their day,
// and the same calls today for today's entity.
#include "PrefixHistory.h"

#include "refdata/RefdataTestUmgebung.h"

#include "DxccSource.h"

#include "base/ToDates.h"
#include "db/TStartdaten.h"
#include "logbook/TQsoStandort.h"
#include "radio/TPrefix.h"
#include "radio/TPrefixIndex.h"
#include "radio/TdbPrefix.h"
#include "refdata/TStartdatenNachtrag.h"

#include <QFile>

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

class PrefixHistoryResolution : public RefdataTest
{
protected:
    void SetUp() override
    {
        QString f;
        ASSERT_EQ(TStartdaten::Installiere(daten, &f), TStartdaten::Ergebnis::Installiert) << f.toStdString();
    }
    // The ADIF number a call resolves to on a day; 0 when it finds no entity valid then.
    static int adifAm(const QString& call, int32_t tag)
    {
        TdbPrefix db(ePrefix);
        bool menue = false;
        return db.FindePrefix(call, tag, nullptr, menue) == 0 ? db.ADIFNr() : 0;
    }
    static int platziert(const QString& call, int32_t tag)
    {
        return TQsoStandort().ausCall(call, ToDates.DateToDateString(tag, DatePictureYYYY)).adif;
    }
    static int32_t tag(const char* iso) { return DxccSource::dayNumber(QString::fromLatin1(iso)); }
    void altenOrdnerPruefen(int stand);
};

// QSOs of an old logbook: the entity of their day and today's.
struct Fall
{
    const char* call;
    const char* datum;
    int damals, heute; // 0: no entity
} const klassisch[] = {
    { "UB5ABC", "1985-03-15", 288, 54 }, // Ukraine; European Russia's block today
    { "RB5ABC", "1988-06-01", 288, 54 },
    { "UR2ABC", "1985-03-15", 52, 288 }, // Estonia; Ukraine's block today
    { "UC2ABC", "1979-05-01", 27, 126 }, // Belarus; Kaliningrad today
    { "UL7ABC", "1983-07-01", 130, 292 }, // Kazakhstan; Uzbekistan today
    { "UP2BR", "1984-02-02", 146, 130 }, // Lithuania; Kazakhstan today
    { "UQ2GAB", "1986-09-09", 145, 130 }, // Latvia, under a longer prefix of today
    { "UH8EA", "1975-10-10", 280, 15 }, // Turkmenistan; Asiatic Russia today
    { "UJ8JA", "1977-04-04", 262, 292 }, // Tajikistan
    { "UM8MA", "1981-01-01", 135, 292 }, // Kyrgyzstan
    { "UO5OA", "1982-02-02", 179, 130 }, // Moldova
    { "UD6DA", "1980-08-08", 18, 54 }, // Azerbaijan
    { "UF6FA", "1980-08-08", 75, 54 }, // Georgia
    { "UG6GA", "1980-08-08", 14, 54 }, // Armenia
    { "UI8IA", "1980-08-08", 292, 15 }, // Uzbekistan
    { "UW3AA", "1987-01-01", 54, 288 }, // Moscow; Ukraine's block today
    { "UZ9AA", "1987-01-01", 15, 288 },
    { "UK3ABC", "1976-01-01", 54, 292 }, // a club station of Moscow
    { "CR6ABC", "1970-05-05", 401, 272 }, // Angola; Portugal today
    { "CR7ABC", "1972-05-05", 181, 272 }, // Mozambique
    { "VS6ABC", "1985-03-15", 321, 0 }, // Hong Kong; nobody's today
    { "VQ4ABC", "1960-01-01", 430, 0 }, // Kenya
    { "VP2AA", "1975-01-01", 94, 0 }, // Antigua
    { "ZC4AB", "1958-01-01", 215, 283 }, // Cyprus; the Sovereign Base Areas today
    { "DM2ABC", "1965-08-18", 81, 230 }, // Germany before 1973
    { "DM2ABC", "1985-03-15", 229, 230 }, // the GDR
    { "Y22ABC", "1985-03-15", 229, 230 },
    { "DL1ABC", "1965-08-18", 81, 230 },
    { "UN1FA", "1980-05-05", 54, 130 }, // Karelia after the Karelo-Finnish SSR
    { "UN1AB", "1955-05-05", 128, 130 }, // the Karelo-Finnish SSR
    { "UN7AB", "1990-05-05", 54, 130 },
    { "CR9AB", "1990-06-01", 152, 256 }, // Macao; Madeira today
    { "EA0AB", "1965-05-05", 49, 281 }, // Spanish Guinea; Spain today
    { "KS6DV", "1970-01-01", 9, 291 }, // American Samoa; a mainland call today
    { "KW6DG", "1961-03-03", 297, 291 }, // Wake
    { "KV4AC", "1975-07-07", 285, 291 }, // the US Virgin Islands
    { "VS7AB", "1947-06-06", 315, 0 }, // Ceylon; nobody's today
    { "MP4BBW", "1965-01-01", 304, 106 }, // Bahrain
    { "ZB1AB", "1960-01-01", 257, 233 }, // Malta; Gibraltar's block today
    { "ZE1AB", "1975-01-01", 452, 0 }, // Southern Rhodesia
    { "VR5AB", "1965-01-01", 160, 321 }, // Tonga; Hong Kong's block today
    { "FU8AB", "1975-01-01", 158, 227 }, // the New Hebrides; France today
    { "OQ5AB", "1955-01-01", 414, 209 }, // the Belgian Congo; Belgium today
    // Unchanged: same entity then and now.
    { "UA3ABC", "1985-03-15", 54, 54 },
    { "UA9ABC", "1985-03-15", 15, 15 },
    { "UA2FAB", "1985-03-15", 126, 126 },
    { "UT5AB", "1988-03-15", 288, 288 },
};

// A row's time, its end resolved as the converter does (a deleted entity's own end).
struct Zeit
{
    const PrefixHistoryRow* row;
    int32_t from, until;
};

TEST_F(PrefixHistoryResolution, EveryRowCountsForItsEntityInItsTimeAndForTheNextOneAfter)
{
    // The rows' ends; a row without one ends with its deleted entity, as its main record says.
    std::vector<Zeit> zeiten;
    for (const PrefixHistoryRow& r : PrefixHistory::table())
        zeiten.push_back({ &r, tag(r.from), tag(r.until) });
    // Ends taken from the seed for rows of a deleted entity: its main record's last day.
    {
        TdbPrefix db(ePrefix);
        std::map<int, int32_t> ende;
        for (bool ok = db.Erste(0, eDBLimitAll); ok; ok = db.Naechste(false, true)) {
            const TPrefix p = db.GetRecPrefix();
            if (p.inoff() && p.sel() == 'D')
                ende[p.ADIFNr()] = p.bis();
        }
        for (Zeit& z : zeiten)
            if (z.until == 0) {
                ASSERT_TRUE(ende.contains(z.row->adif)) << z.row->prefix;
                z.until = ende[z.row->adif];
            }
    }
    const int32_t heute = ToDates.TodayUTC();
    int geprueft = 0;
    for (const Zeit& z : zeiten) {
        const QString prefix = QString::fromUtf8(z.row->prefix);
        // A call of the prefix as it was written then: a digit where the prefix has none.
        const bool mitZiffer = std::any_of(prefix.begin(), prefix.end(), [](QChar c) { return c.isDigit(); });
        const QString call = prefix + (mitZiffer ? QStringLiteral("ABC") : QStringLiteral("2ABC"));
        // The day after: the row of the call's longest prefix whose time holds it, else today's
        // answer for the call.
        const int32_t danach = z.until + 1;
        int soll = -1;
        qsizetype laengster = 0;
        for (const Zeit& n : zeiten) {
            const QString p = QString::fromUtf8(n.row->prefix);
            if (call.startsWith(p) && p.size() >= laengster && n.from <= danach && danach <= n.until) {
                soll = n.row->adif;
                laengster = p.size();
            }
        }
        if (soll < 0)
            soll = adifAm(call, heute);
        std::vector<std::pair<int32_t, int>> faelle { { z.until, z.row->adif }, { danach, soll } };
        if (z.from > 0)
            faelle.push_back({ z.from, z.row->adif });
        for (const auto& [t, adif] : faelle) {
            SCOPED_TRACE(
                call.toStdString() + " " + ToDates.DateToDateString(t, DatePictureYYYY).toStdString());
            EXPECT_EQ(adifAm(call, t), adif);
            EXPECT_EQ(platziert(call, t), adif);
        }
        EXPECT_NE(soll, z.row->adif) << call.toStdString() << ": the day after its time changes nothing";
        ++geprueft;
    }
    EXPECT_EQ(geprueft, int(PrefixHistory::table().size()));
    EXPECT_EQ(fehler(), "");
}

// A whole call is today's holder's: up to the end of the earlier entity its prefix named, the call
// counts as every other call of that prefix then (KV4AB in 1975 for the US Virgin Islands), and
// from the day after for the holder's entity as today.
TEST_F(PrefixHistoryResolution, WholeCallsOfTodaysHoldersCountAsTheirPrefixBefore)
{
    std::vector<TPrefix> ganze;
    {
        TdbPrefix db(ePrefix);
        for (bool ok = db.Erste(0, eDBLimitAll); ok; ok = db.Naechste(false, true)) {
            const TPrefix p = db.GetRecPrefix();
            if (p.istGanzerCall() && p.hatDXCC2() && !p.Prefix().contains(u'/'))
                ganze.push_back(p);
        }
    }
    ASSERT_GT(ganze.size(), 100u);
    for (const TPrefix& p : ganze) {
        const QString call = p.Prefix().trimmed();
        // A longer call is no whole call: it counts as its prefix does.
        const QString nachbar = call + u'X';
        for (const int32_t t : { p.DXCC2bis(), p.hatDXCC3() ? p.DXCC3bis() : 0 }) {
            if (t <= 0)
                continue;
            SCOPED_TRACE(
                call.toStdString() + " " + ToDates.DateToDateString(t, DatePictureYYYY).toStdString());
            const int damals = adifAm(nachbar, t);
            EXPECT_NE(damals, p.ADIFNr());
            EXPECT_EQ(adifAm(call, t), damals);
            EXPECT_EQ(platziert(call, t), damals);
        }
        SCOPED_TRACE(call.toStdString() + " after "
            + ToDates.DateToDateString(p.DXCC2bis(), DatePictureYYYY).toStdString());
        // Unless the holder's entity itself came later (ST0R, VP6D): then the prefix counts on.
        if (p.seit() <= p.DXCC2bis() + 1) {
            EXPECT_EQ(adifAm(call, p.DXCC2bis() + 1), p.ADIFNr());
        }
    }
    EXPECT_EQ(fehler(), "");
}

// QSOs of an old logbook, each on its day and today.
TEST_F(PrefixHistoryResolution, ClassicCallsOfAnOldLogbookCountForTheEntityOfTheirDay)
{
    const int32_t heute = ToDates.TodayUTC();
    for (const Fall& f : klassisch) {
        const QString call = QString::fromLatin1(f.call);
        SCOPED_TRACE(call.toStdString() + " " + f.datum);
        const int32_t damals = tag(f.datum);
        ASSERT_GT(damals, 0);
        EXPECT_EQ(adifAm(call, damals), f.damals);
        EXPECT_EQ(platziert(call, damals), f.damals);
        EXPECT_EQ(adifAm(call, heute), f.heute);
        EXPECT_EQ(platziert(call, heute), f.heute);
        // The call search resolves by today's date.
        TdbPrefix suche(ePrefix);
        if (f.heute != 0 && suche.FindePrefixHeute(call, false) == 0) {
            EXPECT_EQ(suche.ADIFNr(), f.heute);
        }
    }
    EXPECT_EQ(fehler(), "");
}

// A data folder made before the history (no records of a past time, no second earlier entity,
// the level given noted) gets it at the next start, and the old calls then count for the entity
// of their day there too.
void PrefixHistoryResolution::altenOrdnerPruefen(int stand)
{
    SCOPED_TRACE("level " + std::to_string(stand));
    QString offen;
    ToDBFkt().Schliesse_Datenbanken(offen);
    std::vector<std::pair<QString, int32_t>> ganze;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open(QFile::encodeName(daten + QStringLiteral("daten.db")).constData(), &db), SQLITE_OK);
        std::vector<std::pair<qint64, QByteArray>> alt;
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT hrowID, Rec FROM WJPREFIX", -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            TPrefix r;
            r.setBytes(sqlite3_column_blob(st, 1), sqlite3_column_bytes(st, 1));
            if (r.istGanzerCall() && r.hatDXCC2()) {
                // A whole call of an older seed named no earlier entity.
                ganze.emplace_back(r.Prefix().trimmed(), r.DXCC2bis());
                r.setDXCC2(QString());
                r.setDXCC2bis(0);
                r.setDXCC3(QString());
                r.setDXCC3bis(0);
                alt.emplace_back(sqlite3_column_int64(st, 0), r.bytes());
            } else if (r.hatDXCC3()) {
                r.setDXCC3(QString());
                r.setDXCC3bis(0);
                alt.emplace_back(sqlite3_column_int64(st, 0), r.bytes());
            }
        }
        sqlite3_finalize(st);
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE WJPREFIX SET Rec = ?1 WHERE hrowID = ?2", -1, &st, nullptr),
            SQLITE_OK);
        for (const auto& [id, rec] : alt) {
            sqlite3_bind_blob(st, 1, rec.constData(), int(rec.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 2, id);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        // Records of a past time: those of current entities valid until a day.
        std::vector<qint64> weg;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT hrowID, Rec FROM WJPREFIX", -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            TPrefix r;
            r.setBytes(sqlite3_column_blob(st, 1), sqlite3_column_bytes(st, 1));
            if (r.bis() > 0 && !r.inoff())
                weg.push_back(sqlite3_column_int64(st, 0));
        }
        sqlite3_finalize(st);
        ASSERT_GT(weg.size(), 50u);
        for (const qint64 id : weg)
            sqlite3_exec(db,
                QByteArray("DELETE FROM WJPREFIX WHERE hrowID = " + QByteArray::number(id)).constData(),
                nullptr, nullptr, nullptr);
        ASSERT_EQ(
            sqlite3_exec(db, QByteArray("PRAGMA user_version = " + QByteArray::number(stand)).constData(),
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    TStartdatenNachtrag::Ergebnis e;
    QString f;
    ASSERT_TRUE(TStartdatenNachtrag::Nachtragen(daten, e, &f)) << f.toStdString();
    EXPECT_GT(e.neu, 50);
    ASSERT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    TPrefixIndex::Verwerfen();
    for (const Fall& c : klassisch) {
        const QString call = QString::fromLatin1(c.call);
        SCOPED_TRACE(call.toStdString() + " " + c.datum);
        EXPECT_EQ(adifAm(call, tag(c.datum)), c.damals);
        EXPECT_EQ(platziert(call, tag(c.datum)), c.damals);
        EXPECT_EQ(adifAm(call, ToDates.TodayUTC()), c.heute);
    }
    ASSERT_GT(ganze.size(), 100u);
    for (const auto& [call, t] : ganze) {
        if (call.contains(u'/'))
            continue;
        SCOPED_TRACE(call.toStdString() + " " + ToDates.DateToDateString(t, DatePictureYYYY).toStdString());
        EXPECT_EQ(adifAm(call, t), adifAm(call + u'X', t));
    }
}

TEST_F(PrefixHistoryResolution, AnOlderFolderCountsOldCallsRightAfterTheNextStart)
{
    altenOrdnerPruefen(0);
}

// A folder brought up to the level before this one, as the program of that level left it, gets
// what came after: the level was raised with the rows.
TEST_F(PrefixHistoryResolution, AFolderOfThePreviousLevelCountsOldCallsRightAfterTheNextStart)
{
    altenOrdnerPruefen(TStartdatenNachtrag::Stand - 1);
}

} // namespace
