// The file choice of one import: which file the user picked and what the logbook-file finder
// made of it. The reader clears it before the dialog and hands it to the finder.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

struct TAssiRec_
{
    // In: the full path of the chosen file.
    QString ImportDatei;
    QString ImpSuchePfad;
    // Out: 1 a definition fits, 3 the definitions were searched and none fits; 0 when the file
    // does not exist.
    uint8_t ImpFilterErstellen = 0;
    // Out: the definition that decides the file kind ("ADIF", "DRASKEL3", "CABRILLO", ...), or
    // empty.
    QString ImportFilterName;
    std::array<uint8_t, 100> RecAnzChar {};
    uint8_t GetIAnzFeld = 0;
    QStringList ImportFilterListe;
    char ImpSucheDrive = 0;
    bool ImpSucheStop = false;
    bool IstKeinLogbuch = false;
};
