// A hostile sender for the web tests, on 127.0.0.1 and on a thread of its own, so that it sends
// at its own speed whatever the GUI thread does: an endless chunked body as fast as the
// connection takes it (Flut), or one byte of an endless chunked body per interval (Tropfen).
// Also the measure of the tests that use it: the live heap of the process, where the sanitizer
// counts it, else the resident size.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <future>
#include <memory>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVATH_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MORVATH_TEST_ASAN 1
#endif
#ifdef MORVATH_TEST_ASAN
// The sanitizer runtime's count of live heap bytes (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace webtest {

// Bytes the process holds now: the sanitizer's count of live heap (freed blocks it keeps in
// quarantine do not count), else the resident size.
inline qint64 speicherJetzt()
{
#ifdef MORVATH_TEST_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
#endif
}

class StromServer : public QThread
{
public:
    enum class Art { Flut, Tropfen, Stumm };

    explicit StromServer(Art art, int taktMs = 20)
        : m_art(art)
        , m_taktMs(taktMs)
    {
        std::future<quint16> port = m_bereit.get_future();
        start();
        m_port = port.get();
    }
    ~StromServer() override
    {
        quit();
        wait();
    }

    bool laeuft() const { return m_port != 0; }
    QString url(const QString& pfad = QStringLiteral("/strom")) const
    {
        return QStringLiteral("http://127.0.0.1:") + QString::number(m_port) + pfad;
    }
    // Body bytes handed to the connections so far.
    qint64 gesendet() const { return m_gesendet.load(); }

protected:
    void run() override
    {
        QTcpServer server;
        const bool ok = server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&]() {
            while (QTcpSocket* s = server.nextPendingConnection())
                bediene(s);
        });
        m_bereit.set_value(ok ? server.serverPort() : 0);
        exec();
    }

private:
    static constexpr qint64 kStueck = 64 * 1024;
    static constexpr qint64 kVorrat = 1024 * 1024; // kept waiting in the socket while it takes more

    void bediene(QTcpSocket* s)
    {
        auto anfrage = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, anfrage]() {
            const bool begonnen = anfrage->contains("\r\n\r\n");
            anfrage->append(s->readAll());
            if (begonnen || !anfrage->contains("\r\n\r\n"))
                return;
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                     "Transfer-Encoding: chunked\r\n\r\n");
            if (m_art == Art::Stumm)
                return;
            if (m_art == Art::Flut) {
                QObject::connect(s, &QTcpSocket::bytesWritten, s, [this, s]() { fuelle(s); });
                fuelle(s);
            } else {
                auto* takt = new QTimer(s);
                QObject::connect(takt, &QTimer::timeout, s, [this, s]() {
                    s->write("1\r\nx\r\n");
                    m_gesendet += 1;
                });
                takt->start(m_taktMs);
            }
        });
    }
    void fuelle(QTcpSocket* s)
    {
        static const QByteArray stueck
            = QByteArray::number(kStueck, 16) + "\r\n" + QByteArray(kStueck, 'f') + "\r\n";
        while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < kVorrat) {
            s->write(stueck);
            m_gesendet += kStueck;
        }
    }

    const Art m_art;
    const int m_taktMs;
    std::promise<quint16> m_bereit;
    quint16 m_port = 0;
    std::atomic<qint64> m_gesendet { 0 };
};

// A target that counts what it is given and keeps nothing.
class Senke : public QIODevice
{
public:
    Senke() { open(QIODevice::WriteOnly); }
    qint64 geschrieben = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 n) override
    {
        geschrieben += n;
        return n;
    }
};

} // namespace webtest
