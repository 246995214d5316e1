// The blocking transport: only a complete 2xx answer counts, and a file takes its name only
// then; a failed load leaves the earlier file as it was and nothing half-written behind.
#include "StromServer.h"
#include "WebTestHilfe.h"
#include "web/TInetSS.h"

#include <QBuffer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <functional>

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

// Every transfer's overall deadline for the length of a test.
struct Frist
{
    explicit Frist(int ms) { TInetSS::setGesamtFrist(ms); }
    ~Frist() { TInetSS::setGesamtFrist(0); }
};

TEST_F(InetTest, AFastEndlessBodyStopsAtItsMaximumWithMemoryNearTheBuffer)
{
    // The sender runs on a thread of its own and is never slower than the transport: only the
    // transport's read buffer keeps its bytes from piling up in the process.
    webtest::StromServer flut(webtest::StromServer::Art::Flut);
    ASSERT_TRUE(flut.laeuft());
    constexpr qint64 kGrenze = 48 * 1024 * 1024;
    // Far below what the sender pushes meanwhile, far above the buffer and the transport's own.
    constexpr qint64 kHoechstZuwachs = 24 * 1024 * 1024;
    for (const bool datei : { false, true }) {
        SCOPED_TRACE(datei ? "into a file" : "into memory");
        const qint64 vorher = webtest::speicherJetzt();
        qint64 spitze = vorher;
        qint64 meldungen = 0;
        qint64 empfangen = 0;
        const TInetSS::StatusCallback messe = [&](qint64 gelesen, qint64) {
            empfangen = gelesen;
            if (++meldungen % 64 == 0)
                spitze = qMax(spitze, webtest::speicherJetzt());
        };
        webtest::Senke senke;
        const qint64 gesendetVorher = flut.gesendet();
        const QString ziel = pfad(QStringLiteral("flut.bin"));
        const bool ok = datei
            ? InetSS._GetInetFile(flut.url(), ziel, true, 0, nullptr, nullptr, 0, messe, kGrenze)
            : InetSS.GetInetMem(flut.url(), senke, true, 0, nullptr, nullptr, 0, messe, kGrenze);
        EXPECT_FALSE(ok);
        // The maximum stopped it, not a time-out: every byte up to it reached this thread.
        EXPECT_TRUE(TInetSS::LetzterFehlerZuGross()) << TInetSS::LetzterFehler().toStdString();
        EXPECT_TRUE(TInetSS::LetzterFehlerGestoppt());
        EXPECT_EQ(TInetSS::LetzterFehler(), TInetSS::ZuGrossText(kGrenze));
        EXPECT_GT(empfangen, kGrenze - TInetSS::kLeseBlock);
        EXPECT_GE(flut.gesendet() - gesendetVorher, kGrenze);
        if (!datei)
            EXPECT_LE(senke.geschrieben, kGrenze);
        EXPECT_FALSE(QFile::exists(ziel));
        EXPECT_TRUE(teilDateien().isEmpty());
        EXPECT_LT(spitze - vorher, kHoechstZuwachs)
            << "the process grew by " << (spitze - vorher) / 1024 << " KiB during the transfer";
    }
}

TEST_F(InetTest, EveryStopSaysWhyInGermanAndLeavesTheFileAsItWas)
{
    // One byte every 20 ms: never a pause long enough for the time-out without progress.
    webtest::StromServer tropfen(webtest::StromServer::Art::Tropfen, 20);
    ASSERT_TRUE(tropfen.laeuft());
    webtest::StromServer stumm(webtest::StromServer::Art::Stumm);
    ASSERT_TRUE(stumm.laeuft());
    struct Case
    {
        const char* name;
        QString url;
        int timeout;
        qint64 hoechstens;
        std::function<void()> waehrend; // set up before the transfer
        QString text;
    };
    std::unique_ptr<Frist> frist;
    const Case faelle[] = {
        { "the overall deadline", tropfen.url(), 0, 0, [&] { frist = std::make_unique<Frist>(400); },
            TInetSS::FristText(400) },
        { "the cancel button of the progress window", tropfen.url(), 0, 0,
            [] { QTimer::singleShot(300, [] { TInetSS::BrichAb(); }); }, TInetSS::AbbruchText() },
        { "no progress", stumm.url(), 300, 0, {}, TInetSS::StillstandText(300) },
        { "past the maximum", server.url(QStringLiteral("/stueckweise")), 0, 2500, {},
            TInetSS::ZuGrossText(2500) },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        for (const bool datei : { false, true }) {
            SCOPED_TRACE(datei ? "into a file" : "into memory");
            if (c.waehrend)
                c.waehrend();
            const QString ziel = pfad(QStringLiteral("ziel.txt"));
            schreibe(ziel, "alt");
            QBuffer puffer;
            puffer.open(QIODevice::WriteOnly);
            const bool ok = datei
                ? InetSS._GetInetFile(c.url, ziel, true, c.timeout, nullptr, nullptr, 0, {}, c.hoechstens)
                : InetSS.GetInetMem(c.url, puffer, true, c.timeout, nullptr, nullptr, 0, {}, c.hoechstens);
            frist.reset();
            EXPECT_FALSE(ok);
            EXPECT_EQ(TInetSS::LetzterFehler(), c.text);
            EXPECT_TRUE(TInetSS::LetzterFehlerGestoppt());
            EXPECT_EQ(lies(ziel), QByteArray("alt"));
            EXPECT_TRUE(teilDateien().isEmpty());
        }
    }
    // A failure of the server is no stop of ours.
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(InetSS.GetInetMem(server.url(QStringLiteral("/500")), puffer, true, 0, nullptr, nullptr, 0));
    EXPECT_FALSE(TInetSS::LetzterFehlerGestoppt());
    // A cancel with no transfer running touches nothing that starts later.
    TInetSS::BrichAb();
    EXPECT_TRUE(InetSS.GetInetMem(server.url(QStringLiteral("/ok")), puffer, true, 0, nullptr, nullptr, 0));
}

TEST(InetGesamtFrist, GrowsWithTheMaximumWithinItsBounds)
{
    struct Case
    {
        qint64 hoechstens;
        int ms;
    };
    const Case faelle[] = {
        { 0, TInetSS::kMindestFrist },
        { 4096, TInetSS::kMindestFrist },
        { TInetSS::kHoechstSpeicher, 256 * 1000 },
        { TInetSS::kHoechstDatei, TInetSS::kHoechstFrist },
        { qint64(1) << 50, TInetSS::kHoechstFrist },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.hoechstens);
        EXPECT_EQ(TInetSS::GesamtFrist(c.hoechstens), c.ms);
    }
    const Frist f(123);
    EXPECT_EQ(TInetSS::GesamtFrist(TInetSS::kHoechstDatei), 123);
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
