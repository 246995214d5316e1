#include "web/TInetSS.h"

#include "web/TTempoWache.h"
#include "web/TWebDatei.h"
#include "web/TWebRumpf.h"
#include "web/TWebUrl.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QList>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>

TInetSS InetSS;

namespace {

thread_local QString t_letzterFehler;
thread_local bool t_zuGross = false;
thread_local bool t_gestoppt = false;
std::atomic<int> g_gesamtFrist { 0 }; // set by tests only

// Why a transfer was stopped by the transport or the user.
// Rumpf: a rule of the body (TWebRumpf) stopped it.
enum class Stopp { Keiner, Rumpf, Frist, Abbruch, Schreibfehler, Langsam };

// The transfers running on the GUI thread, for the cancel button of their progress window.
struct GuiLauf
{
    QEventLoop* loop = nullptr;
    Stopp* stopp = nullptr;
};
QList<GuiLauf>& guiLaeufe()
{
    static QList<GuiLauf> l;
    return l;
}

bool aufGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

QString agent()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

} // namespace

int TInetSS::ZeitLimit(const QString& url, int mittimeout)
{
    int t = mittimeout > 0 ? mittimeout : kStandardTimeout;
    if (url.toLower().contains(QStringLiteral("qrz")))
        t = kQrzTimeout;
    return t;
}

qint64 TInetSS::LiesLaenge(const QByteArray& wertEin)
{
    const QByteArray wert = wertEin.trimmed();
    if (wert.isEmpty())
        return -1;
    for (const char c : wert)
        if (c < '0' || c > '9')
            return -1;
    bool ok = false;
    const qint64 laenge = wert.toLongLong(&ok, 10);
    return ok ? laenge : -1;
}

qint64 TInetSS::GetContentLength(const QNetworkReply& reply)
{
    const QByteArray wert = reply.rawHeader("Content-Length");
    return wert.trimmed().isEmpty() ? 0 : LiesLaenge(wert);
}

qint64 TInetSS::AngekuendigteLaenge(const QNetworkReply& reply)
{
    // A packed body's length is that of its packed bytes: the transport unpacks it itself and
    // counts both, so a body cut short is seen whether it came packed or not.
    return GetContentLength(reply);
}

QString TInetSS::LaengeFehlerText(const QByteArray& wert)
{
    // The server's text is shown only in part and only as printable characters.
    constexpr qsizetype kZeigen = 40;
    QString gezeigt;
    for (const char c : wert.trimmed().left(kZeigen))
        gezeigt += c >= 0x20 && c < 0x7F ? QChar::fromLatin1(c) : QChar(u'?');
    if (wert.trimmed().size() > kZeigen)
        gezeigt += QStringLiteral("…");
    return QStringLiteral(
        "Der Download wurde abgebrochen: der Server nannte keine gültige Länge (\u201E%1\u201C).")
        .arg(gezeigt);
}

int TInetSS::BalkenWert(qint64 wert, qint64 erwartet)
{
    const qint64 schritt = erwartet > INT_MAX ? erwartet / INT_MAX + 1 : 1;
    return int(std::clamp<qint64>(wert / schritt, 0, INT_MAX));
}

QString TInetSS::ZuGrossText(qint64 grenze)
{
    return QStringLiteral("Der Download wurde abgebrochen: die Datei ist größer als angekündigt "
                          "oder als für diese Art Datei erlaubt (höchstens %1 Byte).")
        .arg(grenze);
}

QString TInetSS::EntpacktZuGrossText(qint64 grenze)
{
    return QStringLiteral("Der Download wurde abgebrochen: die gepackt übertragene Datei ist entpackt größer "
                          "als für diese Art Datei erlaubt (höchstens %1 Byte).")
        .arg(grenze);
}

int TInetSS::GesamtFrist(qint64 hoechstens)
{
    if (const int t = g_gesamtFrist.load())
        return t;
    const qint64 ms = qMax<qint64>(hoechstens, 0) / kMindestRate * 1000;
    return int(std::clamp(ms, qint64(kMindestFrist), qint64(kHoechstFrist)));
}

void TInetSS::setGesamtFrist(int ms)
{
    g_gesamtFrist = qMax(ms, 0);
}

QString TInetSS::FristText(int ms)
{
    return QStringLiteral("Der Download wurde abgebrochen: er dauerte länger als die erlaubten %1 Sekunden.")
        .arg(QLocale().toString(ms / 1000.0, 'g', 6));
}

QString TInetSS::StillstandText(int ms)
{
    return QStringLiteral("Der Download wurde abgebrochen: %1 Sekunden lang kamen keine Daten an.")
        .arg(QLocale().toString(ms / 1000.0, 'g', 6));
}

QString TInetSS::AbbruchText()
{
    return QStringLiteral("Der Download wurde abgebrochen.");
}

