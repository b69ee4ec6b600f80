#pragma once

// The main scene as the game builds it: a physics world, the two pools from the shipped
// track (the tile pool fully built), the catalogue lists and a copy of "MainGame", on a
// 1080 × 1920 screen with an empty in-memory save. Touches and the back key go through the
// input queue, one frame of 0.02 s per tick.

#include "app/GameContent.h"
#include "core/Modules.h"
#include "core/SaveFixture.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "hero/HeroController.h"
#include "ui/PageMainGame.h"
#include "world/CreatePoolTerrains.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace zarnivo::main_screen_test {

inline constexpr float kFrame = 0.02f;
inline const glm::vec2 kScreen{1080.0f, 1920.0f};
// The middle of the screen: the tap-to-play area in the menu, open track in a run.
inline const glm::vec2 kMiddle{540.0f, 960.0f};

// Answers, by name, the routines of screens and services that come later.
class UseSkisCounter final : public Component {
    ZARNIVO_COMPONENT(UseSkisCounter)
public:
    std::map<std::string, int> calls;
    void UseSkis() { ++calls["UseSkis"]; }
    static void describe(Fields<UseSkisCounter>& f) { f.routine("UseSkis", &UseSkisCounter::UseSkis); }
};

class PageMainGameTest : public SaveFixture {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded_ = GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error);
        loadError_ = error;
    }

    void SetUp() override {
        SaveFixture::SetUp();
        ASSERT_TRUE(loaded_) << loadError_;
        Input::Reset();
        Input::SetScreenSize(kScreen);
        // An install past the guide that has not been asked for a rating, unless a test says otherwise.
        Modules.gameGuide = "NO";
        Modules.totalUseGame = 1;
    }

    void TearDown() override {
        if (scene_) {
            for (GameObject* root : std::vector<GameObject*>(scene_->roots())) scene_->DestroyImmediate(root);
        }
        physics_.reset();
        scene_.reset();
        Input::Reset();
        SaveFixture::TearDown();
    }

    // Builds the scene; the main screen wakes and resets on the first frames.
    void Build() {
        scene_ = std::make_unique<Scene>("MainGame");
        physics_ = std::make_unique<PhysicsWorld>(*scene_);
        std::string error;
        ASSERT_TRUE(GameContent::Track().BuildPools(*scene_, GameContent::Prefabs(), error)) << error;
        auto* pool = Modules.poolTerrains->GetComponent<CreatePoolTerrains>();
        pool->CallStart();
        while (pool->GetPercent() < 1.0f) scene_->Tick(kFrame);
        for (const char* hero : {"HeroRed", "HeroBlue"})
            Modules.listHeroUse.emplace_back(GameContent::Prefabs().Find(hero));
        main_ = GameContent::Instantiate("MainGame", *scene_);
        ASSERT_NE(main_, nullptr);
        Frames(2);
        page = PageMainGame::Current();
        ASSERT_NE(page, nullptr);
    }

    void Frame() {
        Input::BeginFrame(*scene_);
        scene_->Tick(kFrame);
        Input::EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

    void Touch(Input::TouchPhase phase, const glm::vec2& p) {
        Input::QueueTouch(phase, p);
        Frame();
    }
    // A touch that goes down at `from`, moves through `path` one point per frame, and lifts.
    void Drag(const glm::vec2& from, std::initializer_list<glm::vec2> path) {
        Touch(Input::TouchPhase::began, from);
        glm::vec2 last = from;
        for (const glm::vec2& p : path) Touch(Input::TouchPhase::moved, last = p);
        Touch(Input::TouchPhase::ended, last);
    }
    void Tap(const glm::vec2& p) {
        Touch(Input::TouchPhase::began, p);
        Touch(Input::TouchPhase::ended, p);
    }

    // Taps to play and runs the play animation and the intro until the run is on.
    void StartRun() {
        Tap(kMiddle);
        for (int i = 0; i < 500 && Modules.statusGame != StatusGame::play; ++i) Frame();
        ASSERT_EQ(Modules.statusGame, StatusGame::play);
        Frame();
    }

    HeroController* Hero() const { return page->Hero(); }
    bool Shown(const Ref<GameObject>& object) const { return object && object->activeInHierarchy(); }

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PhysicsWorld> physics_;
    GameObject* main_ = nullptr;
    PageMainGame* page = nullptr;

private:
    static inline bool loaded_ = false;
    static inline std::string loadError_;
};

} // namespace zarnivo::main_screen_test
