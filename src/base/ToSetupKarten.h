// The map settings: layers shown at start, the colour palettes of the political, physical and
// Germany maps with the palette chosen per colour family, locator and globe colours, the flag
// markers and display switches. A palette is 20 colours (80 bytes, as stored); palettes are
// numbered from 1, colours in a palette from 0.
#pragma once

#include "base/ToSetupKartenFlaggen.h"

#include <QByteArray>

using TFarbPalette = std::array<TColor, 20>;
static_assert(sizeof(TFarbPalette) == 80, "a palette is stored as 20 colours of 32 bits");

enum enumKartenFarben : uint8_t {
    eKartenFarbenPol, // political map, palettes 1 to 6
    eKartenFarbenPhys, // physical map, palettes 1 to 10
    eKartenFarbenDL, // Germany map, palettes 1 to 6
};

class ToSetupKarten
{
    MV_FELD(int32_t, FarbenIndexPolBunt)
    MV_FELD(int32_t, FarbenIndexPolNacht)
    MV_FELD(int32_t, FarbenIndexPolKontrast)
    MV_FELD(int32_t, FarbenIndexPhysBunt)
    MV_FELD(int32_t, FarbenIndexPhysNacht)
    MV_FELD(int32_t, FarbenIndexPhysKontrast)
    MV_FELD(int32_t, FarbenIndexDLBunt)
    MV_FELD(int32_t, FarbenIndexDLNacht)
    MV_FELD(int32_t, FarbenIndexDLKontrast)
    MV_BOOL(PenClear)
    // Single precision: 0.9 is kept as the float bit pattern 0x3F666666.
    MV_FELD(float, minAufloesung)
    MV_BOOL(KarteEuLoc)
    MV_BOOL(StartOrtealle)

public:
    static constexpr int AnzahlPol = 6;
    static constexpr int AnzahlPhys = 10;
    static constexpr int AnzahlDL = 6;
    static int PaletteAnzahl(enumKartenFarben art);

    // One colour of palette nr (from 1) at index (0 to 19); 0 when either is out of range.
    TColor Farbe(enumKartenFarben art, int nr, int index) const;
    // false (and nothing written) when either is out of range.
    bool setFarbe(enumKartenFarben art, int nr, int index, TColor c);
    // The whole palette; nullptr when nr is out of range.
    const TFarbPalette* Palette(enumKartenFarben art, int nr) const;
    bool setPalette(enumKartenFarben art, int nr, const TFarbPalette& p);

    TColor FarbenPol_tca(int nr, int index) const { return Farbe(eKartenFarbenPol, nr, index); }
    TColor FarbenPhys_tca(int nr, int index) const { return Farbe(eKartenFarbenPhys, nr, index); }
    TColor FarbenDL_tca(int nr, int index) const { return Farbe(eKartenFarbenDL, nr, index); }
    bool setFarbenPol_tca(int nr, int index, TColor c) { return setFarbe(eKartenFarbenPol, nr, index, c); }
    bool setFarbenPhys_tca(int nr, int index, TColor c) { return setFarbe(eKartenFarbenPhys, nr, index, c); }
    bool setFarbenDL_tca(int nr, int index, TColor c) { return setFarbe(eKartenFarbenDL, nr, index, c); }

    // The stored form of one palette: 20 colours of 32 bits, little-endian, 80 bytes. Empty or
    // false when nr is out of range; a buffer shorter than 80 bytes is refused, longer ones are
    // read from their start.
    static constexpr int PaletteGroesse = 80;
    QByteArray PaletteBytes(enumKartenFarben art, int nr) const;
    bool setPaletteBytes(enumKartenFarben art, int nr, const QByteArray& bytes);

    // The built-in palette nr of a family; nullptr when nr is out of range.
    static const TFarbPalette* StandardPalette(enumKartenFarben art, int nr);
    // Copies built-in palette nr over the same palette of this record; false when out of range.
    bool ResetPalette(enumKartenFarben art, int nr);
    void ResetPaletten();

