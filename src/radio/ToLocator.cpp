#include "radio/ToLocator.h"

#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "platform/DelphiMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double GradZuRad = 0.017453292519943295;
constexpr double RadZuGrad = 57.29577951308232;

// Sine and cosine of the own latitude: the map engine asks for thousands of points from one own
// position, so they are computed once per own latitude. Per thread, so a drawing thread cannot
// race the GUI thread over it.
struct BreitenCache
{
    double rad = 0.0;
    double cos = 1.0;
    double sin = 0.0;
};
thread_local BreitenCache breitenCache;

int ganz(double x)
{
    return static_cast<int>(DelphiMath::Trunc(x));
}

// Truncation of a figure that is whole in theory (the seconds of a sub-square centre): a result
// a hair below the whole number must not lose a second (36'15" came out as 36'14").
int ganzGerundet(double x)
{
    return ganz(x + std::copysign(1e-6, x));
}

// Sub-squares of the whole globe: 18 fields x 10 squares x 24 sub-squares in each direction.
constexpr int SpaltenGesamt = 4320;
constexpr int ZeilenGesamt = 4320;

// A position this little west or south of a sub-square edge counts as on it (about 0.1 mm):
// far above the rounding of a corner given in decimal degrees, far below any real position.
constexpr double KantenToleranzGrad = 1e-9;

// Column or row of the sub-square holding a position given in degrees (0 to 360 from 180 W,
// 0 to 180 from the south pole); proGrad sub-squares per degree.
int teilfeld(double grad, double proGrad)
{
    return static_cast<int>(std::floor((grad + KantenToleranzGrad) * proGrad));
}

// |cos| of a latitude closer to a pole than about 6 micrometres.
constexpr double PolToleranzCos = 1e-12;

double clamp1(double x)
{
    if (x > 1.0)
        return 1.0;
    if (x < -1.0)
        return -1.0;
    return x;
}

// Completes a short locator to the centre of its area.
QString vervollstaendige(const QString& loc)
{
    switch (loc.size()) {
    case 2:
        return loc + QLatin1String("44XX");
    case 3:
        return loc + QLatin1String("4MX");
    case 4:
        return loc + QLatin1String("MM");
    case 5:
        return loc + QLatin1String("M");
    default:
        return loc;
    }
}

enum class Variante { Locator, Grad };

// Great-circle distance and heading on the sphere. Returns false only for the zero-product case
// of the locator variants. The two variants differ in their constants in the last bits, as the
// stored distances were made with them.
bool entfernung(double sinPhi1, double cosPhi1, double phi1, double lam1, double phi2, double lam2,
    Variante v, double& Entf, double& Beam)
{
    const double sinPhi2 = std::sin(phi2);
    const double cosPhi2 = std::cos(phi2);
    const double cosDl = std::cos(lam2 - lam1);
    double c = clamp1(sinPhi1 * sinPhi2 + cosPhi1 * cosPhi2 * cosDl);
    // The same point must give exactly 0 km: sin² + cos² may miss 1 by an ulp, and arccos
    // turns that into 0.0001 km with a random heading.
    if (phi1 == phi2 && cosDl == 1.0)
        c = 1.0;

    const double w = std::sqrt(1.0 - c * c);
    double d;
    if (w == 0.0)
        d = c > 0.0 ? 0.0 : std::numbers::pi;
    else
        d = std::numbers::pi / 2.0 - std::atan(c / w);

    Entf
        = v == Variante::Grad ? d * TToLocator::ErdradiusKm : d * TToLocator::HalbUmfangKm / std::numbers::pi;
    Beam = 0.0;

    // At the own position, or within 1.6 km of its antipode, every heading is as good: keep 0.
    if (!(Entf > 0.0 && Entf < 20000.0))
        return true;

    const double nenner = cosPhi1 * std::sin(d);
    // On a pole every direction is south or north: no heading, and the locator variants say so.
    // cos 90 deg is 6.1e-17 in double, so the pole is found with a tolerance (a few micrometres).
    if (std::abs(cosPhi1) < PolToleranzCos || nenner == 0.0)
        return v == Variante::Grad;
    const double cosD = v == Variante::Grad ? c : std::cos(d);
    const double h = clamp1((sinPhi2 - sinPhi1 * cosD) / nenner);
    Beam = v == Variante::Grad ? std::acos(h) * RadZuGrad : std::acos(h) * 180.0 / std::numbers::pi;
    if (std::sin(lam2 - lam1) < 0.0)
        Beam = 360.0 - Beam;
    return true;
}

} // namespace

