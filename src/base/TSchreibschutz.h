// A run on a data folder the user cannot write: decided once at start, said once, and from then on
// every import and change is refused with one notice per user action, and nothing is written at the
// end (settings and window positions live on in memory only). A folder that turns read-only during
// the run (a write fails for it) puts the rest of the run in the same state: said once when it
// happens, and once more at the close, which cannot save what the run changed.
#pragma once

#include <QString>
#include <functional>

class TSchreibschutz
{
public:
    // Whether a folder can be written. Tests replace it: they run as root, who can write anything.
    static std::function<bool(const QString& ordner)>& Pruefung();
    // The real test: the folder exists and takes a new file, and no database file in it is
    // closed to writing.
    static bool OrdnerBeschreibbar(const QString& ordner);

    // Decides for the data folder at start; true when the program runs read-only from now on.
    static bool Pruefe(const QString& datenOrdner);
    static void Setze(bool aktiv, const QString& datenOrdner = QString());
    static bool Aktiv();
    static const QString& Ordner();

    // The notice at start (naming the folder) and the refusal of an import or a change.
    static QString StartText();
    static QString VerweigertText();

    // Where an import or a change starts: while read-only, shows the refusal (once for one user
    // action, however many writes it tries) and returns true; otherwise false.
    static bool Verweigert();
    // A write the database refused: shown as the refusal while read-only, else false and the
    // caller shows it as it is.
    static bool ErsetztSchreibfehler(const QString& fehlertext);
    // The program's end: nothing may open a box any more; refusals go to the trace only.
    static void setProgrammEnde(bool ende);
    static bool ProgrammEnde();

    // A write failed because the folder cannot be written (the database layer notes it where it
    // words the failure); the first such folder is kept until the next start decides anew.
    static void MerkeNichtSchreibbar(const QString& ordner);
    static const QString& NichtSchreibbar();
    // The folder noted turned read-only during the run: the run goes on read-only from here, the
    // next refusal says what happened, and the close says once what it could not save.
    static void WirdSchreibgeschuetzt();
    static bool WaehrendDesLaufs();
    // The close's notice after the folder turned read-only during the run.
    static QString EndeText();
    // A new user action (mouse press or key) may be refused again.
    static void NeueAktion();
};
