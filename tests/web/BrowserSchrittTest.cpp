// The browser steps of the regulator's list and of the web callbook on a page in memory: what is
// typed, clicked and opened, the step left in the panel and the timer's tag.
#include "CallTestHilfe.h"
#include "FakeWebbrowSeite.h"
#include "web/TWebCallFkt.h"
#include "web/TdbwebBNetzA.h"
#include "web/TdbwebQRZcom.h"

#include <QTimer>

namespace {

// The last initialiser is what the element holds at the start. It stays empty here, so a
// comparison with u"" later proves that a step typed nothing.
FakeElement feld(const QString& name)
{
    return { name, QStringLiteral("text"), QString() };
}
// The type defaults to submit; the login form passes "button" instead, so the steps also have to
// find a button that is not a submit element.
FakeElement knopf(const QString& name, const QString& type = QStringLiteral("submit"))
{
    return { name, type, name };
}

// One page, one timer, one counter and one close flag, which rec() wires into the record the steps
// work on. Tests that need a fresh page per case make their own and redirect t.webbrow to it.
class BrowserSchrittTest : public calltest::CallTestBasis
{
protected:
    // The host names are static and reached by reference, so assigning to them changes them for
    // the whole test program. The old values are therefore saved before the first assignment.
    void SetUp() override
    {
        calltest::CallTestBasis::SetUp();
        m_altDomain = TdbwebQRZcom::Domain();
        m_altLogbuch = TdbwebQRZcom::LogbuchHost();
        TdbwebQRZcom::Domain() = QStringLiteral("callbuch.example");
        TdbwebQRZcom::WebHost() = QStringLiteral("www.callbuch.example");
        TdbwebQRZcom::LogbuchHost() = QStringLiteral("logbuch.callbuch.example");
        // 100000 ms is 100 seconds: a timer armed by a step still counts as active when the test
        // looks, and does not fire in between.
        timer.setInterval(100000);
    }
    void TearDown() override
    {
        TdbwebQRZcom::Domain() = m_altDomain;
        TdbwebQRZcom::LogbuchHost() = m_altLogbuch;
        calltest::CallTestBasis::TearDown();
    }

    // The record holds pointers to members of the fixture and a callback that captures this, so it
    // must not outlive the test. The password contains a double quote on purpose: it has to reach
    // the page's field unchanged, however the step passes it on.
    TWebDBBrowRec rec(const QString& call = QStringLiteral("DL1ABC"))
    {
        TWebDBBrowRec t;
        t.webbrow = &seite;
        t.call = call;
        t.timer = &timer;
        t.qrzcom_user = QStringLiteral("nutzer");
        t.qrzcom_pw = QStringLiteral("ge\"heim");
        t.FertigProcQRZ = [this] { ++fertig; };
        // A pointer and not a copy, so the step sees the value that schliessen has when it runs.
        t.closeverlangt = &schliessen;
        t.WebbrowNr = 2;
        return t;
    }
    // The step leaves work waiting on the page, and abarbeiten() carries it out. Typed values and
    // clicks are therefore looked at after this call.
    void lade(TdbwebQRZcom& q, const TWebDBBrowRec& t)
    {
        q.WebBrowFkt(t);
        seite.abarbeiten();
    }
    // Puts vorher empty forms ahead of the login form, so its index equals vorher: loginFormen(5)
    // makes it the sixth form, and the expected action is "click 5 Continue".
    static QList<FakeForm> loginFormen(int vorher)
    {
        QList<FakeForm> f(vorher);
        f << FakeForm { { feld(QStringLiteral("username")), feld(QStringLiteral("password")),
            knopf(QStringLiteral("Continue"), QStringLiteral("button")) } };
        return f;
    }
    // An unset property gives an invalid QVariant, which toInt() turns into 0.
    int tag() const { return timer.property("tag").toInt(); }

