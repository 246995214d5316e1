// A local HTTP or HTTPS server for the call-sign lookup tests: every request goes to a handler the
// test writes (path, query, headers, body in; status, headers, body out), answers can be held back
// until the test releases them, and a certificate made at run time lets the client trust the
// HTTPS server for the duration of a test only.
#pragma once

#include "WebTestServer.h"

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <functional>
#include <memory>

namespace calltest {

using CallAnfrage = webtest::WebTestServer::Anfrage;

struct CallAntwort
{
    int status = 200;
    QByteArray body;
    QByteArray kopfZeilen; // extra header lines, each ending in CRLF
};

// A self-signed certificate for 127.0.0.1, made with the openssl program; with vertrauen the
// client trusts it while the object lives.
class TestZertifikat
{
public:
    explicit TestZertifikat(const QString& ordner, bool vertrauen = true)
    {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty() || !QSslSocket::supportsSsl())
            return;
        const QString key = ordner + QStringLiteral("/testkey.pem");
        const QString cert = ordner + QStringLiteral("/testcert.pem");
        QProcess p;
        p.start(openssl,
            { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("1"),
                QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=IP:127.0.0.1") });
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return;
        QFile k(key), c(cert);
        if (!k.open(QIODevice::ReadOnly) || !c.open(QIODevice::ReadOnly))
            return;
        zertifikat = QSslCertificate(c.readAll());
        schluessel = QSslKey(k.readAll(), QSsl::Rsa);
        if (zertifikat.isNull() || schluessel.isNull())
            return;
        m_gemacht = true;
        if (!vertrauen)
            return;
        m_alt = QSslConfiguration::defaultConfiguration();
        QSslConfiguration conf = m_alt;
        conf.addCaCertificate(zertifikat);
        QSslConfiguration::setDefaultConfiguration(conf);
        m_vertraut = true;
    }
    ~TestZertifikat()
    {
        if (m_vertraut)
            QSslConfiguration::setDefaultConfiguration(m_alt);
    }
    bool bereit() const { return m_gemacht; }
    QSslCertificate zertifikat;
    QSslKey schluessel;

private:
    QSslConfiguration m_alt;
    // The trust is installed and must be taken back.
    bool m_vertraut = false;
    bool m_gemacht = false;
};

class CallTestServer : public QObject
{
public:
    std::function<CallAntwort(const CallAnfrage&)> handler;
    QList<CallAnfrage> anfragen;
    // Answers wait until gibFrei() while set.
    bool zurueckhalten = false;

    // With a certificate the server speaks TLS.
    explicit CallTestServer(const TestZertifikat* tls = nullptr)
    {
        if (tls) {
            auto* s = new QSslServer(this);
            QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
            conf.setLocalCertificate(tls->zertifikat);
            conf.setPrivateKey(tls->schluessel);
            s->setSslConfiguration(conf);
            m_server = s;
            m_tls = true;
        } else {
            m_server = new QTcpServer(this);
        }
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this]() {
            while (QTcpSocket* s = m_server->nextPendingConnection()) {
                s->setParent(this);
                auto puffer = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, this, [this, s, puffer]() {
                    puffer->append(s->readAll());
                    bearbeite(s, *puffer);
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        m_server->listen(QHostAddress::LocalHost, 0);
    }

    bool laeuft() const { return m_server->isListening(); }
    // "scheme://127.0.0.1:port"
    QString basis() const
    {
        return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + hostPort();
    }
    QString hostPort() const
    {
        return QStringLiteral("127.0.0.1:") + QString::number(m_server->serverPort());
    }
    int anzahl(const QByteArray& pfadAnfang) const
    {
        int n = 0;
        for (const CallAnfrage& a : anfragen)
            n += a.pfad().startsWith(pfadAnfang) ? 1 : 0;
        return n;
    }
    int wartend() const { return int(m_wartend.size()); }
    void gibFrei()
    {
        const auto w = m_wartend;
        m_wartend.clear();
        for (const auto& [s, a] : w)
            if (s)
                antworte(s, a);
    }

private:
    void bearbeite(QTcpSocket* s, QByteArray& puffer)
    {
        CallAnfrage a;
        if (!webtest::WebTestServer::zerlege(puffer, a))
            return;
        anfragen.append(a);
        if (zurueckhalten)
            m_wartend.append({ QPointer<QTcpSocket>(s), a });
        else
            antworte(s, a);
    }

    void antworte(QTcpSocket* s, const CallAnfrage& a)
    {
        const CallAntwort r = handler ? handler(a) : CallAntwort { 404, "unbekannt", {} };
        QByteArray kopf
            = "HTTP/1.1 " + QByteArray::number(r.status) + (r.status == 200 ? " OK" : " Fehler") + "\r\n";
        kopf += "Content-Type: text/html; charset=utf-8\r\nConnection: close\r\n";
        kopf += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n" + r.kopfZeilen;
        s->write(kopf + "\r\n" + r.body);
        s->disconnectFromHost();
    }

    QTcpServer* m_server = nullptr;
    bool m_tls = false;
    QList<QPair<QPointer<QTcpSocket>, CallAnfrage>> m_wartend;
};

} // namespace calltest
