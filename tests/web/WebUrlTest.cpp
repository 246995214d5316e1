// Addresses: substituted values cannot change an address, only http, https and mailto leave the
// program, and plain http needs the user's yes for each request.
#include "WebTestHilfe.h"
#include "web/TWebUrl.h"

#include <QThread>
#include <QUrlQuery>

namespace {

const char* const kFeindlicheWerte[] = {
    "a&b=c",
    "x#y",
    "wo?hin",
    "a/b/../c",
    "mit Leerzeichen",
    "Ümläut ßÄÖ",
    "100%",
    "+plus+",
    "%41",
    "",
};

TEST(WebUrl, QueryValuesStayOneValue)
{
    for (const char* roh : kFeindlicheWerte) {
        const QString wert = QString::fromUtf8(roh);
        SCOPED_TRACE(roh);
        const QUrl url = TWebUrl::Baue(QStringLiteral("https://host.example/mylog/getCallCloud.htm"), {},
            { { QStringLiteral("Call"), wert }, { QStringLiteral("VonWo"), QStringLiteral("z") } });
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.host(), QStringLiteral("host.example"));
        EXPECT_EQ(url.path(), QStringLiteral("/mylog/getCallCloud.htm"));
        EXPECT_FALSE(url.hasFragment());
        const QUrlQuery q(url);
        EXPECT_EQ(q.queryItems().size(), 2);
        EXPECT_EQ(q.queryItemValue(QStringLiteral("Call"), QUrl::FullyDecoded), wert);
        EXPECT_EQ(q.queryItemValue(QStringLiteral("VonWo")), QStringLiteral("z"));
        // The wire form carries no raw blank, umlaut or extra delimiter.
        const QByteArray draht = url.toEncoded();
        EXPECT_EQ(draht.count('&'), 1) << draht.constData();
        EXPECT_EQ(draht.count('#'), 0);
        EXPECT_EQ(draht.count(' '), 0);
        for (char c : draht)
            EXPECT_LT(uchar(c), 128u);
    }
}

TEST(WebUrl, PathSegmentsStayOneSegment)
{
    for (const char* roh : kFeindlicheWerte) {
        const QString wert = QString::fromUtf8(roh);
        if (wert.isEmpty())
            continue;
        SCOPED_TRACE(roh);
        const QUrl url = TWebUrl::Baue(QStringLiteral("https://host.example/db"), { wert });
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("/db/") + wert);
        EXPECT_FALSE(url.hasQuery());
        EXPECT_FALSE(url.hasFragment());
        EXPECT_EQ(url.path(QUrl::FullyEncoded).count(u'/'), 2);
    }
}

TEST(WebUrl, FormLinesAndBody)
{
    EXPECT_EQ(TWebUrl::FormZeile(QStringLiteral("user=a=b")),
        qMakePair(QStringLiteral("user"), QStringLiteral("a=b")));
    EXPECT_EQ(TWebUrl::FormZeile(QStringLiteral("nurname")), qMakePair(QStringLiteral("nurname"), QString()));
    EXPECT_EQ(TWebUrl::Abfrage({ { QStringLiteral("a b"), QStringLiteral("x&y=z") },
                  { QStringLiteral("c"), QStringLiteral("ä") } }),
        QByteArray("a%20b=x%26y%3Dz&c=%C3%A4"));
}

TEST(WebUrl, OnlyWebAndMailAddressesPass)
{
    struct Case
    {
        const char* url;
        bool abrufbar;
        bool oeffenbar;
    };
    const Case faelle[] = {
        { "https://host.example/x", true, true },
        { "HTTP://host.example/x", true, true },
        { "mailto:op@host.example", false, true },
        { "mailto:", false, false },
        { "file:///etc/passwd", false, false },
        { "ftp://host.example/x", false, false },
        { "javascript:alert(1)", false, false },
        { "data:text/html,x", false, false },
        { "https:///ohnehost", false, false },
        { "/usr/bin/xterm", false, false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.url);
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(TWebUrl::IstAbrufbar(url), c.abrufbar);
        EXPECT_EQ(TWebUrl::IstOeffenbar(url), c.oeffenbar);
    }
}

