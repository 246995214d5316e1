#include "db/DbMeldung.h"

#include "base/BaseHooks.h"
#include "base/TProgrammFkt.h"
#include "base/TProtSS.h"
#include "base/TSchreibschutz.h"
#include "db/TSqlConnection.h"

namespace {
bool g_vollGesagt = false;
bool g_amEnde = false;
int g_vollGezaehlt = 0;
}

namespace DbMeldung {

void trace(const QString& line)
{
    ProgrammFkt.SQLMonitor(line);
}

bool traceAn()
{
    return TProgrammFkt::SQLMonitorAktiv();
}

void fehler(const QString& text)
{
    // On a data folder opened for reading only, a refused write is the program's own refusal,
    // not a database fault.
    if (TSchreibschutz::ErsetztSchreibfehler(text))
        return;
    if (!vollZeigen(text))
        return;
    BaseHooks::messages().pzFehler(text);
}

bool vollZeigen(const QString& text)
{
    // Once the disk was found full, the close's other database errors are its consequences
    // (a table its failed creation left missing, a transaction SQLite already undid): counted.
    if (!text.contains(TSqlConnection::vollKennung())) {
        if (!g_amEnde || (!g_vollGesagt && g_vollGezaehlt == 0))
            return true;
        ++g_vollGezaehlt;
        return false;
    }
    // The first says what happened and that the stored data stays; the rest of a full disk's
    // errors say nothing new.
    if (g_amEnde || g_vollGesagt) {
        ++g_vollGezaehlt;
        return false;
    }
    g_vollGesagt = true;
    return true;
}

void beginneEnde()
{
    g_amEnde = true;
    g_vollGezaehlt = 0;
}

int endeGesammelt()
{
    const int n = g_vollGezaehlt;
    g_amEnde = false;
    g_vollGezaehlt = 0;
    if (n > 0)
        BaseHooks::messages().pzHinweis(QStringLiteral("Morvath"), QStringLiteral("Datenträger voll"),
            QStringLiteral("Der Datenträger ist voll: Beim Beenden konnten %1 Änderungen (Einstellungen, "
                           "Fensterlagen, Tabellen) nicht gespeichert werden. Die zuvor gespeicherten Daten "
                           "bleiben erhalten.")
                .arg(n),
            false);
    return n;
}

void setzeVollZurueck()
{
    g_vollGesagt = false;
    g_amEnde = false;
    g_vollGezaehlt = 0;
}

void hinweis(const QString& text)
{
    BaseHooks::messages().pzHinweis(QString(), QString(), text, false);
}

bool frage(const QString& text)
{
    return BaseHooks::messages().pzJaNeinFrage(QString(), QString(), text, true);
}

void protokoll(const QString& line)
{
    Protokoll(line);
}

} // namespace DbMeldung
