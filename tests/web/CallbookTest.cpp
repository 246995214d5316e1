// The callbook CD lookup: the reader program started without a shell, with the call and the CD
// folder as they are; its answer file read into the result; no answer is a miss; the wait is
// bounded by elapsed time alone and keeps the event loop running.
#include "WebTestHilfe.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "web/TWebCallFkt.h"
#include "web/Tcallbookss.h"

#include <QFile>
#include <QTimer>

namespace {

// Runs the callbook lookup against small shell scripts that play the reader program. A test writes
// its script with leser(), starts a lookup through CallbookSS or through TWebCallFkt above it, and
// compares the return code and the field array with what the script printed. Callbook settings,
// wait limit, clock and XDG_CONFIG_HOME outlive a single test, so SetUp gives them known values
// where a test depends on them and TearDown puts them back.
class CallbookTest : public webtest::WebTestBasis
{
protected:
    void SetUp() override
    {
        webtest::WebTestBasis::SetUp();
        m_altXdg = qgetenv("XDG_CONFIG_HOME");
        // Code that finds its configuration folder through this variable lands in the test's temp
        // folder instead of the user's own.
        qputenv("XDG_CONFIG_HOME", (temp.path() + QStringLiteral("/config")).toUtf8());
        m_altCallbook = ToSetups.getExtern()->Callbook();
        // The name is built to betray a shell: unquoted, the semicolon would start "touch BOESE",
        // and even inside double quotes $(...) would create BOESE2. It already ends in a
        // separator, so the reader should receive it unchanged.
        cd = temp.path() + QStringLiteral("/CD Ordner; touch BOESE $(touch BOESE2)/");
        QDir().mkpath(cd);
        ToSetups.getExtern()->Callbook().EinCB(0)->setPfad(cd);
        ToSetups.getExtern()->Callbook().setalteversion(false);
        CallbookSS.setWarteMs(Tcallbookss::kWarteMs);
    }
    void TearDown() override
    {
        ToSetups.getExtern()->setCallbook(m_altCallbook);
        CallbookSS.setWarteMs(Tcallbookss::kWarteMs);
        ToDates.setClock({});
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing, so the two cases are restored differently.
        if (m_altXdg.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_altXdg);
        webtest::WebTestBasis::TearDown();
    }
    // A reader program made of the given shell lines; it runs in the folder of the answer file.
    void leser(const QByteArray& zeilen)
    {
        const QString pfad = temp.path() + QStringLiteral("/leser.sh");
        QFile::remove(pfad);
        schreibe(pfad, "#!/bin/sh\n" + zeilen + "\n");
        // The owner's execute bit is needed because the script itself is started as the program;
        // its first line then selects /bin/sh.
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // A failing ASSERT_TRUE leaves only this helper, not the test that called it.
        ASSERT_TRUE(Tcallbookss::setLeserProgramm(pfad));
    }
    // Answers 30 lines: the call, the folder, then "z2" to "z29".
    static QByteArray antwortDreissig()
    {
        return "{ printf '%s\\n' \"$1\" \"$2\"; i=2; while [ $i -lt 30 ]; do echo \"z$i\"; i=$((i+1)); done; "
               "} > cb.txt";
    }

