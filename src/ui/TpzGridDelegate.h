// Paints the cells of the program's grids in the common look: alternating light rows, a vertical
// gradient strip on the current, hovered and marked rows, thin lines in the highlight base colour.
// A string-grid view numbers rows by model row; a data-grid view by position on screen, so that
// scrolling by one row swaps the colours of the records.
#pragma once

#include "ui/TpzVerlaufStreifen.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;
class QFontMetrics;

class TpzGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum Art { eStringGrid, eDBGrid };
    // A cell whose data under this role is 1 is marked (the list panel's mark).
    static constexpr int MarkRole = Qt::UserRole + 77;

    TpzGridDelegate(QAbstractItemView* view, Art art = eStringGrid);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Cells hold segments "text[width]…" laid out in columns of n characters "8" (short layouts).
    void SetSegmentModus(bool an) { m_segmente = an; }
    // Rows render bold (data grids).
    void SetFett(bool an) { m_fett = an; }
    // The row under the mouse, −1 for none (tracked from the view's viewport).
    int MausZeile() const { return m_mausZeile; }
    void SetMausZeile(int row);

    // A data-grid cell drawn by the grid's owner (column, text, focus) in place of the common
    // look; false leaves the cell to the common look.
    std::function<bool(QPainter& p, const QRect& rect, int spalte, const QString& text, bool fokussiert)>
        OnDrawColumnCell;

    TpzVerlaufStreifen& Streifen() { return m_streifen; }
    const TpzVerlaufStreifen& Streifen() const { return m_streifen; }

    // Default row height: factor × text height of "X".
    static int StandardZeilenhoehe(const QFont& f);
    // Where each segment text goes: x offsets from the cell's left, segments of width 0 left out.
    static QList<QPair<int, QString>> SegmentPositionen(const QString& text, const QFontMetrics& fm);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IstLeereZeile(const QModelIndex& index) const;
    bool IstMarkiert(const QModelIndex& index) const;
    void ZeichneStringGridRow(
        QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void ZeichneDBGridRow(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void ZeichneText(QPainter& p, const QRect& r, const QString& text, TColor farbe, const QFont& font) const;

    // A guarded QObject pointer: the view may be half destroyed when its viewport sends events.
    QAbstractItemView* View() const;
    QPointer<QObject> m_view;
    Art m_art;
    bool m_segmente = false;
    bool m_fett = false;
    int m_mausZeile = -1;
    // The off-screen cell picture and the gradient strip, reused from cell to cell.
    mutable QImage m_zelle;
    mutable TpzVerlaufStreifen m_streifen;
};
