// Enlarges a card thumbnail to the size its box draws it, bilinearly, with the raster engine's
// filtering. Every card of a screen is enlarged once as it decodes; the engine's general fill
// machinery and its gathered reads cost more than the filtering itself for pictures of a
// hundred-odd pixels a side, so opaque 32-bit pictures are filtered here directly, in two passes
// (rows blended, then columns) with the engine's fixed-point positions and 8-bit weights, giving
// the engine's pixels exactly. Anything else goes through the painter.
#pragma once

#include <QImage>
#include <QSize>

class TQSLBildVergroesserung
{
public:
    // Widest picture filtered directly; the engine splits wider rows into pieces of its own.
    static constexpr int MaxBreite = 2048;

    // The picture at size z (not smaller than the picture on either side): directly where
    // direkt can, else through the painter.
    static QImage vergroessere(const QImage& bild, QSize z);
    // The direct filter: false (and ziel untouched) unless bild is Format_RGB32, at least two
    // lines high, and z is larger on one side, not smaller on the other and at most MaxBreite
    // wide.
    static bool direkt(const QImage& bild, QSize z, QImage& ziel);
    // Through the painter with smooth transformation, drawn in strips.
    static QImage mitMaler(const QImage& bild, QSize z);
};
