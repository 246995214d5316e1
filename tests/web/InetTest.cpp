// The blocking transport: only a complete 2xx answer counts, and a file takes its name only
// then; a failed load leaves the earlier file as it was and nothing half-written behind.
#include "StromServer.h"
#include "WebTestHilfe.h"
#include "web/TInetSS.h"
#include "web/TTempoWache.h"

#include <QBuffer>
#include <QLabel>
#include <QProgressBar>
#include <QTcpServer>
#include <QTimer>

#include <functional>

namespace {

using InetTest = webtest::WebTestBasis;

// Each address is loaded over a file that already holds "alt", so the content afterwards tells a
// kept old file from a replaced one. Error statuses, a body cut short and a time-out must all end
// the same way: false, an error text, the old content and no part file.
TEST_F(InetTest, FileDownloadSucceedsOnlyWhenComplete)
{
    struct Case
    {
        const char* pfad;
        int timeout;
        bool ok;
    };
    // A time-out of 0 means the default, which ZeitLimit puts at 60000 ms. Only the slow address
    // gets its own 300 ms, so that its failure shows at once instead of after a minute.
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
        // The two null pointers stand where MemoryTransferAppendsAtThePositionAndShowsProgress
        // passes its label and progress bar; without them the transfer runs with no display.
        const bool ok = InetSS._GetInetFile(
            server.url(QString::fromLatin1(c.pfad)), ziel, true, c.timeout, nullptr, nullptr, 0);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(lies(ziel), c.ok ? QByteArray("Hallo Welt") : QByteArray("alt"));
        EXPECT_EQ(TInetSS::LetzterFehler().isEmpty(), c.ok);
        EXPECT_TRUE(teilDateien().isEmpty()) << teilDateien().join(u' ').toStdString();
    }
}

// The target already holds the 7 bytes of "vorher:", and the body must land behind them. The
// label, the bar and the callback are fed by the same transfer, so all three are checked against
// its 5000 bytes.
TEST_F(InetTest, MemoryTransferAppendsAtThePositionAndShowsProgress)
{
    QByteArray daten("vorher:");
    QBuffer puffer(&daten);
    ASSERT_TRUE(puffer.open(QIODevice::ReadWrite));
    // Opening for ReadWrite leaves the position at 0. The transfer writes at the device's current
    // position, so without this step it would overwrite "vorher:".
    puffer.seek(daten.size());
    QLabel label;
    QProgressBar bar;
    qint64 letzte = 0;
    int meldungen = 0;
    ASSERT_TRUE(InetSS.GetInetMem(server.url(QStringLiteral("/stueckweise")), puffer, true, 0, &label, &bar,
        0, [&](qint64 gelesen, qint64 erwartet) {
            ++meldungen;
            letzte = gelesen;
            // Holds in every report because the expected size is the default of 10000 here, well
            // above the 5000 bytes that come.
            EXPECT_GE(erwartet, gelesen);
        }));
    EXPECT_EQ(daten.size(), 7 + 5000);
    EXPECT_TRUE(daten.startsWith("vorher:aaa"));
    EXPECT_TRUE(daten.endsWith("eee"));
    EXPECT_EQ(letzte, 5000);
    // 5000 bytes in blocks of at most 1024 need at least 5 reads (4 x 1024 = 4096 is too few).
    // Pieces that arrive apart can cause more, so this is only a lower bound.
    EXPECT_GE(meldungen, 5); // one per block of at most 1024 bytes
    // Without an announced length the expected size stays at the default of 10000.
    EXPECT_EQ(label.text(), QStringLiteral("5000 von 10000 Byte"));
    // The last count alone would leave the bar half way, at 5000 of 10000, so a full bar shows
    // that a successful end fills it whatever size was expected.
    EXPECT_EQ(bar.value(), bar.maximum());
}

