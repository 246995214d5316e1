#include "ui/TpzGdi.h"

#include <cstdlib>

void TpzGdi::FillRect(QPainter& p, int l, int t, int r, int b, const QColor& c)
{
    if (r <= l || b <= t)
        return;
    p.fillRect(QRect(l, t, r - l, b - t), c);
}

void TpzGdi::Rectangle(QPainter& p, int l, int t, int r, int b, const QColor& pen, const QColor* brush)
{
    if (r <= l || b <= t)
        return;
    if (brush)
        FillRect(p, l, t, r, b, *brush);
    FillRect(p, l, t, r, t + 1, pen);
    FillRect(p, l, b - 1, r, b, pen);
    FillRect(p, l, t, l + 1, b, pen);
    FillRect(p, r - 1, t, r, b, pen);
}

void TpzGdi::Line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c)
{
    if (x1 == x2 && y1 == y2)
        return;
    if (y1 == y2) {
        if (x1 < x2)
            FillRect(p, x1, y1, x2, y1 + 1, c);
        else
            FillRect(p, x2 + 1, y1, x1 + 1, y1 + 1, c);
        return;
    }
    if (x1 == x2) {
        if (y1 < y2)
            FillRect(p, x1, y1, x1 + 1, y2, c);
        else
            FillRect(p, x1, y2 + 1, x1 + 1, y1 + 1, c);
        return;
    }
    // Slanted lines: stop one pixel short along the longer axis.
    const int dx = x2 - x1, dy = y2 - y1;
    const int n = std::max(std::abs(dx), std::abs(dy));
    const QPointF end(x1 + dx * double(n - 1) / n, y1 + dy * double(n - 1) / n);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(c, 1));
    p.drawLine(QPointF(x1, y1), end);
    p.restore();
}

void TpzGdi::Bild(QPainter& p, const QRegion& bereich, const QImage& bild)
{
    // A region of several rectangles (a widget partly under an opaque sibling) makes the raster
    // engine blend a large picture span by span on Qt's global thread pool: every repaint wakes
    // its threads and waits for them, which costs more than the blend. Clipped to one rectangle
    // at a time it blends or copies the rows directly on this thread.
    const bool mehrere = bereich.rectCount() > 1;
    if (mehrere)
        p.save();
    for (const QRect& r : bereich) {
        const QRect teil = r & bild.rect();
        if (teil.isEmpty())
            continue;
        if (mehrere)
            p.setClipRect(teil);
        p.drawImage(teil.topLeft(), bild, teil);
    }
    if (mehrere)
        p.restore();
}
