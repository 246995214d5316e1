// The dump of a severe error: the dump file in the dump folder, the six-line message through the
// message service, the damaged index removed (only the worst entry's, only when it reads short)
// and every engine file closed.
#include "IFDriverTestSupport.h"

#include "base/BaseHooks.h"
#include "isam/SpecialDebugStack.h"

#include <QDir>
#include <QFile>
#include <optional>

namespace {

class RecordingMessages : public IMessageService
{
public:
    QStringList errors;
    void pzFehler(const QString& fehler) override { errors << fehler; }
    bool pzHinweis(const QString&, const QString&, const QString&, bool check) override { return check; }
    bool pzJaNeinFrage(const QString&, const QString&, const QString&, bool vorgabe) override
    {
        return vorgabe;
    }
    bool pzWeiter(const QString&, const QString&, const QString&, bool check) override { return check; }
};

QByteArray fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class IFDErrorDump : public DriverTest
{
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        meldungen.emplace(&messages);
        stack.DumpFolder = dumpDir.path() + u'/';
        stack.SetErrorFileName("IFD.ERR");
        setActiveDebugStack(&stack);
    }
    void TearDown() override
    {
        stack.InitErrorEnv();
        setActiveDebugStack(nullptr);
        DriverTest::TearDown();
    }
    QString dumpFile(const char* name = "IFD.ERR") const { return dumpDir.filePath(QLatin1String(name)); }
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // A table with enough records for index pages, its index then cut back to block 0.
    IFDriver* tableWithShortIndex(const char* name)
    {
        IFDriver* d = makeDriver(name);
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(add(d, i, "DL1ABC"));
        d->IFDCloseFile();
        QFile ix(dir.filePath(QLatin1String(name) + QStringLiteral(".IX")));
        EXPECT_TRUE(ix.open(QIODevice::ReadWrite));
        EXPECT_TRUE(ix.resize(ix.size() / 2));
        return d;
    }

    QTemporaryDir dumpDir;
    RecordingMessages messages;
    std::optional<BaseHooks::ScopedMessageService> meldungen;
    SpecialDebugStack stack;
};

TEST_F(IFDErrorDump, NothingSevereWritesAndShowsNothing)
{
    IFDriver* d = makeDriver("RUHIG");
    ASSERT_TRUE(add(d, 1, "A"));
    stack.InitErrorEnv();
    stack.PushError(d->IFDAdresse, -1, 12289, 1, 1, 1);
    stack.PushError(d->IFDAdresse, -1, 10335, 0, 1, 2);
    stack.ErrorDump(true, true);
    EXPECT_FALSE(QFile::exists(dumpFile()));
    EXPECT_TRUE(messages.errors.isEmpty());
    // Nothing was closed either: the driver still holds its file.
    EXPECT_FALSE(d->FileIsClosedPrim());
}

TEST_F(IFDErrorDump, ShortIndexOfTheWorstEntryIsDeletedAfterTheMessage)
{
    IFDriver* other = tableWithShortIndex("ANDERE");
    IFDriver* bad = tableWithShortIndex("KAPUTT");
    IFDriver* open = makeDriver("OFFEN");
    ASSERT_TRUE(add(open, 1, "A"));
    ASSERT_FALSE(open->FileIsClosedPrim());

    stack.InitErrorEnv();
    stack.PushError(other->IFDAdresse, -1, 10001, 0, 0, 1); // class 3: not the worst
    stack.PushError(bad->IFDAdresse, -1, 10070, 1, 7, 2); // class 4
    stack.ErrorDump(false, true);

    const QByteArray dump = fileText(dumpFile());
    EXPECT_TRUE(dump.startsWith("\r\n*->  ")) << dump.constData();
    EXPECT_TRUE(dump.contains("     Fileblock  " + bad->FileName + "\r\n     - Err: 10070\r\n"));
    EXPECT_TRUE(dump.contains("     Fileblock  " + other->FileName + "\r\n     - Err: 10001\r\n"));

    ASSERT_EQ(messages.errors.size(), 1);
    const QStringList lines = messages.errors[0].split(u'\r');
    ASSERT_EQ(lines.size(), 7); // the sixth line holds a CR of its own
    EXPECT_EQ(lines[0], QStringLiteral("Fehlercode: 10070"));
    EXPECT_EQ(lines[1], QStringLiteral("Das Programm wird abgebrochen. "));
    EXPECT_EQ(lines[2], QStringLiteral("Mögliche Fehlerursache: Indexdatei defekt."));

    EXPECT_FALSE(QFile::exists(file("KAPUTT.IX")));
    EXPECT_TRUE(QFile::exists(file("ANDERE.IX")));
    EXPECT_TRUE(QFile::exists(file("KAPUTT.DAT")));
    EXPECT_TRUE(open->FileIsClosedPrim());
}

