// The logbook import on an ASCII ADIF file of 100,000 QSOs as a real logger writes them (21 to 25
// fields each: names, towns, comments, locators), written here: our whole import (both
// passes, the log table dropped and built with its keys, every record added in one
// transaction) beside plain SQLite inserting the same rows into a table of the same schema and
// indexes with one prepared statement; and our ADIF parse alone beside the npm package
// adif-parser-ts (parseAdi, timed inside node). The import also runs at 10,000 and 1,000,000
// QSOs to show how its time per QSO grows. The data folder holds the starter data as a user's
// does, so the prefix locator the import fills in comes from a real prefix table.
#include "BenchAnker.h"
#include "BenchDatenbanken.h"
#include "BenchLaufFixture.h"
#include "BenchNode.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TStartdaten.h"
#include "import/TAdifLeser.h"
#include "import/TLogEinlesenFkt.h"
#include "logbook/TdbProject.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <sqlite3.h>

namespace {

constexpr int ImportQsos = 100000;

// The fields of a QSO as a real logger writes them: call, times, band and mode, reports, the
// other station's name, town and locator, our locator, a comment, station and operator, power,
// card and online confirmation states, and the entity with its zones and country. The comment
// and the town are left out of some QSOs, as in a real log.
const char* const AdifNamen[] = { "CALL", "QSO_DATE", "TIME_ON", "TIME_OFF", "BAND", "MODE", "FREQ",
    "RST_SENT", "RST_RCVD", "NAME", "QTH", "GRIDSQUARE", "MY_GRIDSQUARE", "COMMENT", "STATION_CALLSIGN",
    "OPERATOR", "TX_PWR", "QSL_SENT", "QSL_RCVD", "LOTW_QSL_SENT", "DXCC", "CQZ", "ITUZ", "CONT", "COUNTRY" };
constexpr size_t AnzahlNamen = std::size(AdifNamen);

struct AdifDatei
{
    QString pfad;
    QByteArray daten; // kept only for the sizes the parse and the SQLite anchor read
    std::vector<std::vector<QByteArray>> zeilen; // the values per QSO in AdifNamen order; empty: absent
};

// anzahl QSOs of such a log, from a fixed seed: the same bytes in every run.
QByteArray adifDaten(int anzahl, std::vector<std::vector<QByteArray>>* zeilen)
{
    struct Land
    {
        const char* prefix;
        const char* dxcc;
        const char* cqz;
        const char* ituz;
        const char* cont;
        const char* country;
    };
    static const Land laender[] = { { "DL", "230", "14", "28", "EU", "Fed. Rep. of Germany" },
        { "F", "227", "14", "27", "EU", "France" }, { "G", "223", "14", "27", "EU", "England" },
        { "K", "291", "5", "8", "NA", "United States of America" },
        { "W", "291", "4", "7", "NA", "United States of America" },
        { "JA", "339", "25", "45", "AS", "Japan" }, { "UA", "54", "16", "29", "EU", "European Russia" },
        { "I", "248", "15", "28", "EU", "Italy" }, { "EA", "281", "14", "37", "EU", "Spain" },
        { "VK", "150", "30", "59", "OC", "Australia" }, { "PY", "108", "11", "15", "SA", "Brazil" },
        { "SP", "269", "15", "28", "EU", "Poland" }, { "OH", "224", "15", "18", "EU", "Finland" },
        { "PA", "263", "14", "27", "EU", "Netherlands" }, { "OK", "503", "15", "28", "EU", "Czech Republic" },
        { "LU", "100", "13", "14", "SA", "Argentina" }, { "ZS", "462", "38", "57", "AF", "South Africa" } };
    static const char* const namen[] = { "Hans", "Maria", "Jean-Pierre", "Bob", "Takeshi", "Olga", "Giuseppe",
        "Ana Maria", "Wolfgang", "Bill", "Kazimierz", "Juha", "Pieter", "Jiri", "Carlos", "Johan", "Mike",
        "Friedrich-Wilhelm", "Sue", "Yuri" };
    static const char* const orte[] = { "Muenchen", "Lyon", "Springfield", "Osaka", "Novosibirsk", "Torino",
        "Sevilla", "Perth", "Sao Paulo", "Krakow", "Oulu", "Utrecht", "Brno", "Cordoba", "Kapstadt",
        "Neustadt an der Weinstrasse" };
    static const char* const kommentare[] = { "tnx fer nice QSO es 73", "CQ WW DX Contest",
        "pse QSL via bureau", "first QSO with this station, strong signal with deep QSB",
        "QRM from the neighbour channel", "worked with 5 el. yagi, antenna test", "sked via cluster",
        "FT8 -12 dB", "Field Day, station on a hill with battery power",
        "old friend, chat about the weather and the family" };
    static const char* const baender[] = { "20M", "40M", "80M", "15M", "10M", "17M", "30M" };
    static const char* const freqs[]
        = { "14.025300", "7.074000", "3.573000", "21.200500", "28.400000", "18.100000", "10.136000" };
    static const char* const modi[] = { "CW", "SSB", "FT8", "RTTY", "FM" };
    std::mt19937 rnd(1234);
    auto locator = [&]() {
        QByteArray l;
        l += char('A' + rnd() % 18);
        l += char('A' + rnd() % 18);
        l += char('0' + rnd() % 10);
        l += char('0' + rnd() % 10);
        l += char('A' + rnd() % 24);
        l += char('A' + rnd() % 24);
        return l;
    };
    QByteArray daten = "Log of DK0XYZ exported for the benchmark\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>BENCH "
                       "<PROGRAMVERSION:3>1.0\r\n<EOH>\r\n";
    daten.reserve(qsizetype(anzahl) * 560);
    const QByteArray meinLocator = "JO62QM";
    std::vector<QByteArray> w(AnzahlNamen);
    for (int i = 0; i < anzahl; ++i) {
        const Land& l = laender[rnd() % std::size(laender)];
        const int minute = (i * 7) % 1440;
        QByteArray call = l.prefix;
        call += char('0' + rnd() % 10);
        for (unsigned n = 1 + rnd() % 3; n > 0; --n)
            call += char('A' + rnd() % 26);
        const QByteArray zeit
            = QByteArray::number(1000000 + minute / 60 * 10000 + minute % 60 * 100 + int(rnd() % 60)).mid(1);
        const int b = int(rnd() % std::size(baender));
        const char* modus = modi[rnd() % std::size(modi)];
        const bool cw = modus[0] == 'C' || modus[0] == 'R';
        w = { call, QByteArray::number(20230101 + (i / 28) % 12 * 100 + i % 28), zeit,
            zeit.left(2) + "59" + zeit.right(2), baender[b], modus, freqs[b], cw ? "599" : "59",
            cw ? "579" : "57", namen[rnd() % std::size(namen)],
            rnd() % 10 < 7 ? QByteArray(orte[rnd() % std::size(orte)]) : QByteArray(), locator(), meinLocator,
            rnd() % 10 < 4 ? QByteArray(kommentare[rnd() % std::size(kommentare)]) : QByteArray(), "DK0XYZ",
            "DL1ABC", rnd() % 2 ? "100" : "750", rnd() % 3 ? "Y" : "N", rnd() % 2 ? "Y" : "N", "Y", l.dxcc,
            l.cqz, l.ituz, l.cont, l.country };
        for (size_t k = 0; k < AnzahlNamen; ++k) {
            if (w[k].isEmpty())
                continue;
            daten += '<';
            daten += AdifNamen[k];
            daten += ':';
            daten += QByteArray::number(w[k].size());
            daten += '>';
            daten += w[k];
            daten += ' ';
        }
        daten += "<EOR>\r\n";
        if (zeilen)
            zeilen->push_back(w);
    }
    return daten;
}

struct ImportUmgebung
{
    QTemporaryDir dir;
    std::map<int, AdifDatei> dateien;
    int nummer = 0;

