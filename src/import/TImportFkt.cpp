#include "import/TImportFkt.h"

#include "base/GlobaleHelfer.h"
#include "import/TLogImportFeldzuordnungKomplettCtrl.h"

#include <exception>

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
