// The map window's placement and painting rules, free of widgets so they can be checked with
// tables: where an information box and the photo pop-up go beside their anchor, which arrangement
// the switch bar takes for the room it has, the size and visibility of the overview map and its
// frame, and the soft three-ring background of the boxes laid over the map.
#pragma once

#include "photos/enumFoto.h"
#include "platform/TColor.h"
#include "refdata/ProjektionsArt.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <array>
#include <vector>

class Tmv4containerformRegeln
{
public:
    // An information box beside the anchor rectangle (x1, y1)-(x2, y2) of the map image
    // (w x h pixels): box size bw x bh, gap d, left limit l (right edge of a visible search
    // panel), s10 the scaled 10-pixel margin.
    struct Landinfo
    {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int bw = 0, bh = 0;
        int d = 0;
        int l = 10;
        int w = 0, h = 0;
        int s10 = 10;
    };
    static QPoint GetLandinfoXYEnd(const Landinfo& e);

    // The photo pop-up: the same idea with its own rules; it also keeps clear of the overview map
    // (uebersicht, the overview panel's size; empty when there is none).
    struct Fotoinfo
    {
        int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        int bw = 0, bh = 0;
        int g = 0;
        int l = 0;
        int w = 0, h = 0;
        int s10 = 10;
        QSize uebersicht;
    };
    static QPoint GetFotoinfoXYEnd(const Fotoinfo& e);

    // The switch bar: 0 when everything fits in one row, 1 to 5 for the layouts B to F.
    // g is where the map-type group ends, a the room available, w the widths of the ten option
    // switches in the order Orte, Präfix, Grd, Loc, CQ, ITU, LGT, Grayline, kl.Flaggen, Fotos.
    enum Schalter { Orte, Praefix, Grd, Loc, CQ, ITU, LGT, Grayline, Flaggen, Fotos, SchalterAnzahl };
    static int SchalterLayout(int g, int a, const std::array<int, SchalterAnzahl>& w);
    // The switches of a layout's first row, and for each switch of its second row the one it
    // stands under (-1: the switch is in the first row).
    static std::vector<int> ErsteReihe(int layout);
    static int UnterSchalter(int layout, int schalter);
    // A first-row switch's column is as wide as the wider of it and the switch under it, so
    // second-row captions never run into the next column; ReihenBreite adds up a first row so.
    static int SpaltenBreite(int layout, int schalter, const std::array<int, SchalterAnzahl>& w);
    static int ReihenBreite(int layout, const std::array<int, SchalterAnzahl>& w);
    // What the bar takes for the room a: SchalterLayout's choice, then the next narrower layout
    // while the real row (ReihenBreite) runs past a; when even the narrowest does not fit beside
    // the map-type group, the group folds into two columns (DL-Karte under Welt-Karte, physisch
    // under politisch) and ends at gGefaltet instead of g. Every switch stays on the bar so.
    struct SchalterPlan
    {
        int layout = 0;
        bool gruppeGefaltet = false;
        bool operator==(const SchalterPlan&) const = default;
    };
    static SchalterPlan SchalterPlanFuer(
        int g, int gGefaltet, int a, const std::array<int, SchalterAnzahl>& w);

    // Overview map panel size for a main map image of w x h pixels.
    static QSize UebersichtGroesse(bool dl, int w, int h);
    // The overview is shown only for the rectangular projection zoomed to at least 1.5 times the fit.
    static bool UebersichtSichtbar(float zoom, float minZoom, enumProjektionsArt projektion);
    // The frame of the visible part on an overview picture of wo x ho pixels, for a main image of
    // w x h, a map of aw x ah pixels at the current zoom and the zoom offsets; empty when aw or ah
    // is not positive.
    static QRect UebersichtRahmen(int wo, int ho, int w, int h, float aw, float ah, int offx, int offy);
    // The overview picture with its frame: white of alpha 100 blended in, framed opaque in rand.
    static QImage UebersichtMitRahmen(const QImage& uebersicht, const QRect& rahmen, TColor rand);

    // A box background of size groesse whose top-left corner lies at pos of the map picture:
    // three rings from the map colours under it darkened by 7, 15 and 20 per cent, white inside;
    // outside the map picture the colour untergrund stands in. nurWeiss paints it all white.
    // The font a place name is measured with when it is picked up from the map: kind was,
    // size value groesse, zoom factor z, level zoomStufe (kinds 5 and 6 size by it); skal scales
    // a point size to the screen. The caption may change (capitals, letters spaced apart).
    struct OrtSchrift
    {
        QFont schrift;
        QString text;
    };
    static OrtSchrift WeltOrtSchrift(
        const QString& caption, uint8_t was, float groesse, double z, int zoomStufe, int (*skal)(int));
    static OrtSchrift DLOrtSchrift(const QString& caption, float groesse, double z, int (*skal)(int));
    // Whether the point (x, y) of the whole globe picture (W x H pixels) lies on its disc.
    static bool AufGlobusScheibe(double x, double y, double W, double H);
    // A world place takes part in the pick-up at zoom z (maxZoom the zoom limit).
    static bool WeltOrtNimmtTeil(
        const QString& caption, int zoomStufe, float groesse, double z, double maxZoom);
    // A German place takes part at zoom z, aktZoom the zoom in per cent of the full map.
    static bool DLOrtNimmtTeil(const QString& caption, int zoomStufe, double z, double aktZoom);

    // A photo marker's entry: "B;" (one picture) or "O;" (several) and references joined by
    // ";": "A:", "Q:", "O:" with a picture number, "V:" with a folder picture's remark.
    struct FotoReferenz
    {
        enumFoto art = eADIFFoto;
        // The picture number, or for "V" the text to look up.
        QString schluessel;
        bool alsText = false;
    };
    static FotoReferenz FotoReferenzVon(const QString& referenz);
    // The references of an entry in order; the first one is what an enlarged marker shows.
    static QStringList FotoReferenzen(const QString& eintrag);
    // Lines of the photo information box for a list of n pictures.
    static int FotoBoxZeilen(int n);
    // The picture stores a ticked entry of the photo-folder list stands for, found by the words
    // in its text (several may apply), in the order they are walked: the kind, the folder of
    // folder pictures, whether the thumbnails show while they are placed (else when the store is
    // done), and after how many new thumbnails the map is updated.
    struct FotoOrdnerQuelle
    {
        enumFoto art = eADIFFoto;
        QString ordner;
        bool sichtbar = false;
        int updateJe = 1;
        bool operator==(const FotoOrdnerQuelle&) const = default;
    };
    static std::vector<FotoOrdnerQuelle> FotoOrdnerQuellen(
        const QString& eintrag, const QString& qslOrdner, const QString& opOrdner);

    static QImage SchattenBild(
        const QImage& karte, QPoint pos, QSize groesse, TColor untergrund, bool nurWeiss);
    // The map pixels a box's shaded background is made from (its three outer rings), in a fixed
    // order; pixels beside the map count as 0. Equal lists give the same background, so a redraw
    // that leaves the map under a box's rings alone need not shade it again.
    static void SchattenQuelle(const QImage& karte, QPoint pos, QSize groesse, std::vector<QRgb>& ring);
};
