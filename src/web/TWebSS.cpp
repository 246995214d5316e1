/*
 * Loads addresses into files and hands addresses and mails to the desktop. ReadFile remembers two
 * pairs of address and file, one for the last load and one for the last load with "qrz" in its
 * address, and can answer a repeated request from them without the network. A pair is only valid
 * while its file holds that address's content, which dateiErsetzt and the rename in
 * bedieneAusEintrag maintain. Go2Internet and SendMail reach the desktop through m_desktop,
 * testing each function for being set before calling it.
 */
#include "web/TWebSS.h"

#include "base/BaseHooks.h"
#include "base/GlobaleHelfer.h"
#include "base/TFileBaseSS.h"
#include "base/TProgrammFkt.h"
#include "base/ToStrings.h"
#include "web/TWebUrl.h"

#include <QFileInfo>
#include <QNetworkInterface>

TWebSS WebSS;

TWebSS::TWebSS()
    : m_desktop(TWebDesktop::System())
{ }

void TWebSS::ssProt(const QString& s, bool erzwingen)
{
    Tssobject::ssProt(QStringLiteral("webss ") + s, erzwingen);
}

// The word counts anywhere in the address, path and query included.
bool TWebSS::istQrz(const QString& url)
{
    return url.contains(QStringLiteral("qrz"), Qt::CaseInsensitive);
}

// Forgets the pairs only; the files stay on disk.
void TWebSS::vergiss()
{
    lastineturl.clear();
    lastinetfile.clear();
    lastineturlqrz.clear();
    lastinetfileqrz.clear();
}

// To be called whenever datei has received the content of url. If the QRZ pair is (A, x.htm) and B
// is then loaded into x.htm, the pair must go, or a later request for A would get B's content. A
// pair that already names url stays.
void TWebSS::dateiErsetzt(const QString& datei, const QString& url)
{
    if (lastinetfile == datei && lastineturl != url) {
        lastineturl.clear();
        lastinetfile.clear();
    }
    if (lastinetfileqrz == datei && lastineturlqrz != url) {
        lastineturlqrz.clear();
        lastinetfileqrz.clear();
    }
}

// Serves a request from one remembered pair by moving its file, not copying it. With the pair (U,
// a.htm), a request for U into b.htm renames a.htm to b.htm, and the pair names b.htm afterwards.
// A false result lets ReadFile try its next source.
bool TWebSS::bedieneAusEintrag(
    const QString& url, QString& eintragUrl, QString& eintragDatei, const QString& FileName)
{
    if (eintragUrl != url || eintragDatei.isEmpty() || !QFileInfo::exists(eintragDatei))
        return false;
    if (eintragDatei == FileName)
        return true;
    // A copy is needed because eintragDatei refers to one of the members reassigned below, and
    // both comparisons need the old name.
    const QString alt = eintragDatei;
    if (!FileBaseSS.RenameDat(alt, FileName))
        return false;
    // The old name is gone and FileName holds this URL's body now.
    dateiErsetzt(FileName, url);
    // After a QRZ load both pairs name the same file, so a rename made for one has to be followed
    // in the other, which would otherwise point to a file that no longer exists.
    if (lastinetfile == alt)
        lastinetfile = FileName;
    if (lastinetfileqrz == alt)
        lastinetfileqrz = FileName;
    return true;
}

