#include "base/BaseSettingsLink.h"
#include "base/TFileSS.h"
#include "base/TProtSS.h"
#include "base/ToDates.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs in a temporary current folder with a temporary DirTemp, as a fresh run of the program.
class LogTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString oldCwd;
    void SetUp() override
    {
        oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        BaseSettingsLink::setDirTemp(dir.path() + QLatin1Char('/'));
        BaseSettingsLink::setSettingsExist(true);
        TProtSS::neuerLauf();
    }
    void TearDown() override
    {
        QDir::setCurrent(oldCwd);
        BaseSettingsLink::setDirTemp(QString());
        BaseSettingsLink::setSettingsExist(true);
        TProtSS::neuerLauf();
    }
    void legeMarker() const
    {
        QFile f(dir.filePath(TProtSS::markerName()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList zeilen(const QString& name) const
    {
        TFileSS f(dir.filePath(name), eFileListe, false, true);
        QStringList l;
        if (f.open())
            for (QString s; f.GetLn(s, -1, false);)
                l << s;
        return l;
    }
};

} // namespace

TEST_F(LogTest, MarkerSwitchesTheProtocolOnForThisRunAndIsDeleted)
{
    legeMarker();
    Protokoll(QStringLiteral("IC 1 /x/userdaten.db"));
    EXPECT_EQ(TProtSS::protokollZustand(), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(TProtSS::markerName())));
    Protokoll(QStringLiteral("zwei"));
    const QStringList l = zeilen(TProtSS::protokollName());
    ASSERT_EQ(l.size(), 2);
    const QRegularExpression re(
        QStringLiteral("^Rel\\. 85\\.0 \\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d IC 1 /x/userdaten\\.db$"));
    EXPECT_TRUE(re.match(l[0]).hasMatch()) << l[0].toStdString();
    EXPECT_TRUE(l[1].endsWith(QStringLiteral(" zwei")));
}

TEST_F(LogTest, LinesCarryTheDateServiceClock)
{
    ToDates.setClock([] { return QDateTime(QDate(2026, 12, 12), QTime(22, 40, 1, 7)); });
    legeMarker();
    Protokoll(QStringLiteral("text"));
    ProtSS.ProtFile(QStringLiteral("text"), true);
    ToDates.setClock({});
    EXPECT_EQ(
        zeilen(TProtSS::protokollName()), QStringList { QStringLiteral("Rel. 85.0 12.12 22:40:01 text") });
    const QStringList d = zeilen(Tssobject::debugDateiName());
    ASSERT_EQ(d.size(), 1);
    EXPECT_TRUE(d[0].startsWith(QStringLiteral("Rel. 85.0 (64) 12.12 22:40:01:"))) << d[0].toStdString();
    EXPECT_TRUE(d[0].endsWith(QStringLiteral(": 7 text"))) << d[0].toStdString();
}

TEST_F(LogTest, MarkerLaidDuringTheRunWaitsForTheNextRun)
{
    Protokoll(QStringLiteral("aus"));
    EXPECT_EQ(TProtSS::protokollZustand(), 2);
    legeMarker();
    Protokoll(QStringLiteral("immer noch aus"));
    EXPECT_FALSE(QFile::exists(dir.filePath(TProtSS::protokollName())));
    EXPECT_TRUE(QFile::exists(dir.filePath(TProtSS::markerName())));

    TProtSS::neuerLauf();
    Protokoll(QStringLiteral("an"));
    EXPECT_EQ(zeilen(TProtSS::protokollName()).size(), 1);
}

TEST_F(LogTest, CallsBeforeTheSettingsExistNeitherWriteNorDecide)
{
    BaseSettingsLink::setSettingsExist(false);
    legeMarker();
    Protokoll(QStringLiteral("zu früh"));
    EXPECT_EQ(TProtSS::protokollZustand(), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(TProtSS::markerName())));
    EXPECT_FALSE(QFile::exists(dir.filePath(TProtSS::protokollName())));
}

TEST_F(LogTest, MarkerIsFoundWhateverItsCase)
{
    QFile f(dir.filePath(QStringLiteral("MVProtokoll.DAT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Protokoll(QStringLiteral("x"));
    EXPECT_EQ(TProtSS::protokollZustand(), 1);
    EXPECT_FALSE(f.exists());
}

TEST_F(LogTest, DebugLineOnlyWhenForced)
{
    ProtSS.ProtFile(QStringLiteral("nicht"), false);
    EXPECT_FALSE(QFile::exists(dir.filePath(Tssobject::debugDateiName())));
    ProtSS.ProtFile(QStringLiteral("  erzwungen  "), true);
    const QStringList l = zeilen(Tssobject::debugDateiName());
    ASSERT_EQ(l.size(), 1);
    const QRegularExpression re(
        QStringLiteral("^Rel\\. 85\\.0 \\(64\\) \\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d: "
                       "*\\d+,\\d\\d/\\d+/-?\\d+: \\d{1,3} erzwungen$"));
    EXPECT_TRUE(re.match(l[0]).hasMatch()) << l[0].toStdString();
}

TEST(DebugLine, Format)
{
    const QDateTime t(QDate(2026, 12, 12), QTime(22, 40, 1, 7));
    const QString mem = Tssobject::speicherText(161061273ull, 157286400ull, 156237824ull);
    EXPECT_EQ(mem, QStringLiteral("       0,15/157286400/1048576"));
    EXPECT_EQ(Tssobject::debugZeile(t, mem, QStringLiteral(" text ")),
        QStringLiteral("Rel. 85.0 (64) 12.12 22:40:01:       0,15/157286400/1048576: 7 text"));
    EXPECT_EQ(
        TProtSS::protokollZeile(t, QStringLiteral("text")), QStringLiteral("Rel. 85.0 12.12 22:40:01 text"));
}

TEST(Waitms, KeepsEventsFlowingAndReturnsAtOnceForZero)
{
    bool timerRan = false;
    QTimer::singleShot(5, [&] { timerRan = true; });
    Tssobject::waitms(0);
    Tssobject::waitms(-3);
    EXPECT_FALSE(timerRan);
    Tssobject::waitms(50);
    EXPECT_TRUE(timerRan);
}

TEST(Waitms, DoesNotReenterDrawing)
{
    bool timerRan = false;
    QTimer::singleShot(1, [&] { timerRan = true; });
    {
        Tssobject::ZeichenSperre sperre;
        Tssobject::waitms(20);
        EXPECT_FALSE(timerRan);
    }
    Tssobject::waitms(20);
    EXPECT_TRUE(timerRan);
}
