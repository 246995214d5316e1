// The lookup chain of a web source: one callback per lookup, a miss instead of stale data, the
// stop mark, the download pool and the QSL-route normaliser.
#include "WebTestHilfe.h"
#include "web/TAsync.h"
#include "web/TMultipartFormData.h"
#include "web/TdbWebbase.h"

#include <QFileInfo>
#include <sys/stat.h>

namespace {

// A source whose request steps the test writes.
class TestQuelle : public TdbWebbase
{
public:
    using Schritt = std::function<bool(int nr, QString& url, TMultipartFormData& data, QStringList& ts,
        bool& post, bool& weiter, int& timeout)>;
    Schritt schritt;
    int parses = 0;
    QList<int> gerufen;

    TestQuelle()
    {
        Kuerzel = QStringLiteral("Test");
        ewebcalldb = eWebCallDBQRZ;
    }
    bool AbfrageCallURL1(
        QString& u, TMultipartFormData& d, QStringList& t, bool& p, bool& w, int& to) override
    {
        return rufe(1, u, d, t, p, w, to);
    }
    bool AbfrageCallURL2(
        QString& u, TMultipartFormData& d, QStringList& t, bool& p, bool& w, int& to) override
    {
        return rufe(2, u, d, t, p, w, to);
    }
    bool AbfrageCallURL3(
        QString& u, TMultipartFormData& d, QStringList& t, bool& p, bool& w, int& to) override
    {
        return rufe(3, u, d, t, p, w, to);
    }
    void AbfrageCallParse() override
    {
        ++parses;
        LastResult[0] = AbfrageCall_call.toUpper();
        LastResult[1] = QString::fromUtf8(responseAbfrageCall);
        // Like the web callbook's parser: a page without data (no such call, login refused)
        // still names the call, but is marked as no hit.
        LastResult[26] = responseAbfrageCall.startsWith("kein") ? QStringLiteral("0") : QStringLiteral("1");
    }

private:
    bool rufe(int nr, QString& u, TMultipartFormData& d, QStringList& t, bool& p, bool& w, int& to)
    {
        gerufen << nr;
        return schritt && schritt(nr, u, d, t, p, w, to);
    }
};

class WebbaseTest : public webtest::WebTestBasis
{
protected:
    TestQuelle quelle;
    QList<enumWebCallextern> rueckrufe;
    TdbwebCall_AbfrageFertigProc fertig()
    {
        return [this](enumWebCallextern e) { rueckrufe << e; };
    }
    // Step 1 GETs pfad1; when pfad2 is given step 2 POSTs to it.
    void zweiSchritte(const QString& pfad1, const QString& pfad2 = {})
    {
        quelle.schritt = [this, pfad1, pfad2](int nr, QString& url, TMultipartFormData&, QStringList& ts,
                             bool& post, bool& weiter, int& timeout) {
            timeout = 3000;
            if (nr == 1) {
                url = server.url(pfad1);
                post = false;
                weiter = !pfad2.isEmpty();
                return true;
            }
            url = server.url(pfad2);
            post = true;
            ts << QStringLiteral("call=") + quelle.AbfrageCall_call;
            return nr == 2;
        };
    }
    void warte(int n = 1)
    {
        EXPECT_TRUE(QTest::qWaitFor([&]() { return rueckrufe.size() >= n; }, 10000));
        QTest::qWait(50);
    }
};

TEST_F(WebbaseTest, TwoStepsEndInParserAndOneCallback)
{
    zweiSchritte(QStringLiteral("/ok"), QStringLiteral("/post"));
    ASSERT_TRUE(quelle.AbfrageCall(QStringLiteral("dl1abc"), fertig()));
    EXPECT_TRUE(rueckrufe.isEmpty());
    warte();
    EXPECT_EQ(rueckrufe, (QList<enumWebCallextern> { eWebCallDBQRZ }));
    EXPECT_EQ(quelle.gerufen, (QList<int> { 1, 2 }));
    EXPECT_EQ(quelle.parses, 1);
    EXPECT_EQ(quelle.LastResult[0], QStringLiteral("DL1ABC"));
    EXPECT_EQ(quelle.LastResult[1], QStringLiteral("erhalten:call=dl1abc"));
}

TEST_F(WebbaseTest, StepOneWithoutFollowerEndsAfterTheFirstTransfer)
{
    zweiSchritte(QStringLiteral("/ok"));
    quelle.AbfrageCall(QStringLiteral("DL1ABC"), fertig());
    warte();
    EXPECT_EQ(quelle.gerufen, (QList<int> { 1 }));
    EXPECT_EQ(quelle.LastResult[1], QStringLiteral("Hallo Welt"));
}

TEST_F(WebbaseTest, ADecliningStepIsAMissNotTheLastAnswer)
{
    zweiSchritte(QStringLiteral("/ok"));
    quelle.AbfrageCall(QStringLiteral("DL1ABC"), fertig());
    warte();
    ASSERT_EQ(quelle.LastResult[0], QStringLiteral("DL1ABC"));
    const int anfragen = server.anfragen.size();

    quelle.schritt
        = [](int, QString&, TMultipartFormData&, QStringList&, bool&, bool&, int&) { return false; };
    rueckrufe.clear();
    quelle.AbfrageCall(QStringLiteral("DL2XYZ"), fertig());
    // The callback came inside the call.
    EXPECT_EQ(rueckrufe.size(), 1);
    QTest::qWait(50);
    EXPECT_EQ(rueckrufe.size(), 1);
    EXPECT_EQ(quelle.parses, 1);
    for (const QString& feld : quelle.LastResult)
        EXPECT_TRUE(feld.isEmpty());
    EXPECT_EQ(server.anfragen.size(), anfragen);
}

TEST_F(WebbaseTest, AFailedTransferIsAMiss)
{
    for (const char* p : { "/404", "/kurz" }) {
        SCOPED_TRACE(p);
        rueckrufe.clear();
        quelle.LastResult[0] = QStringLiteral("ALT");
        zweiSchritte(QString::fromLatin1(p));
        quelle.AbfrageCall(QStringLiteral("DL3AAA"), fertig());
        warte();
        EXPECT_EQ(rueckrufe.size(), 1);
        EXPECT_EQ(quelle.parses, 0);
        EXPECT_TRUE(quelle.LastResult[0].isEmpty());
    }
}

TEST_F(WebbaseTest, ABusySourceAnswersTheSecondLookupAsAMiss)
{
    zweiSchritte(QStringLiteral("/stueckweise"));
    QList<QString> erster;
    quelle.AbfrageCall(QStringLiteral("DL1ABC"), [&](enumWebCallextern) { erster << quelle.LastResult[0]; });
    QList<QString> zweiter;
    quelle.AbfrageCall(QStringLiteral("DL2XYZ"), [&](enumWebCallextern) { zweiter << quelle.LastResult[0]; });
    ASSERT_EQ(zweiter.size(), 1);
    EXPECT_TRUE(zweiter[0].isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&]() { return erster.size() == 1; }, 10000));
    QTest::qWait(50);
    // The running lookup kept its own call and callback.
    EXPECT_EQ(erster, (QList<QString> { QStringLiteral("DL1ABC") }));
    EXPECT_EQ(zweiter.size(), 1);
    EXPECT_EQ(server.anzahl("/stueckweise"), 1);
}

