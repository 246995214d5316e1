// Text on a map picture as the layers write it: the top-left corner at a pixel, fonts by their
// Windows names through the one substitution table, sizes in points.
#pragma once

#include "platform/TColor.h"

#include <QFont>
#include <QPainter>
#include <QString>

class TKarteText
{
public:
    static QFont Schrift(const QString& name, int groesse, bool fett = false, bool kursiv = false);
    // Writes t with its top-left corner at (x, y), without background.
    static void Schreibe(QPainter& p, const QFont& f, TColor farbe, int x, int y, const QString& t);
    static int Breite(const QFont& f, const QString& t);
    static int Hoehe(const QFont& f);
};
