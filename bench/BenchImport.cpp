// The logbook import on an ASCII ADIF file of 100,000 QSOs written here: our whole import (both
// passes, the log table dropped and built with its keys, every record added in one
// transaction) beside plain SQLite inserting the same rows into a table of the same schema and
// indexes with one prepared statement; and our ADIF parse alone beside the npm package
// adif-parser-ts (parseAdi, timed inside node). The node anchor runs when the folder that holds
// its node_modules is named in MORVATH_ADIF_NODE.
#include "BenchAnker.h"
#include "BenchLaufFixture.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "import/TAdifLeser.h"
#include "import/TLogEinlesenFkt.h"
#include "logbook/TdbProject.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int ImportQsos = 100000;

struct ImportUmgebung
{
    QTemporaryDir dir;
    QString adif;
    QByteArray daten;
    std::vector<std::vector<QByteArray>> zeilen; // the values per QSO, in column order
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
        ToDBFkt().Initialisiere_Datenbanken();
        static const char* const modi[] = { "CW", "SSB", "FT8", "RTTY" };
        static const char* const baender[] = { "20M", "40M", "80M", "15M", "10M" };
        static const char* const freqs[] = { "14.025", "7.074", "3.550", "21.200", "28.400" };
        daten = "Benchmark log\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>BENCH\r\n<EOH>\r\n";
        auto feld = [&](const char* n, const QByteArray& v) {
            daten += '<' + QByteArray(n) + ':' + QByteArray::number(v.size()) + '>' + v + ' ';
        };
        for (int i = 0; i < ImportQsos; ++i) {
            const int minute = (i * 7) % 1440;
            const std::vector<QByteArray> w = { QByteArray("DL") + QByteArray::number(10000 + i % 30000) + 'X',
                QByteArray::number(20230101 + (i / 28) % 12 * 100 + i % 28),
                QByteArray::number(10000 + minute / 60 * 100 + minute % 60).mid(1), baender[i % 5], modi[i % 4],
                freqs[i % 5], "599", "579", QByteArray("JO") + QByteArray::number(i % 10) + QByteArray::number(i / 10 % 10) + "QM",
                "Name" + QByteArray::number(i % 977) };
            const char* namen[] = { "CALL", "QSO_DATE", "TIME_ON", "BAND", "MODE", "FREQ", "RST_SENT", "RST_RCVD",
                "GRIDSQUARE", "NAME" };
            for (size_t k = 0; k < w.size(); ++k)
                feld(namen[k], w[k]);
            daten += "<EOR>\r\n";
            zeilen.push_back(w);
        }
        adif = dir.path() + QStringLiteral("/bench.adi");
        QFile f(adif);
        f.open(QIODevice::WriteOnly);
        f.write(daten);
        TLogEinlesenFkt::dateiWahl() = [this](TAssiRec_& a, bool) {
            a.ImportDatei = adif;
            a.ImportFilterName = QStringLiteral("ADIF");
            return true;
        };
    }

    bool importiere()
    {
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        p.Clear();
        p.setName(QStringLiteral("Bench%1").arg(++nummer));
        TLogEinlesenFkt f(false, 11, &p);
        return f.Execute() && p.LogbuchAnzahl() == ImportQsos;
    }

    // The schema our import built: the log table's and its indexes' CREATE statements.
    QStringList schema()
    {
        QStringList r;
        sqlite3* db = nullptr;
        const QByteArray pfad = (dir.path() + QStringLiteral("/daten/userlogbuch.db")).toUtf8();
        if (sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db,
                "SELECT sql FROM sqlite_master WHERE tbl_name='WJLB' AND sql IS NOT NULL ORDER BY type DESC", -1,
                &st, nullptr);
            while (st && sqlite3_step(st) == SQLITE_ROW)
                r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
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

void BM_ImportAdif(benchmark::State& state)
{
    ImportUmgebung& u = importUmgebung();
    for (auto _ : state)
        if (!u.importiere())
            state.SkipWithError("not every QSO was stored");
    state.SetItemsProcessed(state.iterations() * ImportQsos);
}
BENCHMARK(BM_ImportAdif)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportAdifSqlite(benchmark::State& state)
{
    ImportUmgebung& u = importUmgebung();
    if (u.schema().isEmpty() && !u.importiere()) {
        state.SkipWithError("no log table to copy the schema from");
        return;
    }
    const QStringList schema = u.schema();
    int lauf = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray pfad = (u.dir.path() + QStringLiteral("/anker%1.db").arg(++lauf)).toUtf8();
        sqlite3* db = nullptr;
        sqlite3_open(pfad.constData(), &db);
        for (const QString& s : schema)
            sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
        // Same columns as ours: one per ADIF field (+ DXCC), the record number and the record.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
            "INSERT INTO WJLB (CALL,QSO_DATE,TIME_ON,BAND,MODE,FREQ,RST_SENT,RST_RCVD,GRIDSQUARE,NAME,DXCC,Rec) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
            -1, &st, nullptr);
        if (!st) {
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_close(db);
            return;
        }
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        QByteArray rec;
        for (const auto& w : u.zeilen) {
            rec = QByteArray(23, '\0');
            for (size_t k = 0; k < w.size(); ++k) {
                sqlite3_bind_text(st, int(k) + 1, w[k].constData(), int(w[k].size()), SQLITE_STATIC);
                rec += w[k];
                rec += ';';
            }
            sqlite3_bind_text(st, 11, "", 0, SQLITE_STATIC);
            sqlite3_bind_blob(st, 12, rec.constData(), int(rec.size()), SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * ImportQsos);
}
BENCHMARK(BM_ImportAdifSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AdifParse(benchmark::State& state)
{
    const QByteArray& d = importUmgebung().daten;
    for (auto _ : state) {
        TAdifLeser l(d);
        TAdifSatz s;
        int n = 0;
        while (l.naechster(s))
            ++n;
        if (n != ImportQsos)
            state.SkipWithError("not every record was read");
    }
    state.SetItemsProcessed(state.iterations() * ImportQsos);
}
BENCHMARK(BM_AdifParse)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AdifParseNode(benchmark::State& state)
{
    const QString module = qEnvironmentVariable("MORVATH_ADIF_NODE");
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty() || module.isEmpty()) {
        state.SkipWithError("node or MORVATH_ADIF_NODE (folder with node_modules/adif-parser-ts) missing");
        return;
    }
    const QString skript = QStringLiteral(
        "const {AdifParser}=require(process.argv[1]+'/node_modules/adif-parser-ts');"
        "const t=require('fs').readFileSync(process.argv[2],'latin1');"
        "for(let i=0;i<+process.argv[3];i++){const s=process.hrtime.bigint();const r=AdifParser.parseAdi(t);"
        "const e=process.hrtime.bigint();if(r.records.length!==100000)process.exit(2);"
        "console.log(Number(e-s)/1e9);}");
    // One node process per run; only the parse inside it is timed.
    const int n = 5;
    QProcess p;
    p.start(node, { QStringLiteral("-e"), skript, module, importUmgebung().adif, QString::number(n) });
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

MORVATH_ANKER("BM_ImportAdif", "BM_ImportAdifSqlite", 2.0,
    "ADIF import of 100,000 QSOs (parse, log table with its keys, one transaction) against plain prepared "
    "SQLite inserts of the same rows into the same schema");
MORVATH_ANKER("BM_AdifParse", "BM_AdifParseNode", 0.2,
    "ADIF parse of 100,000 QSOs against adif-parser-ts parseAdi in node");
