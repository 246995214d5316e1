/*
 * Paints a table's records as a grid of panels in a single widget and routes input to callbacks.
 * The first record shown, oben, ties it together: SichtbarHalten moves it so that the current
 * record stays on screen, and PanelCount, PanelIndex and the row given to the panel painter are
 * counted from it. paintEvent therefore calls SichtbarHalten before it counts panels. The event
 * filter serves separate caption widgets that carry a "tag" property and turns their mouse events
 * into clicks, or into drags that carry the tag to another caption.
 */
#include "browse/TpzPaintDBCtrlGrid.h"

#include "base/ToSetups.h"
#include "browse/TBrowDBTabelle.h"
#include "ui/TpzPaintFkt.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

const QString TpzPaintDBCtrlGrid::LeerText = QStringLiteral("Keine Einträge gefunden.");

TpzPaintDBCtrlGrid::TpzPaintDBCtrlGrid(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(false);
}

QColor TpzPaintDBCtrlGrid::LeerTextFarbe(const QColor& hintergrund)
{
    // The text contrasts softly: what would be white text on a dark background becomes light grey.
    const bool dunkel = hintergrund.lightness() < 128;
    return dunkel ? QColor(0xCC, 0xCC, 0xCC) : QColor(0x99, 0x99, 0x99);
}

void TpzPaintDBCtrlGrid::SetMuster(enumPaintPanelMuster m)
{
    fMuster = m;
    update();
}

QColor TpzPaintDBCtrlGrid::LeerHintergrund() const
{
    if (fMuster == ePaintPSeiten || fMuster == ePaintPSeitenHell)
        return TColors::toQColor(ToSetups.HintergrundColor_gc());
    return Qt::white;
}

int TpzPaintDBCtrlGrid::PanelCount() const
{
    if (!tabelle || !tabelle->IsOpen())
        return 0;
    // 53 records with oben at 40 and 20 places give 13 panels. The inner max keeps the upper bound
    // from falling below 0, which std::clamp does not allow.
    return std::clamp(tabelle->RecordCount() - oben, 0, std::max(0, RowCount * ColCount));
}

int TpzPaintDBCtrlGrid::PanelIndex() const
{
    if (!tabelle || !tabelle->IsOpen() || tabelle->AktZeile() < 0)
        return -1;
    const int p = tabelle->AktZeile() - oben;
    return p >= 0 && p < PanelCount() ? p : -1;
}

void TpzPaintDBCtrlGrid::SichtbarHalten()
{
    if (!tabelle || !tabelle->IsOpen())
        return;
    const int n = std::max(1, RowCount * ColCount);
    const int akt = tabelle->AktZeile();
    if (akt >= 0) {
        // Scrolls just far enough: with 20 places and oben at 0, record 25 sets oben to 6 and
        // lands in the last panel.
        if (akt < oben)
            oben = akt;
        else if (akt >= oben + n)
            oben = akt - n + 1;
    }
    // No empty panels at the end while earlier records could fill them.
    oben = std::clamp(oben, 0, std::max(0, tabelle->RecordCount() - n));
}

QRect TpzPaintDBCtrlGrid::PanelRect(int index) const
{
    // Panels fill row by row: with 2 columns, index 3 sits in the second column of the second row.
    const int quer = std::max(1, ColCount);
    return QRect((index % quer) * PanelWidth(), (index / quer) * PanelHeight, PanelWidth(), PanelHeight);
}

void TpzPaintDBCtrlGrid::DrawZeileUnterMouse()
{
    const QPoint m = mapFromGlobal(QCursor::pos());
    // altFocusPanel is left as it is here; paintEvent sets it when it draws the frame.
    for (int i = 0; i < PanelCount(); ++i)
        if (PanelRect(i).adjusted(0, 0, 1, 1).contains(m) && i != altFocusPanel) {
            update();
            return;
        }
}