    ImportUmgebung()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetupDirs& d = *ToSetups.getDirs();
        for (const char* o : { "daten", "logbuch", "temp", "einst" })
            QDir(dir.path()).mkdir(QLatin1String(o));
        d.setDirDaten(dir.path() + QStringLiteral("/daten/"));
        d.setDirLogbuch(dir.path() + QStringLiteral("/logbuch/"));
        d.setDirTemp(dir.path() + QStringLiteral("/temp/"));
        d.setDirEinstellungen(dir.path() + QStringLiteral("/einst/"));
        // Without a prefix table every call of the log would be resolved against nothing.
        QString fehler;
        if (TStartdaten::Installiere(dir.path() + QStringLiteral("/daten/"), &fehler)
            != TStartdaten::Ergebnis::Installiert)
            std::fprintf(stderr, "Import benchmarks without starter data: %s\n", qPrintable(fehler));
        schwesterLogbuch(dir.path());
        benchDatenbankenStarten();
    }

    // The log of anzahl QSOs, written once; bytes and values stay in memory only for the size
    // of the pairs, a million QSOs are read from the file alone.
    const AdifDatei& datei(int anzahl)
    {
        AdifDatei& a = dateien[anzahl];
        if (a.pfad.isEmpty()) {
            const bool behalten = anzahl <= ImportQsos;
            a.daten = adifDaten(anzahl, behalten ? &a.zeilen : nullptr);
            a.pfad = dir.path() + QStringLiteral("/bench%1.adi").arg(anzahl);
            QFile f(a.pfad);
            f.open(QIODevice::WriteOnly);
            f.write(a.daten);
            if (!behalten)
                a.daten.clear();
        }
        return a;
    }

