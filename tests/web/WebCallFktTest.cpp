// The lookup coordinator: which sources are asked in which order, the one callback, stopping, a
// new lookup while an old transfer runs, the browser page dispatch, and the login as a secret.
#include "CallTestHilfe.h"
#include "FakeWebbrowSeite.h"
#include "base/TProtSS.h"
#include "base/ToStrings.h"
#include "web/TAsync.h"
#include "web/TWebCallFkt.h"
#include "web/TdbwebDKCallCloud.h"
#include "web/TdbwebDKCallHG.h"
#include "web/TdbwebQRZcom.h"

#include <QDirIterator>

namespace {

using calltest::CallAnfrage;
using calltest::CallAntwort;
using calltest::CallTestServer;

// Answers per source: a hit for the asked call or an empty page.
struct Quellenantwort
{
    bool wolke = false;
    bool qrz = false;
    bool hg = false;
};

CallAntwort beantworte(const CallAnfrage& a, const Quellenantwort& q)
{
    const QByteArray pfad = a.pfad();
    if (pfad == "/mylog/getCallCloud.htm") {
        if (!q.wolke)
            return { 200, "", {} };
        return { 200,
            a.wert(QStringLiteral("Call")).toUtf8() + "\n" + a.wert(QStringLiteral("Datum")).toUtf8()
                + "\n\n\nJO31AB\n\n\n\nCLOUD ADRESSE\n",
            {} };
    }
    if (pfad.startsWith("/db/")) {
        if (!q.qrz)
            return { 200, "<html>\nnichts\n", {} };
        return { 200, "<html>\n<td class=\"csign\">x</td>\nQRZ NAME\nLookups\n", {} };
    }
    if (pfad == "/mylog/getCallHG.htm") {
        if (!q.hg)
            return { 200, "", {} };
        return { 200, a.wert(QStringLiteral("Call")).toUtf8() + "\nJO40\nHG Name\nHG Ort\n", {} };
    }
    return { 404, "", {} };
}

QString kurz(const CallAnfrage& a)
{
    const QByteArray p = a.pfad();
    if (p == "/mylog/getCallCloud.htm")
        return QStringLiteral("wolke");
    if (p.startsWith("/db/"))
        return QStringLiteral("qrz");
    if (p == "/mylog/getCallHG.htm")
        return QStringLiteral("hg");
    return QString::fromLatin1(p);
}

class WebCallFktTest : public calltest::CallTestBasis
{
protected:
    void SetUp() override
    {
        calltest::CallTestBasis::SetUp();
        ASSERT_TRUE(srv.laeuft());
        zeigeAuf(srv);
        srv.handler = [this](const CallAnfrage& a) { return beantworte(a, antworten); };
    }
    QStringList gefragt() const
    {
        QStringList l;
        for (const CallAnfrage& a : srv.anfragen)
            l << kurz(a);
        return l;
    }
    TWebCallAbfrageFertigProc zaehle(int& n)
    {
        return [&n]() { ++n; };
    }
    // Runs until every source of fkt is idle and no answer is held back.
    void warteRuhe(TWebCallFkt& fkt)
    {
        auto frei = [](TdbWebbase* q) {
            return !q || !q->Async_AbfrageCall() || q->Async_AbfrageCall()->async_frei;
        };
        EXPECT_TRUE(QTest::qWaitFor(
            [&]() {
                return srv.wartend() == 0 && frei(fkt.dbwebqrzcom()) && frei(fkt.dbwebqrzdk())
                    && frei(fkt.dbwebdkcallhg());
            },
            15000));
        QTest::qWait(20);
    }

