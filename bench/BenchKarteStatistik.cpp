// The map statistics run on a 100,000-QSO kind-9 logbook, one run per kind, beside plain sqlite3
// on the same table: the two grouped passes (confirmed, then not) by locator and by DXCC key, and
// one SELECT of the columns the station kind reads.
#include "BenchAnker.h"
#include "BenchAnwendung.h"
#include "BenchDatenbanken.h"
#include "BenchLaufFixture.h"
#include "app/container/TMV4ContainerFkt.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"
#include "logbook/GlobCNr.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteallInterface.h"
#include "radio/TdbPrefix.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int KstQsoAnzahl = 100000;

bool kstGui()
{
    benchAnwendung();
    return true;
}

// A label project over a kind-9 logbook with 100,000 QSOs, a few entities in the prefix table and
// a map to count into.
struct KstUmgebung
{
    QTemporaryDir dir;
    TdbProject* label = nullptr;
    std::unique_ptr<TdbQSO> log;
    std::unique_ptr<QWidget> fenster;
    std::unique_ptr<TKarteallInterface> karte;
    QString datei, tabelle;
    KstUmgebung()
    {
        kstGui();
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetupDirs& d = *ToSetups.getDirs();
        for (const char* o : { "daten", "logbuch", "temp" })
            QDir(dir.path()).mkdir(QLatin1String(o));
        d.setDirDaten(dir.path() + QStringLiteral("/daten/"));
        d.setDirLogbuch(dir.path() + QStringLiteral("/logbuch/"));
        d.setDirTemp(dir.path() + QStringLiteral("/temp/"));
        schwesterLogbuch(dir.path());
        benchDatenbankenStarten();
        static const char* const dxcc[] = { "DL", "F", "G", "I", "OE", "OK", "SP", "HA" };
        static const char* const locs[] = { "JO50", "JN18", "IO91", "JN61", "JN78", "JO70", "JO91", "JN97" };
        static const int adif[] = { 230, 227, 223, 248, 206, 503, 269, 239 };
        {
            TdbPrefix p(ePrefix);
            for (int i = 0; i < 8; ++i) {
                p.Clear();
                p.SetPrefix(QString::fromLatin1(dxcc[i]));
                p.SetDXCC(QString::fromLatin1(dxcc[i]));
                p.SetLoc(QString::fromLatin1(locs[i]));
                p.SetADIFNr(adif[i]);
                p.SetCountry(QString::fromLatin1(dxcc[i]));
                p.SetSel(QChar(u'H'));
                p.Add();
            }
        }
        datei = dir.path() + QStringLiteral("/logbuch/kst.db");
        {
            TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
            l.Clear();
            l.setName(QStringLiteral("Statistik"));
            TLLogbuch LL = l.getLL_();
            LL.setDateiTyp(enumDateiTyp::SQLite);
            LL.setImportDatei(datei);
            LL.setLogbuchprogramm(QStringLiteral("DRASKEL3"));
            l.setLL(LL);
            l.Add();
        }
        ToProjecte().Zuruecksetzen();
        label = ToProjecte().getAktLabel();
        log = std::make_unique<TdbQSO>(label, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        static const char* const baender[] = { "20m", "40m", "80m", "15m", "10m", "23cm" };
        static const char* const modi[] = { "CW", "SSB", "FT8", "RTTY" };
        log->StartCache(true);
        for (int i = 0; i < KstQsoAnzahl; ++i) {
            log->Clear();
            log->LbSet(GlobCNr::Call, QStringLiteral("%1%2X").arg(QLatin1String(dxcc[i % 8])).arg(i % 30000));
            log->LbSet(GlobCNr::Datum,
                QStringLiteral("%1.%2.2023")
                    .arg(1 + i % 28, 2, 10, QChar(u'0'))
                    .arg(1 + (i / 28) % 12, 2, 10, QChar(u'0')));
            log->LbSet(GlobCNr::Band, QString::fromLatin1(baender[i % 6]));
            log->LbSet(GlobCNr::Mode, QString::fromLatin1(modi[(i / 6) % 4]));
            // Locators spread over all 32,400 squares of the grid, about three QSOs each.
            log->LbSet(GlobCNr::Locator,
                QStringLiteral("%1%2%3%4MM")
                    .arg(QChar(u'A' + i % 18))
                    .arg(QChar(u'A' + (i / 18) % 18))
                    .arg((i / 324) % 10)
                    .arg((i / 3240) % 10));
            log->LbSet(GlobCNr::DXCC, QString::fromLatin1(dxcc[i % 8]));
            log->LbSet(GlobCNr::QSLr, i % 3 == 0 ? QStringLiteral("J") : QString());
            log->Add(eDBAddFast, false);
        }
        log->EndCache(true);
        tabelle = log->getDB()->SqLiteTreiber->getTabelleName();
        // The file the log's table really lives in, as its connection opened it.
        if (const char* f
            = sqlite3_db_filename(log->getDB()->SqLiteTreiber->getConnection()->handle(), "main"))
            datei = QString::fromUtf8(f);
        fenster = std::make_unique<QWidget>();
        fenster->resize(1000, 700);
        karte = std::make_unique<TKarteallInterface>(
            fenster.get(), fenster.get(), 0, 0, 0, 0, false, false, 0, 0);
        karte->setKarteRect(0, 0, 1000, 700, false);
    }
    QByteArray spalte(int g) const { return label->SqlSpalte(g).toUtf8(); }
    // The columns the layout has, joined by ",".
    QByteArray felder(std::initializer_list<int> gs) const
    {
        QByteArrayList l;
        for (int g : gs)
            if (const QByteArray s = spalte(g); !s.isEmpty())
                l << s;
        return l.join(',');
    }
};

KstUmgebung& kstUmgebung()
{
    return laufFixture<KstUmgebung>();
}

void BM_KarteStatistikLauf(benchmark::State& state)
{
    KstUmgebung& u = kstUmgebung();
    const int art = int(state.range(0));
    const auto lauf = [&] {
        MV4ContainerFkt.StatistikStart(u.karte.get(), nullptr, nullptr, QStringLiteral("JYLE"), false,
            u.log.get(), {}, 0, art == 0, art == 1, art == 2, false, nullptr, QString(), QString());
    };
    // One untimed run first, as the anchors do: the table's pages are then in memory on both sides.
    lauf();
    size_t n = 0;
    for (auto _ : state) {
        lauf();
        n = art == 0   ? size_t(u.karte->tsqso->size())
            : art == 1 ? size_t(u.karte->tsdxcc.size())
                       : size_t(u.karte->tsLocAnzeige.size());
    }
    state.counters["Eintraege"] = double(n);
    state.SetItemsProcessed(state.iterations() * KstQsoAnzahl);
}
// The station run is short and its goal tight: more iterations even out a busy machine.
BENCHMARK(BM_KarteStatistikLauf)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_KarteStatistikLauf)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

