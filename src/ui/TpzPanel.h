// The program's own panel: bevels in its own light and shadow colours, an optional one-pixel
// border in a chosen colour, a slide animation that opens it beside another control and shuts it
// again, and drop shadows along its right and bottom edges.
#pragma once

#include "platform/TColor.h"

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;
class TpzShadowWindow;

enum enumAnimRichtung : int {
    eAnimRichtungNachLinks = 0,
    eAnimRichtungNachOben = 1,
    eAnimRichtungNachRechts = 2,
    eAnimRichtungNachUnten = 3,
};

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TpzPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TpzPanel(QWidget* owner = nullptr);
    ~TpzPanel() override;

    // 0 means no own border.
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor c);
    TColor LightColor() const { return FLightColor; }
    void SetLightColor(TColor c);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor c);
    bool Shadow() const { return FShadow; }
    void SetShadow(bool b);

    // The platform panel's look.
    TBevelCut BevelOuter = bvRaised;
    TBevelCut BevelInner = bvNone;
    int BevelWidth = 1;
    int BorderWidth = 0;
    QString Caption;
    bool ShowCaption = true;
    Qt::Alignment Alignment = Qt::AlignCenter;
    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    void SetCaption(const QString& c);

    // Slides the panel open beside DockControl; eAusdehnung: the way it extends along the control.
    void AnimOpen(enumAnimRichtung eRichtung, QWidget* DockControl, enumAnimRichtung eAusdehnung);
    // Slides it shut in the opposite direction and hides it.
    void AnimClose();
    // Ends a running slide at once (its end state).
    void BeendeAnimation();
    enumAnimRichtung animRichtung = eAnimRichtungNachRechts;

    virtual void ShowShadows();
    virtual void HideShadows();
    TpzShadowWindow* RechterSchatten() const { return FRShadow; }
    TpzShadowWindow* UntererSchatten() const { return FBShadow; }
    // The system's drop-shadow setting, when it has one; none here keeps the panel's own wish.
    bool UseDropShadow();

    // Paints the panel at the origin (bevels, fill, caption, border).
    virtual void ZeichnePanel(QPainter& p);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;

    void ZeichneBevels(QPainter& p);
    void ZeichneRahmen(QPainter& p);

private:
    void Animiere(int ms, QRect von, QRect nach, bool danachVerstecken);

    TColor FBorderColor = 0;
    TColor FLightColor;
    TColor FShadowColor;
    TpzShadowWindow* FBShadow = nullptr;
    TpzShadowWindow* FRShadow = nullptr;
    bool FShadow = false;
    TColor m_color;
    QPointer<QPropertyAnimation> m_anim;
    bool m_inSchatten = false;
};
