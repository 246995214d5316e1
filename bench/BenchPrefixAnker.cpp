// Call-sign resolution against a call-sign library of the npm world: @ham2k/lib-country-files
// (the country-file data and its resolver, with @ham2k/lib-callsigns splitting the call). Both
// sides work from the same data: the library's own prefix table (7,000 prefixes of 346
// entities) is read out of it under node and written into our prefix table, with those of its
// exact calls that fit a prefix record (up to six characters, no "/"). Then both resolve the
// same 100,000 calls (plain, portable, with a foreign prefix, exact calls of the data) with
// their QSO dates; the library takes no date. Reported: calls per second on each side, the
// share of calls whose entities differ, and the differing calls in a file.
//
// The resolver is called through its public functions only, so this pair measures whichever
// resolver the program has.
#include "BenchAnker.h"
#include "BenchLaufFixture.h"
#include "BenchNode.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "db/TSQLiteDriverListe.h"
#include "radio/DxccTabellen.h"
#include "radio/TPrefixIndex.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <random>
#include <vector>

namespace {

constexpr int AnzahlAnkerCalls = 100000;

// Reads the library's data: one line per prefix ("P prefix code") and per exact call
// ("E call code"), code being the entity's ADIF number.
const char* const TabelleSkript = R"JS(
const cf = require(process.argv[1]);
const B = cf.BIGCTY;
const out = [];
for (const [p, m] of Object.entries(B.prefix)) out.push('P ' + p + ' ' + B.entities[m.p].dxccCode);
for (const [p, m] of Object.entries(B.exact)) out.push('E ' + p + ' ' + B.entities[m.p].dxccCode);
process.stdout.write(out.join('\n') + '\n');
)JS";

// Resolves the calls of a file (one "call date" a line) once untimed, then times n passes,
// printing each pass's seconds and finally writing each call's ADIF number (0: none) to a file.
const char* const AufloesSkript = R"JS(
const cf = require(process.argv[1]);
const cs = require(process.argv[2]);
cf.useBuiltinCountryFile();
const calls = require('fs').readFileSync(process.argv[3], 'latin1').trim().split('\n').map((z) => z.split(' ')[0]);
const n = +process.argv[4];
const loese = (c) => cf.annotateFromCountryFile(cs.parseCallsign(c)).dxccCode || 0;
let antworten = calls.map(loese);
for (let i = 0; i < n; i++) {
  const s = process.hrtime.bigint();
  const a = new Array(calls.length);
  for (let k = 0; k < calls.length; k++) a[k] = loese(calls[k]);
  const e = process.hrtime.bigint();
  console.log(Number(e - s) / 1e9);
  antworten = a;
}
require('fs').writeFileSync(process.argv[5], antworten.join('\n') + '\n');
)JS";

struct PrefixAnkerDaten
{
    QTemporaryDir dir;
    QString fehler; // why the anchor's data could not be had; empty when it is there
    std::vector<QString> calls;
    std::vector<int32_t> daten;
    std::vector<QString> libKeys; // the library's entity per call as our entity key; empty: none
    int records = 0;