QByteArray kstTab(const QString& name)
{
    return (u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"').toUtf8();
}

// Plain sqlite3 on the same file and table: the two grouped passes of the run, every group read.
void kstGruppiert(benchmark::State& state, int g)
{
    KstUmgebung& u = kstUmgebung();
    sqlite3* db = nullptr;
    sqlite3_open_v2(u.datei.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray t = kstTab(u.tabelle);
    const QByteArray s = u.spalte(g), q = u.spalte(GlobCNr::QSLr);
    const QByteArray felder = u.felder({ GlobCNr::Locator, GlobCNr::LocPref, GlobCNr::DXCC });
    const QByteArray sql[2] = {
        "SELECT " + felder + " FROM " + t + " WHERE instr(upper(" + q + "),'J')>0 GROUP BY " + s,
        "SELECT " + felder + " FROM " + t + " WHERE instr(upper(" + q + "),'J')=0 GROUP BY " + s,
    };
    size_t n = 0;
    const auto lauf = [&] {
        n = 0;
        for (const QByteArray& text : sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
                state.SkipWithError(
                    (std::string(sqlite3_errmsg(db)) + " in " + u.datei.toStdString()).c_str());
                return false;
            }
            while (sqlite3_step(st) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(st, 2));
                ++n;
            }
            sqlite3_finalize(st);
        }
        return true;
    };
    // One untimed pass first, as the run does.
    if (lauf())
        for (auto _ : state)
            if (!lauf())
                break;
    sqlite3_close(db);
    state.counters["Gruppen"] = double(n);
}

void BM_KarteStatistikSQLiteDXCC(benchmark::State& state)
{
    kstGruppiert(state, GlobCNr::DXCC);
}
BENCHMARK(BM_KarteStatistikSQLiteDXCC)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KarteStatistikSQLiteLocator(benchmark::State& state)
{
    kstGruppiert(state, GlobCNr::Locator);
}
BENCHMARK(BM_KarteStatistikSQLiteLocator)->Unit(benchmark::kMillisecond)->Iterations(3);

// The station kind reads every QSO's reference, call, locators, DXCC key and QSL text.
void BM_KarteStatistikSQLiteStation(benchmark::State& state)
{
    KstUmgebung& u = kstUmgebung();
    sqlite3* db = nullptr;
    sqlite3_open_v2(u.datei.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray text = "SELECT hrowID,"
        + u.felder({ GlobCNr::Call, GlobCNr::Locator, GlobCNr::LocPref, GlobCNr::DXCC, GlobCNr::QSLr })
        + " FROM " + kstTab(u.tabelle);
    const auto lauf = [&] {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError((std::string(sqlite3_errmsg(db)) + " in " + u.datei.toStdString()).c_str());
            return false;
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            state.SkipWithError(sqlite3_errstr(rc));
        return rc == SQLITE_DONE;
    };
    // One untimed pass first, as the run does.
    if (lauf())
        for (auto _ : state)
            if (!lauf())
                break;
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * KstQsoAnzahl);
}
BENCHMARK(BM_KarteStatistikSQLiteStation)->Unit(benchmark::kMillisecond)->Iterations(15);

MORVATH_ANKER("BM_KarteStatistikLauf/0", "BM_KarteStatistikSQLiteStation", 3.0,
    "map statistics, stations: the run beside one plain SELECT of the columns it reads");
MORVATH_ANKER("BM_KarteStatistikLauf/1", "BM_KarteStatistikSQLiteDXCC", 2.0,
    "map statistics, DXCC: the run beside the two plain GROUP BY passes");
MORVATH_ANKER("BM_KarteStatistikLauf/2", "BM_KarteStatistikSQLiteLocator", 2.0,
    "map statistics, locators: the run beside the two plain GROUP BY passes");

} // namespace
