// A speed button that, when flat, paints itself as a rounded rectangle filled with its own
// colour and its caption centred; the form styling sets the colour from the layout settings.
#pragma once

#include "platform/TColor.h"

#include <QToolButton>

class TSAPBtn : public QToolButton
{
    Q_OBJECT
public:
    explicit TSAPBtn(QWidget* owner = nullptr);

    // The fill of the flat look.
    TColor sapcolor = 0xAADFFF;

    bool Flat() const { return autoRaise(); }
    void SetFlat(bool b);
    // A transparent flat button leaves the middle of its frame unfilled.
    bool Transparent = true;
    // Buttons of one group are exclusive: a checked one shows the checkerboard when not flat.
    int GroupIndex = 0;
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }

protected:
    void paintEvent(QPaintEvent* e) override;
};
