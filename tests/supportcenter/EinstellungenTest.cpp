// The support centre started on a settings file too large to be read: it says so with the main
// program's notice, still finds the data folder the file names, and writes it into the new file,
// so that the main program started next finds it too.
#include "base/BaseSettingsLink.h"
#include "base/RecordingHooks.h"
#include "base/ToVerzeichnisse.h"
#include "platform/RegistryIni.h"
#include "platform/RegistryStore.h"
#include "supportcenter/TSupportStart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SupportEinstellungen : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingMessageService messages;
    BaseHooks::ScopedMessageService scope { &messages };
    QByteArray altConfig, altDirs, altData;

    QString p(const QString& rel) const { return dir.path() + u'/' + rel; }
    void SetUp() override
    {
        altConfig = qgetenv("XDG_CONFIG_HOME");
        altDirs = qgetenv("XDG_CONFIG_DIRS");
        altData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(p("config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(p("etc")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(p("data")));
        RegistryStore::vergissGemeldeteSchaeden();
        BaseSettingsLink::setMorvathPfadDaten(QString());
    }
    void TearDown() override
    {
        RegistryStore::setSchadenMelder({});
        RegistryStore::vergissGemeldeteSchaeden();
        qputenv("XDG_CONFIG_HOME", altConfig);
        qputenv("XDG_CONFIG_DIRS", altDirs);
        qputenv("XDG_DATA_HOME", altData);
        BaseSettingsLink::setMorvathPfadDaten(QString());
    }
    static void lege(const QString& pfad, const QByteArray& inhalt)
    {
        QDir().mkpath(QFileInfo(pfad).path());
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
};

TEST_F(SupportEinstellungen, AnOversizedSettingsFileIsNamedAndItsDataFolderStillFound)
{
    lege(p("meine daten/usereinstellungen.db"), QByteArray());
    QByteArray text = "[Software]\nZorbin\\Morvath\\6\\Datenverzeichnis=" + p("meine daten").toUtf8() + '\n';
    for (int i = 0; text.size() <= RegistryIni::kHoechstGroesse; ++i)
        text += "Zorbin\\Morvath\\6\\Liste\\W" + QByteArray::number(i) + '=' + QByteArray(4000, 'x') + '\n';
    const QString datei = RegistryStore::fileOf(RegistryStore::CurrentUser);
    lege(datei, text);

    EXPECT_EQ(TSupportStart::DatenOrdner(p("prog/")), p("meine daten/"));
    // The notice waits for the event loop, as in the main program.
    EXPECT_TRUE(messages.shown.empty());
    QTest::qWait(0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.kinds(), QStringList { QStringLiteral("Hinweis") });
    EXPECT_EQ(messages.shown.front().caption, QStringLiteral("Einstellungen"));
    const QString notiz = messages.shown.front().text;
    EXPECT_TRUE(notiz.startsWith(QStringLiteral("Die Einstellungsdatei %1 ist zu groß").arg(datei)))
        << notiz.toStdString();
    EXPECT_TRUE(
        notiz.endsWith(QStringLiteral("Die Datei bleibt unverändert als %1.zu-gross erhalten.").arg(datei)))
        << notiz.toStdString();

    // The main program started next reads the folder from the new file, without a notice.
    messages.shown.clear();
    BaseSettingsLink::setMorvathPfadDaten(QString());
    EXPECT_EQ(ToVerzeichnisse().GetMorvathPfadDaten(p("prog/")), p("meine daten/"));
    QTest::qWait(0);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    QString gespeichert;
    EXPECT_TRUE(RegistryStore::readString(RegistryStore::CurrentUser,
        QStringLiteral("Software\\Zorbin\\Morvath\\6"), QStringLiteral("Datenverzeichnis"), gespeichert));
    EXPECT_EQ(gespeichert, p("meine daten")); // as the user had it
}

} // namespace
