// A pair of step arrows (up above down) for fields that step a value; only the direction of a
// click counts, so it keeps no position of its own.
#pragma once

#include <QWidget>
#include <functional>

class TpzUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit TpzUpDown(QWidget* owner = nullptr);

    // Called with true for the upper arrow, false for the lower one.
    std::function<void(bool hoch)> OnClick;
    // Clicks as the mouse makes them, for callers and tests.
    void KlickOben() { klick(true); }
    void KlickUnten() { klick(false); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void klick(bool hoch);
    int m_gedrueckt = 0; // 1 upper, -1 lower, 0 none
};