    QString cd;

private:
    QByteArray m_altXdg;
    ToSetupExternCallBook m_altCallbook;
};

TEST_F(CallbookTest, HitFillsTwentySixFieldsAndArgumentsArriveIntact)
{
    leser(antwortDreissig());
    TCallDataArr r {};
    EXPECT_EQ(
        CallbookSS.GetCallbookPrim(QStringLiteral("dl1abc/p/mm"), r, false, {}), Tcallbookss::kGefunden);
    EXPECT_EQ(r[0], u"dl1abc/p/m") << "only the first 10 characters";
    EXPECT_EQ(r[1], cd) << "the folder, blanks and all";
    EXPECT_EQ(r[2], u"z2");
    EXPECT_EQ(r[25], u"z25");
    // The reader did print z15, z17 and z26: the first two are blanked by the lookup, and index 26
    // lies past the 26 fields it takes over.
    EXPECT_TRUE(r[15].isEmpty());
    EXPECT_TRUE(r[17].isEmpty());
    EXPECT_TRUE(r[26].isEmpty());
    // A stray touch would leave its file in the working folder of whichever process ran it, so the
    // reader's folder and the test's own are both checked.
    EXPECT_FALSE(QFile::exists(temp.path() + QStringLiteral("/BOESE")));
    EXPECT_FALSE(QFile::exists(temp.path() + QStringLiteral("/BOESE2")));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + QStringLiteral("/BOESE")));

    // A folder without its separator gets one; a long one is cut to 80 characters first.
    const QString lang = temp.path() + u'/' + QString(90, u'a');
    // The test never creates this folder, yet a hit is expected: the path is handed on without
    // having to exist. The reader sees 80 characters plus the separator, 81 in all.
    ToSetups.getExtern()->Callbook().EinCB(0)->setPfad(lang);
    EXPECT_EQ(CallbookSS.GetCallbookPrim(QStringLiteral("dl1abc"), r, false, {}), Tcallbookss::kGefunden);
    EXPECT_EQ(r[1], lang.left(80) + u'/');
}

TEST_F(CallbookTest, AnswersThatAreNoHit)
{
    struct Case
    {
        const char* name;
        QByteArray zeilen;
        int ergebnis;
    };
    // Only a marker followed by a number passes that number on as the result, as with 3 in the
    // first case. The other cases, including an answer of too few lines, end in the same code as
    // no answer.
    const Case cases[] = {
        { "error number", "echo '--NOK--3' > cb.txt", 3 },
        { "error without number", "echo '--NOK--' > cb.txt", Tcallbookss::kKeineAntwort },
        { "error with text", "echo '--NOK--x' > cb.txt", Tcallbookss::kKeineAntwort },
        { "empty answer", ": > cb.txt", Tcallbookss::kKeineAntwort },
        { "two lines", "printf 'a\\nb\\n' > cb.txt", Tcallbookss::kKeineAntwort },
        { "no answer at all", "exit 0", Tcallbookss::kKeineAntwort },
        { "reader fails", "exit 7", Tcallbookss::kKeineAntwort },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        leser(c.zeilen);
        TCallDataArr r {};
        // An old value is planted so that the comparison below proves a miss empties the array and
        // doesn't merely leave it alone.
        r[3] = QStringLiteral("alt");
        EXPECT_EQ(CallbookSS.GetCallbookPrim(QStringLiteral("dl1abc"), r, false, {}), c.ergebnis);
        EXPECT_EQ(r, TCallDataArr {});
    }
}

TEST_F(CallbookTest, WithoutFolderOrReaderNothingStarts)
{
    TCallDataArr r {};
    EXPECT_EQ(CallbookSS.GetCallbookPrim(QStringLiteral("dl1abc"), r, false, {}), Tcallbookss::kKeinCD)
        << "no reader set";
    leser(antwortDreissig());
    ToSetups.getExtern()->Callbook().EinCB(0)->setPfad(QString());
    EXPECT_EQ(CallbookSS.GetCallbookPrim(QStringLiteral("dl1abc"), r, false, {}), Tcallbookss::kKeinCD);
    // The folder is put back so that the missing program alone can explain the next result.
    // Setting a path that doesn't exist succeeds; it is the lookup that reports it.
    ToSetups.getExtern()->Callbook().EinCB(0)->setPfad(cd);
    ASSERT_TRUE(Tcallbookss::setLeserProgramm(temp.path() + QStringLiteral("/fehlt.sh")));
    EXPECT_EQ(CallbookSS.GetCallbookPrim(QStringLiteral("dl1abc"), r, false, {}), Tcallbookss::kKeinCD);
    // The script set earlier writes cb.txt on every run, so its absence shows that it was never
    // started.
    EXPECT_FALSE(QFile::exists(temp.path() + QStringLiteral("/cb.txt")));
}

