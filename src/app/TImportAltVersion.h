// Takes over what version 4 of the program left in its data folder: QSL-card pictures, own
// places, user map flags and QSL groups. The old tables are copied into the data folder while
// their tables are closed; reopening them converts the legacy files, but only into an empty
// table. A table that already holds data is left alone and its files are not copied, and the
// report says, group by group, what was taken over and what was not.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class IProgressWindow;
class QWidget;

class TImportAltVersion
{
public:
    enum class Gruppe { QSLFotos, Orte, Flaggen, QSLGruppen };
    enum class Status {
        Uebernommen, // copied (and, where the table is known, converted)
        Belegt, // the table or file already holds data: nothing copied
        Fehlt, // nothing of the group at the source
        Fehler, // a copy failed
    };

    // The tables the copies go into. zeilen answers -1 for a table this program cannot open yet;
    // its files are copied and converted when it first opens.
    struct Tabellen
    {
        std::function<void()> schliesse;
        std::function<void()> oeffne;
        std::function<qint64(Gruppe)> zeilen;
    };

    struct Ergebnis
    {
        Gruppe gruppe;
        Status status;
        // Records taken over; -1 when not known.
        qint64 saetze = -1;
        QStringList dateien;
    };

    // The copies from the old data folder into the data folder, with the progress positions of
    // the menu entry. An empty list: the pictures (whose copy decides the rest) could not be taken;
    // grund then says why when an old file is no regular file. Such a file is never opened: in
    // another group it is named in the group's result.
    static QList<Ergebnis> Kopiere(const QString& quelle, const QString& ziel, const Tabellen& tabellen,
        IProgressWindow* fenster, QString* grund = nullptr);
    // The notice text for the results.
    static QString Bericht(const QList<Ergebnis>& ergebnisse);
    static QString GruppenName(Gruppe g);

    // The menu entry: notice, choice of the old program, copies, report; the current directory
    // is the start folder again afterwards.
    static void Ausfuehren(QWidget* owner, const Tabellen& tabellen);
};
