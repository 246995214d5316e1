// This program's settings record, stored whole in the column "Rec" of the one row of "WJSETUP"
// (5265 bytes, no padding). Numbers are little-endian; a switch is one byte (non-zero reads as
// true, true is written as 255); pzstringN is a length byte and N bytes of Windows-1252 text;
// colours are 32-bit 0x00BBGGRR values. Fields whose name begins with n hold the negation of the
// setting they carry. Bytes the program does not touch (fields of other programs sharing the
// layout, reserved areas) are kept exactly as read.
//
// | offset | size | field                          | meaning                                      |
// |--------|------|--------------------------------|----------------------------------------------|
// | 0      | 4    | `dele`                         | deletion mark (0)                            |
// | 4      | 4    | `autore`                       | record number, key 1                         |
// | 8      | 695  | (other programs' fields)       | logbook file, printer, background picture    |
// | 703    | 4    | `HGColor`                      | window background colour (written; on read   |
// |        |      |                                | only tested)                                 |
// | 707    | 4    | `SchriftColor`                 | text colour                                  |
// | 711    | 4    | `UeberschriftColor`            | heading colour                               |
// | 715    | 4    | `ListenColor`                  | not touched                                  |
// | 719    | 4    | `ListenSchriftColor`           | list text colour                             |
// | 723    | 63   | `CallSuffixe`                  | nine TCallSuffix: call-suffix rules 1 to 9   |
// | 786    | 4    | `ProjectNr`                    | current project (0 none), read at start      |
// | 790    | 1    | `GrossKlein`                   | case rule                                    |
// | 791    | 320  | `farbenpol1`                   | political palettes 1 to 4 (20 colours each)  |
// | 1111   | 320  | `farbenphys1`                  | physical palettes 1 to 4                     |
// | 1431   | 4    | `farbenindexpolbunt`           | chosen political palette; > 0 loads palettes |
// | 1435   | 4    | `farbenindexphysbunt`          | the same, physical                           |
// | 1439   | 4    | `farbenindexdlbunt`            | the same, Germany map                        |
// | 1443   | 320  | `farbendl1`                    | Germany-map palettes 1 to 4                  |
// | 1763   | 4    | `wjpgroesse`                   | stored size of the point file "wjp.dat"      |
// | 1767   | 4    | `wjppgroesse`                  | size of "wjpp.dat"                           |
// | 1771   | 4    | `wjpdgroesse`                  | size of "wjpd.dat"                           |
// | 1775   | 1    | `nflaggenindxccliste`          | flags in the DXCC list, inverted             |
// | 1776   | 7    | `eiglocator`                   | pzstring6: own locator                       |
// | 1783   | 1    | `nMitSchatten`                 | shadows, inverted                            |
// | 1784   | 1    | `startdl`                      | start layer: Germany map instead of world    |
// | 1785   | 1    | `startprefix`                  | start layer: prefixes                        |
// | 1786   | 1    | `startorte`                    | start layer: places                          |
// | 1787   | 1    | `startgrad`                    | start layer: degree grid                     |
// | 1788   | 1    | `startloc`                     | start layer: locator grid                    |
// | 1789   | 1    | `startitu`                     | start layer: ITU zones                       |
// | 1790   | 1    | `startcq`                      | start layer: CQ zones                        |
// | 1791   | 1    | `startlh`                      | start layer: lighthouses                     |
// | 1792   | 1    | `startphys`                    | start layer: physical colouring              |
// | 1793   | 1    | `startpol`                     | start layer: political colouring             |
// | 1794   | 1    | `startstart`                   | apply the start layers at start              |
// | 1795   | 4    | `UTCDiff`                      | time-zone offset in hours (written only)     |
// | 1799   | 1    | `startklflaggen`               | start layer: small flags                     |
// | 1800   | 256  | `callbookpfad`                 | pzstring255: callbook program path           |
// | 2056   | 1    | `nstartortealle`               | all places at start, inverted                |
// | 2057   | 4    | `FarbeLocBestaetigt`           | confirmed locator colour (> 0 taken)         |
// | 2061   | 4    | `FarbeLocGearbeitet`           | worked locator colour (> 0 taken)            |
// | 2065   | 1    | `LocNurUmranden`               | locator squares outlined only                |
// | 2066   | 4    | `FarbeHintergrundGlobus`       | globe background colour                      |
// | 2070   | 1    | `FarbeHintergrundGlobusDa`     | globe background colour set                  |
// | 2071   | 1    | `DF_animiert`                  | waving flags: animated (read, not written)   |
// | 2072   | 1    | `DF_Typ`                       | flag kind                                    |
// | 2073   | 4    | `DF_Farbe`                     | flag colour                                  |
// | 2077   | 4    | `DF_RandFarbe`                 | flag border colour                           |
// | 2081   | 4    | `DF_Schriftfarbe`              | flag text colour                             |
// | 2085   | 21   | `DF_Schriftname`               | pzstring20: flag font name                   |
// | 2106   | 2    | `DF_Schriftgroesse`            | flag font size                               |
// | 2108   | 2    | `DF_breite`                    | flag width                                   |
// | 2110   | 2    | `DF_hoehe`                     | flag height                                  |
// | 2112   | 1    | `DF_anpassen`                  | flag size fitted to its text                 |
// | 2113   | 1    | `DF_schattiert`                | flag shaded                                  |
// | 2114   | 480  | `farbenphys2`                  | physical palettes 5 to 10                    |
// | 2594   | 104  | `LogSpalten`                   | logbook grid columns, copied whole           |
// | 2698   | 256  | `PfadDK`                       | pzstring255: sibling product's program folder|
// | 2954   | 4    | `websplitter2`                 | width of the left web panel                  |
// | 2958   | 4    | `websplitter3`                 | height of the upper left web panel           |
// | 2962   | 4    | `websplitter4`                 | height of the upper right web panel          |
// | 2966   | 4    | `nwebauto1` .. `nwebauto4`     | automatic web look-ups (stored as named)     |
// | 2970   | 1    | `nPrefixInteraktiv`            | interactive prefixes, inverted               |
// | 2971   | 28   | `UpdLetztUpd_` .. `UpdLetztIOTA` | seven day numbers of the last updates:     |
// |        |      |                                | Upd_, UpdBeta, Call, Prefix, Hilfe,          |
// |        |      |                                | Bildertausch, IOTA                           |
// | 2999   | 2    | `HauptWinTopNormal`            | main window position (16-bit each):          |
// | 3001   | 2    | `HauptWinLeftNormal`           |                                              |
// | 3003   | 2    | `HauptWinState`                |                                              |
// | 3005   | 2    | `HauptWinWidth`                |                                              |
// | 3007   | 2    | `HauptWinHeight`               |                                              |
// | 3009   | 24   | (reserved)                     | not touched                                  |
// | 3033   | 20   | `UpdLetztCallAendDatum`        | pzstring19                                   |
// | 3053   | 1    | `FotoKomplettEinlesen`         | read photos completely                       |
// | 3054   | 467  | `app...`                       | the mobile app's settings, not touched       |
// | 3521   | 1    | `nhttps_alle`                  | https for every request, inverted            |
// | 3522   | 1    | `updatebereitinfo`             | notice when an update is ready               |
// | 3523   | 2    | `DatenschutzNr`                | accepted privacy notice                      |
// | 3525   | 1    | `Webabfragen`                  | web look-ups allowed                         |
// | 3526   | 1    | `nNavigationskarte`            | navigation map, inverted                     |
// | 3527   | 4    | `FStatBestaetigt`              | statistics colour confirmed (> 0 taken)      |
// | 3531   | 4    | `FStatgearbeitet`              | statistics colour worked (> 0 taken)         |
// | 3535   | 4    | `Karte_FarbenNeutral_Festland_`| not touched                                  |
// | 3539   | 1    | `Karte_FarbenNeutral_Wassertransparent` |                                     |
// | 3540   | 12   | (three neutral colours)        | not touched                                  |
// | 3552   | 1    | `Karte_FarbenNeutral_Umrisse`  |                                              |
// | 3553   | 1    | `Karte_FarbenPhysis_Wassertransparent` |                                      |
// | 3554   | 1    | `Karte_FarbenPolitisch_Wassertransparent` |                                   |
// | 3555   | 1    | `Karte_FarbenDL_Wassertransparent` |                                          |
// | 3556   | 1    | `Karte_Locatorfett`            | bold locator labels                          |
// | 3557   | 1    | `Karte_Schriftgroesse`         | map font size                                |
// | 3558   | 3    | `farbenindex..Nacht`           | night palette: pol (0 = 5), phys (0 = 9),    |
// |        |      |                                | dl (0 = 5)                                   |
// | 3561   | 3    | `farbenindex..Kontrast`        | contrast palette: pol (0 = 6), phys (0 = 10),|
// |        |      |                                | dl (0 = 6)                                   |
// | 3564   | 160  | `farbenpol2`                   | political palettes 5 and 6                   |
// | 3724   | 160  | `farbendl2`                    | Germany-map palettes 5 and 6                 |
// | 3884   | 60   | `FarbeNeutral...`              | fifteen neutral-map colours: Festland,       |
// |        |      |                                | Wasser, Stadt, Ortsnamen, Loc, each bunt,    |
// |        |      |                                | Nacht, Kontrast                              |
// | 3944   | 5    | `Update_KeinNeustart` ..       | update switches: KeinNeustart,               |
// |        |      |                                | GleichUebersicht, ReleaseInfoGross,          |
// |        |      |                                | KeineCalldaten, KeineDXCCFotos               |
// | 3949   | 2    | `HauptWinTopMax`               |                                              |
// | 3951   | 2    | `HauptWinLeftMax`              |                                              |
// | 3953   | 1    | `Karte_KleineKreise`           | small circles                                |
// | 3954   | 1    | `Rechts_ExpertenmodusLogs`     | not touched                                  |
// | 3955   | 1    | `Rechts_ExpertenmodusUpdate`   | side-panel expert mode, element 11           |
// | 3956   | 1    | `Rechts_ExpertenmodusKarte`    | element 1                                    |
// | 3957   | 1    | `Rechts_ExpertenmodusHaupt`    | element 3                                    |
// | 3958   | 1    | `Rechts_ExpertenmodusQSLBibo`  | element 6                                    |
// | 3959   | 1    | `Rechts_ExpertenmodusSonst`    | element 0                                    |
// | 3960   | 1    | `Edge`                         | browser switch                               |
// | 3961   | 1    | `nKarte_ZoomSchalterAnzeigen`  | zoom buttons shown, inverted                 |
// | 3962   | 1    | `nKarte_DetailSchalterAnzeigen`| detail buttons shown, inverted               |
// | 3963   | 1    | `nKarte_KoordinatenAnzeigen`   | coordinates shown, inverted                  |
// | 3964   | 1    | `Karte_StatKreiseVoll`         | statistics circles filled                    |
// | 3965   | 1    | `Karte_StatKreiseGroesse`      | statistics circle size                       |
// | 3966   | 1    | `Rechts_MinMax`                | side panel state                             |
// | 3967   | 4    | `Update_Exeneugroesse`         | size of the staged program file              |
// | 3971   | 1294 | `dummy`                        | reserved, zero in a new row                  |
#pragma once

