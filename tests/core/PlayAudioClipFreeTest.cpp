/*
 * Checks how game sounds are shared between two players and how quick coin pickups raise the
 * pitch. The fixture registers two short silent clips, puts two AudioSource components on one
 * object and hands them to the global Modules. Each test then moves time forward only through
 * Wait, so clip ends and the gaps between coins are exact multiples of 0.01 s.
 */
#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

class PlayAudioClipFreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules.reset();
        AudioLibrary::Add(
            std::make_shared<AudioClip>(AudioClip{"EatCoin", 100, std::vector<float>(5)})); // 0.05 s
        AudioLibrary::Add(
            std::make_shared<AudioClip>(AudioClip{"Button", 100, std::vector<float>(100)})); // 1 s
        GameObject* g = scene.CreateObject("sounds");
        a = g->AddComponent<AudioSource>();
        b = g->AddComponent<AudioSource>();
        Modules.audioSource = {a, b};
    }
    void TearDown() override {
        // The players live in the scene, which is destroyed after TearDown, so Modules is reset
        // while the pointers it was given are still valid.
        Modules.reset();
        AudioLibrary::Clear();
    }
    void Wait(float seconds) {
        // The small margin stops float rounding from adding an extra tick; Wait(0) makes none.
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) scene.Tick(0.01f);
    }
    Scene scene;
    AudioSource* a = nullptr;
    AudioSource* b = nullptr;
};

TEST_F(PlayAudioClipFreeTest, CoinPitchClimbsWhenQuickAndResetsAfterAPause) {
    Wait(1.0f);
    const struct {
        float waitBefore;
        float pitch; // pitch of the coin sound after the wait (0: not played)
    } steps[] = {{0.0f, 0.75f}, {0.05f, 0.0f}, {0.1f, 0.79f}, {0.2f, 0.83f}, {0.2f, 0.87f},
                 {0.2f, 0.91f}, {0.2f, 0.95f}, {0.2f, 0.95f}, {0.6f, 0.75f}};
    float lastStart = -1;
    for (const auto& s : steps) {
        Wait(s.waitBefore);
        const float before = Modules.oldTimePlayCoin;
        Modules.PlayAudioClipFree("EatCoin", true);
        if (s.pitch == 0.0f) {
            EXPECT_EQ(Modules.oldTimePlayCoin, before) << "at most ten coin sounds a second";
            continue;
        }
        EXPECT_NEAR(Modules.pitchCoin, s.pitch, 1e-4f);
        EXPECT_NEAR(a->pitch, s.pitch, 1e-4f) << "the free player takes the sound";
        EXPECT_GT(Modules.oldTimePlayCoin, lastStart);
        lastStart = Modules.oldTimePlayCoin;
    }
}

TEST_F(PlayAudioClipFreeTest, BusyPlayersAndSilence) {
    Wait(0.2f);
    Modules.PlayAudioClipFree("Button");
    EXPECT_TRUE(a->isPlaying());
    Modules.PlayAudioClipFree("Button");
    EXPECT_TRUE(b->isPlaying()) << "the second sound takes the next free player";
    EXPECT_EQ(b->pitch, 1.0f);
    Modules.PlayAudioClipFree("EatCoin", true);
    EXPECT_EQ(a->clip, "EatCoin") << "all busy: the first player is taken";
    // Outlasts the 1 s button sound on b as well as the 0.05 s coin sound on a.
    Wait(1.1f);
    EXPECT_FALSE(a->isPlaying());
    Modules.volumeAction = 0;
    Modules.PlayAudioClipFree("Button");
    EXPECT_FALSE(a->isPlaying()) << "sounds off";
}

} // namespace
} // namespace zarnivo
