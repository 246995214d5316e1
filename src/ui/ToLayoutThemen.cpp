/*
 * Answers which style and colour scheme apply and derives panel and list colours. The scheme is
 * read from the layout settings on each call, while the style is the one name kept in the shared
 * instance. UseEditThemes builds on UseThemes, and the fixed DK7 colours pass through
 * ColorSwitch_gc. Where a shade must suit its background, the black-or-white answer of grafik()
 * picks the branch.
 */
#include "ui/ToLayoutThemen.h"

#include "base/ToSetupLayout.h"
#include "ui/ToGrafik.h"
#include "ui/ToGridFarbregeln.h"
#include "ui/ToUiAnbindung.h"

using namespace TColors;

ToLayoutThemen& layoutThemen()
{
    static ToLayoutThemen instance;
    return instance;
}

void ToLayoutThemen::InitThemes()
{
    ToUiAnbindung::SQLMonitor(QStringLiteral("ToLayoutBasis.InitThemes in"));
    const enumFarbschema f = Farbschema();
    // Only these three schemes force the style back to "Windows"; under another scheme the stored
    // name stays.
    if ((f == eFarbschemaStd || f == eFarbschemaBuntDK5 || f == eFarbschemaBuntDK7) && m_stil != "Windows")
        m_stil = QStringLiteral("Windows");
    ToUiAnbindung::SQLMonitor(QStringLiteral("ToLayoutBasis.InitThemes out"));
}

enumFarbschema ToLayoutThemen::Farbschema() const
{
    return enumFarbschema(ToUiAnbindung::Layout().FarbschemaIntern());
}

bool ToLayoutThemen::UseThemes() const
{
    return !m_stil.isEmpty() && m_stil != "Windows" && m_stil != "DK7";
}

bool ToLayoutThemen::UseEditThemes() const
{
    // A white input panel gives true even without a custom style.
    return UseThemes() || ToUiAnbindung::Layout().EingPanelColor_gc() == clWhite;
}

TColor ToLayoutThemen::ColorSwitch_gc(TColor colour, int) const
{
    // No style of the program's own is ever active, so no style colour replaces the layout's.
    return colour;
}

TColor ToLayoutThemen::ColorSwitch_gc(TColor colour, const QString&, const QString&) const
{
    return colour;
}

TColor ToLayoutThemen::DK7GridFooterpanelColor() const
{
    return ColorSwitch_gc(RGB(0x57, 0x56, 0x56), QStringLiteral("Panel"), QStringLiteral("Hintergrund"));
}

TColor ToLayoutThemen::DK7GridCaptionpanelColor() const
{
    const TColor c = RGB(0x0C, 0x78, 0xC9);
    if (grafik().GetColorSchwarzWeiss_gc(c) == clWhite)
        return ColorSwitch_gc(c, QStringLiteral("Panel"), QStringLiteral("Hintergrund"));
    return grafik().GetColorProzent_tc(c, -15);
}

// White and black have branches of their own and must be tested first, or the general rule would
// take them. For other colours the black-or-white answer decides: white gives -30 percent, black
// gives 70 with pic and 80 without.
TColor ToLayoutThemen::GridWechselfarbe(TColor col, bool pic) const
{
    const ToGrafik& g = grafik();
    if (col == clWhite)
        return g.GetSchattenHSL(col, pic ? 0.95 : 0.93);
    if (col == clBlack)
        return pic ? g.GetSchattenHSL(0, 1.05) : g.GetColorProzent_gc(0, 30);
    if (g.GetColorSchwarzWeiss_gc(col) == clWhite)
        return g.GetColorProzent_gc(col, -30);
    return g.GetColorProzent_gc(col, pic ? 70 : 80);
}

// The three rows come from the same grid rule and differ only in the first flag (current) and the
// third (flagged), so control lists follow the grid's colours.
void ToLayoutThemen::GetControllistColor(TColor& brush, TColor& pen, TColor& font, TColor& brushAktuell,
    TColor& penAktuell, TColor& fontAktuell, TColor& brushMarkiert, TColor& penMarkiert,
    TColor& fontMarkiert) const
{
    ToGridFarbregeln::ZeilenFarben normal = ToGridFarbregeln::GetColorsGridRowDB(false, false, false, 1);
    ToGridFarbregeln::ZeilenFarben aktuell = ToGridFarbregeln::GetColorsGridRowDB(true, false, false, 1);
    ToGridFarbregeln::ZeilenFarben markiert = ToGridFarbregeln::GetColorsGridRowDB(false, false, true, 1);
    brush = normal.rectbrushcolor;
    pen = normal.rectpencolor;
    font = normal.fontcolor;
    brushAktuell = aktuell.rectbrushcolor;
    penAktuell = aktuell.rectpencolor;
    fontAktuell = aktuell.fontcolor;
    brushMarkiert = markiert.rectbrushcolor;
    penMarkiert = markiert.rectpencolor;
    fontMarkiert = markiert.fontcolor;
    const ToGrafik& g = grafik();
    // The current row's brush is derived from the flagged row's brush, by -60 or 50 percent
    // depending on contrast; its pen and font stay those of the current grid row.
    brushAktuell = g.GetColorSchwarzWeiss_gc(brushMarkiert) == clWhite ? g.GetColorProzent_gc(brushMarkiert, -60)
                                                                      : g.GetColorProzent_gc(brushMarkiert, 50);
}
