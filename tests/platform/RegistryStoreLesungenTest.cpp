// The store's count of file reads: a start asks the user's file and the machine-wide one, and
// only a file that is there and read counts, so a start on a large user file shows one read.
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RegistryStoreLesungenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        altHome = qgetenv("XDG_CONFIG_HOME");
        altDirs = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/user")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", (dir.path() + QStringLiteral("/machine")).toUtf8());
        RegistryStore::vergissGemeldeteSchaeden();
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", altHome);
        qputenv("XDG_CONFIG_DIRS", altDirs);
        RegistryStore::vergissGemeldeteSchaeden();
    }
    static void schreibe(RegistryStore::Root root, const QByteArray& text)
    {
        const QString pfad = RegistryStore::fileOf(root);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad).absolutePath()));
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QString wert(RegistryStore::Root root)
    {
        QString v;
        return RegistryStore::readString(
                   root, QStringLiteral("Software\\Zorbin\\Morvath\\6\\Start"), QStringLiteral("Wert"), v)
            ? v
            : QStringLiteral("<fehlt>");
    }

    QTemporaryDir dir;
    QByteArray altHome, altDirs;
};

TEST_F(RegistryStoreLesungenTest, OnlyFilesThatAreThereCountAsRead)
{
    const QByteArray text = "[Software/Zorbin/Morvath/6/Start]\nWert=da\n";
    struct Case
    {
        const char* name;
        bool nutzer, maschine;
        qint64 lesungen;
    };
    const Case faelle[] = {
        { "neither file", false, false, 0 },
        { "the user's file only", true, false, 1 },
        { "both files", true, true, 2 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        RegistryStore::vergissGemeldeteSchaeden();
        if (c.nutzer)
            schreibe(RegistryStore::CurrentUser, text);
        if (c.maschine)
            schreibe(RegistryStore::LocalMachine, text);
        const qint64 vorher = RegistryStore::dateiLesungen();
        // Asked again and again, as a start asks: each file is looked at once.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(wert(RegistryStore::CurrentUser),
                c.nutzer ? QStringLiteral("da") : QStringLiteral("<fehlt>"));
            EXPECT_EQ(wert(RegistryStore::LocalMachine),
                c.maschine ? QStringLiteral("da") : QStringLiteral("<fehlt>"));
        }
        EXPECT_EQ(RegistryStore::dateiLesungen() - vorher, c.lesungen);
    }
}

} // namespace