    bool importiere(int anzahl)
    {
        const QString pfad = datei(anzahl).pfad;
        TLogEinlesenFkt::dateiWahl() = [pfad](TAssiRec_& a, bool) {
            a.ImportDatei = pfad;
            a.ImportFilterName = QStringLiteral("ADIF");
            return true;
        };
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        p.Clear();
        p.setName(QStringLiteral("Bench%1").arg(++nummer));
        TLogEinlesenFkt f(false, 11, &p);
        return f.Execute() && p.LogbuchAnzahl() == anzahl;
    }

    QByteArray logPfad() const { return (dir.path() + QStringLiteral("/daten/userlogbuch.db")).toUtf8(); }

    // The schema our import built: the log table's and its indexes' CREATE statements, and the
    // log table's columns in order.
    QStringList schema(QStringList* spalten = nullptr)
    {
        QStringList r;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(logPfad().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db,
                "SELECT sql FROM sqlite_master WHERE tbl_name='WJLB' AND sql IS NOT NULL ORDER BY type DESC",
                -1, &st, nullptr);
            while (st && sqlite3_step(st) == SQLITE_ROW)
                r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            st = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA table_info(WJLB)", -1, &st, nullptr);
            while (spalten && st && sqlite3_step(st) == SQLITE_ROW)
                *spalten << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return r;
    }
};

ImportUmgebung& importUmgebung()
{
    return laufFixture<ImportUmgebung>();
}