void TpzPaintDBCtrlGrid::paintEvent(QPaintEvent*)
{
    if (OnDrawueberschrift)
        OnDrawueberschrift();
    QPainter p(this);
    SichtbarHalten();
    const int n = PanelCount();
    // Without a pattern the grid is white under its panels; with one, every place no record
    // panel covers shows the pattern (the pattern painter leaves what it does not know to us).
    p.fillRect(rect(), Qt::white);
    if (fMuster != ePaintPNone) {
        QRegion frei(rect());
        for (int i = 0; i < n; ++i)
            frei -= PanelRect(i);
        for (const QRect& r : frei) {
            p.save();
            p.setClipRect(r);
            paintFkt().Paint(fMuster, ThemaMusterID, this, p, &r);
            p.restore();
        }
    }
    // OnPaintPanel may move the table to the row it paints, so the current one is noted here and
    // restored after the loop.
    const int merk = tabelle ? tabelle->AktZeile() : -1;
    for (int i = 0; i < n; ++i) {
        aktivZeile = oben + i;
        const QRect r = PanelRect(i);
        p.save();
        // The origin moves to the panel first, so the clip and whatever OnPaintPanel draws are in
        // panel coordinates starting at 0, 0.
        p.translate(r.topLeft());
        p.setClipRect(QRect(0, 0, r.width(), r.height()));
        if (OnPaintPanel)
            OnPaintPanel(this, i, p);
        p.restore();
    }
    aktivZeile = -1;
    // Painting reads rows without moving the current record.
    if (tabelle && merk >= 0 && tabelle->AktZeile() != merk)
        tabelle->GotoZeile(merk);
    if (tabelle && tabelle->IsOpen() && tabelle->RecordCount() == 0) {
        QFont f = font();
        f.setPixelSize(24);
        p.setFont(f);
        p.setPen(LeerTextFarbe(LeerHintergrund()));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, LeerText);
    }
    if (!Markierrahmen.isEmpty())
        p.fillRect(Markierrahmen, MarkierrahmenFarbe());
    const QPoint m = mapFromGlobal(QCursor::pos());
    for (int i = 0; i < n; ++i) {
        const QRect r = PanelRect(i);
        if (r.adjusted(0, 0, 1, 1).contains(m)) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            // A 1 pixel pen reaches one pixel beyond the rectangle's width and height, so a 100 x
            // 20 panel is framed with 99 x 19 to stay inside.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            altFocusPanel = i;
        }
    }
}

void TpzPaintDBCtrlGrid::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    if (OnKeyDown)
        OnKeyDown(key, e->modifiers());
    if (key == 0)
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

void TpzPaintDBCtrlGrid::mousePressEvent(QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason);
    if (OnMouseDown)
        OnMouseDown(e);
}

void TpzPaintDBCtrlGrid::mouseMoveEvent(QMouseEvent* e)
{
    if (OnMouseMove)
        OnMouseMove(e);
}

void TpzPaintDBCtrlGrid::mouseReleaseEvent(QMouseEvent* e)
{
    if (OnMouseUp)
        OnMouseUp(e);
}

bool TpzPaintDBCtrlGrid::eventFilter(QObject* watched, QEvent* event)
{
    const QVariant tag = watched->property("tag");
    if (!tag.isValid())
        return QWidget::eventFilter(watched, event);
    const bool ziehbar = UeberschriftZiehbar && UeberschriftZiehbar();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Kept in the caption's own coordinates; -1, -1 means that no drag can start.
        ziehStart = e->button() == Qt::LeftButton ? e->position().toPoint() : QPoint(-1, -1);
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        auto* label = qobject_cast<QWidget*>(watched);
        if (ziehbar && label && ziehStart.x() >= 0 && (e->buttons() & Qt::LeftButton)
            && (e->position().toPoint() - ziehStart).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before exec, which does not return until the drag has ended; a move arriving
            // meanwhile must not start a second drag.
            ziehStart = QPoint(-1, -1);
            auto* mime = new QMimeData;
            mime->setData(UeberschriftMime(), QByteArray::number(tag.toInt()));
            auto* drag = new QDrag(label);
            drag->setMimeData(mime);
            drag->exec(Qt::MoveAction);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        ziehStart = QPoint(-1, -1);
        // The release is not consumed, so the caption still gets it after the callback.
        if (OnUeberschriftKlick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            OnUeberschriftKlick(tag.toInt());
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Only another caption of this header may be dropped here.
        auto* e = static_cast<QDropEvent*>(event);
        if (ziehbar && e->mimeData() && e->mimeData()->hasFormat(UeberschriftMime()))
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        // ok ends up false when the format is absent or holds no number, and the drop is refused.
        // A caption dropped on itself still reaches the handler, with equal tags.
        bool ok = false;
        const int quelle = e->mimeData() ? e->mimeData()->data(UeberschriftMime()).toInt(&ok) : -1;
        if (!ziehbar || !ok) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        if (OnUeberschriftDrop)
            OnUeberschriftDrop(tag.toInt(), quelle, e->position().toPoint());
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TpzPaintDBCtrlGrid::wheelEvent(QWheelEvent* e)
{
    // Without a handler or a vertical part the event goes to QWidget, which ignores it so that the
    // parent can take it.
    if (!OnMouseWheel || e->angleDelta().y() == 0) {
        QWidget::wheelEvent(e);
        return;
    }
    OnMouseWheel(e->angleDelta().y() < 0 ? 1 : -1);
    e->accept();
}
