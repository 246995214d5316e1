// A condition selects the same QSOs on every logbook kind: a logbook read from a file (dBASE,
// delimited and fixed-width text, ADIF and the contest logs) keeps in its columns the texts its
// fields read ("15.01.2024", "09:30", "20M"), an SQLite logbook the stored forms (yyyymmdd, hhmm,
// band code), and the legacy engine applies no SQL at all. Dates, times, bands, frequencies,
// power, mode and QSL marks are each checked against the QSOs a user expects, against the decision
// on each QSO's fields as read, and against what a list over the table shows.
#include "QsoTestLog.h"
#include "base/ToStrings.h"
#include "db/TSqLiteDriver.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/QsoBedingung.h"
#include "logbook/QsoLauf.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TQsoSaetze.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TToMatchQSO.h"
#include "logbook/TdbQSO.h"

#include <gtest/gtest.h>

#include <QMap>
#include <cstring>
#include <memory>
#include <vector>

namespace qsolaufdateiarten {

// One QSO as a file gives it: date yyyymmdd, time hhmm. JA1DDD has no band but a frequency,
// PY1HHH a band but no frequency: each reads the other from it. G4FFF has no date or time,
// SM0III no band or frequency.
struct Qso
{
    const char* call;
    const char* datum;
    const char* zeit;
    const char* band;
    const char* freq;
    const char* mode;
    const char* qslr;
    const char* pwr;
};

const Qso kQsos[] = {
    { "DL1AAA", "20240115", "0930", "20M", "14.025", "CW", "Y", "100" },
    { "OE1BBB", "20240131", "2359", "40m", "7.010", "SSB", "N", "5" },
    { "F5CCC", "20240201", "0000", "15m", "21.2", "FT8", "", "1,5 kW" },
    { "JA1DDD", "20231231", "1200", "", "14.074", "FT8", "Y", "QRP" },
    { "K1EEE", "20240229", "1201", "2m", "144.300", "FM", "Y", "" },
    { "G4FFF", "", "", "70CM", "432.1", "CW", "", "" },
    { "VK2GGG", "20240301", "0815", "160M", "1.840", "CW", "N", "400" },
    { "PY1HHH", "19991231", "2300", "10M", "", "SSB", "J", "50" },
    { "SM0III", "20240110", "1000", "", "", "RTTY", "", "" },
};

enum class Art { SQLite, Legacy, DBF, Getrennt, Fest, ADIF, Cabrillo, STF, EDI };

const char* name(Art a)
{
    switch (a) {
    case Art::SQLite:
        return "SQLite";
    case Art::Legacy:
        return "legacy engine";
    case Art::DBF:
        return "dBASE";
    case Art::Getrennt:
        return "delimited text";
    case Art::Fest:
        return "fixed-width text";
    case Art::ADIF:
        return "ADIF";
    case Art::Cabrillo:
        return "Cabrillo";
    case Art::STF:
        return "STF";
    case Art::EDI:
        return "EDI";
    }
    return "";
}

enumDateiTyp dateiTyp(Art a)
{
    switch (a) {
    case Art::DBF:
        return enumDateiTyp::DBF;
    case Art::Getrennt:
        return enumDateiTyp::Getrennt;
    case Art::Fest:
        return enumDateiTyp::Fest;
    case Art::ADIF:
        return enumDateiTyp::ADIF;
    case Art::Cabrillo:
        return enumDateiTyp::Cabrillo;
    case Art::STF:
        return enumDateiTyp::STF;
    case Art::EDI:
        return enumDateiTyp::EDI;
    default:
        return enumDateiTyp::SQLite;
    }
}

// The columns of a layout as the readers make them. The delimited text gives its dates as
// dd.mm.yyyy, the fixed-width one as yyyymmdd under a chosen format, the others as dates of the
// file's own kind.
struct Spalte
{
    const char* name;
    int breite;
    char16_t typ;
    const char* format;
    const char* nummer;
};

std::vector<Spalte> spalten(Art a)
{
    const Spalte datum = a == Art::Getrennt ? Spalte { "QSO_DATE", 10, u'd', "01.02.19", "DatumNr" }
        : a == Art::Fest                    ? Spalte { "QSO_DATE", 8, u'd', "19990201", "DatumNr" }
                                            : Spalte { "QSO_DATE", 8, u'D', "yyyymmdd", "DatumNr" };
    return {
        { "CALL", 10, u'C', "", "RufZNr" },
        datum,
        { "TIME_ON", 4, u't', "hhmm", "UTCNr" },
        { "BAND", 6, u'C', "", "BandNr" },
        { "FREQ", 10, u'C', "", "FreqNr" },
        { "MODE", 6, u'C', "", "ModeNr" },
        { "QSL_RCVD", 1, u'C', "", "QSLrNr" },
        { "TX_PWR", 8, u'C', "", "MyPWrNr" },
    };
}

// The field area of a QSO as the kind's reader stores it.
QByteArray feldbereich(Art a, const Qso& q)
{
    QByteArray datum = q.datum;
    if (a == Art::Getrennt && !datum.isEmpty())
        datum = datum.mid(6, 2) + '.' + datum.mid(4, 2) + '.' + datum.left(4);
    const QByteArray werte[] = { q.call, datum, q.zeit, q.band, q.freq, q.mode, q.qslr, q.pwr };
    const std::vector<Spalte> s = spalten(a);
    QByteArrayList teile;
    for (size_t i = 0; i < s.size(); ++i)
        teile << (a == Art::DBF || a == Art::Fest ? werte[i].leftJustified(s[i].breite, ' ') : werte[i]);
    switch (a) {
    case Art::DBF:
        return ' ' + teile.join();
    case Art::Fest: {
        const QByteArray zeile = teile.join();
        return char(zeile.size()) + zeile;
    }
    case Art::Getrennt: {
        const QByteArray zeile = teile.join(';');
        return char(zeile.size()) + zeile;
    }
    default:
        return teile.join(';');
    }
}

// One part of a condition.
struct Teil
{
    int g;
    enumMatchOperator op;
    const char* werte;
};

struct Fall
{
    const char* name;
    std::vector<Teil> teile;
    // The calls that pass, sorted; nullptr where only the decision on each QSO tells.
    const char* erwartet;
    // On a logbook read from a file: whether the SQL decides, so that a list and a run read no
    // QSO more than they show.
    bool inSql;
};

const std::vector<Fall>& faelle()
{
    static const std::vector<Fall> f = {
        { "from a date", { { GlobCNr::Datum, eMatchGroesserGleich, "15.01.2024" } },
            "DL1AAA F5CCC K1EEE OE1BBB VK2GGG", true },
        // A QSO without a date lies before every date, as the decision on one QSO has it.
        { "up to a date", { { GlobCNr::Datum, eMatchKleinerGleich, "31.01.2024" } },
            "DL1AAA G4FFF JA1DDD OE1BBB PY1HHH SM0III", true },
        { "a date range",
            { { GlobCNr::Datum, eMatchGroesserGleich, "15.01.2024" },
                { GlobCNr::Datum, eMatchKleinerGleich, "29.02.2024" } },
            "DL1AAA F5CCC K1EEE OE1BBB", true },
        { "a leap day", { { GlobCNr::Datum, eMatchGleich, "29.02.2024" } }, "K1EEE", true },
        { "neither of two days", { { GlobCNr::Datum, eMatchUngleich, "29.02.2024,31.12.1999" } },
            "DL1AAA F5CCC G4FFF JA1DDD OE1BBB SM0III VK2GGG", true },
        { "later than an ISO date", { { GlobCNr::Datum, eMatchGroesserAls, "2024-02-01" } }, "K1EEE VK2GGG",
            true },
        { "no date", { { GlobCNr::Datum, eMatchLeer, "" } }, "G4FFF", true },
        { "a date", { { GlobCNr::Datum, eMatchNichtLeer, "" } },
            "DL1AAA F5CCC JA1DDD K1EEE OE1BBB PY1HHH SM0III VK2GGG", true },
        { "New Year's Eve as shown", { { GlobCNr::Datum, eMatchBeginntMit, "31.12." } }, "JA1DDD PY1HHH",
            true },
        { "from noon", { { GlobCNr::UTC, eMatchGroesserGleich, "12:00" } }, "JA1DDD K1EEE OE1BBB PY1HHH",
            true },
        { "before nine", { { GlobCNr::UTC, eMatchKleinerAls, "09:00" } }, "F5CCC G4FFF VK2GGG", true },
        // The short start time shares its column with the start time, whose text the column holds.
        { "from noon, the short start time", { { GlobCNr::UTCKurz, eMatchGroesserGleich, "12:00" } },
            "JA1DDD K1EEE OE1BBB PY1HHH", false },
        { "20 m, one read from the frequency", { { GlobCNr::Band, eMatchGleich, "20m" } }, "DL1AAA JA1DDD",
            true },
        { "longer waves than 20 m", { { GlobCNr::Band, eMatchGroesserAls, "20m" } }, "OE1BBB VK2GGG", true },
        { "2 m and shorter", { { GlobCNr::Band, eMatchKleinerGleich, "2m" } }, "G4FFF K1EEE", true },
        { "not 20 m nor 15 m", { { GlobCNr::Band, eMatchUngleich, "20m,15m" } },
            "G4FFF K1EEE OE1BBB PY1HHH SM0III VK2GGG", true },
        { "no band", { { GlobCNr::Band, eMatchLeer, "" } }, "SM0III", true },
        { "the band code", { { GlobCNr::BandCode, eMatchGleich, "e" } }, "DL1AAA JA1DDD", true },
        // A logbook read from a file gives PY1HHH the frequency of its band, an SQLite one none.
        { "from 14 MHz", { { GlobCNr::Freq1, eMatchGroesserGleich, "14" } }, nullptr, false },
        { "one frequency", { { GlobCNr::Freq1, eMatchGleich, "14,025" } }, "DL1AAA", false },
        { "CW or FM", { { GlobCNr::Mode, eMatchGleich, "CW,FM" } }, "DL1AAA G4FFF K1EEE VK2GGG", true },
        { "confirmed", { { GlobCNr::QSLr, eMatchEnthaelt, "J,Y" } }, "DL1AAA JA1DDD K1EEE PY1HHH", true },
        { "not confirmed", { { GlobCNr::QSLr, eMatchEnthaeltNicht, "J,Y" } },
            "F5CCC G4FFF OE1BBB SM0III VK2GGG", true },
        { "no QSL mark", { { GlobCNr::QSLr, eMatchLeer, "" } }, "F5CCC G4FFF SM0III", true },
        // Watts where both are numbers (1,5 kW is 1500 W); "QRP" compares as text and passes.
        { "100 W and more", { { 32, eMatchGroesserGleich, "100" } }, "DL1AAA F5CCC JA1DDD VK2GGG", true },
        { "calls", { { GlobCNr::Call, eMatchBeginntMit, "DL,OE" } }, "DL1AAA OE1BBB", true },
        { "similar call", { { GlobCNr::Call, eMatchAehnlich, "DL1AAA" } }, nullptr, false },
        // The layout has no name column, and a field read from nowhere is empty.
        { "no name", { { GlobCNr::Name, eMatchLeer, "" } },
            "DL1AAA F5CCC G4FFF JA1DDD K1EEE OE1BBB PY1HHH SM0III VK2GGG", false },
        { "a mode code", { { GlobCNr::ModeCode, eMatchNichtLeer, "" } }, nullptr, false },
        { "confirmed CW from a date",
            { { GlobCNr::Mode, eMatchGleich, "CW" }, { GlobCNr::QSLr, eMatchEnthaelt, "J,Y" },
                { GlobCNr::Datum, eMatchGroesserGleich, "01.01.2024" } },
            "DL1AAA", true },
    };
    return f;
}

class QsoLaufDateiarten : public ::testing::TestWithParam<Art>
{
protected:
    std::unique_ptr<QsoTestLog> log;
    std::unique_ptr<TdbProject> alt;
    std::unique_ptr<TdbQSO> db;