// Time per QSO beside the total: the growth from 10,000 to a million shows here.
void proQso(benchmark::State& state, int anzahl)
{
    state.SetItemsProcessed(state.iterations() * anzahl);
    state.counters["per_QSO"] = benchmark::Counter(
        double(state.iterations()) * anzahl, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Our whole import of a log of range(0) QSOs.
void BM_ImportAdif(benchmark::State& state)
{
    ImportUmgebung& u = importUmgebung();
    const int anzahl = int(state.range(0));
    u.datei(anzahl);
    for (auto _ : state) {
        ohneAlteSchreibarbeit(state);
        if (!u.importiere(anzahl))
            state.SkipWithError("not every QSO was stored");
    }
    proQso(state, anzahl);
}
BENCHMARK(BM_ImportAdif)->Arg(10000)->Arg(ImportQsos)->Unit(benchmark::kMillisecond)->Iterations(3);
// A million QSOs take minutes: once.
BENCHMARK(BM_ImportAdif)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

// Plain SQLite inserting the 100,000 QSOs' values into a table of our import's schema, its
// indexes built after the rows: every column our import made gets the value of its ADIF field
// (empty where the QSO has none), the record column a record built the same way.
void BM_ImportAdifSqlite(benchmark::State& state)
{
    ImportUmgebung& u = importUmgebung();
    const AdifDatei& a = u.datei(ImportQsos);
    if (u.schema().isEmpty() && !u.importiere(ImportQsos)) {
        state.SkipWithError("no log table to copy the schema from");
        return;
    }
    QStringList spalten;
    const QStringList schema = u.schema(&spalten);
    // Which value goes into which column: the field whose name the reader turns into the
    // column's name, or the record and its size; the row number is left to SQLite.
    constexpr int Satz = -1, SatzGroesse = -2, Keins = -3;
    std::vector<int> quelle;
    QStringList namen;
    for (const QString& sp : spalten) {
        int q = sp.compare(QLatin1String("Rec"), Qt::CaseInsensitive) == 0   ? Satz
            : sp.compare(QLatin1String("RecSize"), Qt::CaseInsensitive) == 0 ? SatzGroesse
                                                                             : Keins;
        for (size_t k = 0; k < AnzahlNamen && q == Keins; ++k)
            if (TAdifLeser::normalisiereName(AdifNamen[k]).trimmed() == sp.toLatin1())
                q = int(k);
        if (q == Keins)
            continue;
        quelle.push_back(q);
        namen << sp;
    }
    const QString sql = QStringLiteral("INSERT INTO WJLB (\"") + namen.join(QStringLiteral("\",\""))
        + QStringLiteral("\") VALUES (") + QStringLiteral("?,").repeated(int(namen.size())).chopped(1)
        + QStringLiteral(")");
    // Every pass starts as the first: no database of an earlier pass lies in the folder (a
    // hundred megabytes each, which slowed later passes by up to 4x while they were written back).
    const QString pfadText = u.dir.path() + QStringLiteral("/anker.db");
    const QByteArray pfad = pfadText.toUtf8();
    const auto entferne = [&] {
        QFile::remove(pfadText);
        QFile::remove(pfadText + QStringLiteral("-journal"));
    };
    for (auto _ : state) {
        state.PauseTiming();
        entferne();
        ::sync();
        sqlite3* db = nullptr;
        sqlite3_open(pfad.constData(), &db);
        // The page cache ours takes for a transaction (128 MB): with SQLite's default of 2 MB
        // the index builds below spill to temporary files.
        sqlite3_exec(db, "PRAGMA cache_size=-131072", nullptr, nullptr, nullptr);
        // The table now, its indexes after the rows (built in one sorted pass each, the quickest
        // plain way; ours drops and builds its keys too).
        QStringList indexe;
        for (const QString& s : schema)
            if (s.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
                sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
            else
                indexe << s;
        state.ResumeTiming();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        if (!st) {
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_close(db);
            break;
        }
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        QByteArray rec;
        bool fehler = false;
        for (const auto& w : a.zeilen) {
            // The record as ours writes it: a 23-byte head, then the values in column order.
            rec = QByteArray(23, '\0');
            for (const int q : quelle)
                if (q >= 0) {
                    rec += w[size_t(q)];
                    rec += ';';
                }
            for (size_t c = 0; c < quelle.size(); ++c) {
                const int q = quelle[c];
                if (q == Satz)
                    sqlite3_bind_blob(st, int(c) + 1, rec.constData(), int(rec.size()), SQLITE_STATIC);
                else if (q == SatzGroesse)
                    sqlite3_bind_int(st, int(c) + 1, int(rec.size()));
                else
                    sqlite3_bind_text(
                        st, int(c) + 1, w[size_t(q)].constData(), int(w[size_t(q)].size()), SQLITE_STATIC);
            }
            if (sqlite3_step(st) != SQLITE_DONE) {
                state.SkipWithError(sqlite3_errmsg(db));
                fehler = true;
                break;
            }
            sqlite3_reset(st);
        }
        for (const QString& s : indexe)
            sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (fehler)
            break;
    }
    entferne();
    proQso(state, ImportQsos);
}
BENCHMARK(BM_ImportAdifSqlite)->Arg(ImportQsos)->Unit(benchmark::kMillisecond)->Iterations(3);

// An STF log whose "QSOORDER" header names 10,001 columns, followed by 20,000 one-word QSO
// lines: the whole import (both passes, the log table, one transaction). The header is split
// once when it is read, so the time grows with the file, not with columns times lines (this file
// took most of a minute when every QSO line split the header again).
void BM_ImportStfBreiterKopf(benchmark::State& state)
{
    ImportUmgebung& u = importUmgebung();
    const int zeilen = 20000;
    const QString pfad = u.dir.path() + QStringLiteral("/breit.stf");
    {
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write("QSOORDER CALL" + QByteArray(" A").repeated(10000) + "\nQSOLIST\n"
            + QByteArray("X\n").repeated(zeilen));
    }
    TLogEinlesenFkt::dateiWahl() = [pfad](TAssiRec_& a, bool) {
        a.ImportDatei = pfad;
        a.ImportFilterName = QStringLiteral("STF");
        return true;
    };
    for (auto _ : state) {
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        p.Clear();
        p.setName(QStringLiteral("BenchStf%1").arg(++u.nummer));
        TLogEinlesenFkt f(false, 11, &p);
        if (!f.Execute() || p.LogbuchAnzahl() != zeilen)
            state.SkipWithError("not every QSO was stored");
    }
    TLogEinlesenFkt::dateiWahl() = {};
    proQso(state, zeilen);
}
BENCHMARK(BM_ImportStfBreiterKopf)->Unit(benchmark::kMillisecond)->Iterations(3);

// Our reader on the 100,000 QSOs in memory, every record with every tag split out. One untimed
// pass first, as the node side warms up its compiler with one untimed parse.
void BM_AdifParse(benchmark::State& state)
{
    const QByteArray& d = importUmgebung().datei(ImportQsos).daten;
    auto lies = [&d]() {
        TAdifLeser l(d);
        TAdifSatz s;
        int n = 0;
        size_t tags = 0;
        while (l.naechster(s)) {
            ++n;
            tags += s.tags.size();
        }
        benchmark::DoNotOptimize(tags);
        return n;
    };
    lies();
    for (auto _ : state)
        if (lies() != ImportQsos)
            state.SkipWithError("not every record was read");
    state.SetItemsProcessed(state.iterations() * ImportQsos);
    state.counters["MB/s"] = benchmark::Counter(
        double(state.iterations()) * double(d.size()) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AdifParse)->Unit(benchmark::kMillisecond)->Iterations(5);

// adif-parser-ts's parseAdi on the same file under node: the file is read into a string first
// (as ours is in memory), one untimed parse warms up the compiler, then each parse is timed
// inside node. The folder holding its node_modules comes from MORVATH_ADIF_NODE (scripts/bench.sh
// sets it) or is build/anchors.
void BM_AdifParseNode(benchmark::State& state)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString module = benchNodeModule("MORVATH_ADIF_NODE", QStringLiteral("adif-parser-ts"));
    if (node.isEmpty() || module.isEmpty()) {
        state.SkipWithError(
            "node or adif-parser-ts missing (MORVATH_ADIF_NODE or build/anchors, see scripts/bench.sh)");
        return;
    }
    const QString skript = QStringLiteral(
        "const {AdifParser}=require(process.argv[1]);"
        "const t=require('fs').readFileSync(process.argv[2],'latin1');"
        "const n=+process.argv[3];"
        "if(AdifParser.parseAdi(t).records.length!==n)process.exit(2);"
        "for(let i=0;i<+process.argv[4];i++){const s=process.hrtime.bigint();const r=AdifParser.parseAdi(t);"
        "const e=process.hrtime.bigint();if(r.records.length!==n)process.exit(2);"
        "console.log(Number(e-s)/1e9);}");
    // One node process per run; only the parses inside it are timed.
    const int n = 5;
    QProcess p;
    p.start(node,
        { QStringLiteral("-e"), skript, module, importUmgebung().datei(ImportQsos).pfad,
            QString::number(ImportQsos), QString::number(n) });
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        state.SkipWithError("node failed");
        return;
    }
    const QList<QByteArray> zeiten = p.readAllStandardOutput().trimmed().split('\n');
    int i = 0;
    for (auto _ : state)
        state.SetIterationTime(zeiten.value(i++ % zeiten.size()).toDouble());
    state.SetItemsProcessed(state.iterations() * ImportQsos);
}
BENCHMARK(BM_AdifParseNode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

MORVATH_ANKER("BM_ImportAdif/100000", "BM_ImportAdifSqlite/100000", 2.0,
    "ADIF import of 100,000 QSOs of 21-25 fields (parse, log table with its keys, one transaction) against "
    "plain prepared "
    "SQLite inserts of the same rows into the same schema");
MORVATH_ANKER("BM_AdifParse", "BM_AdifParseNode", 0.2,
    "ADIF parse of 100,000 QSOs of 21-25 fields against adif-parser-ts parseAdi in node, both warmed up");
