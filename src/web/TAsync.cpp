#include "web/TAsync.h"

#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "web/TInetSS.h"
#include "web/TMultipartFormData.h"
#include "web/TTempoWache.h"
#include "web/TWebDatei.h"
#include "web/TWebRumpf.h"
#include "web/TWebSS.h"
#include "web/TWebUrl.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

namespace {

struct InetErgebnis
{
    QByteArray daten;
    bool ok = false;
    QString fehler;
};

QString janein(bool b)
{
    return b ? QStringLiteral("ja") : QStringLiteral("nein");
}

bool asynchronEingestellt()
{
    return ToSetups.getExtern()->Web().asynchron();
}

// Why the slot stopped a transfer itself.
enum SlotStopp { kKeinStopp = 0, kStoppFrist, kStoppAbbruch, kStoppLangsam };

} // namespace

TAsync::TAsync(QNetworkAccessManager* ClientNet, bool MitNet, bool MitInet, QObject* parent)
    : QObject(parent)
    , mitinet_(MitInet)
    , m_client(ClientNet)
    , m_mitNet(MitNet)
    , m_frist(new QTimer(this))
    , m_tempo(new TTempoWache(
          [this] { return m_rumpf ? m_rumpf->roh() : 0; }, [this] { stoppe(kStoppLangsam); }, this))
{
    m_frist->setSingleShot(true);
    connect(m_frist, &QTimer::timeout, this, [this]() { stoppe(kStoppFrist); });
}

TAsync::~TAsync()
{
    if (m_reply) {
        // Deleting the reply ends its request.
        m_reply->disconnect(this);
        delete m_reply.data();
    }
    if (m_worker) {
        m_worker->disconnect(this);
        m_worker->requestInterruption();
        m_worker->wait();
        delete m_worker;
    }
}

void TAsync::prot(const QString& s)
{
    WebSS.ssProt(s, WebSS.webProtokoll());
}

void TAsync::Reinit()
{
    async_frei = false;
    LCancel = false;
    async_Fehler = false;
    LTime = 0;
    LSpeed = 0;
    Prozent = 0;
    Gesamt = 0;
    Gelesen = 0;
    status = 0;
    m_schreibFehler = false;
    m_rumpf.reset();
    m_stopp = kKeinStopp;
}

QString TAsync::eigenerFehler() const
{
    if (rumpfGestoppt())
        return m_rumpf->text();
    if (m_stopp == kStoppFrist)
        return TInetSS::FristText(m_fristMs);
    if (m_stopp == kStoppAbbruch)
        return TInetSS::AbbruchText();
    if (m_stopp == kStoppLangsam)
        return TTempoWache::Text();
    return m_schreibFehler ? QStringLiteral("Schreibfehler") : QString();
}

bool TAsync::rumpfGestoppt() const
{
    return m_rumpf && m_rumpf->stopp() != TWebRumpf::Stopp::Keiner;
}

qint64 TAsync::grenzeDerArt() const
{
    return Hoechstens > 0    ? Hoechstens
        : ResponseStreamFile ? TInetSS::kHoechstDatei
                             : TInetSS::kHoechstSpeicher;
}

void TAsync::stoppe(int grund)
{
    if (m_stopp == kKeinStopp && !rumpfGestoppt() && !m_schreibFehler)
        m_stopp = grund;
    if (m_reply)
        beende();
    else if (m_worker)
        m_worker->requestInterruption();
}

void TAsync::beende()
{
    // The reply is let go, not aborted: an abort reports an error of its own, and the transport
    // may still deliver one it had queued before (the server closing, say) as a second one.
    if (QNetworkReply* r = m_reply.data())
        status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    NetHTTPRequest1RequestError(eigenerFehler());
}

void TAsync::Abbrechen()
{
    if (!async_frei)
        stoppe(kStoppAbbruch);
}

