// The new-best page and the score count-up it and other pages use.

#include "ui/RunScreensFixture.h"

namespace zarnivo {
namespace {

TEST_F(RunScreensTest, CountUpTakesTwelveStepsAndOvershootsBeforeSettling) {
    GameObject* label = high->Find("Panel")->Find("TextHighScore");
    auto* text = label->GetComponent<Text>();
    auto* effect = label->GetComponent<EffectUpScore>();
    high->SetActive(true);
    Frame(0.0f);
    const int size = text->fontSize;
    const glm::vec4 color = text->color;

    effect->StartEffect(1000.0f);
    struct Step {
        int step;
        const char* shown;
        int sizeAdded;
    };
    int done = 0;
    for (const Step s : {Step{1, "100", 1}, Step{5, "500", 5}, Step{6, "600", 5}, Step{10, "1000", 1},
                         Step{11, "1100", 0}, Step{12, "1000", 0}}) {
        Steps(s.step - done);
        done = s.step;
        EXPECT_EQ(text->text, s.shown) << "step " << s.step;
        EXPECT_EQ(text->fontSize, size + s.sizeAdded) << "step " << s.step;
    }
    EXPECT_FALSE(effect->mesEffect);
    EXPECT_FLOAT_EQ(effect->scoreRun, 1200.0f) << "ran on to 1.2 times the score";
    EXPECT_EQ(text->color, color);
    Steps(5);
    EXPECT_EQ(text->text, "1000") << "settled";

    // At the peak the label is the effect's colour.
    effect->StartEffect(50.0f);
    Steps(5);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(text->color[i], effect->colorEffect[i], 1e-5f);

    // A count of no steps cannot divide by zero: it settles on the score, colours intact.
    Steps(20);
    effect->timeEffect = 0;
    effect->timeHalfEffect = 0;
    effect->StartEffect(70.0f);
    Steps(3);
    EXPECT_EQ(text->text, "70");
    EXPECT_EQ(text->color, color);
    EXPECT_EQ(text->fontSize, size);
}

TEST_F(RunScreensTest, HighScorePageShowsTheBestAndTheHeroThenGoesOn) {
    const GameObject* red = GameContent::Prefabs().Find("HeroRed");
    const GameObject* blue = GameContent::Prefabs().Find("HeroBlue");
    ASSERT_TRUE(red && blue);
    Modules.listHeroUse = {Ref<GameObject>(red), Ref<GameObject>(blue)};
    Modules.codeHeroUse = blue->GetComponent<HeroController>()->idHero;
    Modules.totalScore = 2400.0f;

    auto* page = high->Find("MainCamera")->GetComponent<PageHighScore>();
    high->SetActive(true);
    page->CallStart();
    Frame();
    GameObject* hero = page->myHero.get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->parent(), high);
    EXPECT_EQ(hero->GetComponent<HeroController>()->idHero, Modules.codeHeroUse);
    EXPECT_EQ(hero->GetComponent<Rigidbody>(), nullptr) << "a menu copy, no physics";

    // The hero runs in at speedMove units a second and stops at his place.
    const float before = glm::distance(hero->transform().position(), page->pointShowHero);
    Seconds(1.0f);
    EXPECT_NEAR(before - glm::distance(hero->transform().position(), page->pointShowHero), page->speedMove,
                0.1f);
    Seconds(10.0f);
    EXPECT_NEAR(glm::distance(hero->transform().position(), page->pointShowHero), 0.0f, 1e-4f);
    EXPECT_EQ(TextAt(high, "Panel/TextHighScore"), "2400");

    // Opened again, the page shows the same hero again, running in from the start.
    page->CallStart();
    Frame();
    ASSERT_EQ(page->myHero.get(), hero) << "no new copy of the hero in use";
    EXPECT_NEAR(glm::distance(hero->transform().position(), page->pointShowHero), before, 1e-3f);
    std::vector<HeroController*> heroes;
    high->GetComponentsInChildren<HeroController>(heroes, true);
    EXPECT_EQ(heroes.size(), 1u);
    // With another hero in use, a copy of him takes the last one's place.
    const Ref<GameObject> shownBlue(hero);
    Modules.codeHeroUse = red->GetComponent<HeroController>()->idHero;
    page->CallStart();
    Frame();
    EXPECT_FALSE(shownBlue);
    heroes.clear();
    high->GetComponentsInChildren<HeroController>(heroes, true);
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]->idHero, Modules.codeHeroUse);
    EXPECT_EQ(heroes[0]->gameObject().GetComponent<Rigidbody>(), nullptr);

    // A tap goes on to the leaderboards; with a mystery box to open, to the box first.
    page->TapToContinue();
    EXPECT_EQ(Results(), "achievement");
    EXPECT_EQ(achievementLog->calls, std::vector<std::string>{"CallStart"});

    Modules.containAchievement->SetActive(false);
    Modules.totalMysteryBox = 1;
    Modules.nextPageOpenBox = "";
    high->SetActive(true);
    page->CallStart();
    Frame();
    Back();
    EXPECT_EQ(Results(), "openBox") << "the back key taps too";
    EXPECT_EQ(Modules.nextPageOpenBox, "ShowAchievement");
    EXPECT_EQ(openBoxLog->calls, std::vector<std::string>{"CallStart"});

    // A new best whose offer lapses in a frame with the back key: that key does not skip
    // the page that opens.
    Modules.containOpenBox->SetActive(false);
    Modules.totalMysteryBox = 0;
    Modules.scorePlayer = 5000.0f;
    OpenSaveMe();
    Steps(150);
    Input::PressBack();
    Frame(0.02f);
    EXPECT_FALSE(saveMe->activeSelf()) << "lapsed";
    EXPECT_EQ(Results(), "highScore");
    EXPECT_EQ(TextAt(high, "Panel/TextTitle"), "NEW HIGH SCORE");
}

} // namespace
} // namespace zarnivo
