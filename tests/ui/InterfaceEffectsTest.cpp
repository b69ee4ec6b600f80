/*
 * Runs small interface components in a headless scene and checks what they leave behind: triggers,
 * colours, positions, scales and whether an object still exists. Each test builds its objects by
 * hand, sets their public fields, then calls the component directly or advances time with Step.
 * Game state reaches the components through the global Modules, which the fixture resets before
 * and after each test. Durations are turned into step counts, so the tests lean on one step being
 * 0.02 s.
 */
#include "core/Modules.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "text/AllLanguages.h"
#include "ui/BonusLeadInCover.h"
#include "ui/CallAniRandom.h"
#include "ui/ColorBGWinLose.h"
#include "ui/FadeWithParent.h"
#include "ui/FlyToTarget.h"
#include "ui/Gradient.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace zarnivo {
namespace {

// A headless scene where one tick is one physics step and one frame, in a run.
class InterfaceEffectsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        // Reset comes before the status is set, so that the run state survives it. The fixed seed
        // makes random choices repeat from run to run.
        Modules.reset();
        Modules.statusGame = StatusGame::play;
        Random::Shared().Seed(11);
    }
    void TearDown() override { Modules.reset(); }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) scene.Tick(kStep);
    }

    // Each case of a table gets an empty scene; `scene` keeps naming it.
    void FreshScene() { holder.emplace(); }

    // Must stay declared before `scene`: members are built in this order and the reference binds
    // to the value held here. FreshScene replaces that value, so raw pointers to objects of the
    // previous scene dangle after it.
    std::optional<Scene> holder{std::in_place};
    Scene& scene = *holder;
};

