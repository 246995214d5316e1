// The theme background painter: keeps the page-background bitmaps on the main window, built
// once per change, and copies into each painted panel the part that lies under it; draws the
// rounded list-entry and area patterns.
#pragma once

#include "platform/TColor.h"
#include "ui/enumPaintPanelMuster.h"

#include <QPointer>
#include <QRect>

class QPainter;
class QWidget;
class TpzForm;

class TpzPaintFkt
{
public:
    // The main window and its background panel that fills its client area (the reference of
    // page-background coordinates).
    void SetHauptWin(TpzForm* hw, QWidget* pFormUG);
    TpzForm* HWin() const;

    // Paints the pattern into the canvas; false when the pattern is none of the painter's, so
    // that the caller paints itself.
    bool Paint(enumPaintPanelMuster Muster, enumThemaMusterID ThemaMusterID, QWidget* tw, QPainter& twcanvas,
        const QRect* destausschnitt = nullptr, int destverschiebungx = 0, int destverschiebungy = 0);
    // Area patterns of their own are not drawn in this program.
    void PaintThemaMuster() { }

    // Keeps the three page bitmaps current for a top-level page panel.
    void ZeichneSeitenbildNeu(QWidget* control, enumPaintPanelMuster muster, enumThemaMusterID id, bool hauptwin);
    // The rounded patterns (list entries, areas, rounded page panels).
    void ZeichneAbgerundet(QWidget* control, QPainter& p, enumPaintPanelMuster muster);

    // The classic background grey (pictures for it are not shipped; it paints as a plain colour).
    TColor OrigHintergrund_gc = TColors::RGB(0xBB, 0xBD, 0xBE);
    // How often each page bitmap was built (S, L, LL).
    int AufbauS = 0, AufbauL = 0, AufbauLL = 0;

private:
    bool GehoertZumHauptfenster(QWidget* tw) const;

    QPointer<TpzForm> m_hwin;
    QPointer<QWidget> m_pFormUG;
};

TpzPaintFkt& paintFkt();
