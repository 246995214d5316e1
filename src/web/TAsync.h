// One slot for an asynchronous HTTP transfer: a GET or a form POST into memory, or a GET into a
// local file. The caller hands an end method and a progress method and returns at once; the
// slot calls the end method on the GUI thread exactly once when the transfer is over, whatever
// the order of the error and completion events. A status other than 2xx, a cut-off body or a
// TLS error is a failure (async_Fehler); a download keeps its target untouched until the whole
// body has arrived, then gives it its name.
#pragma once

#include "web/WebTypen.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTemporaryFile;
class QThread;
class QTimer;
class TMultipartFormData;
class TTempoWache;
class TWebRumpf;

class TAsync : public QObject
{
    Q_OBJECT
public:
    // ClientNet carries the transfers. MitInet sends a GET through the blocking transport on a
    // worker thread of its own instead. MitNet is kept for the callers; every caller sets it.
    TAsync(QNetworkAccessManager* ClientNet, bool MitNet, bool MitInet, QObject* parent = nullptr);
    ~TAsync() override;

    // The three transfers return whether a request was started; the end method and async_Fehler
    // tell the outcome. A request that cannot start leaves the slot free and calls nothing.
    bool Get(const QString& FileOnNet, const TdbWeb_FertigProc& ReceiveData,
        const TdbWeb_FertigProc& Enddownload, int timeout, bool test = false);
    // Posts the form lines ("name=value", URL-encoded) when tsData has any, else the multipart
    // form. Without lines the post runs to its end inside the call.
    bool Post(const QString& FileOnNet, const TMultipartFormData& Data, const QStringList& tsData,
        const TdbWeb_FertigProc& ReceiveData, const TdbWeb_FertigProc& Enddownload, bool mitresponsestream,
        int timeout, bool test = false);
    bool Download(const QString& FileOnNet, const QString& Localfilename,
        const TdbWeb_FertigProc& ReceiveData, const TdbWeb_FertigProc& Enddownload, int timeout);

    // Closes the download file; an unfinished one is thrown away.
    void FreigabeDatei();
    // Stops the running transfer now (the cancel button of its progress window): it fails with
    // the cancel text, and the end method comes as after any failure.
    void Abbrechen();

    // The events of a transfer, public so that any order of them can be played through.
    void ReceiveDataEvent(qint64 gesamt, qint64 gelesen, bool& abbruch);
    void EndDownloadNet();
    void NetHTTPRequest1RequestError(const QString& AError);
    void NetHTTPRequest1RequestException();

    qint64 GlobalStart() const { return m_start.isValid() ? m_start.msecsSinceReference() : 0; }
    bool EnddownloadNetAufgerufen = false;
    qint64 LTime = 0;
    qint64 LSpeed = 0;
    // Set by the progress method to stop the transfer at the next progress event.
    bool LCancel = false;
    double Prozent = 0;
    qint64 Gelesen = 0;
    qint64 Gesamt = 0;
    // The body of a GET or POST; absent after a failure, never a partial body.
    std::unique_ptr<QByteArray> ResponseStreamMem;
    bool async_frei = true;
    bool async_Fehler = false;
    QString async_Fehlers;
    bool mitinet_ = false;
    // The HTTP status of the last answer; 0 before one arrived.
    int status = 0;
    // The most bytes a transfer of this slot takes (0: the transport's maximum for a file or for
    // an answer in memory); an announced "Content-Length" lowers it. A longer body is a failure.
    // It also sets the transfer's overall deadline (TInetSS::GesamtFrist), beside its time-out
    // without progress.
    qint64 Hoechstens = 0;

private:
    void Reinit();
    bool vorbereiten(const QString& art, const QString& FileOnNet, const TdbWeb_FertigProc& ReceiveData,
        const TdbWeb_FertigProc& Enddownload, int timeout, QUrl& url);
    static QNetworkRequest anfrage(const QUrl& url, int timeout);
    // Binds the started request, or undoes the start when there is none; waits in synchronous mode.
    bool starte(const QString& art, QNetworkReply* reply, const QString& FileOnNet, bool asynchron);
    void binde(QNetworkReply* reply);
    // Hands the reply's headers to the body; stops a transfer whose body must not be taken
    // (an announced length unreadable or above the kind's limit) and returns false then.
    bool pruefeKopf(QNetworkReply& reply);
    void lies(QNetworkReply& reply);
    // Ends the running transfer now for the slot's own reason (a rule of the body, deadline,
    // cancel, write error); the end method comes as after any failure.
    void beende();
    void beiFertig(QNetworkReply* reply);
    void loese();
    void rufeEnde();
    void warteSynchron(bool asynchron);
    void startFehler(const QString& art, const QString& FileOnNet);
    void inetGet(const QUrl& url, int timeout);
    void prot(const QString& s);

    QNetworkAccessManager* m_client;
    bool m_mitNet;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QTemporaryFile> ResponseStreamFile;
    QString m_zielDatei;
    QThread* m_worker = nullptr;
    QElapsedTimer m_start;
    TdbWeb_FertigProc m_enddownload;
    TdbWeb_FertigProc m_receiveData;
    // The most bytes this transfer may take before an announced length lowers it.
    qint64 grenzeDerArt() const;
    // Aborts the transfer for the reason, unless one stopped it already.
    void stoppe(int grund);
    // Whether a rule of the body stopped the transfer.
    bool rumpfGestoppt() const;

    bool m_schreibFehler = false;
    // The body of the running transfer: its rules of size and packing.
    std::unique_ptr<TWebRumpf> m_rumpf;
    int m_stopp = 0; // why this slot stopped the transfer (deadline, cancel); 0 while it did not
    int m_timeout = 0;
    int m_fristMs = 0;
    QTimer* m_frist = nullptr;
    TTempoWache* m_tempo = nullptr;
    QString m_url;
    // Why the transfer failed when the transport gives no reason of its own.
    QString eigenerFehler() const;
};