    CallTestServer srv;
    Quellenantwort antworten;
};

TEST_F(WebCallFktTest, SourcesInOrderAndOneCallback)
{
    struct Case
    {
        const char* name;
        bool optimierung;
        QString call;
        Quellenantwort antwort;
        QStringList anfragen;
        int rueckrufe;
        QString label; // field 8 of the result; empty: no result
        QString text; // field 1
    };
    const QString wolke = QStringLiteral("wolke"), qrz = QStringLiteral("qrz"), hg = QStringLiteral("hg");
    const Case cases[] = {
        { "cloud hit ends at once", true, QStringLiteral("DL1ABC"), { true, true, true }, { wolke }, 1,
            QStringLiteral("DK und qrz.com"), QStringLiteral("CLOUD ADRESSE") },
        { "cloud miss, web callbook hit", true, QStringLiteral("DL1ABC"), { false, true, true },
            { wolke, qrz }, 1, QStringLiteral("qrz.com:"), QStringLiteral("Qrz Name") },
        { "cloud and web callbook miss, call server hit", true, QStringLiteral("DL1ABC"),
            { false, false, true }, { wolke, qrz, hg }, 1, QStringLiteral("RU-Vaduv [HG]"),
            QStringLiteral("HG Ort") },
        { "all miss", true, QStringLiteral("DL1ABC"), {}, { wolke, qrz, hg }, 1, QString(), QString() },
        { "without optimisation no cloud", false, QStringLiteral("DL1ABC"), { true, true, true }, { qrz }, 1,
            QStringLiteral("qrz.com:"), QStringLiteral("Qrz Name") },
        { "WRTC calls skip the cloud", true, QStringLiteral("WRTC26"), { true, false, true }, { qrz, hg }, 1,
            QStringLiteral("RU-Vaduv [HG]"), QStringLiteral("HG Ort") },
        { "slashed zero replaced", false, QStringLiteral("DL\u00D8ABC"), { false, true, false }, { qrz }, 1,
            QStringLiteral("qrz.com:"), QStringLiteral("Qrz Name") },
        { "three characters: nothing", true, QStringLiteral("DL1"), { true, true, true }, {}, 0, QString(),
            QString() },
        { "unusable characters: a miss without requests", true, QStringLiteral("DL1A?B=C"),
            { true, true, true }, {}, 1, QString(), QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        srv.anfragen.clear();
        antworten = c.antwort;
        ToSetups.getExtern()->Callbook().setoptimierung(c.optimierung);
        TWebCallFkt fkt;
        int n = 0;
        fkt.Abfrage(eWebCallDBQRZ, c.call, tagText(ToDates.TodayUTC()), QString(), false, zaehle(n));
        if (c.rueckrufe > 0) {
            EXPECT_TRUE(QTest::qWaitFor([&]() { return n > 0; }, 15000));
        }
        warteRuhe(fkt);
        EXPECT_EQ(n, c.rueckrufe);
        EXPECT_EQ(gefragt(), c.anfragen);
        EXPECT_EQ(fkt.LastResultAll[8], c.label);
        EXPECT_EQ(fkt.LastResultAll[1], c.text);
        if (!c.label.isEmpty()) {
            EXPECT_EQ(fkt.LastResultAll[0], ToStrings.EntferneStrichNull(c.call));
        }
    }
}

TEST_F(WebCallFktTest, StopSilencesTheLookup)
{
    srv.zurueckhalten = true;
    antworten = { true, true, true };
    TWebCallFkt fkt;
    int n = 0;
    fkt.Abfrage(eWebCallDBQRZ, QStringLiteral("DL1ABC"), QString(), QString(), false, zaehle(n));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return srv.wartend() == 1; }, 15000));
    fkt.StopAbfrage();
    srv.gibFrei();
    warteRuhe(fkt);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(gefragt(), QStringList { QStringLiteral("wolke") });
    EXPECT_EQ(fkt.LastResultAll, TCallDataArr {});
}

