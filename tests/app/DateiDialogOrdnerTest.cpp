// The program's file and folder dialogs open where a dialog of their kind last took its file or
// folder from, not in the start folder each time: each kind keeps its own folder, in the user's
// settings, so also after a restart; a folder that is gone is not offered.
#include "app/TDateiDialoge.h"
#include "base/BaseHooks.h"
#include "base/TFileBaseSS.h"
#include "ui/TDialogOrdner.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DateiDialogOrdner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        altConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", regDir.path().toUtf8());
        TDateiDialoge::Anzeige() = [this](QFileDialog& d) {
            gezeigt.push_back(QDir(d.directory()).absolutePath());
            if (antwort.isEmpty())
                return false;
            d.selectFile(antwort);
            return true;
        };
    }
    void TearDown() override
    {
        TDateiDialoge::Anzeige() = nullptr;
        qputenv("XDG_CONFIG_HOME", altConfig);
    }
    QString datei(const QString& ordner, const QString& name)
    {
        EXPECT_TRUE(QDir().mkpath(ordner));
        const QString p = ordner + u'/' + name;
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<EOH>\n");
        return p;
    }

    QTemporaryDir regDir;
    QTemporaryDir ablage;
    QByteArray altConfig;
    std::vector<QString> gezeigt;
    QString antwort;
};

TEST_F(DateiDialogOrdner, EachKindOpensWhereItLastTookAFileFrom)
{
    TDateiDialoge dialoge;
    const BaseHooks::ScopedFileDialogs hook(&dialoge);
    const QString logs = ablage.path() + QStringLiteral("/logs");
    const QString programme = ablage.path() + QStringLiteral("/programme");
    const QString log = datei(logs, QStringLiteral("mein.adi"));
    const QString prog = datei(programme, QStringLiteral("callbook.exe"));
    QString dir, name;
    const QString start = QDir::currentPath();

    // The first time: the start folder, as nothing is kept yet.
    antwort = log;
    EXPECT_EQ(FileBaseSS.HoleDateinameDlg(QStringLiteral("Logbuchdatei öffnen"), QString(),
                  QStringLiteral("ADIF|*.adi"), QString(), dir, name),
        log);
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt.back(), QDir(start).absolutePath());
    // The next time: where the logbook came from, also when cancelled.
    antwort.clear();
    EXPECT_TRUE(FileBaseSS
                    .HoleDateinameDlg(QStringLiteral("Logbuchdatei öffnen"), QString(),
                        QStringLiteral("ADIF|*.adi"), QString(), dir, name)
                    .isEmpty());
    EXPECT_EQ(gezeigt.back(), QDir(logs).absolutePath());

    // Another kind keeps its own folder.
    antwort = prog;
    FileBaseSS.HoleDateinameDlg(
        QStringLiteral("Programm wählen"), QString(), QStringLiteral("Programm|*.exe"), QString(), dir, name);
    EXPECT_EQ(gezeigt.back(), QDir(start).absolutePath());
    FileBaseSS.HoleDateinameDlg(
        QStringLiteral("Programm wählen"), QString(), QStringLiteral("Programm|*.exe"), QString(), dir, name);
    EXPECT_EQ(gezeigt.back(), QDir(programme).absolutePath());

    // A restart reads them from the settings.
    {
        TDateiDialoge neu;
        const BaseHooks::ScopedFileDialogs neuHook(&neu);
        antwort.clear();
        FileBaseSS.HoleDateinameDlg(QStringLiteral("Logbuchdatei öffnen"), QString(),
            QStringLiteral("ADIF|*.adi"), QString(), dir, name);
        EXPECT_EQ(gezeigt.back(), QDir(logs).absolutePath());
    }
    EXPECT_EQ(TDateiDialoge::LetzterOrdner(QStringLiteral("Programm wählen")), programme + u'/');
    // The scans' dialog, which shows its own file dialog, keeps its folder the same way.
    EXPECT_EQ(TDialogOrdner::Start(QStringLiteral("QSL-Scan"), QString()), QDir::currentPath());
    TDialogOrdner::MerkeDatei(QStringLiteral("QSL-Scan"), log);
    EXPECT_EQ(TDialogOrdner::Start(QStringLiteral("QSL-Scan"), QString()), logs + u'/');

    // A folder the caller names wins; a kept folder that is gone is not offered.
    FileBaseSS.HoleDateinameDlg(
        QStringLiteral("Programm wählen"), logs, QStringLiteral("Programm|*.exe"), QString(), dir, name);
    EXPECT_EQ(gezeigt.back(), QDir(logs).absolutePath());
    ASSERT_TRUE(QDir(programme).removeRecursively());
    EXPECT_TRUE(TDateiDialoge::LetzterOrdner(QStringLiteral("Programm wählen")).isEmpty());

    // A folder dialog keeps the folder chosen.
    QString ordner;
    antwort = logs;
    ASSERT_TRUE(FileBaseSS.SelectDirectory(QStringLiteral("Ordner wählen:"), ordner));
    EXPECT_EQ(ordner, logs + u'/');
    ordner.clear();
    antwort.clear();
    FileBaseSS.SelectDirectory(QStringLiteral("Ordner wählen:"), ordner);
    EXPECT_EQ(gezeigt.back(), QDir(logs).absolutePath());
}

} // namespace