    ~QsoLaufDateiarten() override
    {
        db.reset();
        if (alt) {
            TdbTreiber* keiner = nullptr;
            ToDatQSO().Close(alt.get(), eLbLog, true, keiner, eTreiberIsam, false);
        }
    }

    void SetUp() override
    {
        const Art a = GetParam();
        log = std::make_unique<QsoTestLog>(QStringLiteral("dateiart"));
        if (a == Art::Legacy) {
            alt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
            alt->Clear();
            alt->setName(QStringLiteral("Altlog"));
            TLLogbuch LL = log->projekt->getLL_();
            LL.setImportDatei(log->ordner("logbuch") + QStringLiteral("isamlog"));
            LL.setZahl(TLLogbuch::F("LBIndexe"), 36);
            alt->setLL(LL);
            db = std::make_unique<TdbQSO>(alt.get(), eLbLog, eDBFlushJa, QString(), eTreiberIsam, true);
        } else if (a != Art::SQLite) {
            TLLogbuch LL = log->projekt->getLL_();
            LL.setDateiTyp(dateiTyp(a));
            for (int k = 1; k <= 52; ++k)
                LL.DBBlockFeld(k).leeren();
            int k = 0;
            for (const Spalte& s : spalten(a)) {
                DBFeld& d = LL.DBBlockFeld(++k);
                d.sets(QLatin1String(s.name));
                d.setZahl(DBFeld::F("anz"), s.breite);
                d.setZeichen(DBFeld::F("typ"), QChar(s.typ));
                d.setText(DBFeld::F("Format"), QLatin1String(s.format));
                LL.setZahl(*RecLayout::finde(TLLogbuch::Layout, s.nummer), k);
            }
            LL.setZeichen(TLLogbuch::F("Trennz"), u';');
            log->projekt->setLL(LL);
        }
        if (!db)
            db = log->log();
        ASSERT_TRUE(db->getDB());
        ASSERT_EQ(QsoLauf::wendetSqlAn(*db), a != Art::Legacy);
        for (const Qso& q : kQsos) {
            if (a == Art::SQLite || a == Art::Legacy) {
                // The SQLite logbook is written field by field, as a user enters a QSO.
                const QString d = QLatin1String(q.datum);
                const QString z = QLatin1String(q.zeit);
                std::vector<std::pair<int, QString>> felder {
                    { GlobCNr::Call, QLatin1String(q.call) },
                    { GlobCNr::Datum,
                        d.isEmpty() ? QString() : d.mid(6, 2) + u'.' + d.mid(4, 2) + u'.' + d.left(4) },
                    { GlobCNr::UTC, z.isEmpty() ? QString() : z.left(2) + u':' + z.mid(2) },
                    { GlobCNr::Band, QLatin1String(q.band) },
                    { GlobCNr::Freq1, QLatin1String(q.freq) },
                    { GlobCNr::Mode, QLatin1String(q.mode) },
                    { GlobCNr::QSLr, QLatin1String(q.qslr) },
                    { 32, QLatin1String(q.pwr) },
                };
                // An empty frequency would clear the band it keeps in step.
                std::erase_if(felder, [](const auto& f) { return f.second.isEmpty(); });
                ASSERT_TRUE(QsoTestLog::neu(*db, felder)) << q.call;
                continue;
            }
            db->Clear();
            TLogbuchQn rec = db->getRecDk3();
            const QByteArray f = feldbereich(a, q);
            std::memcpy(rec.lbDaten(), f.constData(), size_t(f.size()));
            rec.setLBLaenge(int(f.size()));
            db->setRec(rec);
            ASSERT_TRUE(db->Add(eDBAddStd, false)) << q.call;
        }
    }

