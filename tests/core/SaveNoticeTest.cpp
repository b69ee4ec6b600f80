#include "core/SaveNotice.h"

#include "SaveFixture.h"
#include "core/SaveLoadData.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

using SaveNoticeTest = SaveFixture;

// The menu's line follows the save from frame to frame: a failing save is told while it
// fails, before what the launch found, and the line goes once saving works again.
TEST_F(SaveNoticeTest, TheLineFollowsTheSave) {
    Scene scene("MainGame");
    GameObject* line = scene.CreateObject("SaveNotice");
    Image* backing = line->AddComponent<Image>();
    Text* label = scene.CreateObject("Line", line)->AddComponent<Text>();
    line->AddComponent<SaveNotice>()->label = label;
    const auto shown = [&] {
        scene.Tick(0.02f);
        EXPECT_EQ(backing->enabled(), !label->text.empty()) << label->text;
        return label->text;
    };

    EXPECT_EQ(shown(), "");
    SaveNotice::startNotice = "Saved progress in 'a.db' cannot be read on this device.";
    EXPECT_EQ(shown(), SaveNotice::startNotice);

    store.failFlushesWith = "the disk is full";
    SaveLoadData::SaveData("SaveCoin", "10", true);
    EXPECT_EQ(shown(), "Progress cannot be saved: the disk is full.");

    store.failFlushesWith.clear();
    SaveLoadData::SaveData("SaveCoin", "20", true);
    EXPECT_EQ(shown(), SaveNotice::startNotice);
    SaveNotice::startNotice.clear();
    EXPECT_EQ(shown(), "");
}

} // namespace
} // namespace zarnivo