bool TToLocator::CheckLocPrim(const QString& Loc) const
{
    const auto zwischen = [&](int pos, char lo, char hi) {
        if (Loc.size() < pos)
            return true;
        const char16_t ch = Loc.at(pos - 1).unicode();
        return ch >= char16_t(lo) && ch <= char16_t(hi);
    };
    return zwischen(1, 'A', 'R') && zwischen(2, 'A', 'R') && zwischen(3, '0', '9') && zwischen(4, '0', '9')
        && zwischen(5, 'A', 'X') && zwischen(6, 'A', 'X');
}

bool TToLocator::IstLocator(const QString& Loc) const
{
    const QString loc = ToStrings.FastUpperCase(ToStrings.EntferneStrichNull(Loc));
    return (loc.size() == 2 || loc.size() == 4 || loc.size() == 6) && CheckLocPrim(loc);
}

bool TToLocator::Loc2GradEx(const QString& Loc, int& Lg, int& Lm, int& Ls, int& Bg, int& Bm, int& Bs,
    double& gl, double& gb, double& Lmd, double& Bmd, QChar& LRicht, QChar& BRicht, bool Entf) const
{
    QString loc = ToStrings.EntferneStrichNull(Loc);
    Lg = Lm = Ls = Bg = Bm = Bs = 0;
    gl = gb = Lmd = Bmd = 0.0;
    LRicht = BRicht = QLatin1Char(' ');

    if (loc.size() < 2 || loc.size() > 6)
        return false;
    loc = vervollstaendige(ToStrings.FastUpperCase(loc));
    if (!CheckLocPrim(loc))
        return false;

    const auto buchstabe = [&](int pos) { return int(loc.at(pos - 1).unicode()) - 'A'; };
    const auto ziffer = [&](int pos) { return int(loc.at(pos - 1).unicode()) - '0'; };

    // Longitude counted east from 0 to under 360; field "A" starts at 180 east (= 180 west).
    int lg = buchstabe(1) * 20 + 180;
    if (lg >= 360)
        lg -= 360;
    lg += ziffer(3) * 2;
    int lm = buchstabe(5) * 5 + 2;
    int ls = 30;
    if (lm > 60) {
        lm -= 60;
        lg += 1;
    }

    double bmd = buchstabe(6) * 2.5 + 1.25;
    int bm = ganz(bmd);
    int bs = ganz(DelphiMath::Frac(bmd) * 60.0);
    int bg = buchstabe(2) * 10 - 90 + ziffer(4);

    double l = lg + lm / 60.0 + ls / 3600.0;
    const double b = bg + bm / 60.0 + bs / 3600.0;

    if (b < 0.0) {
        bg = ganz(b);
        const double f = std::abs(b - bg);
        bm = ganzGerundet(f * 60.0);
        bs = ganzGerundet((f - bm / 60.0) * 3600.0);
        bmd = f * 60.0;
    }

    QChar lr = QLatin1Char('E');
    double lmd = 0.0;
    if (l > 180.0) {
        const double w = 360.0 - l;
        lg = ganzGerundet(w);
        lmd = w - lg;
        lm = std::abs(ganzGerundet(lmd * 60.0));
        ls = std::abs(ganzGerundet(lmd * 3600.0) - lm * 60);
        lr = QLatin1Char('W');
        if (!Entf)
            l = lg + lm / 60.0 + ls / 3600.0;
    }

    Lg = lg;
    Lm = lm;
    Ls = ls;
    Bg = bg;
    Bm = bm;
    Bs = bs;
    gl = l;
    gb = b;
    Lmd = lm + ls / 60.0;
    Bmd = bmd;
    LRicht = lr;
    BRicht = b < 0.0 ? QLatin1Char('S') : QLatin1Char('N');
    return true;
}

bool TToLocator::Loc2Grad(const QString& Loc, double& Long, double& Lat) const
{
    int lg, lm, ls, bg, bm, bs;
    double lmd, bmd;
    QChar lr, br;
    return Loc2GradEx(Loc, lg, lm, ls, bg, bm, bs, Long, Lat, lmd, bmd, lr, br, true);
}

