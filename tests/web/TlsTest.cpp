// A certificate the system does not trust ends the transfer: no transfer ever ignores TLS errors.
#include "CallTestServer.h"
#include "WebTestHilfe.h"
#include "web/TAsync.h"
#include "web/TInetSS.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QSslSocket>

namespace {

using TlsTest = webtest::WebTestBasis;

// The same untrusted https server is tried over both transfer paths, the blocking GetInetMem and
// the asynchronous TAsync slot. Each must fail with a text that contains "SSL" and hand over no
// body.
TEST_F(TlsTest, UntrustedCertificateFailsEveryTransfer)
{
    calltest::TestZertifikat zert(temp.path(), false);
    if (!zert.bereit())
        GTEST_SKIP() << "no openssl program or TLS backend to make a test certificate";
    calltest::CallTestServer tls(&zert);
    ASSERT_TRUE(tls.laeuft());
    tls.handler = [](const calltest::CallAnfrage&) { return calltest::CallAntwort { 200, "geheim", {} }; };
    const QString url = tls.basis() + QStringLiteral("/ok");

    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(InetSS.GetInetMem(url, puffer, true, 5000, nullptr, nullptr, 0));
    EXPECT_TRUE(puffer.data().isEmpty());
    EXPECT_TRUE(TInetSS::LetzterFehler().contains(QStringLiteral("SSL")))
        << TInetSS::LetzterFehler().toStdString();

    QNetworkAccessManager client;
    for (bool inet : { false, true }) {
        SCOPED_TRACE(inet);
        // Counts the calls of the end callback: a failed transfer still has to report its end, or
        // the caller would wait for nothing.
        int enden = 0;
        TAsync slot(&client, true, inet);
        ASSERT_TRUE(slot.Get(
            url, {}, [&]() { ++enden; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&]() { return enden == 1; }, 10000));
        EXPECT_TRUE(slot.async_Fehler);
        EXPECT_TRUE(slot.async_Fehlers.contains(QStringLiteral("SSL"))) << slot.async_Fehlers.toStdString();
        EXPECT_FALSE(slot.ResponseStreamMem);
    }
    // The server has an answer ready for whatever is asked. An empty request list therefore shows
    // that the connection ended before a request reached it.
    EXPECT_TRUE(tls.anfragen.isEmpty());
    // https never asks the user.
    EXPECT_EQ(dienst.fragen, 0);
}

} // namespace
