/*
 * Boots repeatedly over one in-memory store to check the launch counter and the reward cooldown
 * stamps, which are written at the first launch and left alone by the next. The fixture supplies
 * the store, the clock and Boot.
 */
#include "core/LoadDataGame.h"

#include "SaveFixture.h"

#include <climits>
#include <gtest/gtest.h>

namespace zarnivo {
namespace {

using LoadDataGameTest = SaveFixture;

TEST_F(LoadDataGameTest, FirstBootStampsTheRewardCooldowns) {
    device.now = {2025, 3, 7, 8, 15, 42};
    Boot();
    EXPECT_EQ(store.GetInt("SaveTotalUseGame"), 1);
    EXPECT_EQ(ModulesState::LoadOldDateTime("GetSkis"), device.now);
    EXPECT_EQ(ModulesState::LoadOldDateTime("GetKey"), device.now);
    EXPECT_FALSE(store.HasUnflushedChanges());

    device.now = {2025, 3, 9, 10, 0, 0};
    Boot();
    EXPECT_EQ(Modules.totalUseGame, 2);
    EXPECT_EQ(store.GetInt("SaveTotalUseGame"), 2);
    EXPECT_EQ(ModulesState::LoadOldDateTime("GetKey"), (LocalDateTime{2025, 3, 7, 8, 15, 42}));
}

TEST_F(LoadDataGameTest, BootCounterStopsAtAThousand) {
    // Counts go up by one and stay at 1000, so INT_MAX is cut down rather than overflowing.
    const struct { int stored, expected; } cases[] = {{5, 6}, {999, 1000}, {1000, 1000}, {INT_MAX, 1000}};
    for (const auto& c : cases) {
        store.SetInt("SaveTotalUseGame", c.stored);
        Boot();
        EXPECT_EQ(Modules.totalUseGame, c.expected) << c.stored;
        EXPECT_EQ(store.GetInt("SaveTotalUseGame"), c.expected) << c.stored;
        // A nonzero stored count means this is not the first launch, so no stamp appears.
        EXPECT_FALSE(store.HasKey("GetKeyYear")) << c.stored;
    }
}

} // namespace
} // namespace zarnivo
