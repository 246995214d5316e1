// The data grid of the DB grid view: a table view over the DB view's rows with the program's
// header and cell painting, the row under the mouse drawn hot, no in-place editor and no own
// vertical scroll bar (the list panel's bar stands in for it). Keys go to the list panel first;
// a key it handles never reaches the view's own key handling.
#pragma once

#include "browse/TpzMausTabelle.h"

#include <QTableView>
#include <functional>

class TpzGridDelegate;

class TpzMouseDBGrid : public TpzMausTabelle<QTableView>
{
    Q_OBJECT
public:
    explicit TpzMouseDBGrid(QWidget* parent = nullptr);

    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseDown;
    // After the grid got a new size, the first one when it is laid out included.
    std::function<void()> OnResize;

    int defaultrowheight_ = 0;
    int LastMouseX = -1;
    int LastMouseY = -1;
    bool nAnpassungDefaultrowheight = false;

    int MouseRow() const;
    TpzGridDelegate* Delegate() const { return delegate; }
    // Column and row under a point of the viewport; the title row is -1.
    void MouseToCell(QPoint p, int& col, int& row) const;
    void InvalidateRowGrid(int row);
    void SetDefaultRowheightalt(int h);
    void ReSetDefaultRowHeightalt();
    // Rows that fit the visible area.
    int SichtbareZeilen() const;
    // Rows a layout keeps room for (0: the view's own minimum): the grid's least height holds
    // its title row and that many rows, so the panels above it give way first.
    void SetMindestZeilen(int zeilen);
    QSize minimumSizeHint() const override;

protected:
    void eigeneTaste(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // The view handles each press, release, move and double click first, then the list panel.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    TpzGridDelegate* delegate = nullptr;
    int mindestZeilen = 0;
};
