// The function object of the import: opens the manual field mapping for the reader and the
// wizard, the logbook choice and one run of the logbook reader. One global object, ImportFkt.
// The contest logs' line parsers are a unit of their own (KontestZeilen).
#pragma once

#include <cstdint>

#include "import/TLogEinlesenFkt.h"

class QWidget;
class TdbImporteinstellung;
class TdbProject;

class TImportFkt
{
public:
    // The manual field mapping window (caption "Importassistent"). import 0 (from the reader)
    // shows the project's mapping only; import 2 (from the wizard) writes the changed column
    // numbers back into the carrier's record on OK. False only when the user aborts the whole
    // import; a failure inside the window counts as true.
    bool DBFeldZuordnung(
        uint8_t import, TdbProject& dbProjectFest, TdbImporteinstellung& dbImportEinstellung);

    // The logbook choice window for the map's logbook (the application's main window as owner
    // when aowner is null); true when it closed with a logbook assigned or kept.
    bool ZuordnungLogbuchLabel(QWidget* aowner, TdbProject* dbLabel);
    // One run of the logbook reader; false also when it failed with an exception.
    bool EinlesenLogbuch(int OpenMode, bool vonMaskedit, TdbProject* dbProjectFest,
        PFortschrittEinlesenLB OnFortschritt, bool hintergrund);
};

extern TImportFkt ImportFkt;
