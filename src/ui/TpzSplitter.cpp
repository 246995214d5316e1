/*
 * Tracks whether the mouse is over one of the splitter's handles. An event filter on each handle
 * starts a timer on entering, and Tick then compares the cursor with the handles, sets Aktiv and
 * repaints them until the cursor has gone.
 */
#include "ui/TpzSplitter.h"

#include <QCursor>
#include <QEvent>
#include <QTimer>

TpzSplitter::TpzSplitter(QWidget* owner)
    : TpzSplitter(Qt::Horizontal, owner)
{ }

TpzSplitter::TpzSplitter(Qt::Orientation o, QWidget* owner)
    : QSplitter(o, owner)
{ }

QSplitterHandle* TpzSplitter::createHandle()
{
    QSplitterHandle* h = QSplitter::createHandle();
    h->installEventFilter(this);
    return h;
}

void TpzSplitter::MitMuster(bool b)
{
    // Switching off leaves the frame as it is.
    MitMuster_b = b;
    if (b) {
        setFrameShape(QFrame::StyledPanel);
        setFrameShadow(QFrame::Raised);
    }
}

bool TpzSplitter::eventFilter(QObject* o, QEvent* e)
{
    if (MitMuster_b && qobject_cast<QSplitterHandle*>(o)) {
        if (e->type() == QEvent::Enter)
            DoOnMouseEnter();
        else if (e->type() == QEvent::Leave)
            DoOnMouseLeave();
    }
    return QSplitter::eventFilter(o, e);
}

void TpzSplitter::DoOnMouseEnter()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(50);
        connect(m_timer, &QTimer::timeout, this, &TpzSplitter::Tick);
    }
    m_timer->start();
}

void TpzSplitter::DoOnMouseLeave()
{
    // Leaving restarts the timer instead of stopping it: the next tick finds the cursor outside,
    // clears Aktiv, stops the timer and repaints one last time.
    if (m_timer)
        m_timer->start();
}

void TpzSplitter::Tick()
{
    const QPoint maus = CursorPos ? CursorPos() : QCursor::pos();
    bool drin = false;
    // Handle 0 of a QSplitter is always hidden, so the loops start at 1.
    for (int i = 1; i < count(); ++i)
        if (QSplitterHandle* h = handle(i)) {
            const QRect r(h->mapToGlobal(QPoint(0, 0)), h->mapToGlobal(QPoint(h->width(), h->height())));
            drin = drin || r.contains(maus);
        }
    Aktiv = drin;
    if (!Aktiv && m_timer)
        m_timer->stop();
    for (int i = 1; i < count(); ++i)
        if (QSplitterHandle* h = handle(i))
            h->repaint();
}