void TInetSS::BrichAb()
{
    for (const GuiLauf& l : guiLaeufe()) {
        if (*l.stopp == Stopp::Keiner)
            *l.stopp = Stopp::Abbruch;
        l.loop->quit();
    }
}

QString TInetSS::KurzText(const QString& server, qint64 gelesen, qint64 laenge)
{
    const QString menge = laenge > 0 ? QStringLiteral("%1 von %2 Byte").arg(gelesen).arg(laenge)
                                     : QStringLiteral("nach %1 Byte").arg(gelesen);
    return QStringLiteral("Die Verbindung zum Server %1 endete vor dem Ende der Datei (%2).")
        .arg(server, menge);
}

QString TInetSS::EntpackFehlerText(const QString& server, const QString& grund)
{
    return QStringLiteral("Die Datei vom Server %1 lässt sich nicht lesen (%2).").arg(server, grund);
}

QString TInetSS::FreigabeText(const QUrl& url)
{
    if (!TWebUrl::IstAbrufbar(url))
        return QStringLiteral("Die Adresse \u201E%1\u201C kann nicht abgerufen werden.")
            .arg(TWebUrl::Anzeige(url));
    return QStringLiteral("Der Abruf ohne Verschlüsselung vom Server %1 wurde nicht erlaubt.")
        .arg(url.host());
}

QString TInetSS::AntwortFehler(const QNetworkReply& reply, qint64 gelesen)
{
    using E = QNetworkReply::NetworkError;
    const E fehler = reply.error();
    const QString server = reply.url().host();
    const QVariant statusWert = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusWert.toInt();
    const bool antwort = statusWert.isValid(); // the status line came
    const qint64 laenge = AngekuendigteLaenge(reply);
    // Qt's own words, for the cases where they are the detail that helps (TLS, proxies).
    const QString qt = reply.errorString();
    if (antwort && (status < 200 || status > 299)) {
        QString was;
        switch (status) {
        case 401:
        case 403:
            was = QStringLiteral(": Zugriff verweigert");
            break;
        case 404:
        case 410:
            was = QStringLiteral(": Datei nicht gefunden");
            break;
        case 500:
            was = QStringLiteral(": Fehler im Server");
            break;
        case 502:
        case 503:
        case 504:
            was = QStringLiteral(": Dienst nicht erreichbar");
            break;
        default:
            break;
        }
        return QStringLiteral("Der Server %1 antwortete mit HTTP %2%3.").arg(server).arg(status).arg(was);
    }
    if (fehler == E::NoError)
        return laenge > 0 && gelesen != laenge ? KurzText(server, gelesen, laenge) : QString();
    // The answer had begun: whatever ended the connection cut the file short.
    if (antwort && int(fehler) < 100 && fehler != E::OperationCanceledError && fehler != E::TimeoutError)
        return KurzText(server, gelesen, laenge);
    switch (fehler) {
    case E::HostNotFoundError:
        return QStringLiteral("Keine Verbindung zum Server %1: der Name ist nicht bekannt (besteht eine "
                              "Verbindung zum Internet?).")
            .arg(server);
    case E::ConnectionRefusedError:
        return QStringLiteral("Keine Verbindung zum Server %1: er nimmt keine Verbindung an.").arg(server);
    case E::RemoteHostClosedError:
        return QStringLiteral("Keine Verbindung zum Server %1: er schloss die Verbindung ohne Antwort.")
            .arg(server);
    case E::TimeoutError:
    case E::OperationCanceledError:
        return QStringLiteral("Keine Verbindung zum Server %1: er antwortete nicht.").arg(server);
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
    case E::BackgroundRequestNotAllowedError:
        return QStringLiteral("Keine Verbindung zum Server %1: das Netz ist nicht erreichbar.").arg(server);
    case E::SslHandshakeFailedError:
        return QStringLiteral("Keine sichere Verbindung zum Server %1 (%2).").arg(server, qt);
    case E::UnknownContentError:
        return QStringLiteral("Die Datei vom Server %1 lässt sich nicht lesen (%2).").arg(server, qt);
    case E::UnknownNetworkError:
        return QStringLiteral("Keine Verbindung zum Server %1 (%2).").arg(server, qt);
    default:
        break;
    }
    if (int(fehler) >= 100 && int(fehler) < 200)
        return QStringLiteral("Keine Verbindung über den Proxy zum Server %1 (%2).").arg(server, qt);
    return QStringLiteral("Fehler bei der Übertragung vom Server %1 (%2).").arg(server, qt);
}

QString TInetSS::LetzterFehler()
{
    return t_letzterFehler;
}

bool TInetSS::LetzterFehlerZuGross()
{
    return t_zuGross;
}

bool TInetSS::LetzterFehlerGestoppt()
{
    return t_gestoppt;
}

