// The lookups' browser steps end to end in the engine: the regulator's search form is filled and
// sent, the web callbook's login is filled only on the callbook's own host over https.
#include "BrowserTestHilfe.h"
#include "web/TWebCallFkt.h"
#include "web/TdbwebQRZcom.h"

#include <QFile>
#include <QUrlQuery>
#include <QWebEngineCertificateError>

namespace {

using browsertest::BrowserTestBasis;

const QByteArray kSuchSeite = R"(<html><body><form action="/ergebnis" method="get">
<input name="Text1"><input type="submit" name="Bt_Suche" value="Suchen"></form></body></html>)";

const QByteArray kLoginSeite = R"(<html><body><form action="/anmelden" method="post">
<input name="username"><input type="password" name="password">
<input type="submit" name="Continue" value="Continue"></form></body></html>)";

class BrowserLookupTest : public BrowserTestBasis
{
protected:
    void SetUp() override
    {
        BrowserTestBasis::SetUp();
        m_altHost = TdbwebQRZcom::WebHost();
        m_altDomain = TdbwebQRZcom::Domain();
        m_altLogbuch = TdbwebQRZcom::LogbuchHost();
        // A step that opens the logbook stays on the local server.
        TdbwebQRZcom::LogbuchHost() = server.hostPort();
        seiten.insert("/Amateurfunk/Rufzeichen.aspx", kSuchSeite);
        seiten.insert("/login", kLoginSeite);
        w = std::make_unique<TpzWebbrow>();
        w->resize(600, 400);
        w->show();
        // Every completed page goes to the coordinator, as the call panel does it.
        QObject::connect(w.get(), &TpzWebbrow::onDocumentComplete, w.get(), [this](QObject*, const QUrl&) {
            TWebDBBrowRec t;
            t.webbrow = w.get();
            t.call = call;
            t.qrzcom_user = QStringLiteral("nutzer");
            t.qrzcom_pw = QStringLiteral("pa\"ss</script>");
            t.WebbrowNr = 1;
            ++seitenGeladen;
            fkt.CheckBrowclick(t);
        });
    }
    void TearDown() override
    {
        w.reset();
        TdbwebQRZcom::WebHost() = m_altHost;
        TdbwebQRZcom::Domain() = m_altDomain;
        TdbwebQRZcom::LogbuchHost() = m_altLogbuch;
        BrowserTestBasis::TearDown();
    }

    TWebCallFkt fkt;
    std::unique_ptr<TpzWebbrow> w;
    QString call;
    int seitenGeladen = 0;

private:
    QString m_altHost;
    QString m_altDomain;
    QString m_altLogbuch;
};

TEST_F(BrowserLookupTest, RegulatorSearchFormIsSent)
{
    call = QStringLiteral(" DL\u00D8ABC ");
    w->webbrowclick = WBC_BNETZA_LOGIN;
    w->NavigateTo(url("/Amateurfunk/Rufzeichen.aspx"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.anzahl("/ergebnis") == 1; }, browsertest::kWarten));
    EXPECT_EQ(gesendet("/ergebnis").wert(QStringLiteral("Text1")), u"dl0abc");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->webbrowclick == WBC_NONE; }, browsertest::kWarten));
    QTest::qWait(300);
    EXPECT_EQ(server.anzahl("/ergebnis"), 1);
}

TEST_F(BrowserLookupTest, LoginIsNotFilledOverPlainHttp)
{
    TdbwebQRZcom::WebHost() = server.hostPort();
    w->webbrowclick = WBC_QRZ_LOGIN2;
    QSignalSpy spy(w.get(), &TpzWebbrow::onDocumentComplete);
    w->NavigateTo(url("/login"));
    ASSERT_TRUE(spy.wait(browsertest::kWarten));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->webbrowclick == WBC_NONE; }, browsertest::kWarten));
    QTest::qWait(300);
    EXPECT_EQ(server.anzahl("/anmelden"), 0);
    EXPECT_TRUE(seitenSkript(*w, QStringLiteral("document.forms[0].password.value")).toString().isEmpty());
}

TEST_F(BrowserLookupTest, LoginIsFilledOnTheCallbookOverHttps)
{
    calltest::TestZertifikat zert(temp.path(), false);
    if (!zert.bereit())
        GTEST_SKIP() << "no openssl program or TLS backend to make a test certificate";
    calltest::CallTestServer tls(&zert);
    ASSERT_TRUE(tls.laeuft());
    tls.handler = server.handler;
    // Only this test page accepts the test certificate.
    QObject::connect(w->WebBrowser1I_->page(), &QWebEnginePage::certificateError, w.get(),
        [&](const QWebEngineCertificateError& e) {
            QWebEngineCertificateError fehler = e;
            if (!fehler.certificateChain().isEmpty() && fehler.certificateChain().first() == zert.zertifikat)
                fehler.acceptCertificate();
            else
                fehler.rejectCertificate();
        });
    TdbwebQRZcom::WebHost() = tls.hostPort();
    WebSS.setWebProtokoll(true);
    w->webbrowclick = WBC_QRZ_LOGIN2;
    w->NavigateTo(tls.basis() + QStringLiteral("/login"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tls.anzahl("/anmelden") == 1; }, browsertest::kWarten));
    QByteArray body;
    for (const auto& a : tls.anfragen)
        if (a.pfad() == "/anmelden")
            body = a.body;
    const QUrlQuery q(QString::fromLatin1(body));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded), u"nutzer");
    EXPECT_EQ(q.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded), u"pa\"ss</script>");
    // The login is in no protocol line.
    QFile prot(temp.path() + QLatin1Char('/') + TpzWebbrow::ProtokollDateiName());
    ASSERT_TRUE(prot.open(QIODevice::ReadOnly));
    const QByteArray text = prot.readAll();
    EXPECT_TRUE(text.contains("BeforeNav1"));
    EXPECT_FALSE(text.contains("pa\"ss"));
    EXPECT_FALSE(text.contains("pa%22ss"));
}

} // namespace
