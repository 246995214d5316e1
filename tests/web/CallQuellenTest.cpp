// The three lookup sources: the call cloud's date rule and answer lines, the call server's
// answer lines and scheme, the web callbook's page reader and its one- or three-step lookup.
#include "CallTestHilfe.h"
#include "web/TdbwebDKCallCloud.h"
#include "web/TdbwebDKCallHG.h"
#include "web/TdbwebQRZcom.h"

#include <random>

namespace {

using calltest::CallAnfrage;
using calltest::CallAntwort;
using calltest::CallTestServer;

// Collects the completion callbacks of the sources, so a test can wait for a lookup and then check
// which source reported and how often.
class CallQuellenTest : public calltest::CallTestBasis
{
protected:
    QList<enumWebCallextern> rueckrufe;
    // The callback captures this, so the fixture has to be alive when a lookup reports.
    TdbwebCall_AbfrageFertigProc merke()
    {
        return [this](enumWebCallextern e) { rueckrufe << e; };
    }
    // Runs the event loop until at least n callbacks are in the list, or gives up after 15 seconds
    // and returns false. It counts from the last clear of the list, so a test that waits
    // repeatedly has to clear it in between.
    bool warteRueckruf(int n = 1)
    {
        return QTest::qWaitFor([&]() { return rueckrufe.size() >= n; }, 15000);
    }
};

// Dates are plain day numbers here, so no clock is needed: the rule receives the QSO date, the
// entry's date and today.
TEST(CallCloudDatum, RuleAtItsEdges)
{
    struct Case
    {
        int32_t qso;
        int32_t eintrag;
        bool passt;
    };
    const int32_t heute = 100000;
    // For a QSO of today an entry may be 60 days old but not 61, and one without a date does not
    // count. A QSO 30 or 60 days back accepts much older entries, such as one 400 days before the
    // QSO. From 61 days back the entry must not be older than the QSO: one day earlier fails,
    // while the same day or later passes.
    const Case cases[] = {
        { heute, heute - 60, true },
        { heute, heute - 61, false },
        { heute, TToDates::NoDate, false },
        { heute - 30, heute - 430, true },
        { heute - 60, heute - 400, true },
        { heute - 61, heute - 62, false },
        { heute - 100, heute - 101, false },
        { heute - 100, heute - 100, true },
        { heute - 100, heute + 5, true },
    };
    for (const Case& c : cases) {
        // Shows both dates relative to today, for example "-61 / -62", which is easier to match
        // with the table than the raw day numbers.
        SCOPED_TRACE(testing::Message() << c.qso - heute << " / " << c.eintrag - heute);
        EXPECT_EQ(TdbwebDKCallCloud::DatumPasst(c.qso, c.eintrag, heute), c.passt);
    }
}

TEST_F(CallQuellenTest, CloudAnswerLinesBecomeFields)
{
    // The clock is fixed before today is read, so the dates built here and the parser's own idea
    // of today cannot fall on different sides of midnight.
    festeUhr();
    const int32_t heute = ToDates.TodayUTC();
    TdbwebDKCallCloud wolke(eWebCallDBQRZDK);
    // The answer has no labels; a line's position alone decides its field. The blank lines must
    // therefore count as empty values, or "14" and "28" would move up into the wrong fields.
    const QByteArray antwort = "dl1abc\n" + tagText(heute - 10).toLatin1()
        + "\nname\nqth\nJO31AB\nnrw\n\nherkunft\nmusterweg 1, 12345 stadt\nvia buro\nEU-001\n\n14\n28\n";
    wolke.ParseDKCloud(QStringLiteral("DL1ABC"), tagText(heute), antwort, eWebCallDBQRZDK);
    const TCallDataArr& r = wolke.LastResult;
    EXPECT_EQ(r[0], u"DL1ABC");
    EXPECT_EQ(r[25], u"JO31AB");
    EXPECT_EQ(r[5], u"Nrw");
    EXPECT_EQ(r[12], u"");
    // Only the first letter is raised; "stadt" later in the same line stays as sent.
    EXPECT_EQ(r[1], u"Musterweg 1, 12345 stadt");
    EXPECT_EQ(r[17], u"via Büro");
    EXPECT_EQ(r[7], u"EU-001");
    EXPECT_EQ(r[31], u"14");
    EXPECT_EQ(r[32], u"28");
    EXPECT_EQ(r[8], u"DK und qrz.com");
    EXPECT_EQ(r[26], u"1");

    struct Case
    {
        const char* name;
        // The raw answer as it would come from the server, before decoding and splitting into
        // lines.
        QByteArray antwort;
        QString qsodatum;
        bool gefunden;
    };
    // A short answer is still a hit if call and date fit. An entry without a date fails for a QSO
    // of today, and an empty QSO date counts as today, so an entry 61 days old misses just as in
    // the date table.
    const Case cases[] = {
        { "only call and date", "DL1ABC\n" + tagText(heute).toLatin1(), tagText(heute), true },
        { "only the call: no date, entry too old for today", "DL1ABC", tagText(heute), false },
        { "empty QSO date is today", "DL1ABC\n" + tagText(heute - 61).toLatin1(), QString(), false },
        { "other call", "DL1ABD\n" + tagText(heute).toLatin1(), tagText(heute), false },
        { "empty answer", "", tagText(heute), false },
        { "error page", "<html>Fehler</html>", tagText(heute), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same object is used throughout and still holds the full hit from above. The
        // comparison with an empty array thus proves that a miss clears the old fields.
        wolke.ParseDKCloud(QStringLiteral("DL1ABC"), c.qsodatum, c.antwort, eWebCallDBQRZDK);
        EXPECT_EQ(wolke.LastResult[26], c.gefunden ? u"1" : u"");
        if (!c.gefunden) {
            EXPECT_EQ(wolke.LastResult, TCallDataArr {});
        }
    }
}

TEST_F(CallQuellenTest, CloudRequestCarriesCallDateAndOrigin)
{
    festeUhr();
    CallTestServer srv;
    ASSERT_TRUE(srv.laeuft());
    zeigeAuf(srv);
    // Echoes the call and date of the request. The lookup becomes a hit only if both were sent,
    // which ties the request to the parsed result.
    srv.handler = [](const CallAnfrage& a) {
        return CallAntwort { 200,
            a.wert(QStringLiteral("Call")).toUtf8() + "\n" + a.wert(QStringLiteral("Datum")).toUtf8(), {} };
    };
    TdbwebDKCallCloud wolke(eWebCallDBQRZDK);
    // No QSO date is given, so the request has to carry today's date in its place.
    wolke.AbfrageCall(QStringLiteral("DL1ABC"), QString(), merke());
    ASSERT_TRUE(warteRueckruf());
    // An assertion and not an expectation, because first() on an empty list is invalid.
    ASSERT_EQ(srv.anfragen.size(), 1);
    const CallAnfrage& a = srv.anfragen.first();
    EXPECT_EQ(a.pfad(), "/mylog/getCallCloud.htm");
    EXPECT_EQ(a.wert(QStringLiteral("Call")), u"DL1ABC");
    EXPECT_EQ(a.wert(QStringLiteral("Datum")), tagText(ToDates.TodayUTC()));
    EXPECT_EQ(a.wert(QStringLiteral("VonWo")), u"qrz.com:");
    EXPECT_EQ(wolke.LastResult[26], u"1");
    // One callback, carrying the identifier that the source was constructed with.
    EXPECT_EQ(rueckrufe, QList<enumWebCallextern> { eWebCallDBQRZDK });
}

// A call becomes part of a path or query, so characters with a meaning there must stop the lookup
// before it is sent. Such a call is a miss, but it still reports completion; otherwise the caller
// would wait forever.
TEST_F(CallQuellenTest, CallsThatCannotGoIntoAnAddressAreMissesWithoutRequest)
{
    CallTestServer srv;
    zeigeAuf(srv);
    srv.handler = [](const CallAnfrage&) { return CallAntwort { 200, "DL1ABC", {} }; };
    TdbwebDKCallCloud wolke(eWebCallDBQRZDK);
    TdbwebDKCallHG hg;
    TdbwebQRZcom qrz;
    // A query separator, a blank, a path with a question mark, a letter outside ASCII and a
    // percent escape.
    for (const char* call : { "DL1ABC&Datum=x", "DL1 ABC", "DL1ABC/../x?", "DL1ÄBC", "DL1ABC%2F" }) {
        SCOPED_TRACE(call);
        // Cleared per call, so the wait for three callbacks means one from each source for this
        // call.
        rueckrufe.clear();
        const QString c = QString::fromUtf8(call);
        wolke.AbfrageCall(c, QString(), merke());
        hg.AbfrageCall(c, QString(), merke());
        qrz.AbfrageCall(c, merke());
        ASSERT_TRUE(warteRueckruf(3));
        EXPECT_EQ(wolke.LastResult, TCallDataArr {});
        EXPECT_EQ(hg.LastResult, TCallDataArr {});
        EXPECT_EQ(qrz.LastResult, TCallDataArr {});
    }
    EXPECT_TRUE(srv.anfragen.isEmpty());
    // The check must not be too strict either: small letters and the slash of a suffix such as
    // "/p" are allowed.
    EXPECT_TRUE(TdbWebbase::CallErlaubt(QStringLiteral("dl1abc/p")));
}

TEST_F(CallQuellenTest, CallServerAnswerLinesAndScheme)
{
    TdbwebDKCallHG hg;
    // Line ends are mixed on purpose: the "\r" after the call must not end up in the comparison.
    // The text is decoded as UTF-8, and the surplus last line does not disturb the seven fields
    // before it.
    hg.Parse(QStringLiteral("DL1ABC"), "dl1abc\r\nJO31AB\nMüller\nStadt\nEU-001\nR01\n01.02.2026\nmehr");
    const TCallDataArr& r = hg.LastResult;
    EXPECT_EQ(r[0], u"DL1ABC");
    EXPECT_EQ(r[25], u"JO31AB");
    EXPECT_EQ(r[2], u"Müller");
    EXPECT_EQ(r[1], u"Stadt");
    EXPECT_EQ(r[7], u"EU-001");
    EXPECT_EQ(r[29], u"R01");
    EXPECT_EQ(r[30], u"01.02.2026");
    EXPECT_EQ(r[8], u"RU-Vaduv [HG]");
    EXPECT_EQ(r[26], u"1");

    // The call alone is a hit. The empty fields checked below also show that nothing from the
    // previous answer is left.
    hg.Parse(QStringLiteral("DL1ABC"), "DL1ABC");
    EXPECT_EQ(hg.LastResult[26], u"1");
    EXPECT_EQ(hg.LastResult[8], u"RU-Vaduv [HG]");
    EXPECT_TRUE(hg.LastResult[1].isEmpty() && hg.LastResult[25].isEmpty() && hg.LastResult[30].isEmpty());

    // An empty answer is a miss and clears even the source label in field 8.
    hg.Parse(QStringLiteral("DL1ABC"), "");
    EXPECT_EQ(hg.LastResult, TCallDataArr {});

    ToSetups.setDomains(QStringLiteral("https://sicher.example"), QStringLiteral("http://offen.example"));
    // Set by hand because AnfrageUrl() builds the address from this member; no request is sent
    // here.
    hg.AbfrageCall_call = QStringLiteral("DL1ABC");
    setzeHttps(true);
    EXPECT_EQ(hg.AnfrageUrl().toString(), u"https://sicher.example/mylog/getCallHG.htm?Call=DL1ABC");
    setzeHttps(false);
    EXPECT_EQ(hg.AnfrageUrl().scheme(), u"http");
}

// ---- web callbook page reader ----

TEST(QrzNameGrossKlein, Table)
{
    struct Case
    {
        const char* ein;
        const char* aus;
    };
    // Blank, hyphen and comma begin a new word, and outer blanks are removed. Letters such as Ü,
    // Å, Æ and É must follow the same rule as ASCII. In "A-B-" the single letter between two
    // hyphens becomes small.
    const Case cases[] = {
        { "DR. JOHN SMITH-MILLER, NEW YORK", "Dr. John Smith-Miller, New York" },
        { "MÜLLER-LÜDENSCHEID", "Müller-Lüdenscheid" },
        { "ÖZ ÜNAL", "Öz Ünal" },
        { "ÅSA ÆRØ,ÉMILE", "Åsa Ærø,Émile" },
        { "", "" },
        { "  JOHN  ", "John" },
        { ",HANS", ",Hans" },
        { "HANS,", "Hans," },
        { "A-B-", "A-b-" },
        { "12345 STADT", "12345 Stadt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ein);
        EXPECT_EQ(TdbwebQRZcom::NameGrossKlein(QString::fromUtf8(c.ein)), QString::fromUtf8(c.aus));
    }
}

// The bytes C3 9C are the UTF-8 form of Ü. A lone DC followed by "L" is not valid UTF-8, so that
// text must be taken as already correct and returned unchanged.
TEST(QrzRegeln, UtfRepairAndRoleNotes)
{
    // UTF-8 bytes read as 8-bit characters come back decoded; Latin-1 and plain text stay.
    EXPECT_EQ(TdbwebQRZcom::Utf8Repariert(QString::fromLatin1("M\xC3\x9CLLER")), u"MÜLLER");
    EXPECT_EQ(
        TdbwebQRZcom::Utf8Repariert(QString::fromLatin1("M\xDCLLER")), QString::fromLatin1("M\xDCLLER"));
    EXPECT_EQ(TdbwebQRZcom::Utf8Repariert(QStringLiteral("PLAIN")), u"PLAIN");
    // The note is found in either letter case and cut including its colon; the blank after it
    // stays, which is why the result begins with one.
    EXPECT_EQ(TdbwebQRZcom::OhneRollenhinweis(QStringLiteral("Primary Only For: Hans")), u" Hans");
    // Text before the note goes too, as do repeated "silent key" notes and the separators left
    // between them.
    EXPECT_EQ(TdbwebQRZcom::OhneRollenhinweis(
                  QStringLiteral("x primary only for:, ,silent key ,silent key,, , ,Rest")),
        u"Rest");
    EXPECT_EQ(TdbwebQRZcom::OhneRollenhinweis(QStringLiteral("Hans")), u"Hans");
}

// A page in the line-by-line layout, with obstacles around the wanted values: a line hidden by its
// style class, a CDATA section, a link inside the address, the call repeated before the town, a
// label that occurs twice and a hidden table row.
QByteArray mehrzeilenSeite()
{
    return QByteArray("<html><style>.x{display:none;}</style>\n"
                      "<td class=\"csign\">DL1ABC</td>\n"
                      "<p class=\"x\">DECOY NAME</p>\n"
                      "HANS M\xC3\x9CLLER\n"
                      "<![CDATA[\n"
                      "GEHEIM\n"
                      "]]>\n"
                      "<a href=\"https://karte.example\">Google Earth</a>\n"
                      "MUSTERWEG 1\n"
                      "dl1abc, 12345 STADT\n"
                      "Lookups: 123\n"
                      "NICHT MEHR\n"
                      "<tr><td>Grid Square</td><td class=\"v\">jo31ab</td></tr>\n"
                      "<tr><td>CQ Zone</td><td>13</td></tr>\n"
                      "<tr><td>CQ Zone</td><td>14</td></tr>\n"
                      "<tr class=\"x\"><td>ITU Zone</td><td>99</td></tr>\n"
                      "<tr><td>QSL Info</td><td>via buro</td></tr>\n"
                      "<tr><td>US State</td><td>nrw</td></tr>\n");
}

// Covers both layouts, the one with a line per value and the one where the name block sits inside
// a script string, as well as pages that yield no name.
TEST(QrzSeite, PageKindsIntoFields)
{
    struct Case
    {
        const char* name;
        QByteArray seite;
        QString name1;
        bool gefunden;
    };
    // In the first row three lines remain and are joined with a comma and a blank; the call before
    // "12345 STADT" is dropped. The script layout joins its paragraphs with a bare comma and
    // leaves out the last one, "XYZ". The Latin-1 row has a byte that is not valid UTF-8 and must
    // still give "Müller".
    const Case cases[] = {
        { "multi-line page", mehrzeilenSeite(), QStringLiteral("Hans Müller, Musterweg 1, 12345 Stadt"),
            true },
        { "login notice in the name block",
            "<td class=\"csign\">DL1ABC</td>\nLogin is required for additional detail\nLookups\n", QString(),
            false },
        { "role note cut", "<td class=\"csign\">DL1ABC</td>\nPRIMARY ONLY FOR: HANS\nLookups\n",
            QStringLiteral(" Hans"), true },
        { "a link ends the name block", "<td class=\"csign\">DL1ABC</td>\nHANS\n<a href=\"x\">y</a>\nNACH\n",
            QStringLiteral("Hans"), true },
        { "Latin-1 stays", "<td class=\"csign\">x</td>\nM\xDCLLER\nMailing\n", QStringLiteral("Müller"),
            true },
        { "script page",
            "var a = 1;\nx = '<span class=\"csign\">DL1ABC</span><p>HANS M\xC3\x9CLLER</p><p>MUSTERWEG 1</p>"
            "<p>12345 STADT<p>XYZ style=\"y\"';\n<td>Grid Square</td><td>jo40</td>\n",
            QStringLiteral("Hans Müller,Musterweg 1,12345 Stadt"), true },
        { "no name at all", "<html>nothing here</html>\n<p>x</p>\n", QString(), false },
        { "empty page", "", QString(), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reader per row, so that no field can come from the row before.
        TdbwebQRZcom qrz;
        EXPECT_EQ(qrz.ParseQRZcom(QStringLiteral("dl1abc"), c.seite), c.gefunden);
        EXPECT_EQ(qrz.LastResult[1], c.name1);
        // A miss is "0" here, and call and source label are filled in all the same. The cloud and
        // call server sources instead leave the whole array empty on a miss.
        EXPECT_EQ(qrz.LastResult[26], c.gefunden ? u"1" : u"0");
        EXPECT_EQ(qrz.LastResult[0], u"DL1ABC");
        EXPECT_EQ(qrz.LastResult[8], u"qrz.com:");
    }

    TdbwebQRZcom qrz;
    qrz.ParseQRZcom(QStringLiteral("DL1ABC"), mehrzeilenSeite());
    const TCallDataArr& r = qrz.LastResult;
    EXPECT_EQ(r[25], u"JO31AB");
    EXPECT_EQ(r[31], u"14") << "a repeated label keeps the later value";
    EXPECT_EQ(r[32], u"") << "a hidden line gives nothing";
    EXPECT_EQ(r[17], u"via Büro");
    EXPECT_EQ(r[5], u"NRW");
    // Compared without regard to case, because the reader changes the letters: "DECOY" would
    // appear as "Decoy" in the result.
    EXPECT_FALSE(r[1].contains(QStringLiteral("Decoy"), Qt::CaseInsensitive));
    EXPECT_FALSE(r[1].contains(QStringLiteral("Geheim"), Qt::CaseInsensitive));

    // The name comes out of the script string, but the table after it must still be read. The
    // reader is reused, so JO40 also has to replace the JO31AB of the page before.
    qrz.ParseQRZcom(QStringLiteral("DL1ABC"),
        "var a;\nx = '<span class=\"csign\">DL1ABC</span><p>HANS</p><p>ORT<p>XYZ style';\n<td>Grid "
        "Square</td><td>jo40</td>\n");
    EXPECT_EQ(qrz.LastResult[25], u"JO40");
}

// Feeds damaged copies of all four answers to all three parsers, including those meant for another
// source. Finishing without a crash is the main result.
TEST(CallAntwortMutation, DamagedAnswersNeitherCrashNorHang)
{
    const QByteArray vorlagen[] = {
        mehrzeilenSeite(),
        "var a;\nx = '<span class=\"csign\">DL1ABC</span><p>HANS</p><p>ORT<p>XYZ style';\n<td>Grid "
        "Square</td><td>jo40</td>\n",
        "<td class=\"csign\">DL1ABC</td><p>HANS</p><span style=\"x\">",
        "DL1ABC\n01.06.2026\nname\nqth\nJO31AB\nnrw\nkreis\nher\nadresse\nvia "
        "buro\nEU-001\nbild\n14\n28\nmail\n",
    };
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 zufall(47);
    // Characters that carry structure in the answers, plus a zero byte, a UTF-8 lead byte without
    // its successor and FF, which does not occur in valid UTF-8.
    const char stoerer[] = { '<', '>', ';', ',', '\n', '\r', '"', '\'', '\0', char(0xC3), char(0xFF), ' ' };
    int laeufe = 0;
    for (const QByteArray& vorlage : vorlagen) {
        for (int i = 0; i < 120; ++i) {
            QByteArray b = vorlage;
            const int art = int(zufall() % 3);
            if (art == 0 && !b.isEmpty()) {
                // The new length lies between 0 and size - 1, so at least one byte is lost and the
                // answer may become empty.
                b.truncate(qsizetype(zufall() % quint32(b.size())));
            } else {
                // Two runs in three, on average, overwrite one to eight bytes; the length stays
                // the same, and a position may be hit twice.
                const int n = 1 + int(zufall() % 8);
                for (int k = 0; k < n && !b.isEmpty(); ++k)
                    b[qsizetype(zufall() % quint32(b.size()))] = stoerer[zufall() % sizeof(stoerer)];
            }
            TdbwebQRZcom qrz;
            qrz.ParseQRZcom(QStringLiteral("DL1ABC"), b);
            // The call comes from the request and not from the page, so it must survive whatever
            // damage the page has.
            EXPECT_EQ(qrz.LastResult[0], u"DL1ABC");
            TdbwebDKCallCloud wolke(eWebCallDBQRZDK);
            wolke.ParseDKCloud(QStringLiteral("DL1ABC"), QStringLiteral("01.06.2026"), b, eWebCallDBQRZDK);
            TdbwebDKCallHG hg;
            hg.Parse(QStringLiteral("DL1ABC"), b);
            ++laeufe;
        }
    }
    // Four templates with 120 runs each: proof that no template was skipped.
    EXPECT_EQ(laeufe, 480);
}

// ---- web callbook lookup over HTTP ----

QByteArray callSeite(const QByteArray& name)
{
    // The smallest page that gives a name: the line breaks put the name on a line of its own, and
    // "Lookups" ends the block.
    return "<html>\n<td class=\"csign\">DL1ABC</td>\n" + name + "\nLookups: 1\n";
}

TEST_F(CallQuellenTest, WebCallbookWithoutLoginTextIsOneGet)
{
    CallTestServer srv;
    zeigeAuf(srv);
    srv.handler = [](const CallAnfrage&) { return CallAntwort { 200, callSeite("HANS MUSTER"), {} }; };
    // A login is available here, so the single GET shows that it is used only when the page asks
    // for it.
    TQrzcomLogin::setQuelle([]() { return TQrzcomLogin { QStringLiteral("ich"), QStringLiteral("pw") }; });
    TdbwebQRZcom qrz;
    qrz.AbfrageCall(QStringLiteral("DL1ABC"), merke());
    ASSERT_TRUE(warteRueckruf());
    ASSERT_EQ(srv.anfragen.size(), 1);
    EXPECT_EQ(srv.anfragen.first().methode, "GET");
    EXPECT_EQ(srv.anfragen.first().pfad(), "/db/DL1ABC");
    EXPECT_EQ(qrz.LastResult[1], u"Hans Muster");
    EXPECT_EQ(qrz.LastResult[26], u"1");
}

// The full sequence of three requests: a GET that meets the login wall, a POST with the login, and
// a second GET with the cookie the POST returned.
TEST_F(CallQuellenTest, WebCallbookLogsInOverHttpsAndFetchesAgain)
{
    calltest::TestZertifikat zert(temp.path());
    if (!zert.bereit())
        GTEST_SKIP() << "no openssl program or TLS backend to make a test certificate";
    // The server is given the certificate's address, so the certificate is declared first and thus
    // destroyed after the server.
    CallTestServer srv(&zert);
    ASSERT_TRUE(srv.laeuft());
    zeigeAuf(srv);
    setzeHttps(true);
    // The password contains "&" and "=", which separate fields in a form body. Unless they are
    // encoded, the server would read a shorter password and an extra field.
    setzeLogin(QStringLiteral("dl1abc"), QStringLiteral("Pass&Wort=1"));
    // The call page is given out only with the session cookie, so a client that dropped the cookie
    // would meet the login wall again on its third request.
    srv.handler = [](const CallAnfrage& a) {
        if (a.methode == "POST")
            return CallAntwort { 200, "willkommen", "Set-Cookie: sitzung=42; Path=/\r\n" };
        if (a.kopf.value("cookie").contains("sitzung=42"))
            return CallAntwort { 200, callSeite("HANS MUSTER"), {} };
        return CallAntwort { 200, "<html>\nPlease Login to Continue\n<input type=\"password\">\n", {} };
    };
    TdbwebQRZcom qrz;
    qrz.AbfrageCall(QStringLiteral("DL1ABC"), merke());
    ASSERT_TRUE(warteRueckruf());
    ASSERT_EQ(srv.anfragen.size(), 3);
    EXPECT_EQ(srv.anfragen[0].methode, "GET");
    EXPECT_EQ(srv.anfragen[1].methode, "POST");
    EXPECT_EQ(srv.anfragen[1].pfad(), "/login");
    const QUrlQuery form(QString::fromLatin1(srv.anfragen[1].body));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded), u"Pass&Wort=1");
    EXPECT_EQ(form.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded), u"dl1abc");
    EXPECT_EQ(srv.anfragen[2].methode, "GET");
    EXPECT_TRUE(srv.anfragen[2].kopf.value("cookie").contains("sitzung=42"));
    EXPECT_EQ(qrz.LastResult[1], u"Hans Muster");
    EXPECT_EQ(dienst.fragen, 0) << "https needs no consent";
}

// The server has no certificate and so speaks plain http. Login data is set and the page asks for
// it, yet the lookup must stop after the first GET.
TEST_F(CallQuellenTest, WebCallbookNeverPostsTheLoginWithoutHttps)
{
    CallTestServer srv;
    zeigeAuf(srv);
    setzeLogin(QStringLiteral("dl1abc"), QStringLiteral("geheim"));
    srv.handler = [](const CallAnfrage&) {
        return CallAntwort { 200,
            "<td class=\"csign\">x</td>\nLogin is required for additional detail\nLookups\n", {} };
    };
    TdbwebQRZcom qrz;
    qrz.AbfrageCall(QStringLiteral("DL1ABC"), merke());
    // The callback must come here too: a login that is held back ends the lookup as a miss.
    ASSERT_TRUE(warteRueckruf());
    ASSERT_EQ(srv.anfragen.size(), 1);
    EXPECT_EQ(srv.anfragen.first().methode, "GET");
    EXPECT_EQ(qrz.LastResult[26], u"0");
    EXPECT_TRUE(qrz.LastResult[1].isEmpty());
}

} // namespace
