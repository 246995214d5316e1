// The award statistics beside plain SQLite: a 100,000-QSO log counted in from scratch in one
// write transaction (every kind, three rows each, raised or added); the anchor runs the same
// UPDATE-then-INSERT per row with prepared statements on a table of the same columns.
#include "BenchAnker.h"
#include "BenchDatenbanken.h"
#include "BenchLaufFixture.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "logbook/TdbProject.h"
#include "stats/TStatistikQSO.h"
#include "stats/TdbStatistik.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int StatQsoAnzahl = 100000;

std::vector<TStatistikQSO> statistikLog()
{
    static const char* const dxcc[] = { "DL", "F", "G", "I", "K", "JA", "VK", "OH", "SP", "OK", "HA", "EA" };
    static const char* const modi[] = { "CW", "SSB", "FT8", "RTTY" };
    static const char16_t modeCodes[] = { u'a', u'b', u'c', u'd' };
    static const char16_t baender[] = { u'c', u'e', u'g', u'i', u'k' };
    std::vector<TStatistikQSO> log;
    log.reserve(StatQsoAnzahl);
    for (int i = 0; i < StatQsoAnzahl; ++i) {
        TStatistikQSO q;
        q.Call = QStringLiteral("DL%1X").arg(i % 30000);
        q.DXCC = QString::fromLatin1(dxcc[i % 12]);
        q.ModeText = QString::fromLatin1(modi[i % 4]);
        q.ModeCode = QChar(modeCodes[i % 4]);
        q.BandCode = QChar(baender[(i / 4) % 5]);
        q.Freq = QStringLiteral("14.200");
        q.CQ = QStringLiteral("%1").arg(1 + i % 40, 2, 10, QChar(u'0'));
        q.Kontinent = i % 3 ? QStringLiteral("EU") : QStringLiteral("NA");
        q.europa = i % 3 != 0;
        q.Locator = QStringLiteral("JO%1%2QM").arg(i % 10).arg((i / 10) % 10);
        if (i % 5 == 0)
            q.DOK = QStringLiteral("B%1").arg(i % 40, 2, 10, QChar(u'0'));
        q.QSLr = i % 2 ? QStringLiteral("J") : QString();
        q.bestaetigt = i % 2 != 0;
        log.push_back(q);
    }
    return log;
}

struct StatistikUmgebung
{
    QTemporaryDir dir;
    std::unique_ptr<TdbProject> projekt;
    std::vector<TStatistikQSO> log = statistikLog();
    StatistikUmgebung()
    {
        // Every folder the project and the tables touch lies in the temporary tree.
        ToSetupDirs& d = *ToSetups.getDirs();
        for (const char* o : { "daten", "logbuch", "temp", "einst", "statistik" })
            QDir(dir.path()).mkdir(QLatin1String(o));
        d.setDirDaten(dir.path() + QStringLiteral("/daten/"));
        d.setDirLogbuch(dir.path() + QStringLiteral("/logbuch/"));
        d.setDirTemp(dir.path() + QStringLiteral("/temp/"));
        d.setDirEinstellungen(dir.path() + QStringLiteral("/einst/"));
        d.setDirStatistik(dir.path() + QStringLiteral("/statistik/"));
        schwesterLogbuch(dir.path());
        benchDatenbankenStarten();
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        projekt->Clear();
        projekt->neuRecProject().setautore(4711);
    }
};

StatistikUmgebung& statistikUmgebung()
{
    return laufFixture<StatistikUmgebung>();
}

