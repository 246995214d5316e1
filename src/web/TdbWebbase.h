// The base of every web source that looks a call sign up, and of the online update's web
// requests: the lookup chain of up to three requests built by the source and run on one
// transfer slot, ending in the source's parser and one completion callback; a small pool of
// slots for file downloads; the QSL-route text normaliser; the protocol writer.
#pragma once

#include "web/TWebDBBrowRec.h"
#include "web/WebTypen.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class QNetworkAccessManager;
class QUrl;
class TAsync;
class TMultipartFormData;
class TdbProject;
class TpzWebbrow;

class TdbWebbase
{
public:
    // Time-out of a lookup request unless its step sets another.
    static constexpr int kAbfrageTimeout = 120000;
    // Time-out of one call-sign lookup request: long enough for an ordinary https answer.
    static constexpr int kCallTimeout = 10000;
    // Slots of the download pool (1 to 5 are used).
    static constexpr int kPoolGroesse = 10;

    TdbWebbase();
    virtual ~TdbWebbase();
    TdbWebbase(const TdbWebbase&) = delete;
    TdbWebbase& operator=(const TdbWebbase&) = delete;

    // Request steps: set url; for a POST fill data or tsdata ("name=value" lines); post must
    // always be set; weiter asks for the next step; timeout in ms. False sends nothing.
    virtual bool AbfrageCallURL1(
        QString& url, TMultipartFormData& data, QStringList& tsdata, bool& post, bool& weiter, int& timeout);
    // May read the answer of step 1 from the lookup slot's ResponseStreamMem.
    virtual bool AbfrageCallURL2(
        QString& url, TMultipartFormData& data, QStringList& tsdata, bool& post, bool& weiter, int& timeout);
    virtual bool AbfrageCallURL3(
        QString& url, TMultipartFormData& data, QStringList& tsdata, bool& post, bool& weiter, int& timeout);
    // Reads responseAbfrageCall and fills LastResult (cleared before it runs).
    virtual void AbfrageCallParse();
    virtual void AbfrageCallReceiveData();
    virtual void WebBrowFkt(const TWebDBBrowRec& t);
    virtual void BrowOnTimer(const TWebDBBrowRec& t);
    virtual void AufrufLog(TdbProject* dbProjectFest, TpzWebbrow* pzwebbrow);
    virtual bool SendeQSOPrim(enumExternSenden mode, const QString& dbProject_call,
        const QString& dbProject_passwort, const QString& dbProject_spezial, const QString& s, bool& fehler,
        QString& ErgebnisMeldung);
    // Hands "WebDB " + s to the web service's protocol.
    virtual void ssProt(const QString& s, bool erzwingen);

    // Starts a lookup; the answer comes through the callback, exactly once, possibly before this
    // returns. A lookup that sends nothing, fails, or finds the slot busy is a miss: the callback
    // comes with LastResult empty. Always true.
    bool AbfrageCall(const QString& call, const TdbwebCall_AbfrageFertigProc& AbfrageCall_FertigProc);
    // The same for a source that is asked with a QSO date ("dd.mm.yyyy"); kept in AbfrageCall_datum.
    bool AbfrageCall(const QString& call, const QString& datum,
        const TdbwebCall_AbfrageFertigProc& AbfrageCall_FertigProc);
    // The running lookup ends without parser and callback; a transfer in flight is not aborted.
    void StopAbfrageCall();
    void ResetAbfrageCall();

    // Starts a download into Localfilename on the pool slot of the kind; FertigProc is called
    // when it ends. False (and no callback) when the slot is busy or the download cannot start.
    bool GetDateiAsynchron(const QString& FileOnNet, const QString& Localfilename,
        const TdbWeb_FertigProc& FertigProc, enumAsyncNr AsyncNr, int timeout);
    static int PoolSlot(enumAsyncNr AsyncNr);
    // The slot of the pool, created on first use; nullptr outside 1..kPoolGroesse.
    TAsync* PoolAsync(int slot);

    // Normalises a QSL-route text (upper case as the parsers hand it) for display.
    static QString QSLInfoErsetze(const QString& s);
    // Domain names the normaliser shortens (written in capitals), configuration values.
    static QString& DomainEQSL();
    static QString& DomainQRZ();
    static QString& DomainHRD();

    // A call sign may go into an address as it is: letters A to Z in either case, digits and "/".
    static bool CallErlaubt(const QString& call);
    // An answer's text: UTF-8 when it is valid UTF-8, else Windows-1252.
    static QString AntwortText(const QByteArray& antwort);
    // The lines of a plain-text answer: split at LF, a CR before it dropped; the text after the
    // last LF is the last line.
    static QStringList AntwortZeilen(const QByteArray& antwort);
    // Field 26 is "1" and field 1 or 2 holds more than blanks.
    static bool IstTreffer(const TCallDataArr& r);
    // The text with its first character in upper case when it is a letter.
    static QString ErstesGross(const QString& s);

    // The name of the file that keeps the last lookup answer for diagnosis.
    static QString RespDateiName() { return QStringLiteral("resp.txt"); }

    bool abfrageCall_stopped = false;
    QString Kuerzel;
    QString Name;
    QByteArray responseAbfrageCall;
    QString AbfrageCall_call;
    QString AbfrageCall_datum;
    TdbwebCall_AbfrageFertigProc AbfrageCall_FertigProc;
    enumWebCallextern ewebcalldb = eWebCallDBNone;
    enumExternWebdb ewebexterndb = eExternWebDBNone;
    TCallDataArr LastResult;
    bool UseNetClient = true;
    bool MitInet = false;

    // The slot of the lookup chain; nullptr before the first lookup.
    TAsync* Async_AbfrageCall() const { return m_asyncAbfrage.get(); }
    // The source's client, created on first use.
    QNetworkAccessManager* NetClient();

protected:
    // The one GET of a single-request lookup: declines for a call that cannot go into an address
    // or an invalid address.
    bool EinzelAnfrage(const QUrl& adresse, QString& url, bool& post, bool& weiter, int& timeout) const;

private:
    void AbfrageCall_1();
    // The driver steps after the first (2 and 3), run as the end of the transfer before them.
    void AbfrageCall_Folge(int nr);
    void AbfrageCall_Fertig();
    bool GetPost(int schritt, bool hatFolger, int folger);
    bool rufeSchritt(int schritt, QString& url, TMultipartFormData& data, QStringList& tsdata, bool& post,
        bool& weiter, int& timeout);
    void meldeFertig(const TdbwebCall_AbfrageFertigProc& fertig);

    std::unique_ptr<QNetworkAccessManager> m_netClient;
    std::unique_ptr<TAsync> m_asyncAbfrage;
    std::array<std::unique_ptr<TAsync>, kPoolGroesse + 1> m_pool;
    // A transfer of the running lookup delivered an answer; without one the lookup is a miss.
    bool m_antwortDieserAbfrage = false;
};
