// The picture of background and base map (political or physical world) as the last pass drew
// it, with everything it was drawn from. The quick pass and the full pass of a frame draw the
// same base map, and so does every frame whose view, size, palettes and data are unchanged: a
// pass whose inputs match copies the kept picture instead of drawing the world again.
#pragma once

#include "map/TColorArray.h"
#include "map/TKarteAnsicht.h"
#include "map/TKartePinsel.h"
#include "refdata/enumKarteZeichneModus.h"
#include "ui/enumPaintPanelMuster.h"

#include <QImage>
#include <cstdint>

class TKarteGrundbild
{
public:
    // Everything the background and the base map depend on.
    struct Schluessel
    {
        TKarteAnsicht ansicht;
        int breite = 0, hoehe = 0;
        uint64_t datenstand = 0;
        TColorArray phys {}, dl {}, pol {};
        int indexPhys = 0, indexDL = 0, indexPol = 0;
        TColor untergrund = 0, rundum = 0;
        bool physis = false, politisch = false, moving = false, schatten = false, sattransparent = false;
        bool kartenfenster = false, neutralUmrisse = false;
        TColor neutralFestland = 0, neutralStadt = 0;
        enumKarteZeichneModus modus = eKarteZeichneModusNormal;
        enumPaintPanelMuster muster = ePaintPNone;
        int32_t aktAdif = 0;
        float minAufloesung = 0;

        bool operator==(const Schluessel&) const = default;
    };

    // Copies the kept picture into bild and sets the painter as the drawing left it; false
    // (bild untouched) when nothing is kept for these inputs.
    bool nimm(const Schluessel& s, QImage& bild, TKartePinsel& pinsel) const;
    // Keeps a copy of bild and of the painter's state as drawn from s.
    void merke(const Schluessel& s, const QImage& bild, const TKartePinsel& pinsel);
    // Forgets the kept picture (its memory too).
    void vergiss();
    bool gueltig() const { return m_gueltig; }

    // The same base map after the colour-band smoothing, which depends only on the base map,
    // the inputs above and the zoom limit. Kept beside the base map and forgotten with it.
    bool nimmGeglaettet(const Schluessel& s, double zoomGrenze, QImage& bild) const;
    void merkeGeglaettet(const Schluessel& s, double zoomGrenze, const QImage& bild);
    // The same written in place: room shaped like form for the smoothed picture of s (nullptr
    // when no base map of s is kept), which counts once geglaettetFertig() says it is whole.
    uchar* geglaettetPlatz(const Schluessel& s, const QImage& form);
    void geglaettetFertig(double zoomGrenze);

private:
    Schluessel m_schluessel;
    QImage m_bild;
    TKartePinsel::Zustand m_pinsel;
    bool m_gueltig = false;
    QImage m_geglaettet;
    double m_zoomGrenze = 0;
    bool m_geglaettetGueltig = false;
    bool m_geglaettetPlatz = false; // handed out by geglaettetPlatz(), not yet whole
};