    TdbProject& projekt() { return alt ? *alt : *log->projekt; }

    // The call of every QSO by its number.
    QMap<qint64, QString> calls()
    {
        QMap<qint64, QString> r;
        QsoLauf::jedes(
            *db, QsoBedingung(), [&](qint64 ref, const auto& feld) { r[ref] = feld(GlobCNr::Call); });
        return r;
    }
    static std::string text(QStringList l)
    {
        l.sort();
        return l.join(u' ').toStdString();
    }

    // The calls a walk under the condition lets pass.
    std::string gelaufen(const QsoBedingung& b)
    {
        QStringList r;
        QsoLauf::jedes(*db, b, [&](qint64, const auto& feld) { r << feld(GlobCNr::Call); });
        return text(r);
    }

    // The calls whose fields, as the QSO store reads them, pass every part on their own.
    std::string jeQso(const std::vector<Teil>& teile)
    {
        QStringList r;
        QsoLauf::jedes(*db, QsoBedingung(), [&](qint64, const auto& feld) {
            for (const Teil& t : teile)
                if (!ToMatchQSO.ExecuteVergleich(ToStrings.AnsiUpperCase(ToStrings.trim(feld(t.g))),
                        QLatin1String(t.werte), t.g, t.op))
                    return;
            r << feld(GlobCNr::Call);
        });
        return text(r);
    }

