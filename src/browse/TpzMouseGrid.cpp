/*
 * Shows text cells in a table widget and lets callbacks take over its input: where a mouse or
 * wheel handler is set, it runs before the table's own handling or replaces it. Whether the table
 * still sees keys, and presses that have a handler, depends on the edit triggers, which the base
 * constructor turns off. Horizontal scrolling works in whole columns, and LeftCol, SetLeftCol and
 * OnTopLeftChanged build on that.
 */
#include "browse/TpzMouseGrid.h"

#include "ui/TpzGridDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

TpzMouseGrid::TpzMouseGrid(QWidget* parent)
    : TpzMausTabelle(parent)
{
    setObjectName(QStringLiteral("pzMouseGrid"));
    delegate = new TpzGridDelegate(this, TpzGridDelegate::eStringGrid);
    setItemDelegate(delegate);
    // Row 0 carries the captions as a fixed row; Qt's own headers stay hidden.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(TpzGridDelegate::StandardZeilenhoehe(font()));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar then counts columns, not pixels, which lets SetLeftCol pass a column number
    // as its value.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setColumnCount(10);
    setRowCount(20);
}

void TpzMouseGrid::MouseToCell(QPoint p, int& col, int& row) const
{
    col = columnAt(p.x());
    row = rowAt(p.y());
    // One miss voids both: a point right of the last column in row 3 gives -1, -1, not -1, 3.
    if (col < 0 || row < 0) {
        col = -1;
        row = -1;
    }
}

int TpzMouseGrid::LeftCol() const
{
    return std::max(0, columnAt(0));
}

void TpzMouseGrid::SetLeftCol(int c)
{
    if (c < 0 || c >= columnCount())
        return;
    horizontalScrollBar()->setValue(c);
}

int TpzMouseGrid::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

QString TpzMouseGrid::Zelle(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void TpzMouseGrid::SetZelle(int col, int row, const QString& text)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    QTableWidgetItem* it = item(row, col);
    // A new item is made only for a cell that gets text, and the table owns it after setItem. An
    // existing item is kept even when its text becomes empty.
    if (!it) {
        if (text.isEmpty())
            return;
        it = new QTableWidgetItem(text);
        setItem(row, col, it);
        return;
    }
    if (it->text() != text)
        it->setText(text);
}

void TpzMouseGrid::eigeneTaste(QKeyEvent* e)
{
    // Editing keys belong to the grid; its own moves would bypass the page building.
    if (editTriggers() != QAbstractItemView::NoEditTriggers)
        QTableWidget::keyPressEvent(e);
}

void TpzMouseGrid::mousePressEvent(QMouseEvent* e)
{
    // With a handler set and editing off, the table never sees the press, so it neither selects
    // nor moves its current cell.
    if (OnMouseDown) {
        OnMouseDown(e->button(), e->modifiers(), e->position().toPoint(), false);
        if (editTriggers() != QAbstractItemView::NoEditTriggers)
            QTableWidget::mousePressEvent(e);
        return;
    }
    QTableWidget::mousePressEvent(e);
}

void TpzMouseGrid::mouseReleaseEvent(QMouseEvent* e)
{
    if (OnMouseUp)
        OnMouseUp(e->button(), e->modifiers(), e->position().toPoint());
    QTableWidget::mouseReleaseEvent(e);
}

void TpzMouseGrid::mouseMoveEvent(QMouseEvent* e)
{
    if (OnMouseMove) {
        OnMouseMove(e->buttons(), e->modifiers(), e->position().toPoint());
        return;
    }
    QTableWidget::mouseMoveEvent(e);
}

void TpzMouseGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (OnMouseDown)
        OnMouseDown(e->button(), e->modifiers(), e->position().toPoint(), true);
    if (OnDoubleClick)
        OnDoubleClick();
    else
        QTableWidget::mouseDoubleClickEvent(e);
}

void TpzMouseGrid::wheelEvent(QWheelEvent* e)
{
    if (!OnMouseWheel) {
        QTableWidget::wheelEvent(e);
        return;
    }
    // Once a handler is set, a wheel event without vertical movement is swallowed too.
    const int d = e->angleDelta().y();
    if (d != 0)
        OnMouseWheel(d < 0 ? 1 : -1);
    e->accept();
}

void TpzMouseGrid::scrollContentsBy(int dx, int dy)
{
    // The table scrolls first so that LeftCol already gives the new column inside the callback;
    // vertical scrolling reports nothing.
    QTableWidget::scrollContentsBy(dx, dy);
    if (dx != 0 && OnTopLeftChanged)
        OnTopLeftChanged();
}

void TpzMouseGrid::paintEvent(QPaintEvent* e)
{
    // The table's own painter has ended when this returns; two painters may not be active on the
    // viewport at once.
    QTableWidget::paintEvent(e);
    if (OnNachZeichnen) {
        QPainter p(viewport());
        OnNachZeichnen(p);
    }
}
