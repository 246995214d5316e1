// The colour rules of grid rows and header cells in the common look: alternating light rows,
// the highlight of the current, hovered and marked rows, text and line colours. Pure functions
// over the program-wide grid colours; the grid delegate and the list painters paint with them.
#pragma once

#include "platform/TColor.h"

#include <Qt>

class ToGridFarbregeln
{
public:
    // The state of one row as the painters see it.
    struct Zeile
    {
        bool current = false;
        bool mouseover = false;
        bool marked = false;
        bool leer = false; // string grid only: every cell of the row is empty
    };

    // Sets the program-wide highlight base from the layout's input-window background once the
    // settings are read: that colour lightened by 30 %, or #C0C0C0 lightened by 60 % when it is white.
    static void SetzeGridHighlightAusSetups();

    // Highlight colour h of a row (hovered rows get a lighter one).
    static TColor Highlight(const Zeile& z);
    // Text colour of a row; black becomes #111111.
    static TColor Textfarbe(const Zeile& z);
    // Background of a plain row by its number (odd #FFFFEF, even #FFFFFF), or the list's own colours.
    static TColor ZeilenHintergrund(int rowNr, bool LE = false, bool LEGridmuster = false, TColor LEColor = 0,
        TColor LEGridColor = 0);

    // What a string-grid data cell paints.
    struct StringGridZeile
    {
        TColor brush = 0;         // background fill
        bool verlauf = false;     // gradient strip wanted
        TColor verlaufOben = 0;   // gradient top colour
        TColor verlaufUnten = 0;  // gradient bottom colour
        TColor linieLinks = 0;    // line at the left edge
        bool linieUnten = false;  // plain rows: line above the bottom edge
        TColor linieUntenFarbe = 0;
        TColor schrift = 0;
    };
    static StringGridZeile StringGridRow(int arow, const Zeile& z);

    // What a header cell paints.
    struct Kopf
    {
        TColor grund = 0;                    // fill behind the strip
        TColor oben1 = 0, oben2 = 0;         // upper gradient
        TColor unten1 = 0, unten2 = 0;       // lower gradient
        TColor linie = 0;                    // line under the cell
        TColor schrift = 0;
    };
    static Kopf StringGridHeader(bool down);
    static constexpr int KopfHoehe = 24;

    // The colours of one list row without painting.
    struct ZeilenFarben
    {
        TColor rectbrushcolor = 0;
        TColor rectpencolor = 0;
        TColor linepencolor = 0;
        TColor fontcolor = 0;
        Qt::PenStyle linepenstyle = Qt::SolidLine;
    };
    static ZeilenFarben GetColorsGridRowDB(bool current, bool mouseover, bool istmarkiert, int RowNr,
        bool LE = false, bool LEGridmuster = false, TColor LEColor = 0, TColor LEColor2 = 0,
        TColor LEGridColor = 0, TColor rectpencolorVorher = 0);
};
