// The data grid of the DB grid view: a table view over the DB view's rows with the program's
// header and cell painting, the row under the mouse drawn hot, no in-place editor and no own
// vertical scroll bar (the list panel's bar stands in for it). Keys go to the list panel first;
// a key it handles never reaches the view's own key handling.
#pragma once

#include <QTableView>
#include <functional>

class TpzGridDelegate;

class TpzMouseDBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TpzMouseDBGrid(QWidget* parent = nullptr);

    std::function<void(QWidget*)> fMouseEnter;
    std::function<void(QWidget*)> fMouseLeave;
    // Called before the view handles a key; setting key to 0 consumes it.
    std::function<void(int& key, Qt::KeyboardModifiers)> OnKeyDown;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseDown;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseUp;
    std::function<void(Qt::MouseButtons, Qt::KeyboardModifiers, QPoint)> OnMouseMove;
    std::function<void()> OnDoubleClick;
    // The wheel moves the current record, not only the picture: +1 a line down, -1 up.
    std::function<void(int richtung)> OnMouseWheel;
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

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TpzGridDelegate* delegate = nullptr;
};
