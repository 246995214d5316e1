// Which platform style is active, whether style colours replace the layout colours, which colour
// scheme is in force, and a few fixed colours for grids and control lists. In this program the
// scheme is always the standard one and the style always the system style, so ColorSwitch_gc
// hands every colour back unchanged; the interface stays because every painter passes through it.
#pragma once

#include "base/enumFarbschema.h"
#include "platform/TColor.h"

#include <QString>
#include <cstdint>

class ToLayoutThemen
{
public:
    // Only reached with the newer-style layout; the result equals not running it.
    void InitThemes();
    // Called when the main window closes; does nothing.
    void ResetThemes() { }
    enumFarbschema Farbschema() const;
    // True while a custom style of the program's own is active.
    bool UseThemes() const;
    bool UseEditThemes() const;

    TColor ColorSwitch_gc(TColor colour, int styleColorId) const;
    TColor ColorSwitch_gc(TColor colour, const QString& area, const QString& element) const;

    TColor DK7GridFooterpanelColor() const;
    TColor DK7GridCaptionpanelColor() const;
    // Alternate row colour of a list whose rows have the colour col.
    TColor GridWechselfarbe(TColor col, bool pic) const;
    // Brush, pen and font colour of a normal, the current and a flagged control-list row.
    void GetControllistColor(TColor& brush, TColor& pen, TColor& font, TColor& brushAktuell, TColor& penAktuell,
        TColor& fontAktuell, TColor& brushMarkiert, TColor& penMarkiert, TColor& fontMarkiert) const;

    // The platform style in force; "Windows" from the start, and nothing in this program changes it.
    const QString& AktiverStil() const { return m_stil; }
    void SetzeAktivenStil(const QString& name) { m_stil = name; }

private:
    QString m_stil = QStringLiteral("Windows");
};

ToLayoutThemen& layoutThemen();
