// The web service's download with reuse of the last download: the reuse never hands out a
// failed, partial or overwritten file, and every load tells the forms how it went.
#include "WebTestHilfe.h"
#include "base/TFormMessageEvent.h"

#include <QUrlQuery>
#include <QWidget>

namespace {

class ReadFileTest : public webtest::WebTestBasis
{
protected:
    bool lade(const QString& urlPfad, const QString& datei, bool erzwingen = false)
    {
        return WebSS.ReadFile(
            server.url(urlPfad), pfad(datei), true, QString(), 0, nullptr, nullptr, 0, {}, erzwingen);
    }
};

TEST_F(ReadFileTest, SameUrlAndFileIsServedWithoutNetwork)
{
    ASSERT_TRUE(lade(QStringLiteral("/ok"), QStringLiteral("a.txt")));
    ASSERT_TRUE(lade(QStringLiteral("/ok"), QStringLiteral("a.txt")));
    EXPECT_EQ(server.anzahl("/ok"), 1);
    EXPECT_EQ(lies(pfad(QStringLiteral("a.txt"))), QByteArray("Hallo Welt"));
    // Forcing a new load goes to the network again.
    ASSERT_TRUE(lade(QStringLiteral("/ok"), QStringLiteral("a.txt"), true));
    EXPECT_EQ(server.anzahl("/ok"), 2);
}

TEST_F(ReadFileTest, SameUrlIntoAnotherFileMovesTheFile)
{
    ASSERT_TRUE(lade(QStringLiteral("/ok"), QStringLiteral("a.txt")));
    ASSERT_TRUE(lade(QStringLiteral("/ok"), QStringLiteral("b.txt")));
    EXPECT_EQ(server.anzahl("/ok"), 1);
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("a.txt"))));
    EXPECT_EQ(lies(pfad(QStringLiteral("b.txt"))), QByteArray("Hallo Welt"));
}

TEST_F(ReadFileTest, UrlsDifferingInCaseAreDifferentResources)
{
    server.inhalte["/Gross"] = "gross";
    server.inhalte["/gross"] = "klein";
    ASSERT_TRUE(lade(QStringLiteral("/Gross"), QStringLiteral("a.txt")));
    ASSERT_TRUE(lade(QStringLiteral("/gross"), QStringLiteral("a.txt")));
    EXPECT_EQ(lies(pfad(QStringLiteral("a.txt"))), QByteArray("klein"));
}

TEST_F(ReadFileTest, QrzEntryServesPastAForcedLoad)
{
    server.inhalte["/qrz/seite"] = "qrz-seite";
    ASSERT_TRUE(lade(QStringLiteral("/qrz/seite"), QStringLiteral("q1.txt")));
    ASSERT_TRUE(lade(QStringLiteral("/qrz/seite"), QStringLiteral("q2.txt"), true));
    EXPECT_EQ(server.anzahl("/qrz/seite"), 1);
    EXPECT_EQ(lies(pfad(QStringLiteral("q2.txt"))), QByteArray("qrz-seite"));
}

TEST_F(ReadFileTest, AFailedLoadIsNeverServedLater)
{
    const QString datei = pfad(QStringLiteral("q.txt"));
    schreibe(datei, "alter Inhalt");
    EXPECT_FALSE(lade(QStringLiteral("/404?qrz=1"), QStringLiteral("q.txt")));
    EXPECT_EQ(lies(datei), QByteArray("alter Inhalt"));
    EXPECT_TRUE(teilDateien().isEmpty());
    // The file exists, but it does not hold that URL's body: the next call loads again.
    EXPECT_FALSE(lade(QStringLiteral("/404?qrz=1"), QStringLiteral("q.txt")));
    EXPECT_EQ(server.anzahl("/404"), 2);
}

TEST_F(ReadFileTest, AnOverwrittenFileIsNotServedForItsOldUrl)
{
    server.inhalte["/qrz/a"] = "seite A";
    server.inhalte["/b"] = "seite B";
    ASSERT_TRUE(lade(QStringLiteral("/qrz/a"), QStringLiteral("f.txt")));
    ASSERT_TRUE(lade(QStringLiteral("/b"), QStringLiteral("f.txt")));
    ASSERT_TRUE(lade(QStringLiteral("/qrz/a"), QStringLiteral("g.txt")));
    EXPECT_EQ(lies(pfad(QStringLiteral("g.txt"))), QByteArray("seite A"));
    EXPECT_EQ(server.anzahl("/qrz/a"), 2);
}

