// Zoom, pan and rotation: the state that places the image on the whole map and every operation
// that changes it.
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TpzInteraktivImage.h"
#include "platform/DelphiMath.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>

using DelphiMath::Round;
using DelphiMath::Trunc;

namespace {

double zmax()
{
    return KarteHooks::MaxZoomFaktor();
}

// One day as the classic time type counts it, in milliseconds.
constexpr double TagMs = 86400000.0;

} // namespace

void TKarteAllBasis::resetzoomfaktor()
{
    const double W = a.KarteImageRect.Width, H = a.KarteImageRect.Height;
    double z = 0.01;
    if (a.czeichneDL)
        z = H > W ? W / 7447.0 : H / 10200.0;
    else if (a.rechteckig())
        z = W / a.GetKarteWidth100();
    else
        z = std::min(W, H) / 13000.0;
    if (z <= 0)
        z = 0.01;
    a.d_zoomfaktor = std::min(z, zmax());
    a.i_zoomoffsetx = 0;
    a.i_zoomoffsety = 0;
    a.i_bildversatzx = 0;
    a.i_bildversatzy = 0;
}

void TKarteAllBasis::Zoom100()
{
    AbbruchZeichnen = true;
    resetzoomfaktor();
    zeichnealle();
}

float TKarteAllBasis::getMinZoomFaktor() const
{
    if (a.czeichneDL)
        return float(std::min(a.KarteImageRect.Height / 10200.0, a.KarteImageRect.Width / 7447.0));
    int w, h;
    GetKarteImageWidthHeight(w, h);
    if (a.rechteckig())
        return float(w / 25924.0);
    return float(std::min(w, h) / 13000.0);
}

bool TKarteAllBasis::CheckZoomOffset()
{
    const double z = a.d_zoomfaktor;
    if (z == 0)
        return true;
    const int x0 = a.i_zoomoffsetx, y0 = a.i_zoomoffsety;
    const int W = a.KarteImageRect.Width, H = a.KarteImageRect.Height;
    // Placed by anything but the wheel, a small picture is centred again.
    a.i_bildversatzx = 0;
    a.i_bildversatzy = 0;
    if (a.i_zoomoffsetx + W > a.GetKarteWidth100() * z)
        a.i_zoomoffsetx = int(Trunc(a.GetKarteWidth100() * z - W));
    if (a.i_zoomoffsety + H > a.GetKarteHeight100() * z)
        a.i_zoomoffsety = int(Trunc(a.GetKarteHeight100() * z - H));
    a.i_zoomoffsetx = std::max(a.i_zoomoffsetx, 0);
    a.i_zoomoffsety = std::max(a.i_zoomoffsety, 0);
    return a.i_zoomoffsetx == x0 && a.i_zoomoffsety == y0;
}

double TKarteAllBasis::_fAktZoom() const
{
    const int iw = _karteimageA ? _karteimageA->width() : a.KarteImageRect.Width;
    const int ih = _karteimageA ? _karteimageA->height() : a.KarteImageRect.Height;
    if (iw == 0 || ih == 0)
        return 1;
    if (a.czeichneDL)
        return a.d_zoomfaktor < 0.04 ? 1.0 : a.d_zoomfaktor * 10200 / ih;
    return a.d_zoomfaktor * a.GetKarteWidth100() / iw;
}

float TKarteAllBasis::GetZoomfaktor(bool) const
{
    return float(a.d_zoomfaktor);
}

void TKarteAllBasis::setPosDaten(float neuzoomfaktor, int neuzoomoffsetx, int neuzoomoffsety)
{
    a.i_zoomoffsetx = neuzoomoffsetx;
    a.i_zoomoffsety = neuzoomoffsety;
    a.d_zoomfaktor = std::min(double(neuzoomfaktor), zmax());
    CheckZoomOffset();
}

void TKarteAllBasis::getPosDaten(float& zoomfaktor, int& zoomoffsetx, int& zoomoffsety) const
{
    zoomfaktor = float(a.d_zoomfaktor);
    zoomoffsetx = a.i_zoomoffsetx;
    zoomoffsety = a.i_zoomoffsety;
}

void TKarteAllBasis::VerschiebeZoomOffset(int deltax, int deltay)
{
    a.i_zoomoffsetx += deltax;
    a.i_zoomoffsety += deltay;
    CheckZoomOffset();
}

