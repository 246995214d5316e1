// Drawing with the classic canvas's pixel rules on a QPainter: filled and framed rectangles
// leave out their right and bottom edge, and a line leaves out its end point. Used wherever
// the pixels matter (grid cells, gradient strips, panel frames).
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>

class TpzGdi
{
public:
    // Fills (l, t) .. (r − 1, b − 1).
    static void FillRect(QPainter& p, int l, int t, int r, int b, const QColor& c);
    // Frame of (l, t) .. (r − 1, b − 1) in the pen colour, filled with the brush colour when given.
    static void Rectangle(QPainter& p, int l, int t, int r, int b, const QColor& pen, const QColor* brush);
    // Line from (x1, y1) towards (x2, y2), the end point itself not set.
    static void Line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c);
    // A widget's picture at (0, 0), drawn where the paint event asks for it. The same pixels as
    // drawImage over the whole region; see the definition for why it goes rectangle by rectangle.
    static void Bild(QPainter& p, const QRegion& bereich, const QImage& bild);
};
