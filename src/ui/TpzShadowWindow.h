// The drop shadow beside a control: a small widget over the control's parent that shows a
// darkened copy of what lies under it, fading in at the ends. Right shadows are 4 pixels wide,
// bottom shadows 4 pixels high.
#pragma once

#include "platform/TColor.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

enum TControlSide { csRight, csBottom };

class TpzShadowWindow : public QWidget
{
    Q_OBJECT
public:
    TpzShadowWindow(QWidget* owner, TControlSide side);

    // Places the shadow beside the control and shows it; none hides it.
    void SetControl(QWidget* control);
    QWidget* Control() const { return m_control; }
    TControlSide Side() const { return m_side; }
    // Moves the shadow and takes a fresh darkened copy of what lies under it.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    const QImage& Bild() const { return m_desktop; }

    // Darkens a copy of the area under a shadow of that side in place (pixels of lightness below
    // 58 on the 0..240 scale stay as they are).
    static void Abdunkeln(QImage& bild, TControlSide side);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPointer<QWidget> m_control;
    TControlSide m_side;
    QImage m_desktop;
};
