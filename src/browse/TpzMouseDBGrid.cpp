/*
 * Sets up a table view for a list whose current record is moved from outside, and passes the
 * view's mouse, wheel and resize events on through optional callbacks. Keys come through the base
 * class, which asks OnKeyDown first and calls eigeneTaste for what is left. The row height hangs
 * on the vertical header's default section size: the visible row count and the minimum height are
 * worked out from it, so a change there shifts both.
 */
#include "browse/TpzMouseDBGrid.h"

#include "ui/TpzGridDelegate.h"
#include "ui/TpzGridHeader.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

TpzMouseDBGrid::TpzMouseDBGrid(QWidget* parent)
    : TpzMausTabelle(parent)
{
    setObjectName(QStringLiteral("pzMouseDBGrid"));
    // The header takes the address of the delegate's Streifen(), so the delegate has to be created
    // first.
    delegate = new TpzGridDelegate(this, TpzGridDelegate::eDBGrid);
    setItemDelegate(delegate);
    setHorizontalHeader(new TpzGridHeader(&delegate->Streifen(), this));
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Columns as narrow as their captions ("Nr" wants 24 pixels): the style's minimum would
    // widen them.
    horizontalHeader()->setMinimumSectionSize(1);
    // A fixed row height keeps a long table cheap: the view never measures rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(TpzGridDelegate::StandardZeilenhoehe(font()));
    verticalHeader()->setFixedWidth(12); // the indicator column
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

int TpzMouseDBGrid::MouseRow() const
{
    return delegate ? delegate->MausZeile() : -1;
}

void TpzMouseDBGrid::MouseToCell(QPoint p, int& col, int& row) const
{
    col = columnAt(p.x());
    row = rowAt(p.y());
}

void TpzMouseDBGrid::InvalidateRowGrid(int row)
{
    if (!model() || row < 0)
        return;
    const QRect r = visualRect(model()->index(row, 0));
    viewport()->update(0, r.top(), viewport()->width(), r.height());
}

// Remembers the height for ReSetDefaultRowHeightalt and has the layout ask again, since
// minimumSizeHint multiplies by it. Zero and negative heights change nothing.
void TpzMouseDBGrid::SetDefaultRowheightalt(int h)
{
    if (h <= 0)
        return;
    defaultrowheight_ = h;
    verticalHeader()->setDefaultSectionSize(h);
    updateGeometry();
}

void TpzMouseDBGrid::ReSetDefaultRowHeightalt()
{
    if (defaultrowheight_ > 0 && defaultrowheight_ != verticalHeader()->defaultSectionSize())
        verticalHeader()->setDefaultSectionSize(defaultrowheight_);
}

int TpzMouseDBGrid::SichtbareZeilen() const
{
    const int h = verticalHeader()->defaultSectionSize();
    // Counts whole rows, and at least 1: 205 pixels at 20 a row give 10, 15 pixels still give 1.
    return h > 0 ? std::max(1, viewport()->height() / h) : 1;
}

void TpzMouseDBGrid::SetMindestZeilen(int zeilen)
{
    mindestZeilen = std::max(0, zeilen);
    updateGeometry();
}

QSize TpzMouseDBGrid::minimumSizeHint() const
{
    QSize s = QTableView::minimumSizeHint();
    if (mindestZeilen <= 0)
        return s;
    // With a frame of 1, 5 rows of 20, a title of 22 and a bar of 15 this comes to 2 + 100 + 22 +
    // 15 = 139, unless the view's own minimum is larger.
    int h = 2 * frameWidth() + mindestZeilen * verticalHeader()->defaultSectionSize();
    if (!horizontalHeader()->isHidden())
        h += horizontalHeader()->sizeHint().height();
    // A row hidden under the bar that appears for wide lists would be a row less.
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        h += horizontalScrollBar()->sizeHint().height();
    s.setHeight(std::max(s.height(), h));
    return s;
}

void TpzMouseDBGrid::eigeneTaste(QKeyEvent* e)
{
    // Calls the Qt class directly: the template's keyPressEvent would ask OnKeyDown a second time
    // and come back here.
    QTableView::keyPressEvent(e);
}

void TpzMouseDBGrid::mousePressEvent(QMouseEvent* e)
{
    QTableView::mousePressEvent(e);
    if (OnMouseDown)
        OnMouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void TpzMouseDBGrid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    if (OnMouseUp)
        OnMouseUp(e->button(), e->modifiers(), e->position().toPoint());
}

void TpzMouseDBGrid::mouseMoveEvent(QMouseEvent* e)
{
    QTableView::mouseMoveEvent(e);
    if (OnMouseMove)
        OnMouseMove(e->buttons(), e->modifiers(), e->position().toPoint());
}

void TpzMouseDBGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    if (OnDoubleClick)
        OnDoubleClick();
}

void TpzMouseDBGrid::wheelEvent(QWheelEvent* e)
{
    // A purely horizontal wheel stays with the view. Otherwise an event counts as one step
    // whatever its size: -120 and -240 both give 1.
    if (!OnMouseWheel || e->angleDelta().y() == 0) {
        QTableView::wheelEvent(e);
        return;
    }
    OnMouseWheel(e->angleDelta().y() < 0 ? 1 : -1);
    e->accept();
}

void TpzMouseDBGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    if (OnResize)
        OnResize();
}
