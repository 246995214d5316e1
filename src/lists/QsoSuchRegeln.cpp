#include "lists/QsoSuchRegeln.h"

#include "base/ToDates.h"
#include "base/ToStrings.h"

bool QsoSuchRegeln::IstJahr(const QString& s)
{
    if (s.size() != 4)
        return false;
    const QString rest = s.mid(2, 2);
    return (s.startsWith(QLatin1String("19")) && rest > QLatin1String("50"))
        || (s.startsWith(QLatin1String("20")) && rest < QLatin1String("50"));
}

bool QsoSuchRegeln::IstJahrAbsteigend(const QString& s)
{
    return s.size() == 5 && s.endsWith(u'-') && IstJahr(s.left(4));
}

bool QsoSuchRegeln::IstTagwert(const QString& s)
{
    return s.size() == 12 && s.mid(8, 4) == QLatin1String("0000");
}

QsoSuchRegeln::Bereich QsoSuchRegeln::JahrAbsteigend(const QString& jahr)
{
    return { ToDates.GetDatumESC(QStringLiteral("31.12.") + jahr, QStringLiteral("23:59")),
        ToDates.GetDatumESC(QStringLiteral("01.01.") + jahr, QStringLiteral("00:00")) };
}

QsoSuchRegeln::Bereich QsoSuchRegeln::TagAbsteigend(const QString& tagwert)
{
    // Every later time of the day has first eight digits one less and last four 10000 - hhmm,
    // so 23:59 ends in 7641 and 00:01 in 9999; 0000 behind them is the next day's midnight.
    const QString n = QString::number(ToStrings.StrToInt(tagwert.left(8)) - 1);
    return { n + QStringLiteral("0001"), tagwert };
}

QsoSuchRegeln::Bereich QsoSuchRegeln::TagAndererKey(const QString& tagwert)
{
    return { tagwert.left(7) + QStringLiteral("00000"), tagwert.left(7) + QStringLiteral("99999") };
}

QString QsoSuchRegeln::AdifAusCallZusatz(const QString& call)
{
    const QString c = ToStrings.AnsiUpperCase(call);
    if (c.contains(QLatin1String("/P")))
        return QStringLiteral("10000");
    if (c.contains(QLatin1String("/MM")))
        return QStringLiteral("10002");
    if (c.contains(QLatin1String("/M")))
        return QStringLiteral("10000");
    if (c.contains(QLatin1String("/AM")))
        return QStringLiteral("10001");
    return QString();
}