TEST_F(WebCallFktTest, AnOldCallsAnswerNeverShowsForANewOne)
{
    srv.zurueckhalten = true;
    antworten = { true, true, true };
    TWebCallFkt fkt;
    int alt = 0, neu = 0;
    fkt.Abfrage(eWebCallDBQRZ, QStringLiteral("DL1ABC"), QString(), QString(), false, zaehle(alt));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return srv.wartend() == 1; }, 15000));
    fkt.Abfrage(eWebCallDBQRZ, QStringLiteral("DL2XYZ"), QString(), QString(), false, zaehle(neu));
    EXPECT_TRUE(QTest::qWaitFor(
        [&]() {
            srv.gibFrei();
            return neu > 0;
        },
        15000));
    warteRuhe(fkt);
    EXPECT_EQ(alt, 0);
    EXPECT_EQ(neu, 1);
    EXPECT_NE(fkt.LastResultAll[0], u"DL1ABC");
    EXPECT_EQ(fkt.LastResultAll[0], u"DL2XYZ");
    // The old cloud answer arrived later and was parsed, but for the old call only.
    EXPECT_EQ(fkt.dbwebqrzdk()->LastResult[0], u"DL1ABC");
}

TEST_F(WebCallFktTest, OldVersionSettingNeverCopiesAStaleAnswer)
{
    ToSetups.getExtern()->Callbook().setalteversion(true);
    TWebCallFkt fkt;
    fkt.Abfrage(eWebCallDBQRZ, QStringLiteral("DL2XYZ"), QString(), QString(), false, {});
    fkt.StopAbfrage();
    fkt.Abfrage_stopped = false;
    ASSERT_NE(fkt.dbwebqrzcom(), nullptr);
    fkt.dbwebqrzcom()->ParseQRZcom(QStringLiteral("DL1ABC"), "<td class=\"csign\">x</td>\nALT\nLookups\n");
    EXPECT_EQ(fkt.LastResultAll, TCallDataArr {});
    fkt.dbwebqrzcom()->ParseQRZcom(QStringLiteral("DL2XYZ"), "<td class=\"csign\">x</td>\nNEU\nLookups\n");
    EXPECT_EQ(fkt.LastResultAll[1], u"Neu");
    warteRuhe(fkt);
}

// ---- browser pages ----

using FakeSeite = FakeWebbrowSeite;

class FakeRegulator : public TdbWebbase
{
public:
    QList<TWebDBBrowRec> gesehen;
    void WebBrowFkt(const TWebDBBrowRec& t) override { gesehen << t; }
};