TEST_F(ReadFileTest, LocalCopyReplacesTheNetwork)
{
    const QString kopie = pfad(QStringLiteral("kopie.txt"));
    schreibe(kopie, "lokal");
    ASSERT_TRUE(WebSS.ReadFile(server.url(QStringLiteral("/ok")), pfad(QStringLiteral("z.txt")), false, kopie,
        0, nullptr, nullptr, 0, {}, false));
    EXPECT_EQ(lies(pfad(QStringLiteral("z.txt"))), QByteArray("lokal"));
    EXPECT_TRUE(server.anfragen.isEmpty());
    // A copy that cannot be made is no success.
    EXPECT_FALSE(WebSS.ReadFile(server.url(QStringLiteral("/ok")), pfad(QStringLiteral("y.txt")), false,
        pfad(QStringLiteral("fehlt.txt")), 0, nullptr, nullptr, 0, {}, false));
}

class MeldungsEmpfaenger : public QWidget
{
public:
    QList<qintptr> wp;
    bool event(QEvent* e) override
    {
        if (e->type() == TFormMessageEvent::eventType()) {
            auto* m = static_cast<TFormMessageEvent*>(e);
            if (m->msg == TWebSS::kMeldungDownload)
                wp << m->wp;
            return true;
        }
        return QWidget::event(e);
    }
};

TEST_F(ReadFileTest, EveryLoadTellsTheForms)
{
    MeldungsEmpfaenger form;
    form.winId();
    ASSERT_TRUE(lade(QStringLiteral("/ok"), QStringLiteral("a.txt")));
    EXPECT_FALSE(lade(QStringLiteral("/500"), QStringLiteral("b.txt")));
    QCoreApplication::sendPostedEvents(&form);
    EXPECT_EQ(form.wp, (QList<qintptr> { 1, 0 }));
}

using MailTest = webtest::WebTestBasis;

TEST_F(MailTest, WithoutAttachmentOnlyTheLinkOpens)
{
    const QString betreff = QStringLiteral("Frage & Antwort #1? Ä");
    const QString text = QStringLiteral("Zeile 1\nZeile 2 &Body=x");
    ASSERT_TRUE(WebSS.SendMail(
        betreff, text, {}, {}, {}, QStringLiteral("op@host.example"), {}, {}, {}, {}, false, false));
    ASSERT_EQ(desktop.geoeffnet.size(), 1);
    const QUrl link = desktop.geoeffnet[0];
    EXPECT_EQ(link.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(link.path(), QStringLiteral("op@host.example"));
    const QUrlQuery q(link);
    EXPECT_EQ(q.queryItems().size(), 2);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), betreff);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("Body"), QUrl::FullyDecoded), text);
    EXPECT_TRUE(dienst.shown.empty());
    EXPECT_TRUE(desktop.zwischenablage.isEmpty());
}

TEST_F(MailTest, SubjectLeftOutWhenEmpty)
{
    EXPECT_EQ(TWebSS::MailtoUrl(QStringLiteral("op@host.example"), {}, QStringLiteral("Text")).toString(),
        QStringLiteral("mailto:op@host.example?Body=Text"));
    EXPECT_EQ(TWebSS::MailtoUrl(QStringLiteral("op@host.example"), {}, {}).toString(),
        QStringLiteral("mailto:op@host.example"));
}

TEST_F(MailTest, MissingAttachmentIsReportedBeforeAnythingElse)
{
    const QString fehlt = pfad(QStringLiteral("fehlt.zip"));
    EXPECT_FALSE(WebSS.SendMail(QStringLiteral("S"), {}, {}, {}, {}, QStringLiteral("op@host.example"), fehlt,
        {}, {}, {}, false, false));
    ASSERT_EQ(dienst.shown.size(), 1u);
    EXPECT_EQ(dienst.shown[0].kind, QStringLiteral("Hinweis"));
    EXPECT_EQ(dienst.shown[0].text, QStringLiteral("Datei nicht gefunden \"") + fehlt + QStringLiteral("\""));
    EXPECT_TRUE(desktop.geoeffnet.isEmpty());
    EXPECT_TRUE(desktop.gefragt.isEmpty());
}

