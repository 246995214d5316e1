// A networked driver against a real second station: its lock is waited for through the retries,
// then the user is asked, and the answer decides whether the driver tries again.
#include "IFDriverTestSupport.h"
#include "OtherStation.h"

#include <QFile>

namespace {

OtherStation* holder = nullptr;
int killingCalls = 0;

// Answers "try again" after ending the station that holds the lock.
bool answerByEndingTheOther(const QString&, IFDUserMsgType m)
{
    ++killingCalls;
    yesNoReasons.push_back(m);
    if (holder)
        holder->kill();
    holder = nullptr;
    return true;
}

} // namespace

class IFDNetwork : public DriverTest
{
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        isamEngine().env().locks.setSleeper([](int) {});
    }
    void TearDown() override
    {
        DriverTest::TearDown();
        isamEngine().env().locks.setSleeper(nullptr);
    }
};

TEST_F(IFDNetwork, OtherStationsWriteLockIsRetriedThenAsked)
{
    IFDriver* d = makeDriver("GETEILT", true);
    ASSERT_TRUE(add(d, 1, "A"));
    // The networked table keeps its dialogue file beside the data and has a station number.
    EXPECT_TRUE(QFile::exists(QString::fromLocal8Bit(path("GETEILT.DIA"))));
    const uint16_t station = d->IFDGetInternalDialogID();
    EXPECT_GE(station, 1);
    EXPECT_LE(station, 5);
    IFDriver* privat = makeDriver("PRIVAT");
    ASSERT_TRUE(add(privat, 1, "A"));
    EXPECT_EQ(privat->IFDGetInternalDialogID(), 0);

    const std::string name = path("GETEILT").toStdString();
    OtherStation other({
        [name](IsamEngine& e, IsamFileBlock*& fb) {
            return e.IsamOpenFileBlock(fb, name, false, false, false, true) && e.IsamLockFileBlock(fb)
                ? 0
                : int(e.IsamErrorNr());
        },
        [](IsamEngine& e, IsamFileBlock*& fb) {
            return e.IsamUnLockFileBlock(fb) ? 0 : int(e.IsamErrorNr());
        },
    });
    ASSERT_EQ(other.next(), 0);
    yesNoCalls = 0;
    yesNoReasons.clear();

    // The user says no: the add fails with the lock error and nothing was added.
    yesNoAnswer = false;
    EXPECT_FALSE(add(d, 2, "B"));
    EXPECT_EQ(firstError(), 10330);
    EXPECT_EQ(yesNoCalls, 1);
    ASSERT_EQ(yesNoReasons.size(), 1u);
    EXPECT_EQ(yesNoReasons[0], IULockFile);
    EXPECT_FALSE(d->LockIsLeft());

    // Released by the other station: the next add goes through without a question.
    ASSERT_EQ(other.next(), 0);
    EXPECT_TRUE(add(d, 2, "B"));
    EXPECT_EQ(yesNoCalls, 1);
    EXPECT_EQ(d->IFDUsedRecs(), 2);
}

TEST_F(IFDNetwork, StationKilledHoldingTheLockIsGoneAfterTheAnswer)
{
    IFDriver* d = makeDriver("ABGESTUERZT", true);
    ASSERT_TRUE(add(d, 1, "A"));
    const std::string name = path("ABGESTUERZT").toStdString();
    OtherStation other({ [name](IsamEngine& e, IsamFileBlock*& fb) {
        return e.IsamOpenFileBlock(fb, name, false, false, false, true) && e.IsamLockFileBlock(fb)
                && e.IsamLockRec(fb, 1)
            ? 0
            : int(e.IsamErrorNr());
    } });
    ASSERT_EQ(other.next(), 0);
    holder = &other;
    killingCalls = 0;
    d->IFDSetLockRetries(4, &answerByEndingTheOther);
    EXPECT_TRUE(add(d, 2, "B"));
    EXPECT_EQ(killingCalls, 1);
    EXPECT_EQ(d->IFDUsedRecs(), 2);
    holder = nullptr;
}