bool TWebSS::ReadFile(const QString& fileURL, const QString& FileName, bool nutzeCache, const QString& caches,
    int mittimeout, QLabel* lFortschritt, QProgressBar* Fortschritt, int asize,
    const TInetSS::StatusCallback& FStatusCallback, bool Neulesenerzwingen, qint64 hoechstens)
{
    // URLs and file names compare exactly: on this system both are case-sensitive, and a cache
    // that matched another case would hand out another resource.
    if (!nutzeCache && !caches.isEmpty()) {
        // A failed copy ends the request: the network is not tried and both pairs stay as they
        // were.
        if (!FileBaseSS.CopyFile(caches, FileName))
            return false;
        dateiErsetzt(FileName, fileURL);
        lastineturl = fileURL;
        lastinetfile = FileName;
        return true;
    }
    if (!Neulesenerzwingen && bedieneAusEintrag(fileURL, lastineturl, lastinetfile, FileName))
        return true;
    if (istQrz(fileURL) && bedieneAusEintrag(fileURL, lastineturlqrz, lastinetfileqrz, FileName))
        return true;

    const bool ok = InetSS._GetInetFile(
        fileURL, FileName, true, mittimeout, lFortschritt, Fortschritt, asize, FStatusCallback, hoechstens);
    if (ok) {
        dateiErsetzt(FileName, fileURL);
        lastineturl = fileURL;
        lastinetfile = FileName;
        // Only a complete load becomes the QRZ entry: a failed one must never be served later.
        if (istQrz(fileURL)) {
            lastineturlqrz = fileURL;
            lastinetfileqrz = FileName;
        }
    } else {
        // Only the pair of the last load is dropped. The QRZ pair stays, so an earlier complete
        // load can still be served.
        lastineturl.clear();
        lastinetfile.clear();
        ssProt(QStringLiteral("ReadFile ") + TWebUrl::Anzeige(QUrl(fileURL)) + QStringLiteral(": ")
                + TInetSS::LetzterFehler(),
            m_webProtokoll);
    }
    // Sent after a network attempt only, with 1 for success and 0 for failure; requests answered
    // from a copy or a pair return earlier without it.
    ssMeldunganAlle(kMeldungDownload, ok ? 1 : 0, 0, QString());
    return ok;
}

bool TWebSS::Go2Internet(const QString& s)
{
    QString text = ToStrings.trim(ToStrings.EntferneStrichNull(s));
    if (text.contains(u'@') && !text.contains(QStringLiteral("http://"))
        && !text.contains(QStringLiteral("https://")) && !text.toUpper().contains(QStringLiteral("MAILTO")))
        text = QStringLiteral("mailto:") + text;
    QUrl url(text, QUrl::TolerantMode);
    // Text without a scheme, such as a bare host name, is taken as an https address.
    if (url.scheme().isEmpty())
        url = QUrl(QStringLiteral("https://") + text, QUrl::TolerantMode);
    // Checked on the finished URL, after a scheme was added, so that it judges exactly what the
    // desktop would get.
    if (!TWebUrl::IstOeffenbar(url)) {
        ssProt(QStringLiteral("Go2Internet abgelehnt: ") + TWebUrl::Anzeige(url), m_webProtokoll);
        return false;
    }
    return m_desktop.oeffneUrl && m_desktop.oeffneUrl(url);
}

void TWebSS::install()
{
    // The opener uses the global WebSS, not the object install was called on.
    BaseHooks::setUrlOpener([](const QString& s) { return WebSS.Go2Internet(s); });
}

bool TWebSS::IsOnline() const
{
    // Looks at the local interfaces only and sends nothing: true means that a network is
    // connected, not that a server can be reached.
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning)
            && !f.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

bool TWebSS::VarIsLeer(const QVariant& V)
{
    if (!V.isValid() || V.isNull())
        return true;
    // Only strings can be empty here; a valid 0 or false counts as a value.
    return V.metaType().id() == QMetaType::QString && V.toString().isEmpty();
}

QUrl TWebSS::MailtoUrl(const QString& ToAdress, const QString& Subject, const QString& Mailtext)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the address literally, so a "?" in it is encoded and cannot begin the
    // query.
    url.setPath(ToStrings.trim(ToAdress), QUrl::DecodedMode);
    TWebUrl::Werte werte;
    if (!Subject.isEmpty())
        werte.append({ QStringLiteral("subject"), Subject });
    if (!Mailtext.isEmpty())
        werte.append({ QStringLiteral("Body"), Mailtext });
    if (!werte.isEmpty())
        url.setQuery(QString::fromLatin1(TWebUrl::Abfrage(werte)), QUrl::StrictMode);
    return url;
}

QString TWebSS::GetDefaultMailApplication()
{
    ssProt(QStringLiteral("GetDefaultMail in"), false);
    QString ergebnis;
    const QString xdgMime
        = m_desktop.findeProgramm ? m_desktop.findeProgramm(QStringLiteral("xdg-mime")) : QString();
    // The answer may take as long as frageProgramm waits. SendMail only writes it to the protocol
    // and bases no decision on it.
    if (!xdgMime.isEmpty() && m_desktop.frageProgramm)
        ergebnis = m_desktop.frageProgramm(xdgMime,
            { QStringLiteral("query"), QStringLiteral("default"),
                QStringLiteral("x-scheme-handler/mailto") });
    ssProt(QStringLiteral("GetDefaultMail 1 ") + ergebnis, false);
    return ergebnis;
}

