// Colour choice of list entries in painted panels (area colours of the side panel).
#pragma once

enum enumFarbNr : int {
    eFarbNrNone,
    eFarbNrAllg,
    eFarbNrQSO,
    eFarbNrLogCheck,
    eFarbNrStatistik,
    eFarbNrKarten,
    eFarbNrDXAlarm,
    eFarbNrSat,
    eFarbNrQSL,
    eFarbNrLexikon,
    eFarbNrKalender,
    eFarbNrAktiv,
};
