// The picture view of the card libraries: cards of one size in rows from the left, wrapped at the
// view's width, scrolled by pixels. Every card has the same box, so where a card lies is
// arithmetic on its row: opening or resetting a library of ten thousand cards lays out nothing,
// and painting touches only the cards on screen.
#pragma once

#include <QAbstractItemView>
#include <utility>

class TQSLBildGitter : public QAbstractItemView
{
    Q_OBJECT
public:
    explicit TQSLBildGitter(QWidget* parent = nullptr);

    // The box of one card (the delegate's size of the first row; a default without rows).
    QSize zelle() const;
    // Cards per line at the current width, at least one.
    int spalten() const;
    // The rows whose boxes meet the viewport.
    std::pair<int, int> sichtbareZeilen() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;

private:
    int zeilen() const;
    // The box of a row in content coordinates (the top of the first line is 0).
    QRect kasten(int row) const;
    // The rows whose boxes meet a rectangle in viewport coordinates.
    std::pair<int, int> zeilenIn(const QRect& r) const;

    mutable QSize m_zelle;
};