// The limit is tried on both targets and in both ways it can be passed: by the bytes that really
// arrive and by the announced length alone.
TEST_F(InetTest, ABodyPastItsLimitIsStoppedWithAClearMessage)
{
    struct Case
    {
        const char* name;
        const char* pfad;
        // Largest body in bytes that the transfer may take, handed over as the last argument. A
        // body of exactly this size is still allowed, as the case with 5000 of 5000 shows.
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
        EXPECT_EQ(InetSS.GetInetMem(server.url(QString::fromLatin1(c.pfad)), puffer, true, 0, nullptr,
                      nullptr, 0, {}, c.hoechstens),
            c.ok);
        // What reached the memory before the stop may remain there, unlike with a file, so only
        // the upper bound is checked. With 2500 allowed and pieces of 1000, at most 2500 bytes may
        // have been written.
        EXPECT_LE(daten.size(), c.hoechstens);
        EXPECT_EQ(TInetSS::LetzterFehlerZuGross(), !c.ok);
        if (!c.ok) {
            // The text has to contain the limit in plain digits, so the user learns which size was
            // exceeded.
            EXPECT_TRUE(TInetSS::LetzterFehler().contains(QString::number(c.hoechstens)))
                << TInetSS::LetzterFehler().toStdString();
        }

        // Into a file: the earlier file stays, nothing half-written is left.
        const QString ziel = pfad(QStringLiteral("ziel.txt"));
        schreibe(ziel, "alt");
        EXPECT_EQ(InetSS._GetInetFile(server.url(QString::fromLatin1(c.pfad)), ziel, true, 0, nullptr,
                      nullptr, 0, {}, c.hoechstens),
            c.ok);
        // A refused body leaves the 3 bytes of "alt"; the allowed one replaces them with all 5000
        // bytes.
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
    // From here on the question about plain http is answered with no. It must be asked once and
    // before anything is sent, so the server's list of requests stays empty and no target file
    // appears.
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
    // This has to be an ASSERT: the next line indexes the first request and would read past the
    // end of an empty list.
    ASSERT_EQ(server.anfragen.size(), 1);
    EXPECT_EQ(server.anfragen[0].kopf.value("user-agent"), QByteArray("test_web"));
}

using webtest::Frist;
using webtest::Tempo;

// Runs an endless body into a file and into memory and watches the process size meanwhile. The
// limit of 48 MiB is twice the growth allowed, so a transport that let the body pile up in memory
// would be noticed before the limit stops it.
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
        // Measured anew for each target, so that memory still held from the first pass does not
        // count as growth in the second.
        const qint64 vorher = webtest::speicherJetzt();
        qint64 spitze = vorher;
        qint64 meldungen = 0;
        qint64 empfangen = 0;
        // Called by the transfer as it reads. The process size is taken only on every 64th report,
        // which keeps the measuring cheap; a short peak between two samples can therefore go
        // unseen.
        const TInetSS::StatusCallback messe = [&](qint64 gelesen, qint64) {
            empfangen = gelesen;
            if (++meldungen % 64 == 0)
                spitze = qMax(spitze, webtest::speicherJetzt());
        };
        // The memory pass needs a target that does not keep the bytes: a QBuffer would itself grow
        // by up to 48 MiB and break the bound of 24 MiB.
        webtest::Senke senke;
        // The sender's counter runs on through both passes, so only the difference belongs to this
        // transfer.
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
        // The transfer ends at the block that would pass the limit. A block has at most kLeseBlock
        // bytes, so the last count reported before it lies less than one block below the limit.
        EXPECT_GT(empfangen, kGrenze - TInetSS::kLeseBlock);
        EXPECT_GE(flut.gesendet() - gesendetVorher, kGrenze);
        if (!datei) {
            EXPECT_LE(senke.geschrieben, kGrenze);
        }
        // No earlier file was put here, so after a stop the name must not exist at all.
        EXPECT_FALSE(QFile::exists(ziel));
        EXPECT_TRUE(teilDateien().isEmpty());
        EXPECT_LT(spitze - vorher, kHoechstZuwachs)
            << "the process grew by " << (spitze - vorher) / 1024 << " KiB during the transfer";
    }
}