    // The calls a list over the table shows: the rows of its SQL filter, or on the legacy engine
    // the numbers it is given.
    std::string gelistet(const QsoBedingung& b)
    {
        const QsoLauf::ListenFilter f = QsoLauf::listenFilter(db.get(), b);
        const QMap<qint64, QString> alle = calls();
        QStringList r;
        if (!QsoLauf::wendetSqlAn(*db)) {
            for (auto it = alle.begin(); it != alle.end(); ++it)
                if (!f.nummern || f.nummern->contains(it.key()))
                    r << it.value();
            return text(r);
        }
        db->getDB()->SqLiteTreiber->setZusatzParams(f.params);
        TQsoSaetze saetze;
        EXPECT_TRUE(db->LeseSaetze(eKAll, f.sql, saetze)) << f.sql.toStdString();
        for (int i = 0; i < saetze.anzahl(); ++i)
            r << alle.value(saetze.refNr(i), QStringLiteral("?"));
        return text(r);
    }
};

TEST_P(QsoLaufDateiarten, ConditionsSelectTheQsosTheirFieldsPass)
{
    const Art a = GetParam();
    const bool ausDatei = a != Art::SQLite && a != Art::Legacy;
    // The fields read as the user sees them, whatever the file wrote.
    {
        ASSERT_TRUE(db->Erste(eKAll, eDBLimitAll, QString()));
        QMap<QString, QStringList> gelesen;
        do
            gelesen[db->LbGet(GlobCNr::Call)] = { db->LbGet(GlobCNr::Datum), db->LbGet(GlobCNr::UTCKurz) };
        while (db->Naechste(false, true));
        EXPECT_EQ(gelesen.value(QStringLiteral("DL1AAA")), QStringList({ "15.01.2024", "09:30" }));
        EXPECT_EQ(gelesen.value(QStringLiteral("K1EEE")), QStringList({ "29.02.2024", "12:01" }));
    }
    for (const Fall& f : faelle()) {
        SCOPED_TRACE(f.name);
        QsoBedingung b;
        for (const Teil& t : f.teile)
            b.und(projekt(), t.g, t.op, QLatin1String(t.werte));
        const std::string soll = jeQso(f.teile);
        if (f.erwartet) {
            EXPECT_EQ(soll, f.erwartet);
        }
        EXPECT_EQ(gelaufen(b), soll);
        EXPECT_EQ(gelistet(b), soll);
        if (ausDatei) {
            EXPECT_EQ(b.jeQso().empty(), f.inSql) << b.sql().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, QsoLaufDateiarten,
    testing::Values(Art::SQLite, Art::Legacy, Art::DBF, Art::Getrennt, Art::Fest, Art::ADIF, Art::Cabrillo,
        Art::STF, Art::EDI),
    [](const testing::TestParamInfo<Art>& i) {
        QString n = QLatin1String(name(i.param));
        n.remove(u' ').remove(u'-');
        return n.toStdString();
    });

} // namespace qsolaufdateiarten