void TToLocator::GradEx2Loc(
    int Lg, int Lm, int Ls, int Bg, int Bm, int Bs, QChar& LRicht, QChar& BRicht, QString& Loc) const
{
    // A pole has no field of its own: it falls into the last row of fields.
    if (Bg == 90 || Bg == -90) {
        Bg = Bg > 0 ? 89 : -89;
        Bm = Bs = 59;
    }

    if (LRicht == QLatin1Char('E') || Lg >= 180 || (LRicht != QLatin1Char('O') && LRicht != QLatin1Char('W')))
        LRicht = QLatin1Char('O');
    if (BRicht != QLatin1Char('N') && BRicht != QLatin1Char('S'))
        BRicht = QLatin1Char('N');

    // Western longitude to degrees east. Seconds borrow from minutes and minutes from degrees:
    // without the borrow every western position whose minutes end in 0 or 5 landed one sub-square
    // too far east.
    if (LRicht == QLatin1Char('W') && Lg < 180) {
        if (Ls > 0) {
            Ls = 60 - Ls;
            Lm = 59 - Lm;
            Lg = 359 - Lg;
        } else if (Lm > 0) {
            Lm = 60 - Lm;
            Lg = 359 - Lg;
        } else {
            Lg = 360 - Lg;
        }
    }

    if (BRicht == QLatin1Char('S') && Bg > 0)
        Bg = -Bg;
    const bool sued = Bg < 0 || (Bg == 0 && BRicht == QLatin1Char('S'));

    int f1 = Lg >= 180 ? 'A' + (Lg - 180) / 20 : 'J' + Lg / 20;
    int f2 = sued ? 'I' + Bg / 10 : 'J' + Bg / 10;
    int z3 = '0' + (std::abs(Lg) % 20) / 2;
    int z4 = sued ? '0' + (Bg + 89) % 10 : '0' + Bg % 10;

    if (Lg % 2 != 0)
        Lm += 60;
    int b5 = 'A' + Lm / 5;
    double x = Bm + Bs / 60.0;
    if (sued)
        x = 60.0 - x;
    int b6 = 'A' + ganz(x / 2.5);

    if (b6 > 'X') {
        b6 -= 24;
        ++z4;
    }
    if (b5 > 'X') {
        b5 -= 24;
        ++z3;
    }
    if (z4 > '9') {
        z4 -= 10;
        ++f2;
    }
    if (z3 > '9') {
        z3 -= 10;
        ++f1;
    }

    const QChar zeichen[6] = { QChar(char16_t(f1)), QChar(char16_t(f2)), QChar(char16_t(z3)),
        QChar(char16_t(z4)), QChar(char16_t(b5)), QChar(char16_t(b6)) };
    Loc = QString(zeichen, 6); // one allocation: the map engine asks for every projected point
}

QString TToLocator::Grad2Loc(double lon, double lat) const
{
    if (!std::isfinite(lon) || !std::isfinite(lat))
        return QString();
    // Degrees east of 180 W, folded into 0 to under 360: 180 E and 180 W are one meridian, and
    // the 0..360 form that Loc2Grad gives or a wrap from the map land in the same place.
    double ost = std::fmod(lon + 180.0, 360.0);
    if (ost < 0.0)
        ost += 360.0;
    // Degrees north of the south pole; a latitude past a pole is held at the pole.
    const double nord = std::clamp(90.0 - lat, 0.0, 180.0);

    // Each character is the floor of the scaled position: 12 sub-square columns per degree of
    // longitude, 24 rows per degree of latitude. The edge belongs to the square east or north of
    // it; the north pole has no row of its own and falls into the last one.
    const int spalte = teilfeld(ost, 12.0) % SpaltenGesamt;
    const int zeile = std::min(teilfeld(nord, 24.0), ZeilenGesamt - 1);

    const QChar zeichen[6] = { QChar(char16_t(u'A' + spalte / 240)), QChar(char16_t(u'A' + zeile / 240)),
        QChar(char16_t(u'0' + spalte % 240 / 24)), QChar(char16_t(u'0' + zeile % 240 / 24)),
        QChar(char16_t(u'A' + spalte % 24)), QChar(char16_t(u'A' + zeile % 24)) };
    return QString(zeichen, 6); // one allocation: the map engine asks for every projected point
}

