/*
 * Draws a bevelled panel, slides it open and shut beside another control, and keeps two shadow
 * windows along its edges. AnimOpen works out the final rectangle and a start rectangle without
 * width or height, and Animiere runs the geometry between them; AnimClose shrinks the panel again
 * by the direction left in animRichtung. The shadows are siblings of the panel, so its show, hide,
 * move and resize events have to carry them along. While a slide runs, moves and resizes leave
 * them alone, and the end of an opening puts them up.
 */
#include "ui/TpzPanel.h"

#include "ui/TpzGdi.h"
#include "ui/TpzShadowWindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPropertyAnimation>

using TColors::toQColor;

TpzPanel::TpzPanel(QWidget* owner)
    : QWidget(owner)
    , FLightColor(TColors::clBtnHighlight)
    , FShadowColor(TColors::clBtnShadow)
    , m_color(TColors::clBtnFace)
{ }

TpzPanel::~TpzPanel()
{
    // The shadows live on the parent; they go with the panel.
    delete FBShadow;
    delete FRShadow;
}

// A changed border colour replaces the bevels. Passing the current value does nothing, so setting
// 0 on a new panel leaves its raised outer bevel in place.
void TpzPanel::SetBorderColor(TColor c)
{
    if (c == FBorderColor)
        return;
    BevelOuter = bvNone;
    BevelInner = bvNone;
    FBorderColor = c;
    update();
}

void TpzPanel::SetLightColor(TColor c)
{
    if (c == FLightColor)
        return;
    FLightColor = c;
    update();
}

void TpzPanel::SetShadowColor(TColor c)
{
    if (c == FShadowColor)
        return;
    FShadowColor = c;
    update();
}

void TpzPanel::SetColor(TColor c)
{
    if (c == m_color)
        return;
    m_color = c;
    update();
}

void TpzPanel::SetCaption(const QString& c)
{
    Caption = c;
    update();
}

void TpzPanel::SetShadow(bool b)
{
    if (b == FShadow)
        return;
    FShadow = b;
    // Until the shadow windows exist only the wish is stored; ShowShadows creates them on a later
    // show, move or resize event or at the end of an opening slide.
    if (FBShadow || FRShadow) {
        if (b)
            ShowShadows();
        else
            HideShadows();
    }
}

bool TpzPanel::UseDropShadow()
{
    return FShadow;
}

void TpzPanel::ShowShadows()
{
    // Taking the copy under a shadow renders the parent, which can send this panel its pending
    // move and resize events and come back here.
    if (!UseDropShadow() || !parentWidget() || m_inSchatten)
        return;
    m_inSchatten = true;
    if (!FRShadow)
        FRShadow = new TpzShadowWindow(parentWidget(), csRight);
    if (!FBShadow)
        FBShadow = new TpzShadowWindow(parentWidget(), csBottom);
    FRShadow->SetControl(this);
    FBShadow->SetControl(this);
    m_inSchatten = false;
}

void TpzPanel::HideShadows()
{
    if (FRShadow)
        FRShadow->hide();
    if (FBShadow)
        FBShadow->hide();
}

void TpzPanel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (FShadow)
        ShowShadows();
}

void TpzPanel::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (FShadow)
        HideShadows();
}

void TpzPanel::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // A shadow that stayed behind would show a stale copy beside nothing.
    if (FShadow && isVisible() && (!m_anim || m_anim->state() != QAbstractAnimation::Running))
        ShowShadows();
}

void TpzPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (FShadow && isVisible() && (!m_anim || m_anim->state() != QAbstractAnimation::Running))
        ShowShadows();
}

