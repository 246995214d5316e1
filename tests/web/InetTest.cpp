// The blocking transport: only a complete 2xx answer counts, and a file takes its name only
// then; a failed load leaves the earlier file as it was and nothing half-written behind.
#include "WebTestHilfe.h"
#include "web/TInetSS.h"

#include <QBuffer>
#include <QLabel>
#include <QProgressBar>

namespace {

using InetTest = webtest::WebTestBasis;

TEST_F(InetTest, FileDownloadSucceedsOnlyWhenComplete)
{
    struct Case
    {
        const char* pfad;
        int timeout;
        bool ok;
    };
    const Case faelle[] = {
        { "/ok", 0, true },
        { "/404", 0, false },
        { "/500", 0, false },
        { "/kurz", 0, false },
        { "/langsam", 300, false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.pfad);
        const QString ziel = pfad(QStringLiteral("ziel.txt"));
        schreibe(ziel, "alt");
        const bool ok = InetSS._GetInetFile(
            server.url(QString::fromLatin1(c.pfad)), ziel, true, c.timeout, nullptr, nullptr, 0);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(lies(ziel), c.ok ? QByteArray("Hallo Welt") : QByteArray("alt"));
        EXPECT_EQ(TInetSS::LetzterFehler().isEmpty(), c.ok);
        EXPECT_TRUE(teilDateien().isEmpty()) << teilDateien().join(u' ').toStdString();
    }
}

TEST_F(InetTest, MemoryTransferAppendsAtThePositionAndShowsProgress)
{
    QByteArray daten("vorher:");
    QBuffer puffer(&daten);
    ASSERT_TRUE(puffer.open(QIODevice::ReadWrite));
    puffer.seek(daten.size());
    QLabel label;
    QProgressBar bar;
    qint64 letzte = 0;
    int meldungen = 0;
    ASSERT_TRUE(InetSS.GetInetMem(server.url(QStringLiteral("/stueckweise")), puffer, true, 0, &label, &bar,
        0, [&](qint64 gelesen, qint64 erwartet) {
            ++meldungen;
            letzte = gelesen;
            EXPECT_GE(erwartet, gelesen);
        }));
    EXPECT_EQ(daten.size(), 7 + 5000);
    EXPECT_TRUE(daten.startsWith("vorher:aaa"));
    EXPECT_TRUE(daten.endsWith("eee"));
    EXPECT_EQ(letzte, 5000);
    EXPECT_GE(meldungen, 5); // one per block of at most 1024 bytes
    // Without an announced length the expected size stays at the default of 10000.
    EXPECT_EQ(label.text(), QStringLiteral("5000 von 10000 Byte"));
    EXPECT_EQ(bar.value(), bar.maximum());
}

TEST_F(InetTest, ABodyPastItsLimitIsStoppedWithAClearMessage)
{
    struct Case
    {
        const char* name;
        const char* pfad;
        qint64 hoechstens;
        bool ok;
    };
    const Case faelle[] = {
        // Five pieces of 1000 bytes without an announced length: the kind's maximum decides.
        { "streams on past the maximum", "/stueckweise", 2500, false },
        { "within the maximum", "/stueckweise", 5000, true },
        // "Content-Length: 10" above the maximum: refused before a byte is taken.
        { "announces more than the maximum", "/ok", 5, false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        QByteArray daten;
        QBuffer puffer(&daten);
        ASSERT_TRUE(puffer.open(QIODevice::WriteOnly));
        EXPECT_EQ(InetSS.GetInetMem(server.url(QString::fromLatin1(c.pfad)), puffer, true, 0, nullptr, nullptr, 0,
                      {}, c.hoechstens),
            c.ok);
        EXPECT_LE(daten.size(), c.hoechstens);
        EXPECT_EQ(TInetSS::LetzterFehlerZuGross(), !c.ok);
        if (!c.ok) {
            EXPECT_TRUE(TInetSS::LetzterFehler().contains(QString::number(c.hoechstens)))
                << TInetSS::LetzterFehler().toStdString();
        }

        // Into a file: the earlier file stays, nothing half-written is left.
        const QString ziel = pfad(QStringLiteral("ziel.txt"));
        schreibe(ziel, "alt");
        EXPECT_EQ(InetSS._GetInetFile(server.url(QString::fromLatin1(c.pfad)), ziel, true, 0, nullptr, nullptr, 0,
                      {}, c.hoechstens),
            c.ok);
        EXPECT_EQ(lies(ziel).size(), c.ok ? (c.hoechstens == 5000 ? 5000 : 10) : 3);
        EXPECT_TRUE(teilDateien().isEmpty());
    }
}

TEST_F(InetTest, MemoryTransferFailsOnErrorStatus)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(InetSS.GetInetMem(server.url(QStringLiteral("/500")), puffer, true, 0, nullptr, nullptr, 0));
    EXPECT_FALSE(TInetSS::LetzterFehler().isEmpty());
}

TEST_F(InetTest, RefusedPlainHttpSendsNothing)
{
    dienst.ja = false;
    const QString ziel = pfad(QStringLiteral("nie.txt"));
    EXPECT_FALSE(InetSS._GetInetFile(server.url(QStringLiteral("/ok")), ziel, true, 0, nullptr, nullptr, 0));
    EXPECT_EQ(dienst.fragen, 1);
    EXPECT_TRUE(server.anfragen.isEmpty());
    EXPECT_FALSE(QFile::exists(ziel));
}

TEST_F(InetTest, SendsTheProgramNameAsAgent)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(InetSS.GetInetMem(server.url(QStringLiteral("/ok")), puffer, true, 0, nullptr, nullptr, 0));
    ASSERT_EQ(server.anfragen.size(), 1);
    EXPECT_EQ(server.anfragen[0].kopf.value("user-agent"), QByteArray("test_web"));
}

TEST(InetZeitLimit, QrzPagesAlwaysGetTheirOwn)
{
    struct Case
    {
        const char* url;
        int gegeben;
        int erwartet;
    };
    const Case faelle[] = {
        { "https://host.example/a", 0, 60000 },
        { "https://host.example/a", -5, 60000 },
        { "https://host.example/a", 1234, 1234 },
        { "https://www.qrz.example/db/X", 1234, 50000 },
        { "HTTPS://WWW.QRZ.EXAMPLE/", 0, 50000 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(TInetSS::ZeitLimit(QString::fromLatin1(c.url), c.gegeben), c.erwartet);
    }
}

} // namespace
