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
    // A write failed because the folder cannot be written any more: the rest of the run is
    // read-only, as a run on such a folder is from its start.
    if (!TSchreibschutz::NichtSchreibbar().isEmpty())
        TSchreibschutz::WirdSchreibgeschuetzt();
    // On a data folder opened for reading only, a refused write is the program's own refusal,
    // not a database fault.
    if (TSchreibschutz::ErsetztSchreibfehler(text))
        return;
    // The close of a read-only run: what fails then follows from a write that could not be made
    // (a table that could not be created); the close's one notice speaks for it.
    if (TSchreibschutz::Aktiv() && TSchreibschutz::ProgrammEnde()) {
        trace(QStringLiteral("Schreibschutz, beim Beenden: ") + text);
        return;
    }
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
    // The folder turned read-only during the run: what the run changed is not saved, said once.
    if (TSchreibschutz::WaehrendDesLaufs())
        BaseHooks::messages().pzHinweis(
            QStringLiteral("Morvath"), QStringLiteral("Schreibgeschützt"), TSchreibschutz::EndeText(), false);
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
