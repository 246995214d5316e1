// The hosts of the outside web services the link templates know, one per kind. The builder
// compares whole addresses, so every recognised form is spelled out here once.
#pragma once

#include <QString>

namespace WebLinkHosts {

inline const QString Regulator = QStringLiteral("ans.bundesnetzagentur.de");
inline const QString QRZ = QStringLiteral("www.qrz.com");
inline const QString GeohackAlt = QStringLiteral("tools.wmflabs.org");
inline const QString Geohack = QStringLiteral("geohack.toolforge.org");
inline const QString LexikonDE = QStringLiteral("de.wikipedia.org");
inline const QString LexikonDEMobil = QStringLiteral("de.m.wikipedia.org");
inline const QString LexikonIntl = QStringLiteral("en.wikipedia.org");

inline QString RegulatorSeite(bool https)
{
    return (https ? QStringLiteral("https://") : QStringLiteral("http://")) + Regulator
        + QStringLiteral("/Amateurfunk/Rufzeichen.aspx");
}
inline QString QRZSucheAlt()
{
    return QStringLiteral("http://") + QRZ + QStringLiteral("/callsign.htm?callsign=");
}
inline QString QRZSuche()
{
    return QStringLiteral("http://") + QRZ + QStringLiteral("/db/?callsign=");
}
inline QString QRZDatenbank()
{
    return QStringLiteral("https://") + QRZ + QStringLiteral("/db/");
}
inline QString QRZMarke()
{
    return QRZ + QStringLiteral("/db");
}
inline QString GeohackBasisAlt()
{
    return QStringLiteral("http://") + GeohackAlt + QStringLiteral("/~geohack/geohack.php");
}
inline QString GeohackBasis()
{
    return QStringLiteral("https://") + Geohack + QStringLiteral("/geohack/geohack.php");
}
inline QString GeohackParameter()
{
    return QStringLiteral("?language=de&params=##lat_##R_##long_##R_dim:20000_region:ES-VC_type:city");
}
inline QString LexikonBasis()
{
    return QStringLiteral("http://") + LexikonDE + QStringLiteral("/wiki/");
}
// The article base of the country pages: always over https.
inline QString LexikonArtikel()
{
    return QStringLiteral("https://") + LexikonDE + QStringLiteral("/wiki/");
}
inline QString LexikonBasisMobil()
{
    return LexikonDEMobil + QStringLiteral("/wiki/");
}
inline QString LexikonBasisIntl()
{
    return QStringLiteral("http://") + LexikonIntl + QStringLiteral("/wiki/");
}

} // namespace WebLinkHosts
