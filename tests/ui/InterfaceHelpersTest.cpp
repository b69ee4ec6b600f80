/*
 * Checks small helper components that grey out, resize, hide or destroy interface objects and play
 * sounds or particles. Results are read from public fields, and sounds from the clip and pitch of
 * a single AudioSource registered in the global Modules. Where a component acts on being enabled,
 * the object is kept inactive until its fields are set. Timed behaviour runs on ticks of 0.02 s.
 */
#include "core/Modules.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "ui/AutoDisableMe.h"
#include "ui/AutoScaleUILabel.h"
#include "ui/ButtonStatus.h"
#include "ui/DebugController.h"
#include "ui/DestroyParticle.h"
#include "ui/DisableMe.h"
#include "ui/PlayAudioOnEnable.h"
#include "ui/PlayParticle.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace zarnivo {
namespace {

// A scene with one shared sound player, so what the helpers play can be read off it.
class InterfaceHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules.reset();
        player = scene.CreateObject("Sound")->AddComponent<AudioSource>();
        Modules.audioSource = {Ref<AudioSource>(player)};
        Run(0.2f); // coin sounds are held back in the first tenth of a second
    }
    void TearDown() override { Modules.reset(); }
    void Run(float seconds) {
        // Rounds to the nearest tick: the added half keeps a quotient such as 9.9999 from being
        // cut to 9 instead of 10.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) scene.Tick(0.02f);
    }

    Scene scene;
    AudioSource* player = nullptr;
};

TEST_F(InterfaceHelpersTest, ButtonStatusGreysOutAndBack) {
    GameObject* g = scene.CreateObject("ButtonBuy");
    auto* button = g->AddComponent<Button>();
    auto* status = g->AddComponent<ButtonStatus>();
    auto* background = g->AddComponent<Image>();
    auto* text = scene.CreateObject("Text", g)->AddComponent<Text>();
    status->myBackground = background;
    status->myText = text; // no icon: the parts present change
    status->enableColorBackground = {1, 0.8f, 0, 1};
    status->enableColorText = {0, 0, 0, 1};
    status->disableColorBackground = {0.4f, 0.4f, 0.4f, 1};

    // Disabled, background and label share one colour, disableColorBackground; enabled, each has
    // its own.
    status->Disable();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(background->color, status->disableColorBackground);
    EXPECT_EQ(text->color, status->disableColorBackground);
    status->Enable();
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(background->color, status->enableColorBackground);
    EXPECT_EQ(text->color, status->enableColorText);
}

// Width is widthStart plus widthPerUnit for each character, not each byte: "Монеты" is 12 bytes of
// UTF-8 but six letters, so 30 + 6 × 10 = 90. The label stays 20 narrower than its background, the
// 120 - 100 they were given at the start.
TEST_F(InterfaceHelpersTest, AutoScaleLabelGrowsWithItsCharacters) {
    GameObject* back = scene.CreateObject("Back");
    auto* backRect = back->AddComponent<RectTransform>();
    backRect->sizeDelta = {120, 40};
    GameObject* g = scene.CreateObject("Label", back);
    auto* rect = g->AddComponent<RectTransform>();
    rect->sizeDelta = {100, 40};
    auto* text = g->AddComponent<Text>();
    auto* scale = g->AddComponent<AutoScaleUILabel>();
    scale->background = backRect;
    scale->widthStart = 30;
    scale->widthPerUnit = 10;
    const struct {
        const char* text;
        float width;
    } cases[] = {{"", 30}, {"Coins", 80}, {"Монеты", 90}, {"コイン", 60}};
    for (const auto& c : cases) {
        text->text = c.text;
        scene.Tick(0.02f);
        EXPECT_FLOAT_EQ(backRect->sizeDelta.x, c.width) << c.text;
        EXPECT_FLOAT_EQ(rect->sizeDelta.x, c.width - 20) << "keeps the margin it started with";
    }
}

// The object should live for timeMore plus the particle duration: 0.5 + 1.0 = 1.5 s in the first
// case, 0.3 + 0 in the second. With a negative timeMore it stays. An empty listSound falls back to
// `sound`; a filled one takes its place, with both entries alike in the last case so that either
// passes.
TEST_F(InterfaceHelpersTest, DestroyParticleWaitsForTheEffectAndPlaysItsSound) {
    const struct {
        std::vector<std::string> listSound;
        float timeMore;
        float particleDuration; // 0: no particle system
        float goneAfter;        // negative: stays
        bool coinPitch;
    } cases[] = {
        {{}, 0.5f, 1.0f, 1.5f, true},
        {{"EatCoin"}, 0.3f, 0.0f, 0.3f, true},
        {{"Collider", "Collider"}, -1.0f, 1.0f, -1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeMore);
        // Wipes the previous case's sound. Pitch 0 also means an ordinary sound passes only if
        // pitch 1 is really set for it.
        player->clip.clear();
        player->pitch = 0.0f;
        GameObject* g = scene.CreateObject("Effect");
        g->SetActive(false);
        auto* effect = g->AddComponent<DestroyParticle>();
        effect->sound = "EatCoin";
        effect->listSound = c.listSound;
        effect->timeMore = c.timeMore;
        if (c.particleDuration > 0)
            scene.CreateObject("Sparks", g)->AddComponent<ParticleSystem>()->duration = c.particleDuration;
        g->SetActive(true);
        Ref<GameObject> ref = g;
        const double start = scene.time().time;
        scene.Tick(0.02f);
        EXPECT_EQ(player->clip, c.listSound.empty() ? "EatCoin" : c.listSound[0]);
        EXPECT_EQ(player->pitch != 1.0f, c.coinPitch) << "the coin sound climbs; others play at pitch 1";
        while (ref && scene.time().time < start + 3.0) scene.Tick(0.02f);
        if (c.goneAfter < 0) {
            EXPECT_TRUE(ref);
        } else {
            // The tolerance is about one tick: for 1.5 s the object may go between 1.499 and 1.541
            // s. One that outlived the loop's 3 s limit would fall far outside.
            EXPECT_NEAR(scene.time().time - start, c.goneAfter + 0.02, 0.021);
        }
    }
}