TEST_F(WebCallFktTest, BrowserPagesGoToTheSourceOfTheirStep)
{
    setzeLogin(QStringLiteral("panel-user"), QStringLiteral("panel-pw"));
    TWebCallFkt fkt;
    auto regulator = std::make_unique<FakeRegulator>();
    FakeRegulator* reg = regulator.get();
    fkt.setRegulatorQuelle(std::move(regulator));

    struct Case
    {
        const char* name;
        enumWebbrowclick schritt;
        bool istqrz;
        int regulatorRufe;
        QStringList skripte;
    };
    const Case cases[] = {
        { "nothing pending on a web callbook page", WBC_NONE, true, 0, { QStringLiteral("alle") } },
        { "nothing pending elsewhere", WBC_NONE, false, 0, {} },
        { "regulator search page", WBC_BNETZA_LOGIN, false, 1, {} },
        { "regulator result page", WBC_BNETZA_LOGGED, false, 1, {} },
        { "web callbook login", WBC_QRZ_LOGIN, true, 0, { QStringLiteral("alle") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reg->gesehen.clear();
        FakeSeite seite;
        seite.webbrowclick = c.schritt;
        seite.istqrzcom = c.istqrz;
        TWebDBBrowRec rec;
        rec.webbrow = &seite;
        rec.call = QStringLiteral("DL\u00D8ABC");
        rec.qrzcom_user = QStringLiteral("eigener");
        fkt.CheckBrowclick(rec);
        EXPECT_EQ(seite.skripte, c.skripte);
        ASSERT_EQ(reg->gesehen.size(), c.regulatorRufe);
        if (c.regulatorRufe) {
            EXPECT_EQ(reg->gesehen.first().call, u"DL0ABC");
            EXPECT_EQ(reg->gesehen.first().qrzcom_user, u"eigener");
            EXPECT_EQ(reg->gesehen.first().qrzcom_pw, u"panel-pw");
        }
    }
    fkt.CheckBrowclick(TWebDBBrowRec {});
}

// ---- the login is a secret ----

TEST_F(WebCallFktTest, TheLoginLeavesNoTraceWithEveryProtocolOn)
{
    calltest::TestZertifikat zert(temp.path());
    if (!zert.bereit())
        GTEST_SKIP() << "no openssl program or TLS backend to make a test certificate";
    CallTestServer tls(&zert);
    ASSERT_TRUE(tls.laeuft());
    zeigeAuf(tls);
    setzeHttps(true);
    const QString marke = QStringLiteral("Marke-7x3Q-Geheim");
    setzeLogin(QStringLiteral("dl1abc"), marke);
    tls.handler = [](const CallAnfrage& a) {
        if (a.methode == "POST")
            return CallAntwort { 200, "ok", "Set-Cookie: s=1; Path=/\r\n" };
        if (a.pfad().startsWith("/db/") && a.kopf.value("cookie").contains("s=1"))
            return CallAntwort { 200, "<html>\n<td class=\"csign\">x</td>\nHANS\nLookups\n", {} };
        if (a.pfad().startsWith("/db/"))
            return CallAntwort { 200, "<html>\nPlease Login to Continue\n", {} };
        return CallAntwort { 200, "", {} };
    };

    // Every protocol switch on: web protocol, debug log, trace monitor, protocol log.
    const QString altOrdner = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    webtest::WebTestBasis::schreibe(temp.path() + QStringLiteral("/mvprotokoll.dat"), "");
    TProtSS::neuerLauf();
    Protokoll(QStringLiteral("Start"));
    WebSS.setWebProtokoll(true);
    RecordingTraceMonitor spur;
    BaseHooks::ScopedTraceMonitor spurHook(&spur);
    ToSetups.getExtern()->Callbook().setoptimierung(true);

    TWebCallFkt fkt;
    int n = 0;
    fkt.Abfrage(eWebCallDBQRZ, QStringLiteral("DL1ABC"), QString(), QString(), false, zaehle(n));
    EXPECT_TRUE(QTest::qWaitFor([&]() { return n == 1; }, 20000));
    warteRuhe(fkt);
    WebSS.setWebProtokoll(false);
    QDir::setCurrent(altOrdner);
    TProtSS::neuerLauf();

    EXPECT_EQ(fkt.LastResultAll[1], u"Hans");
    bool gepostet = false;
    for (const CallAnfrage& a : tls.anfragen)
        gepostet = gepostet || (a.methode == "POST" && a.body.contains(marke.toUtf8()));
    EXPECT_TRUE(gepostet) << "the login must reach the server for this test to mean anything";
    EXPECT_FALSE(spur.lines.isEmpty());
    for (const QString& z : std::as_const(spur.lines))
        EXPECT_FALSE(z.contains(marke)) << z.toStdString();
    for (const auto& s : dienst.shown)
        EXPECT_FALSE((s.caption + s.ueberschrift + s.text).contains(marke));
    int dateien = 0;
    QDirIterator it(temp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        if (datei.endsWith(QStringLiteral(".pem")))
            continue;
        ++dateien;
        EXPECT_FALSE(webtest::WebTestBasis::lies(datei).contains(marke.toUtf8())) << datei.toStdString();
    }
    EXPECT_TRUE(QFile::exists(temp.path() + QStringLiteral("/rs232Protokoll.TXT")));
    EXPECT_TRUE(QFile::exists(temp.path() + QStringLiteral("/resp.txt")));
    EXPECT_GE(dateien, 2);
}

} // namespace