// Calls PlayAnimation by hand under each mix of visibility. The trigger may be set only when the
// object, its parent and the main page all exist and are shown, yet the next call has to be
// scheduled in all six cases, or an idle animation hidden once would not play again.
TEST_F(InterfaceEffectsTest, IdleAnimationFiresOnlyWhenItCanBeSeenAndKeepsItsTimer) {
    const struct {
        const char* name;
        bool self, parent, page, hasParent, hasPage;
        bool fires;
    } cases[] = {
        {"all shown", true, true, true, true, true, true},
        {"main page hidden", true, true, false, true, true, false},
        {"parent hidden", true, false, true, true, true, false},
        {"itself switched off", false, true, true, true, true, false},
        {"no parent", true, true, true, false, true, false},
        {"no main page", true, true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshScene();
        GameObject* page = scene.CreateObject("ContainMainGame");
        // The page object itself exists in each case; for "no main page" only this pointer is
        // null, while the hierarchy stays intact.
        Modules.containMainGame = c.hasPage ? page : nullptr;
        GameObject* parent = scene.CreateObject("Parent", page);
        GameObject* self = scene.CreateObject("Idle", c.hasParent ? parent : nullptr);
        auto* animator = self->AddComponent<Animator>();
        auto* idle = self->AddComponent<CallAniRandom>();
        idle->myAnimator = animator;
        // A wait of 100 s keeps the component's own timer from firing during the single step, so a
        // set trigger can come only from the direct call below.
        idle->timeRandom = {100.0f, 100.0f};
        Step();
        self->SetActive(c.self);
        parent->SetActive(c.parent);
        page->SetActive(c.page);
        // Dropping the pending call first gives the IsInvoking check its meaning: what it finds
        // afterwards was scheduled by PlayAnimation.
        idle->CancelInvoke();
        idle->PlayAnimation();
        EXPECT_EQ(animator->IsTriggerSet("TriPlay"), c.fires);
        EXPECT_TRUE(idle->IsInvoking("PlayAnimation"));
    }
}

TEST_F(InterfaceEffectsTest, IdleAnimationWaitsARandomTimeFromItsRange) {
    GameObject* page = scene.CreateObject("ContainMainGame");
    Modules.containMainGame = page;
    GameObject* self = scene.CreateObject("Idle", scene.CreateObject("Parent", page));
    auto* animator = self->AddComponent<Animator>();
    auto* idle = self->AddComponent<CallAniRandom>();
    idle->myAnimator = animator;
    idle->nameTrigger = "Wave";
    // Equal bounds fix the random wait at 0.1 s. Four steps reach 0.08 s, too early; eight reach
    // 0.16 s, past it.
    idle->timeRandom = {0.1f, 0.1f};
    Step(4);
    EXPECT_FALSE(animator->IsTriggerSet("Wave"));
    Step(4);
    EXPECT_TRUE(animator->IsTriggerSet("Wave"));
}

TEST_F(InterfaceEffectsTest, ResultPanelTakesTheWinOrLoseColours) {
    auto* background = scene.CreateObject("Background")->AddComponent<Image>();
    auto* glow = scene.CreateObject("Glow")->AddComponent<Image>();
    auto* result = scene.CreateObject("ResultOnline")->AddComponent<ColorBGWinLose>();
    result->matBackground = background;
    result->matGlow = glow;
    result->winBackground = {0, 0.5f, 0, 1};
    result->loseBackground = {0.5f, 0, 0, 1};
    result->winGlow = {0, 1, 0, 0.5f};
    result->loseGlow = {1, 0, 0, 0.5f};
    // The second win shows that a loss in between leaves nothing behind.
    for (bool win : {true, false, true}) {
        SCOPED_TRACE(win);
        result->SetColor(win);
        EXPECT_EQ(background->color, win ? result->winBackground : result->loseBackground);
        EXPECT_EQ(glow->color, win ? result->winGlow : result->loseGlow);
    }
}

// Expected colours follow from a vertex's place between the lowest and highest position, less the
// offset, clamped to 0..1, where 0 is black and 1 white. With offset 0.5 the top corners sit at 1
// - 0.5 = 0.5, grey, and the bottom ones at -0.5, clamped to black. The test sets no gradient
// colours, so it relies on the component's defaults, in the 0..255 range.
TEST_F(InterfaceEffectsTest, GradientSpreadsFromEndToStartAlongItsAxis) {
    const glm::vec4 white{255, 255, 255, 255}, black{0, 0, 0, 255}, grey{127.5f, 127.5f, 127.5f, 255};
    // A label's corners: bottom left, top left, top right, bottom right, spanning 0..10 both ways.
    const std::vector<glm::vec3> quad{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
    const struct {
        const char* name;
        Gradient::Type type;
        float offset;
        std::vector<glm::vec3> positions;
        std::vector<glm::vec4> expected;
    } cases[] = {
        {"vertical", Gradient::Type::Vertical, 0.0f, quad, {black, white, white, black}},
        {"horizontal", Gradient::Type::Horizontal, 0.0f, quad, {black, black, white, white}},
        {"offset half toward the end colour",
         Gradient::Type::Vertical,
         0.5f,
         quad,
         {black, grey, grey, black}},
        {"negative offset past the start is clamped",
         Gradient::Type::Vertical,
         -2.0f,
         quad,
         {white, white, white, white}},
        {"middle vertex, min not first",
         Gradient::Type::Vertical,
         0.0f,
         {{0, 5, 0}, {0, -5, 0}, {0, 15, 0}},
         {grey, black, white}},
        {"flat label reads as the top colour",
         Gradient::Type::Vertical,
         0.0f,
         {{0, 3, 0}, {8, 3, 0}},
         {white, white}},
    };
    auto* gradient = scene.CreateObject("Label")->AddComponent<Gradient>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gradient->GradientType = c.type;
        gradient->Offset = c.offset;
        // The filler 9 matches no expected channel, so a vertex the gradient skipped would fail
        // the comparison.
        std::vector<glm::vec4> colors(c.positions.size(), glm::vec4(9.0f));
        gradient->ModifyMesh(c.positions, colors);
        ASSERT_EQ(colors.size(), c.expected.size());
        for (std::size_t i = 0; i < colors.size(); ++i) {
            SCOPED_TRACE(i);
            for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(colors[i][ch], c.expected[i][ch], 1e-3f);
        }
    }

    // Switched off, the label keeps its own colours.
    gradient->SetEnabled(false);
    std::vector<glm::vec4> colors(quad.size(), glm::vec4(9.0f));
    gradient->ModifyMesh(quad, colors);
    EXPECT_EQ(colors, std::vector<glm::vec4>(quad.size(), glm::vec4(9.0f)));
}

// The word follows the rays, not the flash: with the flash at 0.4 the rays get 0.5 × 0.4 = 0.2,
// and the word, its own factor left at the default, shows 0.2 as well.
TEST_F(InterfaceEffectsTest, ArtOverAPanelFadesWithItsPicture) {
    GameObject* panel = scene.CreateObject("Flash");
    Image* flash = panel->AddComponent<Image>();
    GameObject* rays = scene.CreateObject("Rays", panel);
    Image* raysImage = rays->AddComponent<Image>();
    rays->AddComponent<FadeWithParent>()->alpha = 0.5f;
    GameObject* word = scene.CreateObject("Word", rays);
    Text* wordText = word->AddComponent<Text>();
    word->AddComponent<FadeWithParent>();
    for (float a : {1.0f, 0.4f, 0.0f}) {
        flash->color.a = a;
        Step(2); // a chain one link deeper may take a frame more
        EXPECT_FLOAT_EQ(raysImage->color.a, 0.5f * a);
        EXPECT_FLOAT_EQ(wordText->color.a, 0.5f * a);
    }
    // Without a picture above it a label keeps its own alpha.
    GameObject* lone = scene.CreateObject("Lone");
    Text* loneText = lone->AddComponent<Text>();
    loneText->color.a = 0.7f;
    lone->AddComponent<FadeWithParent>();
    Step();
    EXPECT_FLOAT_EQ(loneText->color.a, 0.7f);
}

TEST_F(InterfaceEffectsTest, APrizeFliesIntoItsCounterWhichPulsesThenItIsGone) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    const auto place = [&](const char* name, glm::vec2 at) {
        GameObject* g = scene.CreateObject(name, canvas);
        auto* rect = g->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->sizeDelta = {40.0f, 40.0f};
        rect->anchoredPosition = at;
        g->AddComponent<Image>();
        return g;
    };
    GameObject* counter = place("Counter", {400.0f, 750.0f});
    GameObject* prize = place("Prize", {240.0f, 400.0f});
    auto* fly = prize->AddComponent<FlyToTarget>();
    fly->target = counter;
    // The prize destroys itself, so its raw pointer may be used only while this reference still
    // tests true.
    const Ref<GameObject> alive(prize);
    const auto centre = [](GameObject* g) { return g->GetComponent<RectTransform>()->rect().center(); };
    const glm::vec2 start = centre(prize);

    // Stops one step short of the delay. The next run of steps covers the rest of it, the flight
    // and a little more, ending while the counter is still enlarged by its pulse.
    Step(static_cast<int>(fly->delay / kStep) - 1);
    EXPECT_EQ(centre(prize), start) << "it waits before it flies";
    Step(static_cast<int>(fly->timeFly / kStep) + 2); // just past the arrival
    ASSERT_TRUE(alive);
    EXPECT_NEAR(centre(prize).x, centre(counter).x, 1e-3f);
    EXPECT_NEAR(centre(prize).y, centre(counter).y, 1e-3f);
    EXPECT_GT(counter->transform().localScale().x, 1.0f) << "the counter takes it with a pulse";
    Step(static_cast<int>(fly->timePulse / kStep) + 2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(counter->transform().localScale(), glm::vec3(1.0f));
}

// Walks the cover through a whole bonus trip by changing Modules by hand: hidden in a plain run,
// opaque while the road is prepared, fading once startBonusRoad is set, and hidden on the way out.
TEST_F(InterfaceEffectsTest, TheBonusRoadIsLaidUnderCoverAndLeavingItIsNot) {
    GameObject* panel = scene.CreateObject("Cover");
    Image* cover = panel->AddComponent<Image>();
    cover->color.a = 0.0f;
    auto* lead = panel->AddComponent<BonusLeadInCover>();
    lead->textTitle = scene.CreateObject("Title", panel)->AddComponent<Text>();
    Modules.indexLanguage = 1;
    Step(5);
    EXPECT_EQ(cover->color.a, 0.0f);

    // The hero takes the bonus road: the cover comes up with the flash and holds, named in
    // the player's language.
    Modules.useBonus = true;
    Modules.statusGame = StatusGame::bonusEffect;
    Step(static_cast<int>(lead->timeFadeIn / kStep) + 1);
    EXPECT_EQ(cover->color.a, 1.0f);
    EXPECT_EQ(lead->textTitle->text, AllLanguages::playBonus[1] + "\n" + AllLanguages::playRoad[1]);
    // These 150 steps are three seconds with startBonusRoad still false: the cover waits for that
    // flag, not for a timer.
    Step(150);
    EXPECT_EQ(cover->color.a, 1.0f);

    // The road stands ready: it fades out onto it.
    Modules.startBonusRoad = true;
    // Two steps land inside the fade, so a cover that vanished at once would fail the check for an
    // alpha above 0.
    Step(2);
    EXPECT_GT(cover->color.a, 0.0f);
    EXPECT_LT(cover->color.a, 1.0f);
    Step(static_cast<int>(lead->timeFadeOut / kStep) + 1);
    EXPECT_EQ(cover->color.a, 0.0f);

    // The hero drops onto it and runs; a crash or a drop later leaves the bonus road for a
    // city that is already there: nothing to cover.
    Modules.startBonusRoad = false;
    Modules.statusGame = StatusGame::play;
    Step(5);
    // The status is the same as on the way in, so the status alone must not raise the cover.
    Modules.statusGame = StatusGame::bonusEffect;
    Step(50);
    EXPECT_EQ(cover->color.a, 0.0f);
}

} // namespace
} // namespace zarnivo
