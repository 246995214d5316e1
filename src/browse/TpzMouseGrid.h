// The string grid of the string-grid view: a table of text cells whose row 0 holds the column
// captions, without scroll bars of its own (the list panel's bars stand in). It tells its
// owner of mouse enter and leave, presses, moves and releases with the cell under the mouse,
// and hands every key to the list panel first.
#pragma once

#include "browse/TpzMausTabelle.h"

#include <QTableWidget>
#include <functional>

class QPainter;
class TpzGridDelegate;

class TpzMouseGrid : public TpzMausTabelle<QTableWidget>
{
    Q_OBJECT
public:
    explicit TpzMouseGrid(QWidget* parent = nullptr);

    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint, bool doppel)> OnMouseDown;
    // The grid's LeftCol changed (horizontal scrolling in the table layout).
    std::function<void()> OnTopLeftChanged;
    // Drawn over the cells after them (the marking rectangle).
    std::function<void(QPainter&)> OnNachZeichnen;

    TpzGridDelegate* Delegate() const { return delegate; }
    // Cell under a viewport point; -1 outside the drawn cells.
    void MouseToCell(QPoint p, int& col, int& row) const;
    int LeftCol() const;
    void SetLeftCol(int c);
    int DefaultRowHeight() const;
    // Text of a cell, empty when the cell has no item.
    QString Zelle(int col, int row) const;
    void SetZelle(int col, int row, const QString& text);

protected:
    void eigeneTaste(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* e) override;

private:
    TpzGridDelegate* delegate = nullptr;
};
