// The world's point lists turned into image pixels, kept from pass to pass and frame to frame
// while the view, the picture size, the selection and the map data stay the same: projecting
// millions of points costs more than filling the areas. Each list holds its outline and, when
// shadows were asked for, right behind it the shifted copy going back, so the area and its
// shadow share one run of pixels.
#pragma once

#include "map/TKarteAnsicht.h"

#include <QPoint>
#include <cstddef>
#include <cstdint>
#include <vector>

class TKarteWeltPixel
{
public:
    // Everything the selection of lists and their pixels depend on.
    struct Schluessel
    {
        TKarteAnsicht ansicht;
        int breite = 0, hoehe = 0;
        float aw = 0, ah = 0, mx = 0, my = 0;
        int zeichenmodus = 0;
        uint64_t datenStand = 0;
        bool operator==(const Schluessel& o) const;
    };
    // One list: its outline is pixel()[0 .. anzahl), its shadow pixel()[0 .. anzahl +
    // schattenAnzahl).
    struct Liste
    {
        size_t anfang = 0;
        int anzahl = 0;
        int schattenAnzahl = 0;
        int32_t adif = 0;
        int32_t nummer = 0;
        float minx = 0, miny = 0, maxx = 0, maxy = 0;
    };

    // Whether the kept lists were completed for this key (with shadows when asked for).
    bool passt(const Schluessel& s, bool schatten) const
    {
        return fertig && schluessel == s && (mitSchatten || !schatten);
    }
    // Empties the lists for a new key; they count only after abschliessen().
    void beginne(const Schluessel& s, bool schatten);
    bool schatten() const { return mitSchatten; }
    // Adds a list of the given box; its outline pixels and then its shadow pixels are appended
    // with setze() before the next one.
    void neueListe(int32_t adif, int32_t nummer, float minx, float miny, float maxx, float maxy);
    // Appends a pixel to the current list's outline (or, with schatten, to its shadow) unless
    // it repeats the one before.
    void setze(int x, int y, bool schatten)
    {
        Liste& l = listen[listen.size() - 1];
        if (punkte.size() == l.anfang || x != letzter.x() || y != letzter.y()) {
            letzter = QPoint(x, y);
            punkte.push_back(letzter);
            ++(schatten ? l.schattenAnzahl : l.anzahl);
        }
    }
    void abschliessen() { fertig = true; }
    // Forgets the lists (an interrupted pass).
    void verwerfe() { fertig = false; }

    const std::vector<Liste>& alle() const { return listen; }
    const QPoint* pixel(const Liste& l) const { return punkte.data() + l.anfang; }

private:
    Schluessel schluessel;
    bool fertig = false;
    bool mitSchatten = false;
    std::vector<Liste> listen;
    std::vector<QPoint> punkte;
    QPoint letzter;
};
