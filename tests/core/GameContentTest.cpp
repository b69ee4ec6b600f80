#include "app/GameContent.h"

#include "engine/animation/AnimatorLibrary.h"
#include "engine/animation/ClipLibrary.h"

#include <gtest/gtest.h>

namespace zarnivo {

// The shipped data loads as one piece: every prefab folder, the clips and the interface
// animations refer to each other by name, so a fault in any of them shows here first.
TEST(GameContentTest, ShippedDataLoads) {
    std::string error;
    ASSERT_TRUE(GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error)) << error;
    EXPECT_NE(GameContent::Prefabs().Find("HeroRed"), nullptr);
    EXPECT_NE(GameContent::Prefabs().Find("MesPauseGame"), nullptr);
    EXPECT_NE(ClipLibrary::Find("RunNormal"), nullptr);
    EXPECT_NE(AnimatorLibrary::Find("Dialog"), nullptr);
}

TEST(GameContentTest, AFaultyFolderKeepsWhatWasLoaded) {
    std::string error;
    ASSERT_TRUE(GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error)) << error;
    EXPECT_FALSE(GameContent::Load(ZARNIVO_SOURCE_DIR "/no-such-folder", error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(GameContent::Prefabs().Find("HeroRed"), nullptr);
}

} // namespace zarnivo
