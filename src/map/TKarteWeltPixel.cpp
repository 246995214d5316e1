#include "map/TKarteWeltPixel.h"

bool TKarteWeltPixel::Schluessel::operator==(const Schluessel& o) const
{
    const TKarteAnsicht &a = ansicht, &b = o.ansicht;
    return a.rectglobaz == b.rectglobaz && a.czeichneDL == b.czeichneDL && a.d_zoomfaktor == b.d_zoomfaktor
        && a.i_zoomoffsetx == b.i_zoomoffsetx && a.i_zoomoffsety == b.i_zoomoffsety
        && a.d_globusxmitte == b.d_globusxmitte && a.d_globusymitte == b.d_globusymitte
        && a.EigLaenge == b.EigLaenge && a.EigBreite == b.EigBreite
        && a.KarteImageRect == b.KarteImageRect && breite == o.breite && hoehe == o.hoehe
        && aw == o.aw && ah == o.ah && mx == o.mx && my == o.my && zeichenmodus == o.zeichenmodus
        && datenStand == o.datenStand;
}

void TKarteWeltPixel::beginne(const Schluessel& s, bool schatten)
{
    schluessel = s;
    fertig = false;
    mitSchatten = schatten;
    listen.clear();
    // The pixel buffer keeps its capacity: a whole world is millions of pixels, and a fresh
    // buffer each time costs more in page faults and regrowth than the projection.
    punkte.clear();
}

void TKarteWeltPixel::neueListe(int32_t adif, int32_t nummer, float minx, float miny, float maxx, float maxy)
{
    listen.push_back({ punkte.size(), 0, 0, adif, nummer, minx, miny, maxx, maxy });
}