bool TAsync::vorbereiten(const QString& art, const QString& FileOnNet, const TdbWeb_FertigProc& ReceiveData,
    const TdbWeb_FertigProc& Enddownload, int timeout, QUrl& url)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("TAsync.") + art + QStringLiteral(" in"));
    url = QUrl(FileOnNet);
    prot(art + QStringLiteral(" in: ") + TWebUrl::Anzeige(url) + QStringLiteral(" timeout ")
        + QString::number(timeout));
    if (!async_frei || (!m_client && !(mitinet_ && art == u"Get")))
        return false;
    // Busy while the user is asked about a plain http request: the question runs an event loop,
    // and no second transfer may slip into the slot meanwhile.
    async_frei = false;
    if (!TWebUrl::Freigabe(url)) {
        async_frei = true;
        return false;
    }
    Reinit();
    m_url = TWebUrl::Anzeige(url);
    m_timeout = timeout;
    m_receiveData = ReceiveData;
    m_enddownload = Enddownload;
    EnddownloadNetAufgerufen = false;
    m_start.start();
    return true;
}

QNetworkRequest TAsync::anfrage(const QUrl& url, int timeout)
{
    QNetworkRequest req(url);
    req.setTransferTimeout(timeout);
    // The packed forms are asked for here, so that the network layer hands the body over as it
    // came and the slot unpacks it (TWebRumpf).
    req.setRawHeader("Accept-Encoding", TWebRumpf::AngefragteKodierungen());
    return req;
}

bool TAsync::starte(const QString& art, QNetworkReply* reply, const QString& FileOnNet, bool asynchron)
{
    if (!reply) {
        startFehler(art, FileOnNet);
        return false;
    }
    m_rumpf = std::make_unique<TWebRumpf>(grenzeDerArt(), TInetSS::kLesePuffer);
    binde(reply);
    // The overall deadline: a sender of a byte now and then never reaches the time-out without
    // progress.
    m_fristMs = TInetSS::GesamtFrist(grenzeDerArt());
    m_frist->start(m_fristMs);
    m_tempo->start();
    prot(art + QStringLiteral(" out: ") + m_url + QStringLiteral(" ja async ") + janein(asynchron));
    warteSynchron(asynchron);
    return true;
}

void TAsync::binde(QNetworkReply* reply)
{
    m_reply = reply;
    // Without a limit the transport reads on at the sender's speed and queues every byte for
    // this thread faster than it is taken: memory grows without bound and no limit is seen.
    reply->setReadBufferSize(TInetSS::kLesePuffer);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply]() {
        if (reply == m_reply)
            pruefeKopf(*reply);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply]() {
        if (reply == m_reply)
            lies(*reply);
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 empfangen, qint64 gesamt) {
        if (reply != m_reply)
            return;
        // Only a total the server announced counts; at the end the transport reports what arrived.
        if (!reply->header(QNetworkRequest::ContentLengthHeader).isValid())
            gesamt = -1;
        bool abbruch = LCancel;
        ReceiveDataEvent(gesamt, empfangen, abbruch);
        if (abbruch)
            stoppe(kStoppAbbruch);
    });
    connect(reply, &QNetworkReply::errorOccurred, this, [this, reply](QNetworkReply::NetworkError e) {
        if (reply != m_reply)
            return;
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QString fehler = eigenerFehler();
        if (fehler.isEmpty()
            && (e == QNetworkReply::OperationCanceledError || e == QNetworkReply::TimeoutError))
            // Cancelled while nothing of ours aborted it: the time-out without progress did.
            fehler = TInetSS::StillstandText(m_timeout);
        NetHTTPRequest1RequestError(
            fehler.isEmpty() ? TInetSS::AntwortFehler(*reply, m_rumpf->roh()) : fehler);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply]() {
        if (reply == m_reply)
            beiFertig(reply);
    });
}

bool TAsync::pruefeKopf(QNetworkReply& reply)
{
    if (rumpfGestoppt())
        return false;
    if (m_rumpf->kopf(reply))
        return true;
    beende();
    return false;
}

void TAsync::lies(QNetworkReply& reply)
{
    if (!pruefeKopf(reply))
        return;
    TWebRumpf& rumpf = *m_rumpf;
    // Ending the transfer may start the next one in this slot: nothing of this one is touched
    // after beende().
    while (&reply == m_reply.data() && reply.bytesAvailable() > 0) {
        const QByteArray block = reply.read(TInetSS::kLesePuffer);
        if (block.isEmpty())
            return;
        if (rumpf.gib(block)) {
            for (QByteArray stueck; !(stueck = rumpf.naechstes()).isEmpty();) {
                if (ResponseStreamFile) {
                    if (ResponseStreamFile->write(stueck) != stueck.size()) {
                        m_schreibFehler = true;
                        beende();
                        return;
                    }
                } else if (ResponseStreamMem) {
                    ResponseStreamMem->append(stueck);
                }
            }
        }
        if (rumpf.stopp() != TWebRumpf::Stopp::Keiner) {
            beende();
            return;
        }
    }
}

