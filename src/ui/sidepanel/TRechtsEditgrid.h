// The string grid of an edit grid element: labelled value cells in groups of three columns.
// The owner decides which cells can be chosen and paints every cell itself.
#pragma once

#include <QTableWidget>
#include <functional>

class TRechtsEditgrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit TRechtsEditgrid(QWidget* parent = nullptr);

    // Whether the cell may become the current one; all may without it.
    std::function<bool(int ACol, int ARow)> OnSelectCell;
    // Paints one cell; the default painting without it.
    std::function<void(QPainter& p, int ACol, int ARow, const QRect& Rect)> OnDrawCell;

    bool Waehlbar(int ACol, int ARow) const { return !OnSelectCell || OnSelectCell(ACol, ARow); }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool m_zurueck = false;
};
