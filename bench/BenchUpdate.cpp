// The update's call list import beside plain prepared SQLite inserts of the same rows: a
// 100,000-line call list into an empty call/locator table, the same list merged into the filled
// table, and the anchor that splits the same lines and inserts them in one transaction.
#include "BenchAnker.h"
#include "BenchLaufFixture.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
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
        ToDBFkt().Initialisiere_Datenbanken();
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

// The same lines split and inserted through one prepared statement in one transaction.
void BM_UpdateCallSqliteAnker(benchmark::State& state)
{
    liste();
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("anker.db"))).constData(), &db);
    sqlite3_exec(db,
        "CREATE TABLE CL (id INTEGER PRIMARY KEY, Call TEXT, Loc TEXT); CREATE UNIQUE INDEX CLC ON CL(Call);",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO CL (Call, Loc) VALUES (?1, ?2)", -1, &st, nullptr);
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
            const QByteArray c = felder[0].toUpper().remove(u' ').toLatin1();
            const QByteArray l = felder[3].toUpper().toLatin1();
            sqlite3_bind_text(st, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, l.constData(), int(l.size()), SQLITE_TRANSIENT);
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
