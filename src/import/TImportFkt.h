// The function object of the import: opens the manual field mapping for the reader and the
// wizard, and splits the lines of contest logs (Cabrillo, STF, EDI) into QSO values. One global
// object, ImportFkt. The line importers keep no state: the caller carries qsoda (and the STF
// header) from line to line, starting with false (and empty).
#pragma once

#include "import/TImportQSOWerte.h"
#include "import/TStfKopf.h"

#include <QString>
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

    // A Cabrillo line: true for a "QSO:" line, whose values fill w. Its first field is a band
    // designator ("14000", "144", "1.2G") or the QSO's frequency in kHz ("3695"); the band
    // follows from either, and FREQ holds the frequency in MHz (the band's own for a designator).
    bool ImportQSOCabrillo(const QString& zeile, TImportQSOWerte& w, bool& qsoda) const;
    // An STF line: "QSOORDER" sets header (the column order, split there once), "QSOLIST" and
    // "ENDQSOLIST" open and close the QSO part; true for a line inside it.
    bool ImportQSOSTF(const QString& zeile, TStfKopf& header, TImportQSOWerte& w, bool& qsoda) const;
    // An EDI line: "[QSORECORDS" opens the QSO part; true for every line after it.
    bool ImportQSOEdi(const QString& zeile, TImportQSOWerte& w, bool& qsoda) const;
    // The ADIF band name of an EDI header's band ("144 MHz", "432 MHz", "1,3 GHz"): by the
    // band's frequency name, else by the frequency it gives; "" when neither names a band.
    static QString EdiBand(const QString& pband);
};

extern TImportFkt ImportFkt;
