#include "import/TImportFkt.h"

#include "base/BaseHooks.h"
#include "base/GlobaleHelfer.h"
#include "base/TSchreibschutz.h"
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"
#include "import/TLogbuchZuordnungCtrl.h"

#include <exception>
#include <new>

TImportFkt ImportFkt;

bool TImportFkt::DBFeldZuordnung(
    uint8_t import, TdbProject& dbProjectFest, TdbImporteinstellung& dbImportEinstellung)
{
    bool ergebnis = true;
    try {
        TLogImportFeldzuordnungKomplettCtrl ctrl(
            HauptSkalForm(), import, dbProjectFest, dbImportEinstellung, true);
        ergebnis = ctrl.Execute();
    } catch (const std::exception&) {
        // A failing mapping window does not stop the import.
        ergebnis = true;
    }
    return ergebnis;
}

bool TImportFkt::ZuordnungLogbuchLabel(QWidget* aowner, TdbProject* dbLabel)
{
    // Every choice of the window writes the logbook project or reads a file into the data folder.
    if (TSchreibschutz::Verweigert())
        return false;
    try {
        TLogbuchZuordnungCtrl ctrl(aowner ? aowner : HauptSkalForm(), dbLabel, false);
        return ctrl.Execute();
    } catch (const std::exception&) {
        return false;
    }
}

bool TImportFkt::EinlesenLogbuch(int OpenMode, bool vonMaskedit, TdbProject* dbProjectFest,
    PFortschrittEinlesenLB OnFortschritt, bool hintergrund)
{
    if (TSchreibschutz::Verweigert())
        return false;
    try {
        TLogEinlesenFkt f(vonMaskedit, OpenMode, dbProjectFest, std::move(OnFortschritt), hintergrund);
        return f.Execute();
    } catch (const std::bad_alloc&) {
        // Execute says so itself; this is one that came before it or after.
        BaseHooks::messages().pzFehler(QStringLiteral(
            "Logbuchimport: Der Arbeitsspeicher reicht nicht aus. Das Einlesen wurde abgebrochen."));
        return false;
    } catch (const std::exception&) {
        return false;
    }
}
