// The texts under the mouse pointer: position, locator, distance and heading from the own station
// and the sun's rise and set at the point.
#include "base/GlobaleHelfer.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteSonne.h"
#include "map/TpzInteraktivImage.h"
#include "platform/DelphiMath.h"
#include "radio/ToLocator.h"
#include "refdata/TKarteDB.h"

#include <QLabel>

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