// Tries the mail helper first when there is an attachment, then falls back to the clipboard and a
// mailto link; without one it goes straight to the link. True means that a program took the mail
// over, not that it was sent.
bool TWebSS::SendMail(const QString& Subject, const QString& Mailtext, const QString&, const QString&,
    const QString&, const QString& ToAdress, const QString& AttachedFileName, const QString&,
    const QString& AttachedFileName2, const QString&, bool, bool Ordneroffen)
{
    // Both names are checked before anything opens. An empty name means no attachment, and a
    // folder is refused like a missing file.
    for (const QString& anhang : { AttachedFileName, AttachedFileName2 }) {
        if (!anhang.isEmpty() && !QFileInfo(anhang).isFile()) {
            BaseHooks::messages().pzHinweis(QString(), QString(),
                Uebersetze(QStringLiteral("Datei nicht gefunden")) + QStringLiteral(" \"") + anhang
                    + QStringLiteral("\""),
                false);
            return false;
        }
    }
    const QUrl link = MailtoUrl(ToAdress, Subject, Mailtext);
    const QString standard = GetDefaultMailApplication();
    const QString adresse = ToStrings.trim(ToAdress);

    if (!AttachedFileName.isEmpty()) {
        // The desktop's mail helper attaches the files itself. The address goes in as the last
        // argument, so one that looks like an option is not handed to it.
        const QString helfer
            = m_desktop.findeProgramm ? m_desktop.findeProgramm(QStringLiteral("xdg-email")) : QString();
        if (!helfer.isEmpty() && !adresse.startsWith(u'-') && m_desktop.starteProgramm) {
            QStringList argumente { QStringLiteral("--utf8") };
            if (!Subject.isEmpty())
                argumente << QStringLiteral("--subject") << Subject;
            if (!Mailtext.isEmpty())
                argumente << QStringLiteral("--body") << Mailtext;
            // Absolute, so that the path holds whatever folder the mail program works in.
            argumente << QStringLiteral("--attach") << QFileInfo(AttachedFileName).absoluteFilePath();
            if (!AttachedFileName2.isEmpty())
                argumente << QStringLiteral("--attach") << QFileInfo(AttachedFileName2).absoluteFilePath();
            if (!adresse.isEmpty())
                argumente << adresse;
            ssProt(QStringLiteral("Sendmail ") + helfer + QStringLiteral(" ###Defmail:") + standard, false);
            if (m_desktop.starteProgramm(helfer, argumente))
                return true;
        }
        // Without the helper the files wait on the clipboard and the user pastes them.
        QString text
            = Uebersetze(QStringLiteral("Im sich jetzt öffnenden EMail-Fenster fügen Sie die Datei mit den "
                                        "Tasten \"Strg+V\" oder mit rechter Maustaste und Auswahlmenü "
                                        "\"Einfügen\" ein."));
        if (Ordneroffen)
            text += QStringLiteral("\n")
                + Uebersetze(
                    QStringLiteral("Gleichzeitig mit dem EMail-Fenster öffnet sich auch der Ordner mit den "
                                   "Dateien, die einfach mit der Maus in die EMail gezogen werden können."));
        BaseHooks::messages().pzWeiter(
            QStringLiteral("EMail"), Uebersetze(QStringLiteral("Datei versenden")), text, false);
        // The second name may be empty; the function set by TWebDesktop::System leaves empty names
        // out.
        if (m_desktop.dateienInZwischenablage)
            m_desktop.dateienInZwischenablage({ AttachedFileName, AttachedFileName2 });
    }

    ssProt(QStringLiteral("Sendmail ") + link.toString(QUrl::FullyEncoded), false);
    if (m_desktop.oeffneUrl && m_desktop.oeffneUrl(link))
        return true;
    BaseHooks::messages().pzHinweis(QStringLiteral("EMail"),
        Uebersetze(QStringLiteral("Kein EMail-Programm gefunden")),
        Uebersetze(
            QStringLiteral("Auf diesem Rechner ist kein Programm für EMail-Adressen eingerichtet, und das "
                           "Hilfsprogramm \"xdg-email\" fehlt. Bitte schreiben Sie die EMail an %1 mit "
                           "Ihrem EMail-Programm."))
            .arg(adresse),
        false);
    return false;
}