void TAsync::beiFertig(QNetworkReply* reply)
{
    status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    lies(*reply);
    if (reply != m_reply)
        return;
    const QString eigener = eigenerFehler();
    QString fehler = eigener.isEmpty() ? TInetSS::AntwortFehler(*reply, m_rumpf->roh()) : eigener;
    // A packed body is whole only when its stream came to its end as well.
    if (fehler.isEmpty())
        fehler = m_rumpf->schluss();
    if (!fehler.isEmpty())
        NetHTTPRequest1RequestError(fehler);
    else
        EndDownloadNet();
}

void TAsync::loese()
{
    m_frist->stop();
    m_tempo->stop();
    if (QNetworkReply* r = m_reply.data()) {
        m_reply = nullptr;
        r->disconnect(this);
        // Deleting an unfinished reply ends its request; an abort would report a second error
        // after any the transport still has queued.
        r->deleteLater();
    }
}

void TAsync::rufeEnde()
{
    // The end method may start the next transfer in this slot, so nothing of this one may be
    // touched after it.
    const TdbWeb_FertigProc ende = m_enddownload;
    prot(QStringLiteral("Ende: ") + m_url + QStringLiteral(" Fehler ") + janein(async_Fehler));
    if (ende)
        ende();
}

void TAsync::EndDownloadNet()
{
    loese();
    if (EnddownloadNetAufgerufen) {
        // The error event has ended this transfer already: its file must not take the name.
        FreigabeDatei();
        async_frei = true;
        return;
    }
    if (ResponseStreamFile) {
        if (!TWebDatei::Uebernehmen(*ResponseStreamFile, m_zielDatei)) {
            async_Fehler = true;
            async_Fehlers = QStringLiteral("Datei kann nicht umbenannt werden: ") + m_zielDatei;
        }
        ResponseStreamFile.reset();
    }
    EnddownloadNetAufgerufen = true;
    async_frei = true;
    rufeEnde();
}

void TAsync::NetHTTPRequest1RequestError(const QString& AError)
{
    // A transfer that has ended keeps its outcome: a late error changes nothing the end method saw.
    if (EnddownloadNetAufgerufen)
        return;
    loese();
    ResponseStreamMem.reset();
    FreigabeDatei();
    async_Fehler = true;
    async_Fehlers = AError;
    async_frei = true;
    EnddownloadNetAufgerufen = true;
    rufeEnde();
}

void TAsync::NetHTTPRequest1RequestException()
{
    NetHTTPRequest1RequestError(QStringLiteral("Exception"));
}

void TAsync::FreigabeDatei()
{
    // Still open here means the transfer did not complete: the part file goes, the target stays.
    if (ResponseStreamFile) {
        ResponseStreamFile->remove();
        ResponseStreamFile.reset();
    }
}

void TAsync::ReceiveDataEvent(qint64 gesamt, qint64 gelesen, bool& abbruch)
{
    LCancel = abbruch;
    LTime = m_start.isValid() ? m_start.elapsed() : 0;
    if (LTime > 0)
        LSpeed = gelesen * 1000 / LTime;
    Prozent = 0;
    Gesamt = qMax<qint64>(gesamt, 0);
    Gelesen = gelesen;
    if (Gesamt > 0)
        Prozent = double(gelesen) * 100.0 / double(Gesamt);
    // Queued, as from a transfer thread: the progress method never runs inside a transfer event.
    if (m_receiveData)
        QMetaObject::invokeMethod(
            this, [f = m_receiveData]() { f(); }, Qt::QueuedConnection);
    abbruch = LCancel;
}

void TAsync::warteSynchron(bool asynchron)
{
    if (asynchron || !m_reply)
        return;
    QPointer<QNetworkReply> reply = m_reply;
    QEventLoop loop;
    connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (!reply->isFinished())
        loop.exec();
}

