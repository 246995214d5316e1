// The record the program options controller moves between the settings and its editors: the
// colour part (palettes, palette rows, statistics colours, display switches) and the program
// part (own locator, linked programs, web links and the QRZ login). Both the options dialog and
// the side panel's settings controllers fill it.
#pragma once

#include "base/ToSetupKarten.h"
#include "platform/TColor.h"

#include <QString>
#include <array>

struct TEinstellungenProgrammEingFarbenCtrlRec
{
    std::array<TFarbPalette, ToSetupKarten::AnzahlPol> FarbenPol_tca {};
    std::array<TFarbPalette, ToSetupKarten::AnzahlPhys> FarbenPhys_tca {};
    std::array<TFarbPalette, ToSetupKarten::AnzahlDL> FarbenDL_tca {};
    TColor HintergrundGlobus_color_gc = 0;
    int palettendl_i = 0;
    int palettenpol_i = 0;
    int palettenphys_i = 0;
    TColor StatBestaetigtPanel_gc = 0;
    TColor StatGearbeitetPanel_gc = 0;
    bool elocnurumranden_checked = false;
    bool ePrefixinteraktiv_checked = false;
    bool cNavigationskarte_checked = false;
    bool checkFlaggenlist_checked = false;
    // The map window's layer and scheme switches and its projection (0 Karte, 1 Globus,
    // 2 Azimutal): loading leaves them cleared, the settings panel fills and reads them.
    bool btnPrefixunten_checked = false;
    bool btngradnetzunten_checked = false;
    bool btnLocatorunten_checked = false;
    bool btnlighthouseunten_checked = false;
    bool btnpolitischunten_checked = false;
    bool btnphysisunten_checked = false;
    int32_t radiowie_i = 0;
    bool operator==(const TEinstellungenProgrammEingFarbenCtrlRec&) const = default;
};

struct TEinstellungenProgrammEingProgCtrlRec
{
    QString lcallbook_caption;
    QString ldraskel_caption;
    QString eEigLoc_text;
    std::array<QString, 4> eweb_text;
    QString eqrzcom_user_text;
    QString eqrzcom_pw_text;
    std::array<bool, 4> cwebauto_checked {};
    bool chttps_b = false;
    bool operator==(const TEinstellungenProgrammEingProgCtrlRec&) const = default;
};

struct TEinstellungenProgrammEingAlleCtrlRec
{
    TEinstellungenProgrammEingFarbenCtrlRec Farben;
    TEinstellungenProgrammEingProgCtrlRec Prog;
    bool operator==(const TEinstellungenProgrammEingAlleCtrlRec&) const = default;
};
