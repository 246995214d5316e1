// A cached gradient strip two pixels wide, keyed by its base colour and its height; header and
// row painting stretch it into every highlighted cell and rebuild it only when the key changes.
#pragma once

#include "platform/TColor.h"

#include <QImage>
#include <functional>

class QPainter;

class TpzVerlaufStreifen
{
public:
    // The strip for (farbe, hoehe); zeichne paints it when it has to be rebuilt.
    const QImage& Hole(TColor farbe, int hoehe, const std::function<void(QPainter&, int hoehe)>& zeichne);
    // How often the strip was rebuilt (the cache is meant to keep this low).
    int Neuaufbauten() const { return m_neuaufbauten; }

private:
    QImage m_bild;
    TColor m_farbe = 0;
    int m_hoehe = -1;
    int m_neuaufbauten = 0;
};