bool TInetSS::lade(const QUrl& url, QIODevice& ziel, int timeout, QLabel* label, QProgressBar* bar,
    qint64 erwartet, const StatusCallback& callback, qint64 hoechstens)
{
    t_letzterFehler.clear();
    t_zuGross = false;
    t_gestoppt = false;
    const bool gui = aufGuiThread();
    if (!gui) {
        label = nullptr;
        bar = nullptr;
    }
    if (label)
        label->setText(QString());
    if (bar) {
        bar->setValue(0);
        bar->setMaximum(BalkenWert(erwartet, erwartet));
    }

    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::UserAgentHeader, agent());
    req.setTransferTimeout(timeout);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The packed forms are asked for here, so that the network layer hands the body over as it
    // came and this transfer unpacks it (TWebRumpf).
    req.setRawHeader("Accept-Encoding", TWebRumpf::AngefragteKodierungen());
    QNetworkReply* reply = nam.get(req);
    // Without a limit the transport reads on at the sender's speed and queues every byte for
    // this thread, faster than it is taken: memory grows without bound and no limit is seen.
    reply->setReadBufferSize(kLesePuffer);

    TWebRumpf rumpf(hoechstens, kLeseBlock);
    qint64 letzterBlock = 0;
    Stopp stopp = Stopp::Keiner;
    QEventLoop loop;
    // A stop leaves the reply alone and only ends the wait: it goes with the manager at the end.
    // An abort would report an error of its own, and the transport may still deliver the one it
    // had queued before (the server closing, say), which it takes as a second error.
    auto stoppe = [&](Stopp grund) {
        if (stopp == Stopp::Keiner)
            stopp = grund;
        loop.quit();
    };
    auto nimm = [&](const QByteArray& stueck) {
        const qint64 gesamt = rumpf.entpackt();
        letzterBlock = stueck.size();
        if (gesamt > erwartet)
            erwartet = gesamt;
        if (bar)
            bar->setValue(BalkenWert(gesamt % erwartet, erwartet));
        if (label)
            label->setText(QString::number(gesamt) + QStringLiteral(" von ") + QString::number(erwartet)
                + QStringLiteral(" Byte"));
        if (callback)
            callback(gesamt, erwartet);
        if (ziel.write(stueck) != stueck.size())
            stoppe(Stopp::Schreibfehler);
    };
    auto lies = [&]() {
        while (reply->bytesAvailable() > 0 && stopp == Stopp::Keiner) {
            const QByteArray block = reply->read(kLeseBlock);
            if (block.isEmpty())
                break;
            if (rumpf.gib(block))
                for (QByteArray stueck; stopp == Stopp::Keiner && !(stueck = rumpf.naechstes()).isEmpty();)
                    nimm(stueck);
            if (rumpf.stopp() != TWebRumpf::Stopp::Keiner)
                stoppe(Stopp::Rumpf);
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&]() {
        const qint64 laenge = GetContentLength(*reply);
        if (laenge > 0) {
            erwartet = laenge;
            if (bar)
                bar->setMaximum(BalkenWert(erwartet, erwartet));
        }
        if (!rumpf.kopf(*reply))
            stoppe(Stopp::Rumpf);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, lies);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // An error found while the body is read ends no transfer by itself: the reply would wait for
    // the time-out.
    QObject::connect(reply, &QNetworkReply::errorOccurred, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // The overall deadline: a sender that keeps the transfer alive with a byte now and then
    // never reaches the time-out without progress.
    const int frist = GesamtFrist(hoechstens);
    QTimer fristUhr;
    fristUhr.setSingleShot(true);
    QObject::connect(&fristUhr, &QTimer::timeout, &loop, [&]() { stoppe(Stopp::Frist); });
    fristUhr.start(frist);
    // A sender that stays far below any useful speed is stopped long before that deadline.
    TTempoWache tempo([&] { return rumpf.roh(); }, [&] { stoppe(Stopp::Langsam); });
    tempo.start();
    // A worker thread can be asked to stop (its owner is going away).
    QTimer wache;
    if (!gui) {
        QObject::connect(&wache, &QTimer::timeout, &loop, [&]() {
            if (QThread::currentThread()->isInterruptionRequested())
                stoppe(Stopp::Abbruch);
        });
        wache.start(50);
    }
    // On the GUI thread the cancel button of the progress window reaches it.
    if (gui)
        guiLaeufe().append({ &loop, &stopp });
    if (!reply->isFinished() && stopp == Stopp::Keiner)
        loop.exec();
    if (gui)
        guiLaeufe().removeIf([&](const GuiLauf& l) { return l.stopp == &stopp; });
    fristUhr.stop();
    tempo.stop();
    // Nothing more reaches this transfer once it has stopped or ended.
    QObject::disconnect(reply, nullptr, &loop, nullptr);
    lies();

    // Cancelled while nothing of ours aborted it: the time-out without progress did.
    const QNetworkReply::NetworkError netzFehler = reply->error();
    const bool stillstand = stopp == Stopp::Keiner
        && (netzFehler == QNetworkReply::OperationCanceledError || netzFehler == QNetworkReply::TimeoutError);
    switch (stopp) {
    case Stopp::Rumpf:
        t_letzterFehler = rumpf.text();
        t_zuGross = rumpf.stopp() == TWebRumpf::Stopp::ZuGross;
        break;
    case Stopp::Frist:
        t_letzterFehler = FristText(frist);
        break;
    case Stopp::Abbruch:
        t_letzterFehler = AbbruchText();
        break;
    case Stopp::Langsam:
        t_letzterFehler = TTempoWache::Text();
        break;
    case Stopp::Schreibfehler:
        t_letzterFehler = QStringLiteral("Schreibfehler");
        break;
    case Stopp::Keiner:
        t_letzterFehler = stillstand ? StillstandText(timeout) : AntwortFehler(*reply, rumpf.roh());
        // A packed body is whole only when its stream came to its end as well.
        if (t_letzterFehler.isEmpty())
            t_letzterFehler = rumpf.schluss();
        break;
    }
    // A body the server packed wrongly is the server's fault, not a stop of the transport's.
    const bool serverFehler = stopp == Stopp::Schreibfehler
        || (stopp == Stopp::Rumpf && rumpf.stopp() == TWebRumpf::Stopp::Entpacken);
    t_gestoppt = stillstand || (stopp != Stopp::Keiner && !serverFehler);
    const bool ok = t_letzterFehler.isEmpty();
    // An unfinished reply is deleted with the manager, which ends its request.
    reply->deleteLater();

    if (bar)
        bar->setValue(rumpf.entpackt() > 0 ? bar->maximum() : 0);
    if (gui)
        ssProt(QStringLiteral("getinetsys ") + QString::number(rumpf.entpackt()) + QStringLiteral(" von ")
                + QString::number(erwartet) + QStringLiteral(" Byte (") + QString::number(letzterBlock)
                + QStringLiteral(")") + (ok ? QString() : QStringLiteral(" ") + t_letzterFehler),
            false);
    return ok;
}

bool TInetSS::_GetInetFile(const QString& fileURL, const QString& FileName, bool, int mittimeout,
    QLabel* lFortschritt, QProgressBar* Fortschritt, int asize, const StatusCallback& callback,
    qint64 hoechstens)
{
    t_zuGross = false;
    t_gestoppt = false;
    const QUrl url(fileURL);
    if (!TWebUrl::Freigabe(url)) {
        t_letzterFehler = FreigabeText(url);
        return false;
    }
    auto datei = TWebDatei::Vorlaeufig(FileName);
    if (!datei) {
        t_letzterFehler = QStringLiteral("Datei kann nicht angelegt werden");
        return false;
    }
    const qint64 erwartet = asize > 0 ? qint64(asize) * 1000 : kStandardErwartet;
    if (!lade(url, *datei, ZeitLimit(fileURL, mittimeout), lFortschritt, Fortschritt, erwartet, callback,
            hoechstens > 0 ? hoechstens : kHoechstDatei))
        return false;
    if (!TWebDatei::Uebernehmen(*datei, FileName)) {
        t_letzterFehler = QStringLiteral("Datei kann nicht umbenannt werden");
        return false;
    }
    return QFileInfo::exists(FileName);
}

bool TInetSS::GetInetMem(const QString& fileURL, QIODevice& TMem, bool, int mittimeout, QLabel* lFortschritt,
    QProgressBar* Fortschritt, int asize, const StatusCallback& callback, qint64 hoechstens)
{
    t_zuGross = false;
    t_gestoppt = false;
    const QUrl url(fileURL);
    if (!TWebUrl::Freigabe(url)) {
        t_letzterFehler = FreigabeText(url);
        return false;
    }
    const qint64 erwartet = asize > 0 ? qint64(asize) * 1000 : kStandardErwartet;
    return lade(url, TMem, ZeitLimit(fileURL, mittimeout), lFortschritt, Fortschritt, erwartet, callback,
        hoechstens > 0 ? hoechstens : kHoechstSpeicher);
}

bool TInetSS::GetInetMemFreigegeben(const QUrl& url, QIODevice& TMem, int mittimeout)
{
    t_zuGross = false;
    t_gestoppt = false;
    if (!TWebUrl::IstAbrufbar(url)) {
        t_letzterFehler = FreigabeText(url);
        return false;
    }
    return lade(url, TMem, ZeitLimit(url.toString(), mittimeout), nullptr, nullptr, kStandardErwartet, {},
        kHoechstSpeicher);
}
