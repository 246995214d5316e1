// The bar between two aligned panels that the user drags to resize them, with an optional hover
// tracking that repaints it every 50 ms while the mouse rests on it.
#pragma once

#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <functional>

class TpzSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit TpzSplitter(QWidget* owner = nullptr);
    explicit TpzSplitter(Qt::Orientation o, QWidget* owner = nullptr);

    // Hover tracking on or off; on also gives the bevelled look.
    void MitMuster(bool b);
    bool HatMuster() const { return MitMuster_b; }
    void DoOnMouseEnter();
    void DoOnMouseLeave();

    QTimer* Timer() const { return m_timer; }
    bool Aktiv = false;
    // The cursor position the tick reads; tests put one in.
    std::function<QPoint()> CursorPos;

    // One tick of the hover timer.
    void Tick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    QSplitterHandle* createHandle() override;

private:
    bool MitMuster_b = false;
    QPointer<QTimer> m_timer;
};
