/*
 * Converts between locators and coordinates in three notations. The GetLocFrom methods bring their
 * input to whole degrees, minutes and seconds, with TeileMinuten or TeileGrad where needed, and
 * pass it on through klfZuLoc. The GetKoordinaten methods read the locator through klfLies into
 * one record and copy out the parts their notation uses. The class holds no data, so its calls can
 * come in any order.
 */
#include "stats/tools/TToolKalkLocFkt.h"

#include "platform/DelphiMath.h"
#include "radio/ToLocator.h"

#include <cmath>

TToolKalkLocFkt ToolKalkLocFkt;

namespace {

// Whole part of a value typed into the dialog; out-of-range input cannot overflow.
int klfGanz(double d)
{
    return int(DelphiMath::Trunc(d));
}

// L stands for the longitude fields and B for the latitude fields; gl and gb are decimal degrees,
// Lmd and Bmd decimal minutes.
struct Koordinaten
{
    int Lg = 0, Lm = 0, Ls = 0, Bg = 0, Bm = 0, Bs = 0;
    double gl = 0, gb = 0, Lmd = 0, Bmd = 0;
    QChar LRicht = u' ', BRicht = u' ';
};

// 0: blank (nothing set), 1: valid, -1: invalid.
int klfLies(const QString& loc, Koordinaten& k)
{
    const QString l = loc.trimmed();
    if (l.isEmpty())
        return 0;
    return ToLocator.Loc2GradEx(
               l, k.Lg, k.Lm, k.Ls, k.Bg, k.Bm, k.Bs, k.gl, k.gb, k.Lmd, k.Bmd, k.LRicht, k.BRicht, false)
        ? 1
        : -1;
}

// Longitude comes first here, as in ToLocator, while the public methods take latitude first. The
// callers swap the groups, and the compiler would not notice a mistake.
QString klfZuLoc(int lg, int lm, int ls, int bg, int bm, int bs, QChar lr, QChar br)
{
    QString loc;
    ToLocator.GradEx2Loc(lg, lm, ls, bg, bm, bs, lr, br, loc);
    return loc;
}

} // namespace

// For example 30.75 gives 30 minutes and 0.75 * 60 = 45 seconds. A negative value gives two
// negative parts; infinity and NaN give 0, 0.
void TToolKalkLocFkt::TeileMinuten(double m, int& minuten, int& sekunden)
{
    minuten = sekunden = 0;
    if (m == 0 || !std::isfinite(m))
        return;
    minuten = klfGanz(m);
    sekunden = klfGanz((m - minuten) * 60);
}

// For example 48.265625 gives 48 degrees, 0.265625 * 60 = 15.9375 and so 15 minutes, and 0.9375 *
// 60 = 56.25 and so 56 seconds. Minutes and seconds come from the magnitude, so only the degrees
// carry a minus sign.
void TToolKalkLocFkt::TeileGrad(double d, int& grad, int& minuten, int& sekunden)
{
    grad = minuten = sekunden = 0;
    if (d == 0 || !std::isfinite(d))
        return;
    grad = klfGanz(d);
    const double m = (std::abs(d) - std::trunc(std::abs(d))) * 60;
    if (m != 0) {
        minuten = klfGanz(m);
        sekunden = klfGanz((m - minuten) * 60);
    }
}

QString TToolKalkLocFkt::GetLocFromGMS(int breite_g, int breite_m, int breite_s, QChar breite_richt,
    int laenge_g, int laenge_m, int laenge_s, QChar laenge_richt) const
{
    if (breite_g == 0 && breite_m == 0 && breite_s == 0 && laenge_g == 0 && laenge_m == 0 && laenge_s == 0)
        return {};
    return klfZuLoc(laenge_g, laenge_m, laenge_s, breite_g, breite_m, breite_s, laenge_richt, breite_richt);
}

QString TToolKalkLocFkt::GetLocFromGM(int breite_g, double breite_m, QChar breite_richt, int laenge_g,
    double laenge_m, QChar laenge_richt) const
{
    // The hemisphere letters do not count as input: with zeros alone the result is empty whatever
    // they say.
    if (breite_g == 0 && laenge_g == 0 && breite_m == 0 && laenge_m == 0)
        return {};
    int bm, bs, lm, ls;
    TeileMinuten(breite_m, bm, bs);
    TeileMinuten(laenge_m, lm, ls);
    return klfZuLoc(laenge_g, lm, ls, breite_g, bm, bs, laenge_richt, breite_richt);
}

QString TToolKalkLocFkt::GetLocFromG(
    double breite_g, QChar breite_richt, double laenge_g, QChar laenge_richt) const
{
    if (breite_g == 0 && laenge_g == 0)
        return {};
    int bg, bm, bs, lg, lm, ls;
    TeileGrad(breite_g, bg, bm, bs);
    TeileGrad(laenge_g, lg, lm, ls);
    return klfZuLoc(lg, lm, ls, bg, bm, bs, laenge_richt, breite_richt);
}

bool TToolKalkLocFkt::GetKoordinatenGMS(const QString& loc, int& breite_g, int& breite_m, int& breite_s,
    int& laenge_g, int& laenge_m, int& laenge_s, QChar& breite_richt, QChar& laenge_richt) const
{
    Koordinaten k;
    const int r = klfLies(loc, k);
    // A blank locator returns before any output is written, so the caller's variables keep their
    // values. An invalid one does overwrite them, and only the result tells the two apart.
    if (r == 0)
        return true;
    breite_g = std::abs(k.Bg);
    breite_m = std::abs(k.Bm);
    breite_s = std::abs(k.Bs);
    laenge_g = std::abs(k.Lg);
    laenge_m = std::abs(k.Lm);
    laenge_s = std::abs(k.Ls);
    breite_richt = k.BRicht;
    laenge_richt = k.LRicht;
    return r > 0;
}

bool TToolKalkLocFkt::GetKoordinatenGM(const QString& loc, int& breite_g, double& breite_m, int& laenge_g,
    double& laenge_m, QChar& breite_richt, QChar& laenge_richt) const
{
    Koordinaten k;
    const int r = klfLies(loc, k);
    if (r == 0)
        return true;
    breite_g = std::abs(k.Bg);
    // The decimal minutes already contain the seconds, so k.Bs and k.Ls are not used in this
    // notation.
    breite_m = k.Bmd;
    laenge_g = std::abs(k.Lg);
    laenge_m = k.Lmd;
    breite_richt = k.BRicht;
    laenge_richt = k.LRicht;
    return r > 0;
}

bool TToolKalkLocFkt::GetKoordinatenG(
    const QString& loc, double& breite_g, double& laenge_g, QChar& breite_richt, QChar& laenge_richt) const
{
    Koordinaten k;
    const int r = klfLies(loc, k);
    if (r == 0)
        return true;
    breite_g = std::abs(k.gb);
    laenge_g = std::abs(k.gl);
    breite_richt = k.BRicht;
    laenge_richt = k.LRicht;
    return r > 0;
}