TEST_F(CallbookTest, WaitIsBoundedByElapsedTimeAndKeepsEventsRunning)
{
    // A minute before midnight by the program's clock: the date change must not end the wait.
    ToDates.setClock([]() { return QDateTime(QDate(2026, 6, 15), QTime(23, 59, 59, 900)); });
    leser("sleep 0.4\n" + antwortDreissig());
    int zweiter = 99;
    bool getickt = false;
    // The timer fires after 50 ms while the reader sleeps for 400, so the second lookup starts
    // inside the first one's wait. It must be turned away at once, and it has its own array so the
    // first result stays untouched.
    QTimer::singleShot(50, [&]() {
        getickt = true;
        TCallDataArr r2 {};
        zweiter = CallbookSS.GetCallbookPrim(QStringLiteral("dl2xyz"), r2, false, {});
    });
    TCallDataArr r {};
    EXPECT_EQ(CallbookSS.GetCallbookPrim(QStringLiteral("dl1abc"), r, false, {}), Tcallbookss::kGefunden);
    EXPECT_TRUE(getickt) << "events run while the reader works";
    EXPECT_EQ(zweiter, Tcallbookss::kBeschaeftigt);
    EXPECT_EQ(r[0], u"dl1abc");
    EXPECT_FALSE(CallbookSS.wartet());

    // A reader that never answers is given up after the limit.
    CallbookSS.setWarteMs(300);
    // The program's clock still returns one fixed moment, so the 300 ms can run out only if the
    // limit is measured independently of it.
    leser("sleep 30");
    EXPECT_EQ(CallbookSS.GetCallbookPrim(QStringLiteral("dl1abc"), r, false, {}), Tcallbookss::kKeineAntwort);
    EXPECT_FALSE(CallbookSS.wartet());
}

TEST_F(CallbookTest, CoordinatorKeepsTheLastHitOnAMiss)
{
    TWebCallFkt fkt;
    leser(antwortDreissig());
    // Blanks and capitals are given on purpose: the reader must receive the call trimmed and in
    // lower case.
    ASSERT_TRUE(fkt.sucheundParseVUD(QStringLiteral("  DL1ABC "), false));
    const TCallDataArr treffer = fkt.LastResultVUD;
    EXPECT_EQ(treffer[0], u"dl1abc");
    // Fields 8 and 26 are filled in above the plain lookup, which would give "z8" and an empty
    // field here.
    EXPECT_EQ(treffer[8], u"VUD:");
    EXPECT_EQ(treffer[26], u"1");
    for (int i : { 7, 15, 17, 28, 29, 30, 31, 32, 33 })
        EXPECT_TRUE(treffer[size_t(i)].isEmpty()) << i;
    EXPECT_EQ(fkt.LastResultAll, TCallDataArr {}) << "only with the old-version setting";

    // The hit before wrote a full 30-line answer. As "exit 0" writes nothing, a miss here also
    // shows that the earlier answer isn't read a second time.
    for (const QByteArray& z : { QByteArray("exit 0"), QByteArray("echo '--NOK--' > cb.txt") }) {
        SCOPED_TRACE(z.constData());
        leser(z);
        EXPECT_FALSE(fkt.sucheundParseVUD(QStringLiteral("dl2xyz"), false));
        EXPECT_EQ(fkt.LastResultVUD, treffer);
    }

    ToSetups.getExtern()->Callbook().setalteversion(true);
    leser(antwortDreissig());
    ASSERT_TRUE(fkt.sucheundParseVUD(QStringLiteral("dl3abc"), false));
    EXPECT_EQ(fkt.LastResultAll[0], u"dl3abc");
}

} // namespace
