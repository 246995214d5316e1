#include "web/TInetSS.h"

#include "web/TTempoWache.h"
#include "web/TWebDatei.h"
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

TInetSS InetSS;

namespace {

thread_local QString t_letzterFehler;
thread_local bool t_zuGross = false;
thread_local bool t_gestoppt = false;
std::atomic<int> g_gesamtFrist { 0 }; // set by tests only

// Why a transfer was stopped by the transport or the user.
enum class Stopp { Keiner, ZuGross, Frist, Abbruch, Schreibfehler, Laenge, Langsam };

// The transfers running on the GUI thread, for the cancel button of their progress window.
struct GuiLauf
{
    QNetworkReply* reply = nullptr;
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
    const qint64 laenge = GetContentLength(reply);
    if (laenge < 0)
        return -1;
    // A compressed body is counted after unpacking; its announced length no longer applies.
    const QByteArray kodierung = reply.rawHeader("Content-Encoding").trimmed().toLower();
    return kodierung.isEmpty() || kodierung == "identity" ? laenge : 0;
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
    // A copy: an abort may end a transfer, which leaves the list, before the loop is through.
    const QList<GuiLauf> laeufe = guiLaeufe();
    for (const GuiLauf& l : laeufe) {
        if (*l.stopp == Stopp::Keiner)
            *l.stopp = Stopp::Abbruch;
        l.reply->abort();
    }
}

QString TInetSS::AntwortFehler(const QNetworkReply& reply, qint64 gelesen)
{
    if (reply.error() != QNetworkReply::NoError)
        return reply.errorString();
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return QStringLiteral("HTTP ") + QString::number(status);
    const qint64 laenge = AngekuendigteLaenge(reply);
    if (laenge > 0 && gelesen != laenge)
        return QStringLiteral("Unvollständig: ") + QString::number(gelesen) + QStringLiteral(" von ")
            + QString::number(laenge) + QStringLiteral(" Byte");
    return {};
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
    QNetworkReply* reply = nam.get(req);
    // Without a limit the transport reads on at the sender's speed and queues every byte for
    // this thread, faster than it is taken: memory grows without bound and no limit is seen.
    reply->setReadBufferSize(kLesePuffer);

    qint64 gesamt = 0;
    qint64 letzterBlock = 0;
    Stopp stopp = Stopp::Keiner;
    auto stoppe = [&](Stopp grund) {
        if (stopp == Stopp::Keiner)
            stopp = grund;
        reply->abort();
    };
    // The limit of this transfer: the kind's maximum, lowered to an announced length.
    qint64 grenze = hoechstens;
    QByteArray laengeWert; // an unreadable "Content-Length", for the message
    QEventLoop loop;
    auto lies = [&]() {
        while (reply->bytesAvailable() > 0 && stopp == Stopp::Keiner) {
            const QByteArray block = reply->read(kLeseBlock);
            if (block.isEmpty())
                break;
            if (gesamt + block.size() > grenze) {
                // Nothing past the limit is written; what came before is thrown away with it.
                stoppe(Stopp::ZuGross);
                break;
            }
            gesamt += block.size();
            letzterBlock = block.size();
            if (gesamt > erwartet)
                erwartet = gesamt;
            if (bar)
                bar->setValue(BalkenWert(gesamt % erwartet, erwartet));
            if (label)
                label->setText(QString::number(gesamt) + QStringLiteral(" von ") + QString::number(erwartet)
                    + QStringLiteral(" Byte"));
            if (callback)
                callback(gesamt, erwartet);
            if (ziel.write(block) != block.size())
                stoppe(Stopp::Schreibfehler);
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&]() {
        const qint64 laenge = GetContentLength(*reply);
        if (laenge < 0) {
            // No length the body could be measured against: not one byte of it is taken.
            laengeWert = reply->rawHeader("Content-Length");
            stoppe(Stopp::Laenge);
            return;
        }
        if (laenge > 0) {
            erwartet = laenge;
            if (bar)
                bar->setMaximum(BalkenWert(erwartet, erwartet));
        }
        const qint64 angekuendigt = AngekuendigteLaenge(*reply);
        if (angekuendigt > grenze) {
            // More announced than this kind of file may have: not one byte of it is taken.
            stoppe(Stopp::ZuGross);
        } else if (angekuendigt > 0) {
            grenze = angekuendigt;
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, lies);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The overall deadline: a sender that keeps the transfer alive with a byte now and then
    // never reaches the time-out without progress.
    const int frist = GesamtFrist(hoechstens);
    QTimer fristUhr;
    fristUhr.setSingleShot(true);
    QObject::connect(&fristUhr, &QTimer::timeout, &loop, [&]() { stoppe(Stopp::Frist); });
    fristUhr.start(frist);
    // A sender that stays far below any useful speed is stopped long before that deadline.
    TTempoWache tempo([&] { return gesamt; }, [&] { stoppe(Stopp::Langsam); });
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
        guiLaeufe().append({ reply, &stopp });
    if (!reply->isFinished())
        loop.exec();
    if (gui)
        guiLaeufe().removeIf([&](const GuiLauf& l) { return l.stopp == &stopp; });
    fristUhr.stop();
    tempo.stop();
    lies();

    // Cancelled while nothing of ours aborted it: the time-out without progress did.
    const QNetworkReply::NetworkError netzFehler = reply->error();
    const bool stillstand = stopp == Stopp::Keiner
        && (netzFehler == QNetworkReply::OperationCanceledError || netzFehler == QNetworkReply::TimeoutError);
    switch (stopp) {
    case Stopp::ZuGross:
        t_letzterFehler = ZuGrossText(grenze);
        t_zuGross = true;
        break;
    case Stopp::Frist:
        t_letzterFehler = FristText(frist);
        break;
    case Stopp::Abbruch:
        t_letzterFehler = AbbruchText();
        break;
    case Stopp::Laenge:
        t_letzterFehler = LaengeFehlerText(laengeWert);
        break;
    case Stopp::Langsam:
        t_letzterFehler = TTempoWache::Text();
        break;
    case Stopp::Schreibfehler:
        t_letzterFehler = QStringLiteral("Schreibfehler");
        break;
    case Stopp::Keiner:
        t_letzterFehler = stillstand ? StillstandText(timeout) : AntwortFehler(*reply, gesamt);
        break;
    }
    t_gestoppt = stillstand || (stopp != Stopp::Keiner && stopp != Stopp::Schreibfehler);
    const bool ok = t_letzterFehler.isEmpty();
    reply->deleteLater();

    if (bar)
        bar->setValue(gesamt > 0 ? bar->maximum() : 0);
    if (gui)
        ssProt(QStringLiteral("getinetsys ") + QString::number(gesamt) + QStringLiteral(" von ")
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
        t_letzterFehler = QStringLiteral("Adresse nicht freigegeben");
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
        t_letzterFehler = QStringLiteral("Adresse nicht freigegeben");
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
        t_letzterFehler = QStringLiteral("Adresse nicht freigegeben");
        return false;
    }
    return lade(url, TMem, ZeitLimit(url.toString(), mittimeout), nullptr, nullptr, kStandardErwartet, {},
        kHoechstSpeicher);
}
