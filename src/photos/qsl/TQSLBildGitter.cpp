#include "photos/qsl/TQSLBildGitter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

TQSLBildGitter::TQSLBildGitter(QWidget* parent)
    : QAbstractItemView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_warten.setSingleShot(true);
    connect(&m_warten, &QTimer::timeout, this, &TQSLBildGitter::zeigeWieder);
}

QSize TQSLBildGitter::zelle() const
{
    if (!m_zelle.isValid()) {
        if (!model() || model()->rowCount(rootIndex()) == 0)
            return QSize(100, 100);
        QStyleOptionViewItem o;
        initViewItemOption(&o);
        const QModelIndex erste = model()->index(0, 0, rootIndex());
        const QSize s
            = itemDelegateForIndex(erste) ? itemDelegateForIndex(erste)->sizeHint(o, erste) : QSize();
        m_zelle = s.isValid() && !s.isEmpty() ? s : QSize(100, 100);
    }
    return m_zelle;
}

int TQSLBildGitter::zeilen() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int TQSLBildGitter::spalten() const
{
    return std::max(1, viewport()->width() / zelle().width());
}

QRect TQSLBildGitter::kasten(int row) const
{
    const QSize z = zelle();
    const int n = spalten();
    return QRect(QPoint((row % n) * z.width(), (row / n) * z.height()), z);
}

std::pair<int, int> TQSLBildGitter::zeilenIn(const QRect& r) const
{
    const int anzahl = zeilen();
    if (anzahl == 0 || r.isEmpty())
        return { 0, -1 };
    const QSize z = zelle();
    const int n = spalten();
    const int oben = std::max(0, (r.top() + verticalOffset()) / z.height());
    const int unten = std::max(0, (r.bottom() + verticalOffset()) / z.height());
    const int erste = oben * n;
    const int letzte = std::min(anzahl - 1, (unten + 1) * n - 1);
    return { erste, letzte };
}

std::pair<int, int> TQSLBildGitter::sichtbareZeilen() const
{
    return zeilenIn(viewport()->rect());
}

QRect TQSLBildGitter::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex()
        || index.row() >= zeilen())
        return {};
    return kasten(index.row()).translated(-horizontalOffset(), -verticalOffset());
}

void TQSLBildGitter::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const QRect r = visualRect(index);
    if (!r.isValid())
        return;
    const int h = viewport()->height();
    QScrollBar* sb = verticalScrollBar();
    switch (hint) {
    case PositionAtTop:
        sb->setValue(sb->value() + r.top());
        break;
    case PositionAtBottom:
        sb->setValue(sb->value() + r.bottom() - h + 1);
        break;
    case PositionAtCenter:
        sb->setValue(sb->value() + r.center().y() - h / 2);
        break;
    case EnsureVisible:
        if (r.top() < 0)
            sb->setValue(sb->value() + r.top());
        else if (r.bottom() >= h)
            sb->setValue(sb->value() + std::min(r.top(), r.bottom() - h + 1));
        break;
    }
}

