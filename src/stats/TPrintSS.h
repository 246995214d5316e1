// The page model the program prints through: page margins in millimetres and their printer
// pixels, the printable page, the print job and dialog, and a picture fitted into a rectangle of
// the page. One global instance, PrintSS().
//
// Printing the map:
//
//     if (PrintSS().DoPrintDialog() && PrintSS().BegindocPrim(QString())) {
//         PrintSS().DruckeBildInRechteckPix(PrintSS().DruckRechteckPix(), karte);
//         PrintSS().Enddoc();
//     }
#pragma once

#include "base/Tssobject.h"
#include "stats/TPrinterSS.h"

#include <QImage>
#include <QRect>

class TPrintSS : public Tssobject
{
public:
    TPrintSS();

    // (e + margin) millimetres in printer pixels, rounded half to even; horiz picks the x
    // resolution and the left margin, else the y resolution and the top margin; absolut leaves
    // the margin out. A printer that reports no resolution gives 0.
    int konvmm2Pix(double e, bool horiz, bool absolut) const;
    int getLRandPix() const { return konvmm2Pix(DruckLRandmm, true, true); }
    int getRRandPix() const { return konvmm2Pix(DruckRRandmm, true, true); }
    int getORandPix() const { return konvmm2Pix(DruckORandmm, false, true); }
    int getURandPix() const { return konvmm2Pix(DruckURandmm, false, true); }
    int getPageWidthPix() const { return drucker.getPageWidth(); }
    int getPageHeightPix() const { return drucker.getPageHeight(); }
    // The page inside its four margins, in printer pixels.
    QRect DruckRechteckPix() const;

    bool BegindocPrim(const QString& titel) { return drucker.BegindocPrim(titel); }
    void Enddoc() { drucker.Enddoc(); }
    bool DoPrintDialog() { return drucker.DoPrintDialog(); }
    // Draws the picture as large as fits into tr, keeping its aspect ratio, centred along the
    // axis with room to spare; gives the rectangle drawn into (empty for an empty picture).
    QRect DruckeBildInRechteckPix(const QRect& tr, const QImage& tb);
    // The same rule alone, for a picture of gw x gh pixels.
    static QRect BildRechteck(const QRect& tr, int gw, int gh);

    double DruckLRandmm = 20, DruckRRandmm = 20, DruckORandmm = 25, DruckURandmm = 20;

private:
    TPrinterSS drucker;
};

TPrintSS& PrintSS();
