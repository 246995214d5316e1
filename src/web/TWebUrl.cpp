#include "web/TWebUrl.h"

#include "base/BaseHooks.h"
#include "base/GlobaleHelfer.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

QUrl TWebUrl::Baue(const QString& basis, const QStringList& segmente, const Werte& abfrage)
{
    QUrl url(basis, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    QByteArray pfad = url.path(QUrl::FullyEncoded).toUtf8();
    for (const QString& s : segmente) {
        if (!pfad.endsWith('/'))
            pfad += '/';
        pfad += QUrl::toPercentEncoding(s);
    }
    url.setPath(QString::fromLatin1(pfad), QUrl::StrictMode);
    if (!abfrage.isEmpty())
        url.setQuery(QString::fromLatin1(Abfrage(abfrage)), QUrl::StrictMode);
    return url;
}

QByteArray TWebUrl::Abfrage(const Werte& werte)
{
    QByteArray out;
    for (const auto& [key, wert] : werte) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(wert);
    }
    return out;
}

QPair<QString, QString> TWebUrl::FormZeile(const QString& zeile)
{
    const qsizetype gleich = zeile.indexOf(u'=');
    if (gleich < 0)
        return { zeile, {} };
    return { zeile.left(gleich), zeile.mid(gleich + 1) };
}

bool TWebUrl::IstAbrufbar(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (s == u"http" || s == u"https");
}

bool TWebUrl::IstOeffenbar(const QUrl& url)
{
    if (url.isValid() && url.scheme().compare(u"mailto", Qt::CaseInsensitive) == 0)
        return !url.path().isEmpty() || url.hasQuery();
    return IstAbrufbar(url);
}

bool TWebUrl::Freigabe(const QUrl& url)
{
    if (!IstAbrufbar(url))
        return false;
    if (url.scheme().compare(u"https", Qt::CaseInsensitive) == 0)
        return true;
    // Only the GUI thread may ask; a plain http request from elsewhere is refused.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return false;
    return BaseHooks::messages().pzJaNeinFrage(Uebersetze(QStringLiteral("Unverschlüsselte Verbindung")),
        Uebersetze(QStringLiteral("Adresse ohne Verschlüsselung abrufen?")),
        Uebersetze(QStringLiteral("Die Adresse %1 wird ohne Verschlüsselung (http) abgerufen. "
                                  "Was übertragen wird, kann unterwegs mitgelesen und verändert werden."))
            .arg(Anzeige(url)),
        false);
}

QString TWebUrl::Anzeige(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo);
}
