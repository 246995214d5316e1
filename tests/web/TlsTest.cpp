// A certificate the system does not trust ends the transfer: no transfer ever ignores TLS errors.
#include "WebTestHilfe.h"
#include "web/TAsync.h"
#include "web/TInetSS.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>

namespace {

// An https server on 127.0.0.1 with a certificate made for this test alone.
class SelbstSigniertServer
{
public:
    explicit SelbstSigniertServer(const QString& ordner)
    {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty() || !QSslSocket::supportsSsl())
            return;
        const QString key = ordner + QStringLiteral("/key.pem");
        const QString cert = ordner + QStringLiteral("/cert.pem");
        QProcess p;
        p.start(openssl,
            { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("1"),
                QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1") });
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return;
        QFile k(key), c(cert);
        if (!k.open(QIODevice::ReadOnly) || !c.open(QIODevice::ReadOnly))
            return;
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate(c.readAll()));
        conf.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa));
        m_server.setSslConfiguration(conf);
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, &m_server, [this]() {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s]() {
                    s->readAll();
                    ++anfragen;
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\ngeheim");
                    s->disconnectFromHost();
                });
            }
        });
        m_bereit = m_server.listen(QHostAddress::LocalHost, 0);
    }
    bool bereit() const { return m_bereit; }
    QString url() const
    {
        return QStringLiteral("https://127.0.0.1:") + QString::number(m_server.serverPort()) + "/ok";
    }
    int anfragen = 0;

private:
    QSslServer m_server;
    bool m_bereit = false;
};

using TlsTest = webtest::WebTestBasis;

TEST_F(TlsTest, UntrustedCertificateFailsEveryTransfer)
{
    SelbstSigniertServer tls(temp.path());
    if (!tls.bereit())
        GTEST_SKIP() << "no openssl program or TLS backend to make a test certificate";

    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(InetSS.GetInetMem(tls.url(), puffer, true, 5000, nullptr, nullptr, 0));
    EXPECT_TRUE(puffer.data().isEmpty());
    EXPECT_TRUE(TInetSS::LetzterFehler().contains(QStringLiteral("SSL")))
        << TInetSS::LetzterFehler().toStdString();

    QNetworkAccessManager client;
    for (bool inet : { false, true }) {
        SCOPED_TRACE(inet);
        int enden = 0;
        TAsync slot(&client, true, inet);
        ASSERT_TRUE(slot.Get(
            tls.url(), {}, [&]() { ++enden; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&]() { return enden == 1; }, 10000));
        EXPECT_TRUE(slot.async_Fehler);
        EXPECT_TRUE(slot.async_Fehlers.contains(QStringLiteral("SSL"))) << slot.async_Fehlers.toStdString();
        EXPECT_FALSE(slot.ResponseStreamMem);
    }
    EXPECT_EQ(tls.anfragen, 0);
    // https never asks the user.
    EXPECT_EQ(dienst.fragen, 0);
}

} // namespace
