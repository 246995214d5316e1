// The addresses of the update server: the update information file, the packages and the call-data
// requests. Every one is https; the hosts come from the settings, path parts and query values are
// percent-encoded, so a call sign such as "DL1ABC/P" or one holding "&" cannot change the request.
#pragma once

#include <QString>
#include <QUrl>

class TUpdateAdressen
{
public:
    // The download server (information file, its page, the help package). The default is a
    // reserved name until the real server is configured.
    static QString DownloadBasis();
    static void setDownloadBasis(const QString& basis);
    // The maker's site, always its secure address, whatever https_alle says: packages that carry
    // code and the call data never travel unencrypted.
    static QString SiteBasis();

    static QUrl UpdateInfo(); // download server + "/download/updinfomv6-.txt"
    static QUrl Hilfe(const QString& localname); // download server + "/download/" + name
    static QUrl Download(const QString& localname); // site + "/download/" + name
    // site + "/getdownload.htm/?dl=<paket>&call=<own call>&mv6=1"
    static QUrl ProgrammPaket(const QString& paketname, const QString& eigenerCall);
    // site + "/getCalldaten.htm?f=d&lDatum=<datum>"
    static QUrl CallAnzahl(const QString& datum);
    // site + "/getCalldaten.htm?f=amv&lDatum=<datum>"
    static QUrl CallDaten(const QString& datum);
    // site + "/getdkversion.htm?Call=<call>&von=<own call>"
    static QUrl DKVersion(const QString& call, const QString& eigenerCall);

private:
    static QUrl Baue(const QString& basis, const QString& pfad, const QList<QPair<QString, QString>>& werte);
};
