// One picture of an information box: the pixels, the text font and the brush and font colours
// the builders draw with, and the rectangles of the links written into it (for the click test).
#pragma once

#include "platform/TColor.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <array>

struct TInfoBild
{
    QImage bild;
    QFont schrift;
    TColor pinsel = 0xFCFCFC;
    TColor schriftfarbe = 0;
    // The country box's links: 0 the radio-amateur information, 1 the national club's page;
    // empty when not written. In the picture's own coordinates.
    std::array<QRect, 2> links {};
    // The lines written so far, in order: what the box says, readable without its pixels.
    QStringList texte;
    // The right edge of the widest text written so far: a box narrower than that cuts it.
    int rechts = 0;
};
