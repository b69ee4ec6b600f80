/*
 * Builds a scene in which a chase can be stepped one frame at a time and its outcome read back.
 * SetUp registers clips and sounds by name in the shared libraries, points Modules at the sounds,
 * the players and the hero, and attaches the chaser last, once what he refers to exists. A test
 * then calls StartRun, changes the hero or Modules, calls Tick and reads Pos, Shown, Clip and
 * Sounds. Modules and the libraries outlive a single test, so TearDown empties them.
 */
#pragma once

// A chaser with a small clip set and a puppet hero: the hero's own behaviour is switched
// off, so a test moves him and sets his status by hand, step by step.

#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/animation/Animation.h"
#include "engine/animation/ClipLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "hero/EnemyController.h"
#include "hero/HeroController.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo::enemy_test {

constexpr float kStep = 0.02f; // one physics step and one frame per tick
// Places along the track behind the hero, who stands at z 0; a full retreat covers 24 units.
constexpr float kNear = -6.0f;
constexpr float kFar = -30.0f;

class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules.reset();
        for (const auto& [name, length, loop] :
             std::vector<std::tuple<const char*, float, bool>>{{"TestRun", 0.6f, true},
                                                               {"TestJump", 0.5f, false},
                                                               {"TestFall", 0.5f, false},
                                                               {"TestStan", 1.0f, false},
                                                               {"TestAttack", 1.0f, false},
                                                               {"TestIdle", 2.0f, true}}) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = name;
            clip->length = length;
            clip->wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
            ClipLibrary::Add(clip);
        }
        for (const char* name : {"PoNear", "PoFar"})
            AudioLibrary::Add(std::make_shared<AudioClip>(AudioClip{name, 100, std::vector<float>(1000)}));
        Modules.audioPoNear = "PoNear";
        Modules.audioPoFar = "PoFar";
        GameObject* sounds = scene.CreateObject("Sounds");
        // More than one player, since a chase can have the retreat and approach sounds playing
        // together.
        for (int i = 0; i < 4; ++i) {
            players.push_back(sounds->AddComponent<AudioSource>());
            Modules.audioSource.push_back(players.back());
        }

        hero = scene.CreateObject("Hero");
        heroCtl = hero->AddComponent<HeroController>();
        heroCtl->SetEnabled(false);
        Modules.mainCharacter = hero;

        police = scene.CreateObject("Police");
        police->transform().SetPosition({-8, 0, 3}); // where the menu puts him
        // Shown reads these two by child index, so they must stay the first two children.
        scene.CreateObject("Body", police);
        scene.CreateObject("Cap", police);
        ani = police->AddComponent<Animation>();
        ani->clips = {"TestRun", "TestJump", "TestFall", "TestStan", "TestAttack", "TestIdle"};
        // Filled before the component wakes, as a copy of the scene data would be.
        auto made = std::make_unique<EnemyController>();
        made->aniEnemy = ani;
        made->aniRun = "TestRun";
        made->aniJump = "TestJump";
        made->aniFall = "TestFall";
        made->aniStan = "TestStan";
        made->aniAttack = "TestAttack";
        made->aniIdleStart = "TestIdle";
        made->pointZNear = kNear;
        made->pointZFar = kFar;
        // Attaching wakes him and hands ownership to police; enemy is only a borrowed pointer from
        // here on.
        enemy = static_cast<EnemyController*>(police->AttachComponent(std::move(made)));
    }
    void TearDown() override {
        Modules.reset();
        ClipLibrary::Clear();
        AudioLibrary::Clear();
    }

    // Run start as the main screen does it: playing, hero in the middle lane.
    void StartRun(int distance = 1) {
        // Both are set before ReStart, after which he stands near and shown for 1, far and hidden
        // for 2.
        Modules.statusGame = StatusGame::play;
        Modules.distanceEnemy = distance;
        enemy->ReStart();
    }
    void Tick(int steps = 1) {
        for (int i = 0; i < steps; ++i) scene.Tick(kStep);
    }
    glm::vec3 Pos() const { return police->transform().position(); }
    bool Shown() const { return police->GetChild(0)->activeSelf() && police->GetChild(1)->activeSelf(); }
    std::string Clip() {
        // No current state gives a blank name, so a comparison fails instead of following null.
        const AnimationState* s = ani->current();
        return s ? s->name() : "";
    }
    // Lists what is playing now, in player order; a clip that has stopped is missing from the
    // list.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const AudioSource* p : players)
            if (p->isPlaying()) out.push_back(p->clip);
        return out;
    }

    Scene scene{"Chase"};
    std::vector<AudioSource*> players;
    GameObject* hero = nullptr;
    HeroController* heroCtl = nullptr;
    GameObject* police = nullptr;
    Animation* ani = nullptr;
    EnemyController* enemy = nullptr;
};

} // namespace zarnivo::enemy_test
