// The texts under the mouse pointer: position, locator, distance and heading from the own station
// and the sun's rise and set at the point.
#include "base/GlobaleHelfer.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteSonne.h"
#include "map/TpzInteraktivImage.h"
#include "platform/DelphiMath.h"
#include "radio/ToLocator.h"
#include "refdata/TKarteDB.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QSlider>

#include <cmath>

QString TKarteAllBasis::SonnenText(double lon, double lat, int tag)
{
    TKarteSonne::Zeiten z;
    if (!TKarteSonne::Berechne(lon, lat, tag, z))
        return QString();
    if (z.aufgang != 0 || z.untergang != 0)
        return TKarteSonne::Uhrzeit(z.aufgang) + QStringLiteral(" - ") + TKarteSonne::Uhrzeit(z.untergang);
    return z.a > 0 ? Uebersetze(QStringLiteral("ganztägig dunkel"))
                   : Uebersetze(QStringLiteral("ganztägig hell"));
}

void TKarteAllBasis::BerechneKoordinaten(int x, int y, QString& llong, QString& llat, QString& lentf,
    QString& lbeam, QString& lsonne, QString& lloc) const
{
    double lon = 0, lat = 0;
    if (xiyi2longlat(x, y, lon, lat)) {
        int lg = 0, lm = 0, bg = 0, bm = 0;
        QChar lr, br;
        ToLocator.Grad2GradMin(lon, lat, lg, lm, bg, bm, lr, br);
        llong = QStringLiteral("%1:%2 %3").arg(lg).arg(lm, 2, 10, QLatin1Char('0')).arg(lr);
        llat = QStringLiteral("%1:%2 %3").arg(bg).arg(bm, 2, 10, QLatin1Char('0')).arg(br);
        lloc = ToLocator.Grad2Loc(lon, lat);
        const QString eig = ToSetups.GetEigLoc();
        double entf = 0, beam = 0;
        if (a.czeichneDL)
            ToLocator.LocGrad2Entf(eig, lon, -lat, entf, beam);
        else
            ToLocator.LocLoc2Entf(eig, lloc, entf, beam);
        lentf = QString::number(DelphiMath::Round(entf)) + QStringLiteral(" km");
        lbeam = QString::number(beam, 'f', 2).replace(u'.', u',') + QStringLiteral(" °");
    } else {
        lon = 0;
        lat = 0;
    }
    lsonne = SonnenText(lon, -lat, TKarteSonne::TagDesJahres(ToDates.Today()));
}

QLabel* TKarteAllBasis::LeuchtturmLabel(QWidget* owner)
{
    if (!leuchtturmlabel && owner)
        leuchtturmlabel = new QLabel(owner);
    return leuchtturmlabel;
}

bool TKarteAllBasis::TestLeuchtturm(int x, int y, QWidget* leuchtturmimage2)
{
    if (GetZoomfaktor(false) <= 0.35f)
        return false;
    // The drawn frame, not the picture shown: after a grayline pass the symbol on the night
    // side is shaded and would no longer match its colours.
    const QImage& bild = tempbitmapA32;
    if (x < 0 || y < 0 || x >= bild.width() || y >= bild.height())
        return false;
    const TColor c = TColors::fromQColor(QColor(bild.pixel(x, y))) & 0xFFFFFF;
    if (c != 0x0000FF && c != 0xC0C0C0 && c != 0xFFFFFF && c != 0x000080)
        return false;
    for (const TLighthouseRec* l = KarteDB().LightHouseFirstRec(); l; l = KarteDB().LightHouseNextRec()) {
        if (l->longitude == 0 && l->latitude == 0)
            continue;
        int xi = 0, yi = 0;
        longlat2xiyi(l->longitude, l->latitude, xi, yi);
        if (!(xi - 1 <= x && x <= xi + 2 && yi - 7 <= y && y <= yi))
            continue;
        m_leuchtturmText = l->caption.str();
        const QPoint bildPos = _karteimageA ? _karteimageA->pos() : QPoint();
        if (leuchtturmimage2) {
            leuchtturmimage2->move(bildPos.x() + xi, bildPos.y() + yi - leuchtturmimage2->height());
            leuchtturmimage2->show();
        }
        if (QWidget* owner = GetOwner()) {
            if (!leuchtturmlabel)
                leuchtturmlabel = new QLabel(owner);
            leuchtturmlabel->setText(m_leuchtturmText);
            leuchtturmlabel->setAutoFillBackground(true);
            leuchtturmlabel->setStyleSheet(QStringLiteral("color: red; background: white;"));
            leuchtturmlabel->adjustSize();
            const int top = leuchtturmimage2 ? leuchtturmimage2->y() + leuchtturmimage2->height() / 2
                                             : bildPos.y() + yi - 4;
            const int left
                = leuchtturmimage2 ? leuchtturmimage2->x() + leuchtturmimage2->width() : bildPos.x() + xi;
            leuchtturmlabel->move(left, top - leuchtturmlabel->height() / 2);
            leuchtturmlabel->show();
            leuchtturmlabel->raise();
        }
        return true;
    }
    return false;
}

