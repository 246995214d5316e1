// The web callbook as a lookup source: the call page is fetched, the user's login posted over
// https when the page withholds its data, the page fetched again with the login cookie, and the
// page (HTML meant for people) scraped into the lookup result.
#pragma once

#include "web/TdbWebbase.h"

class TWebCallFkt;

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

    // The address of the call page and of the login form target for the current scheme.
    static QUrl CallSeite(const QString& call);
    static QUrl LoginZiel();

    // Configuration values: the service's domain, its web host (host or host:port) and the name
    // of the outside mapping program whose link lines the name block skips.
    static QString& Domain();
    static QString& WebHost();
    static QString& KartenProgramm();
    // The label of field 8: the domain followed by ":".
    static QString Label() { return Domain() + u':'; }

    // Receives a found result at once when the setting alteversion is on.
    TWebCallFkt* Koordinator = nullptr;

private:
    static QString Schema();
};
