// A small test table for the driver tests: a record with an automatic number, a call and a
// number, its mapper, and helpers that record trace lines and error messages.
#pragma once

#include "base/RecordingHooks.h"
#include "base/pzstring.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"

#include <QStringList>
#include <cstring>
#include <memory>

// The first four bytes are those of a live record in a legacy ISAM file (0), so the same record
// serves both drivers.
struct TestRec
{
    int32_t del = 0;
    int32_t autore = 0;
    pzstring20 call;
    int32_t nr = 0;
};

inline void testZuordnen(void* buf, TSqliteFelder& F, bool InBuffer, TSqLiteDriver*)
{
    auto* r = static_cast<TestRec*>(buf);
    if (InBuffer) {
        r->autore = F.getWert(QStringLiteral("autore")).toInt();
        r->call = F.getWert(QStringLiteral("Call"));
        r->nr = F.getWert(QStringLiteral("Nr")).toInt();
    } else {
        F.SetWert(QStringLiteral("autore"), QString::number(r->autore));
        F.SetWert(QStringLiteral("Call"), r->call.str());
        F.SetWert(QStringLiteral("Nr"), QString::number(r->nr));
    }
}

// Records what the table layer shows and traces while it lives; questions take the scripted
// answers of dienst.answers.
struct Meldungen
{
    struct Dienst : RecordingMessageService
    {
        QStringList fehler;
        void pzFehler(const QString& t) override
        {
            fehler << t;
            RecordingMessageService::pzFehler(t);
        }
    };
    Dienst dienst;
    RecordingTraceMonitor monitor;
    BaseHooks::ScopedMessageService dienstHook { &dienst };
    BaseHooks::ScopedTraceMonitor monitorHook { &monitor };
    QStringList& fehler = dienst.fehler;
    QStringList& trace = monitor.lines;
};

inline TSqliteFelder testFelder()
{
    TSqliteFelder F;
    F.add(QStringLiteral("autore"), QStringLiteral("INTEGER"), QStringLiteral("KEY"));
    F.add(QStringLiteral("Call"), QStringLiteral("VARCHAR(20) COLLATE NOCASE"), QStringLiteral("KEY"));
    F.add(QStringLiteral("Nr"), QStringLiteral("INTEGER"), QString());
    F.add(QStringLiteral("Rec"), QStringLiteral("BLOB"), QString());
    return F;
}

// Creates the driver the way a table definition does: keys, InitKeys, InitTable.
inline std::unique_ptr<TSqLiteDriver> oeffneTestTabelle(
    const std::shared_ptr<TSqlConnection>& c, const QString& name, bool* ok = nullptr)
{
    auto d = std::make_unique<TSqLiteDriver>(
        int(sizeof(TestRec)), c, name, testFelder(), &testZuordnen, false, nullptr);
    d->addSortKey(QStringLiteral("autore AUTOKEY"));
    d->addSortKey(QStringLiteral("Call"));
    d->addSortKey(QStringLiteral("Call,Nr"));
    d->InitKeys();
    const bool r = d->InitTable(true);
    if (ok)
        *ok = r;
    return d;
}

inline bool fuegeEin(TSqLiteDriver& d, const QString& call, int nr)
{
    d.Clear();
    auto* r = static_cast<TestRec*>(d.getPRec(false));
    r->call = call;
    r->nr = nr;
    return d.Add(0, true);
}

inline TestRec aktuell(TSqLiteDriver& d)
{
    return *static_cast<TestRec*>(d.getPRec(true));
}

inline std::shared_ptr<TSqlConnection> memVerbindung()
{
    auto c = std::make_shared<TSqlConnection>(QStringLiteral(":memory:"), false);
    c->open(nullptr);
    return c;
}
