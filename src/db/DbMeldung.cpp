#include "db/DbMeldung.h"

#include "base/BaseHooks.h"
#include "base/TProgrammFkt.h"
#include "base/TProtSS.h"
#include "base/TSchreibschutz.h"
#include "db/TDatentraegerVoll.h"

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
    return DatentraegerVoll.zeigen(text);
}

void beginneEnde()
{
    DatentraegerVoll.beginneEnde();
}

int endeGesammelt()
{
    const int n = DatentraegerVoll.endeGesammelt();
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
    DatentraegerVoll.setzeZurueck();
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
