// Call-sign resolution against a full-size synthetic prefix table (every entity key, digit and
// letter ranges, wildcard and menu prefixes, earlier entities and redirections): 100,000 calls
// of a realistic mix (plain, portable, prefixed, special suffixes, exceptions) per run.
#include "BenchLaufFixture.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "db/TSQLiteDriverListe.h"
#include "radio/DxccTabellen.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr int AnzahlCalls = 100000;

struct PrefixBenchDaten
{
    QTemporaryDir dir;
    std::vector<QString> calls;
    std::vector<int32_t> daten;
    int records = 0;

    PrefixBenchDaten()
    {
        ToSetups.getDirs()->setDirDaten(dir.path());
        std::mt19937 rng(2024);
        TdbPrefix db(ePrefix);
        db.StartCache(true);
        auto add = [&](const QString& p, const QString& dxcc, const QString& menue, QChar von,
                       const QString& wie, int32_t bis, const QString& dxcc2, int32_t dxcc2bis) {
            db.Clear();
            db.SetPrefix(p);
            db.SetDXCC(dxcc);
            db.SetMenue(menue);
            db.SetWAZ(QString::number(1 + rng() % 40));
            db.SetITU(QString::number(1 + rng() % 90));
            db.SetContinent(QStringLiteral("EU"));
            db.SetCountry(QStringLiteral("Entity ") + dxcc);
            db.SetVonChar(von);
            db.SetwiePref(wie);
            db.SetBis(bis);
            db.SetDXCC2(dxcc2);
            db.SetDXCC2Bis(dxcc2bis);
            db.SetSel(u'H');
            db.Add();
            ++records;
        };
        QStringList keys;
        for (int i = 1; i <= DxccTabellen::MaxAdif; ++i)
            if (const QString k = DxccTabellen::Schluessel(i); !k.isEmpty() && !k.contains(u'/'))
                keys << k;
        for (const QString& k : keys)
            add(k, k, QString(), QChar(), QString(), 0, QString(), 0);
        // Letter-digit blocks with ranges over the last letter, as national prefix blocks are.
        for (char a = 'A'; a <= 'Z'; ++a)
            for (char b = 'A'; b <= 'Z'; b += 3) {
                const QString p = QString(QChar(a)) + QChar(char(std::min<int>(b + 2, 'Z')));
                add(p, keys.at(int(rng() % keys.size())), QString(), QChar(b), QString(), 0, QString(), 0);
                for (char d = '0'; d <= '9'; ++d)
                    if (rng() % 4 == 0)
                        add(QString(QChar(a)) + QChar(b) + QChar(d), keys.at(int(rng() % keys.size())),
                            QString(), QChar(), QString(), 0, QString(), 0);
            }
        // Wildcards, a menu prefix, earlier entities and redirections.
        for (const char* w : { "FT?W", "FT?X", "FT?Z", "FT?G", "KC4~", "VK9?", "3D2?" })
            add(QString::fromLatin1(w), keys.at(int(rng() % keys.size())), QString(), QChar(), QString(), 0,
                QString(), 0);
        for (int m = 1; m <= 4; ++m)
            add(QStringLiteral("VP8"), QStringLiteral("VP8") + QChar(u'A' + m), QString::number(m), QChar(),
                QString(), 0, QString(), 0);
        add(QStringLiteral("VP8"), QStringLiteral("VP8"), QStringLiteral("-"), QChar(), QString(), 0,
            QString(), 0);
        add(QStringLiteral("Y2"), QStringLiteral("DL"), QString(), QChar(u'A'), QString(), 0,
            QStringLiteral("E7"), ToDates.DMYtoDate(2, 10, 1990));
        for (const char* w : { "W", "N", "AA" })
            add(QString::fromLatin1(w), QStringLiteral("K"), QString(), QChar(), QStringLiteral("K"), 0,
                QString(), 0);
        add(QStringLiteral("KG4"), QStringLiteral("KG4"), QString(), QChar(), QStringLiteral("K#"), 0,
            QString(), 0);
        db.EndCache(true);

        // Calls: home calls from real and synthetic prefixes, a third of them with extras.
        const char* suffixe[] = { "/P", "/M", "/MM", "/AM", "/QRP", "/1", "/A" };
        const char* vorsaetze[] = { "DL/", "EA8/", "KH6/", "VP8/", "F/", "3Y/B/" };
        const char* ausnahmen[] = { "FT5WA", "FT4XK", "KC4USV", "VP8-2", "W1AW", "KG4AB", "Y21AB", "VK9XY" };
        for (int i = 0; i < AnzahlCalls; ++i) {
            QString c;
            const unsigned art = rng() % 100;
            if (art < 8) {
                c = QString::fromLatin1(ausnahmen[rng() % std::size(ausnahmen)]);
            } else {
                const QString k = keys.at(int(rng() % keys.size()));
                c = k.left(2);
                if (!c.back().isDigit())
                    c += QChar(u'0' + int(rng() % 10));
                for (unsigned n = 1 + rng() % 3; n > 0; --n)
                    c += QChar(u'A' + int(rng() % 26));
                if (art < 25)
                    c += QString::fromLatin1(suffixe[rng() % std::size(suffixe)]);
                else if (art < 35)
                    c = QString::fromLatin1(vorsaetze[rng() % std::size(vorsaetze)]) + c;
            }
            calls.push_back(c);
            daten.push_back(ToDates.DMYtoDate(1, 1, 1985) + int32_t(rng() % 14000));
        }
    }
};

PrefixBenchDaten& benchDaten()
{
    return laufFixture<PrefixBenchDaten>();
}

void BM_FindePrefix(benchmark::State& state)
{
    PrefixBenchDaten& d = benchDaten();
    ToPrefix.setGlobPrefixMenue(false);
    TdbPrefix db(ePrefix);
    int gefunden = 0;
    for (auto _ : state) {
        gefunden = 0;
        for (size_t i = 0; i < d.calls.size(); ++i) {
            bool mm = false;
            gefunden += db.FindePrefix(d.calls[i], d.daten[i], nullptr, mm) == 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(gefunden);
    }
    state.counters["calls/s"] = benchmark::Counter(
        double(d.calls.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["records"] = d.records;
    state.counters["found%"] = 100.0 * gefunden / double(d.calls.size());
}
BENCHMARK(BM_FindePrefix)->Unit(benchmark::kMillisecond)->Iterations(1);

// The home-call analysis that lists and statistics run on every QSO.
void BM_CallAusCall(benchmark::State& state)
{
    PrefixBenchDaten& d = benchDaten();
    for (auto _ : state)
        for (const QString& c : d.calls)
            benchmark::DoNotOptimize(ToPrefix.CallAusCall(c, false, nullptr));
    state.counters["calls/s"] = benchmark::Counter(
        double(d.calls.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CallAusCall)->Unit(benchmark::kMillisecond);

} // namespace
