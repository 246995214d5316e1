// The web tabs of the second container form: panel sizes through the settings row, the web-link
// file, tab captions and visibility, the back buttons, and real pages from a local server in a
// grid panel and a full-page tab.
#include "Containerform2Hilfe.h"

#include "ui/TpzPaintPanel.h"
#include "ui/TpzPanel.h"
#include "web/CallTestServer.h"
#include "web/IWebbrowPanel.h"
#include "web/TWebSS.h"

#include <QSignalSpy>
#include <QSplitter>

using namespace form2test;

namespace {

class Form2WebTest : public Form2Test
{
protected:
    Form2WebTest()
    {
        form->paneltabweb2->setParent(nullptr);
        form->paneltabweb2->resize(1000, 700);
        form->paneltabweb2->show();
        QCoreApplication::processEvents();
    }
    ~Form2WebTest() override
    {
        // The panel was taken out of the form as the map window does: it goes with its browsers.
        delete form->paneltabweb2;
    }
    static int links(QSplitter* s) { return s->sizes().value(0); }
};

} // namespace

TEST_F(Form2WebTest, GroessenAusDerEinstellungszeile)
{
    wjweb("\r\n\r\n\r\n\r\n");
    const int alt3 = links(form->Splitter3);
    setupZeile([](TSetupMv& r) {
        r.setwebsplitter2(300);
        r.setwebsplitter3(5000); // beyond the page control: ignored
        r.setwebsplitter4(200);
    });
    host.seite = eKartenSeite::Web;
    form->pages2Change();
    EXPECT_EQ(links(form->Splitter2), 300);
    EXPECT_EQ(links(form->Splitter3), alt3);
    EXPECT_EQ(links(form->Splitter4), 200);
    // Empty templates: no browser made, their tabs hidden.
    EXPECT_EQ(form->pzWebbrowFalls(2), nullptr);
    EXPECT_FALSE(host.sichtbar.value(eKartenSeite::Browser2, true));
    EXPECT_FALSE(host.sichtbar.value(eKartenSeite::Browser5, true));

    // Leaving the web tab stores the sizes as they are and shows the call panel.
    form->Splitter2->setSizes({ 420, 580 });
    const int gezogen = links(form->Splitter2);
    EXPECT_NE(gezogen, 300);
    bool erlaubt = false;
    form->pages2Changing(erlaubt);
    EXPECT_TRUE(erlaubt);
    EXPECT_EQ(setup().websplitter2(), gezogen);
    EXPECT_EQ(setup().websplitter3(), alt3);
    EXPECT_FALSE(form->panelcallmv6->isHidden());

    // Zero or less is ignored too.
    setupZeile([](TSetupMv& r) { r.setwebsplitter2(0); });
    form->pages2Change();
    EXPECT_EQ(links(form->Splitter2), gezogen);

    // Another page hides the call and prefix panels, not the locator panel.
    form->panelLocatorMv6->show();
    host.seite = eKartenSeite::Landinfo;
    form->pages2Change();
    EXPECT_TRUE(form->panelcallmv6->isHidden());
    EXPECT_FALSE(form->panelLocatorMv6->isHidden());
}

TEST_F(Form2WebTest, DreiZeiligeLinkDateiUndTabTitel)
{
    setupZeile([](TSetupMv& r) {
        r.setnwebauto1(true);
        r.setnwebauto2(true);
        r.setnwebauto3(true);
        r.setnwebauto4(true);
    });
    wjweb("https://a.example/x?c=##call\r\nhttp://b.example\r\nc.example/y\r\n");
    MV4ContainerFkt.web4 = QStringLiteral("https://vier.example/");
    MV4ContainerFkt.aqrzcom_user = QStringLiteral("nutzer");
    host.seite = eKartenSeite::Web;
    form->pages2Change();
    EXPECT_EQ(MV4ContainerFkt.web1, QStringLiteral("https://a.example/x?c=##call"));
    EXPECT_EQ(MV4ContainerFkt.web3, QStringLiteral("c.example/y"));
    EXPECT_EQ(MV4ContainerFkt.web4, QStringLiteral("https://vier.example/"));
    EXPECT_EQ(MV4ContainerFkt.aqrzcom_user, QStringLiteral("nutzer"));
    EXPECT_EQ(host.titel.value(eKartenSeite::Browser2), QStringLiteral("a.example"));
    EXPECT_EQ(host.titel.value(eKartenSeite::Browser3), QString());
    EXPECT_EQ(host.titel.value(eKartenSeite::Browser4), QStringLiteral("c.example"));
    EXPECT_TRUE(host.sichtbar.value(eKartenSeite::Browser5));
    // Not loaded automatically: the template waits in the address field.
    ASSERT_TRUE(form->pzWebbrowFalls(2));
    EXPECT_EQ(form->pzWebbrowFalls(2)->getURL(), QStringLiteral("https://a.example/x?c=##call"));
    EXPECT_TRUE(form->pzWebbrowFalls(2)->navUrl().isEmpty());

    // A search or the back button clears the address fields.
    form->WebtabsZuruecksetzen();
    EXPECT_TRUE(form->pzWebbrowFalls(2)->getURL().isEmpty());
    form->pages2Change();
    host.callDown = true;
    host.seite = eKartenSeite::Web;
    form->btnzurueckweb4Click();
    EXPECT_EQ(host.seite, eKartenSeite::Karte);
    EXPECT_TRUE(form->pzWebbrowFalls(3)->getURL().isEmpty());
    EXPECT_FALSE(form->panelcallmv6->isHidden());
    EXPECT_TRUE(form->panelPrefmv6->isHidden());
    for (eKartenSeite s :
        { eKartenSeite::Karte, eKartenSeite::Web, eKartenSeite::Landinfo, eKartenSeite::Browser4 })
        EXPECT_FALSE(host.sichtbar.value(s, true));

    // The address is opened as built, with characters no 8-bit code page has.
    IWebbrowPanel* w = form->pzWebbrowFalls(3);
    const QString ziel = QStringLiteral("http://127.0.0.1:9/stra\u00dfe-\u0109");
    w->setURL(ziel);
    form->ParseUndNavigiere(w);
    EXPECT_EQ(w->navUrl(), ziel);
}