    PrefixAnkerDaten()
    {
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        const QString cf = benchNodeModule("MORVATH_CALL_NODE", QStringLiteral("@ham2k/lib-country-files"));
        const QString cs = benchNodeModule("MORVATH_CALL_NODE", QStringLiteral("@ham2k/lib-callsigns"));
        if (node.isEmpty() || cf.isEmpty() || cs.isEmpty()) {
            fehler = QStringLiteral(
                "node or @ham2k/lib-country-files missing (MORVATH_CALL_NODE or build/anchors, "
                "see scripts/bench.sh)");
            return;
        }
        QProcess p;
        p.start(node, { QStringLiteral("-e"), QString::fromLatin1(TabelleSkript), cf });
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            fehler = QStringLiteral("node could not read the library's prefix table");
            return;
        }
        // Our prefix table from the library's data.
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(dir.path());
        std::vector<QString> prefixe, exakte;
        {
            TdbPrefix db(ePrefix);
            db.StartCache(true);
            for (const QByteArray& z : p.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> t = z.split(' ');
                if (t.size() != 3)
                    continue;
                const QString text = QString::fromLatin1(t[1]);
                const QString key = DxccTabellen::Schluessel(t[2].toInt());
                (t[0] == "P" ? prefixe : exakte).push_back(text);
                if (key.isEmpty() || text.size() > 6 || text.contains(u'/'))
                    continue;
                db.Clear();
                db.SetPrefix(text);
                db.SetDXCC(key);
                db.SetSel(u'H');
                db.Add();
                ++records;
            }
            db.EndCache(true);
        }
        // The calls: home calls on the library's prefixes, some portable or with a foreign
        // prefix, and exact calls of its data; a QSO date between 1985 and 2023 each.
        std::mt19937 rng(74);
        const char* suffixe[] = { "/P", "/M", "/MM", "/AM", "/QRP", "/1", "/5", "/A" };
        const char* vorsaetze[] = { "DL/", "EA8/", "KH6/", "VP8/", "F/", "OH0/", "W4/", "VE3/", "JD1/" };
        for (int i = 0; i < AnzahlAnkerCalls; ++i) {
            QString c;
            const unsigned art = rng() % 100;
            if (art < 10) {
                c = exakte[rng() % exakte.size()];
            } else {
                const QString& pr = prefixe[rng() % prefixe.size()];
                c = pr;
                if (!c.back().isDigit())
                    c += QChar(u'0' + int(rng() % 10));
                for (unsigned n = 1 + rng() % 3; n > 0; --n)
                    c += QChar(u'A' + int(rng() % 26));
                if (art < 30)
                    c += QString::fromLatin1(suffixe[rng() % std::size(suffixe)]);
                else if (art < 40)
                    c = QString::fromLatin1(vorsaetze[rng() % std::size(vorsaetze)]) + c;
            }
            calls.push_back(c);
            daten.push_back(ToDates.DMYtoDate(1, 1, 1985) + int32_t(rng() % 14000));
        }
        // The library's answers, from a process of its own with no timed pass.
        QString warum;
        std::vector<double> ohneZeiten;
        if (!nodeLoest(0, libKeys, ohneZeiten, warum)) {
            fehler = warum;
            return;
        }
        if (libKeys.size() != calls.size())
            fehler
                = QStringLiteral("the library answered %1 of %2 calls").arg(libKeys.size()).arg(calls.size());
    }

    // One node process resolving the calls: one untimed pass, then passe timed ones (their
    // seconds into zeiten), and the last pass's entity per call into antworten.
    bool nodeLoest(
        int passe, std::vector<QString>& antworten, std::vector<double>& zeiten, QString& warum) const
    {
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        const QString cf = benchNodeModule("MORVATH_CALL_NODE", QStringLiteral("@ham2k/lib-country-files"));
        const QString cs = benchNodeModule("MORVATH_CALL_NODE", QStringLiteral("@ham2k/lib-callsigns"));
        const QString callDatei = dir.path() + QStringLiteral("/calls.txt");
        const QString antwortDatei = dir.path() + QStringLiteral("/antworten.txt");
        if (!QFileInfo::exists(callDatei)) {
            QFile f(callDatei);
            if (!f.open(QIODevice::WriteOnly)) {
                warum = QStringLiteral("cannot write the calls for node");
                return false;
            }
            for (size_t i = 0; i < calls.size(); ++i)
                f.write(calls[i].toLatin1() + ' ' + QByteArray::number(daten[i]) + '\n');
        }
        QProcess r;
        r.start(node,
            { QStringLiteral("-e"), QString::fromLatin1(AufloesSkript), cf, cs, callDatei,
                QString::number(passe), antwortDatei });
        if (!r.waitForFinished(600000) || r.exitCode() != 0) {
            warum = QStringLiteral("node resolving the calls failed");
            return false;
        }
        zeiten.clear();
        for (const QByteArray& z : r.readAllStandardOutput().trimmed().split('\n'))
            if (!z.isEmpty())
                zeiten.push_back(z.toDouble());
        antworten.clear();
        QFile a(antwortDatei);
        if (!a.open(QIODevice::ReadOnly)) {
            warum = QStringLiteral("node wrote no answers");
            return false;
        }
        for (const QByteArray& z : a.readAll().trimmed().split('\n'))
            antworten.push_back(DxccTabellen::Schluessel(z.toInt()));
        return true;
    }
};

PrefixAnkerDaten& ankerDaten()
{
    return laufFixture<PrefixAnkerDaten>();
}

QString isoDatum(int32_t tag)
{
    int t = 0, m = 0, j = 0;
    ToDates.DateToDMY(tag, t, m, j);
    return QDate(j, m, t).toString(Qt::ISODate);
}

// Where the list of differing calls goes: build/bench when run from the source folder (as
// scripts/bench.sh does), else the working folder.
QString unterschiedDatei()
{
    const QString bench = QDir::currentPath() + QStringLiteral("/build/bench");
    return (QFileInfo(bench).isDir() ? bench : QDir::currentPath())
        + QStringLiteral("/prefix-anker-unterschiede.txt");
}

// How a pass of ours starts: after an untimed pass (warm), after the index was dropped (its
// build in the pass), or as in a process that has resolved no call yet: the index dropped with
// its memory and the allocator's free memory given back, so its build and the pass touch fresh
// pages.
enum class Start { Warm, MitAufbau, Kalt };

