// The scale bar in the bottom right corner of the map window's rectangular map.
#include "map/TKarteAllBasis.h"
#include "map/TKarteMassstab.h"
#include "map/TKartePinsel.h"
#include "map/TKarteText.h"
#include "platform/DelphiMath.h"
#include "radio/ToLocator.h"

void TKarteAllBasis::ZeichneMassstab()
{
    if (!pinsel || !a.rechteckig() || !OwnerForm_alt
        || OwnerForm_alt->objectName() != QLatin1String("mv4containerform")
        || !(a.d_zoomfaktor > 1.1 * getMinZoomFaktor()))
        return;
    const int W = allbitmapa.width(), H = allbitmapa.height();
    const int L = W / 8;
    double lon1, lat1, lon2, lat2;
    if (L <= 0 || !xiyi2longlat(W, H, lon1, lat1) || !xiyi2longlat(W - L, H, lon2, lat2))
        return;
    // Measured between the two positions themselves: the centres of their locator squares can
    // lie half a square off, or coincide, at high zoom.
    double D, beam;
    ToLocator.GradGrad2Entf(lon1, -lat1, lon2, -lat2, D, beam);
    const QString s = TKarteMassstab::Runden(D);
    const int B = TKarteMassstab::Balken(L, D, s);
    if (B <= 0)
        return;
    TKartePinsel& p = *pinsel;
    p.PenColor(TColors::clBlack);
    p.PenWidth(1);
    p.PenStyle(Qt::SolidLine);
    p.Linie(W - 20, H - 20, W - B - 20, H - 20);
    p.Linie(W - 20, H - 23, W - 20, H - 17);
    p.Linie(W - B - 20, H - 23, W - B - 20, H - 17);
    const QFont f = TKarteText::Schrift(DefFontName, int(DelphiMath::Round(FontSkal * 10)), true);
    const QString text = TKarteMassstab::Beschriftung(s);
    const int x = int(DelphiMath::Trunc(W - B - 20 + (B - TKarteText::Breite(f, text)) / 2.0));
    const int y = int(DelphiMath::Trunc(H - TKarteText::Hoehe(f) - 20.0));
    TKarteText::Schreibe(p.painter(), f, TColors::clBlack, x, y, text);
}