void BM_StatistikVonGrundAuf(benchmark::State& state)
{
    auto& u = statistikUmgebung();
    TdbStatistik st(eStatistikDK, u.projekt.get(), eDBFlushNein, eTreiberSQLite);
    for (auto _ : state) {
        state.PauseTiming();
        st.LeereTabelle(false);
        state.ResumeTiming();
        st.StartCache(true);
        for (const TStatistikQSO& q : u.log) {
            TStatistikNeu neu;
            st.AddStatistikQSO(q, neu, nullptr);
        }
        if (!st.EndCache(true))
            state.SkipWithError("statistics not stored");
    }
    state.SetItemsProcessed(state.iterations() * StatQsoAnzahl);
}
BENCHMARK(BM_StatistikVonGrundAuf)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same rows with two prepared statements per row and nothing else.
void BM_StatistikVonGrundAufSQLite(benchmark::State& state)
{
    auto& u = statistikUmgebung();
    sqlite3* db = nullptr;
    const QByteArray datei = (u.dir.path() + QStringLiteral("/anker.db")).toUtf8();
    sqlite3_open(datei.constData(), &db);
    sqlite3_exec(db,
        "CREATE TABLE IF NOT EXISTS s(STyp TEXT, DXCC TEXT, SName TEXT, Modecode TEXT, Bandcode TEXT, "
        "amcs TEXT, ModecodeModeS TEXT, worked INTEGER, confirmed INTEGER, EUWorked INTEGER, EUconfirm "
        "INTEGER);"
        "CREATE INDEX IF NOT EXISTS s6 ON s(STyp,DXCC,Modecode,Bandcode,SName);"
        "CREATE INDEX IF NOT EXISTS s4 ON s(STyp,DXCC,SName,amcs,ModecodeModeS,Bandcode);",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* upd = nullptr;
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db,
        "UPDATE s SET worked=worked+1, confirmed=confirmed+?1, EUWorked=EUWorked+?2 WHERE STyp=?3 AND "
        "DXCC=?4 "
        "AND SName=?5 AND Bandcode=?6 AND ModecodeModeS=?7",
        -1, &upd, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO s VALUES(?3,?4,?5,?8,?6,?9,?7,1,?1,?2,0)", -1, &ins, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM s", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const TStatistikQSO& q : u.log)
            for (const TStatistikZeile& z : q.Zeilen()) {
                const QByteArray t = QString(z.STyp).toUtf8(), dx = z.DXCC.toUtf8(), n = z.SName.toUtf8(),
                                 b = QString(z.BandCode).toUtf8(),
                                 m
                    = (z.art == enumStatZeile::ModeName ? z.ModeS : QString(z.ModeCode)).toUtf8(),
                                 mc = z.ModeCode.isNull() ? QByteArray() : QString(z.ModeCode).toUtf8();
                for (sqlite3_stmt* s : { upd, ins }) {
                    sqlite3_bind_int(s, 1, q.bestaetigt);
                    sqlite3_bind_int(s, 2, q.europa);
                    sqlite3_bind_text(s, 3, t.constData(), int(t.size()), SQLITE_STATIC);
                    sqlite3_bind_text(s, 4, dx.constData(), int(dx.size()), SQLITE_STATIC);
                    sqlite3_bind_text(s, 5, n.constData(), int(n.size()), SQLITE_STATIC);
                    sqlite3_bind_text(s, 6, b.constData(), int(b.size()), SQLITE_STATIC);
                    sqlite3_bind_text(s, 7, m.constData(), int(m.size()), SQLITE_STATIC);
                }
                sqlite3_bind_text(ins, 8, mc.constData(), int(mc.size()), SQLITE_STATIC);
                sqlite3_bind_text(ins, 9, z.art == enumStatZeile::ModeName ? "1" : "0", 1, SQLITE_STATIC);
                sqlite3_step(upd);
                sqlite3_reset(upd);
                if (sqlite3_changes(db) == 0) {
                    sqlite3_step(ins);
                    sqlite3_reset(ins);
                }
            }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(upd);
    sqlite3_finalize(ins);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * StatQsoAnzahl);
}
BENCHMARK(BM_StatistikVonGrundAufSQLite)->Unit(benchmark::kMillisecond)->Iterations(2);

MORVATH_ANKER("BM_StatistikVonGrundAuf", "BM_StatistikVonGrundAufSQLite", 3.0,
    "100,000 QSOs counted into the award statistics from scratch: through the statistics accessor "
    "against two prepared statements per row");

} // namespace
