// The ADIF reader on files made to flood its name table beside a plain log of the same size.
// The first flood holds 4,096 tag names of 12 characters with a hyphen (names the reader
// normalises through its table: they are longer than a column name) picked so that an unseeded
// FNV-1a over 8,192 places puts all of them into the first 1,024, in records of 1,000 tags whose
// order is shuffled anew for each record, so no tag finds its name in the last record and every
// tag asks the table. The second holds records of 63 short tags whose names rotate through 20,000
// distinct names: more names than the table keeps, each record's names new to the last one, and
// records too short to count as long; once plain ("F123"), once with a hyphen ("F-123"). Beside
// them the same form with the same 63 names in every record. The plain file is a logger's log of
// 25 usual fields. All are about 13 MB and parsed in memory; the pairs compare the time per byte.
//
// A pair's two sides are timed in turn, not one after the other: all files are parsed once per
// round, in an order that moves on by one each round, for Runden rounds, and each benchmark
// reports one repetition per round (its time in that round). A slow stretch of the machine then
// falls on both sides of a pair alike and on a few rounds only, and the medians the pair lines
// compare come from the same rounds.
#include "BenchAnker.h"
#include "BenchCpu.h"
#include "import/TAdifLeser.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <time.h>
#include <vector>

namespace {

constexpr qsizetype ZielBytes = 13 * 1024 * 1024;

uint32_t fnv1a(const QByteArray& s)
{
    uint32_t h = 2166136261U;
    for (const char c : s)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619U;
    return h;
}

QByteArray flutDaten()
{
    std::mt19937 zufall(85);
    const char zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    std::vector<QByteArray> namen;
    while (namen.size() < 4096) {
        // Longer than 11 characters: a short name with a hyphen is normalised without the table.
        QByteArray n(12, 'A');
        for (char& c : n)
            c = zeichen[zufall() % 37];
        // A hyphen: the name needs normalising, so the reader looks it up in its table.
        n[4] = '-';
        if ((fnv1a(n + ":1") & 8191) < 1024)
            namen.push_back(n);
    }
    std::vector<size_t> folge(namen.size());
    std::iota(folge.begin(), folge.end(), size_t(0));
    QByteArray d = "Flut\n<EOH>\n";
    while (d.size() < ZielBytes) {
        std::shuffle(folge.begin(), folge.end(), zufall);
        for (size_t k = 0; k < 1000; ++k)
            d += '<' + namen[folge[k]] + ":1>" + char('a' + k % 26) + ' ';
        d += "<EOR>\n";
    }
    return d;
}

// Records of 63 tags "<Fn:1>x" (or "<F-n:1>x"); names from a ring of namen names, each record
// taking the next 63.
QByteArray kurzeTags(int namen, bool strich = false)
{
    std::vector<QByteArray> tags;
    for (int i = 0; i < namen; ++i)
        tags.push_back(QByteArray(strich ? "<F-" : "<F") + QByteArray::number(i) + ":1>");
    QByteArray d = "Kurz\n<EOH>\n";
    for (size_t n = 0; d.size() < ZielBytes;) {
        for (int k = 0; k < 63; ++k, n = (n + 1) % tags.size())
            d += tags[n] + char('a' + k % 26) + ' ';
        d += "<EOR>\n";
    }
    return d;
}

QByteArray schlichteDaten()
{
    std::mt19937 zufall(85);
    const char* const modes[] = { "CW", "SSB", "FT8", "RTTY" };
    const char* const baender[] = { "20M", "40M", "80M", "15M" };
    QByteArray d = "Log\n<ADIF_VER:5>3.1.4\n<EOH>\n";
    auto tag = [&d](const char* name, const QByteArray& wert) {
        d += '<' + QByteArray(name) + ':' + QByteArray::number(wert.size()) + '>' + wert + ' ';
    };
    for (int i = 0; d.size() < ZielBytes; ++i) {
        tag("CALL", "DL" + QByteArray::number(zufall() % 10) + QByteArray(3, char('A' + zufall() % 26)));
        tag("QSO_DATE", "2024" + QByteArray::number(1001 + zufall() % 1200).right(4));
        tag("TIME_ON", QByteArray::number(100000 + zufall() % 900000).right(6));
        tag("TIME_OFF", QByteArray::number(100000 + zufall() % 900000).right(6));
        tag("BAND", baender[zufall() % 4]);
        tag("MODE", modes[zufall() % 4]);
        tag("FREQ", "14." + QByteArray::number(zufall() % 350));
        tag("RST_SENT", "599");
        tag("RST_RCVD", "579");
        tag("NAME", "Name" + QByteArray::number(zufall() % 1000));
        tag("QTH", "Ort " + QByteArray::number(zufall() % 1000));
        tag("GRIDSQUARE", "JO" + QByteArray::number(10 + zufall() % 80) + "AB");
        tag("MY_GRIDSQUARE", "JN58TD");
        tag("COMMENT", "Kommentar " + QByteArray::number(i));
        tag("STATION_CALLSIGN", "DL1ABC");
        tag("OPERATOR", "DL1ABC");
        tag("TX_PWR", "100");
        tag("QSL_SENT", "Y");
        tag("QSL_RCVD", "N");
        tag("LOTW_QSL_SENT", "Y");
        tag("DXCC", QByteArray::number(zufall() % 400));
        tag("CQZ", "14");
        tag("ITUZ", "28");
        tag("CONT", "EU");
        tag("COUNTRY", "Germany");
        d += "<EOR>\n";
    }
    return d;
}

// The tags of one parse of d.
size_t lies(const QByteArray& d)
{
    TAdifLeser l(d);
    TAdifSatz s;
    size_t tags = 0;
    while (l.naechster(s))
        tags += s.tags.size();
    benchmark::DoNotOptimize(tags);
    return tags;
}

enum Datei { eFlut, eWechsel, eWechselStrich, eKurz, eSchlicht, eDateien };
constexpr int Runden = 15;

struct Rundenlauf
{
    std::array<std::vector<double>, eDateien> sekunden; // per file, one time per round
    std::array<std::vector<double>, eDateien> cpuSekunden; // the same, the thread's CPU time
    std::string fehler;
};

double fadenCpuSekunden()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Every file parsed once per round, the order moved on by one each round; run at the first
// benchmark of the group that is called, so every side's times come from the same stretch.
const Rundenlauf& rundenlauf()
{
    static const Rundenlauf lauf = [] {
        const std::array<QByteArray, eDateien> daten
            = { flutDaten(), kurzeTags(20000), kurzeTags(20000, true), kurzeTags(63), schlichteDaten() };
        Rundenlauf r;
        std::array<size_t, eDateien> tags {};
        // One untimed parse of each first: the pages of the data and the reader's code are in.
        for (int k = 0; k < eDateien; ++k)
            tags[size_t(k)] = lies(daten[size_t(k)]);
        for (int runde = 0; runde < Runden; ++runde)
            for (int j = 0; j < eDateien; ++j) {
                const int k = (runde + j) % eDateien;
                const auto start = std::chrono::steady_clock::now();
                const double cpuStart = fadenCpuSekunden();
                const size_t n = lies(daten[size_t(k)]);
                r.cpuSekunden[size_t(k)].push_back(fadenCpuSekunden() - cpuStart);
                const std::chrono::duration<double> t = std::chrono::steady_clock::now() - start;
                if (n != tags[size_t(k)])
                    r.fehler = "the tags differ between runs";
                r.sekunden[size_t(k)].push_back(t.count());
            }
        return r;
    }();
    return lauf;
}

// One repetition: the file's time in the next round.
void runde(benchmark::State& state, Datei k)
{
    static std::array<int, eDateien> naechste {};
    const Rundenlauf& lauf = rundenlauf();
    if (!lauf.fehler.empty()) {
        state.SkipWithError(lauf.fehler.c_str());
        return;
    }
    const size_t r = size_t(naechste[size_t(k)]++ % Runden);
    for (auto _ : state)
        state.SetIterationTime(lauf.sekunden[size_t(k)][r]);
    // The parse runs on one thread: its CPU time is what the machine gave it, whatever waited.
    state.counters[CpuZaehler] = lauf.cpuSekunden[size_t(k)][r] * 1e3;
}

#define MORVATH_RUNDEN_BENCH(name, datei)                                                                    \
    void name(benchmark::State& state)                                                                       \
    {                                                                                                        \
        runde(state, datei);                                                                                 \
    }                                                                                                        \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(Runden)

MORVATH_RUNDEN_BENCH(BM_AdifNamenFlut, eFlut);
MORVATH_RUNDEN_BENCH(BM_AdifNamenWechsel, eWechsel);
MORVATH_RUNDEN_BENCH(BM_AdifNamenWechselStrich, eWechselStrich);
MORVATH_RUNDEN_BENCH(BM_AdifKurzeTags, eKurz);
MORVATH_RUNDEN_BENCH(BM_AdifSchlicht, eSchlicht);

} // namespace

MORVATH_ANKER("BM_AdifNamenFlut", "BM_AdifSchlicht", 2.0,
    "ADIF parse of 13 MB of 4,096 tag names chosen to share home places in the name table against 13 MB of "
    "a plain log (both files the same size, so the times compare per byte)");
MORVATH_ANKER("BM_AdifNamenWechsel", "BM_AdifSchlicht", 2.0,
    "ADIF parse of 13 MB of records of 63 short tags whose names rotate through 20,000 against 13 MB of a "
    "plain log (the same size, so the times compare per byte)");
MORVATH_ANKER("BM_AdifNamenWechselStrich", "BM_AdifSchlicht", 2.0,
    "ADIF parse of 13 MB of records of 63 short tags whose names with a hyphen (\"F-123\") rotate through "
    "20,000 against 13 MB of a plain log (the same size, so the times compare per byte)");
MORVATH_ANKER("BM_AdifNamenWechsel", "BM_AdifKurzeTags", 0,
    "ADIF parse of 13 MB of 63 short tags a record, names rotating through 20,000 against the same form "
    "with the same 63 names in every record");