void TKarteAllBasis::setPositionZoomOffset(float zoom, int mousex, int mousey)
{
    double z = a.d_zoomfaktor;
    if (zoom < 0)
        z = std::max(z, 0.16);
    else
        z = zoom;
    const int W = a.KarteImageRect.Width, H = a.KarteImageRect.Height;
    if (a.czeichneDL || (!a.rechteckig() && W > H)) {
        if (H > a.GetKarteHeight100() * z)
            z = double(H) / a.GetKarteHeight100();
    } else if (W > a.GetKarteWidth100() * z) {
        z = double(W) / a.GetKarteWidth100();
    }
    a.d_zoomfaktor = std::min(z, zmax());
    z = a.d_zoomfaktor;
    const double lon = d_zeigePositionLongitude, lat = d_zeigePositionLatitude;
    if (a.czeichneDL) {
        const bool mausDa = mousex != 0 || mousey != 0;
        const double cx = mausDa ? mousex : W / 2.0, cy = mausDa ? mousey : H / 2.0;
        a.i_zoomoffsetx = int(Round(((lon - 6) * 783 + 300) * z - cx));
        a.i_zoomoffsety = int(Round(((-lat + 55) * 1306 - 10) * z - cy));
    } else {
        int px, py;
        longlat2xiyi(float(lon), float(lat), px, py);
        if (mousex == 0 && mousey == 0) {
            a.i_zoomoffsetx += px - W / 2;
            a.i_zoomoffsety += py - H / 2;
        } else {
            a.i_zoomoffsetx += px - mousex;
            a.i_zoomoffsety += py - mousey;
        }
    }
    CheckZoomOffset();
}

double TKarteAllBasis::zoomSchritt(bool plus) const
{
    const double z0 = a.d_zoomfaktor;
    if (plus)
        return std::min(z0 <= 0.33 ? z0 * 2 : z0 * 1.3, zmax());
    return std::max(z0 > 0.65 ? z0 / 1.3 : z0 / 1.6, double(getMinZoomFaktor()));
}

void TKarteAllBasis::legePunktAuf(double lon, double latSued, int x, int y)
{
    // Where the point lands at the current zoom with the old offsets tells how far to shift them.
    int px, py;
    longlat2xiyi(float(lon), float(-latSued), px, py);
    a.i_zoomoffsetx += px - x;
    a.i_zoomoffsety += py - y;
}

void TKarteAllBasis::BildVerschiebung(int w, int h, int& dx, int& dy) const
{
    const TIRect& r = a.KarteImageRect;
    dx = 0;
    dy = 0;
    // The shift is not held inside the rectangle: the panel cuts off what leaves it, and the
    // place under the pointer, which is on the picture, keeps it in view.
    if (h < r.Height)
        dy = (r.Height - h - _KarteAllRect.Top) / 2 + a.i_bildversatzy;
    if (w < r.Width)
        dx = (r.Width - w) / 2 + a.i_bildversatzx;
}

