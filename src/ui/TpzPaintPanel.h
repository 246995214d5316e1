// A program panel with a paint pattern: page patterns copy their part of the main window's page
// background (so nested panels show one seamless page), rounded patterns draw filled rounded
// rectangles with a frame and caption; with no pattern of the painter's it paints as own panel.
#pragma once

#include "ui/TpzMousePanel.h"
#include "ui/enumFarbNr.h"
#include "ui/enumPaintPanelMuster.h"

#include <functional>

class TpzPaintPanel : public TpzMousePanel
{
    Q_OBJECT
public:
    explicit TpzPaintPanel(QWidget* owner = nullptr);

    enumPaintPanelMuster Muster() const { return fMuster; }
    // Stores the pattern and repaints (double-buffered).
    void SetMuster(enumPaintPanelMuster m);
    void SetMusterPrim(enumPaintPanelMuster m) { fMuster = m; }
    void SetListItemAktivFarbe(enumFarbNr FarbNr, bool keinschalter);
    // The id changes only with the newer-style layout; no effect here.
    void SetThemaMusterID(enumThemaMusterID id, bool MitPaint) { Q_UNUSED(id); Q_UNUSED(MitPaint); }
    // Repaints at once, then reports it.
    void ZeichneNeu();

    void ZeichnePanel(QPainter& p) override;

    std::function<void()> OnPaint;
    std::function<void(TpzPaintPanel*)> OnZeichneNeu;
    enumThemaMusterID ThemaMusterID = eThemaMusterIDNone;
    // Forces a rebuild of the page background at the next paint.
    bool forcewechsel = false;
    enumFarbNr ListItemAktivFarbNr = eFarbNrNone;
    bool ListItemAktivFarbNrKeinSchalter = false;
    // Fill only, no rounded frame.
    bool RundungOhneRahmen = false;

private:
    enumPaintPanelMuster fMuster = ePaintPNone;
};