TEST_F(InterfaceHelpersTest, PlayParticleStartsEveryChild) {
    GameObject* g = scene.CreateObject("CoinEffect");
    auto* effect = g->AddComponent<PlayParticle>();
    effect->audioPlay = "EatCoin";
    EXPECT_FALSE(effect->IsPlay()) << "no children yet";
    ParticleSystem* systems[2];
    for (auto*& s : systems) {
        GameObject* sparks = scene.CreateObject("Sparks", g);
        // Switched off until playOnAwake is cleared; otherwise the system could start by itself
        // and hide whether Play did it.
        sparks->SetActive(false);
        s = sparks->AddComponent<ParticleSystem>();
        s->playOnAwake = false;
        sparks->SetActive(true);
    }
    EXPECT_FALSE(effect->IsPlay());
    effect->Play(true);
    EXPECT_TRUE(systems[0]->isPlaying());
    EXPECT_TRUE(systems[1]->isPlaying());
    EXPECT_TRUE(effect->IsPlay());
    EXPECT_EQ(player->clip, "EatCoin");
    EXPECT_FLOAT_EQ(player->pitch, Modules.minPitchCoin);
}

TEST_F(InterfaceHelpersTest, ObjectsThatHideThemselves) {
    GameObject* placeholder = scene.CreateObject("Placeholder");
    auto* avatar = scene.CreateObject("Avatar")->AddComponent<Image>();
    placeholder->AddComponent<AutoDisableMe>()->imageCheck = avatar;
    Run(0.1f);
    EXPECT_TRUE(placeholder->activeSelf()) << "no picture yet";
    avatar->sprite = "AvatarFriend";
    Run(0.02f);
    EXPECT_FALSE(placeholder->activeSelf());

    GameObject* banner = scene.CreateObject("Banner");
    // The routine is called by name and acts at once: the banner is off with no tick in between.
    banner->AddComponent<DisableMe>()->CallRoutine("DisableObjects");
    EXPECT_FALSE(banner->activeSelf());

    GameObject* text = scene.CreateObject("TextBonus");
    // Off before the component is added, so the first SetActive(true) already counts as being
    // shown.
    text->SetActive(false);
    text->AddComponent<PlayAudioOnEnable>();
    Modules.audioBonusText = "BonusText";
    for (int shown = 0; shown < 2; ++shown) {
        player->clip.clear();
        text->SetActive(true);
        EXPECT_EQ(player->clip, "BonusText") << "each time it is shown";
        text->SetActive(false);
    }
}

// The log starts ten lines over the limit of thirty. The overlay adds a frame-rate line about once
// a second and drops the oldest lines, leaving 29 line breaks; 1 / 0.02 s gives the 50.
TEST_F(InterfaceHelpersTest, DebugOverlayKeepsThirtyLinesAndShowsTheFrameRate) {
    GameObject* g = scene.CreateObject("Debug");
    g->SetActive(false);
    auto* debug = g->AddComponent<DebugController>();
    auto* text = g->AddComponent<Text>();
    debug->textDebug = text;
    debug->checkFPS = true;
    g->SetActive(true);
    for (int i = 0; i < 40; ++i) text->text += (i ? "\n" : "") + std::to_string(i);
    Run(1.1f); // the first line a second after it starts
    EXPECT_NE(text->text.find("\nFPS:50"), std::string::npos) << "frames of 0.02 s";
    Run(2.0f);
    EXPECT_EQ(std::count(text->text.begin(), text->text.end(), '\n'), 29);
    // "FPS:50" is six characters long, so a last occurrence at size - 6 means the text ends with
    // it.
    EXPECT_EQ(text->text.rfind("FPS:50"), text->text.size() - 6) << "the newest lines are kept";

    // Two lines plus the few added in three seconds stay well under thirty, so nothing is cut from
    // the front.
    text->text = "one\ntwo";
    Run(3.0f);
    EXPECT_EQ(text->text.substr(0, 7), "one\ntwo") << "a short log is left alone";
}

} // namespace
} // namespace zarnivo
