// The run's score and the next-target panel, kept by the main screen from the distance the
// track reports each frame.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"
#include "ui/MainScreenFixture.h"

#include <vector>

namespace zarnivo::main_screen_test {
namespace {

TEST(RunScoreText, SevenDigitsAtLeast) {
    const struct {
        float score;
        const char* text;
    } cases[] = {{0.0f, "0000000"},
                 {1234.0f, "0001234"},
                 {1233.6f, "0001234"},
                 {9999999.0f, "9999999"},
                 {12345678.0f, "12345678"}};
    for (const auto& c : cases) EXPECT_EQ(PageMainGame::FormatScore(c.score), c.text) << c.score;
}

// Only forward running outside the guide scores, times the score multiplier; the track of
// the shipped main screen reports to this screen once a run is on.
TEST_F(PageMainGameTest, TheTrackRunIsScoredOutsideTheGuide) {
    Build();
    const struct {
        const char* guide;
        bool forward;
        float score;
    } cases[] = {{"NO", true, 20.0f}, {"YES", true, 0.0f}, {"NO", false, 0.0f}};
    for (const auto& c : cases) {
        Modules.gameGuide = c.guide;
        Modules.scorePlayer = 0.0f;
        Modules.xPointPlayer = 2;
        for (int i = 0; i < 10; ++i) page->TrackRan(1.0f, c.forward);
        EXPECT_FLOAT_EQ(Modules.scorePlayer, c.score) << c.guide << " " << c.forward;
    }
    EXPECT_EQ(page->textScorePlay->text, "0000020");

    Modules.scorePlayer = 0.0f;
    StartRun();
    Seconds(1.0f);
    EXPECT_GT(Modules.scorePlayer, 0.0f) << "the streaming track reports its distance";
    EXPECT_EQ(page->textScorePlay->text, PageMainGame::FormatScore(Modules.scorePlayer));
}

TEST_F(PageMainGameTest, PassingATargetMovesToTheNextFriend) {
    Build();
    Scene builder("Templates");
    GameObject* holder = builder.CreateObject("EffectAvatar");
    builder.CreateObject("Avatar", holder)->AddComponent<Image>();
    builder.CreateObject("TextHighScore", holder)->AddComponent<Text>();
    std::unique_ptr<GameObject> effectTemplate = Scene::Clone(*holder);
    page->effectAvatar = effectTemplate.get();
    GameObject* effects = scene_->CreateObject("ContainEffectAvatar");
    page->containEffectAvatar = effects;
    page->iconAvatarNull = "avatar-null";
    page->textHighScore = scene_->CreateObject("TextHighScore")->AddComponent<Text>();

    GameObject* panel = scene_->CreateObject("PanelHighScoreNow");
    auto* avatar = scene_->CreateObject("Avatar", panel)->AddComponent<Image>();
    auto* name = scene_->CreateObject("TextHighScore", panel)->AddComponent<Text>();
    Modules.panelHighScoreNow = panel;
    // A frame of the run as the track reports it: one unit toward the hero.
    const auto runFrames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            page->TrackRan(1.0f, true);
        }
    };

    struct Friend {
        std::string url, name;
        float score;
    };
    const struct {
        std::vector<Friend> friends; // the current target last
        const char* effectText;      // null: the localized "high score" text
        bool panelShown;
        const char* nextName;
        float nextTarget;
        std::size_t friendsLeft;
    } cases[] = {
        {{}, nullptr, false, "BEST", 50.0f, 0},
        {{{"u1", "Ann", 50.0f}}, "BEST", false, "BEST", 50.0f, 0},
        {{{"u0", "Bob Ray", 900.0f}, {"u1", "Ann", 50.0f}}, "BEST", true, "BOB RAY", 900.0f, 1},
        // Bob is passed a frame after Ann: too soon for a second effect, not for the lists.
        {{{"u0", "Bob", 48.0f}, {"u1", "Ann", 50.0f}}, "BEST", false, "BOB", 48.0f, 0},
    };
    Frames(15); // past the first 0.2 s, before which no effect is spawned
    for (const auto& c : cases) {
        panel->SetActive(true);
        avatar->sprite = "me";
        name->text = "BEST";
        Modules.fbAvatarEnemy.clear();
        Modules.fbNameEnemy.clear();
        Modules.fbHighScore.clear();
        for (const Friend& f : c.friends) {
            Modules.fbAvatarEnemy.push_back(f.url);
            Modules.fbNameEnemy.push_back(f.name);
            Modules.fbHighScore.push_back(f.score);
        }
        Modules.totalScoreNow = 50.0f;
        Modules.scorePlayer = 45.2f;
        runFrames(1);
        EXPECT_EQ(page->textHighScore->text, "4") << "points still to go";
        runFrames(5);
        const std::string text = c.effectText ? c.effectText : InLanguage(AllLanguages::playHighScore);
        ASSERT_EQ(effects->childCount(), 1) << text;
        GameObject* spawned = effects->GetChild(0);
        EXPECT_EQ(spawned->Find("Avatar")->GetComponent<Image>()->sprite, "me");
        EXPECT_EQ(spawned->Find("TextHighScore")->GetComponent<Text>()->text, text);
        EXPECT_EQ(panel->activeSelf(), c.panelShown);
        EXPECT_EQ(name->text, c.nextName);
        EXPECT_EQ(Modules.totalScoreNow, c.nextTarget);
        EXPECT_EQ(Modules.fbNameEnemy.size(), c.friendsLeft);
        EXPECT_EQ(Modules.fbHighScore.size(), c.friendsLeft);
        EXPECT_EQ(Modules.fbAvatarEnemy.size(), c.friendsLeft);
        if (c.panelShown) {
            EXPECT_EQ(avatar->sprite, "avatar-null");
        }
        Frames(60);
        EXPECT_EQ(effects->childCount(), 0) << "the effect goes after a second";
    }
}

} // namespace
} // namespace zarnivo::main_screen_test
