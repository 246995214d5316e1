// The map image: shows the finished frame and nothing else; drawing happens elsewhere into a
// QImage. A wheel hook, when set, may take the wheel event before the widget does.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class TpzInteraktivImage : public QWidget
{
public:
    explicit TpzInteraktivImage(QWidget* parent);

    void setBild(const QImage& b);
    const QImage& bild() const { return m_bild; }

    // Returns true when it handled the event.
    std::function<bool(QWheelEvent*)> FOnMouseWheelA;

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    QImage m_bild;
};