// Each case provokes one cause of a stop and compares the whole text, so a transfer ended by
// another cause than the intended one fails the test too.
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
    // These hold the shortened deadline and speed window while a transfer runs. The functions in
    // the table capture them by reference and fill them, so they must be declared before the table
    // and outlive it.
    std::unique_ptr<Frist> frist;
    std::unique_ptr<Tempo> tempo;
    const Case faelle[] = {
        // 50 bytes a second: far below 1 KiB/s over the window, long before any deadline.
        { "too slow", tropfen.url(), 0, 0, [&] { tempo = std::make_unique<Tempo>(600); },
            QStringLiteral("Der Download wurde abgebrochen: 0,6 Sekunden lang kamen weniger als 1024 Byte "
                           "pro Sekunde an.") },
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
            // Runs before each of the two transfers, not once per case: the cancel timer fires
            // only once, and the deadline and speed window are reset after every transfer. The
            // timer fires inside the blocking call, which has to process events while it waits.
            if (c.waehrend)
                c.waehrend();
            const QString ziel = pfad(QStringLiteral("ziel.txt"));
            schreibe(ziel, "alt");
            QBuffer puffer;
            puffer.open(QIODevice::WriteOnly);
            const bool ok = datei
                ? InetSS._GetInetFile(c.url, ziel, true, c.timeout, nullptr, nullptr, 0, {}, c.hoechstens)
                : InetSS.GetInetMem(c.url, puffer, true, c.timeout, nullptr, nullptr, 0, {}, c.hoechstens);
            // Both overrides end here; left in place they would also apply to the next transfer
            // and could stop it for the wrong reason.
            frist.reset();
            tempo.reset();
            EXPECT_FALSE(ok);
            EXPECT_EQ(TInetSS::LetzterFehler(), c.text);
            EXPECT_TRUE(TInetSS::LetzterFehlerGestoppt());
            EXPECT_EQ(lies(ziel), QByteArray("alt"));
            EXPECT_TRUE(teilDateien().isEmpty());
        }
    }
    // A failure of the server is no stop of ours.
    QBuffer puffer;
    // The last transfer of the loop was stopped, so this also shows that the mark for a stop is
    // cleared when a later transfer fails for another reason.
    puffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(InetSS.GetInetMem(server.url(QStringLiteral("/500")), puffer, true, 0, nullptr, nullptr, 0));
    EXPECT_FALSE(TInetSS::LetzterFehlerGestoppt());
    // A cancel with no transfer running touches nothing that starts later.
    TInetSS::BrichAb();
    // Had the idle cancel been remembered, this transfer would end at once with the cancel text.
    EXPECT_TRUE(InetSS.GetInetMem(server.url(QStringLiteral("/ok")), puffer, true, 0, nullptr, nullptr, 0));
}

// The ten pieces take about 1.5 s, more than two windows of 600 ms. A window needs about 614 bytes
// at 1024 a second, and some 4000 arrive in it, so the watch must let the transfer run to its end.
TEST_F(InetTest, ASteadyTransferAboveTheLeastSpeedIsNotStopped)
{
    // Ten pieces of 1000 bytes 150 ms apart take longer than the window, at over 6 KB/s.
    const Tempo tempo(600);
    QByteArray daten;
    QBuffer puffer(&daten);
    ASSERT_TRUE(puffer.open(QIODevice::WriteOnly));
    EXPECT_TRUE(InetSS.GetInetMem(server.url(QStringLiteral("/zaeh")), puffer, true, 0, nullptr, nullptr, 0))
        << TInetSS::LetzterFehler().toStdString();
    EXPECT_EQ(daten.size(), 10000);
}

// The announced length is judged before the body is taken: memory stays empty and the file keeps
// "alt". Two texts are possible, one for a length that is too large and one for a value that is no
// length.
TEST_F(InetTest, AnUnreadableOrOversizedLengthIsRefusedInGermanAndTheFileStays)
{
    struct Case
    {
        const char* wert;
        bool zuGross; // a readable length above the kind's maximum, else an unreadable one
    };
    // 2147483648 is a valid number above the maximum of both targets. The value of twenty nines
    // does not fit into 64 bits, so it counts as unreadable and not as too large.
    const Case faelle[] = {
        { "2147483648", true },
        { "99999999999999999999", false },
        { "abc", false },
        { "-5", false },
        { "0x10", false },
        { "10, 10", false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.wert);
        // The value travels inside a query, so it is percent-encoded; the blank and comma of "10,
        // 10" have to reach the server unchanged.
        const QString url = server.url(QStringLiteral("/laenge?wert=")
            + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(c.wert))));
        for (const bool datei : { false, true }) {
            SCOPED_TRACE(datei ? "into a file" : "into memory");
            const QString ziel = pfad(QStringLiteral("ziel.txt"));
            schreibe(ziel, "alt");
            QByteArray daten;
            QBuffer puffer(&daten);
            ASSERT_TRUE(puffer.open(QIODevice::WriteOnly));
            const bool ok = datei ? InetSS._GetInetFile(url, ziel, true, 0, nullptr, nullptr, 0)
                                  : InetSS.GetInetMem(url, puffer, true, 0, nullptr, nullptr, 0);
            EXPECT_FALSE(ok);
            // No limit is passed, so the kind's own maximum applies, and the text names a
            // different one for a file than for memory.
            const QString text = c.zuGross
                ? TInetSS::ZuGrossText(datei ? TInetSS::kHoechstDatei : TInetSS::kHoechstSpeicher)
                : TInetSS::LaengeFehlerText(c.wert);
            EXPECT_EQ(TInetSS::LetzterFehler(), text);
            EXPECT_TRUE(
                TInetSS::LetzterFehler().startsWith(QStringLiteral("Der Download wurde abgebrochen")));
            EXPECT_TRUE(TInetSS::LetzterFehlerGestoppt());
            EXPECT_TRUE(daten.isEmpty());
            EXPECT_EQ(lies(ziel), QByteArray("alt"));
            EXPECT_TRUE(teilDateien().isEmpty());
        }
    }
}