#include "base/TByteSatz.h"
#include "base/ToSetupKarten.h"
#include "db/TCallSuffix.h"

class TSetupMv : public TByteSatz<5265>
{
public:
    SATZ_I32(dele, 0)
    SATZ_I32(autore, 4)
    SATZ_I32(HGColor, 703)
    SATZ_I32(SchriftColor, 707)
    SATZ_I32(UeberschriftColor, 711)
    SATZ_I32(ListenColor, 715)
    SATZ_I32(ListenSchriftColor, 719)
    SATZ_I32(ProjectNr, 786)
    SATZ_U8(GrossKlein, 790)
    SATZ_I32(farbenindexpolbunt, 1431)
    SATZ_I32(farbenindexphysbunt, 1435)
    SATZ_I32(farbenindexdlbunt, 1439)
    SATZ_I32(wjpgroesse, 1763)
    SATZ_I32(wjppgroesse, 1767)
    SATZ_I32(wjpdgroesse, 1771)
    SATZ_BOOL(nflaggenindxccliste, 1775)
    SATZ_STR(eiglocator, 1776, 6)
    SATZ_BOOL(nMitSchatten, 1783)
    SATZ_BOOL(startdl, 1784)
    SATZ_BOOL(startprefix, 1785)
    SATZ_BOOL(startorte, 1786)
    SATZ_BOOL(startgrad, 1787)
    SATZ_BOOL(startloc, 1788)
    SATZ_BOOL(startitu, 1789)
    SATZ_BOOL(startcq, 1790)
    SATZ_BOOL(startlh, 1791)
    SATZ_BOOL(startphys, 1792)
    SATZ_BOOL(startpol, 1793)
    SATZ_BOOL(startstart, 1794)
    SATZ_I32(UTCDiff, 1795)
    SATZ_BOOL(startklflaggen, 1799)
    SATZ_STR(callbookpfad, 1800, 255)
    SATZ_BOOL(nstartortealle, 2056)
    SATZ_I32(FarbeLocBestaetigt, 2057)
    SATZ_I32(FarbeLocGearbeitet, 2061)
    SATZ_BOOL(LocNurUmranden, 2065)
    SATZ_I32(FarbeHintergrundGlobus, 2066)
    SATZ_U8(FarbeHintergrundGlobusDa, 2070)
    SATZ_BOOL(DF_animiert, 2071)
    SATZ_U8(DF_Typ, 2072)
    SATZ_I32(DF_Farbe, 2073)
    SATZ_I32(DF_RandFarbe, 2077)
    SATZ_I32(DF_Schriftfarbe, 2081)
    SATZ_STR(DF_Schriftname, 2085, 20)
    SATZ_I16(DF_Schriftgroesse, 2106)
    SATZ_I16(DF_breite, 2108)
    SATZ_I16(DF_hoehe, 2110)
    SATZ_BOOL(DF_anpassen, 2112)
    SATZ_BOOL(DF_schattiert, 2113)
    SATZ_BLOCK(LogSpalten, 2594, 104)
    SATZ_STR(PfadDK, 2698, 255)
    SATZ_I32(websplitter2, 2954)
    SATZ_I32(websplitter3, 2958)
    SATZ_I32(websplitter4, 2962)
    SATZ_BOOL(nwebauto1, 2966)
    SATZ_BOOL(nwebauto2, 2967)
    SATZ_BOOL(nwebauto3, 2968)
    SATZ_BOOL(nwebauto4, 2969)
    SATZ_BOOL(nPrefixInteraktiv, 2970)
    SATZ_I32(UpdLetztUpd_, 2971)
    SATZ_I32(UpdLetztUpdBeta, 2975)
    SATZ_I32(UpdLetztCall, 2979)
    SATZ_I32(UpdLetztPrefix, 2983)
    SATZ_I32(UpdLetztHilfe, 2987)
    SATZ_I32(UpdLetztBildertausch, 2991)
    SATZ_I32(UpdLetztIOTA, 2995)
    SATZ_I16(HauptWinTopNormal, 2999)
    SATZ_I16(HauptWinLeftNormal, 3001)
    SATZ_I16(HauptWinState, 3003)
    SATZ_I16(HauptWinWidth, 3005)
    SATZ_I16(HauptWinHeight, 3007)
    SATZ_STR(UpdLetztCallAendDatum, 3033, 19)
    SATZ_BOOL(FotoKomplettEinlesen, 3053)
    SATZ_BOOL(nhttps_alle, 3521)
    SATZ_BOOL(updatebereitinfo, 3522)
    SATZ_I16(DatenschutzNr, 3523)
    SATZ_BOOL(Webabfragen, 3525)
    SATZ_BOOL(nNavigationskarte, 3526)
    SATZ_I32(FStatBestaetigt, 3527)
    SATZ_I32(FStatgearbeitet, 3531)
    SATZ_BOOL(Karte_FarbenNeutral_Wassertransparent, 3539)
    SATZ_BOOL(Karte_FarbenNeutral_Umrisse, 3552)
    SATZ_BOOL(Karte_FarbenPhysis_Wassertransparent, 3553)
    SATZ_BOOL(Karte_FarbenPolitisch_Wassertransparent, 3554)
    SATZ_BOOL(Karte_FarbenDL_Wassertransparent, 3555)
    SATZ_BOOL(Karte_Locatorfett, 3556)
    SATZ_U8(Karte_Schriftgroesse, 3557)
    SATZ_U8(farbenindexpolNacht, 3558)
    SATZ_U8(farbenindexphysNacht, 3559)
    SATZ_U8(farbenindexdlNacht, 3560)
    SATZ_U8(farbenindexpolKontrast, 3561)
    SATZ_U8(farbenindexphysKontrast, 3562)
    SATZ_U8(farbenindexdlKontrast, 3563)
    SATZ_I32(FarbeNeutralFestland_bunt, 3884)
    SATZ_I32(FarbeNeutralFestland_Nacht, 3888)
    SATZ_I32(FarbeNeutralFestland_Kontrast, 3892)
    SATZ_I32(FarbeNeutralWasser_bunt, 3896)
    SATZ_I32(FarbeNeutralWasser_Nacht, 3900)
    SATZ_I32(FarbeNeutralWasser_Kontrast, 3904)
    SATZ_I32(FarbeNeutralStadt_bunt, 3908)
    SATZ_I32(FarbeNeutralStadt_Nacht, 3912)
    SATZ_I32(FarbeNeutralStadt_Kontrast, 3916)
    SATZ_I32(FarbeNeutralOrtsnamen_bunt, 3920)
    SATZ_I32(FarbeNeutralOrtsnamen_Nacht, 3924)
    SATZ_I32(FarbeNeutralOrtsnamen_Kontrast, 3928)
    SATZ_I32(FarbeNeutralLoc_bunt, 3932)
    SATZ_I32(FarbeNeutralLoc_Nacht, 3936)
    SATZ_I32(FarbeNeutralLoc_Kontrast, 3940)
    SATZ_BOOL(Update_KeinNeustart, 3944)
    SATZ_BOOL(Update_GleichUebersicht, 3945)
    SATZ_BOOL(Update_ReleaseInfoGross, 3946)
    SATZ_BOOL(Update_KeineCalldaten, 3947)
    SATZ_BOOL(Update_KeineDXCCFotos, 3948)
    SATZ_I16(HauptWinTopMax, 3949)
    SATZ_I16(HauptWinLeftMax, 3951)
    SATZ_BOOL(Karte_KleineKreise, 3953)
    SATZ_BOOL(Rechts_ExpertenmodusLogs, 3954)
    SATZ_BOOL(Rechts_ExpertenmodusUpdate, 3955)
    SATZ_BOOL(Rechts_ExpertenmodusKarte, 3956)
    SATZ_BOOL(Rechts_ExpertenmodusHaupt, 3957)
    SATZ_BOOL(Rechts_ExpertenmodusQSLBibo, 3958)
    SATZ_BOOL(Rechts_ExpertenmodusSonst, 3959)
    SATZ_BOOL(Edge, 3960)
    SATZ_BOOL(nKarte_ZoomSchalterAnzeigen, 3961)
    SATZ_BOOL(nKarte_DetailSchalterAnzeigen, 3962)
    SATZ_BOOL(nKarte_KoordinatenAnzeigen, 3963)
    SATZ_BOOL(Karte_StatKreiseVoll, 3964)
    SATZ_U8(Karte_StatKreiseGroesse, 3965)
    SATZ_U8(Rechts_MinMax, 3966)
    SATZ_I32(Update_Exeneugroesse, 3967)

    // Call-suffix rule i (0 to 8); outside that range an empty rule, and the write does nothing.
    static constexpr int CallSuffixAnzahl = 9;
    TCallSuffix CallSuffix(int i) const;
    void setCallSuffix(int i, const TCallSuffix& c);

    // Palette nr (numbered as in the settings object: political 1 to 6, physical 1 to 10, Germany
    // map 1 to 6) as its 80 stored bytes; empty for a number outside the family, and the write
    // then does nothing.
    QByteArray PaletteBytes(enumKartenFarben art, int nr) const;
    void setPaletteBytes(enumKartenFarben art, int nr, const QByteArray& bytes);
    // Offset of palette nr in the record, -1 when there is none.
    static int PaletteOffset(enumKartenFarben art, int nr);
};

static_assert(sizeof(TSetupMv) == 5265);
static_assert(std::is_trivially_copyable_v<TSetupMv>);