void TAsync::startFehler(const QString& art, const QString& FileOnNet)
{
    loese();
    ResponseStreamMem.reset();
    FreigabeDatei();
    async_frei = true;
    prot(art + QStringLiteral(" exception: ") + TWebUrl::Anzeige(QUrl(FileOnNet)));
}

bool TAsync::Get(const QString& FileOnNet, const TdbWeb_FertigProc& ReceiveData,
    const TdbWeb_FertigProc& Enddownload, int timeout, bool)
{
    QUrl url;
    if (!vorbereiten(QStringLiteral("Get"), FileOnNet, ReceiveData, Enddownload, timeout, url))
        return false;
    ResponseStreamMem = std::make_unique<QByteArray>();
    if (mitinet_) {
        inetGet(url, timeout);
        prot(QStringLiteral("Get out: ") + m_url + QStringLiteral(" ja (inet)"));
        return true;
    }
    return starte(
        QStringLiteral("Get"), m_client->get(anfrage(url, timeout)), FileOnNet, asynchronEingestellt());
}

void TAsync::inetGet(const QUrl& url, int timeout)
{
    auto ergebnis = std::make_shared<InetErgebnis>();
    m_worker = QThread::create([url, timeout, ergebnis]() {
        QBuffer puffer(&ergebnis->daten);
        puffer.open(QIODevice::WriteOnly);
        ergebnis->ok = InetSS.GetInetMemFreigegeben(url, puffer, timeout);
        ergebnis->fehler = TInetSS::LetzterFehler();
    });
    connect(m_worker, &QThread::finished, this, [this, ergebnis]() {
        m_worker->wait();
        m_worker->deleteLater();
        m_worker = nullptr;
        if (ergebnis->ok) {
            *ResponseStreamMem = ergebnis->daten;
        } else {
            ResponseStreamMem.reset();
            async_Fehler = true;
            async_Fehlers = ergebnis->fehler;
        }
        FreigabeDatei();
        EnddownloadNetAufgerufen = true;
        async_frei = true;
        prot(QStringLiteral("Get out: ") + m_url + QStringLiteral(" (inet)"));
        rufeEnde();
    });
    m_worker->start();
}

bool TAsync::Post(const QString& FileOnNet, const TMultipartFormData& Data, const QStringList& tsData,
    const TdbWeb_FertigProc& ReceiveData, const TdbWeb_FertigProc& Enddownload, bool, int timeout, bool)
{
    QUrl url;
    if (!vorbereiten(QStringLiteral("Post"), FileOnNet, ReceiveData, Enddownload, timeout, url))
        return false;
    ResponseStreamMem = std::make_unique<QByteArray>();
    QNetworkRequest req = anfrage(url, timeout);
    QNetworkReply* reply = nullptr;
    if (!tsData.isEmpty()) {
        TWebUrl::Werte werte;
        for (const QString& zeile : tsData)
            werte.append(TWebUrl::FormZeile(zeile));
        req.setHeader(
            QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = m_client->post(req, TWebUrl::Abfrage(werte));
    } else {
        QHttpMultiPart* form = Data.baue(nullptr);
        if (form) {
            reply = m_client->post(req, form);
            if (reply)
                form->setParent(reply);
            else
                delete form;
        }
    }
    return starte(QStringLiteral("Post"), reply, FileOnNet, !tsData.isEmpty() && asynchronEingestellt());
}

bool TAsync::Download(const QString& FileOnNet, const QString& Localfilename,
    const TdbWeb_FertigProc& ReceiveData, const TdbWeb_FertigProc& Enddownload, int timeout)
{
    QUrl url;
    if (!vorbereiten(QStringLiteral("Download"), FileOnNet, ReceiveData, Enddownload, timeout, url))
        return false;
    FreigabeDatei();
    ResponseStreamMem.reset();
    ResponseStreamFile = TWebDatei::Vorlaeufig(Localfilename);
    m_zielDatei = Localfilename;
    if (!ResponseStreamFile) {
        startFehler(QStringLiteral("Download"), FileOnNet);
        return false;
    }
    return starte(
        QStringLiteral("Download"), m_client->get(anfrage(url, timeout)), FileOnNet, asynchronEingestellt());
}