    // Colours of the neutral map, taken from the palette the colourful family has chosen. A chosen
    // palette out of range falls back to the default one (political 1, physical 4), so a damaged
    // setting still gives the map its colours.
    TColor KarteFarbeNeutral_Festland() const;
    TColor KarteFarbeNeutral_Wasser() const;
    TColor KarteFarbeNeutral_Stadt() const;
    TColor KarteFarbeNeutral_Ortsnamen() const;
    TColor KarteFarbeNeutral_Loc() const;

    static constexpr int StandardIndexPolBunt = 1;
    static constexpr int StandardIndexPhysBunt = 4;

private:
    std::array<TFarbPalette, AnzahlPol> m_FarbenPol_tca {};
    std::array<TFarbPalette, AnzahlPhys> m_FarbenPhys_tca {};
    std::array<TFarbPalette, AnzahlDL> m_FarbenDL_tca {};

    TFarbPalette* paletteRef(enumKartenFarben art, int nr);
    TColor neutralPol(int index) const;

    MV_BOOL(StartDL)
    MV_BOOL(StartPrefix)
    MV_BOOL(StartOrte)
    MV_BOOL(StartGrad)
    MV_BOOL(StartLoc)
    MV_BOOL(StartITU)
    MV_BOOL(StartCQ)
    MV_BOOL(StartLH)
    MV_BOOL(StartPol)
    MV_BOOL(StartPhys)
    MV_BOOL(Start3d)
    MV_FELD(TColor, FarbeLocBestaetigt_gc)
    MV_FELD(TColor, FarbeLocGearbeitet_gc)
    MV_BOOL(LocNurUmranden)
    MV_BOOL(PrefixInteraktiv)
    MV_BOOL(Navigationskarte)
    MV_FELD(TColor, FarbeHintergrundGlobus_gc)
    MV_FELD(uint8_t, FarbeHintergrundGlobusDa)
    MV_FELD(int32_t, wjppgroesse)
    MV_FELD(int32_t, wjpgroesse)
    MV_FELD(int32_t, wjpdgroesse)
    MV_RECORD(ToSetupKartenFlaggen, Flaggen)
    MV_BOOL(FarbenNeutral_Wassertransparent)
    MV_BOOL(FarbenNeutral_Umrisse)
    MV_BOOL(FarbenPhysis_Wassertransparent)
    MV_BOOL(FarbenPolitisch_Wassertransparent)
    MV_BOOL(FarbenDL_Wassertransparent)
    MV_BOOL(Locatorfett)
    MV_FELD(int32_t, Schriftgroesse)
    MV_FELD(TColor, FarbeNeutralFestland_bunt)
    MV_FELD(TColor, FarbeNeutralFestland_Nacht)
    MV_FELD(TColor, FarbeNeutralFestland_Kontrast)
    MV_FELD(TColor, FarbeNeutralWasser_bunt)
    MV_FELD(TColor, FarbeNeutralWasser_Nacht)
    MV_FELD(TColor, FarbeNeutralWasser_Kontrast)
    MV_FELD(TColor, FarbeNeutralStadt_bunt)
    MV_FELD(TColor, FarbeNeutralStadt_Nacht)
    MV_FELD(TColor, FarbeNeutralStadt_Kontrast)
    MV_FELD(TColor, FarbeNeutralOrtsnamen_bunt)
    MV_FELD(TColor, FarbeNeutralOrtsnamen_Nacht)
    MV_FELD(TColor, FarbeNeutralOrtsnamen_Kontrast)
    MV_FELD(TColor, FarbeNeutralLoc_bunt)
    MV_FELD(TColor, FarbeNeutralLoc_Nacht)
    MV_FELD(TColor, FarbeNeutralLoc_Kontrast)
    MV_BOOL(KleineKreise)
    MV_BOOL(ZoomSchalterAnzeigen)
    MV_BOOL(DetailSchalterAnzeigen)
    MV_BOOL(KoordinatenAnzeigen)
    MV_BOOL(StatKreiseVoll)
    MV_FELD(int32_t, StatKreiseGroesse)
};
