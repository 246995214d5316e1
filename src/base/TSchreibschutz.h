// A run on a data folder the user cannot write: decided once at start, said once, and from then on
// every import and change is refused with one notice per user action, and nothing is written at the
// end (settings and window positions live on in memory only).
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
    // A new user action (mouse press or key) may be refused again.
    static void NeueAktion();
};
