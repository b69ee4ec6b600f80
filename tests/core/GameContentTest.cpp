#include "app/GameContent.h"

#include "engine/animation/AnimatorLibrary.h"
#include "engine/animation/ClipLibrary.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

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

// A sound the game plays by name with no recipe behind it stops the boot, naming the sound
// and the resource-list field that asks for it, one missing sound after another.
TEST(GameContentTest, EveryClipTheGameNamesNeedsARecipe) {
    std::string error;
    ASSERT_TRUE(GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error)) << error;
    AudioLibrary::Clear();
    EXPECT_FALSE(GameContent::CheckClips(error));
    EXPECT_EQ(error, std::string(ZARNIVO_SOURCE_DIR) +
                         "/data/sounds: no recipe for the sound \"Background\" that ListResources plays "
                         "(/ListResourcesGame/audioBackgrond)");
    AudioLibrary::Add(std::make_shared<AudioClip>(AudioClip{"Background", 100, std::vector<float>(10)}));
    EXPECT_FALSE(GameContent::CheckClips(error));
    EXPECT_NE(error.find("(/ListResourcesGame/audioRoadBonus)"), std::string::npos) << error;
    AudioLibrary::Clear();
}

} // namespace zarnivo
