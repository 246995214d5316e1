// The asynchronous transfer slot: the end method comes once on the GUI thread, a failure
// leaves no body and no file behind, posts carry their form, and a busy slot refuses.
#include "StromServer.h"
#include "WebTestHilfe.h"
#include "web/TAsync.h"
#include "web/TInetSS.h"
#include "web/TMultipartFormData.h"
#include "web/TTempoWache.h"

#include <QNetworkAccessManager>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

class AsyncTest : public webtest::WebTestBasis
{
protected:
    QNetworkAccessManager client;
    int enden = 0;
    bool endeAufGuiThread = true;
    TdbWeb_FertigProc ende()
    {
        return [this]() {
            ++enden;
            endeAufGuiThread = endeAufGuiThread && QThread::currentThread() == qApp->thread();
        };
    }
    // Waits for the end and a little longer, so that a second end would show.
    void warteAufEnde(int ziel = 1)
    {
        EXPECT_TRUE(QTest::qWaitFor([&]() { return enden >= ziel; }, 10000));
        QTest::qWait(50);
    }
};

TEST_F(AsyncTest, GetReturnsAtOnceAndEndsOnce)
{
    TAsync slot(&client, true, false);
    ASSERT_TRUE(slot.Get(server.url(QStringLiteral("/ok")), {}, ende(), 5000));
    EXPECT_FALSE(slot.async_frei);
    EXPECT_EQ(enden, 0);
    warteAufEnde();
    EXPECT_EQ(enden, 1);
    EXPECT_TRUE(endeAufGuiThread);
    EXPECT_TRUE(slot.async_frei);
    EXPECT_FALSE(slot.async_Fehler);
    EXPECT_EQ(slot.status, 200);
    ASSERT_TRUE(slot.ResponseStreamMem);
    EXPECT_EQ(*slot.ResponseStreamMem, QByteArray("Hallo Welt"));
}

TEST_F(AsyncTest, FailuresEndOnceWithoutABody)
{
    struct Case
    {
        const char* pfad;
        int timeout;
        int status;
    };
    const Case faelle[] = {
        { "/404", 5000, 404 },
        { "/500", 5000, 500 },
        { "/kurz", 5000, 200 },
        { "/langsam", 300, 200 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.pfad);
        enden = 0;
        TAsync slot(&client, true, false);
        ASSERT_TRUE(slot.Get(server.url(QString::fromLatin1(c.pfad)), {}, ende(), c.timeout));
        warteAufEnde();
        EXPECT_EQ(enden, 1);
        EXPECT_TRUE(slot.async_Fehler);
        EXPECT_FALSE(slot.async_Fehlers.isEmpty());
        EXPECT_FALSE(slot.ResponseStreamMem);
        EXPECT_TRUE(slot.async_frei);
        EXPECT_EQ(slot.status, c.status);
    }
}

TEST_F(AsyncTest, ABodyPastTheSlotsLimitIsAFailureWithoutBodyOrFile)
{
    for (const bool datei : { false, true }) {
        SCOPED_TRACE(datei);
        enden = 0;
        const QString ziel = pfad(QStringLiteral("ziel.txt"));
        schreibe(ziel, "alt");
        TAsync slot(&client, true, false);
        slot.Hoechstens = 2500;
        const QString url = server.url(QStringLiteral("/stueckweise"));
        ASSERT_TRUE(datei ? slot.Download(url, ziel, {}, ende(), 5000) : slot.Get(url, {}, ende(), 5000));
        warteAufEnde();
        EXPECT_EQ(enden, 1);
        EXPECT_TRUE(slot.async_Fehler);
        EXPECT_TRUE(slot.async_Fehlers.contains(QStringLiteral("2500"))) << slot.async_Fehlers.toStdString();
        EXPECT_FALSE(slot.ResponseStreamMem);
        EXPECT_EQ(lies(ziel), QByteArray("alt"));
        EXPECT_TRUE(teilDateien().isEmpty());
    }
}

