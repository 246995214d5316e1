/*
 * Paints a strip that looks like a shadow although it is an opaque picture: the parent's content
 * at that place, copied once and darkened. SetControl hides the strip, places it through
 * SetBounds, which takes the copy, and only then shows it; this order keeps the shadow out of its
 * own picture. Later changes under the strip appear only after another SetControl.
 */
#include "ui/TpzShadowWindow.h"

#include "platform/DelphiMath.h"
#include "ui/ToGrafik.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

TpzShadowWindow::TpzShadowWindow(QWidget* owner, TControlSide side)
    : QWidget(owner)
    , m_side(side)
{
    // The explicit hide() keeps Qt from showing the strip together with its parent.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TpzShadowWindow::SetControl(QWidget* control)
{
    m_control = control;
    hide();
    if (!control)
        return;
    QWidget* p = control->parentWidget();
    if (p && parentWidget() != p)
        setParent(p);
    const QPoint pos = control->pos();
    if (m_side == csRight) {
        if (control->height() < 5)
            return;
        // For a control at (10, 20) of 100 x 50 the right strip is (110, 24) 4 x 46 and the bottom
        // one (14, 70) 100 x 4. They meet without overlapping, and the bottom one fills the
        // corner.
        SetBounds(pos.x() + control->width(), pos.y() + 4, 4, control->height() - 4);
    } else {
        if (control->width() < 5)
            return;
        SetBounds(pos.x() + 4, pos.y() + control->height(), control->width(), 4);
    }
    raise();
    show();
}

void TpzShadowWindow::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    setGeometry(ALeft, ATop, AWidth, AHeight);
    // A visible shadow is only moved and keeps its picture, since a new copy would contain the
    // shadow itself.
    if (isVisible() || AWidth <= 0 || AHeight <= 0)
        return;
    // What lies under the shadow now, taken while the shadow itself is hidden.
    QWidget* p = parentWidget();
    m_desktop = p ? p->grab(QRect(ALeft, ATop, AWidth, AHeight)).toImage().convertToFormat(QImage::Format_RGB32)
                  : QImage(AWidth, AHeight, QImage::Format_RGB32);
    if (!p)
        m_desktop.fill(Qt::white);
    Abdunkeln(m_desktop, m_side);
}

namespace {

// Lightness on the 0..240 scale of the system's HLS conversion.
int helligkeit240(QRgb c)
{
    const int mx = std::max({ qRed(c), qGreen(c), qBlue(c) });
    const int mn = std::min({ qRed(c), qGreen(c), qBlue(c) });
    // Rounded to the nearest step: grey 61 gives 57 and stays as it is in dunkle, grey 62 gives 58
    // and is darkened.
    return ((mx + mn) * 240 + 255) / (2 * 255);
}

void dunkle(QImage& bild, int x, int y, int a)
{
    if (x < 0 || y < 0 || x >= bild.width() || y >= bild.height())
        return;
    const QRgb c = bild.pixel(x, y);
    if (helligkeit240(c) < 58)
        return;
    const TColor t = TColors::RGB(qRed(c), qGreen(c), qBlue(c));
    // The sign of a is dropped: -58 and 58 both give 58 / 150, about 0.39.
    const TColor m = grafik().Mixcolor_gc(t, TColors::clBlack, std::abs(a) / 150.0);
    bild.setPixel(x, y, qRgb(TColors::GetRValue(m), TColors::GetGValue(m), TColors::GetBValue(m)));
}

} // namespace

void TpzShadowWindow::Abdunkeln(QImage& bild, TControlSide side)
{
    const int W = bild.width(), H = bild.height();
    if (side == csRight) {
        // Row i reaches only column i until the full width is used, which slants the upper end.
        // Further down a strip 4 wide gets strengths 58, 43, 28 and 13 from the control outwards.
        for (int i = 0; i < H; ++i)
            for (int j = 0; j <= std::min(i, W - 1); ++j)
                dunkle(bild, j, i, i <= W ? 15 * j + 10 * (W - i) - 58 : 15 * j - 58);
    } else {
        for (int i = 0; i < H; ++i)
            for (int j = i; j <= W - 1 - i; ++j) {
                int a;
                if (j <= H)
                    a = 15 * i + 10 * (H - j) - 58;
                else if (j >= W - H)
                    a = -58 - 15 * (H - i) - 15 * (W - j - 8);
                else
                    a = 15 * i - 58;
                dunkle(bild, j, i, a);
            }
    }
}

void TpzShadowWindow::paintEvent(QPaintEvent*)
{
    if (m_desktop.isNull())
        return;
    QPainter p(this);
    p.drawImage(rect(), m_desktop);
}
