// The map settings service: puts the default colour palettes into the settings at start-up and
// opens the flag properties dialog for a flag record.
#pragma once

#include <functional>

class QWidget;
class TdbDFlaggen;
class Tmv4containerform;

class TKartenFkt
{
public:
    // The default palettes of all three map kinds; the stored settings read afterwards replace
    // them where they hold palettes.
    void InitKarteFarben();
    // The flag properties dialog on the positioned record (a cleared one for a new flag); lat
    // is south positive. True when the flag was stored; false without a dialog.
    // The program options dialog; the map window shows its colour changes at once. True when
    // it was closed with OK.
    bool EinstellungFarben(QWidget* aowner, Tmv4containerform* kartenfenster = nullptr,
        std::function<void(int kontext)> hilfe = {});
    bool FlaggenEingabe(
        QWidget* aowner, TdbDFlaggen& db, bool neu, bool dl, double zoom, double lon, double lat);
};

// The program's one map settings service.
extern TKartenFkt KartenFkt;