TEST_F(AsyncTest, ALengthAboveTheSlotsLimitIsRefusedBeforeTheBody)
{
    for (const bool datei : { false, true }) {
        SCOPED_TRACE(datei);
        enden = 0;
        const QString ziel = pfad(QStringLiteral("ziel.txt"));
        schreibe(ziel, "alt");
        TAsync slot(&client, true, false);
        slot.Hoechstens = 1024 * 1024;
        const QString url = server.url(QStringLiteral("/laenge?wert=2147483648"));
        ASSERT_TRUE(datei ? slot.Download(url, ziel, {}, ende(), 5000) : slot.Get(url, {}, ende(), 5000));
        warteAufEnde();
        EXPECT_EQ(enden, 1);
        EXPECT_TRUE(slot.async_Fehler);
        EXPECT_EQ(slot.async_Fehlers, TInetSS::ZuGrossText(1024 * 1024));
        EXPECT_FALSE(slot.ResponseStreamMem);
        EXPECT_EQ(lies(ziel), QByteArray("alt"));
        EXPECT_TRUE(teilDateien().isEmpty());
    }
}

TEST_F(AsyncTest, AFastEndlessBodyStopsAtTheSlotsLimitWithMemoryNearTheBuffer)
{
    webtest::StromServer flut(webtest::StromServer::Art::Flut);
    ASSERT_TRUE(flut.laeuft());
    constexpr qint64 kGrenze = 48 * 1024 * 1024;
    constexpr qint64 kHoechstZuwachs = 24 * 1024 * 1024;
    const QString ziel = pfad(QStringLiteral("flut.bin"));
    TAsync slot(&client, true, false);
    slot.Hoechstens = kGrenze;
    const qint64 vorher = webtest::speicherJetzt();
    qint64 spitze = vorher;
    ASSERT_TRUE(slot.Download(flut.url(), ziel, {}, ende(), 60000));
    // Measured while the transfer runs, between the transport's events.
    QTimer messung;
    QObject::connect(&messung, &QTimer::timeout, [&] { spitze = qMax(spitze, webtest::speicherJetzt()); });
    messung.start(2);
    warteAufEnde();
    messung.stop();
    EXPECT_EQ(enden, 1);
    EXPECT_TRUE(slot.async_Fehler);
    EXPECT_EQ(slot.async_Fehlers, TInetSS::ZuGrossText(kGrenze));
    EXPECT_GE(flut.gesendet(), kGrenze);
    EXPECT_FALSE(QFile::exists(ziel));
    EXPECT_TRUE(teilDateien().isEmpty());
    EXPECT_LT(spitze - vorher, kHoechstZuwachs)
        << "the process grew by " << (spitze - vorher) / 1024 << " KiB during the transfer";
}

