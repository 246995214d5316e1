#include "ui/ToGridFarbregeln.h"

#include "base/ToSetupLayout.h"
#include "ui/GridFarben.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayoutThemen.h"
#include "ui/ToUiAnbindung.h"

using namespace TColors;

namespace {

const QString kGrid = QStringLiteral("Grid");

TColor sw(TColor c, const char* element) { return layoutThemen().ColorSwitch_gc(c, kGrid, QLatin1String(element)); }
TColor hell(TColor c, double p) { return grafik().GetColorProzent_gc(c, p); }
bool schlicht(const ToGridFarbregeln::Zeile& z) { return !z.current && !z.mouseover && !z.marked; }

} // namespace

void ToGridFarbregeln::SetzeGridHighlightAusSetups()
{
    const TColor hg = ToUiAnbindung::Layout().HGColorEingFenster_gc();
    GridHighlightFarbe = ColorToRGB(hg) == clWhite ? hell(RGB(0xC0, 0xC0, 0xC0), 60) : hell(hg, 30);
}

TColor ToGridFarbregeln::Highlight(const Zeile& z)
{
    TColor h = sw(GridHighlightFarbe, "ZelleHighlight");
    if (z.mouseover && !z.current && !z.marked && !z.leer) {
        // The dark start value would give a dark hover; it is lightened much further.
        if (h == RGB(0x00, 0x00, 0x80))
            h = sw(hell(RGB(0x00, 0x00, 0x80), 90), "ZelleHighlight");
        else
            h = hell(sw(h, "ZelleHighlight"), 50);
    }
    return h;
}

TColor ToGridFarbregeln::Textfarbe(const Zeile& z)
{
    const TColor c = schlicht(z) ? sw(GridSchriftFarbe, "ZelleText")
                                 : sw(grafik().GetColorSchwarzWeiss_gc(Highlight(z)), "ZelleText");
    if (c != clBlack)
        return c;
    return sw(RGB(0x11, 0x11, 0x11), z.current || z.marked ? "ZelleTextHighlight" : "ZelleText");
}

TColor ToGridFarbregeln::ZeilenHintergrund(
    int rowNr, bool LE, bool LEGridmuster, TColor LEColor, TColor LEGridColor)
{
    const bool gerade = rowNr % 2 == 0;
    if (LE) {
        if (LEGridmuster && gerade)
            return LEColor == LEGridColor ? sw(clWhite, "Zelle") : sw(hell(LEColor, 40), "Zelle");
        return sw(LEColor, "Zelle");
    }
    return gerade ? sw(GridZeilenFarbe2, "Zelle") : sw(GridZeilenFarbe, "Zelle");
}

ToGridFarbregeln::StringGridZeile ToGridFarbregeln::StringGridRow(int arow, const Zeile& z)
{
    StringGridZeile r;
    const TColor h = Highlight(z);
    const bool themes = layoutThemen().UseThemes();
    r.brush = themes ? sw(GridHighlightFarbe, "ZelleHighlight") : hell(h, -10);
    if (!z.current && !z.marked && (!z.mouseover || z.leer))
        r.brush = ZeilenHintergrund(arow);
    // Row 1 counts as filled here, so an empty first row under the mouse still gets its strip.
    const bool leerFuerVerlauf = z.leer && arow != 1;
    r.verlauf = (z.current || z.mouseover || z.marked) && !leerFuerVerlauf;
    r.verlaufOben = hell(h, 50);
    r.verlaufUnten = h;
    r.linieLinks = GridHighlightFarbe;
    r.linieUnten = schlicht(z);
    r.linieUntenFarbe = hell(GridHighlightFarbe, 40);
    r.schrift = Textfarbe(z);
    return r;
}

ToGridFarbregeln::Kopf ToGridFarbregeln::StringGridHeader(bool down)
{
    Kopf k;
    const TColor c = sw(ToUiAnbindung::Layout().HGColorEingFenster_gc(), "Header");
    k.grund = layoutThemen().UseThemes() ? c : hell(c, 50);
    if (down) {
        k.oben1 = hell(c, 60);
        k.oben2 = hell(c, 50);
        k.unten1 = hell(c, 20);
        k.unten2 = c;
    } else {
        k.oben1 = hell(c, 100);
        k.oben2 = hell(c, 90);
        k.unten1 = hell(c, 70);
        k.unten2 = hell(c, 60);
    }
    k.linie = hell(c, -10);
    k.schrift = sw(grafik().GetColorSchwarzWeiss_gc(c), "HeaderText");
    if (k.schrift == clBlack)
        k.schrift = RGB(0x11, 0x11, 0x11);
    return k;
}

ToGridFarbregeln::ZeilenFarben ToGridFarbregeln::GetColorsGridRowDB(bool current, bool mouseover,
    bool istmarkiert, int RowNr, bool LE, bool LEGridmuster, TColor LEColor, TColor, TColor LEGridColor,
    TColor rectpencolorVorher)
{
    ZeilenFarben f;
    Zeile z;
    z.current = current;
    z.mouseover = mouseover;
    z.marked = istmarkiert;
    const TColor h = Highlight(z);
    f.rectpencolor = rectpencolorVorher;
    if (!schlicht(z)) {
        f.rectbrushcolor = hell(h, 15);
        f.rectpencolor = hell(GridHighlightFarbe, -5);
        f.linepencolor = GridHighlightFarbe;
    } else {
        f.rectbrushcolor = ZeilenHintergrund(RowNr, LE, LEGridmuster, LEColor, LEGridColor);
        f.linepencolor = hell(GridHighlightFarbe, 40);
    }
    f.linepenstyle = Qt::SolidLine;
    f.fontcolor = Textfarbe(z);
    return f;
}
