// Editor of the QSO window split: a black frame filling the panel, an inner panel inset by a
// margin, and on it the coloured tiles of the main area, the list and the extra windows. The
// panel keeps the frame and the inner panel fitted itself; the tiles are placed by its owner
// from the element's layout text whenever the panel changes size.
#pragma once

#include <QFrame>
#include <functional>

class TFensteraufteilungPanel : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;

    // The inner panel that holds the tiles (first child of the first child); none before the
    // builder made them.
    QWidget* Innen() const;
    // Fits the frame to the panel and the inner panel into the frame.
    void Einpassen();
    // Inset of the inner panel in the black frame.
    int Rand = 4;
    // Runs after every size change, once frame and inner panel fit again.
    std::function<void(QWidget*)> OnResize;

    QSize sizeHint() const override { return { 200, 130 }; }

protected:
    void resizeEvent(QResizeEvent* e) override;
};
