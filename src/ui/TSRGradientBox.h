// A gradient box the update page carries hidden: it keeps its colours, direction, style and step
// width and marks itself for repainting when one changes.
#pragma once

#include "platform/TColor.h"

#include <QWidget>

enum TGradDirection { gdDownRight, gdUpLeft };
enum TGradStyle {
    gsCornerTopLeft,
    gsCornerTopRight,
    gsCornerBottomRight,
    gsCornerBottomLeft,
    gsDiagonalRising,
    gsDiagonalFalling,
    gsEllipse,
    gsHorizontal,
    gsPyramid,
    gsVertical,
    gsSchatten,
};

class TSRGradientBox : public QWidget
{
    Q_OBJECT
public:
    explicit TSRGradientBox(QWidget* owner = nullptr);

    bool Buffered = true;
    TGradDirection Direction() const { return FDirection; }
    void SetDirection(TGradDirection d);
    TColor StartColor() const { return FStartColor; }
    void SetStartColor(TColor c);
    TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor c);
    int StepWidth() const { return FStepWidth; }
    // 1 to 10; other values and the current one are ignored.
    void SetStepWidth(int w);
    TGradStyle Style() const { return FStyle; }
    void SetStyle(TGradStyle s);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TGradDirection FDirection = gdDownRight;
    TColor FStartColor = 0xFF0000;
    TColor FEndColor = 0;
    int FStepWidth = 1;
    TGradStyle FStyle = gsVertical;
};
