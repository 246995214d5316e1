// The picture view of the card libraries: cards of one size in rows from the left, wrapped at the
// view's width, scrolled by pixels. Every card has the same box, so where a card lies is
// arithmetic on its row: opening or resetting a library of ten thousand cards lays out nothing,
// and painting touches only the cards on screen. A new listing whose pictures are still loading
// is first painted when they arrive (or after a short wait), not once with empty boxes before.
#pragma once

#include <QAbstractItemView>
#include <QTimer>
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
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
        const QList<int>& roles = QList<int>()) override;

    // How long a new listing waits at most for its first pictures before it paints without them.
    static constexpr int WarteAufBilderMs = 50;
    // True while a new listing waits for its pictures (its viewport not painted meanwhile).
    bool wartetAufBilder() const { return m_warten.isActive(); }

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void hideEvent(QHideEvent* event) override;

private:
    int zeilen() const;
    // The box of a row in content coordinates (the top of the first line is 0).
    QRect kasten(int row) const;
    // The rows whose boxes meet a rectangle in viewport coordinates.
    std::pair<int, int> zeilenIn(const QRect& r) const;

    // Paints again: the wait for a new listing's pictures ends.
    void zeigeWieder();

    mutable QSize m_zelle;
    QTimer m_warten;
};
