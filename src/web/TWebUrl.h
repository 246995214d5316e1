// Web addresses: built from a base address, path segments and query values, each value
// percent-encoded; the one check that decides whether an address may be requested or opened.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class TWebUrl
{
public:
    using Werte = QList<QPair<QString, QString>>;

    // basis is "scheme://host[:port][/path]"; each segment becomes one path segment and each
    // value one query value, so "/", "?", "#", "&" or blanks in them cannot change the address.
    static QUrl Baue(const QString& basis, const QStringList& segmente, const Werte& abfrage = {});
    // The query text "key=value&..." with keys and values percent-encoded (UTF-8); also the body
    // of a form post.
    static QByteArray Abfrage(const Werte& werte);
    // A "name=value" line of a form list as its pair; a line without "=" is a name with no value.
    static QPair<QString, QString> FormZeile(const QString& zeile);

    // Requests go to http and https addresses only.
    static bool IstAbrufbar(const QUrl& url);
    // The desktop is handed http, https and mailto addresses only.
    static bool IstOeffenbar(const QUrl& url);

    // Whether the request may go out: https always; plain http only when the user agrees to this
    // one request through the message service's question (its preselected answer is no); any other
    // scheme never. Off the GUI thread nobody can be asked, so plain http is refused there.
    static bool Freigabe(const QUrl& url);

    // The address for traces and messages: no user name or password.
    static QString Anzeige(const QUrl& url);
};
