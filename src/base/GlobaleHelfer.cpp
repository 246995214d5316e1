#include "base/GlobaleHelfer.h"

#include "base/BaseHooks.h"
#include "base/TProgrammFkt.h"

#include <cmath>

QString FormZahlNullgefuellt(double value, int digits, int decimals)
{
    digits = std::max(digits, 0);
    decimals = std::max(decimals, 0);
    const int width = digits + (decimals > 0 ? decimals + 1 : 0);
    // Zero fill has no room for a sign.
    const double scaled = std::floor(std::fabs(value) * std::pow(10.0, decimals) + 0.5);
    const double limit = std::pow(10.0, digits + decimals);
    if (!std::isfinite(scaled) || scaled >= limit)
        return QString(width, QLatin1Char('*'));
    QString all = QString::number(scaled, 'f', 0).rightJustified(digits + decimals, QLatin1Char('0'));
    if (decimals > 0)
        all.insert(digits, QLatin1Char(','));
    return all;
}

bool VergleicheFormZahl(double a, double b, int digits, int decimals, QChar op)
{
    const QString sa = FormZahlNullgefuellt(a, digits, decimals);
    const QString sb = FormZahlNullgefuellt(b, digits, decimals);
    const int c = QString::compare(sa, sb, Qt::CaseSensitive);
    switch (op.unicode()) {
    case '!':
        return c != 0;
    case '<':
        return c < 0;
    case '=':
        return c == 0;
    case '>':
        return c > 0;
    default:
        return false;
    }
}

QWidget* HauptSkalForm() { return ProgrammFkt.GetHauptSkalForm(); }

QProgressBar* HauptFortschritt()
{
    IMainWindow* w = BaseHooks::mainWindow();
    return w ? w->fortschritt() : nullptr;
}

QLabel* HauptFortschrittLabel()
{
    IMainWindow* w = BaseHooks::mainWindow();
    return w ? w->fortschrittLabel() : nullptr;
}
