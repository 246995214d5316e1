#include "browse/TpzPaintDBCtrlGrid.h"

#include "browse/TBrowDBTabelle.h"

#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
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

int TpzPaintDBCtrlGrid::PanelCount() const
{
    if (!tabelle || !tabelle->IsOpen())
        return 0;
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
    const int quer = std::max(1, ColCount);
    return QRect((index % quer) * PanelWidth(), (index / quer) * PanelHeight, PanelWidth(), PanelHeight);
}

void TpzPaintDBCtrlGrid::DrawZeileUnterMouse()
{
    const QPoint m = mapFromGlobal(QCursor::pos());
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
    p.fillRect(rect(), Qt::white);
    SichtbarHalten();
    const int n = PanelCount();
    const int merk = tabelle ? tabelle->AktZeile() : -1;
    for (int i = 0; i < n; ++i) {
        aktivZeile = oben + i;
        const QRect r = PanelRect(i);
        p.save();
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
        p.setPen(LeerTextFarbe(palette().color(QPalette::Window)));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, LeerText);
    }
    const QPoint m = mapFromGlobal(QCursor::pos());
    for (int i = 0; i < n; ++i) {
        const QRect r = PanelRect(i);
        if (r.adjusted(0, 0, 1, 1).contains(m)) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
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

bool TpzPaintDBCtrlGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && OnUeberschriftKlick) {
        const QVariant tag = watched->property("tag");
        if (tag.isValid() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            OnUeberschriftKlick(tag.toInt());
    }
    return QWidget::eventFilter(watched, event);
}

void TpzPaintDBCtrlGrid::wheelEvent(QWheelEvent* e)
{
    if (!OnMouseWheel || e->angleDelta().y() == 0) {
        QWidget::wheelEvent(e);
        return;
    }
    OnMouseWheel(e->angleDelta().y() < 0 ? 1 : -1);
    e->accept();
}
