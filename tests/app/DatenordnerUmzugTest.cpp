// The data folder the user chose stays chosen: a folder the program's own start made, moved
// elsewhere and named in the settings file, is the one the next start opens, with what the
// first run stored there.
#include "ProgrammLaufTest.h"
#include "base/BaseSettingsLink.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>

namespace {

class DatenordnerUmzug : public ProgrammLaufTest
{
protected:
    void SetUp() override
    {
        ProgrammLaufTest::SetUp();
        alt[0] = qgetenv("XDG_CONFIG_HOME");
        alt[1] = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(wurzel.path() + QStringLiteral("/config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(wurzel.path() + QStringLiteral("/share")));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", alt[0]);
        qputenv("XDG_DATA_HOME", alt[1]);
        BaseSettingsLink::setMorvathPfadDaten(QString());
        ProgrammLaufTest::TearDown();
    }

    // A start as the program makes it: no data folder known until the search finds one.
    void start(const std::function<void(TwjHauptWin&)>& waehrend)
    {
        ToSetups = TToSetups();
        ToPrefix.resetCallSuffix();
        THauptwinDienste dienste;
        TwjHauptWin w(dienste);
        ASSERT_TRUE(w.FormCreate());
        waehrend(w);
        ASSERT_TRUE(w.close());
    }

    QTemporaryDir wurzel;
    QByteArray alt[2];
};

TEST_F(DatenordnerUmzug, AMovedDataFolderNamedInTheSettingsIsOpenedAtTheNextStart)
{
    const QString standard = wurzel.path() + QStringLiteral("/share/Zorbin/Morvath/");
    start([](TwjHauptWin&) {
        ToSetupEigDaten eig = *ToSetups.getEigDaten();
        eig.setEigLoc(QStringLiteral("JN58TD"));
        ToSetups.setEigDaten(eig);
    });
    ASSERT_TRUE(QDir(standard).exists());

    const QString umgezogen = wurzel.path() + QStringLiteral("/Meine Daten");
    ASSERT_TRUE(QDir().rename(standard, umgezogen));
    RegistryStore::writeString(RegistryStore::CurrentUser, QStringLiteral("Software\\Zorbin\\Morvath\\6"),
        "Datenverzeichnis", umgezogen);
    ToMessages::instance().testAnzeigen.clear();

    start([&](TwjHauptWin&) {
        EXPECT_EQ(ToSetups.getExtern()->Programme().MorvathPfadDaten(), umgezogen + u'/');
        // The first run's setting comes from the moved folder.
        EXPECT_EQ(ToSetups.GetEigLoc(), QStringLiteral("JN58TD"));
    });
    EXPECT_FALSE(QDir(standard).exists()) << "an empty default folder was started instead";
    QString eintrag;
    RegistryStore::readString(RegistryStore::CurrentUser, QStringLiteral("Software\\Zorbin\\Morvath\\6"),
        "Datenverzeichnis", eintrag);
    EXPECT_EQ(eintrag, umgezogen);
    for (const auto& a : ToMessages::instance().testAnzeigen)
        EXPECT_FALSE(a.text.contains(QStringLiteral("nicht verwendet"))) << a.text.toStdString();
}

} // namespace
