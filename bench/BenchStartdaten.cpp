// The starter-data update at a program start: what a start pays when the data database already
// notes the level of the shipped starter data (every start but the first after an update), and
// what the one start pays that brings a database of an older level up to it (a folder made
// before, or a daten.db restored from an older backup). Both on a folder installed from the
// shipped seed; the counter "Seed gelesen" says whether the packed seed was unpacked.
#include "BenchLaufFixture.h"

#include "db/TSQLiteDriverListe.h"
#include "db/TStartdaten.h"
#include "refdata/TStartdatenNachtrag.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

struct NachtragOrdner
{
    QTemporaryDir dir;
    QString ordner = dir.path() + QStringLiteral("/daten/");
    QString daten = ordner + ToSQLiteDriverListe().GetDateiName(eTreiberTabDaten);

    NachtragOrdner()
    {
        QDir().mkpath(ordner);
        QString fehler;
        if (TStartdaten::Installiere(ordner, &fehler) != TStartdaten::Ergebnis::Installiert)
            qFatal("Startdaten: %s", qPrintable(fehler));
    }
    // The level an older program's database notes.
    void setzeStand(int stand) const
    {
        sqlite3* db = nullptr;
        sqlite3_open(daten.toUtf8().constData(), &db);
        sqlite3_exec(db, QByteArray("PRAGMA user_version = " + QByteArray::number(stand)).constData(),
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

void laufe(benchmark::State& state, bool alterStand)
{
    ToSQLiteDriverListe().SchliesseConnections(false);
    NachtragOrdner& o = laufFixture<NachtragOrdner>();
    int gelesen = 0;
    for (auto _ : state) {
        if (alterStand) {
            state.PauseTiming();
            o.setzeStand(0);
            state.ResumeTiming();
        }
        TStartdatenNachtrag::Ergebnis e;
        QString fehler;
        if (!TStartdatenNachtrag::Nachtragen(o.ordner, e, &fehler)) {
            state.SkipWithError(qPrintable(fehler));
            return;
        }
        gelesen += e.gelesen ? 1 : 0;
    }
    state.counters["Seed gelesen"] = benchmark::Counter(double(gelesen), benchmark::Counter::kAvgIterations);
}

void BM_StartdatenNachtragNichtsFehlt(benchmark::State& state)
{
    laufe(state, false);
}
BENCHMARK(BM_StartdatenNachtragNichtsFehlt)->Unit(benchmark::kMillisecond);

void BM_StartdatenNachtragAlterStand(benchmark::State& state)
{
    laufe(state, true);
}
BENCHMARK(BM_StartdatenNachtragAlterStand)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
