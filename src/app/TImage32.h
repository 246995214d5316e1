// A plain picture control: shows its bitmap at its top-left corner and reports mouse presses,
// moves and releases to whoever set the handlers. The map window's box backgrounds and its
// overview map are such controls.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QMouseEvent;

class TImage32 : public QWidget
{
public:
    explicit TImage32(QWidget* parent);

    QImage bitmap;
    // Repaints after the bitmap changed.
    void zeige() { update(); }

    std::function<void(QMouseEvent*)> OnMouseDown;
    std::function<void(QMouseEvent*)> OnMouseMove;
    std::function<void(QMouseEvent*)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