TEST_F(AsyncTest, EveryStopSaysWhyInGerman)
{
    webtest::StromServer tropfen(webtest::StromServer::Art::Tropfen, 20);
    ASSERT_TRUE(tropfen.laeuft());
    webtest::StromServer stumm(webtest::StromServer::Art::Stumm);
    ASSERT_TRUE(stumm.laeuft());
    struct Case
    {
        const char* name;
        QString url;
        int timeout;
        int frist; // the overall deadline for the test, 0 for the rule
        bool abbrechen; // the cancel button of a progress window, 300 ms in
        bool ueberFortschritt; // the progress method asks to stop instead
        QString text;
        int tempoFenster = 0; // the speed watch's window for the test, 0 for the rule
    };
    const Case faelle[] = {
        { "too slow", tropfen.url(), 60000, 0, false, false,
            QStringLiteral("Der Download wurde abgebrochen: 0,6 Sekunden lang kamen weniger als 1024 Byte "
                           "pro Sekunde an."),
            600 },
        { "an unreadable length", server.url(QStringLiteral("/laenge?wert=abc")), 60000, 0, false, false,
            TInetSS::LaengeFehlerText("abc") },
        { "a length beyond 64 bits", server.url(QStringLiteral("/laenge?wert=99999999999999999999")), 60000,
            0, false, false, TInetSS::LaengeFehlerText("99999999999999999999") },
        { "the overall deadline", tropfen.url(), 60000, 400, false, false, TInetSS::FristText(400) },
        { "a cancel", tropfen.url(), 60000, 0, true, false, TInetSS::AbbruchText() },
        { "the progress method's cancel", tropfen.url(), 60000, 0, false, true, TInetSS::AbbruchText() },
        { "no progress", stumm.url(), 300, 0, false, false, TInetSS::StillstandText(300) },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        for (const bool datei : { false, true }) {
            SCOPED_TRACE(datei ? "into a file" : "into memory");
            enden = 0;
            const webtest::Frist frist(c.frist);
            const webtest::Tempo tempo(c.tempoFenster);
            const QString ziel = pfad(QStringLiteral("ziel.txt"));
            schreibe(ziel, "alt");
            TAsync slot(&client, true, false);
            TdbWeb_FertigProc fortschritt;
            if (c.ueberFortschritt)
                fortschritt = [&slot] {
                    if (slot.Gelesen >= 5)
                        slot.LCancel = true;
                };
            ASSERT_TRUE(datei ? slot.Download(c.url, ziel, fortschritt, ende(), c.timeout)
                              : slot.Get(c.url, fortschritt, ende(), c.timeout));
            if (c.abbrechen)
                QTimer::singleShot(300, &slot, [&slot] { slot.Abbrechen(); });
            warteAufEnde();
            EXPECT_EQ(enden, 1);
            EXPECT_TRUE(slot.async_Fehler);
            EXPECT_EQ(slot.async_Fehlers, c.text);
            EXPECT_FALSE(slot.ResponseStreamMem);
            EXPECT_TRUE(slot.async_frei);
            EXPECT_EQ(lies(ziel), QByteArray("alt"));
            EXPECT_TRUE(teilDateien().isEmpty());
        }
    }
}

TEST_F(AsyncTest, APackedBodyAndAShortOneFailAtOnceInGerman)
{
    // A regression would hang until the speed watch: let that show within seconds.
    const webtest::Tempo tempo(3000);
    const webtest::QtWarnungen warnungen;
    constexpr qint64 kDateiGrenze = 20 * 1024 * 1024;
    struct Case
    {
        const char* name;
        const char* pfad;
        bool datei;
        QString text;
    };
    const Case faelle[] = {
        { "a gzip bomb into memory", "/gzipbombe", false,
            TInetSS::EntpacktZuGrossText(TInetSS::kHoechstSpeicher) },
        { "a gzip bomb into a file", "/gzipbombe", true, TInetSS::EntpacktZuGrossText(kDateiGrenze) },
        { "a short body into memory", "/kurz", false,
            QStringLiteral(
                "Die Verbindung zum Server 127.0.0.1 endete vor dem Ende der Datei (100 von 1000 Byte).") },
        { "a short body into a file", "/kurz", true,
            QStringLiteral(
                "Die Verbindung zum Server 127.0.0.1 endete vor dem Ende der Datei (100 von 1000 Byte).") },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        enden = 0;
        const QString ziel = pfad(QStringLiteral("ziel.txt"));
        schreibe(ziel, "alt");
        TAsync slot(&client, true, false);
        if (c.datei)
            slot.Hoechstens = kDateiGrenze;
        const QString url = server.url(QString::fromLatin1(c.pfad));
        ASSERT_TRUE(c.datei ? slot.Download(url, ziel, {}, ende(), 60000) : slot.Get(url, {}, ende(), 60000));
        warteAufEnde();
        EXPECT_EQ(enden, 1);
        EXPECT_TRUE(slot.async_Fehler);
        EXPECT_EQ(slot.async_Fehlers, c.text);
        EXPECT_FALSE(slot.ResponseStreamMem);
        EXPECT_EQ(lies(ziel), QByteArray("alt"));
        EXPECT_TRUE(teilDateien().isEmpty());
    }
    for (const QString& w : warnungen.text())
        EXPECT_FALSE(w.contains(QStringLiteral("called once"))) << w.toStdString();
}

