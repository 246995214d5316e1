// The painted control grid of the DB list: one widget that paints the rows of its table
// component's visible window panel by panel through its panel painter, with no widget per row.
// It keeps the first record shown and the current record in view, shows a text when the query
// is empty and frames the panel under the mouse.
#pragma once

#include <QColor>
#include <QWidget>
#include <algorithm>
#include <functional>

class QMouseEvent;
class QPainter;
class TBrowDBTabelle;

class TpzPaintDBCtrlGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TpzPaintDBCtrlGrid(QWidget* parent = nullptr);

    static const QString LeerText;
    // Light grey on a dark background, mid grey on a light one.
    static QColor LeerTextFarbe(const QColor& hintergrund);

    void SetTabelle(TBrowDBTabelle* t) { tabelle = t; }
    TBrowDBTabelle* Tabelle() const { return tabelle; }

    int RowCount = 20;
    int ColCount = 1;
    int PanelHeight = 20;
    // 0 or less: one panel across the whole width.
    int PanelWidthFest = 0;
    int PanelWidth() const { return PanelWidthFest > 0 ? PanelWidthFest : std::max(1, width()); }
    // Number of record panels on screen.
    int PanelCount() const;
    // Panel of the current record, -1 when it is not on screen.
    int PanelIndex() const;
    // Record row painted in a panel (valid while that panel paints).
    int AktivZeile() const { return aktivZeile; }
    int ObereZeile() const { return oben; }
    // The first record shown follows the current one so that it stays on screen.
    void SichtbarHalten();
    QRect PanelRect(int index) const;
    int altFocusPanel = -1;

    // Invalidates the grid when the mouse lies over a record panel other than the framed one.
    void DrawZeileUnterMouse();

    std::function<void()> OnDrawueberschrift;
    std::function<void(TpzPaintDBCtrlGrid* grid, int index, QPainter& p)> OnPaintPanel;
    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(QMouseEvent*)> OnMouseDown;
    std::function<void(QMouseEvent*)> OnMouseMove;
    // 1 a step down, -1 a step up.
    std::function<void(int richtung)> OnMouseWheel;
    // A header caption (a label whose "tag" property holds its number) was clicked.
    std::function<void(int tag)> OnUeberschriftKlick;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    TBrowDBTabelle* tabelle = nullptr;
    int oben = 0;
    int aktivZeile = -1;
};
