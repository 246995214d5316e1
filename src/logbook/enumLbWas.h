// The role of a QSO table of a project: which list or store it feeds. Together with the
// project's sibling version it decides the record kind and which counters stay in step.
#pragma once

#include <cstdint>

enum enumLbWas : uint8_t {
    eLbLog,
    eLbQSO,
    eLbQSO2,
    eLbExpLog,
    eLbExpQSO,
    eLbExpQSO2,
    eLbLog2,
    eLbQsoEing,
    eLbLabelLog,
    eLbLabelQSO,
    eLbFiGesamt,
    eLbFiVorauswahl,
    eLbFiAuswahl,
    eLbFiEingereicht,
    eLbFiBestaetigt,
    eLbFiGesperrt,
    eLbDXAW,
    eLbUndo
};