TEST_F(AsyncTest, EndMethodRunsOnceInAnyOrderOfEvents)
{
    enum Ereignis { Fehler, Ausnahme, Fertig };
    const std::vector<std::vector<Ereignis>> folgen = {
        { Fehler, Fertig },
        { Fertig, Fehler },
        { Ausnahme, Fehler, Fertig },
        { Fertig, Fertig },
        { Fehler, Fehler },
    };
    for (const auto& folge : folgen) {
        SCOPED_TRACE(::testing::PrintToString(folge));
        enden = 0;
        const QString ziel = pfad(QStringLiteral("datei.bin"));
        schreibe(ziel, "alt");
        TAsync slot(&client, true, false);
        // A pending transfer, so that the events have one to end.
        ASSERT_TRUE(slot.Download(server.url(QStringLiteral("/langsam")), ziel, {}, ende(), 5000));
        for (Ereignis e : folge) {
            if (e == Fehler)
                slot.NetHTTPRequest1RequestError(QStringLiteral("Fehler"));
            else if (e == Ausnahme)
                slot.NetHTTPRequest1RequestException();
            else
                slot.EndDownloadNet();
        }
        QTest::qWait(50);
        EXPECT_EQ(enden, 1);
        EXPECT_TRUE(slot.async_frei);
        // The first word decides; later events of an ended transfer change nothing.
        EXPECT_EQ(slot.async_Fehler, folge.front() != Fertig);
        // Only a transfer whose first word was completion may give the file its name.
        EXPECT_EQ(lies(ziel), folge.front() == Fertig ? QByteArray() : QByteArray("alt"));
        EXPECT_TRUE(teilDateien().isEmpty());
    }
}

TEST_F(AsyncTest, DownloadTakesItsNameOnlyWhenComplete)
{
    struct Case
    {
        const char* pfad;
        bool ok;
    };
    const Case faelle[] = { { "/ok", true }, { "/404", false }, { "/kurz", false } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.pfad);
        enden = 0;
        const QString ziel = pfad(QStringLiteral("ziel.txt"));
        schreibe(ziel, "alt");
        TAsync slot(&client, true, false);
        ASSERT_TRUE(slot.Download(server.url(QString::fromLatin1(c.pfad)), ziel, {}, ende(), 5000));
        warteAufEnde();
        EXPECT_EQ(enden, 1);
        EXPECT_EQ(slot.async_Fehler, !c.ok);
        EXPECT_EQ(lies(ziel), c.ok ? QByteArray("Hallo Welt") : QByteArray("alt"));
        EXPECT_TRUE(teilDateien().isEmpty());
    }
}

TEST_F(AsyncTest, DownloadIntoAnImpossibleFileDoesNotStart)
{
    TAsync slot(&client, true, false);
    EXPECT_FALSE(slot.Download(
        server.url(QStringLiteral("/ok")), pfad(QStringLiteral("fehlt/ordner/x.txt")), {}, ende(), 5000));
    EXPECT_TRUE(slot.async_frei);
    QTest::qWait(50);
    EXPECT_EQ(enden, 0);
    EXPECT_TRUE(server.anfragen.isEmpty());
}

TEST_F(AsyncTest, BusySlotRefusesASecondTransfer)
{
    TAsync slot(&client, true, false);
    ASSERT_TRUE(slot.Get(server.url(QStringLiteral("/langsam")), {}, ende(), 500));
    int zweite = 0;
    EXPECT_FALSE(slot.Get(
        server.url(QStringLiteral("/ok")), {}, [&]() { ++zweite; }, 5000));
    warteAufEnde();
    EXPECT_EQ(enden, 1);
    EXPECT_EQ(zweite, 0);
    EXPECT_EQ(server.anzahl("/ok"), 0);
}

