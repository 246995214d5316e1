#include "map/TKarteMassstab.h"

#include "base/ToStrings.h"
#include "platform/DelphiMath.h"

#include <cmath>

namespace {

bool istKomma(QChar c)
{
    return c == u'.' || c == u',';
}

} // namespace

QString TKarteMassstab::Runden(double km)
{
    if (!(km > 0) || !std::isfinite(km))
        return {};
    QString s = ToStrings.FloatToStr(km);
    // Below 1 km (or in exponent form) the text has no leading digit to round on.
    if (s.isEmpty() || !s[0].isDigit() || s[0] == u'0' || s.contains(u'E'))
        return {};
    auto hoch = [&](QChar c) { return c.unicode() > '4'; };
    if (s.size() >= 2 && istKomma(s[1])) {
        if (s.size() >= 3 && hoch(s[2])) {
            if (s[0] == u'9')
                s = QStringLiteral("10.0");
            else
                s[0] = QChar(s[0].unicode() + 1);
        }
    } else if (s.size() >= 2 && hoch(s[1])) {
        if (s[0] == u'9')
            s = QStringLiteral("10") + s.mid(1);
        else
            s[0] = QChar(s[0].unicode() + 1);
    }
    for (qsizetype i = 1; i < s.size(); ++i)
        if (!istKomma(s[i]))
            s[i] = u'0';
    return s;
}

int TKarteMassstab::Balken(int L, double D, const QString& gerundet)
{
    if (!(D > 0) || gerundet.isEmpty())
        return 0;
    QString t = gerundet;
    t.replace(u',', u'.');
    bool ok = false;
    const double R = t.toDouble(&ok);
    if (!ok || !(R > 0))
        return 0;
    return int(DelphiMath::Round(L * R / D));
}

QString TKarteMassstab::Beschriftung(const QString& gerundet)
{
    QString s = gerundet;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (istKomma(s[i])) {
            s.truncate(i);
            break;
        }
    return s + QStringLiteral(" km");
}