// Ours on the library's data. MitAufbau: the resolver's in-memory index is dropped before every
// pass, so each pass pays its build from the table too (what the first resolution after an
// update of the table costs); Kalt: the first resolution after a start; Warm: one untimed pass
// first, as the library has.
void prefixAnkerUnser(benchmark::State& state, Start start)
{
    PrefixAnkerDaten& d = ankerDaten();
    if (!d.fehler.isEmpty()) {
        state.SkipWithError(d.fehler.toStdString().c_str());
        return;
    }
    // Other prefix benchmarks of the run may have their own table: this one's folder again.
    ToSQLiteDriverListe().SchliesseConnections(false);
    ToSetups.getDirs()->setDirDaten(d.dir.path());
    ToPrefix.setGlobPrefixMenue(false);
    TdbPrefix db(ePrefix);
    std::vector<QString> unsere(d.calls.size());
    const auto pass = [&] {
        for (size_t i = 0; i < d.calls.size(); ++i) {
            bool mm = false;
            unsere[i]
                = db.FindePrefix(d.calls[i], d.daten[i], nullptr, mm) == 0 ? db.DXCC().trimmed() : QString();
        }
        benchmark::DoNotOptimize(unsere.data());
    };
    if (start == Start::Warm)
        pass();
    for (auto _ : state) {
        if (start == Start::MitAufbau)
            TPrefixIndex::Verwerfen();
        if (start == Start::Kalt) {
            state.PauseTiming();
            TPrefixIndex::Freigeben();
            malloc_trim(0);
            state.ResumeTiming();
        }
        pass();
    }
    // What the index took to build (in the last pass that built it) and holds.
    state.counters["build ms"] = TPrefixIndex::Global().BauMs();
    state.counters["index KiB"] = double(TPrefixIndex::Global().Speicher()) / 1024.0;
    TPrefixIndex::Verwerfen();
    state.counters["calls/s"] = benchmark::Counter(
        double(d.calls.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["records"] = d.records;
    // The answers against the library's, and the differing calls for a look.
    int anders = 0;
    QFile f(unterschiedDatei());
    const bool schreiben = f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (schreiben)
        f.write("# call date(yyyy-mm-dd) ours library (entity keys; - for none)\n");
    for (size_t i = 0; i < d.calls.size(); ++i) {
        if (unsere[i] == d.libKeys[i])
            continue;
        ++anders;
        if (schreiben)
            f.write(QStringLiteral("%1 %2 %3 %4\n")
                        .arg(d.calls[i], isoDatum(d.daten[i]),
                            unsere[i].isEmpty() ? QStringLiteral("-") : unsere[i],
                            d.libKeys[i].isEmpty() ? QStringLiteral("-") : d.libKeys[i])
                        .toLatin1());
    }
    state.counters["differ%"] = 100.0 * anders / double(d.calls.size());
    static bool gemeldet = false;
    if (!gemeldet) {
        gemeldet = true;
        std::fprintf(stderr,
            "Call-sign pair: %d of %zu calls resolve to another entity than the library's; listed in %s\n",
            anders, d.calls.size(), qPrintable(f.fileName()));
    }
}
void BM_PrefixAnkerUnser(benchmark::State& state)
{
    prefixAnkerUnser(state, Start::Warm);
}
BENCHMARK(BM_PrefixAnkerUnser)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
void BM_PrefixAnkerUnserMitAufbau(benchmark::State& state)
{
    prefixAnkerUnser(state, Start::MitAufbau);
}
BENCHMARK(BM_PrefixAnkerUnserMitAufbau)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// The first resolutions of a program: the index built on fresh memory, then the 100,000 calls.
void BM_PrefixAnkerUnserKalt(benchmark::State& state)
{
    prefixAnkerUnser(state, Start::Kalt);
}
BENCHMARK(BM_PrefixAnkerUnserKalt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The library's timed passes: a node process of its own for every run of this benchmark (one
// untimed pass, then as many timed passes as iterations), so its spread is measured as ours is.
void BM_PrefixAnkerNode(benchmark::State& state)
{
    PrefixAnkerDaten& d = ankerDaten();
    if (!d.fehler.isEmpty()) {
        state.SkipWithError(d.fehler.toStdString().c_str());
        return;
    }
    std::vector<QString> antworten;
    std::vector<double> zeiten;
    QString warum;
    if (!d.nodeLoest(int(state.max_iterations), antworten, zeiten, warum)
        || zeiten.size() != size_t(state.max_iterations)) {
        const std::string text = warum.isEmpty() ? std::string("node gave no timing") : warum.toStdString();
        state.SkipWithError(text.c_str());
        return;
    }
    size_t i = 0;
    for (auto _ : state)
        state.SetIterationTime(zeiten[i++]);
    state.counters["calls/s"] = benchmark::Counter(
        double(d.calls.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrefixAnkerNode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

MORVATH_ANKER("BM_PrefixAnkerUnser", "BM_PrefixAnkerNode", 0,
    "100,000 calls with dates resolved to entities against @ham2k/lib-country-files under node, same data");
