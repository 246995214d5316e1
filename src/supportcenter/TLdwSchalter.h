// The five list switches of the support centre: registry values the main program's browse lists
// read; "1" switches a list to the slower static cursor, anything else (or nothing) leaves it on
// high performance, shown as a ticked line.
#pragma once

#include <QString>
#include <array>

class TLdwSchalter
{
public:
    struct Zeile
    {
        const char* text;
        const char* wert;
    };
    static constexpr std::array<Zeile, 5> Zeilen { { { "Logbücher", "ldwLog" }, { "Orte DL", "ldwOrteDL" },
        { "Orte Welt", "ldwOrteWelt" }, { "IOTA", "ldwIOTA" }, { "Prefix", "ldwPrefix" } } };

    static QString Schluessel() { return QStringLiteral("Software\\Zorbin\\Morvath\\6"); }
    // Whether line i is ticked.
    static bool Lese(int i);
    // Line i as the user sees it, for a notice that names it.
    static QString Bezeichnung(int i);
    // Writes line i only when its tick differs from the stored value. A save that fails is said
    // by the settings store, naming the line (inside a RegistryStore::Speichern, once for all).
    static void Schreibe(int i, bool angehakt);
};
