// The values the map settings of the side panel show: layers, colour scheme and projection, the
// working copies of the three chosen palettes, neutral colours, further options, the statistics
// filters and the logbook choice. Every element of the panel is bound to one of these fields.
#pragma once

#include "app/container/TEinstellungenProgrammEingAlleCtrlRec.h"
#include "base/ToSetupKarten.h"

#include <QString>

struct TKarteRechtsRec
{
    TEinstellungenProgrammEingAlleCtrlRec ARec;
    // 0 neutral, 1 political, 2 physical; on the Germany map 0 neutral, 1 coloured.
    int32_t pol_i = 0;
    bool orte_b = false;
    bool prefix_b = false;
    bool gradnetz_b = false;
    bool loc_b = false;
    bool cq_b = false;
    bool itu_b = false;
    bool lighthouse_b = false;
    bool grayline_b = false;
    bool flaggen_b = false;
    bool fotos_b = false;
    // One character per photo gallery ("1" shown) and the galleries' captions as comma text.
    QString fotoordner_s;
    QString fotoordnercaption_s;
    QString vardetails_s;
    QString varsonstige_s;
    TFarbPalette FarbenPol_tca {};
    TFarbPalette FarbenPhys_tca {};
    TFarbPalette FarbenDL_tca {};
    bool DXCCListe_b = false;
    bool OrteListe_b = false;
    bool PrefixInteraktiv_b = false;
    bool DLKarteAuto_b = false;
    bool AnimPos_b = false;
    bool Locatorfett_b = false;
    bool KleineKreise_b = false;
    bool ZoomSchalterAnzeigen_b = false;
    bool DetailSchalterAnzeigen_b = false;
    bool KoordinatenAnzeigen_b = false;
    TColor FarbenNeutral_Festland_tc = 0;
    bool FarbenNeutral_Wassertransparent_b = false;
    bool FarbenNeutral_Umrisse_b = false;
    TColor FarbenNeutral_Wasser_tc = 0;
    TColor FarbenNeutral_Stadt_tc = 0;
    TColor FarbenNeutral_Loc_tc = 0;
    TColor FarbenNeutral_Ortsnamen_tc = 0;
    bool NeutralFarbengeaendert = false;
    bool FarbenPolitisch_Wassertransparent_b = false;
    bool FarbenPhysis_Wassertransparent_b = false;
    bool FarbenDL_Wassertransparent_b = false;
    int32_t Schriftgroesse_i = 0;
    bool cedge_b = false;
    QString varBaender_s;
    QString varModi_s;
    bool StatBestaetigt_b = false;
    QString StatBestaetigt_s;
    bool Statdatum_b = false;
    QString Statdatumvon_s;
    QString Statdatumbis_s;
    TColor StatFarbeEmpfang_gc = 0;
    TColor StatFarbeBestaetigt_gc = 0;
    bool LogDK_b = false;
    int32_t LogDK_i = 0;
    bool StatKreise_b = false;
    int32_t StatKreise_i = 0;
};

struct TKarteRechtsIDRec
{
    int ID_Checklistbox_Details = 0;
    int ID_Checklistbox_sonstige = 0;
    int ID_KapitelBtn_WeitereEinstellungenWerte = 0;
    int ID_Gruppe_PalettePol = 0;
    int ID_Gruppe_PalettePhys = 0;
    int ID_Gruppe_PaletteDL = 0;
    int ID_Gruppe_PaletteNeutralWelt = 0;
    int ID_Gruppe_PaletteNeutralDL = 0;
    int ID_Gruppe_Statistik = 0;
    int ID_Label_PalettePol = 0;
    int ID_Label_PalettePhys = 0;
    int ID_Label_PaletteDL = 0;
    int ID_Absatz_NeutralWasser1 = 0;
    int ID_Absatz_NeutralWasser2 = 0;
    int ID_KapitelBtn_Baender = 0;
    int ID_KapitelBtn_Modi = 0;
    int ID_ChecklistBox_Baender = 0;
    int ID_ChecklistBox_Modi = 0;
    int ID_Label_LogName = 0;
    int ID_InternLink_Log = 0;
    int ID_Schalter_Log = 0;
    int ID_RadioGroup_Farbschema = 0;
};
