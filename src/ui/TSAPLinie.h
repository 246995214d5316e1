// A one-pixel line under a caption label up to its field, so the two read as one row; it also
// centres the label on the field. A typed field finds its label through the line whose right
// owner it is.
#pragma once

#include "platform/TColor.h"

#include <QPointer>
#include <QWidget>

class TSAPLinie : public QWidget
{
    Q_OBJECT
public:
    explicit TSAPLinie(QWidget* owner = nullptr);

    // Light grey as a palette-relative colour; silver on a white panel or group box.
    static constexpr TColor kLinienFarbe = 0x02EFEFEF;

    QWidget* OwnerLeft() const { return FOwnerLeft; }
    void SetOwnerLeft(QWidget* w);
    QWidget* OwnerRight() const { return FOwnerRight; }
    void SetOwnerRight(QWidget* w);
    TColor PenColor() const { return FPenColor; }

    // Brings colour, label position and line bounds up to date with the owners.
    void Update();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPointer<QWidget> FOwnerLeft;
    QPointer<QWidget> FOwnerRight;
    TColor FPenColor = kLinienFarbe;
};