TEST(Form2Regeln, TabTitelUndAnmeldung)
{
    struct Fall
    {
        const char* vorlage;
        const char* titel;
    };
    const Fall faelle[] = { { "https://www.qrz.com/db/", "www.qrz.com" }, { "https://host.example", "" },
        { "host.example/pfad", "host.example" }, { "", "" } };
    for (const Fall& f : faelle)
        EXPECT_EQ(Tmv4containerform2::TabTitel(QString::fromLatin1(f.vorlage)), QString::fromLatin1(f.titel))
            << f.vorlage;
    EXPECT_TRUE(Tmv4containerform2::LoginFuerSeite(QUrl(QStringLiteral("https://www.qrz.com/db/DL1ABC"))));
    EXPECT_TRUE(Tmv4containerform2::LoginFuerSeite(QUrl(QStringLiteral("https://WWW.QRZ.COM/"))));
    EXPECT_FALSE(Tmv4containerform2::LoginFuerSeite(QUrl(QStringLiteral("http://www.qrz.com/db/"))));
    EXPECT_FALSE(Tmv4containerform2::LoginFuerSeite(QUrl(QStringLiteral("https://www.qrz.com.example/"))));
    EXPECT_FALSE(Tmv4containerform2::LoginFuerSeite(QUrl(QStringLiteral("https://127.0.0.1/www.qrz.com"))));
}

TEST_F(Form2WebTest, LokaleSeiteImGitterUndImVollbild)
{
    calltest::CallTestServer server;
    ASSERT_TRUE(server.laeuft());
    server.handler = [](const calltest::CallAnfrage&) {
        return calltest::CallAntwort { 200, "<html><body>Seite</body></html>",
            "Content-Type: text/html; charset=utf-8\r\n" };
    };
    const QString adresse = server.basis() + QStringLiteral("/seite1");
    setupZeile([](TSetupMv& r) {
        r.setnwebauto1(false);
        r.setnwebauto2(true);
        r.setnwebauto3(true);
        r.setnwebauto4(true);
    });
    wjweb(adresse.toUtf8() + "\r\n\r\n\r\n\r\nnutzer\r\ngeheim\r\n");
    QList<TWebDBBrowRec> schritte;
    form->browserSchritt = [&](const TWebDBBrowRec& r) { schritte << r; };
    MV4ContainerFkt.webcall = QStringLiteral("DL1ABC");

    host.seite = eKartenSeite::Web;
    form->pages2Change();
    IWebbrowPanel* gitter = form->pzWebbrowFalls(2);
    ASSERT_TRUE(gitter);
    EXPECT_EQ(gitter->navUrl(), adresse);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !schritte.isEmpty(); }, 60000));
    EXPECT_EQ(schritte[0].webbrow, static_cast<TWebbrowSeite*>(gitter));
    EXPECT_EQ(schritte[0].call, QStringLiteral("DL1ABC"));
    EXPECT_EQ(schritte[0].timer, form->timerwebbrow(2));
    // A local page gets no callbook login.
    EXPECT_TRUE(schritte[0].qrzcom_pw.isEmpty());
    EXPECT_TRUE(schritte[0].qrzcom_user.isEmpty());
    EXPECT_EQ(server.anzahl("/seite1"), 1);

    // The same address again is not loaded again.
    form->pages2Change();
    form->pages2Change();
    QTest::qWait(300);
    EXPECT_EQ(server.anzahl("/seite1"), 1);

    // The full-page tab opens what its grid panel shows.
    host.seite = eKartenSeite::Browser2;
    form->paneltabwebbrowser[0]->setParent(nullptr);
    form->paneltabwebbrowser[0]->resize(600, 400);
    form->paneltabwebbrowser[0]->show();
    const auto weg = qScopeGuard([&] { delete form->paneltabwebbrowser[0]; });
    form->pages2Change();
    IWebbrowPanel* voll = form->pzWebbrowFalls(7);
    ASSERT_TRUE(voll);
    EXPECT_EQ(voll->navUrl(), adresse);
    ASSERT_TRUE(QTest::qWaitFor([&] { return schritte.size() >= 2; }, 60000));
    EXPECT_EQ(schritte.last().timer, form->timerwebbrow(7));
    // Only on its first visit.
    form->pages2Change();
    QTest::qWait(300);
    EXPECT_EQ(server.anzahl("/seite1"), 2);

    form->HideAll2();
    EXPECT_TRUE(gitter->getURL().isEmpty());
}
