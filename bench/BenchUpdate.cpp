// The update's call list import beside plain prepared SQLite inserts of the same rows: a
// 100,000-line call list into an empty call/locator table, the same list merged into the filled
// table, and the anchor that splits the same lines and inserts them in one transaction into a
// table of the same layout.
#include "BenchAnker.h"
#include "BenchDatenbanken.h"
#include "BenchLaufFixture.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "db/TdbTreiber.h"
#include "refdata/TCallLoc.h"
#include "refdata/TdbCall.h"
#include "web/TUpdateFkt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Zeilen = 100000;

QString call(int i)
{
    // Six characters, as the call/locator table keeps them.
    static const char* vorsatz[] = { "DL", "DK", "DJ", "DF", "DO", "DB" };
    return QString::fromLatin1(vorsatz[i % 6]) + QString::number(i / 6 % 10) + QChar(u'A' + i / 60 % 26)
        + QChar(u'A' + i / 1560 % 26) + QChar(u'A' + i / 40560 % 26);
}

QString loc(int i)
{
    return QStringLiteral("JO%1%2%3")
        .arg(i % 100, 2, 10, QChar(u'0'))
        .arg(QChar(u'A' + i % 24))
        .arg(QChar(u'A' + i / 24 % 24));
}

struct CallListe
{
    QTemporaryDir dir;
    QString U;
    QByteArray inhalt;
    CallListe()
    {
        U = dir.path() + QStringLiteral("/update/");
        QDir().mkpath(U);
        for (int i = 0; i < Zeilen; ++i) {
            QByteArray z = call(i).toLatin1() + ";Name;Ort;" + loc(i).toLatin1();
            for (int f = 5; f <= 16; ++f)
                z += f == 16 ? QByteArray(";2024-03-01 10:00:00") : QByteArray(";");
            inhalt += z + "\r\n";
        }
        QFile f(U + QStringLiteral("dk6callupd.csv"));
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
    }
};

CallListe& liste()
{
    return laufFixture<CallListe>();
}

struct Datenbank
{
    QTemporaryDir dir;
    Datenbank()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        const QString daten = dir.path() + QStringLiteral("/");
        ToSetups.getDirs()->setDirDaten(daten);
        ToSetups.getDirs()->setDirTemp(daten);
        benchDatenbankenStarten();
    }
    ~Datenbank()
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
    }
    static void leere()
    {
        TdbCall db(eCallLoc, eTreiberSQLite);
        db.LeereTabelle(false);
    }
};

void importiere(benchmark::State& state)
{
    QString neuestes, fehler;
    if (!TUpdateFkt::ImportCalldaten(liste().U, nullptr, nullptr, Zeilen, neuestes, fehler))
        state.SkipWithError(fehler.toStdString().c_str());
}

void BM_UpdateCallImportLeer(benchmark::State& state)
{
    liste();
    Datenbank db;
    for (auto _ : state) {
        state.PauseTiming();
        Datenbank::leere();
        state.ResumeTiming();
        importiere(state);
    }
}
BENCHMARK(BM_UpdateCallImportLeer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UpdateCallImportMerge(benchmark::State& state)
{
    liste();
    Datenbank db;
    importiere(state);
    for (auto _ : state)
        importiere(state);
}
BENCHMARK(BM_UpdateCallImportMerge)->Unit(benchmark::kMillisecond)->Iterations(3);

// The call/locator table as the program lays it out (its row number, key index and record
// column), read from a fresh data folder: the anchor writes into the same table shape, since an
// insert into it costs SQLite itself about 1.8 times an insert into a bare two-column table.
const std::vector<QByteArray>& callLocTabelle()
{
    static const std::vector<QByteArray> ddl = [] {
        std::vector<QByteArray> r;
        Datenbank d;
        TdbCall db(eCallLoc, eTreiberSQLite);
        TSqLiteDriver& t = *db.getDB()->SqLiteTreiber;
        const QByteArray tabelle = t.getTabelleName().toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(t.getConnection()->handle(),
            "SELECT sql FROM sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL ORDER BY type = 'index', "
            "rowid",
            -1, &st, nullptr);
        sqlite3_bind_text(st, 1, tabelle.constData(), int(tabelle.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            r.push_back(
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).replace(tabelle, "CL"));
        sqlite3_finalize(st);
        return r;
    }();
    return ddl;
}

// The same lines split, put into the table's record form and inserted through one prepared
// statement in one transaction, into a table of the program's layout.
void BM_UpdateCallSqliteAnker(benchmark::State& state)
{
    liste();
    const std::vector<QByteArray>& ddl = callLocTabelle();
    if (ddl.empty()) {
        state.SkipWithError("no call/locator table");
        return;
    }
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("anker.db"))).constData(), &db);
    for (const QByteArray& sql : ddl)
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db, "INSERT INTO CL (\"Call1\", \"Call2\", \"Rec\") VALUES (?1, ?2, ?3)", -1, &st, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM CL", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        QFile f(liste().U + QStringLiteral("dk6callupd.csv"));
        f.open(QIODevice::ReadOnly);
        const QStringList zeilen = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const QString& z : zeilen) {
            const QStringList felder = z.split(u';');
            if (felder.size() < 4 || felder[3].size() != 6)
                continue;
            const QString c = felder[0].toUpper().remove(u' ').leftJustified(6, u' ', true);
            const QString l = felder[3].toUpper();
            TCallLoc r;
            r.setCall1(TCallLoc::Kodiere(c.left(3)));
            r.setCall2(TCallLoc::Kodiere(c.mid(3)));
            r.setLoc1(TCallLoc::Kodiere(l.left(3)));
            r.setLoc2(TCallLoc::Kodiere(l.mid(3)));
            sqlite3_bind_int(st, 1, r.Call1());
            sqlite3_bind_int(st, 2, r.Call2());
            sqlite3_bind_blob(st, 3, r.data(), TCallLoc::Groesse, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_UpdateCallSqliteAnker)->Unit(benchmark::kMillisecond)->Iterations(3);

MORVATH_ANKER("BM_UpdateCallImportLeer", "BM_UpdateCallSqliteAnker", 2.0,
    "100,000-line call list into an empty call/locator table vs. prepared sqlite3 inserts");
MORVATH_ANKER("BM_UpdateCallImportMerge", "BM_UpdateCallSqliteAnker", 2.0,
    "the same call list merged again vs. prepared sqlite3 inserts");

} // namespace