bool TToLocator::LocLoc2EntfEx(
    const QString& EigLoc, const QString& GegLoc, double& Entf, double& Beam, double& Laenge) const
{
    Entf = Beam = Laenge = 0.0;
    double l1, b1, l2, b2;
    if (!Loc2Grad(EigLoc, l1, b1) || !Loc2Grad(GegLoc, l2, b2))
        return false;
    const double phi1 = b1 * GradZuRad;
    const double lam1 = l1 * GradZuRad;
    const double phi2 = b2 * GradZuRad;
    const double lam2 = l2 * GradZuRad;
    const bool ok
        = entfernung(std::sin(phi1), std::cos(phi1), phi1, lam1, phi2, lam2, Variante::Locator, Entf, Beam);
    Laenge = lam2;
    return ok;
}

bool TToLocator::LocLoc2Entf(
    const QString& EigLoc, const QString& GegLoc, double& Entf, double& Beam, const QString& /*woher*/) const
{
    double laenge;
    return LocLoc2EntfEx(EigLoc, GegLoc, Entf, Beam, laenge);
}

bool TToLocator::LocGrad2EntfEx(
    const QString& EigLoc, double lon, double lat, double& Entf, double& Beam, double& Laenge) const
{
    Entf = Beam = Laenge = 0.0;
    double l1, b1;
    if (!Loc2Grad(EigLoc, l1, b1))
        return false;
    const double phi1 = b1 * GradZuRad;
    const double lam1 = l1 * GradZuRad;
    const double phi2 = lat * GradZuRad;
    const double lam2 = lon * GradZuRad;
    const bool ok
        = entfernung(std::sin(phi1), std::cos(phi1), phi1, lam1, phi2, lam2, Variante::Locator, Entf, Beam);
    Laenge = lam2;
    return ok;
}

bool TToLocator::LocGrad2Entf(const QString& EigLoc, double lon, double lat, double& Entf, double& Beam) const
{
    double laenge;
    return LocGrad2EntfEx(EigLoc, lon, lat, Entf, Beam, laenge);
}

void TToLocator::GradGrad2Entf(
    double eigLaenge, double eigBreite, double lon, double lat, double& Entf, double& Beam) const
{
    Entf = Beam = 0.0;
    const double phi1 = eigBreite * GradZuRad;
    BreitenCache& cache = breitenCache;
    if (phi1 != cache.rad) {
        cache.rad = phi1;
        cache.cos = std::cos(phi1);
        cache.sin = std::sin(phi1);
    }
    entfernung(cache.sin, cache.cos, phi1, eigLaenge * GradZuRad, lat * GradZuRad, lon * GradZuRad,
        Variante::Grad, Entf, Beam);
}

void TToLocator::SetLaengeBreiteSetup(const QString& Loc) const
{
    double laenge, breite;
    Loc2Grad(Loc, laenge, breite); // an invalid locator stores 0/0, as the settings always did
    ToSetupEigDaten eig = *ToSetups.getEigDaten();
    eig.seteigLaenge(laenge);
    eig.seteigBreite(breite);
    ToSetups.setEigDaten(eig); // the own locator itself stays as it is
}

void TToLocator::Grad2GradMin(
    double lon, double lat, int& lg2, int& lm2, int& bg2, int& bm2, QChar& lr2, QChar& br2) const
{
    if (lon < -180.0)
        lon += 360.0;
    else if (lon > 180.0)
        lon -= 360.0;
    lg2 = lm2 = bg2 = bm2 = 0;
    lr2 = br2 = QChar();
    if (!std::isfinite(lon) || !std::isfinite(lat) || std::abs(lon) > 1e6 || std::abs(lat) > 1e6)
        return;

    lr2 = QLatin1Char('O');
    if (lon < 0.0) {
        lr2 = QLatin1Char('W');
        lon = -lon;
    }
    br2 = QLatin1Char('S');
    if (lat < 0.0) {
        br2 = QLatin1Char('N');
        lat = -lat;
    }
    if (lon != 0.0) {
        lg2 = ganz(lon);
        const double m = DelphiMath::Frac(lon) * 60.0;
        if (m != 0.0)
            lm2 = ganz(m);
    }
    if (lat != 0.0) {
        bg2 = ganz(lat);
        const double m = DelphiMath::Frac(lat) * 60.0;
        if (m != 0.0)
            bm2 = ganz(m);
    }
}

TToLocator ToLocator;
