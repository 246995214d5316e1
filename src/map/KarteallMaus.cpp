// The texts under the mouse pointer: position, locator, distance and heading from the own station
// and the sun's rise and set at the point.
#include "base/GlobaleHelfer.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteSonne.h"
#include "platform/DelphiMath.h"
#include "radio/ToLocator.h"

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