TEST_F(MailTest, AttachmentsGoThroughTheMailHelper)
{
    const QString a = pfad(QStringLiteral("log.adi"));
    const QString b = pfad(QStringLiteral("bild.jpg"));
    schreibe(a, "x");
    schreibe(b, "y");
    desktop.programme[QStringLiteral("xdg-email")] = QStringLiteral("/usr/bin/xdg-email");
    ASSERT_TRUE(WebSS.SendMail(QStringLiteral("Betreff"), QStringLiteral("Text"), {}, {}, {},
        QStringLiteral("op@host.example"), a, {}, b, {}, false, true));
    ASSERT_EQ(desktop.gestartet.size(), 1);
    EXPECT_EQ(desktop.gestartet[0].first, QStringLiteral("/usr/bin/xdg-email"));
    EXPECT_EQ(desktop.gestartet[0].second,
        (QStringList { QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Betreff"),
            QStringLiteral("--body"), QStringLiteral("Text"), QStringLiteral("--attach"), a,
            QStringLiteral("--attach"), b, QStringLiteral("op@host.example") }));
    EXPECT_TRUE(desktop.geoeffnet.isEmpty());
    EXPECT_TRUE(dienst.shown.empty());
}

TEST_F(MailTest, WithoutTheHelperFilesWaitOnTheClipboard)
{
    const QString a = pfad(QStringLiteral("log.adi"));
    schreibe(a, "x");
    for (bool ordner : { false, true }) {
        SCOPED_TRACE(ordner);
        dienst.shown.clear();
        desktop.geoeffnet.clear();
        desktop.zwischenablage.clear();
        ASSERT_TRUE(WebSS.SendMail(QStringLiteral("S"), {}, {}, {}, {}, QStringLiteral("op@host.example"), a,
            {}, {}, {}, false, ordner));
        ASSERT_EQ(dienst.shown.size(), 1u);
        EXPECT_EQ(dienst.shown[0].kind, QStringLiteral("Weiter"));
        EXPECT_EQ(dienst.shown[0].caption, QStringLiteral("EMail"));
        EXPECT_EQ(dienst.shown[0].ueberschrift, QStringLiteral("Datei versenden"));
        EXPECT_TRUE(dienst.shown[0].text.contains(QStringLiteral("\"Strg+V\"")));
        EXPECT_EQ(dienst.shown[0].text.contains(QStringLiteral("öffnet sich auch der Ordner")), ordner);
        ASSERT_EQ(desktop.zwischenablage.size(), 1);
        EXPECT_EQ(desktop.zwischenablage[0].value(0), a);
        EXPECT_EQ(desktop.geoeffnet.size(), 1);
    }
}

TEST_F(MailTest, AnAddressLikeAnOptionNeverReachesTheHelper)
{
    const QString a = pfad(QStringLiteral("log.adi"));
    schreibe(a, "x");
    desktop.programme[QStringLiteral("xdg-email")] = QStringLiteral("/usr/bin/xdg-email");
    WebSS.SendMail(QStringLiteral("S"), {}, {}, {}, {}, QStringLiteral("--help@host.example"), a, {}, {}, {},
        false, false);
    EXPECT_TRUE(desktop.gestartet.isEmpty());
}

TEST_F(MailTest, SaysSoWhenNoMailProgramExists)
{
    desktop.oeffnenKlappt = false;
    EXPECT_FALSE(WebSS.SendMail(QStringLiteral("S"), {}, {}, {}, {}, QStringLiteral("op@host.example"), {},
        {}, {}, {}, false, false));
    ASSERT_EQ(dienst.shown.size(), 1u);
    EXPECT_EQ(dienst.shown[0].ueberschrift, QStringLiteral("Kein EMail-Programm gefunden"));
    EXPECT_TRUE(dienst.shown[0].text.contains(QStringLiteral("op@host.example")));
}

TEST_F(MailTest, DefaultMailProgramFromTheDesktop)
{
    EXPECT_EQ(WebSS.GetDefaultMailApplication(), QString());
    desktop.programme[QStringLiteral("xdg-mime")] = QStringLiteral("/usr/bin/xdg-mime");
    desktop.antwortMailProgramm = QStringLiteral("mailer.desktop");
    EXPECT_EQ(WebSS.GetDefaultMailApplication(), QStringLiteral("mailer.desktop"));
    ASSERT_EQ(desktop.gefragt.size(), 1);
    EXPECT_EQ(desktop.gefragt[0].second.last(), QStringLiteral("x-scheme-handler/mailto"));
}

} // namespace
