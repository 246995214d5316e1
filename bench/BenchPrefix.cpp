// Call-sign resolution against a full-size synthetic prefix table (every entity key, digit and
// letter ranges, wildcard and menu prefixes, earlier entities and redirections): 100,000 calls
// of a realistic mix (plain, portable, prefixed, special suffixes, exceptions) per run, answered
// from the in-memory index and, as the anchor, by searching the table in SQL. The index's build
// and the resolution are also measured on the prefix table the program ships.
#include "BenchAnker.h"
#include "BenchLaufFixture.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "db/TStartdaten.h"
#include "db/TdbTreiber.h"
#include "radio/DxccTabellen.h"
#include "radio/TPrefixIndex.h"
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
        // A prefix table left open by an earlier benchmark would take these records.
        waehle();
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
    // This folder's table and an index built from it, whatever ran before: an earlier
    // benchmark leaves its own folder's table open and the index built from it.
    void waehle() const
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(dir.path());
        TPrefixIndex::Verwerfen();
    }
};

PrefixBenchDaten& benchDaten()
{
    PrefixBenchDaten& d = laufFixture<PrefixBenchDaten>();
    d.waehle();
    return d;
}

void loeseAlle(benchmark::State& state, const std::vector<QString>& calls, const std::vector<int32_t>& daten,
    bool nurSQL, int records)
{
    ToPrefix.setGlobPrefixMenue(false);
    TdbPrefix db(ePrefix);
    db.setNurSQL(nurSQL);
    int gefunden = 0;
    for (auto _ : state) {
        gefunden = 0;
        for (size_t i = 0; i < calls.size(); ++i) {
            bool mm = false;
            gefunden += db.FindePrefix(calls[i], daten[i], nullptr, mm) == 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(gefunden);
    }
    state.counters["calls/s"]
        = benchmark::Counter(double(calls.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["records"] = records;
    state.counters["found%"] = 100.0 * gefunden / double(calls.size());
}

void BM_FindePrefix(benchmark::State& state)
{
    PrefixBenchDaten& d = benchDaten();
    // The index is built once per run; its build is measured on its own below.
    {
        TdbPrefix db(ePrefix);
        db.FindeDXCC(QStringLiteral("DL"), false);
    }
    loeseAlle(state, d.calls, d.daten, false, d.records);
    state.counters["index KiB"] = double(TPrefixIndex::Global().Speicher()) / 1024.0;
    state.counters["index records"] = double(TPrefixIndex::Global().Anzahl());
}
BENCHMARK(BM_FindePrefix)->Unit(benchmark::kMillisecond);

void BM_FindePrefixSQL(benchmark::State& state)
{
    PrefixBenchDaten& d = benchDaten();
    loeseAlle(state, d.calls, d.daten, true, d.records);
}
BENCHMARK(BM_FindePrefixSQL)->Unit(benchmark::kMillisecond)->Iterations(1);
MORVATH_ANKER("BM_FindePrefix", "BM_FindePrefixSQL", 0.01,
    "100,000 calls resolved: in-memory prefix index vs SQL searches");

// The shipped prefix table in a data folder of its own, with a call mix made from its prefixes.
struct StartdatenPrefixe
{
    QTemporaryDir dir;
    QString altDaten;
    std::vector<QString> calls;
    std::vector<int32_t> daten;
    int records = 0;

    StartdatenPrefixe()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        altDaten = ToSetups.getDirs()->DirDaten();
        ToSetups.getDirs()->setDirDaten(dir.path());
        QString fehler;
        if (TStartdaten::Installiere(dir.path(), &fehler) != TStartdaten::Ergebnis::Installiert)
            qFatal("Startdaten: %s", qPrintable(fehler));
        QStringList prefixe;
        {
            TdbPrefix db(ePrefix);
            for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true))
                prefixe << db.Prefix();
        }
        records = int(prefixe.size());
        std::mt19937 rng(1973);
        const char* suffixe[] = { "/P", "/M", "/MM", "/AM", "/QRP", "/1", "/A" };
        for (int i = 0; i < AnzahlCalls; ++i) {
            QString c = prefixe.at(int(rng() % prefixe.size()));
            if (!c.back().isDigit())
                c += QChar(u'0' + int(rng() % 10));
            for (unsigned n = 1 + rng() % 3; n > 0; --n)
                c += QChar(u'A' + int(rng() % 26));
            const unsigned art = rng() % 100;
            if (art < 17)
                c += QString::fromLatin1(suffixe[rng() % std::size(suffixe)]);
            else if (art < 27)
                c = prefixe.at(int(rng() % prefixe.size())) + u'/' + c;
            calls.push_back(c);
            daten.push_back(ToDates.DMYtoDate(1, 1, 1985) + int32_t(rng() % 14000));
        }
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(altDaten);
    }
};

// Switches the data folder to the shipped table for one benchmark and back.
class MitStartdaten
{
public:
    StartdatenPrefixe& d = laufFixture<StartdatenPrefixe>();
    MitStartdaten()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(d.dir.path());
    }
    ~MitStartdaten()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(d.altDaten);
    }
};

void BM_PrefixIndexBau(benchmark::State& state)
{
    MitStartdaten s;
    TdbPrefix db(ePrefix);
    TdbTreiber* t = db.getDB();
    if (!t || !t->SqLiteTreiber) {
        state.SkipWithError("prefix table not open");
        return;
    }
    TSqlConnection& c = *t->SqLiteTreiber->getConnection();
    for (auto _ : state) {
        TPrefixIndex::Verwerfen();
        benchmark::DoNotOptimize(TPrefixIndex::Global().Bereit(c));
    }
    state.counters["records"] = double(TPrefixIndex::Global().Anzahl());
    state.counters["index KiB"] = double(TPrefixIndex::Global().Speicher()) / 1024.0;
}
BENCHMARK(BM_PrefixIndexBau)->Unit(benchmark::kMillisecond);

void BM_FindePrefixStartdaten(benchmark::State& state)
{
    MitStartdaten s;
    loeseAlle(state, s.d.calls, s.d.daten, false, s.d.records);
}
BENCHMARK(BM_FindePrefixStartdaten)->Unit(benchmark::kMillisecond);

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