void TKarteAllBasis::ZoomMausrad(bool plus, int x, int y)
{
    // The pointer is measured from the image rectangle's corner: a picture smaller than the
    // rectangle is centred in it, and it grows and moves with the zoom.
    int w, h, dx, dy;
    GetKarteImageWidthHeight(w, h);
    BildVerschiebung(w, h, dx, dy);
    const int zeigerX = x + dx, zeigerY = y + dy;
    const double z0 = a.d_zoomfaktor;
    const bool weiter = m_radLauf.gueltig && m_radLauf.nachher == a && m_radLauf.zeigerX == zeigerX
        && m_radLauf.zeigerY == zeigerY;
    double lon = m_radLauf.lon, lat = m_radLauf.latSued;
    if (!weiter) {
        m_radLauf.gueltig = false;
        const bool aufKarte = xiyi2longlat(x, y, lon, lat)
            && (!a.rechteckig()
                || (x + a.i_zoomoffsetx >= 0 && y + a.i_zoomoffsety >= 0
                    && x + a.i_zoomoffsetx <= a.GetKarteWidth100() * a.d_zoomfaktor
                    && y + a.i_zoomoffsety <= a.GetKarteHeight100() * a.d_zoomfaktor));
        if (!aufKarte) {
            // Beside the map there is no place to keep (zooming in about it would push the map
            // out of the window): the step goes about the centre.
            const double z = plus ? std::min(z0 * RadSchritt, zmax())
                                  : std::max(z0 / RadSchritt, double(getMinZoomFaktor()));
            zoomStufe(plus, z, 0, 0);
            return;
        }
        m_radLauf = { true, zeigerX, zeigerY, lon, lat, z0, 0, a };
    }
    // The zoom is counted from the run's start, so that as many notches back return to it
    // exactly. At a limit the run starts again there: the next notch back leaves the limit at
    // once, however often the wheel pushed against it.
    const int kerben = m_radLauf.kerben + (plus ? 1 : -1);
    double z = m_radLauf.zStart * std::pow(RadSchritt, kerben);
    // The smallest zoom is kept in single precision: a run back to the whole map it started
    // from must not take that rounding for a step past the limit.
    constexpr double genau = 1e-6;
    const double zMin = getMinZoomFaktor(), zMax = zmax();
    const bool amRand = z > zMax * (1 + genau) || z < zMin * (1 - genau);
    if (amRand) // a zoom already at or past the limit stays where it is
        z = z > zMax ? (z0 >= zMax * (1 - genau) ? z0 : zMax) : (z0 <= zMin * (1 + genau) ? z0 : zMin);
    if (z0 == 0 || z == z0)
        return;
    m_radLauf.kerben = amRand ? 0 : kerben;
    if (amRand)
        m_radLauf.zStart = z;
    a.d_zoomfaktor = z;
    a.i_bildversatzx = 0;
    a.i_bildversatzy = 0;
    GetKarteImageWidthHeight(w, h);
    BildVerschiebung(w, h, dx, dy);
    legePunktAuf(lon, lat, zeigerX - dx, zeigerY - dy);
    // Where the map is smaller than the rectangle the offset stays 0 and the picture moves
    // instead; where it is larger the offsets are not held at the map's edge, since that would
    // move the place away from the pointer.
    const TIRect& r = a.KarteImageRect;
    if (w < r.Width) {
        a.i_bildversatzx = -a.i_zoomoffsetx;
        a.i_zoomoffsetx = 0;
    }
    if (h < r.Height) {
        a.i_bildversatzy = -a.i_zoomoffsety;
        a.i_zoomoffsety = 0;
    }
    AbbruchZeichnen = true;
    zeichnealle();
    m_radLauf.nachher = a;
}

void TKarteAllBasis::ZoomPlusMinus(bool plus, int x, int y)
{
    zoomStufe(plus, zoomSchritt(plus), x, y);
}

void TKarteAllBasis::zoomStufe(bool plus, double z, int x, int y)
{
    int w, h;
    GetKarteImageWidthHeight(w, h);
    double lon = 0, lat = 0;
    if (x == 0 && y == 0)
        xiyi2longlat(w / 2, h / 2, lon, lat);
    else
        xiyi2longlat(x, y, lon, lat);
    const double z0 = a.d_zoomfaktor;
    if (z0 == 0 || z / z0 == 1)
        return;
    if (plus) {
        const double altLon = d_zeigePositionLongitude, altLat = d_zeigePositionLatitude;
        d_zeigePositionLongitude = lon;
        d_zeigePositionLatitude = -lat;
        setPositionZoomOffset(float(z), x, y);
        d_zeigePositionLongitude = altLon;
        d_zeigePositionLatitude = altLat;
    } else {
        a.d_zoomfaktor = z;
        // The point under the mouse becomes the image centre, on the Germany map as on the world
        // maps (scaling the old offsets there let the point drift away).
        GetKarteImageWidthHeight(w, h);
        legePunktAuf(lon, lat, w / 2, h / 2);
    }
    if (a.czeichneDL || a.rechteckig())
        CheckZoomOffset();
    AbbruchZeichnen = true;
    zeichnealle();
}