TEST(WebUrl, PlainHttpNeedsTheUsersYesEachTime)
{
    webtest::HttpZustimmung dienst;
    BaseHooks::ScopedMessageService hook(&dienst);
    EXPECT_TRUE(TWebUrl::Freigabe(QUrl(QStringLiteral("https://host.example/"))));
    EXPECT_EQ(dienst.fragen, 0);
    dienst.ja = false;
    EXPECT_FALSE(TWebUrl::Freigabe(QUrl(QStringLiteral("http://host.example/"))));
    dienst.ja = true;
    EXPECT_TRUE(TWebUrl::Freigabe(QUrl(QStringLiteral("http://host.example/"))));
    EXPECT_TRUE(TWebUrl::Freigabe(QUrl(QStringLiteral("http://host.example/"))));
    EXPECT_EQ(dienst.fragen, 3);
    EXPECT_FALSE(TWebUrl::Freigabe(QUrl(QStringLiteral("ftp://host.example/"))));
    EXPECT_EQ(dienst.fragen, 3);
    // Nobody can be asked on another thread.
    bool ausWorker = true;
    std::unique_ptr<QThread> worker(QThread::create(
        [&]() { ausWorker = TWebUrl::Freigabe(QUrl(QStringLiteral("http://host.example/"))); }));
    worker->start();
    worker->wait();
    EXPECT_FALSE(ausWorker);
    EXPECT_EQ(dienst.fragen, 3);
    // Without an installed message service the preselected answer is no.
    BaseHooks::ScopedMessageService ohne(nullptr);
    EXPECT_FALSE(TWebUrl::Freigabe(QUrl(QStringLiteral("http://host.example/"))));
}

TEST(WebUrl, TracesShowNoPassword)
{
    const QString s = TWebUrl::Anzeige(QUrl(QStringLiteral("https://user:geheim@host.example/x?call=A")));
    EXPECT_FALSE(s.contains(QStringLiteral("geheim")));
    EXPECT_TRUE(s.contains(QStringLiteral("call=A")));
}

using Go2InternetTest = webtest::WebTestBasis;

TEST_F(Go2InternetTest, OpensWebAndMailAddressesOnly)
{
    struct Case
    {
        const char* eingabe;
        const char* geoeffnet; // nullptr: refused
    };
    const Case faelle[] = {
        { "op@host.example", "mailto:op@host.example" },
        { "mailto:op@host.example", "mailto:op@host.example" },
        { "https://host.example/wer@wo", "https://host.example/wer@wo" },
        { "http://host.example/", "http://host.example/" },
        { "host.example/seite", "https://host.example/seite" },
        { "DØ1ABC@host.example", "mailto:D01ABC@host.example" },
        { "file:///etc/passwd", nullptr },
        { "javascript:alert(1)", nullptr },
        { "/usr/bin/xterm", nullptr },
        { "", nullptr },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.eingabe);
        desktop.geoeffnet.clear();
        const bool ok = WebSS.Go2Internet(QString::fromUtf8(c.eingabe));
        EXPECT_EQ(ok, c.geoeffnet != nullptr);
        if (c.geoeffnet) {
            ASSERT_EQ(desktop.geoeffnet.size(), 1);
            EXPECT_EQ(desktop.geoeffnet[0].toString(), QString::fromUtf8(c.geoeffnet));
        } else {
            EXPECT_TRUE(desktop.geoeffnet.isEmpty());
        }
    }
    EXPECT_EQ(dienst.fragen, 0);
}

TEST_F(Go2InternetTest, LowerLayersOpenThroughTheService)
{
    // The service's opener for this test alone.
    const BaseHooks::ScopedUrlOpener oeffner({});
    WebSS.install();
    EXPECT_TRUE(BaseHooks::go2Internet(QStringLiteral("https://host.example/")));
    EXPECT_FALSE(BaseHooks::go2Internet(QStringLiteral("/tmp/programm.exe")));
    ASSERT_EQ(desktop.geoeffnet.size(), 1);
}

} // namespace