TEST_F(AsyncTest, RefusedPlainHttpDoesNotStart)
{
    dienst.ja = false;
    TAsync slot(&client, true, false);
    EXPECT_FALSE(slot.Get(server.url(QStringLiteral("/ok")), {}, ende(), 5000));
    EXPECT_TRUE(slot.async_frei);
    QTest::qWait(50);
    EXPECT_EQ(enden, 0);
    EXPECT_TRUE(server.anfragen.isEmpty());
}

TEST_F(AsyncTest, SynchronousModeEndsInsideTheCall)
{
    ToSetups.getExtern()->Web().setasynchron(false);
    TAsync slot(&client, true, false);
    ASSERT_TRUE(slot.Get(server.url(QStringLiteral("/ok")), {}, ende(), 5000));
    EXPECT_EQ(enden, 1);
    ASSERT_TRUE(slot.ResponseStreamMem);
    EXPECT_EQ(*slot.ResponseStreamMem, QByteArray("Hallo Welt"));
}

TEST_F(AsyncTest, MultipartPostCarriesFieldsAndFiles)
{
    const QString datei = pfad(QStringLiteral("anhang.txt"));
    schreibe(datei, "Dateiinhalt");
    TMultipartFormData form;
    form.AddField(QStringLiteral("call"), QStringLiteral("DL1ABC & \"Co\""));
    form.AddField(QStringLiteral("na\"me"), QStringLiteral("Wert ä"));
    form.AddFile(QStringLiteral("datei"), datei);
    TAsync slot(&client, true, false);
    // Without form lines the post is synchronous whatever the setting says.
    ASSERT_TRUE(slot.Post(server.url(QStringLiteral("/post")), form, {}, {}, ende(), true, 5000));
    EXPECT_EQ(enden, 1);
    ASSERT_EQ(server.anfragen.size(), 1);
    const auto& a = server.anfragen[0];
    EXPECT_EQ(a.methode, QByteArray("POST"));
    EXPECT_TRUE(a.kopf.value("content-type").startsWith("multipart/form-data; boundary="));
    EXPECT_TRUE(a.body.contains("name=\"call\""));
    EXPECT_TRUE(a.body.contains("DL1ABC & \"Co\""));
    EXPECT_TRUE(a.body.contains("name=\"na\\\"me\""));
    EXPECT_TRUE(a.body.contains(QStringLiteral("Wert ä").toUtf8()));
    EXPECT_TRUE(a.body.contains("filename=\"anhang.txt\""));
    EXPECT_TRUE(a.body.contains("Dateiinhalt"));
    ASSERT_TRUE(slot.ResponseStreamMem);
    EXPECT_TRUE(slot.ResponseStreamMem->startsWith("erhalten:"));
}

TEST_F(AsyncTest, MultipartPostWithAMissingFileDoesNotStart)
{
    TMultipartFormData form;
    form.AddFile(QStringLiteral("datei"), pfad(QStringLiteral("fehlt.txt")));
    TAsync slot(&client, true, false);
    EXPECT_FALSE(slot.Post(server.url(QStringLiteral("/post")), form, {}, {}, ende(), true, 5000));
    EXPECT_TRUE(slot.async_frei);
    EXPECT_EQ(enden, 0);
}

