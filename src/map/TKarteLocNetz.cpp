#include "map/TKarteLocNetz.h"

#include "platform/DelphiMath.h"
#include "radio/ToLocator.h"

using DelphiMath::Round;

int TKarteLocNetz::anzahl() const
{
    return int(DelphiMath::Trunc(18 * n));
}

int TKarteLocNetz::spalteX(const TKarteAnsicht& a, int c) const
{
    return int(Round((x0() + (c - 1) * spaltenSchritt()) * a.d_zoomfaktor - a.i_zoomoffsetx));
}

int TKarteLocNetz::zeileY(const TKarteAnsicht& a, int r) const
{
    return int(Round((y0() + (r - 1) * zeilenSchritt()) * a.d_zoomfaktor - a.i_zoomoffsety));
}

int TKarteLocNetz::zellenBreite(const TKarteAnsicht& a) const
{
    return int(Round(spaltenSchritt() * (dl ? 2 : 1) * a.d_zoomfaktor));
}

int TKarteLocNetz::zellenHoehe(const TKarteAnsicht& a) const
{
    return int(Round(zeilenSchritt() * a.d_zoomfaktor));
}

QString TKarteLocNetz::loc(int c, int r) const
{
    if (dl)
        return ToLocator.Grad2Loc((c - 1) / n + 6 + 1.0 / 24, -(55 - (r - 1) / n - 1.0 / 48));
    return ToLocator.Grad2Loc((c - 8 * n - 1) * 20 / n, -(90 - r * 10 / n));
}
