#include "web/TUpdateAdressen.h"

#include "base/ToSetups.h"

#include <QUrlQuery>

namespace {
QString& downloadBasis()
{
    static QString basis = QStringLiteral("https://download.zorbin.example");
    return basis;
}

QString ohneSchraegstrich(QString s)
{
    while (s.endsWith(u'/'))
        s.chop(1);
    return s;
}
}

QString TUpdateAdressen::DownloadBasis()
{
    return downloadBasis();
}

void TUpdateAdressen::setDownloadBasis(const QString& basis)
{
    downloadBasis() = ohneSchraegstrich(basis);
}

QString TUpdateAdressen::SiteBasis()
{
    return ohneSchraegstrich(ToSetups.DomainSicher());
}

QUrl TUpdateAdressen::Baue(
    const QString& basis, const QString& pfad, const QList<QPair<QString, QString>>& werte)
{
    QUrl url(ohneSchraegstrich(basis) + pfad, QUrl::StrictMode);
    // Only a secure address with a host is ever requested; anything else gives an empty address,
    // which the transfer layer refuses.
    if (!url.isValid() || url.host().isEmpty() || url.scheme().compare(u"https", Qt::CaseInsensitive) != 0)
        return {};
    if (!werte.isEmpty()) {
        QUrlQuery q;
        // Values go in percent-encoded, so "/", "&", "=", "+" and blanks stay part of the value.
        for (const auto& [key, wert] : werte) {
            // An empty value still sends "key=" (a null one would drop the "=").
            const QString w
                = wert.isEmpty() ? QStringLiteral("") : QString::fromLatin1(QUrl::toPercentEncoding(wert));
            q.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(key)), w);
        }
        url.setQuery(q);
    }
    return url;
}

QUrl TUpdateAdressen::UpdateInfo()
{
    return Baue(DownloadBasis(), QStringLiteral("/download/updinfomv6-.txt"), {});
}

QUrl TUpdateAdressen::Hilfe(const QString& localname)
{
    return Baue(DownloadBasis(),
        QStringLiteral("/download/") + QString::fromLatin1(QUrl::toPercentEncoding(localname)), {});
}

QUrl TUpdateAdressen::Download(const QString& localname)
{
    return Baue(SiteBasis(),
        QStringLiteral("/download/") + QString::fromLatin1(QUrl::toPercentEncoding(localname)), {});
}

QUrl TUpdateAdressen::ProgrammPaket(const QString& paketname, const QString& eigenerCall)
{
    return Baue(SiteBasis(), QStringLiteral("/getdownload.htm/"),
        { { QStringLiteral("dl"), paketname }, { QStringLiteral("call"), eigenerCall.trimmed() },
            { QStringLiteral("mv6"), QStringLiteral("1") } });
}

QUrl TUpdateAdressen::CallAnzahl(const QString& datum)
{
    return Baue(SiteBasis(), QStringLiteral("/getCalldaten.htm"),
        { { QStringLiteral("f"), QStringLiteral("d") }, { QStringLiteral("lDatum"), datum } });
}

QUrl TUpdateAdressen::CallDaten(const QString& datum)
{
    return Baue(SiteBasis(), QStringLiteral("/getCalldaten.htm"),
        { { QStringLiteral("f"), QStringLiteral("amv") }, { QStringLiteral("lDatum"), datum } });
}

QUrl TUpdateAdressen::DKVersion(const QString& call, const QString& eigenerCall)
{
    return Baue(SiteBasis(), QStringLiteral("/getdkversion.htm"),
        { { QStringLiteral("Call"), call }, { QStringLiteral("von"), eigenerCall.trimmed() } });
}
