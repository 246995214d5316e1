// How the support centre was started and the folders it works on: the start mode from the
// arguments, the checks of the two-folder mode, the wait for the main program to end, and the
// start of a program by its absolute path in the program folder.
#pragma once

#include <QString>
#include <QStringList>

class TSupportStart
{
public:
    enum class Modus { Interaktiv, Auto, ZweiOrdner };

    static Modus ModusAus(const QStringList& argumente); // arguments without the program name

    // Two-folder mode: quelle must be, resolved, a folder inside one of the update folders (not an
    // update folder itself, not reached through a link); ziel must be the program folder holding
    // "morvath". Returns the reason for a refusal, empty when both are accepted.
    static QString PruefeZweiOrdner(const QString& quelle, const QString& ziel,
        const QStringList& updateOrdner, const QString& programmOrdner);

    // Moves the files of quelle whose signature beside them checks out (with the signature) into
    // ziel's update folder; the rest stays. Returns the names moved; fehler collects refusals.
    static QStringList UebertrageGepruefte(
        const QString& quelle, const QString& zielUpdate, const QByteArray& schluessel, QStringList& fehler);

    // Waits up to ms for the main program's single-instance lock to be free; false on time-out.
    static bool WarteAufHauptprogramm(const QString& sperrDatei, int ms);
    // The lock file the main program holds while it runs.
    static QString StandardSperrDatei();

    // The data folder of the main program (with a trailing "/", empty when none was found), after
    // the settings store's notices are set to be shown as the main program shows them: a
    // settings file set aside for its size is named, and the data folder it holds still found.
    static QString DatenOrdner(const QString& programmOrdner);

    // Starts programmOrdner + name detached with arguments, no shell; false when it did not start.
    static bool StarteProgramm(
        const QString& programmOrdner, const QString& name, const QStringList& argumente);
};