namespace {

// A centre fraction wraps into 0..1.
double umlaufMaus(double m)
{
    if (m < 0)
        m += 1;
    if (m > 1)
        m -= 1;
    return m;
}

// The zoom rectangle spans from the press point to (X, Y) in either direction. The press point is
// kept on the control, so a rectangle drawn leftwards or upwards keeps its far corner fixed
// instead of shrinking to the last mouse step.
const char* const ankerName = "morvathZoomAnker";

void zieheRechteck(QWidget* s, int X, int Y)
{
    QVariant v = s->property(ankerName);
    if (!v.isValid()) {
        v = s->pos();
        s->setProperty(ankerName, v);
    }
    const QPoint anker = v.toPoint();
    s->setGeometry(QRect(QPoint(std::min(X, anker.x()), std::min(Y, anker.y())),
        QSize(std::abs(X - anker.x()), std::abs(Y - anker.y()))));
}

void versteckeRechteck(QWidget* s)
{
    s->hide();
    s->setProperty(ankerName, QVariant());
}

// The root of |v| with the sign of v.
double wurzel(double v)
{
    return v < 0 ? -std::sqrt(-v) : std::sqrt(v);
}

} // namespace

void TKarteAllBasis::karteMouseMoveIntern(QObject* Sender, Qt::MouseButtons buttons, int X, int Y,
    QString& llong, QString& llat, QString& lentf, QString& lbeam, QString& lsonne, QString& lloc,
    QWidget* shapezoom)
{
    mousemovelastx2 = mousemovelastx;
    mousemovelasty2 = mousemovelasty;
    mousemovelastx = X;
    mousemovelasty = Y;
    const QPoint bild = _karteimageA ? _karteimageA->pos() : QPoint();
    const bool links = buttons.testFlag(Qt::LeftButton);
    if (shapezoom && !shapezoom->isHidden() && links) {
        X += bild.x();
        Y += bild.y();
        zieheRechteck(shapezoom, X, Y);
    }
    if (positionPictureA && Sender == positionPictureA.data()) {
        X += positionPictureA->x() - bild.x();
        Y += positionPictureA->y() - bild.y();
    }
    int w = 0, h = 0;
    GetKarteImageWidthHeight(w, h);
    if (X > w || Y > h)
        return;
    if (zoomtrackbar && zoomtrackbar->isVisible())
        zoomtrackbar->hide();
    if ((b_zoomlinse == 2 || b_zoomlinse == 3) && links) {
        // The previous position: the map follows the pointer's way since then.
        const int lx = mousemovelastx2, ly = mousemovelasty2;
        const double z = a.d_zoomfaktor;
        if (a.rechteckig()) {
            // Never beyond the right and bottom edges of the map.
            if (a.i_zoomoffsetx + w + lx - X > z * GetKarteWidth100())
                X = int(std::trunc(a.i_zoomoffsetx + w + lx - z * GetKarteWidth100()));
            if (a.i_zoomoffsety + h + ly - Y > z * GetKarteHeight100())
                Y = int(std::trunc(a.i_zoomoffsety + h + ly - z * GetKarteHeight100()));
            a.i_zoomoffsetx += lx - X;
            a.i_zoomoffsety += ly - Y;
            CheckZoomOffset();
        } else if (a.azimutal() && (a.i_zoomoffsetx > 0 || a.i_zoomoffsety > 0)) {
            // The zoomed azimuthal map is panned.
            a.i_zoomoffsetx = lx + a.i_zoomoffsetx - X;
            a.i_zoomoffsety = ly + a.i_zoomoffsety - Y;
            CheckZoomOffset();
        } else {
            // The globe and the fitted azimuthal map are turned under the pointer.
            double l1 = 0, b1 = 0, l2 = 0, b2 = 0;
            if (xiyi2longlat(lx, ly, l1, b1) && xiyi2longlat(X, Y, l2, b2)) {
                a.d_globusxmitte = umlaufMaus(a.d_globusxmitte - (l2 - l1) / 360);
                if (a.azimutal())
                    a.d_globusymitte = umlaufMaus(a.d_globusymitte - (b2 - b1) / 360);
            }
        }
        moving = true;
        if (X != lx || Y != ly)
            zeichnealle();
        moving = false;
        if (_karteimageA)
            _karteimageA->update();
        return;
    }
    BerechneKoordinaten(X, Y, llong, llat, lentf, lbeam, lsonne, lloc);
}

