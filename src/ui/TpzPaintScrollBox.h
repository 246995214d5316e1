// A scroll box whose background is painted with a paint pattern of the theme background painter
// (plain colour when the painter has none for it).
#pragma once

#include "platform/TColor.h"
#include "ui/enumPaintPanelMuster.h"

#include <QScrollArea>

class TpzPaintScrollBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit TpzPaintScrollBox(QWidget* owner = nullptr);

    enumPaintPanelMuster Muster() const { return m_muster; }
    void SetMuster(enumPaintPanelMuster m);
    // The fill where no pattern paints.
    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    enumThemaMusterID ThemaMusterID = eThemaMusterIDNone;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    enumPaintPanelMuster m_muster = ePaintPNone;
    TColor m_color;
};