TEST_F(InetTest, ALengthBeyondTwoGibibytesIsTakenWhereTheCallerAllowsIt)
{
    // 3 GiB announced, 10 bytes sent: the transfer starts, counts in 64 bits and fails only as
    // cut short, not stopped; the bar's range still holds the whole size.
    constexpr qint64 kAngekuendigt = qint64(3) << 30;
    QLabel label;
    QProgressBar bar;
    qint64 erwartetGemeldet = 0;
    QByteArray daten;
    QBuffer puffer(&daten);
    ASSERT_TRUE(puffer.open(QIODevice::WriteOnly));
    // The last argument raises the limit to 4 GiB. With memory's default maximum the announced 3
    // GiB would be refused before the first byte.
    EXPECT_FALSE(InetSS.GetInetMem(
        server.url(QStringLiteral("/laenge?wert=") + QString::number(kAngekuendigt)), puffer, true, 0, &label,
        &bar, 0, [&](qint64, qint64 erwartet) { erwartetGemeldet = erwartet; }, qint64(4) << 30));
    // The transfer fails, yet the bytes that came stay in the caller's memory; only a file target
    // is protected from a partial result.
    EXPECT_EQ(daten, QByteArray("Hallo Welt"));
    EXPECT_EQ(erwartetGemeldet, kAngekuendigt);
    EXPECT_EQ(label.text(), QStringLiteral("10 von 3221225472 Byte"));
    // The server's early close is seen either by the transport or by the count of bytes.
    EXPECT_FALSE(TInetSS::LetzterFehler().isEmpty());
    EXPECT_FALSE(TInetSS::LetzterFehlerGestoppt());
    // The bar cannot hold 3221225472 in an int. BalkenWert halves such a size to 1610612736, which
    // is above INT_MAX / 2 = 1073741823.
    EXPECT_GT(bar.maximum(), INT_MAX / 2);
}