void TKarteAllBasis::ExecuteShapeZoom(int x, int y, QWidget* ShapeZoom)
{
    stopmousemove = false;
    const QPoint bild = _karteimageA ? _karteimageA->pos() : QPoint();
    int w = 0, h = 0;
    GetKarteImageWidthHeight(w, h);
    if (ShapeZoom && !ShapeZoom->isHidden()) {
        zieheRechteck(ShapeZoom, x + bild.x(), y + bild.y());
        const QRect r = ShapeZoom->geometry();
        if (r.width() < 2 || r.height() < 2) {
            versteckeRechteck(ShapeZoom);
            return;
        }
        const double z0 = a.d_zoomfaktor;
        double lon = 0, lat = 0;
        if (!a.czeichneDL)
            xiyi2longlat(r.left() + r.width() / 2 - bild.x(), r.top() + r.height() / 2 - bild.y(), lon, lat);
        if (z0 != 0) {
            const double z = std::min(
                a.czeichneDL ? z0 * h / r.height() : z0 * w / r.width(), KarteHooks::MaxZoomFaktor());
            a.d_zoomfaktor = z;
            if (a.czeichneDL) {
                const double f = z / z0;
                a.i_zoomoffsetx = int(
                    std::trunc(a.i_zoomoffsetx * f + (r.left() + r.width() / 2.0 - bild.x()) * f - w / 2));
                a.i_zoomoffsety = int(
                    std::trunc(a.i_zoomoffsety * f + (r.top() + r.height() / 2.0 - bild.y()) * f - h / 2));
            } else {
                int px = 0, py = 0;
                longlat2xiyi(float(lon), float(-lat), px, py);
                a.i_zoomoffsetx += px - w / 2;
                a.i_zoomoffsety += py - h / 2;
            }
        }
        if (a.czeichneDL || a.rechteckig())
            CheckZoomOffset();
        versteckeRechteck(ShapeZoom);
        zeichnealle();
        return;
    }
    if (!(b_zoomlinse == 2 || b_zoomlinse == 3) || a.azimutal())
        return;
    int dx = x - mousemovelastx2, dy = y - mousemovelasty2;
    // A pointer that rests where it was released has not been flung.
    if (_karteimageA && _karteimageA->mapFromGlobal(QCursor::pos()) == QPoint(x, y))
        dx = dy = 0;
    if (dx == 0 || dy == 0) {
        moving = false;
        zeichnealle();
        if (_karteimageA)
            _karteimageA->update();
        return;
    }
    const bool globus = a.globus();
    double ex, ey, vx, vy;
    if (globus) {
        ex = ey = a.d_zoomfaktor * 0.2;
        vx = ex * wurzel(dx);
        vy = ey * wurzel(dy);
    } else {
        ex = w / 50;
        ey = h / 50;
        vx = -ex * wurzel(dx);
        vy = -ey * wurzel(dy);
    }
    moving = true;
    double t = 43.2; // ms
    for (int runde = 0; runde < 20; ++runde) {
        if (stopmousemove) {
            moving = false;
            return;
        }
        if (globus) {
            a.d_globusxmitte = umlaufMaus(a.d_globusxmitte - vx);
        } else {
            if (std::abs(vx) >= ex) {
                a.i_zoomoffsetx += int(std::lround(vx));
                CheckZoomOffset();
            }
            if (std::abs(vy) >= ey) {
                a.i_zoomoffsety += int(std::lround(vy));
                CheckZoomOffset();
            }
        }
        zeichnealle();
        if (_karteimageA)
            _karteimageA->update();
        QElapsedTimer uhr;
        uhr.start();
        while (moving && !stopmousemove && uhr.elapsed() < t)
            QCoreApplication::processEvents(QEventLoop::AllEvents, int(t));
        t *= 1.1;
        if (globus) {
            vx *= 0.8;
            vy *= 0.8;
        } else {
            vx = std::round(vx * 0.85);
            vx += vx < 0 ? 2 : -2;
            vy = std::round(vy * 0.85);
            vy += vy < 0 ? 2 : -2;
        }
        if (!moving || (std::abs(vx) < ex && std::abs(vy) < ey))
            break;
    }
    moving = false;
    zeichnealle();
    if (_karteimageA)
        _karteimageA->update();
}

void TKarteAllBasis::KarteMouseDownInteraktiv(
    QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    protokoll(QStringLiteral("TKarteAllBasis.KarteMouseDownInteraktiv in"));
    stopmousemove = true;
    if (Button == Qt::LeftButton) {
        mousemoveRecInteraktiv.mousemovex = X;
        mousemoveRecInteraktiv.mousemovexlast = X;
        mousemoveRecInteraktiv.mousemovey = Y;
        mousemoveRecInteraktiv.mousemoveylast = Y;
    }
    protokoll(QStringLiteral("TKarteAllBasis.KarteMouseDownInteraktiv out"));
}
