// Colour and canvas service: percentage lightening and darkening, the black-or-white contrast
// choice, HLS shading, mixing, gradients, blur, semi-transparent fills and thin drawing wrappers.
// It holds no state; everybody reaches the one object through grafik().
#pragma once

#include "platform/TColor.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cstdint>

class QWidget;

// 32-bit colour with alpha: 0xAARRGGBB.
using TColor32 = uint32_t;

// The four bytes blue, green, red, reserved, in that order.
struct TRGBQUAD
{
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;
};

// Gradient styles and directions, numbered as the stored values are.
enum class TGradientStyle : int {
    gsCornerTopLeft = 0,
    gsCornerTopRight = 1,
    gsCornerBottomRight = 2,
    gsCornerBottomLeft = 3,
    gsDiagonalRising = 4,
    gsDiagonalFalling = 5,
    gsEllipse = 6,
    gsHorizontal = 7,
    gsPyramid = 8,
    gsVertical = 9,
};
enum class TGradientDirection : int { gdDownRight = 0, gdUpLeft = 1 };

class ToGrafik
{
public:
    // col moved towards white (Prozent ≥ 0) or black (Prozent < 0); system colours resolved first.
    TColor GetColorProzent_gc(TColor col, double Prozent) const;
    TColor GetColorProzent_tc(TColor col, double Prozent) const;
    // col1 moved towards col2 by Prozent; a negative Prozent also darkens by col1's own channel.
    TColor GetColor2C(TColor col1, TColor col2, double Prozent) const;
    // White or black, whichever reads on col.
    TColor GetColorSchwarzWeiss_gc(TColor col) const;
    // The contrast colour of a widget's background colour.
    TColor GetColorSchwarzWeiss_gc(const QWidget* tp) const;
    // Channels scaled by faktor (with a fixed table of darker partners at exactly 0.5).
    TColor GetSchatten_tc(TColor col, double faktor) const;
    // Lightness scaled by faktor in HLS space.
    TColor GetSchattenHSL(TColor col, double faktor) const;
    TColor32 GetSchatten32(TColor32 col32, double faktor) const;
    // A fraction of the way from start to end, per channel.
    TColor Mixcolor_gc(TColor StartColor, TColor EndColor, double step) const;
    TColor MixColorHSL(TColor c1, TColor c2, double blend) const;

    TColor RGBQuad2Color(TRGBQUAD q) const;
    TRGBQUAD Color2RGBQuad(TColor c) const;
    TColor Color2AlphaColor(TColor c) const { return c; }
    TColor AlphaColor2Color(TColor c) const { return c; }

    // Gradient over (x1, y1) .. (x2, y2) from FStartColor to FEndcolor.
    void ZeichneVerlauf(QPainter& canvas, TColor FStartColor, TColor FEndcolor, int x1, int y1, int x2, int y2,
        TGradientStyle FStyle, TGradientDirection FDirection, int Fstepwidth) const;
    // Triangular-kernel blur in place (radius limited to 1..99).
    void BmpGBlur(QImage& Bmp, double radius) const;
    // aColor blended over aRect (right and bottom included) with constant alpha aIntensity.
    void RectTransparent(QPainter& aCanvas, const QRect& aRect, TColor aColor, uint8_t aIntensity) const;
    // Smooth stretch copy of Src (0, 0, oldwidth, oldheight) onto Dest (0, 0, newwidth, newheight).
    void ScaleImage(const QImage& Src, QPainter& Dest, int oldwidth, int oldheight, int newwidth,
        int newheight) const;

    // Canvas wrappers: set the colour, then draw.
    void TextOut_gc(QPainter& canvas, int x, int y, const QString& text, TColor col) const;
    void TextRect_gc(QPainter& canvas, const QRect& ARect, int x, int y, const QString& text, TColor col) const;
    void Line_gc(QPainter& canvas, int x1, int y1, int x2, int y2, TColor col) const;
    void Ellipse_gc(QPainter& canvas, int x1, int y1, int x2, int y2, TColor pen, TColor fillcol, bool umriss,
        bool fill) const;
    void Rectangle_gc(QPainter& canvas, int x1, int y1, int x2, int y2, TColor pen, TColor fillcol, bool umriss,
        bool fill) const;
    void Rectangle_gc(QPainter& canvas, const QRect& r, TColor pen, TColor fillcol, bool umriss, bool fill) const;
    void Polygon_gc(QPainter& canvas, const QPoint* points, int count, TColor pen, TColor fillcol, bool umriss,
        bool fill) const;
};

ToGrafik& grafik();