void TKarteAllBasis::incZoomFaktor(float prozent, int mousex, int mousey, uint8_t mittimer)
{
    if (prozent > 1)
        return;
    protokoll(QStringLiteral("TKarteAllBasis.incZoomFaktor in"));
    double lon = 0, lat = 0;
    if (mittimer != 0 && (mousex > 0 || mousey > 0)) {
        xiyi2longlat(mousex, mousey, lon, lat);
    } else if (d_zeigePositionLongitude != 0 || d_zeigePositionLatitude != 0) {
        lon = d_zeigePositionLongitude;
        lat = -d_zeigePositionLatitude;
    } else {
        int w, h;
        GetKarteImageWidthHeight(w, h);
        xiyi2longlat(w / 2, h / 2, lon, lat);
    }
    const double z = std::min(zmax() * prozent, zmax());
    const double altLon = d_zeigePositionLongitude, altLat = d_zeigePositionLatitude;
    d_zeigePositionLongitude = lon;
    d_zeigePositionLatitude = -lat;
    setPositionZoomOffset(float(z), mousex, mousey);
    d_zeigePositionLongitude = altLon;
    d_zeigePositionLatitude = altLat;
    zeichnealle();
    if (_karteimageA)
        _karteimageA->update();
    protokoll(QStringLiteral("TKarteAllBasis.incZoomFaktor out %1/%2")
                  .arg(QString::number(prozent, 'f', 4).replace(u'.', u','),
                      QString::number(a.d_zoomfaktor, 'f', 4).replace(u'.', u',')));
}

void TKarteAllBasis::warte(double ms)
{
    // Lets the button release, the resize timer and scroll events in while waiting.
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const qint64 rest = qint64(ms) - uhr.elapsed();
        if (rest > 0) {
            QEventLoop schleife;
            QTimer::singleShot(std::min<qint64>(rest, 10), &schleife, &QEventLoop::quit);
            schleife.exec();
        }
    }
}

void TKarteAllBasis::haltBewegung(bool horizontal, int richtung, bool& stop)
{
    const int groesse = horizontal ? (_karteimageA ? _karteimageA->width() : a.KarteImageRect.Width)
                                   : (_karteimageA ? _karteimageA->height() : a.KarteImageRect.Height);
    const int schritt0 = groesse / 100;
    auto schiebe = [&](int s) {
        if (horizontal)
            a.i_zoomoffsetx += richtung * s;
        else
            a.i_zoomoffsety += richtung * s;
        if (!CheckZoomOffset())
            stop = true;
        zeichnealle();
        if (_karteimageA)
            _karteimageA->update();
    };
    stop = false;
    moving = true;
    int s = schritt0;
    double t = 0.000001 * TagMs;
    while (!stop) {
        schiebe(s);
        warte(t);
        t *= 0.9;
        s = int(Round(s * 1.01)) + 2;
    }
    for (int i = 0; i < 20; ++i) {
        schiebe(s);
        warte(t);
        t *= 1.1;
        s = int(Round(s * 0.8)) - 2;
        if (s < schritt0)
            break;
    }
    moving = false;
    zeichnealle();
    if (QWidget* o = GetOwner())
        o->update();
}

void TKarteAllBasis::MoveLeft(bool startstop)
{
    if (a.azimutal()) {
        a.i_zoomoffsetx -= (_karteimageA ? _karteimageA->width() : a.KarteImageRect.Width) / 10;
        CheckZoomOffset();
        zeichnealle();
    } else if (!startstop) {
        moveleftstop = true;
    } else {
        haltBewegung(true, -1, moveleftstop);
    }
}

void TKarteAllBasis::MoveRight(bool startstop)
{
    if (a.azimutal()) {
        a.i_zoomoffsetx += (_karteimageA ? _karteimageA->width() : a.KarteImageRect.Width) / 10;
        CheckZoomOffset();
        zeichnealle();
    } else if (!startstop) {
        moverightstop = true;
    } else {
        haltBewegung(true, 1, moverightstop);
    }
}

void TKarteAllBasis::MoveTop(bool startstop)
{
    if (a.azimutal()) {
        a.i_zoomoffsety -= (_karteimageA ? _karteimageA->height() : a.KarteImageRect.Height) / 10;
        CheckZoomOffset();
        zeichnealle();
    } else if (!startstop) {
        movetopstop = true;
    } else {
        haltBewegung(false, -1, movetopstop);
    }
}

void TKarteAllBasis::MoveBottom(bool startstop)
{
    if (a.azimutal()) {
        a.i_zoomoffsety += (_karteimageA ? _karteimageA->height() : a.KarteImageRect.Height) / 10;
        CheckZoomOffset();
        zeichnealle();
    } else if (!startstop) {
        movebottomstop = true;
    } else {
        haltBewegung(false, 1, movebottomstop);
    }
}

namespace {

// A centre fraction wraps into 0..1.
double umlauf(double m)
{
    if (m < 0)
        m += 1;
    if (m > 1)
        m -= 1;
    return m;
}

} // namespace

