#include "map/TKarteAnsicht.h"

#include "platform/DelphiMath.h"

#include <algorithm>
#include <cstdlib>

int TKarteAnsicht::GetKarteWidth100() const
{
    if (czeichneDL)
        return 7447;
    return rechteckig() ? 25924 : 13000;
}

int TKarteAnsicht::GetKarteHeight100() const
{
    if (czeichneDL)
        return 10200;
    return 13000;
}

void TKarteAnsicht::GetWidthHeightAktzoom(float& aw, float& ah) const
{
    aw = float(GetKarteWidth100() * d_zoomfaktor);
    ah = float(GetKarteHeight100() * d_zoomfaktor);
    if (rechteckig())
        return;
    const int W = KarteImageRect.Width, H = KarteImageRect.Height;
    if (W >= H) {
        if (std::abs(DelphiMath::Round(ah) - H) < 5)
            aw = float(W);
    } else if (std::abs(DelphiMath::Round(aw) - W) < 5) {
        ah = float(H);
    }
}

double SkalarLaenge(double xd)
{
    const double l = std::clamp(xd, 0.0, 1.0) * 360.0 - 168.75;
    return l > 180.0 ? l - 360.0 : l;
}

double TKarteAnsicht::MitteLaenge() const
{
    return SkalarLaenge(d_globusxmitte);
}

double TKarteAnsicht::MitteBreite() const
{
    return 90.0 - d_globusymitte * 180.0;
}
