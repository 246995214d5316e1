// Benchmarks of the platform helpers that sit on every record conversion, and of the settings
// store on a large settings file.
#include "BenchGrosseEinstellungen.h"
#include "platform/Cp1252.h"
#include "platform/RegistryStore.h"

#include <benchmark/benchmark.h>

static void BM_Cp1252RoundTrip(benchmark::State& state)
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    for (auto _ : state) {
        QString s = Cp1252::toUnicode(bytes);
        benchmark::DoNotOptimize(Cp1252::fromUnicode(s));
    }
}
BENCHMARK(BM_Cp1252RoundTrip);

// A settings file of 16 MB of valid keys read as a start reads it: the first access parses the
// file, the rest are served from memory. The program's start must stay under 2 s on such a file;
// this is the settings' share of it (BM_KartenfensterStartGrosseEinstellungen the whole start).
static void BM_EinstellungenGrosseDateiStart(benchmark::State& state)
{
    BenchGrosseEinstellungen e;
    const auto U = RegistryStore::CurrentUser;
    const QString key = QStringLiteral("Software\\Zorbin\\Morvath\\6\\Bereich5");
    for (auto _ : state) {
        // As a new process: nothing of the file is known yet.
        RegistryStore::vergissGemeldeteSchaeden();
        int gefunden = 0;
        QString v;
        int zahl = 0;
        for (int i = 0; i < 2000; ++i) {
            gefunden += RegistryStore::keyExists(
                U, QStringLiteral("Software\\Zorbin\\Morvath\\6\\Bereich%1").arg(i % 997));
            gefunden
                += RegistryStore::readString(U, key, QStringLiteral("Wert%1").arg(5 + 997 * (i % 20)), v);
            gefunden += RegistryStore::readInteger(U, key, QStringLiteral("Fehlt%1").arg(i), zahl);
        }
        if (gefunden != 4000) {
            state.SkipWithError("settings not found");
            return;
        }
    }
    state.counters["MB"] = double(e.groesse) / 1e6;
    state.counters["Schluessel"] = e.schluessel;
}
BENCHMARK(BM_EinstellungenGrosseDateiStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