TEST_F(IFDErrorDump, IndexThatReadsWholeStays)
{
    IFDriver* d = makeDriver("GANZ");
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(add(d, i, "DL1ABC"));
    d->IFDCloseFile();
    ASSERT_EQ(d->IFDUsedRecs(), 3);
    ASSERT_FALSE(d->FileIsClosedPrim());
    stack.InitErrorEnv();
    stack.PushError(d->IFDAdresse, -1, 10070, 1, 0, 1);
    stack.ErrorDump(false, true);
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(QFile::exists(file("GANZ.IX")));
    EXPECT_TRUE(d->FileIsClosedPrim());
}

TEST_F(IFDErrorDump, FailedStartIsDumpedIntoTheStartFile)
{
    QByteArray open;
    IFDExitFileManager(open);
    stack.SetErrorFileName("PZ.ERR");
    stack.InitErrorEnv();
    EXPECT_FALSE(IFDInitFileManager(2, 160, 5)); // too few driver slots
    EXPECT_TRUE(QFile::exists(dumpFile("PZ.ERR")));
    EXPECT_FALSE(QFile::exists(dumpFile("IFD.ERR")));
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(messages.errors[0], QStringLiteral("Fehlercode: 26\rDas Programm wird abgebrochen. \r\r\r\r"));
    ASSERT_TRUE(IFDInitFileManager(2, 160, 32));
}

TEST(IFDFatalMessage, LinesByNumber)
{
    struct Case
    {
        int32_t n;
        const char* line1;
        const char* line4;
    };
    const Case cases[] = {
        { 10140, "Datenbankzugriff verweigert!", " " },
        { 10075, "Fehlercode: 10075", "Mögliche Fehlerbehebung: Erhöhen Sie den freien" },
        { 10465, "Fehlercode: 10465", "Mögliche Fehlerbehebung: Tritt gleicher Fehler" },
        { 15, "Fehlercode: 15", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const QStringList lines = SpecialDebugStack::FatalMessage(c.n).split(u'\r');
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(lines[0], QString::fromUtf8(c.line1));
        EXPECT_EQ(lines[3], QString::fromUtf8(c.line4));
    }
    // The message names no other program.
    EXPECT_FALSE(SpecialDebugStack::FatalMessage(10141).contains(QStringLiteral("KEV")));
}

TEST(IFDEngineDump, EntryLinesAndTheDeleteKeyMark)
{
    QTemporaryDir dir;
    DebugStack s;
    EXPECT_TRUE(s.DumpFilePath().startsWith(QDir::tempPath()));
    s.DumpFolder = dir.path() + u'/';
    s.SetErrorFileName("../IFDErr.Dmp");
    EXPECT_EQ(s.DumpFilePath(), dir.filePath(QStringLiteral("IFDErr.Dmp")));
    s.InitErrorEnv();
    s.PosErrorDelKey = true;
    s.ErrorDump(false, true);
    QByteArray dump = fileText(s.DumpFilePath());
    EXPECT_TRUE(dump.endsWith("\r\nPosErrorDeleteKey\r\n")) << dump.constData();
    EXPECT_EQ(dump.count("*->  "), 1);

    s.PosErrorDelKey = false;
    s.PushError(nullptr, 4, 10070, 2, 9, 3);
    s.ErrorStack[0].DOSFunc = 0x3F00;
    s.ErrorStack[0].DOSError = 5;
    s.ErrorDump(false, true);
    dump = fileText(s.DumpFilePath());
    EXPECT_TRUE(dump.contains("     - Err: 10070 (4)  MP: 0/"));
    EXPECT_TRUE(
        dump.contains("  SN: 3]  KN: 2  RN: 9\r\n     - DF: $3F  DS: $00  DE: 5\r\n     - AA: $\r\n"));
    s.InitErrorEnv();
}