TEST_F(AsyncTest, FormLinePostIsUrlEncoded)
{
    TAsync slot(&client, true, false);
    const QStringList zeilen { QStringLiteral("username=DL1ABC"), QStringLiteral("password=a&b=c d#ä") };
    ASSERT_TRUE(
        slot.Post(server.url(QStringLiteral("/post")), TMultipartFormData(), zeilen, {}, ende(), true, 5000));
    warteAufEnde();
    ASSERT_EQ(server.anfragen.size(), 1);
    EXPECT_EQ(server.anfragen[0].kopf.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(server.anfragen[0].body, QByteArray("username=DL1ABC&password=a%26b%3Dc%20d%23%C3%A4"));
}

TEST_F(AsyncTest, ProgressWithoutAnnouncedTotal)
{
    TAsync slot(&client, true, false);
    int fortschritte = 0;
    qint64 gelesen = 0;
    ASSERT_TRUE(slot.Get(
        server.url(QStringLiteral("/stueckweise")),
        [&]() {
            ++fortschritte;
            EXPECT_EQ(slot.Gesamt, 0);
            EXPECT_EQ(slot.Prozent, 0.0);
            EXPECT_GE(slot.Gelesen, gelesen);
            gelesen = slot.Gelesen;
        },
        ende(), 5000));
    warteAufEnde();
    EXPECT_GE(fortschritte, 1);
    EXPECT_EQ(gelesen, 5000);
    ASSERT_TRUE(slot.ResponseStreamMem);
    EXPECT_EQ(slot.ResponseStreamMem->size(), 5000);
}

TEST_F(AsyncTest, ProgressPercentFromTheAnnouncedTotal)
{
    TAsync slot(&client, true, false);
    ASSERT_TRUE(slot.Get(server.url(QStringLiteral("/langsam")), {}, ende(), 5000));
    bool abbruch = false;
    slot.ReceiveDataEvent(200, 50, abbruch);
    EXPECT_EQ(slot.Gesamt, 200);
    EXPECT_EQ(slot.Gelesen, 50);
    EXPECT_DOUBLE_EQ(slot.Prozent, 25.0);
    EXPECT_FALSE(abbruch);
    slot.ReceiveDataEvent(-1, 60, abbruch);
    EXPECT_EQ(slot.Gesamt, 0);
    EXPECT_DOUBLE_EQ(slot.Prozent, 0.0);
}

TEST_F(AsyncTest, TheProgressMethodCanStopTheTransfer)
{
    TAsync slot(&client, true, false);
    ASSERT_TRUE(slot.Get(
        server.url(QStringLiteral("/zaeh")), [&]() { slot.LCancel = true; }, ende(), 5000));
    warteAufEnde();
    EXPECT_EQ(enden, 1);
    EXPECT_TRUE(slot.async_Fehler);
    EXPECT_FALSE(slot.ResponseStreamMem);
}

TEST_F(AsyncTest, WorkerThreadGetEndsOnTheGuiThread)
{
    struct Case
    {
        const char* pfad;
        bool ok;
    };
    const Case faelle[] = { { "/ok", true }, { "/404", false } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.pfad);
        enden = 0;
        TAsync slot(nullptr, true, true);
        ASSERT_TRUE(slot.Get(server.url(QString::fromLatin1(c.pfad)), {}, ende(), 5000));
        warteAufEnde();
        EXPECT_EQ(enden, 1);
        EXPECT_TRUE(endeAufGuiThread);
        EXPECT_EQ(slot.async_Fehler, !c.ok);
        EXPECT_EQ(slot.ResponseStreamMem != nullptr, c.ok);
        if (c.ok) {
            EXPECT_EQ(*slot.ResponseStreamMem, QByteArray("Hallo Welt"));
        }
    }
}

TEST_F(AsyncTest, DestroyingABusySlotCallsNothing)
{
    {
        TAsync slot(&client, true, false);
        ASSERT_TRUE(slot.Get(server.url(QStringLiteral("/langsam")), {}, ende(), 5000));
    }
    {
        TAsync slot(nullptr, true, true);
        ASSERT_TRUE(slot.Get(server.url(QStringLiteral("/langsam")), {}, ende(), 5000));
    }
    QTest::qWait(100);
    EXPECT_EQ(enden, 0);
}

} // namespace
