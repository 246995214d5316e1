// The web service: downloads a URL into a local file with a short-term reuse of the last
// download, opens web and mail addresses on the desktop, hands mails to the user's mail program
// and tells whether the computer is online.
#pragma once

#include "base/Tssobject.h"
#include "web/TInetSS.h"
#include "web/TWebDesktop.h"

#include <QString>
#include <QVariant>

class QLabel;
class QProgressBar;

class TWebSS : public Tssobject
{
public:
    // Posted to every form after a download: wParam 1 after success, 0 after failure.
    static constexpr int kMeldungDownload = 33227;

    TWebSS();

    // Makes FileName hold the body of fileURL. caches names a local copy taken instead of the
    // network when nutzeCache is false; Neulesenerzwingen loads past the last-download entry. The
    // rest goes to the transport unchanged (hoechstens: the most bytes this kind of file may have,
    // 0 for the transport's maximum). A failed load leaves FileName as it was.
    bool ReadFile(const QString& fileURL, const QString& FileName, bool nutzeCache, const QString& caches,
        int mittimeout, QLabel* lFortschritt, QProgressBar* Fortschritt, int asize,
        const TInetSS::StatusCallback& FStatusCallback, bool Neulesenerzwingen, qint64 hoechstens = 0);

    // Opens a web address (http, https) or a mail address on the desktop; a bare address with an
    // at sign becomes a mailto address. Anything else is refused. True when the desktop took it.
    bool Go2Internet(const QString& s);
    // Installs Go2Internet as the lower layers' web opener.
    void install();

    bool IsOnline() const;
    static bool VarIsLeer(const QVariant& V);

    // Opens a new mail in the user's mail program, addressed and filled in. Attachments go with
    // it through the desktop's mail helper when it is installed; otherwise they are put on the
    // clipboard and the user is told how to paste them. FromName, FromAdress, ToName, the display
    // names and ShowDialog are accepted and not used. True when a mail program took the mail.
    bool SendMail(const QString& Subject, const QString& Mailtext, const QString& FromName,
        const QString& FromAdress, const QString& ToName, const QString& ToAdress,
        const QString& AttachedFileName, const QString& DisplayFileName, const QString& AttachedFileName2,
        const QString& DisplayFileName2, bool ShowDialog, bool Ordneroffen);
    // The desktop's handler of mail addresses (a desktop entry name); empty when none is set.
    QString GetDefaultMailApplication();
    // The mail address link: "mailto:" + address, subject and text percent-encoded.
    static QUrl MailtoUrl(const QString& ToAdress, const QString& Subject, const QString& Mailtext);

    void ssProt(const QString& s, bool erzwingen) override;

    // The program-wide web protocol switch: off at every start, set for the run by the options.
    bool webProtokoll() const { return m_webProtokoll; }
    void setWebProtokoll(bool on) { m_webProtokoll = on; }

    // The desktop the service talks to; tests install stand-ins.
    TWebDesktop& desktop() { return m_desktop; }
    void setDesktop(const TWebDesktop& d) { m_desktop = d; }

    // The reuse entries, empty at start.
    QString lastineturl;
    QString lastinetfile;
    QString lastineturlqrz;
    QString lastinetfileqrz;
    // Forgets both entries.
    void vergiss();

private:
    static bool istQrz(const QString& url);
    // The file was replaced or moved away: no entry may hand it out for its old URL any more.
    void dateiErsetzt(const QString& datei, const QString& url);
    bool bedieneAusEintrag(
        const QString& url, QString& eintragUrl, QString& eintragDatei, const QString& FileName);

    TWebDesktop m_desktop;
    bool m_webProtokoll = false;
};

extern TWebSS WebSS;
