// One DXCC statistic circle laid over the map image: a ring in the entity's state colour (or a
// filled disc with a white rim), tagged with the entity's ADIF number; a press reports the tag
// through the map hooks.
#pragma once

#include "platform/TColor.h"

#include <QWidget>

class TKarteDXCCKreis : public QWidget
{
    Q_OBJECT

public:
    TKarteDXCCKreis(QWidget* parent, int adif, TColor rand, TColor fuellung);
    int adif() const { return m_adif; }
    TColor rand() const { return m_rand; }
    TColor fuellung() const { return m_fuellung; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int m_adif;
    TColor m_rand, m_fuellung;
};
