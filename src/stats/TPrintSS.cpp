/*
 * Converts page margins from millimetres to printer pixels, derives the printable rectangle from
 * them and scales pictures into a rectangle; resolution, page size and drawing come from the
 * wrapped printer.
 */
#include "stats/TPrintSS.h"

#include <cmath>

TPrintSS::TPrintSS() = default;

TPrintSS& PrintSS()
{
    static TPrintSS p;
    return p;
}

int TPrintSS::konvmm2Pix(double e, bool horiz, bool absolut) const
{
    const int dpi = horiz ? drucker.getLogpixelsX() : drucker.getLogpixelsY();
    const double m = absolut ? 0.0 : (horiz ? DruckLRandmm : DruckORandmm);
    // At 600 dpi, 20 mm give 20 * 600 / 25.4 = 472.4, so 472 pixels.
    return int(std::nearbyint((e + m) * dpi / 25.4));
}

QRect TPrintSS::DruckRechteckPix() const
{
    // Right and bottom are exclusive edges, as the page width and height are.
    const int l = getLRandPix();
    const int o = getORandPix();
    const int r = getPageWidthPix() - getRRandPix();
    const int u = getPageHeightPix() - getURandPix();
    return QRect(QPoint(l, o), QPoint(r - 1, u - 1));
}

QRect TPrintSS::BildRechteck(const QRect& tr, int gw, int gh)
{
    if (gw <= 0 || gh <= 0)
        return QRect();
    const int w = tr.width();
    const int h = tr.height();
    const double sx = double(w) / gw;
    const double sy = double(h) / gh;
    // The smaller scale keeps both sides inside. A 400 x 200 picture in a 1000 x 1000 rectangle
    // has scales 2.5 and 5; 2.5 gives 1000 x 500, moved down by 250.
    const double s = sx > sy ? sy : sx;
    const int fw = int(s * gw);
    const int fh = int(s * gh);
    int left = tr.left();
    int top = tr.top();
    if (fh < h && tr.top() >= 0)
        top = tr.top() + (h - fh) / 2;
    if (fw < w && tr.left() >= 0)
        left = tr.left() + (w - fw) / 2;
    return QRect(left, top, fw, fh);
}

QRect TPrintSS::DruckeBildInRechteckPix(const QRect& tr, const QImage& tb)
{
    const QRect r = BildRechteck(tr, tb.width(), tb.height());
    if (!r.isEmpty())
        drucker.StretchDraw(r, tb);
    return r;
}