    FakeWebbrowSeite seite;
    QTimer timer;
    int fertig = 0;
    bool schliessen = false;

private:
    QString m_altDomain;
    QString m_altLogbuch;
};

// ---- regulator ----

TEST_F(BrowserSchrittTest, RegulatorSearchIsTypedTrimmedInLowerCaseAndSentOnce)
{
    TWebCallFkt fkt;
    seite.forms = { FakeForm { { feld(QStringLiteral("Text1")), knopf(QStringLiteral("Bt_Suche")) } } };
    seite.webbrowclick = WBC_BNETZA_LOGIN;
    // Two leading blanks, one trailing blank and a Ø in place of the zero: trimming, replacing and
    // lower case together turn this into "dl0abc".
    TWebDBBrowRec t = rec(QStringLiteral("  DL\u00D8ABC "));
    fkt.CheckBrowclick(t);
    seite.abarbeiten();
    EXPECT_EQ(seite.wert(0, QStringLiteral("Text1")), u"dl0abc");
    EXPECT_EQ(seite.aktionen, QStringList { QStringLiteral("click 0 Bt_Suche") });
    // The new state is what makes the next page load count as the result page, so the search is
    // not typed a second time.
    EXPECT_EQ(seite.webbrowclick, WBC_BNETZA_LOGGED);

    // The result page closes the sequence; a further page leaves everything alone.
    fkt.CheckBrowclick(t);
    seite.abarbeiten();
    EXPECT_EQ(seite.webbrowclick, WBC_NONE);
    fkt.CheckBrowclick(t);
    // With the state at WBC_NONE the third call queues no work at all, and the action list still
    // holds the single click from the first page.
    EXPECT_EQ(seite.offen(), 0);
    EXPECT_EQ(seite.aktionen.size(), 1);
}

// The page's state decides whether the source acts, and the button decides whether it can. A step
// that cannot act must end in WBC_NONE, while a step belonging to another sequence must keep its
// state.
TEST_F(BrowserSchrittTest, RegulatorStepsByState)
{
    struct Case
    {
        const char* name;
        enumWebbrowclick vorher;
        bool mitKnopf;
        enumWebbrowclick nachher;
        bool gefunden;
    };
    const Case cases[] = {
        { "search page without its button ends at once", WBC_BNETZA_LOGIN, false, WBC_NONE, false },
        { "search page", WBC_BNETZA_LOGIN, true, WBC_BNETZA_LOGGED, true },
        { "a web callbook step is not the regulator's", WBC_QRZ_LOGIN2, true, WBC_QRZ_LOGIN2, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWebbrowSeite s;
        // The text field is there in all three rows. The first row thus shows that a missing
        // button alone is enough to leave the field empty.
        s.forms = { FakeForm { { feld(QStringLiteral("Text1")) } } };
        if (c.mitKnopf)
            s.forms[0].elemente << knopf(QStringLiteral("Bt_Suche"));
        s.webbrowclick = c.vorher;
        TdbwebBNetzA quelle;
        TWebDBBrowRec t;
        t.webbrow = &s;
        t.call = QStringLiteral("DK1XY");
        quelle.WebBrowFkt(t);
        s.abarbeiten();
        EXPECT_EQ(s.webbrowclick, c.nachher);
        EXPECT_EQ(s.wert(0, QStringLiteral("Text1")), c.gefunden ? u"dk1xy" : u"");
        EXPECT_EQ(s.aktionen.size(), c.gefunden ? 1 : 0);
    }
}

// ---- web callbook: checking the login ----

TEST_F(BrowserSchrittTest, LoginCheckByPageText)
{
    // laeuft is whether the timer is active after the step, tag the number left on it, and fertig
    // how often the completion callback ran.
    struct Case
    {
        const char* name;
        QString html;
        bool mitLoginKnopf;
        bool schliessen;
        enumWebbrowclick nachher;
        int tag;
        bool laeuft;
        int fertig;
        QStringList aktionen;
    };
    // "Lookups" means logged in: the sequence ends with tag 1, and the timer starts unless closing
    // was asked for. Without a known text the state stays and tag 3 with a running timer leaves
    // room for another check. A login wall or password field leads to a click on the login button;
    // if there is no button, the step gives up and reports completion once.
    const Case cases[] = {
        { "logged in", QStringLiteral("<p>Lookups: 12</p>"), false, false, WBC_NONE, 1, true, 0, {} },
        { "logged in while closing", QStringLiteral("Lookups: 12"), false, true, WBC_NONE, 1, false, 0, {} },
        { "not complete yet", QStringLiteral("<p>nothing</p>"), false, false, WBC_QRZ_LOGIN, 3, true, 0, {} },
        { "login wall with a login button", QStringLiteral("Please Login to Continue"), true, false,
            WBC_QRZ_LOGIN2, 3, true, 0, { QStringLiteral("click 1 cmdlogin") } },
        { "password field with a login button", QStringLiteral("<input type=\"password\" name=p>"), true,
            false, WBC_QRZ_LOGIN2, 3, true, 0, { QStringLiteral("click 1 cmdlogin") } },
        { "login wall without a login button", QStringLiteral("Login is required for additional detail"),
            false, false, WBC_NONE, 0, false, 1, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Timer, tag, counter and action list are shared by the rows. Without this reset the last
        // row would find tag 3 and a running timer left over from the row before it.
        timer.stop();
        timer.setProperty("tag", 0);
        fertig = 0;
        schliessen = c.schliessen;
        seite.aktionen.clear();
        seite.html = c.html;
        // Two forms, with the login button added to the second, so "click 1 cmdlogin" proves that
        // the step searches the forms instead of taking the first.
        seite.forms
            = { FakeForm { { feld(QStringLiteral("q")) } }, FakeForm { { feld(QStringLiteral("x")) } } };
        if (c.mitLoginKnopf)
            seite.forms[1].elemente << knopf(QStringLiteral("cmdlogin"));
        seite.webbrowclick = WBC_QRZ_LOGIN;
        TdbwebQRZcom q;
        lade(q, rec());
        EXPECT_EQ(seite.webbrowclick, c.nachher);
        EXPECT_EQ(tag(), c.tag);
        EXPECT_EQ(timer.isActive(), c.laeuft);
        EXPECT_EQ(fertig, c.fertig);
        EXPECT_EQ(seite.aktionen, c.aktionen);
        // The list is not cleared between rows, so the last entry is the one that belongs to this
        // load.
        EXPECT_EQ(seite.gespeichert.last(), pfad(QStringLiteral("qrz2.txt")));
    }
}

// ---- web callbook: filling the login ----

TEST_F(BrowserSchrittTest, LoginIsFilledOnlyOnTheCallbookOverHttps)
{
    struct Case
    {
        const char* name;
        QString url;
        bool gefuellt;
    };
    // Both the scheme and the exact host count. "fakecallbuch.example" ends with
    // "callbuch.example", so a plain comparison of endings would let it through; the login must
    // stay out of that page.
    const Case cases[] = {
        { "web host over https", QStringLiteral("https://www.callbuch.example/login"), true },
        { "bare domain over https", QStringLiteral("https://callbuch.example/login"), true },
        { "web host over http", QStringLiteral("http://www.callbuch.example/login"), false },
        { "another host", QStringLiteral("https://www.boese.example/login"), false },
        { "a host that only ends like the domain", QStringLiteral("https://fakecallbuch.example/login"),
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page per row is needed because the page remembers in loginImLauf that a login was
        // sent. On a shared page the second row would be refused for the same call.
        FakeWebbrowSeite s;
        s.url = QUrl(c.url);
        s.forms = loginFormen(0);
        s.webbrowclick = WBC_QRZ_LOGIN2;
        fertig = 0;
        TWebDBBrowRec t = rec();
        t.webbrow = &s;
        TdbwebQRZcom q;
        q.WebBrowFkt(t);
        s.abarbeiten();
        EXPECT_EQ(s.wert(0, QStringLiteral("username")), c.gefuellt ? u"nutzer" : u"");
        EXPECT_EQ(s.wert(0, QStringLiteral("password")), c.gefuellt ? u"ge\"heim" : u"");
        EXPECT_EQ(
            s.aktionen, c.gefuellt ? QStringList { QStringLiteral("click 0 Continue") } : QStringList {});
        // A refused page ends the sequence and reports completion, so the caller is not left
        // waiting for a login that will not happen.
        EXPECT_EQ(s.webbrowclick, c.gefuellt ? WBC_QRZ_LOGGED : WBC_NONE);
        EXPECT_EQ(fertig, c.gefuellt ? 0 : 1);
        EXPECT_TRUE(s.navigiert.isEmpty());
    }
}

// The state is the same in all rows; the forms on the page and the presence of a call decide
// between searching, logging in, opening another page and ending.
TEST_F(BrowserSchrittTest, SecondLoginStepByPage)
{
    struct Case
    {
        const char* name;
        QString call;
        QList<FakeForm> forms;
        enumWebbrowclick nachher;
        int fertig;
        QStringList navigiert;
        QStringList aktionen;
    };
    // The page under test lies on the www host, so this address also shows that the login page is
    // built from Domain() and not from the host of the loaded page.
    const QString login = QStringLiteral("https://callbuch.example/login");
    const QString logbuch = QStringLiteral("http://logbuch.callbuch.example/");
    // An empty call matters twice: without forms it opens the logbook before ending, and with the
    // login in the sixth form it sends the login and opens the logbook too. That last row ends in
    // WBC_NONE without a completion callback.
    const Case cases[] = {
        // The call search only types the home call; the step then ends (a small page has no sixth form).
        { "call search", QStringLiteral("DL\u00D8ABC/P"),
            { FakeForm { { feld(QStringLiteral("callsign")) } } }, WBC_NONE, 1, {}, {} },
        { "no form at all", QStringLiteral("DL1ABC"), {}, WBC_NONE, 1, {}, {} },
        { "no form, no call: the logbook opens", QString(), {}, WBC_NONE, 1, { logbuch }, {} },
        { "neither search nor login: the login page opens", QStringLiteral("DL1ABC"),
            { FakeForm { { feld(QStringLiteral("q")) } } }, WBC_QRZ_LOGIN2, 0, { login }, {} },
        { "login form second", QStringLiteral("DL1ABC"), loginFormen(1), WBC_QRZ_LOGGED, 0, {},
            { QStringLiteral("click 1 Continue") } },
        { "logged-out call page: its sixth form", QString(), loginFormen(5), WBC_NONE, 0, { logbuch },
            { QStringLiteral("click 5 Continue") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWebbrowSeite s;
        // Scheme and host satisfy the rule for filling in the login, so differences between the
        // rows come from their forms and call alone.
        s.url = QUrl(QStringLiteral("https://www.callbuch.example/db/x"));
        s.forms = c.forms;
        s.webbrowclick = WBC_QRZ_LOGIN2;
        fertig = 0;
        TWebDBBrowRec t = rec(c.call);
        t.webbrow = &s;
        TdbwebQRZcom q;
        q.WebBrowFkt(t);
        s.abarbeiten();
        EXPECT_EQ(s.webbrowclick, c.nachher);
        EXPECT_EQ(fertig, c.fertig);
        EXPECT_EQ(s.navigiert, c.navigiert);
        EXPECT_EQ(s.aktionen, c.aktionen);
        // The second check is needed as well as the first: loginFormen(1) starts with a form that
        // has no elements, and indexing into it would fail.
        if (!c.forms.isEmpty() && !c.forms[0].elemente.isEmpty()
            && c.forms[0].elemente[0].name == u"callsign") {
            // "DLØABC/P" is searched as the home call: the suffix is dropped, Ø becomes 0 and the
            // letters become small.
            EXPECT_EQ(s.wert(0, QStringLiteral("callsign")), u"dl0abc");
        }
        if (!c.forms.isEmpty()) {
            // value(0) yields an empty string if nothing was saved, so a missing file shows up as
            // a failed comparison and not as an invalid index.
            EXPECT_EQ(s.gespeichert.value(0), pfad(QStringLiteral("qrz32.txt")));
        }
    }
}

// The memory of what was already tried lies in the page's loginImLauf and not in the source
// object: the same q is used throughout, and resetting that member is what starts a new lookup.
TEST_F(BrowserSchrittTest, TheLoginPageOpensAtMostOncePerLookup)
{
    const QString login = QStringLiteral("https://callbuch.example/login");
    const QList<FakeForm> ohneFelder { FakeForm { { feld(QStringLiteral("q")) } } };
    seite.url = QUrl(QStringLiteral("https://www.callbuch.example/db/x"));
    TdbwebQRZcom q;
    // One load of the page as the second login step of a lookup of call.
    auto laden = [&](const QList<FakeForm>& forms, const QString& call = QStringLiteral("DL1ABC")) {
        seite.forms = forms;
        seite.aktionen.clear();
        // Set again for each load, because an earlier load may have ended the sequence, and with
        // WBC_NONE the step would do nothing.
        seite.webbrowclick = WBC_QRZ_LOGIN2;
        lade(q, rec(call));
    };

    // A page with forms but neither call search nor login fields, loaded again and again.
    for (int i = 0; i < 4; ++i)
        laden(ohneFelder);
    // Four loads, one navigation: the first opens the login page, and the repeated ones end the
    // sequence.
    EXPECT_EQ(seite.navigiert, QStringList { login });
    EXPECT_EQ(seite.webbrowclick, WBC_NONE);

    // A new lookup may open it once more, and so may a lookup of another call.
    seite.loginImLauf = {};
    laden(ohneFelder);
    laden(ohneFelder);
    laden(ohneFelder, QStringLiteral("DL2XYZ"));
    // The list still holds the entry from the first part. The reset allows one more, the repeated
    // load adds none, and the other call adds the third.
    EXPECT_EQ(seite.navigiert, (QStringList { login, login, login }));

    // A login sent and refused: neither the login page nor the same login again.
    seite.loginImLauf = {};
    seite.navigiert.clear();
    laden(loginFormen(0));
    EXPECT_EQ(seite.aktionen, QStringList { QStringLiteral("click 0 Continue") });
    // This page would normally open the login page, but a login already sent in this lookup rules
    // that out, which keeps a refused login from going round in circles.
    laden(ohneFelder);
    EXPECT_TRUE(seite.navigiert.isEmpty());
    laden(loginFormen(0));
    EXPECT_TRUE(seite.aktionen.isEmpty());
    EXPECT_EQ(seite.webbrowclick, WBC_NONE);
}

TEST_F(BrowserSchrittTest, LoggedInArmsTheTimerAndOpensTheLogbookWithoutCall)
{
    for (const bool mitCall : { true, false }) {
        SCOPED_TRACE(mitCall);
        FakeWebbrowSeite s;
        s.webbrowclick = WBC_QRZ_LOGGED;
        // Stopped before each pass, so an active timer afterwards was started by this step and not
        // by the previous pass.
        timer.stop();
        TWebDBBrowRec t = rec(mitCall ? QStringLiteral("DL1ABC") : QString());
        t.webbrow = &s;
        TdbwebQRZcom q;
        q.WebBrowFkt(t);
        // The expectations hold as soon as WebBrowFkt returns; this step leaves nothing that
        // abarbeiten() would have to carry out first.
        EXPECT_EQ(s.webbrowclick, WBC_NONE);
        EXPECT_EQ(tag(), 1);
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(s.navigiert.size(), mitCall ? 0 : 1);
    }
}

TEST_F(BrowserSchrittTest, LoginPageAlwaysOverHttps)
{
    // Switching https off must not affect the login page, since the login is filled in over https
    // alone.
    setzeHttps(false);
    EXPECT_EQ(TdbwebQRZcom::LoginSeite().scheme(), u"https");
    EXPECT_EQ(TdbwebQRZcom::LoginSeite().host(), u"callbuch.example");
}

} // namespace