TEST_F(WebbaseTest, OnlyAHitIsKeptForTheSameCall)
{
    struct Case
    {
        const char* name;
        QByteArray erste; // the first answer; the second is always a hit
        int parses; // after both lookups
        QString ergebnis;
    };
    const Case cases[] = {
        { "a hit is not asked again", "Hallo Welt", 1, QStringLiteral("Hallo Welt") },
        { "a miss is asked again", "kein Treffer", 2, QStringLiteral("neu") },
        { "a refused login is asked again", "kein Login", 2, QStringLiteral("neu") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quelle.LastResult = {};
        quelle.parses = 0;
        rueckrufe.clear();
        server.inhalte["/ok"] = c.erste;
        zweiSchritte(QStringLiteral("/ok"));
        quelle.AbfrageCall(QStringLiteral("DL1ABC"), fertig());
        warte();
        server.inhalte["/ok"] = "neu";
        quelle.AbfrageCall(QStringLiteral("dl1abc"), fertig());
        warte(2);
        EXPECT_EQ(rueckrufe.size(), 2);
        EXPECT_EQ(quelle.parses, c.parses);
        EXPECT_EQ(quelle.LastResult[1], c.ergebnis);
    }

    // A failed transfer leaves nothing to keep: the next request asks again.
    quelle.LastResult = {};
    quelle.parses = 0;
    rueckrufe.clear();
    zweiSchritte(QStringLiteral("/404"));
    quelle.AbfrageCall(QStringLiteral("DL2XYZ"), fertig());
    warte();
    zweiSchritte(QStringLiteral("/ok"));
    quelle.AbfrageCall(QStringLiteral("DL2XYZ"), fertig());
    warte(2);
    EXPECT_EQ(quelle.parses, 1);
    EXPECT_EQ(quelle.LastResult[1], QStringLiteral("neu"));
}

TEST_F(WebbaseTest, AStopBetweenStepsEndsSilently)
{
    zweiSchritte(QStringLiteral("/ok"), QStringLiteral("/post"));
    quelle.AbfrageCall(QStringLiteral("DL1ABC"), fertig());
    quelle.StopAbfrageCall();
    EXPECT_TRUE(QTest::qWaitFor([&]() { return quelle.Async_AbfrageCall()->async_frei; }, 10000));
    QTest::qWait(50);
    EXPECT_TRUE(rueckrufe.isEmpty());
    EXPECT_EQ(quelle.gerufen, (QList<int> { 1 }));
    EXPECT_EQ(quelle.parses, 0);
    // A new lookup after the reset runs normally.
    quelle.ResetAbfrageCall();
    quelle.AbfrageCall(QStringLiteral("DL2XYZ"), fertig());
    warte();
    EXPECT_EQ(rueckrufe.size(), 1);
}

TEST_F(WebbaseTest, TheAnswerIsKeptReadableByTheUserOnly)
{
    zweiSchritte(QStringLiteral("/ok"));
    quelle.AbfrageCall(QStringLiteral("DL1ABC"), fertig());
    warte();
    const QString resp = pfad(TdbWebbase::RespDateiName());
    EXPECT_EQ(lies(resp), QByteArray("Hallo Welt"));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(resp).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(WebbaseTest, DownloadPoolSlotsAreSharedByKind)
{
    const QString a = pfad(QStringLiteral("a.txt"));
    const QString b = pfad(QStringLiteral("b.txt"));
    const QString c = pfad(QStringLiteral("c.txt"));
    int fertigA = 0, fertigB = 0, fertigC = 0;
    ASSERT_TRUE(quelle.GetDateiAsynchron(
        server.url(QStringLiteral("/stueckweise")), a, [&]() { ++fertigA; }, eAsyncNrStartInfo, 5000));
    // Same slot 1: refused, its callback never comes.
    EXPECT_FALSE(quelle.GetDateiAsynchron(
        server.url(QStringLiteral("/ok")), b, [&]() { ++fertigB; }, eAsyncNrEQSLMember, 5000));
    // Slot 5 runs beside it.
    ASSERT_TRUE(quelle.GetDateiAsynchron(
        server.url(QStringLiteral("/ok")), c, [&]() { ++fertigC; }, eAsyncNrDKVersion, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&]() { return fertigA == 1 && fertigC == 1; }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(fertigA, 1);
    EXPECT_EQ(fertigB, 0);
    EXPECT_EQ(fertigC, 1);
    EXPECT_EQ(QFileInfo(a).size(), 5000);
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(lies(c), QByteArray("Hallo Welt"));
}

TEST(WebbasePool, KindsChooseSlots)
{
    struct Case
    {
        enumAsyncNr art;
        int slot;
    };
    const Case faelle[] = {
        { eAsyncNrLotWMember, 2 },
        { eAsyncNrUpdateInfo, 2 },
        { eAsyncNrFotos, 2 },
        { eAsyncNrSatCelestrak, 2 },
        { eAsyncNrFreq, 3 },
        { eAsyncNrSatInfos, 4 },
        { eAsyncNrDKVersion, 5 },
        { eAsyncNrEQSLMember, 1 },
        { eAsyncNrStartInfo, 1 },
        { eAsyncNrSendeCallHG, 1 },
        { eAsyncNrImport, 1 },
        { eAsyncNrSatAmsat, 1 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(int(c.art));
        EXPECT_EQ(TdbWebbase::PoolSlot(c.art), c.slot);
    }
}

TEST(WebbaseQsl, RouteTextsAreNormalised)
{
    struct Case
    {
        const char* ein;
        const char* aus;
    };
    const Case faelle[] = {
        { "QSL VIA BUREAU OR DIRECT", "QSL via Büro, Direkt" },
        { "VIA EQSL OR LOTW", "via eQSL, LotW" },
        { "DIRECT,NO BUREAU", "Direkt,kein Büro" },
        { "LOTW / CLUB LOG / HRDLOG", "LotW, ClubLog, HRD" },
        { "E-QSL ONLY", "eQSL ONLY" },
        { "VIA QRZ.COM AND EQSL.CC", "via Qrz, eQSL" },
        { "B?RO", "Büro" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.ein);
        EXPECT_EQ(TdbWebbase::QSLInfoErsetze(QString::fromUtf8(c.ein)), QString::fromUtf8(c.aus));
    }
}

} // namespace