namespace {

// Draws up to breite one-pixel rings from the outside in and leaves r as the area inside them,
// ready for the next frame: 10 x 6 with breite 2 becomes 6 x 2. The lower colour is drawn second
// and so takes the top right and bottom left corners.
void frame3D(QPainter& p, QRect& r, const QColor& oben, const QColor& unten, int breite)
{
    for (int i = 0; i < breite && r.width() > 0 && r.height() > 0; ++i) {
        const int L = r.left(), T = r.top(), R = r.right() + 1, B = r.bottom() + 1;
        TpzGdi::FillRect(p, L, T, R, T + 1, oben);
        TpzGdi::FillRect(p, L, T, L + 1, B, oben);
        TpzGdi::FillRect(p, R - 1, T, R, B, unten);
        TpzGdi::FillRect(p, L, B - 1, R, B, unten);
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

void TpzPanel::ZeichneBevels(QPainter& p)
{
    QRect r = rect();
    const QColor hell = toQColor(FLightColor), dunkel = toQColor(FShadowColor), farbe = toQColor(m_color);
    // A bevel that is neither bvNone nor bvLowered is drawn raised, bvSpace included. The outer
    // one is at least one pixel wide, while the inner one vanishes at BevelWidth 0.
    if (BevelOuter != bvNone) {
        const bool tief = BevelOuter == bvLowered;
        frame3D(p, r, tief ? dunkel : hell, tief ? hell : dunkel, std::max(1, BevelWidth));
    }
    frame3D(p, r, farbe, farbe, BorderWidth);
    if (BevelInner != bvNone) {
        const bool tief = BevelInner == bvLowered;
        frame3D(p, r, tief ? dunkel : hell, tief ? hell : dunkel, BevelWidth);
    }
    p.fillRect(r, farbe);
    if (ShowCaption && !Caption.isEmpty()) {
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        // Vertically centred on the height of "W", aligned by the panel's alignment.
        const int h = p.fontMetrics().boundingRect(QStringLiteral("W")).height();
        // With 24 pixels left inside the bevels and a "W" 10 high, the line starts 7 below the
        // top. Only the horizontal part of Alignment counts.
        const QRect zeile(r.left(), r.top() + (r.height() - h) / 2, r.width(), h);
        p.drawText(zeile, int((Alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextExpandTabs),
            Caption);
    }
}

void TpzPanel::ZeichneRahmen(QPainter& p)
{
    if (FBorderColor == 0)
        return;
    TpzGdi::Rectangle(p, 0, 0, width(), height(), toQColor(FBorderColor), nullptr);
}

void TpzPanel::ZeichnePanel(QPainter& p)
{
    ZeichneBevels(p);
    ZeichneRahmen(p);
}

void TpzPanel::paintEvent(QPaintEvent* e)
{
    // Painted off screen, copied in one step; only the part asked for, so a small box changing
    // over a window-sized panel does not cost a window-sized picture.
    const QRect teil = e ? e->rect() & rect() : rect();
    if (teil.isEmpty())
        return;
    // The image is only as large as the part to repaint; the shifted painter lets ZeichnePanel go
    // on drawing in panel coordinates.
    QImage bild(teil.size(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is drawn to the screen.
        QPainter p(&bild);
        p.translate(-teil.topLeft());
        ZeichnePanel(p);
    }
    QPainter(this).drawImage(teil.topLeft(), bild);
}

void TpzPanel::AnimOpen(enumAnimRichtung eRichtung, QWidget* DockControl, enumAnimRichtung eAusdehnung)
{
    QWidget* parent = parentWidget();
    if (!parent || !DockControl)
        return;
    const int pw = parent->width(), ph = parent->height();
    int w = width(), h = height();

    // A direction without room turns round.
    if (eRichtung == eAnimRichtungNachLinks && x() - w < 0)
        eRichtung = eAnimRichtungNachRechts;
    else if (eRichtung == eAnimRichtungNachOben && y() - h < 0)
        eRichtung = eAnimRichtungNachUnten;
    else if (eRichtung == eAnimRichtungNachRechts && x() + w > pw)
        eRichtung = eAnimRichtungNachLinks;
    else if (eRichtung == eAnimRichtungNachUnten && y() + h > ph) {
        // Opening downwards without room above either cuts the height to end 50 pixels short of
        // the parent's bottom: y 200, height 500 in a parent of 600 gives 350.
        if (y() - h > 0)
            eRichtung = eAnimRichtungNachOben;
        else
            h = ph - y() - 50;
    }
    animRichtung = eRichtung;

    // mapTo needs the panel's parent to be an ancestor of DockControl.
    const auto punkt = [&](int px, int py) { return DockControl->mapTo(parent, QPoint(px, py)); };
    const int dw = DockControl->width(), dh = DockControl->height();
    const bool aufwaerts = eAusdehnung == eAnimRichtungNachOben;
    const bool nachLinks = eAusdehnung == eAnimRichtungNachLinks;
    int left = x(), top = y();
    switch (eRichtung) {
    case eAnimRichtungNachRechts:
    case eAnimRichtungNachLinks: {
        if (eAusdehnung == eAnimRichtungNachLinks || eAusdehnung == eAnimRichtungNachRechts)
            break; // a horizontal extent of a horizontal slide keeps the position
        const bool rechts = eRichtung == eAnimRichtungNachRechts;
        const QPoint P = punkt(rechts ? dw : 0, aufwaerts ? dh : 0);
        // To the left one pixel stays free: a control at x 300 and a width of 100 give left 199,
        // so the panel covers 199 to 298. Extending upwards lines up the bottom edges, otherwise
        // the top edges.
        left = rechts ? P.x() : P.x() - w - 1;
        top = aufwaerts ? P.y() - h : P.y();
        break;
    }
    case eAnimRichtungNachOben:
    case eAnimRichtungNachUnten: {
        const bool oben = eRichtung == eAnimRichtungNachOben;
        // A vertical extent is never asked for; it is treated like a rightward one.
        const QPoint P = punkt(nachLinks ? dw : 0, oben ? 0 : dh);
        left = nachLinks ? P.x() - w : P.x();
        top = oben ? P.y() - h - 1 : P.y() + 1;
        // Too wide to the right, the panel first lines up with the control's right edge, then
        // moves to 0, and is cut last: width 900 in a parent of 800 ends at left 0, width 800.
        if (left + w > pw)
            left = punkt(dw, 0).x() - w;
        if (left < 0)
            left = 0;
        if (left + w > pw)
            w = pw - left;
        break;
    }
    }
    const QRect ziel(left, top, w, h);

    raise();
    QRect von = ziel;
    // The start rectangle lies flat on the edge nearest the control, so that edge stands still
    // while the opposite one travels. For 199 to 298 opening left it is x 299 with width 0.
    switch (eRichtung) {
    case eAnimRichtungNachLinks:
        von = QRect(ziel.right() + 1, ziel.top(), 0, h);
        break;
    case eAnimRichtungNachOben:
        von = QRect(ziel.left(), ziel.bottom() + 1, w, 0);
        break;
    case eAnimRichtungNachRechts:
        von = QRect(ziel.left(), ziel.top(), 0, h);
        break;
    case eAnimRichtungNachUnten:
        von = QRect(ziel.left(), ziel.top(), w, 0);
        break;
    }
    // The flat rectangle is set before show(), otherwise the panel would appear at its old size
    // for a moment.
    setGeometry(von);
    show();
    Animiere(200, von, ziel, false);
}

void TpzPanel::AnimClose()
{
    const QRect r = geometry();
    QRect nach = r;
    // Shut against the opening direction: an opening to the left closes from left to right.
    switch (animRichtung) {
    case eAnimRichtungNachLinks:
        nach = QRect(r.right() + 1, r.top(), 0, r.height());
        break;
    case eAnimRichtungNachOben:
        nach = QRect(r.left(), r.bottom() + 1, r.width(), 0);
        break;
    case eAnimRichtungNachRechts:
        nach = QRect(r.left(), r.top(), 0, r.height());
        break;
    case eAnimRichtungNachUnten:
        nach = QRect(r.left(), r.top(), r.width(), 0);
        break;
    }
    HideShadows();
    // The present rectangle goes along as the start value, because the end of the slide restores
    // it once the panel is hidden.
    Animiere(10, r, nach, true);
}

void TpzPanel::Animiere(int ms, QRect von, QRect nach, bool danachVerstecken)
{
    // The earlier slide is brought to its end first, so its closing steps run before the new one
    // starts and two slides never move the panel at once.
    if (m_anim)
        BeendeAnimation();
    auto* anim = new QPropertyAnimation(this, "geometry", this);
    anim->setDuration(ms);
    anim->setStartValue(von);
    anim->setEndValue(nach);
    connect(anim, &QPropertyAnimation::finished, this, [this, von, danachVerstecken] {
        if (danachVerstecken) {
            // Hidden first, so the restored size is not seen and the resulting move and resize
            // events raise no shadow.
            hide();
            setGeometry(von); // the panel keeps its size for the next opening
        } else {
            // Opening switches the shadow on whatever it was before. SetShadow alone would not
            // create missing shadow windows, hence the call after it.
            SetShadow(true);
            ShowShadows();
            show();
        }
    });
    m_anim = anim;
    // The animation deletes itself; m_anim is a QPointer and turns null then. It can still point
    // to a stopped animation for a while, so the state is tested as well.
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void TpzPanel::BeendeAnimation()
{
    // Jumping to the end sets the final geometry and emits finished(); stop() would leave the
    // panel halfway and skip the closing steps.
    if (m_anim && m_anim->state() == QAbstractAnimation::Running)
        m_anim->setCurrentTime(m_anim->duration());
}
