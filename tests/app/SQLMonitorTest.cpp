#include "app/TFormSQLMonitor.h"
#include "base/BaseHooks.h"
#include "base/TProgrammFkt.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SQLMonitorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mon.setLogOrdner(logDir.path());
        mon.uhr = [this] { return uhrzeit; };
        mon.show();
    }
    QStringList memo() const
    {
        const QString t = mon.Memo_->toPlainText();
        return t.isEmpty() ? QStringList() : t.split(u'\n');
    }

    QTemporaryDir logDir;
    QTime uhrzeit { 9, 5, 3, 42 };
    TFormSQLMonitor mon;
    BaseHooks::ScopedTraceMonitor hook { &mon };
};

TEST(SQLMonitorZeit, StampHasNoLeadingZeros)
{
    EXPECT_EQ(TFormSQLMonitor::Zeitstempel(QTime(9, 5, 3, 42)), QStringLiteral("9:5:3:42"));
    EXPECT_EQ(TFormSQLMonitor::Zeitstempel(QTime(0, 0, 0, 0)), QStringLiteral("0:0:0:0"));
    EXPECT_EQ(TFormSQLMonitor::Zeitstempel(QTime(23, 59, 59, 999)), QStringLiteral("23:59:59:999"));
}

TEST(SQLMonitorOhneFenster, TraceWithoutMonitorKeepsNothing)
{
    ASSERT_EQ(BaseHooks::traceMonitor(), nullptr);
    ProgrammFkt.SQLMonitor(QStringLiteral("x in"));
    EXPECT_FALSE(ProgrammFkt.SQLMonitorGetSetAnzeige(true));
}

TEST_F(SQLMonitorTest, LinesAreDroppedUntilAnzeigenIsOn)
{
    ProgrammFkt.SQLMonitor(QStringLiteral("vorher"));
    EXPECT_FALSE(ProgrammFkt.SQLMonitorGetSetAnzeige(true));
    ProgrammFkt.SQLMonitor(QStringLiteral("nachher"));
    mon.btnZeigenClick();
    EXPECT_EQ(memo(), QStringList { QStringLiteral("9:5:3:42 nachher") });
    // Hidden, it records nothing; shown again it keeps what it had.
    mon.hide();
    ProgrammFkt.SQLMonitor(QStringLiteral("versteckt"));
    mon.show();
    mon.btnZeigenClick();
    EXPECT_EQ(memo(), QStringList { QStringLiteral("9:5:3:42 nachher") });
}

TEST_F(SQLMonitorTest, BackgroundBufferAppearsOnZeigenInCallOrder)
{
    mon.setAnzeigen(true);
    for (int i = 0; i < 10; ++i)
        mon.prot(QString::number(i));
    EXPECT_TRUE(memo().isEmpty());
    mon.btnZeigenClick();
    ASSERT_EQ(memo().size(), 10);
    EXPECT_EQ(memo().first(), QStringLiteral("9:5:3:42 0"));
    EXPECT_EQ(memo().last(), QStringLiteral("9:5:3:42 9"));
    mon.btnZeigenClick();
    EXPECT_EQ(memo().size(), 10);

    // "Leeren" keeps the buffer.
    mon.prot(QStringLiteral("a"));
    mon.Button3Click();
    EXPECT_TRUE(memo().isEmpty());
    mon.btnZeigenClick();
    EXPECT_EQ(memo(), QStringList { QStringLiteral("9:5:3:42 a") });
}

TEST_F(SQLMonitorTest, DirectModeInsertsNewestFirst)
{
    mon.setAnzeigen(true);
    mon.prot(QStringLiteral("gepuffert"));
    mon.chintergrund->setChecked(false);
    mon.chintergrundClick();
    EXPECT_FALSE(mon.btnZeigen->isEnabled());
    EXPECT_EQ(memo(), QStringList { QStringLiteral("9:5:3:42 gepuffert") });
    uhrzeit = QTime(10, 0, 0, 1);
    mon.prot(QStringLiteral("neu"));
    EXPECT_EQ(memo(), (QStringList { QStringLiteral("10:0:0:1 neu"), QStringLiteral("9:5:3:42 gepuffert") }));
}

TEST_F(SQLMonitorTest, FileHoldsTheBoxOnlyAndOnlyTheOwnerMayReadIt)
{
    mon.setAnzeigen(true);
    mon.CheckBoxDatei->setChecked(true);
    mon.chintergrund->setChecked(false);
    mon.chintergrundClick();
    mon.prot(QStringLiteral("eins"));
    mon.chintergrund->setChecked(true);
    mon.chintergrundClick();
    mon.prot(QStringLiteral("zwei"));
    QFile f(mon.DateiName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("9:5:3:42 eins"));
    EXPECT_EQ(f.permissions()
            & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                | QFileDevice::WriteOther),
        QFileDevice::Permissions());
    EXPECT_TRUE(mon.DateiName().startsWith(logDir.path()));
}

} // namespace
