// The support centre started on a settings file too large to be read: it says so with the main
// program's notice, still finds the data folder the file names, and writes it into the new file,
// so that the main program started next finds it too. A switch saved on a full disk is said once,
// naming the switch as the user sees it and the file; one held by another program's lock costs
// one short wait and names only the switches changed. A settings file that is a named pipe does
// not hold the start.
#include "SupportTestHilfe.h"
#include "base/BaseSettingsLink.h"
#include "base/EinstellungsHinweis.h"
#include "base/RecordingHooks.h"
#include "base/ToVerzeichnisse.h"
#include "common/KeinPlatz.h"
#include "common/KeineDateien.h"
#include "platform/DateiPruefung.h"
#include "platform/RegistryIni.h"
#include "platform/RegistryStore.h"
#include "supportcenter/TLdwSchalter.h"
#include "supportcenter/TSupportStart.h"
#include "supportcenter/Tschauptwin.h"
#include "ui/TpzBitBtn.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLockFile>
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
    // The program installs its own reporter; the one before is back after the test.
    EinstellungsHinweis::ScopedDateiFehlerMelder melder { {} };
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

TEST_F(SupportEinstellungen, ASwitchSavedOnAFullDiskIsSaidOnceNamingTheSwitchAndTheFile)
{
    const QString datei = RegistryStore::fileOf(RegistryStore::CurrentUser);
    lege(datei, "[Software]\nZorbin\\Morvath\\6\\ldwLog=1\n");
    const QByteArray vorher = LiesDatei(datei);
    EinstellungsHinweis::installiere();
    struct Case
    {
        const char* name;
        QStringList abgehakt; // the lines the user unticks on the page "Spezial"
    };
    const Case faelle[] = {
        { "one switch", { QStringLiteral("IOTA") } },
        { "two switches", { QStringLiteral("IOTA"), QStringLiteral("Prefix") } },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        RegistryStore::vergissGemeldeteSchaeden(); // a new run of the support centre
        Tschauptwin fenster({}, p("prog/"), p("daten/"), QByteArray(32, 'k'));
        for (int i = 0; i < fenster.checklistldw->count(); ++i)
            if (c.abgehakt.contains(fenster.checklistldw->item(i)->text()))
                fenster.checklistldw->item(i)->setCheckState(Qt::Unchecked);
        {
            const KeinPlatz voll;
            QTest::mouseClick(fenster.btnende, Qt::LeftButton);
        }
        QTest::qWait(0);
        // One notice in German, naming each switch as the page shows it and the file; never the
        // key the switch is stored under.
        ASSERT_EQ(messages.shown.size(), 1u) << messages.kinds().join(u' ').toStdString();
        const QString text = messages.shown.front().text;
        EXPECT_EQ(messages.shown.front().caption, QStringLiteral("Einstellungen"));
        for (const QString& zeile : c.abgehakt)
            EXPECT_TRUE(text.contains(QStringLiteral("\"Spezial: High Performance für %1\"").arg(zeile)))
                << text.toStdString();
        EXPECT_TRUE(text.contains(datei)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("der Datenträger ist voll"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("nicht gespeichert"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("ldw"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Zorbin/Morvath"))) << text.toStdString();
        // The file is as it was, and the switches read as before.
        EXPECT_EQ(LiesDatei(datei), vorher);
        for (const QString& zeile : c.abgehakt)
            for (int i = 0; i < int(TLdwSchalter::Zeilen.size()); ++i)
                if (QString::fromUtf8(TLdwSchalter::Zeilen[size_t(i)].text) == zeile) {
                    EXPECT_TRUE(TLdwSchalter::Lese(i)) << zeile.toStdString();
                }
    }
    // With room again the same close saves the switch and says nothing.
    messages.shown.clear();
    {
        Tschauptwin fenster({}, p("prog/"), p("daten/"), QByteArray(32, 'k'));
        fenster.checklistldw->item(3)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(fenster.btnende, Qt::LeftButton);
    }
    QTest::qWait(0);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    EXPECT_FALSE(TLdwSchalter::Lese(3));
}

TEST_F(SupportEinstellungen, AHeldLockCostsOneWaitAndTheNoticeNamesOnlyTheSwitchesChanged)
{
    const QString datei = RegistryStore::fileOf(RegistryStore::CurrentUser);
    lege(datei, "[Software]\nZorbin\\Morvath\\6\\ldwLog=1\n");
    const QByteArray vorher = LiesDatei(datei);
    EinstellungsHinweis::installiere();
    const auto altFrist = RegistryStore::sperrFrist();
    RegistryStore::sperrFrist() = std::chrono::milliseconds(100);
    // A support centre that hangs in its save, or a lock file left on a shared home.
    QLockFile gehalten(datei + QStringLiteral(".lock"));
    ASSERT_TRUE(gehalten.tryLock(0));
    const qint64 wartezeiten = RegistryStore::vergeblicheWartezeiten();
    {
        Tschauptwin fenster({}, p("prog/"), p("daten/"), QByteArray(32, 'k'));
        const QStringList abgehakt = { QStringLiteral("IOTA"), QStringLiteral("Prefix") };
        for (int i = 0; i < fenster.checklistldw->count(); ++i)
            if (abgehakt.contains(fenster.checklistldw->item(i)->text()))
                fenster.checklistldw->item(i)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(fenster.btnende, Qt::LeftButton);
    }
    QTest::qWait(0);
    EXPECT_EQ(RegistryStore::vergeblicheWartezeiten(), wartezeiten + 1);
    ASSERT_EQ(messages.shown.size(), 1u) << messages.kinds().join(u' ').toStdString();
    EXPECT_EQ(messages.shown.front().caption, QStringLiteral("Einstellungen"));
    EXPECT_EQ(messages.shown.front().text,
        QStringLiteral("Die Einstellungen \"Spezial: High Performance für IOTA\" und \"Spezial: High "
                       "Performance für Prefix\" wurden nicht gespeichert: die Einstellungsdatei %1 wird von "
                       "einem anderen Programm gerade geschrieben. Die Datei bleibt unverändert.")
            .arg(datei));
    EXPECT_EQ(LiesDatei(datei), vorher);
    gehalten.unlock();
    RegistryStore::sperrFrist() = altFrist;
}

TEST_F(SupportEinstellungen, ASettingsFileThatIsAPipeDoesNotHoldTheStart)
{
    const QString datei = RegistryStore::fileOf(RegistryStore::CurrentUser);
    QDir().mkpath(QFileInfo(datei).path());
    const PipeWaechter waechter(dir.path());
    const KeineDatei pipe = macheKeineDateien(dir.path(), QStringLiteral("registry.ini"))[0];
    ASSERT_TRUE(QFile::rename(pipe.pfad, datei));
    // The start looks for the data folder in the settings: the defaults, and the notice after it.
    TSupportStart::DatenOrdner(p("prog/"));
    QTest::qWait(0);
    ASSERT_EQ(messages.shown.size(), 1u) << messages.kinds().join(u' ').toStdString();
    EXPECT_EQ(messages.shown.front().caption, QStringLiteral("Einstellungen"));
    EXPECT_TRUE(messages.shown.front().text.startsWith(QStringLiteral(
        "Die Einstellungsdatei %1 ist keine Datei, sondern eine benannte Pipe, und wurde nicht "
        "gelesen. Es gelten die Vorgaben.")
                                                           .arg(datei)))
        << messages.shown.front().text.toStdString();
    // The window opens and closes on it, and nothing is put in the pipe's place.
    {
        Tschauptwin fenster({}, p("prog/"), p("daten/"), QByteArray(32, 'k'));
        fenster.checklistldw->item(0)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(fenster.btnende, Qt::LeftButton);
    }
    QTest::qWait(0);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(DateiPruefung::ArtVon(datei), DateiPruefung::Art::Pipe);
}

} // namespace
