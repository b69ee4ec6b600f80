/*
 * Loads the game's data, presents the promotion over a hand-made scene and reads back the canvas,
 * countdown and board text it built. Closing the panel must then answer the callback once, with
 * false. Modules is shared state, so it is reset before and after.
 */
#include "social/ADSControllerPromotion.h"

#include "app/GameContent.h"
#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "platform/AdsPromotionPanel.h"
#include "text/AllLanguages.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

// The shipped promotion, shown over a scene with the shipped boards, in Arabic.
TEST(ADSControllerPromotionTest, ShowsABoardOfTheCatalogueWithItsCountdownOverEverything) {
    std::string error;
    ASSERT_TRUE(GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error)) << error;
    Modules.reset();
    // Set before Present, because the text and font checks below read column 6.
    Modules.indexLanguage = 6;
    Scene scene;
    GameObject* screen = scene.CreateObject("Screen");
    screen->AddComponent<Canvas>()->screenSize = {720.0f, 1280.0f};
    // These prefabs come from the loaded data, so Load has to run first.
    Modules.listSkisUse = {Ref<GameObject>(GameContent::Prefabs().Find("Skis001")),
                           Ref<GameObject>(GameContent::Prefabs().Find("Skis002"))};

    std::vector<bool> told;
    ASSERT_TRUE(
        ADSControllerPromotion::Present(scene, 5.0f, [&told](bool watched) { told.push_back(watched); }));
    GameObject* promotion = scene.Find("AdsPromotion");
    ASSERT_NE(promotion, nullptr);
    EXPECT_GT(promotion->GetComponent<Canvas>()->sortOrder, 0);
    EXPECT_EQ(promotion->GetComponent<Canvas>()->screenSize, (glm::vec2{720.0f, 1280.0f}));
    auto* panel = promotion->GetComponent<AdsPromotionPanel>();
    EXPECT_EQ(panel->textCountdown->text, "5");
    const Text* board = promotion->Find("Panel")->Find("TextBoard")->GetComponent<Text>();
    EXPECT_EQ(board->text.substr(0, 10), AllLanguages::heroInfoHoverboard[1][6].substr(0, 10));
    EXPECT_EQ(board->font, AllLanguages::FontB(6));
    // No frame has been ticked, so the countdown still stands at 5 and closing now counts as not
    // watched.
    panel->ButtonCloseClick();
    EXPECT_EQ(told, std::vector<bool>{false});
    Modules.reset();
}

} // namespace
} // namespace zarnivo
