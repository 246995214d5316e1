// The painted control grid of the DB list: one widget that paints the rows of its table
// component's visible window panel by panel through its panel painter, with no widget per row.
// It keeps the first record shown and the current record in view, shows a text when the query
// is empty and frames the panel under the mouse.
#pragma once

#include "ui/enumPaintPanelMuster.h"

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

    // The background pattern of the places no record panel covers; ePaintPNone paints them
    // white. Setting it repaints the grid.
    enumPaintPanelMuster Muster() const { return fMuster; }
    void SetMuster(enumPaintPanelMuster m);
    enumThemaMusterID ThemaMusterID = eThemaMusterIDNone;
    // The background the empty-list text stands on: the page colour under the page patterns.
    QColor LeerHintergrund() const;

    // The marking rectangle of a drag, in grid pixels; empty while none is drawn.
    QRect Markierrahmen;
    static QColor MarkierrahmenFarbe() { return QColor(168, 202, 236, 80); }

    std::function<void()> OnDrawueberschrift;
    std::function<void(TpzPaintDBCtrlGrid* grid, int index, QPainter& p)> OnPaintPanel;
    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(QMouseEvent*)> OnMouseDown;
    std::function<void(QMouseEvent*)> OnMouseMove;
    std::function<void(QMouseEvent*)> OnMouseUp;
    // 1 a step down, -1 a step up.
    std::function<void(int richtung)> OnMouseWheel;
    // A header caption (a label whose "tag" property holds its number) was clicked.
    std::function<void(int tag)> OnUeberschriftKlick;
    // Captions may be dragged onto each other while this answers true; a drop names the
    // caption dropped on, the one dragged and the position in the target.
    std::function<bool()> UeberschriftZiehbar;
    std::function<void(int zielTag, int quellTag, QPoint pos)> OnUeberschriftDrop;
    static QString UeberschriftMime() { return QStringLiteral("application/x-morvath-ueberschrift"); }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    TBrowDBTabelle* tabelle = nullptr;
    enumPaintPanelMuster fMuster = ePaintPNone;
    int oben = 0;
    QPoint ziehStart { -1, -1 };
    int aktivZeile = -1;
};
