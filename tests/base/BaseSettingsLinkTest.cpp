// The settings link writes the settings record back through the hook the main window installs:
// every store reaches it once, and without a hook only the settings in memory change.
#include "base/BaseSettingsLink.h"
#include "base/BaseHooks.h"
#include "base/BaseSettingsHooks.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(BaseSettingsLink, StoringWritesTheRecordThroughTheInstalledHook)
{
    struct Case
    {
        const char* name;
        std::function<void()> speichere;
        bool edgeDanach;
    };
    const Case cases[] = {
        { "Edge on", [] { BaseSettingsLink::setEdgeAndStore(true); }, true },
        { "Edge off", [] { BaseSettingsLink::setEdgeAndStore(false); }, false },
        { "a dialog's changes", [] { BaseSettingsLink::speichere(); }, false },
    };
    // The cases turn the switch; it is put back after them.
    const BaseHooks::ScopedEinstellung<&BaseSettingsLink::edge, &BaseSettingsLink::setEdgeAndStore>
        edgeVorher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseSettingsLink::setEdgeAndStore(false);
        int geschrieben = 0;
        bool edgeBeimSchreiben = true;
        {
            BaseSettingsHooks::Scoped hook({ .speichern = [&] {
                ++geschrieben;
                edgeBeimSchreiben = BaseSettingsLink::edge();
            } });
            c.speichere();
        }
        EXPECT_EQ(geschrieben, 1);
        // The record is written with the new value already in place.
        EXPECT_EQ(edgeBeimSchreiben, c.edgeDanach);
        // The guard took the hook away: the next store changes only memory.
        c.speichere();
        EXPECT_EQ(geschrieben, 1);
        EXPECT_FALSE(bool(BaseSettingsHooks::hooks().speichern));
        EXPECT_EQ(BaseSettingsLink::edge(), c.edgeDanach);
    }
}

} // namespace