void TKarteAllBasis::haltDrehung(int richtung, bool& stop)
{
    const double z = a.d_zoomfaktor;
    double b = z * 0.1;
    double t = 0.000001 * TagMs;
    auto drehe = [&] {
        a.d_globusxmitte = umlauf(a.d_globusxmitte + richtung * b);
        zeichnealle();
        if (_karteimageA)
            _karteimageA->update();
        warte(t);
    };
    stop = false;
    moving = true;
    while (!stop) {
        drehe();
        t *= 0.9;
        if (b < z)
            b *= 1.1;
    }
    for (int i = 0; i < 20; ++i) {
        drehe();
        t *= 1.1;
        b *= 0.7;
        if (b < z * 0.1)
            break;
    }
    moving = false;
    zeichnealle();
    if (QWidget* o = GetOwner())
        o->update();
}

void TKarteAllBasis::DrehLeft(bool startstop)
{
    if (a.azimutal()) {
        a.d_globusxmitte = umlauf(a.d_globusxmitte - a.d_zoomfaktor * 0.1);
        zeichnealle();
    } else if (!startstop) {
        drehleftstop = true;
    } else {
        haltDrehung(-1, drehleftstop);
    }
}

void TKarteAllBasis::DrehRight(bool startstop)
{
    if (a.azimutal()) {
        a.d_globusxmitte = umlauf(a.d_globusxmitte + a.d_zoomfaktor * 0.1);
        zeichnealle();
    } else if (!startstop) {
        drehrightstop = true;
    } else {
        haltDrehung(1, drehrightstop);
    }
}

void TKarteAllBasis::DrehTop(bool)
{
    if (!a.azimutal())
        return;
    a.d_globusymitte = umlauf(a.d_globusymitte - a.d_zoomfaktor * 0.1);
    zeichnealle();
}

void TKarteAllBasis::DrehBottom(bool)
{
    if (!a.azimutal())
        return;
    a.d_globusymitte = umlauf(a.d_globusymitte + a.d_zoomfaktor * 0.1);
    zeichnealle();
}

void TKarteAllBasis::SetKarteZoomlabel(QLabel* l)
{
    lzoomlabel = l;
}

void TKarteAllBasis::SetKarteZoomTrackbar(QSlider* t)
{
    zoomtrackbar = t;
    if (!t)
        return;
    QObject::connect(t, &QSlider::valueChanged, t, [this, t](int pos) {
        if (!t->isVisible() || t->signalsBlocked())
            return;
        if (pos == t->minimum())
            resetzoomfaktor();
        else
            incZoomFaktor(float(double(pos) / t->maximum()), 0, 0, 0);
        if (QWidget* o = GetOwner())
            o->update();
    });
}

void TKarteAllBasis::zeigeZoom()
{
    if (lzoomlabel)
        lzoomlabel->setText(QString::number(Round(a.d_zoomfaktor * 200)) + QStringLiteral(" %"));
    if (zoomtrackbar) {
        const QSignalBlocker still(zoomtrackbar.data());
        zoomtrackbar->setValue(int(Trunc(a.d_zoomfaktor * zoomtrackbar->maximum() / zmax())));
    }
}

void TKarteAllBasis::EnableTimerResize(bool b)
{
    protokoll(QStringLiteral("TKarteAllBasis.EnableTimerResize (%1)").arg(b ? u"ja" : u"nein"));
    if (timerresize) {
        if (b)
            timerresize->start();
        else
            timerresize->stop();
    }
    if (!b)
        moving = false;
}

bool TKarteAllBasis::TimerResizeEnabled() const
{
    return timerresize && timerresize->isActive();
}

void TKarteAllBasis::EnableGraylineTimer(bool enable, bool zeichne)
{
    if (!graylinetimer || graylinetimer->isActive() == enable)
        return;
    if (enable)
        graylinetimer->start();
    else
        graylinetimer->stop();
    if (zeichne && !TimerResizeEnabled())
        zeichnealle();
}

void TKarteAllBasis::_EnablePositionTimer(bool enable)
{
    MitPositionPicture = enable;
    if (positiontimer) {
        if (enable)
            positiontimer->start();
        else
            positiontimer->stop();
    }
}

void TKarteAllBasis::setaktiv(bool b)
{
    if (b) {
        baktiv = 1;
        return;
    }
    if (timerresize)
        timerresize->stop();
    stopgrayline = true;
    baktiv = 2;
}
