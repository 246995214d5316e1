// A child process for the application object's test: slots, timers and a network callback that
// throw, each reported on stdout as the message service receives it. The process must live to
// print "lebt" and end with 0.
#include "base/BaseHooks.h"
#include "base/EConvertError.h"
#include "base/RecordingHooks.h"
#include "base/TSichereApplication.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace {

class Ausgabe : public RecordingMessageService
{
public:
    void pzFehler(const QString& fehler) override
    {
        std::printf("FEHLER: %s\n", fehler.toUtf8().replace('\n', ' ').constData());
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    TSichereApplication app(argc, argv);
    Ausgabe ausgabe;
    BaseHooks::setMessageService(&ausgabe);

    // A queued slot and a timer's slot.
    QTimer::singleShot(0, &app, [] { throw EConvertError(QStringLiteral("'abc' ist keine Zahl")); });
    QTimer wiederholt;
    int runden = 0;
    QObject::connect(&wiederholt, &QTimer::timeout, &app, [&] {
        if (++runden <= 1)
            throw std::runtime_error("Zeitgeber");
        wiederholt.stop();
    });
    // Each one a while after the one before, so that every report is shown on its own.
    QTimer::singleShot(400, &app, [&] { wiederholt.start(20); });

    // A network callback connected directly to the reply, reading a header a hostile server sent.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        QTcpSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            s->readAll();
            s->write("HTTP/1.1 200 OK\r\nContent-Length: abc\r\nConnection: close\r\n\r\nHallo");
            s->disconnectFromHost();
        });
    });
    QNetworkAccessManager nam;
    bool fertig = false;
    QTimer::singleShot(200, &app, [&] {
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:")
            + QString::number(server.serverPort()) + QStringLiteral("/"))));
        QObject::connect(reply, &QNetworkReply::metaDataChanged, [reply] {
            if (reply->rawHeader("Content-Length") == "abc")
                throw EConvertError(QStringLiteral("Kopfzeile"));
        });
        QObject::connect(reply, &QNetworkReply::finished, &app, [&] { fertig = true; });
    });

    // Something that is no standard exception at all, after the others.
    QTimer::singleShot(600, &app, [] { throw 42; });

    QTimer ende;
    int schlaege = 0;
    QObject::connect(&ende, &QTimer::timeout, &app, [&] {
        if (fertig && runden > 1 && ++schlaege > 3)
            app.quit();
    });
    ende.start(300);
    QTimer::singleShot(20000, &app, [&] { app.exit(3); });
    const int rc = app.exec();
    // Reports still waiting in the queue.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    std::printf("lebt\n");
    return rc;
}
