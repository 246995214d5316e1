#include "base/ToVerzeichnisse.h"
#include "base/BaseSettingsLink.h"
#include "base/GlobStartVerzeichnis.h"
#include "base/RecordingHooks.h"
#include "platform/RegistryIni.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A temporary world: registry layers, data home, documents folder and start folder.
class VerzeichnisTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingMessageService messages;
    BaseHooks::ScopedMessageService scope { &messages };
    QByteArray oldConfig, oldDirs, oldData;
    QString oldStart;
    ToVerzeichnisse v;

    QString p(const QString& rel) const { return dir.path() + QLatin1Char('/') + rel; }
    void SetUp() override
    {
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        oldDirs = qgetenv("XDG_CONFIG_DIRS");
        oldData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(p("config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(p("etc")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(p("data")));
        QDir().mkpath(p("docs"));
        RegistryStore::writeString(RegistryStore::CurrentUser,
            "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Personal", p("docs"));
        QDir().mkpath(p("start"));
        oldStart = GlobStartVerzeichnis;
        GlobStartVerzeichnis = p("start/");
        BaseSettingsLink::setMorvathPfadDaten(QString());
        BaseSettingsLink::setDraskelPfadDaten(QString());
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", oldConfig);
        qputenv("XDG_CONFIG_DIRS", oldDirs);
        qputenv("XDG_DATA_HOME", oldData);
        GlobStartVerzeichnis = oldStart;
        BaseSettingsLink::setMorvathPfadDaten(QString());
        BaseSettingsLink::setDraskelPfadDaten(QString());
    }
    void lege(const QString& rel, const QByteArray& inhalt = QByteArray()) const
    {
        QDir().mkpath(QFileInfo(p(rel)).path());
        QFile f(p(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    static QString registry(const char* key)
    {
        QString r;
        RegistryStore::readString(
            RegistryStore::CurrentUser, QString::fromLatin1(key), "Datenverzeichnis", r);
        return r;
    }
};

class FakeOrdnerDialog : public IFileDialogs
{
public:
    QString antwort;
    int aufrufe = 0;
    bool openSaveFileDialog(
        QWidget*, const QString&, const QString&, const QString&, const QString&, QString&, bool) override
    {
        return false;
    }
    bool selectDirectory(const QString&, QString& directory) override
    {
        ++aufrufe;
        if (antwort.isEmpty())
            return false;
        directory = antwort;
        return true;
    }
};

} // namespace

TEST_F(VerzeichnisTest, MorvathStoredSettingWins)
{
    BaseSettingsLink::setMorvathPfadDaten(QStringLiteral("/gespeichert/"));
    EXPECT_EQ(v.GetMorvathPfadDaten(p("prog")), QStringLiteral("/gespeichert/"));
    EXPECT_FALSE(QDir(p("data")).exists());
}

TEST_F(VerzeichnisTest, MorvathFromProgramFolderRegistryAndDocuments)
{
    struct Case
    {
        const char* name;
        const char* markerAt; // folder relative to the temp dir that holds "userdaten.db"
        const char* registryKey; // registry key pointing at it, or nullptr
        const char* expected;
    };
    const Case cases[] = {
        { "program folder", "prog", nullptr, "prog/" },
        { "registry 6", "reg6", "Software\\Zorbin\\Morvath\\6", "reg6/" },
        { "registry 3", "reg3", "Software\\Zorbin\\Morvath\\3", "reg3/" },
        { "documents", "docs/Draskel Ombrel/Morvath", nullptr, "docs/Draskel Ombrel/Morvath/" },
        { "documents, other case", "docs/draskel ombrel/MORVATH", nullptr, "docs/draskel ombrel/MORVATH/" },
        { "documents, version 4 folder", "docs/Morvath 4", nullptr, "docs/Morvath 4/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir sub;
        BaseSettingsLink::setMorvathPfadDaten(QString());
        RegistryStore::deleteKey(RegistryStore::CurrentUser, "Software\\Zorbin\\Morvath");
        QDir(p("docs")).removeRecursively();
        QDir().mkpath(p("prog"));
        QFile::remove(p("prog/userdaten.db"));
        lege(QString::fromLatin1(c.markerAt) + "/userdaten.db");
        if (c.registryKey)
            RegistryStore::writeString(
                RegistryStore::CurrentUser, c.registryKey, "Datenverzeichnis", p(c.markerAt));
        EXPECT_EQ(v.GetMorvathPfadDaten(p("prog")), p(c.expected));
        EXPECT_EQ(BaseSettingsLink::morvathPfadDaten(), p(c.expected));
        EXPECT_TRUE(messages.shown.empty());
        QDir(p(c.markerAt)).removeRecursively();
    }
}

TEST_F(VerzeichnisTest, MorvathFirstStartCreatesTheDefaultDataFolder)
{
    const QString erwartet = p("data/Zorbin/Morvath/");
    EXPECT_EQ(v.GetMorvathPfadDaten(p("prog")), erwartet);
    EXPECT_TRUE(QDir(erwartet).exists());
    EXPECT_EQ(QFileInfo(erwartet).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
        QFile::Permissions());
    EXPECT_EQ(BaseSettingsLink::morvathPfadDaten(), erwartet);
    EXPECT_EQ(registry("Software\\Zorbin\\Morvath\\6"), erwartet);
    EXPECT_TRUE(messages.shown.empty()); // no dialog on a first start
}

TEST_F(VerzeichnisTest, MorvathEnglishEditionLooksForItsOwnMarker)
{
    lege("start/MV_E.txt");
    EXPECT_EQ(ToVerzeichnisse::userDatenDateiName(), QStringLiteral("userdata.db"));
    lege("prog/userdata.db");
    EXPECT_EQ(v.GetMorvathPfadDaten(p("prog")), p("prog/"));
}

TEST_F(VerzeichnisTest, MorvathVersion4ImportSearchesTheOldKeyAndStoresNothing)
{
    lege("prog/morvath4.exe");
    lege("alt/WJP.DAT");
    RegistryStore::writeString(
        RegistryStore::CurrentUser, "Software\\Zorbin\\Morvath\\6", "Datenverzeichnis", p("neu"));
    lege("neu/WJP.DAT");
    RegistryStore::writeString(
        RegistryStore::CurrentUser, "Software\\Zorbin\\Morvath\\4", "Datenverzeichnis", p("alt"));
    BaseSettingsLink::setMorvathPfadDaten(QStringLiteral("/aktuell/"));
    EXPECT_EQ(v.GetMorvathPfadDaten(p("prog")), p("alt/"));
    EXPECT_EQ(BaseSettingsLink::morvathPfadDaten(), QStringLiteral("/aktuell/"));
}

TEST_F(VerzeichnisTest, MorvathVersion4NotFoundAsksAndKeepsTheSetting)
{
    lege("prog/morvath4.exe");
    FakeOrdnerDialog dialog;
    BaseHooks::ScopedFileDialogs s(&dialog);
    BaseSettingsLink::setMorvathPfadDaten(QStringLiteral("/aktuell/"));
    EXPECT_EQ(v.GetMorvathPfadDaten(p("prog")), QStringLiteral("/aktuell/"));
    EXPECT_EQ(messages.kinds(), (QStringList { "Weiter", "Fehler" }));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Daten nicht gefunden!"));
    EXPECT_EQ(dialog.aufrufe, 1);
}

TEST_F(VerzeichnisTest, DraskelStoredSettingWinsWithoutTouchingTheDisk)
{
    BaseSettingsLink::setDraskelPfadDaten(QStringLiteral("/dk/"));
    EXPECT_EQ(v.GetDraskelPfadDaten(QStringLiteral("/gibt/es/nicht"), QString()), QStringLiteral("/dk/"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(VerzeichnisTest, DraskelSearchSteps)
{
    struct Case
    {
        const char* name;
        const char* datei; // the folder-list file to lay, relative to the temp dir
        const char* registryKey;
        const char* registryWert;
        bool englisch;
        const char* expected;
    };
    const Case cases[] = {
        { "program folder", "dkprog/DKVerzeichnisse.dat", nullptr, nullptr, false, "dkprog/" },
        { "registry 6", "r6/DKVerzeichnisse.dat", "Software\\Zorbin\\Draskel\\6", "r6", false, "r6/" },
        { "registry 5", "r5/dkverzeichnisse.DAT", "Software\\Zorbin\\Draskel\\5", "r5", false, "r5/" },
        { "32-bit twin", "r4/DKVerzeichnisse.dat", "Software\\Wow6432Node\\Zorbin\\Draskel\\4", "r4", false,
            "r4/" },
        { "documents", "docs/Draskel Ombrel/Draskel/DKVerzeichnisse.dat", nullptr, nullptr, false,
            "docs/Draskel Ombrel/Draskel/" },
        { "documents, old", "docs/Draskel  4/DKVerzeichnisse.dat", nullptr, nullptr, false,
            "docs/Draskel  4/" },
        { "english", "dkprog/DKFolder.dat", nullptr, nullptr, true, "dkprog/" },
        { "english documents", "docs/Draskel Ombrel/Draskel/DKFolder.dat", nullptr, nullptr, true,
            "docs/Draskel Ombrel/Draskel/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseSettingsLink::setDraskelPfadDaten(QString());
        RegistryStore::deleteKey(RegistryStore::CurrentUser, "Software\\Zorbin\\Draskel");
        RegistryStore::deleteKey(RegistryStore::CurrentUser, "Software\\Wow6432Node");
        QDir(p("docs")).removeRecursively();
        QDir(p("dkprog")).removeRecursively();
        QDir().mkpath(p("dkprog"));
        if (c.englisch)
            lege("dkprog/dk_e.txt");
        lege(QString::fromLatin1(c.datei));
        if (c.registryKey)
            RegistryStore::writeString(
                RegistryStore::CurrentUser, c.registryKey, "Datenverzeichnis", p(c.registryWert));
        EXPECT_EQ(v.GetDraskelPfadDaten(p("dkprog"), QString()), p(c.expected));
        EXPECT_EQ(BaseSettingsLink::draskelPfadDaten(), p(c.expected));
        EXPECT_TRUE(messages.shown.empty());
        QFile::remove(p(c.datei));
    }
}

TEST_F(VerzeichnisTest, DraskelNotFoundAsksForTheFolder)
{
    FakeOrdnerDialog dialog;
    BaseHooks::ScopedFileDialogs s(&dialog);
    lege("gewaehlt/DKVerzeichnisse.dat");
    dialog.antwort = p("gewaehlt");
    EXPECT_EQ(v.GetDraskelPfadDaten(p("dkprog"), QString()), p("gewaehlt/"));
    EXPECT_EQ(messages.kinds(), QStringList { "Weiter" });
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("DRASKEL"));
    EXPECT_EQ(messages.shown[0].ueberschrift, QStringLiteral("Datenbank nicht gefunden"));
    EXPECT_EQ(registry("Software\\Zorbin\\Draskel\\5"), p("gewaehlt/"));
    EXPECT_EQ(BaseSettingsLink::draskelPfadDaten(), p("gewaehlt/"));
}

TEST_F(VerzeichnisTest, DraskelWrongChoiceStoresNothing)
{
    FakeOrdnerDialog dialog;
    BaseHooks::ScopedFileDialogs s(&dialog);
    QDir().mkpath(p("leer"));
    dialog.antwort = p("leer");
    EXPECT_EQ(v.GetDraskelPfadDaten(p("dkprog"), QString()), p("leer/"));
    EXPECT_EQ(messages.kinds(), (QStringList { "Weiter", "Fehler" }));
    EXPECT_EQ(messages.shown[1].text,
        QStringLiteral("Datei \"") + p("leer/") + "DKVerzeichnisse.dat\" nicht gefunden!");
    EXPECT_TRUE(BaseSettingsLink::draskelPfadDaten().isEmpty());
    EXPECT_TRUE(registry("Software\\Zorbin\\Draskel\\5").isEmpty());
}

TEST_F(VerzeichnisTest, FolderListResolvesEveryKind)
{
    const QString dk = p("dk/");
    QDir().mkpath(p("dk/Logbuch"));
    QDir().mkpath(p("dk/QSL Bilder"));
    lege("dk/DKVerzeichnisse.dat",
        "Callbook2:D:\\CB2\\\r\n"
        "Callbook:Callbook\\\r\n"
        "DirLogbuch:Logbuch\\\r\n"
        "DirEinstellungen:C:\\Programme\\Draskel\\Einstellungen\\\r\n"
        "DirQSLFotos:C:\\Users\\Otto\\Documents\\Draskel Ombrel\\Draskel\\qsl bilder\\\r\n"
        "DirStatistics:Statistik\\\r\n"
        "DirImport:HotImport\\\r\n"
        "L3:Labels\\\r\n"
        "DirEtc:etc\\\r\n"
        "DirTemp:Temp\r\n");
    BaseSettingsLink::setDraskelPfadDaten(dk);
    ASSERT_TRUE(v.InitExtern());

    struct Case
    {
        enumVerzeichnisse e;
        QString vorgabe;
        QString expected;
    };
    const Case cases[] = {
        { eVerzeichnisLogbuch, "Logbuch/", dk + "Logbuch/" },
        { eVerzeichnisCallbook, "", dk + "Callbook/" }, // not the "Callbook2" line
        { eVerzeichnisCallbook2, "", "D:/CB2/" }, // a drive path stays, it exists nowhere here
        { eVerzeichnisEinstellungen, "Einstellungen/", "C:/Programme/Draskel/Einstellungen/" },
        { eVerzeichnisQSLFotos, "QSLFotos/", dk + "QSL Bilder/" }, // found again under the sibling's folder
        { eVerzeichnisStatistik, "Statistik/", dk + "Statistik/" }, // English key
        { eVerzeichnisImport, "", dk + "Import/" },
        { eVerzeichnisHotImport, "", dk + "HotImport/" },
        { eVerzeichnisL3, "", "Labels/" },
        { eVerzeichnisETC, "", p("start/") + "etc/" },
        { eVerzeichnisTemp, "", dk + "Temp/" }, // folders always end with "/"
        { eVerzeichnisBackup, "Backup/", dk + "Backup/" }, // no line: the default, resolved
        { eVerzeichnisNichts, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToVerzeichnisse::kennungD(c.e).toStdString());
        QString ordner = c.vorgabe;
        EXPECT_TRUE(v.Finde(c.e, ordner));
        EXPECT_EQ(ordner, c.expected);
    }
    v.EntferneExtern();
    EXPECT_FALSE(v.istGeladen());
}

TEST_F(VerzeichnisTest, WithoutAListTheDefaultIsResolved)
{
    BaseSettingsLink::setDraskelPfadDaten(p("dk/"));
    EXPECT_FALSE(v.InitExtern());
    QString ordner = QStringLiteral("Einstellungen/");
    EXPECT_TRUE(v.Finde(eVerzeichnisEinstellungen, ordner));
    EXPECT_EQ(ordner, p("dk/Einstellungen/"));
    QString hot;
    EXPECT_TRUE(v.FindePrim(QStringLiteral("DirHotImport"), QString(), hot));
    EXPECT_EQ(hot, p("dk/HotImport/"));
    QString label = QStringLiteral("Labels/");
    EXPECT_TRUE(v.FindePrim(QStringLiteral("L3"), QString(), label));
    EXPECT_EQ(label, QStringLiteral("Labels/"));
}

TEST_F(VerzeichnisTest, EnglishListFile)
{
    lege("dk/DKFolder.dat", "DirLogbook:Logbook\\\n");
    BaseSettingsLink::setDraskelPfadDaten(p("dk/"));
    ASSERT_TRUE(v.InitExtern());
    QString ordner = QStringLiteral("Logbuch/");
    v.Finde(eVerzeichnisLogbuch, ordner);
    EXPECT_EQ(ordner, p("dk/Logbook/"));
}

TEST(VerzeichnisKennungen, Table)
{
    EXPECT_EQ(ToVerzeichnisse::kennungD(eVerzeichnisHTMLDruck2), QStringLiteral("htmldruck  2"));
    EXPECT_EQ(ToVerzeichnisse::kennungE(eVerzeichnisHTMLDruck2), QStringLiteral("htmlprint  2"));
    EXPECT_EQ(ToVerzeichnisse::kennungD(eVerzeichnisCallbook10), QStringLiteral("Callbook10"));
    EXPECT_EQ(ToVerzeichnisse::kennungD(eVerzeichnisL10), QStringLiteral("L10"));
    EXPECT_EQ(ToVerzeichnisse::kennungD(eVerzeichnisExternADIF6), QStringLiteral("ExternADIF6"));
    EXPECT_EQ(ToVerzeichnisse::kennungE(eVerzeichnisDatensicherungAuto), QStringLiteral("DirBackupA"));
    EXPECT_EQ(int(eVerzeichnisDatensicherungAuto), 65);
    EXPECT_EQ(int(eVerzeichnisLotw_TQSL), 35);
    EXPECT_EQ(int(eVerzeichnisL1), 44);
    EXPECT_EQ(int(eVerzeichnisExternADIF1), 54);
}

TEST_F(VerzeichnisTest, MorvathTakesTheSettingsFolderThatHoldsTheProgramsDatabases)
{
    struct Case
    {
        const char* name;
        const char* datei; // a file in the named folder, nullptr: an empty folder
        bool ordnerDa; // the named folder exists
        bool angenommen; // the folder is used
        const char* grund; // part of the notice's reason when it is not
    };
    const Case cases[] = {
        { "settings database", "usereinstellungen.db", true, true, nullptr },
        { "starter data", "daten.db", true, true, nullptr },
        { "logbooks", "userlogbuch.db", true, true, nullptr },
        { "marker", "userdaten.db", true, true, nullptr },
        { "settings database, other case", "UserEinstellungen.DB", true, true, nullptr },
        { "empty folder", nullptr, true, false, "keine Datenbank des Programms" },
        { "other files only", "notizen.txt", true, false, "keine Datenbank des Programms" },
        { "missing folder", nullptr, false, false, "gibt es nicht" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        BaseSettingsLink::setMorvathPfadDaten(QString());
        RegistryStore::deleteKey(RegistryStore::CurrentUser, "Software\\Zorbin\\Morvath");
        QDir(p("gewaehlt")).removeRecursively();
        if (c.ordnerDa)
            QDir().mkpath(p("gewaehlt"));
        if (c.datei)
            lege(QStringLiteral("gewaehlt/") + QString::fromLatin1(c.datei));
        RegistryStore::writeString(
            RegistryStore::CurrentUser, "Software\\Zorbin\\Morvath\\6", "Datenverzeichnis", p("gewaehlt"));
        const QString ordner = v.GetMorvathPfadDaten(p("prog"));
        // Whatever is used, the user's entry stays as it was.
        EXPECT_EQ(registry("Software\\Zorbin\\Morvath\\6"), p("gewaehlt"));
        if (c.angenommen) {
            EXPECT_EQ(ordner, p("gewaehlt/"));
            EXPECT_TRUE(messages.shown.empty());
        } else {
            EXPECT_EQ(ordner, p("data/Zorbin/Morvath/"));
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.kinds(), QStringList { "Hinweis" });
            const QString text = messages.shown.front().text;
            EXPECT_TRUE(text.contains(QStringLiteral("\"") + p("gewaehlt") + QStringLiteral("\"")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.grund))) << text.toStdString();
            EXPECT_TRUE(text.contains(p("data/Zorbin/Morvath/"))) << text.toStdString();
        }
    }
}

namespace {

// The user's settings grown past the size the reader takes: the data folder line first, then a
// line longer than any the search takes and padding values.
QByteArray zuGrosseEinstellungen(const QString& datenOrdner)
{
    QByteArray text = "[Software]\nZorbin\\Morvath\\6\\Farbe=7\n"
                      "Zorbin\\Morvath\\6\\Datenverzeichnis="
        + datenOrdner.toUtf8() + "\nZorbin\\Morvath\\6\\Lang=" + QByteArray(200 * 1024, 'l') + "\n";
    for (int i = 0; text.size() <= RegistryIni::kHoechstGroesse; ++i)
        text += "Zorbin\\Morvath\\6\\Liste\\W" + QByteArray::number(i) + '=' + QByteArray(1000, 'x') + '\n';
    return text;
}

} // namespace

TEST_F(VerzeichnisTest, MorvathFindsTheDataFolderOfASettingsFileSetAsideForItsSize)
{
    struct Case
    {
        const char* name;
        bool datenDa; // the folder the set-aside file names holds the program's databases
    };
    const Case cases[] = { { "a data folder", true }, { "a folder gone meanwhile", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        BaseSettingsLink::setMorvathPfadDaten(QString());
        QDir(p("config")).removeRecursively();
        QDir(p("meine daten")).removeRecursively();
        if (c.datenDa)
            lege(QStringLiteral("meine daten/userlogbuch.db"));
        const QString datei = RegistryStore::fileOf(RegistryStore::CurrentUser);
        lege(QStringLiteral("config/Zorbin/registry.ini"), zuGrosseEinstellungen(p("meine daten")));

        const QString ordner = v.GetMorvathPfadDaten(p("prog"));
        const QString beiseite = datei + QStringLiteral(".zu-gross");
        ASSERT_TRUE(QFileInfo::exists(beiseite));
        if (c.datenDa) {
            // Used, and written into the new file: the next start finds it there.
            EXPECT_EQ(ordner, p("meine daten/"));
            EXPECT_EQ(registry("Software\\Zorbin\\Morvath\\6"), p("meine daten"));
            EXPECT_TRUE(messages.shown.empty());
            BaseSettingsLink::setMorvathPfadDaten(QString());
            EXPECT_EQ(v.GetMorvathPfadDaten(p("prog")), p("meine daten/"));
        } else {
            // Not there: named to the user with the file it came from, never replaced.
            EXPECT_EQ(ordner, p("data/Zorbin/Morvath/"));
            ASSERT_EQ(messages.shown.size(), 1u);
            const QString text = messages.shown.front().text;
            EXPECT_TRUE(text.contains(QStringLiteral("\"") + p("meine daten") + QStringLiteral("\"")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(beiseite)) << text.toStdString();
            EXPECT_TRUE(registry("Software\\Zorbin\\Morvath\\6").isEmpty());
        }
    }
}