QModelIndex TQSLBildGitter::indexAt(const QPoint& point) const
{
    if (!model() || point.x() < 0 || point.y() < 0)
        return {};
    const QSize z = zelle();
    const int spalte = point.x() / z.width();
    if (spalte >= spalten())
        return {};
    const int row = ((point.y() + verticalOffset()) / z.height()) * spalten() + spalte;
    return row < zeilen() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

void TQSLBildGitter::reset()
{
    m_zelle = QSize();
    QAbstractItemView::reset();
    // A new listing shows from its first card. Its thumbnails are asked for now, so they
    // decode while the view lays out and paints the captions.
    verticalScrollBar()->setValue(0);
    if (!model() || !isVisible())
        return;
    const auto [erste, letzte] = zeilenIn(viewport()->rect());
    bool fehlt = false;
    for (int row = erste; row <= letzte; ++row)
        fehlt = !model()->index(row, 0, rootIndex()).data(Qt::DecorationRole).isValid() || fehlt;
    // Pictures decoded off this thread arrive within a few milliseconds as a rule: a screen of
    // empty boxes painted meanwhile costs this thread the time of a full paint while the
    // decoding waits for the cores, and only flickers. The old picture stays until then.
    if (fehlt) {
        viewport()->setUpdatesEnabled(false);
        m_warten.start(WarteAufBilderMs);
    } else {
        // A listing with its pictures at hand replaces one still waiting: shown at once.
        zeigeWieder();
    }
}

void TQSLBildGitter::dataChanged(
    const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // The first pictures end the wait. A batch of arrivals comes as one dataChanged per card
    // after all of them are at hand, and the paint waits for the loop: the batch is painted
    // together.
    if (m_warten.isActive() && (roles.isEmpty() || roles.contains(Qt::DecorationRole)))
        zeigeWieder();
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void TQSLBildGitter::zeigeWieder()
{
    m_warten.stop();
    // Updates enabled again repaint the whole viewport.
    if (!viewport()->updatesEnabled())
        viewport()->setUpdatesEnabled(true);
}

void TQSLBildGitter::scrollContentsBy(int dx, int dy)
{
    // What the user moves to is shown at once.
    zeigeWieder();
    QAbstractItemView::scrollContentsBy(dx, dy);
}

void TQSLBildGitter::hideEvent(QHideEvent* event)
{
    zeigeWieder();
    QAbstractItemView::hideEvent(event);
}

QModelIndex TQSLBildGitter::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int anzahl = zeilen();
    if (anzahl == 0)
        return {};
    const QModelIndex aktuell = currentIndex();
    if (!aktuell.isValid())
        return model()->index(0, 0, rootIndex());
    const int n = spalten();
    const int seite = n * std::max(1, viewport()->height() / zelle().height());
    int row = aktuell.row();
    switch (cursorAction) {
    case MoveLeft:
    case MovePrevious:
        --row;
        break;
    case MoveRight:
    case MoveNext:
        ++row;
        break;
    case MoveUp:
        // Up from the first line and down from the last stay where they are.
        if (row - n >= 0)
            row -= n;
        break;
    case MoveDown:
        if (row + n < anzahl)
            row += n;
        break;
    case MovePageUp:
        row -= seite;
        break;
    case MovePageDown:
        row += seite;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = anzahl - 1;
        break;
    }
    return model()->index(std::clamp(row, 0, anzahl - 1), 0, rootIndex());
}

int TQSLBildGitter::horizontalOffset() const
{
    return 0;
}

int TQSLBildGitter::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool TQSLBildGitter::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void TQSLBildGitter::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    QItemSelection auswahl;
    const auto [erste, letzte] = zeilenIn(rect.normalized());
    int beginn = -1;
    for (int row = erste; row <= letzte + 1; ++row) {
        const bool drin
            = row <= letzte && visualRect(model()->index(row, 0, rootIndex())).intersects(rect.normalized());
        if (drin && beginn < 0)
            beginn = row;
        if (!drin && beginn >= 0) {
            auswahl.select(model()->index(beginn, 0, rootIndex()), model()->index(row - 1, 0, rootIndex()));
            beginn = -1;
        }
    }
    selectionModel()->select(auswahl, command);
}

QRegion TQSLBildGitter::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion r;
    const auto [erste, letzte] = sichtbareZeilen();
    for (const QItemSelectionRange& b : selection) {
        if (b.parent() != rootIndex())
            continue;
        for (int row = std::max(b.top(), erste); row <= std::min(b.bottom(), letzte); ++row)
            r += visualRect(model()->index(row, 0, rootIndex()));
    }
    return r;
}

void TQSLBildGitter::paintEvent(QPaintEvent* event)
{
    if (!model())
        return;
    QPainter p(viewport());
    QStyleOptionViewItem o;
    initViewItemOption(&o);
    const QModelIndex aktuell = currentIndex();
    const bool fokus = hasFocus();
    const auto [erste, letzte] = zeilenIn(event->rect());
    for (int row = erste; row <= letzte; ++row) {
        const QModelIndex i = model()->index(row, 0, rootIndex());
        const QRect r = visualRect(i);
        if (!event->region().intersects(r))
            continue;
        QStyleOptionViewItem io = o;
        io.rect = r;
        if (selectionModel() && selectionModel()->isSelected(i))
            io.state |= QStyle::State_Selected;
        if (fokus && i == aktuell)
            io.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(i)->paint(&p, io, i);
    }
}

void TQSLBildGitter::updateGeometries()
{
    m_zelle = QSize();
    const int n = spalten();
    const int hoehe = ((zeilen() + n - 1) / n) * zelle().height();
    QScrollBar* sb = verticalScrollBar();
    sb->setRange(0, std::max(0, hoehe - viewport()->height()));
    sb->setPageStep(viewport()->height());
    sb->setSingleStep(std::max(1, zelle().height() / 4));
    QAbstractItemView::updateGeometries();
}
