// The one scoped guard of every hook: it installs for its scope and puts back exactly what was
// installed before, also when guards nest, for interface objects, structs of calls and seams.
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Anrufe
{
    std::function<int()> eins;
    std::function<int()> zwei;
};

Anrufe& anrufe()
{
    static Anrufe a;
    return a;
}

std::function<QString(int)>& naht()
{
    static std::function<QString(int)> f;
    return f;
}

using ScopedAnrufe = BaseHooks::ScopedHook<Anrufe, &anrufe>;

} // namespace

TEST(ScopedHook, AnInterfaceObjectIsInstalledForItsScopeAndTheOneBeforeComesBack)
{
    RecordingMessageService aussen;
    RecordingMessageService innen;
    IMessageService* vorher = BaseHooks::installedMessageService();
    {
        BaseHooks::ScopedMessageService a(&aussen);
        EXPECT_EQ(BaseHooks::installedMessageService(), &aussen);
        {
            BaseHooks::ScopedMessageService b(&innen);
            EXPECT_EQ(BaseHooks::installedMessageService(), &innen);
        }
        EXPECT_EQ(BaseHooks::installedMessageService(), &aussen);
    }
    EXPECT_EQ(BaseHooks::installedMessageService(), vorher);
}

TEST(ScopedHook, AStructOfCallsIsReplacedWholeAndRestoredWhole)
{
    anrufe() = Anrufe { [] { return 1; }, [] { return 2; } };
    {
        // The inner guard leaves zwei unset: unset calls stay unset inside, nothing is merged.
        ScopedAnrufe a(Anrufe { [] { return 10; }, {} });
        ASSERT_TRUE(anrufe().eins);
        EXPECT_EQ(anrufe().eins(), 10);
        EXPECT_FALSE(anrufe().zwei);
        {
            ScopedAnrufe b(Anrufe {});
            EXPECT_FALSE(anrufe().eins);
        }
        ASSERT_TRUE(anrufe().eins);
        EXPECT_EQ(anrufe().eins(), 10);
    }
    ASSERT_TRUE(anrufe().eins && anrufe().zwei);
    EXPECT_EQ(anrufe().eins(), 1);
    EXPECT_EQ(anrufe().zwei(), 2);
    anrufe() = {};
}

TEST(ScopedHook, ASeamTakesItsTypeFromItsAccessorAndIsEmptyAgainAfterwards)
{
    ASSERT_FALSE(naht());
    {
        BaseHooks::ScopedSeam<&naht> s([](int n) { return QString::number(n * 2); });
        ASSERT_TRUE(naht());
        EXPECT_EQ(naht()(21), QStringLiteral("42"));
    }
    EXPECT_FALSE(naht());
}
