// The web callbook as a lookup source: the call page is fetched, the user's login posted over
// https when the page withholds its data, the page fetched again with the login cookie, and the
// page (HTML meant for people) scraped into the lookup result.
#pragma once

#include "web/TdbWebbase.h"

#include <QUrl>
#include <functional>

class TWebCallFkt;
class TWebbrowSeite;

class TdbwebQRZcom : public TdbWebbase
{
public:
    TdbwebQRZcom();

    // The call page; the login page when step 1 found a login wall; the call page again.
    bool AbfrageCallURL1(QString& url, TMultipartFormData& data, QStringList& tsdata, bool& post,
        bool& weiter, int& timeout) override;
    bool AbfrageCallURL2(QString& url, TMultipartFormData& data, QStringList& tsdata, bool& post,
        bool& weiter, int& timeout) override;
    bool AbfrageCallURL3(QString& url, TMultipartFormData& data, QStringList& tsdata, bool& post,
        bool& weiter, int& timeout) override;
    void AbfrageCallParse() override;

    // Scrapes a call page into LastResult; true when a name and address text was found.
    bool ParseQRZcom(const QString& call, const QByteArray& text);
    // Lower case with the first letter of every word (after a blank, a comma or a hyphen) upper.
    static QString NameGrossKlein(const QString& s);
    // The text of the table cell after the cell holding label, upper case, into field feld of r;
    // nothing when the line does not hold the label.
    static void LeseFeldWert(const QString& line, const QString& label, int feld, TCallDataArr& r);
    // Text taken as 8-bit characters becomes its UTF-8 decoding when it is valid UTF-8 with at
    // least one multi-byte sequence.
    static QString Utf8Repariert(const QString& s);
    // Cuts the service's role notes off the front of a name text.
    static QString OhneRollenhinweis(const QString& s, int markerAnzahl = 3);

    // A page of the web callbook has loaded in a browser panel: check the login, log in, or fill
    // the call search, by the panel's step; the record's timer carries what follows.
    void WebBrowFkt(const TWebDBBrowRec& t) override;
    // Saves the page into "qrz" nr ".txt" and reads it: 0 a login is needed and the page offers
    // none, 1 logged in, 2 a login step was started or the page is not complete yet.
    static void PruefeLogin(TWebbrowSeite* webbrow, quint8 nr, std::function<void(quint8)> fertig);
    // Types the call into the call search, or the login into the login form; opens the login page
    // when neither is there and a call is to be searched. fertig gets whether a login was sent or
    // the login page opened.
    static void FuelleLogin(TWebbrowSeite* webbrow, const QString& call, quint8 nr, const QString& user,
        const QString& pw, bool mitCall, std::function<void(bool)> fertig);
    // The login form of a logged-out call page (its sixth form); false when the page has no such.
    static void FuelleLoginFormular(
        TWebbrowSeite* webbrow, const QString& user, const QString& pw, std::function<void(bool)> fertig);
    // Only a page delivered over https by the web callbook's web host or its domain gets the login.
    static bool DarfLoginFuellen(const QUrl& seite);
    // The login page opened in the browser (always https) and the logbook page.
    static QUrl LoginSeite();
    static QUrl LogbuchSeite();
    // The working file of a browser page: "qrz" nr ".txt" or "qrz3" nr ".txt" in the temporary folder.
    static QString SeitenDatei(const QString& kopf, quint8 nr);

    // The address of the call page and of the login form target for the current scheme.
    static QUrl CallSeite(const QString& call);
    static QUrl LoginZiel();

    // Configuration values: the service's domain, its web host (host or host:port) and the name
    // of the outside mapping program whose link lines the name block skips.
    static QString& Domain();
    static QString& WebHost();
    static QString& KartenProgramm();
    // The host of the web callbook's logbook (host or host:port).
    static QString& LogbuchHost();
    // The label of field 8: the domain followed by ":".
    static QString Label() { return Domain() + u':'; }

    // Receives a found result at once when the setting alteversion is on.
    TWebCallFkt* Koordinator = nullptr;

private:
    static QString Schema();
};
