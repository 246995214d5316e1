// Preview grid of a text file: shows its first 100 lines and how they would be cut into columns.
// Delimited mode aligns the columns and marks each end with "|"; column mode gives every character
// a grid column of its own and draws each column break as "|" before the break character.
// The import wizard puts one on each page, sets mode, separator, qualifier and breaks, and
// handles the clicks that set and remove breaks.
#pragma once

#include <QStringList>
#include <QTableWidget>
#include <array>
#include <cstdint>

class TPzTextFileViewer : public QTableWidget
{
    Q_OBJECT
public:
    explicit TPzTextFileViewer(QWidget* AOwner = nullptr);

    static constexpr int MaxZeilen = 100;
    static constexpr int MaxTrenner = 52;

    const QString& filename() const { return FFileName; }
    // A new, non-empty name is kept and its lines loaded; the same or an empty name does nothing.
    void setFilename(const QString& name);
    bool IsOpen() const { return FIsOpen; }
    // True loads the first 100 lines of the file into column 0, false empties it.
    void setIsOpen(bool b);

    // Rebuilds the rows for the current mode: delimited mode aligns the columns.
    void NeuAufbau();
    // One grid column per character, the breaks drawn as "|".
    void SetColMode();
    // Brings character column 1 to the left edge, so the whole-line column 0 is out of view.
    void ScrolleZuSpalte1();

    // The lines as read from the file (at most 100).
    const QStringList& Zeilen() const { return m_zeilen; }
    // The text of row r as shown in column 0.
    QString ZeilenText(int r) const;
    // The grid cell under a point of the viewport: (column, row), -1 where there is none.
    QPoint MouseCoord(const QPoint& p) const;

    // The aligned rows of delimited mode, without the grid: each row's columns padded with blanks
    // to the widest of its kind and closed by "|" where a separator ended them.
    static QStringList Ausgerichtet(
        const QStringList& zeilen, QChar trennz, bool zusammen, QChar textzeichen);

    bool pzTrennzZusammen = false;
    QChar pzTrennz = QChar(u';');
    QChar pzTextZeichen; // 0: no qualifier
    uint8_t pzTrennzMode = 0; // 0 raw lines, 1 delimited, 2 column mode
    // Break positions, index 1 to 52 (index 0 unused): the 1-based character that begins a column.
    std::array<int32_t, MaxTrenner + 1> pzTrenner {};

signals:
    // A mouse press on the grid: the cell under it (-1 outside) and the button.
    void MausGedrueckt(int spalte, int zeile, Qt::MouseButton knopf);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void LadeZeilen();
    void SetzeZelle(int r, int c, const QString& text);

    QString FFileName;
    bool FIsOpen = false;
    QStringList m_zeilen;
};
