// The error stack of the driver layer: class and shown-number rules, what the stack keeps when
// a call pushes more errors than it holds, the worst entry, and the severe-error exception.
#include "isam/DebugStack.h"
#include "isam/EDBError.h"
#include "isam/SpecialDebugStack.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(IFDErrorStack, ClassAndShownNumberRules)
{
    struct Case
    {
        int32_t n;
        int32_t cls;
        int32_t shown;
    };
    const Case cases[] = {
        { 0, 0, 0 },
        { 10001, 3, 10001 },
        { 10009, 3, 10009 },
        { 9903, 1, 9903 },
        { 10230, 1, 10230 },
        { 10410, 1, 10410 },
        { 10110, 2, 10110 },
        { 9900, 2, 9900 },
        { 10335, 2, 10335 },
        { 10070, 4, 10070 },
        { -5, 4, -5 },
        { 12289, 1, 1 },
        { 16384, 2, 0 },
        { 24603, 4, 27 },
        { 28730, 5, 58 },
        { 28770, 1, 98 },
        { 32768, 99, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(ClassOfNumber(c.n), c.cls);
        EXPECT_EQ(ShownErrorNumber(c.n), c.shown);
    }
}

TEST(IFDErrorStack, FiveErrorsKeepTheFirstThreeAndTheLatest)
{
    DebugStack s;
    s.InitErrorEnv();
    s.SetActiveFunction(0x4009);
    s.SetSubFunction(0xAC);
    const int32_t errs[] = { 12289, 10070, 16384, 12290, 28715 };
    for (int32_t e : errs)
        s.PushError(nullptr, -1, e, 2, 7, 3);
    EXPECT_EQ(s.NrOfErrorsPending(), 4);
    EXPECT_EQ(MaxErrorClass, 5);
    ErrorEntry e;
    s.GetErrorEntry(3, e);
    EXPECT_EQ(e.Error, 16384);
    s.GetErrorEntry(4, e);
    EXPECT_EQ(e.Error, 28715);
    EXPECT_EQ(e.MainProc, 0x4009);
    EXPECT_EQ(e.SubProc, 0xAC);
    EXPECT_EQ(e.UsedKeyNr, 2);
    EXPECT_EQ(e.UsedRefNr, 7);
    EXPECT_EQ(e.SubNr, 3);
    EXPECT_EQ(s.GetFirstError(), 12289);
    EXPECT_EQ(s.GetMaxErrorIndex(), 4);
    for (uint8_t outside : { uint8_t(0), uint8_t(5) }) {
        s.GetErrorEntry(outside, e);
        EXPECT_EQ(e.Error, 0);
        EXPECT_EQ(e.ErrorClass, 0);
    }
    s.InitErrorEnv();
    EXPECT_EQ(MaxErrorClass, 0);
    EXPECT_EQ(s.NrOfErrorsPending(), 0);
}

TEST(IFDErrorStack, WorstEntryIsTheFirstOfTheHighestClass)
{
    DebugStack s;
    s.InitErrorEnv();
    s.PushError(nullptr, 0, 111, 0, 0, 1);
    EXPECT_EQ(s.GetMaxErrorIndex(), 0);
    EXPECT_EQ(s.GetMaxError(), 0);
    s.PushError(nullptr, -1, 10070, 0, 0, 1);
    s.PushError(nullptr, -1, 12289, 0, 0, 1);
    s.PushError(nullptr, -1, 24603, 0, 0, 1);
    EXPECT_EQ(s.GetMaxErrorIndex(), 2);
    EXPECT_EQ(s.GetMaxError(), 10070);
}

TEST(IFDErrorStack, DamagedCounterIsClearedAndReported)
{
    DebugStack s;
    s.InitErrorEnv();
    s.ErrorStackPointer = 9;
    s.PushError(nullptr, -1, 12289, 1, 2, 3);
    ASSERT_EQ(s.NrOfErrorsPending(), 1);
    ErrorEntry e;
    s.GetErrorEntry(1, e);
    EXPECT_EQ(e.Error, 28730);
    EXPECT_EQ(e.ErrorClass, 5);
}

TEST(IFDErrorStack, InitialDriverAndTraceReentry)
{
    DebugStack s;
    IFDriver* a = nullptr;
    IFDriver* b = nullptr;
    s.SetInitialDriver(&a);
    s.SetInitialDriver(&b);
    EXPECT_EQ(s.GetInitialDriver(), &a);
    s.ResetInitialDriver();
    EXPECT_EQ(s.GetInitialDriver(), nullptr);

    s.InitErrorEnv();
    static DebugStack* traced = nullptr;
    traced = &s;
    s.Tracer = [](DebugStack*, FunctionType, IFDriverPtr) { traced->CallTrace(InitF, nullptr); };
    TraceCalls = true;
    s.CallTrace(InitF, nullptr);
    EXPECT_FALSE(TraceCalls);
    EXPECT_EQ(s.GetFirstError(), 28760);
}

TEST(IFDErrorStack, UtilityFramesNumberTheirErrors)
{
    DebugStack s;
    UtErList outer, inner;
    s.InitUtility(nullptr, outer, 0x0107, 1);
    s.InitUtility(nullptr, inner, 0x0209, 2);
    s.PushUtilityError(nullptr, -1, 12289, 0, 0, 1);
    ErrorEntry e;
    s.GetErrorEntry(1, e);
    EXPECT_EQ(e.UTNumber, 0x09);
    EXPECT_EQ(inner.ulPrev, &outer);
    s.ExitUtility();
    EXPECT_EQ(s.utilityFrame(), &outer);
    s.ExitUtility();
    EXPECT_EQ(s.utilityFrame(), nullptr);
    s.InitErrorEnv();
}

TEST(IFDErrorStack, SevereErrorMessage)
{
    const EDBError a(4, "10070", "X");
    EXPECT_EQ(a.Message, QStringLiteral("Datenbankfehler 4(10070) X"));
    EXPECT_EQ(a.ErrorClass, 4);
    const EDBError b(5, "", "X");
    EXPECT_EQ(b.Message, QStringLiteral("Datenbankfehler 5() X"));
}

} // namespace
