// The single entry to the small tool dialogs: the privacy dialog, the locator calculator and the
// logbook choice list. Each call creates its dialog's controller, runs it and frees it again;
// nothing is kept between calls.
#pragma once

#include <QString>

class TDatenschutzCtrl;
class TToolsKalklocCtrl;

class TToolsFkt
{
public:
    // The locator taken over from the calculator, or empty.
    QString ZeigeKalkloc();
    // Number of the chosen logbook (0 when none exists), -1 when cancelled or failed.
    int AuswahlLogbuch(bool mitAendern, const QString& Formcaption);
    // True when the privacy dialog was accepted or need not be shown.
    bool Datenschutz(bool mitzustimmung);

    // Set only while the matching operation runs.
    TDatenschutzCtrl* DatenschutzCtrl = nullptr;
    TToolsKalklocCtrl* ToolsKalklocCtrl = nullptr;
};

// The program's one tools facade.
extern TToolsFkt ToolsFkt;
