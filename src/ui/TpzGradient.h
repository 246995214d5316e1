// A gradient panel: fills itself from a start to an end colour in one of the gradient styles of
// the colour service. It stands where the forms place a gradient band (title strips, the thin
// line above a bottom button bar); with equal colours it is a flat band.
#pragma once

#include "platform/TColor.h"
#include "ui/ToGrafik.h"

#include <QImage>
#include <QWidget>

class TpzGradient : public QWidget
{
    Q_OBJECT
public:
    explicit TpzGradient(QWidget* parent = nullptr);

    TColor StartColor() const { return m_start; }
    TColor EndColor() const { return m_ende; }
    void SetStartColor(TColor c);
    void SetEndColor(TColor c);
    TGradientStyle Style() const { return m_style; }
    void SetStyle(TGradientStyle s);
    TGradientDirection Direction() const { return m_richtung; }
    void SetDirection(TGradientDirection d);
    int StepWidth() const { return m_schritt; }
    void SetStepWidth(int s);
    // Keeps the painted band between paints; it is rebuilt when size or settings change.
    bool Buffered = true;

    // The band as painted at the current size.
    QImage Bild() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void Neu();
    TColor m_start = 0x00FFFFFF;
    TColor m_ende = 0;
    TGradientStyle m_style = TGradientStyle::gsHorizontal;
    TGradientDirection m_richtung = TGradientDirection::gdDownRight;
    int m_schritt = 1;
    QImage m_puffer;
};