// The limit applies to the unpacked bytes, not to the packed ones on the wire. A small packed body
// may therefore be stopped although its announced length is far below the limit.
TEST_F(InetTest, APackedBodyIsStoppedAtItsUnpackedLimitAndTheFileStays)
{
    // A regression would hang until the speed watch: let that show within seconds.
    const Tempo tempo(3000);
    // Collects Qt's warnings from here on, so it must exist before the first transfer. Qt warns
    // with "called once" when a reply is given a second error, which the end of the test looks
    // for.
    const webtest::QtWarnungen warnungen;
    struct Case
    {
        const char* name;
        bool datei;
        qint64 hoechstens; // 0: the kind's maximum
        // The limit expected in the text: equal to the one passed in, or the kind's maximum where
        // 0 was passed.
        qint64 grenze;
    };
    // Both limits lie above 10 MiB unpacked: the transfer unpacks the body itself, and only its
    // own limit stops it, whatever the network layer would have checked.
    const Case faelle[] = {
        { "into memory, the kind's maximum", false, 0, TInetSS::kHoechstSpeicher },
        { "into a file, the caller's maximum", true, 20 * 1024 * 1024, 20 * 1024 * 1024 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        const QString ziel = pfad(QStringLiteral("ziel.txt"));
        schreibe(ziel, "alt");
        webtest::Senke senke;
        qint64 empfangen = 0;
        // Receives the count of unpacked bytes, which is why it can be compared with the limit
        // below.
        const TInetSS::StatusCallback zaehle = [&](qint64 gelesen, qint64) { empfangen = gelesen; };
        const QString url = server.url(QStringLiteral("/gzipbombe"));
        const bool ok = c.datei
            ? InetSS._GetInetFile(url, ziel, true, 0, nullptr, nullptr, 0, zaehle, c.hoechstens)
            : InetSS.GetInetMem(url, senke, true, 0, nullptr, nullptr, 0, zaehle, c.hoechstens);
        EXPECT_FALSE(ok);
        EXPECT_EQ(TInetSS::LetzterFehler(), TInetSS::EntpacktZuGrossText(c.grenze));
        EXPECT_TRUE(TInetSS::LetzterFehlerZuGross());
        EXPECT_TRUE(TInetSS::LetzterFehlerGestoppt());
        // Unpacked bytes up to the limit itself came through, none past it.
        EXPECT_GT(empfangen, c.grenze - TInetSS::kLeseBlock);
        EXPECT_LE(empfangen, c.grenze);
        EXPECT_LE(senke.geschrieben, c.grenze);
        EXPECT_EQ(lies(ziel), QByteArray("alt"));
        EXPECT_TRUE(teilDateien().isEmpty());
    }

    // A body that is no gzip at all ends at once too, said in German.
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(
        InetSS.GetInetMem(server.url(QStringLiteral("/gzipkaputt")), puffer, true, 0, nullptr, nullptr, 0));
    EXPECT_TRUE(TInetSS::LetzterFehler().startsWith(
        QStringLiteral("Die Datei vom Server 127.0.0.1 lässt sich nicht lesen")))
        << TInetSS::LetzterFehler().toStdString();
    // The damage is found before anything is unpacked, so not one byte may reach the target.
    EXPECT_TRUE(puffer.data().isEmpty());
    // A reply that reported an error is never aborted on top of it.
    for (const QString& w : warnungen.text())
        EXPECT_FALSE(w.contains(QStringLiteral("called once"))) << w.toStdString();
}

TEST_F(InetTest, EveryFailureOfTheServerIsSaidInGermanAndNamesIt)
{
    // A port nothing listens on.
    quint16 frei = 0;
    {
        // Listening on port 0 lets the system pick a free port. The server is destroyed at the end
        // of this block, so the number stays known while nothing accepts connections there.
        QTcpServer weg;
        ASSERT_TRUE(weg.listen(QHostAddress::LocalHost, 0));
        frei = weg.serverPort();
    }
    struct Case
    {
        const char* name;
        QString url;
        QString text;
    };
    // The texts are written out here instead of being fetched from TInetSS, so a change of wording
    // shows up as a failure.
    const Case faelle[] = {
        { "a body shorter than its length", server.url(QStringLiteral("/kurz")),
            QStringLiteral(
                "Die Verbindung zum Server 127.0.0.1 endete vor dem Ende der Datei (100 von 1000 Byte).") },
        { "not found", server.url(QStringLiteral("/404")),
            QStringLiteral("Der Server 127.0.0.1 antwortete mit HTTP 404: Datei nicht gefunden.") },
        { "a server error", server.url(QStringLiteral("/500")),
            QStringLiteral("Der Server 127.0.0.1 antwortete mit HTTP 500: Fehler im Server.") },
        { "no server", QStringLiteral("http://127.0.0.1:%1/ok").arg(frei),
            QStringLiteral("Keine Verbindung zum Server 127.0.0.1: er nimmt keine Verbindung an.") },
        { "not a web address", QStringLiteral("ftp://127.0.0.1/ok"),
            QStringLiteral("Die Adresse \u201Eftp://127.0.0.1/ok\u201C kann nicht abgerufen werden.") },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        for (const bool datei : { false, true }) {
            SCOPED_TRACE(datei ? "into a file" : "into memory");
            const QString ziel = pfad(QStringLiteral("ziel.txt"));
            schreibe(ziel, "alt");
            QBuffer puffer;
            puffer.open(QIODevice::WriteOnly);
            const bool ok = datei ? InetSS._GetInetFile(c.url, ziel, true, 0, nullptr, nullptr, 0)
                                  : InetSS.GetInetMem(c.url, puffer, true, 0, nullptr, nullptr, 0);
            EXPECT_FALSE(ok);
            EXPECT_EQ(TInetSS::LetzterFehler(), c.text);
            // None of these is a stop by the program itself, not even the address that cannot be
            // fetched at all.
            EXPECT_FALSE(TInetSS::LetzterFehlerGestoppt());
            EXPECT_EQ(lies(ziel), QByteArray("alt"));
            EXPECT_TRUE(teilDateien().isEmpty());
        }
    }
    // Plain http the user does not allow is named as such.
    dienst.ja = false;
    // This comes last because the cases above need plain http to be allowed; with the answer no,
    // they would all end with this text.
    EXPECT_FALSE(InetSS._GetInetFile(
        server.url(QStringLiteral("/ok")), pfad(QStringLiteral("nie.txt")), true, 0, nullptr, nullptr, 0));
    EXPECT_EQ(TInetSS::LetzterFehler(),
        QStringLiteral("Der Abruf ohne Verschlüsselung vom Server 127.0.0.1 wurde nicht erlaubt."));
}

// LiesLaenge returns -1 for whatever is no length. That cannot be mistaken for a real value,
// because a sign is refused, even a plus.
TEST(InetLaenge, OnlyAWholeNumberWithin64BitsIsALength)
{
    struct Case
    {
        const char* wert;
        qint64 laenge;
    };
    // Blanks around the number are dropped but not inside it, and leading zeros do not make it
    // octal: "0010" is 10. The largest 64-bit value still passes, while one more gives -1 instead
    // of wrapping around.
    const Case faelle[] = {
        { "0", 0 },
        { "10", 10 },
        { " 42 ", 42 },
        { "0010", 10 },
        { "2147483648", qint64(1) << 31 },
        { "9223372036854775807", std::numeric_limits<qint64>::max() },
        { "9223372036854775808", -1 },
        { "99999999999999999999", -1 },
        { "", -1 },
        { "abc", -1 },
        { "+5", -1 },
        { "-5", -1 },
        { "1 0", -1 },
        { "10, 10", -1 },
        { "1e3", -1 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.wert);
        EXPECT_EQ(TInetSS::LiesLaenge(c.wert), c.laenge);
    }
    // What a hostile server sends is shown short and printable only.
    const QString text = TInetSS::LaengeFehlerText(QByteArray(100, 'x') + "\x01");
    // Of the 100 letters the first 40 are shown, followed by an ellipsis; the next check makes
    // sure that no 41st slips through.
    EXPECT_TRUE(text.contains(QString(40, u'x') + QStringLiteral("…")));
    EXPECT_FALSE(text.contains(QString(41, u'x')));
    // The literal is split on purpose: a hex escape takes every hex digit that follows, so "\x01b"
    // would be the single character 0x1B. The control character is shown as a question mark.
    EXPECT_EQ(TInetSS::LaengeFehlerText("a\x01"
                                        "b"),
        QStringLiteral(
            "Der Download wurde abgebrochen: der Server nannte keine gültige Länge (\u201Ea?b\u201C)."));
}

// Up to INT_MAX a value goes to the bar unchanged. Above that, value and total are scaled down
// alike: of 3 GiB the half becomes 805306368 and the whole 1610612736. The largest 64-bit size
// ends at INT_MAX - 1, still within the range.
TEST(InetBalken, TheBarHoldsSizesBeyondItsIntRange)
{
    struct Case
    {
        qint64 wert;
        qint64 erwartet;
        int balken;
    };
    constexpr qint64 k3GiB = qint64(3) << 30;
    const Case faelle[] = {
        { 0, 10000, 0 },
        { 5000, 10000, 5000 },
        { INT_MAX, INT_MAX, INT_MAX },
        { 0, k3GiB, 0 },
        { k3GiB / 2, k3GiB, int(k3GiB / 2 / 2) },
        { k3GiB, k3GiB, int(k3GiB / 2) },
        { std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), INT_MAX - 1 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.wert);
        EXPECT_EQ(TInetSS::BalkenWert(c.wert, c.erwartet), c.balken);
    }
}

// The deadline for a whole transfer follows from its size limit but is held between kMindestFrist
// and kHoechstFrist. The limit of 2 to the power of 50 shows that the calculation does not
// overflow before it is capped.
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
    // While this object lives, its 123 ms replace the calculated deadline, so it may only be
    // created after the table has been checked.
    const Frist f(123);
    EXPECT_EQ(TInetSS::GesamtFrist(TInetSS::kHoechstDatei), 123);
}

// A given time-out counts only if it is positive; 0 and negative values become 60000 ms. Pages of
// the one special host get 50000 ms whatever the caller gives, and its name is recognised in
// capitals too.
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
