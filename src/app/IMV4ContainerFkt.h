// The container functions as the map window uses them: the QSO bubble, the zoom lens, the stop
// for information boxes, the last show position of an information box and the box scaling. A
// window without them uses the plain answers below.
#pragma once

#include <QPointF>

class IMV4ContainerFkt
{
public:
    virtual ~IMV4ContainerFkt() = default;
    // Hides the QSO bubble and forgets the last tested call and locator.
    virtual void HideBlaseCall() { }
    virtual void SetZoomLinse(int modus) { (void)modus; }
    virtual bool InfoAbbruch() const { return false; }
    virtual QPointF landinfopLefttop() const { return m_landinfo; }
    virtual void setLandinfopLefttop(QPointF p) { m_landinfo = p; }
    virtual int ibSkal(int n) const { return n; }

private:
    QPointF m_landinfo;
};
