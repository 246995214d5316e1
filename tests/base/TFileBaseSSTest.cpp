#include "base/TFileBaseSS.h"
#include "base/RecordingHooks.h"
#include "base/TFileSS.h"
#include "base/ToDates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(Pfade, TextOperations)
{
    struct Case
    {
        const char* op;
        QString in;
        QString expected;
    };
    using F = TFileBaseSS;
    const Case cases[] = {
        { "JustExtension", "archiv.tar.gz", "gz" },
        { "JustExtension", "bild.jpeg", "jpe" },
        { "JustExtension", "/ordner.neu/datei", "" },
        { "JustExtension", "ohne", "" },
        { "AddBackSlash", "/daten", "/daten/" },
        { "AddBackSlash", "/daten/", "/daten/" },
        { "AddBackSlash", "", "" },
        { "JustPathname", "/datei.txt", "/" },
        { "JustPathname", "/a/datei.txt", "/a" },
        { "JustPathname", "C:/datei.txt", "C:/" },
        { "JustPathname", "datei.txt", "" },
        { "JustPathname", "", "" },
        { "GetNurDateiname", "/x/a.txt.txt", "a" },
        { "GetNurDateiname", "/x/ohne", "ohne" },
        { "GetNurDateiname", "/x.d/ohne", "ohne" },
        { "ExtractFilePathOhneLW", "C:/daten/x.db", "/daten/" },
        { "ExtractFilePathOhneLW", "/daten/x.db", "/daten/" },
        { "ExtractFileName", "/a/b/c.txt", "c.txt" },
        { "ExtractFileName", "c.txt", "c.txt" },
        { "ExtractFilePath", "/a/b/c.txt", "/a/b/" },
        { "ExtractFilePath", "c.txt", "" },
        { "ExtractFileDir", "/a/b/c.txt", "/a/b" },
        { "ExtractFileDir", "/c.txt", "/" },
        { "VonWindowsPfad", "Logbuch\\2024\\", "Logbuch/2024/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.in.toStdString());
        const QString op = QString::fromLatin1(c.op);
        QString got;
        if (op == "JustExtension")
            got = F::JustExtension(c.in);
        else if (op == "AddBackSlash")
            got = F::AddBackSlash(c.in);
        else if (op == "JustPathname")
            got = F::JustPathname(c.in);
        else if (op == "GetNurDateiname")
            got = F::GetNurDateiname(c.in);
        else if (op == "ExtractFilePathOhneLW")
            got = F::ExtractFilePathOhneLW(c.in);
        else if (op == "ExtractFileName")
            got = F::ExtractFileName(c.in);
        else if (op == "ExtractFilePath")
            got = F::ExtractFilePath(c.in);
        else if (op == "ExtractFileDir")
            got = F::ExtractFileDir(c.in);
        else if (op == "VonWindowsPfad")
            got = F::VonWindowsPfad(c.in);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(Pfade, ExtensionRules)
{
    struct Case
    {
        QString name;
        bool has;
        int dot;
        QString changed; // changeextension(name, ".bak")
    };
    const Case cases[] = {
        { "bericht.txt", true, 8, "bericht.bak" },
        { "bericht", false, 0, "bericht.bak" },
        { "/a.b/bericht", false, 3, "/a.b/bericht.bak" },
        { "/a/x.tar.gz", true, 9, "/a/x.tar.bak" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        int dot = -1;
        EXPECT_EQ(TFileBaseSS::HasExtension(c.name, dot), c.has);
        EXPECT_EQ(dot, c.dot);
        EXPECT_EQ(TFileBaseSS::changeextension(c.name, QStringLiteral(".bak")), c.changed);
    }
}

TEST(Pfade, CompletePaths)
{
    EXPECT_TRUE(TFileBaseSS::IstRootDir(QStringLiteral("/home/x")));
    EXPECT_TRUE(TFileBaseSS::IstRootDir(QStringLiteral("\\\\server\\share")));
    EXPECT_TRUE(TFileBaseSS::IstRootDir(QStringLiteral("C:")));
    EXPECT_FALSE(TFileBaseSS::IstRootDir(QStringLiteral("daten/x")));
    EXPECT_FALSE(TFileBaseSS::IstRootDir(QString()));
}

namespace {

class DateiBaum : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingMessageService messages;
    BaseHooks::ScopedMessageService scope { &messages };
    QString p(const QString& name) const { return dir.filePath(name); }
    void schreibe(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(p(name)).path());
        QFile f(p(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray lies(const QString& name) const
    {
        QFile f(p(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    static bool istRoot() { return ::geteuid() == 0; }
};

} // namespace

TEST_F(DateiBaum, KopiereReportsProgressOnTheScaleOf27AndKeepsTheDate)
{
    QByteArray daten(60000, '\0');
    for (int i = 0; i < daten.size(); ++i)
        daten[i] = char(i * 7);
    schreibe("q.bin", daten);
    const QDateTime alt(QDate(2020, 1, 2), QTime(3, 4, 6));
    {
        QFile f(p("q.bin"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.setFileTime(alt, QFileDevice::FileModificationTime);
    }
    QList<int> modes, positions;
    QStringList texte;
    EXPECT_TRUE(FileBaseSS.Kopiere(p("q.bin"), p("z.bin"), QStringLiteral("q"),
        [&](enumKopieFortschritt m, qint32 akt, qint32, const QString& t, qint32, qint32, const QString&,
            bool&) {
            modes << m;
            positions << akt;
            texte << t;
        }));
    EXPECT_EQ(modes, (QList<int> { eKopieFInit, eKopieFInit, eKopieFProgress, eKopieFProgress, eKopieFEnd }));
    EXPECT_EQ(positions, (QList<int> { 0, 0, 13, 27, 0 }));
    EXPECT_EQ(texte.mid(0, 2), (QStringList { p("q.bin"), QStringLiteral("q") }));
    EXPECT_EQ(lies("z.bin"), daten);
    EXPECT_EQ(QFileInfo(p("z.bin")).lastModified(), alt);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(FileBaseSS.FileDatum(p("z.bin")), ToDates.DateTimeToDate(TFileSS::toDateTimeValue(alt)));
    EXPECT_EQ(FileBaseSS.FileAge(p("z.bin")), QStringLiteral("02.01.2020 03:04:06"));
    EXPECT_EQ(FileBaseSS.FileDatum(p("fehlt")), 0);
}

TEST_F(DateiBaum, KopiereWithWidgets)
{
    schreibe("q.txt", "inhalt");
    QLabel label;
    QProgressBar bar;
    EXPECT_TRUE(FileBaseSS.kopiere(p("q.txt"), p("z.txt"), QStringLiteral("kurz"), &label, &bar));
    EXPECT_EQ(label.text(), QStringLiteral("kurz"));
    EXPECT_EQ(bar.maximum(), 27);
    EXPECT_EQ(bar.value(), 27);
}

TEST_F(DateiBaum, AnEmptyFileCopies)
{
    schreibe("leer.txt", "");
    EXPECT_TRUE(FileBaseSS.kopiere(p("leer.txt"), p("kopie.txt"), QString(), nullptr, nullptr));
    EXPECT_TRUE(QFileInfo(p("kopie.txt")).isFile());
    EXPECT_EQ(QFileInfo(p("kopie.txt")).size(), 0);
    EXPECT_TRUE(FileBaseSS.CopyFile(p("leer.txt"), p("kopie2.txt")));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DateiBaum, MissingSourceIsReported)
{
    EXPECT_FALSE(FileBaseSS.kopiere(p("fehlt.txt"), p("z.txt"), QString(), nullptr, nullptr));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Fehler beim Öffnen von\n") + p("fehlt.txt"));
    EXPECT_FALSE(QFile::exists(p("z.txt")));
}

TEST_F(DateiBaum, FailedCopyLeavesNoHalfWrittenDestination)
{
    if (istRoot())
        GTEST_SKIP() << "a read-only folder does not stop root";
    schreibe("q.txt", "neu");
    schreibe("voll/z.txt", "alt");
    QFile::setPermissions(p("voll"), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(FileBaseSS.kopiere(p("q.txt"), p("voll/z.txt"), QString(), nullptr, nullptr));
    EXPECT_FALSE(FileBaseSS.kopiere(p("q.txt"), p("voll/neu.txt"), QString(), nullptr, nullptr));
    QFile::setPermissions(p("voll"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(lies("voll/z.txt"), QByteArray("alt"));
    EXPECT_EQ(QDir(p("voll")).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("z.txt") });
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Fehler beim Kopieren von\n")));
}

TEST_F(DateiBaum, WriteFailureMidwayLeavesTheOldDestination)
{
    schreibe("q.bin", QByteArray(100000, 'n'));
    schreibe("z.bin", "alt");
    TFileBaseSS::setSchreibFehlerNachBloecken(2);
    EXPECT_FALSE(FileBaseSS.kopiere(p("q.bin"), p("z.bin"), QString(), nullptr, nullptr));
    TFileBaseSS::setSchreibFehlerNachBloecken(-1);
    EXPECT_EQ(lies("z.bin"), QByteArray("alt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral("q.bin"), QStringLiteral("z.bin") }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Fehler beim Kopieren von\n") + p("q.bin"));

    // A destination that cannot be opened at all.
    EXPECT_FALSE(FileBaseSS.kopiere(p("q.bin"), p("z.bin/unter.bin"), QString(), nullptr, nullptr));
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(DateiBaum, CancelledCopyLeavesNothing)
{
    schreibe("q.bin", QByteArray(100000, 'x'));
    EXPECT_FALSE(FileBaseSS.Kopiere(p("q.bin"), p("z.bin"), QString(),
        [](enumKopieFortschritt m, qint32, qint32, const QString&, qint32, qint32, const QString&,
            bool& abbruch) { abbruch = abbruch || m == eKopieFProgress; }));
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("q.bin") });
}

TEST_F(DateiBaum, RenameEraseAndSize)
{
    schreibe("a.txt", "12345");
    schreibe("b.txt", "x");
    EXPECT_EQ(FileBaseSS.SizeDat(p("a.txt")), 5);
    EXPECT_EQ(FileBaseSS.SizeDat(p("fehlt")), 0);
    EXPECT_TRUE(FileBaseSS.RenameDat(p("a.txt"), p("b.txt")));
    EXPECT_EQ(lies("b.txt"), QByteArray("12345"));
    EXPECT_TRUE(FileBaseSS.EraseDat(p("b.txt")));
    EXPECT_FALSE(FileBaseSS.fileexists(p("b.txt")));
    EXPECT_TRUE(FileBaseSS.EraseDat(p("b.txt")));
    EXPECT_FALSE(FileBaseSS.RenameDat(p("b.txt"), p("c.txt")));
}

TEST_F(DateiBaum, MoveAndCopyFileXP)
{
    schreibe("a.txt", "A");
    schreibe("ziel.txt", "alt");
    // overwrite false replaces without a question
    EXPECT_TRUE(
        FileBaseSS.MoveFileXP(p("a.txt"), p("ziel.txt"), QStringLiteral("Sichere alte Datei"), false));
    EXPECT_EQ(lies("ziel.txt"), QByteArray("A"));
    EXPECT_FALSE(QFile::exists(p("a.txt")));
    EXPECT_TRUE(messages.shown.empty());

    // overwrite true asks; "no" keeps the target
    schreibe("b.txt", "B");
    messages.answers = { false };
    EXPECT_FALSE(FileBaseSS.CopyFileXP(p("b.txt"), p("ziel.txt"), QString(), true));
    EXPECT_EQ(lies("ziel.txt"), QByteArray("A"));
    EXPECT_EQ(messages.kinds(), QStringList { QStringLiteral("JaNeinFrage") });

    // a folder as target receives the file under its name
    QDir().mkdir(p("ordner"));
    EXPECT_TRUE(FileBaseSS.CopyFileXP(p("b.txt"), p("ordner"), QString(), false));
    EXPECT_EQ(lies("ordner/b.txt"), QByteArray("B"));
}

TEST_F(DateiBaum, FolderTrees)
{
    schreibe("q/a.txt", "aa");
    schreibe("q/sub/b.txt", "bbb");
    EXPECT_EQ(FileBaseSS.OrdnerGroesse(p("q/")), 5);
    EXPECT_TRUE(FileBaseSS.CopyDirXP(p("q"), p("flach"), false, false));
    EXPECT_TRUE(QFile::exists(p("flach/a.txt")));
    EXPECT_FALSE(QFile::exists(p("flach/sub")));
    EXPECT_TRUE(FileBaseSS.CopyDirXP(p("q"), p("ganz"), true, false));
    EXPECT_EQ(lies("ganz/sub/b.txt"), QByteArray("bbb"));
    EXPECT_TRUE(FileBaseSS.MoveDirXP(p("ganz"), p("bewegt"), true, false));
    EXPECT_FALSE(QFile::exists(p("ganz")));
    EXPECT_EQ(lies("bewegt/sub/b.txt"), QByteArray("bbb"));

    EXPECT_FALSE(FileBaseSS.LoescheVerzeichnis(p("bewegt"), false));
    EXPECT_TRUE(FileBaseSS.LoescheVerzeichnis(p("bewegt"), true));
    EXPECT_FALSE(FileBaseSS.LoescheVerzeichnis(p("bewegt"), true));

    messages.answers = { false };
    EXPECT_FALSE(FileBaseSS.DelDirXP(p("flach"), false));
    EXPECT_TRUE(QFile::exists(p("flach/a.txt")));
    EXPECT_TRUE(FileBaseSS.DelDirXP(p("flach"), true));
    EXPECT_FALSE(QFile::exists(p("flach")));
    EXPECT_TRUE(FileBaseSS.RenameDirXP(p("q"), p("r")));
    EXPECT_TRUE(QFile::exists(p("r/sub/b.txt")));
}

TEST_F(DateiBaum, FolderCreation)
{
    EXPECT_FALSE(FileBaseSS.MkDir(QString()));
    EXPECT_TRUE(FileBaseSS.MkDir(p("m")));
    EXPECT_TRUE(FileBaseSS.MkDir(p("m")));
    EXPECT_FALSE(FileBaseSS.MkDir(p("x/y/z")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Fehler beim Erstellen des Ordners\n") + p("x/y/z"));
    FileBaseSS.ForceDirectories(p("x/y/z/"));
    EXPECT_TRUE(FileBaseSS.directoryexists(p("x/y/z")));
    EXPECT_TRUE(FileBaseSS.CreateDir(p("x")));
    EXPECT_TRUE(FileBaseSS.RemoveDir(p("x/y/z")));

    const QString vorher = QDir::currentPath();
    EXPECT_FALSE(FileBaseSS.ChDir(QString(), true));
    EXPECT_TRUE(FileBaseSS.ChDir(p("neu"), true));
    EXPECT_EQ(QDir::currentPath(), QFileInfo(p("neu")).canonicalFilePath());
    QDir::setCurrent(vorher);
    EXPECT_GT(FileBaseSS.DiskSize(0), 0);
    EXPECT_GE(FileBaseSS.DiskFree(0), 0);
    EXPECT_EQ(FileBaseSS.DiskFree(3), -1);
}

TEST_F(DateiBaum, CountingFilesByExtension)
{
    for (const char* n : { "b.jpeg", "a.JPG", "c.bmp", "d.txt", "e" })
        schreibe(QString::fromLatin1(n), "x");
    EXPECT_EQ(FileBaseSS.AnzDateienImOrdner(dir.path(), QStringLiteral(".jpg.jpe")), 2);
    EXPECT_EQ(FileBaseSS.DateiImOrdner(dir.path(), 1, QStringLiteral(".JPG.JPE")), QStringLiteral("a.JPG"));
    EXPECT_EQ(FileBaseSS.DateiImOrdner(dir.path(), 2, QStringLiteral(".JPG.JPE")), QStringLiteral("b.jpeg"));
    EXPECT_EQ(FileBaseSS.DateiImOrdner(dir.path(), 3, QStringLiteral(".JPG.JPE")), QString());
}

TEST_F(DateiBaum, DirectorySearch)
{
    schreibe("s/a.DAT", "1");
    schreibe("s/b.dat", "22");
    schreibe("s/c.txt", "3");
    schreibe("s/unter.dat/x", "4");
    TSearchRec sr;
    QStringList namen;
    for (int r = FileBaseSS.FindFirst(p("s/*.dat"), TSearchRec::faAnyFile & ~TSearchRec::faDirectory, sr);
         r == 0; r = FileBaseSS.FindNext(sr))
        namen << sr.Name + QLatin1Char('=') + QString::number(sr.Size);
    FileBaseSS.FindClose(sr);
    EXPECT_EQ(namen, (QStringList { "a.DAT=1", "b.dat=2" }));
    EXPECT_EQ(FileBaseSS.FindFirst(p("s/*.dat"), TSearchRec::faAnyFile, sr), 0);
    EXPECT_EQ(FileBaseSS.FindNext(sr), 0);
    EXPECT_EQ(FileBaseSS.FindNext(sr), 0);
    EXPECT_EQ(sr.Name, QStringLiteral("unter.dat"));
    EXPECT_TRUE(sr.Attr & TSearchRec::faDirectory);
    EXPECT_EQ(FileBaseSS.FindNext(sr), 18);
    EXPECT_EQ(FileBaseSS.FindFirst(p("s/*.xyz"), TSearchRec::faAnyFile, sr), 18);
}

TEST_F(DateiBaum, LoescheDateienPutsTheSavedFileBack)
{
    schreibe("d/a.bak", "1");
    schreibe("d/b.BAK", "2");
    schreibe("d/c.bak.txt", "3");
    schreibe("d/WJP.DAT", "kaputt");
    schreibe("d/WJP.SAV", "gesichert");
    QProgressBar bar;
    FileBaseSS.LoescheDateien(p("d"), QStringLiteral(".BAK"), nullptr, &bar);
    EXPECT_EQ(bar.maximum(), 2);
    EXPECT_EQ(bar.value(), 2);
    EXPECT_EQ(QDir(p("d")).entryList(QDir::Files, QDir::Name),
        (QStringList { QStringLiteral("WJP.DAT"), QStringLiteral("c.bak.txt") }));
    EXPECT_EQ(lies("d/WJP.DAT"), QByteArray("gesichert"));
}

TEST_F(DateiBaum, DeleteToTrash)
{
    schreibe("weg.txt", "x");
    // The trash of a temporary home, not the user's.
    const QByteArray altesXdg = qgetenv("XDG_DATA_HOME");
    QDir().mkpath(p("home"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(p("home")));
    // Some Qt versions fall back to a trash in the current folder: keep that inside the test too.
    const QString altesCwd = QDir::currentPath();
    QDir().mkpath(p("cwd"));
    QDir::setCurrent(p("cwd"));
    const auto zurueck = qScopeGuard([&] {
        QDir::setCurrent(altesCwd);
        if (altesXdg.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", altesXdg);
    });
    // Some build machines have no trash; the file then stays where it was.
    if (!FileBaseSS.InPapierkorb(p("weg.txt")))
        GTEST_SKIP() << "no trash on this system";
    EXPECT_FALSE(QFile::exists(p("weg.txt")));
    EXPECT_FALSE(FileBaseSS.InPapierkorb(p("weg.txt")));
}

TEST_F(DateiBaum, DialogsWithoutHookCountAsCancelled)
{
    QString dest = QStringLiteral("/x");
    EXPECT_FALSE(FileBaseSS.OpenSaveFileDialog(nullptr, {}, {}, {}, {}, dest, true));
    EXPECT_EQ(dest, QStringLiteral("/x"));
    QString d = dir.path();
    EXPECT_FALSE(FileBaseSS.SelectDirectory(QStringLiteral("Ordner wählen:"), d));
}

namespace {
class FakeDialogs : public IFileDialogs
{
public:
    QString antwort;
    bool openSaveFileDialog(QWidget*, const QString&, const QString&, const QString&, const QString&,
        QString& dest, bool) override
    {
        dest = antwort;
        return !antwort.isEmpty();
    }
    bool selectDirectory(const QString&, QString& directory) override
    {
        directory = antwort;
        return !antwort.isEmpty();
    }
};
} // namespace

TEST_F(DateiBaum, SaveDialogAddsTheExtension)
{
    FakeDialogs dialogs;
    BaseHooks::ScopedFileDialogs s(&dialogs);
    dialogs.antwort = QStringLiteral("/tmp/notiz");
    EXPECT_EQ(
        FileBaseSS.SaveDateinameDlg({}, {}, {}, {}, QStringLiteral("txt")), QStringLiteral("/tmp/notiz.txt"));
    dialogs.antwort = QStringLiteral("/tmp/notiz.TXT");
    EXPECT_EQ(
        FileBaseSS.SaveDateinameDlg({}, {}, {}, {}, QStringLiteral("txt")), QStringLiteral("/tmp/notiz.TXT"));

    QString nurDir, nurName;
    dialogs.antwort = QStringLiteral("/tmp/abc/liste.adi");
    EXPECT_EQ(FileBaseSS.HoleDateinameDlg({}, {}, {}, QStringLiteral("wjfd"), nurDir, nurName),
        QStringLiteral("/tmp/abc/liste.adi"));
    EXPECT_EQ(nurDir, QStringLiteral("/tmp/abc"));
    EXPECT_EQ(nurName, QStringLiteral("liste.adi"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Datei nicht gefunden: wjfd"));
}
