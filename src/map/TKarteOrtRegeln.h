// Which places appear at a zoom and how large their markers are: the rules of the place
// layers, apart from the drawing, so they can be checked on their own.
#pragma once

#include <QString>

class TKarteOrtRegeln
{
public:
    // A zoom threshold on the screen's scale (logical pixels: the value itself, to 1/100).
    static double SkalZoom(double t);
    // A world place of level zoomStufe (0..199) shows at zoom z.
    static bool WeltSichtbar(int zoomStufe, double z, float fontSkal);
    // Size class of a world place from its size value, and its marker radius at zoom zf.
    static double Klasse(float groesse);
    static int Radius(float groesse, double zf);
    // A German place of level zoomStufe (0 read as 8) shows at zoom z and relative zoom A.
    static bool DLSichtbar(const QString& name, int zoomStufe, double A, double z, bool startOrtealle);
    // One of the cities the smallest scale of the Germany map keeps.
    static bool DLGrossstadt(const QString& name);
    // One blank after every character, the last one included.
    static QString Gesperrt(const QString& s);
};
