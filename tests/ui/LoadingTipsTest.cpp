/*
 * Checks which tip and which language the loading screen shows for a given save and device. Each
 * test fills the store first, then Make builds the label and the tip line in a local scene and Run
 * lets time pass. Expected texts are looked up in AllLanguages, so rewording one there does not
 * break the tests.
 */
#include "ui/LoadingTips.h"

#include "../core/SaveFixture.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"
#include "ui/TextLoading.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

// Column numbers in the AllLanguages tables; they must follow any change in the order of its
// languages.
constexpr int kEN = 0, kRU = 1, kJP = 7;

// The loading screen's tip line and "Loading" label, on a save the test fills first.
class LoadingTipsTest : public SaveFixture {
protected:
    LoadingTips* Make(Scene& scene) {
        GameObject* loadingObject = scene.CreateObject("TextLoading");
        loadingText = loadingObject->AddComponent<Text>();
        loading = loadingObject->AddComponent<TextLoading>();
        loading->textLoading = loadingText;
        loading->callStartOnStart = true;
        GameObject* tipObject = scene.CreateObject("TextTip");
        tip = tipObject->AddComponent<Text>();
        auto* tips = tipObject->AddComponent<LoadingTips>();
        tips->textTip = tip;
        tips->textLoading = loading;
        return tips;
    }
    static void Run(Scene& scene, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) scene.Tick(0.05f);
    }
    const std::string& Tip(int index, int language) const {
        return AllLanguages::loadingTips[static_cast<std::size_t>(index)][static_cast<std::size_t>(language)];
    }

    // These point into the scene last given to Make and are valid only while that scene lives.
    Text* loadingText = nullptr;
    TextLoading* loading = nullptr;
    Text* tip = nullptr;
};

TEST_F(LoadingTipsTest, EachBootStartsOneTipFurtherAndTheTipsTurnRound) {
    const int count = static_cast<int>(AllLanguages::loadingTips.size());
    ASSERT_GE(count, 2);
    store.SetInt("SaveTotalUseGame", count + 1); // the last boot counted wraps round to tip 1
    Scene scene;
    LoadingTips* tips = Make(scene);
    Run(scene, 0.05f);
    EXPECT_EQ(tips->indexTip, 1);
    EXPECT_EQ(tip->text, Tip(1, kEN));
    Run(scene, tips->timeTip + 0.1f); // a little past the change, clear of rounding
    EXPECT_EQ(tip->text, Tip(2, kEN));
    // With five tips, for example, a boot count of 6 starts at tip 1, one change gives tip 2, and
    // three more (5 - 2) go through 3 and 4 to 0.
    Run(scene, tips->timeTip * static_cast<float>(count - 2));
    EXPECT_EQ(tip->text, Tip(0, kEN));
}

TEST_F(LoadingTipsTest, TheScreenSpeaksTheLanguageTheBootWillPickAndLeavesTheSaveAlone) {
    struct Case {
        const char* name;
        const char* device;
        const char* checked; // "SaveCheckLanguage", empty when never written
        const char* chosen;  // "SaveSetLanguage"
        int language;
    };
    const Case cases[] = {
        {"first boot: the device's language", "Japanese", "", "", kJP},
        {"a device language the game lacks", "Klingon", "", "", kEN},
        {"the player's choice over the device's", "Japanese", "0", "RU", kRU},
        {"a choice the game does not know", "Japanese", "0", "XX", kEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so each has to start from an empty save. With no boot count
        // in it, the first tip is expected.
        for (const std::string& key : store.Keys()) store.DeleteKey(key);
        device.language = c.device;
        if (*c.checked) store.SetString("SaveCheckLanguage", c.checked);
        if (*c.chosen) store.SetString("SaveSetLanguage", c.chosen);
        // Taken after the case's own writes, so the comparison at the end shows any key the
        // loading screen added or removed.
        const auto keys = store.Keys();
        Scene scene;
        Make(scene);
        Run(scene, 0.5f);
        EXPECT_EQ(tip->text, Tip(0, c.language));
        EXPECT_EQ(loadingText->text, AllLanguages::topLoading[static_cast<std::size_t>(c.language)] + ".");
        EXPECT_EQ(store.Keys(), keys);
    }
}

} // namespace
} // namespace zarnivo
