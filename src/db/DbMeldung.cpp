#include "db/DbMeldung.h"

#include "base/BaseHooks.h"
#include "base/TProgrammFkt.h"
#include "base/TProtSS.h"
#include "base/TSchreibschutz.h"

namespace DbMeldung {

void trace(const QString& line) { ProgrammFkt.SQLMonitor(line); }

bool traceAn() { return TProgrammFkt::SQLMonitorAktiv(); }

void fehler(const QString& text)
{
    // On a data folder opened for reading only, a refused write is the program's own refusal,
    // not a database fault.
    if (TSchreibschutz::ErsetztSchreibfehler(text))
        return;
    BaseHooks::messages().pzFehler(text);
}

void hinweis(const QString& text) { BaseHooks::messages().pzHinweis(QString(), QString(), text, false); }

bool frage(const QString& text) { return BaseHooks::messages().pzJaNeinFrage(QString(), QString(), text, true); }

void protokoll(const QString& line) { Protokoll(line); }

} // namespace DbMeldung
