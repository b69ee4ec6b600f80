#pragma once

#include "core/Modules.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "world/CreatePoolTerrains.h"
#include "world/TerrainController.h"
#include "world/TerrainInformation.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zarnivo {

// A headless scene with a small tile pool and the track controller on a camera. Tiles
// are bare roots with a descriptor; one frame is 1/60 s and, with the fixture's speed
// scale, moves the track by exactly one unit at game speed 1.
class StreamFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Tile {
        std::string code;
        float length = 10.0f;
        std::vector<std::string> ran = {};
        int percentRan = 0;
        bool supportMenu = true;
    };

    void SetUp() override {
        Modules.reset();
        Modules.gameGuide = "NO";
        Random::Shared().Seed(11);
    }
    void TearDown() override { Modules.reset(); }

    void AddTemplates(const std::vector<Tile>& tiles) {
        for (const Tile& t : tiles) {
            auto g = std::make_unique<GameObject>(t.code);
            auto* info = g->AddComponent<TerrainInformation>();
            info->codeTerrain = t.code;
            info->lengthTerrain = t.length;
            info->listTerrainRan = t.ran;
            info->percentRan = t.percentRan;
            info->supportMenu = t.supportMenu;
            templates.push_back(std::move(g));
        }
    }

    // Builds the pool from the scene lists, one tile per physics step, to the end.
    CreatePoolTerrains* BuildPool(const std::vector<std::vector<std::string>>& scenes) {
        GameObject* g = scene.CreateObject("PoolTerrains");
        pool = g->AddComponent<CreatePoolTerrains>();
        for (const auto& t : templates) pool->listTypeTerrain.emplace_back(t.get());
        for (const auto& codes : scenes) pool->listSceneTerrain.emplace_back(codes);
        pool->CallStart();
        for (int i = 0; i < 1000 && pool->GetPercent() < 1.0f; ++i) scene.Tick(0.02f);
        Modules.poolTerrains = g;
        return pool;
    }

    // The controller wakes with the counts it is given, as it would from scene data.
    TerrainController* MakeController(std::vector<int> normal, std::vector<int> bonus = {}, int front = 4,
                                      int back = 4) {
        GameObject* camera = scene.CreateObject("MainCamera");
        camera->SetActive(false);
        track = camera->AddComponent<TerrainController>();
        track->listIndexScenesNormal = std::move(normal);
        track->listIndexScenesBonus = std::move(bonus);
        track->maxShowTerrainFront = front;
        track->maxShowTerrainBack = back;
        track->numEditSpeed = 60.0f;
        camera->SetActive(true);
        return track;
    }

    // Starts the track at a resume point, as the menu does.
    void ResetAt(int sceneIndex, int position, float z = 0.0f, const std::string& codes = "") {
        Modules.indexTypeTerrain = sceneIndex;
        Modules.indexRunTerrain = position;
        Modules.pointRunTerrain = z;
        Modules.listCodeTerrain = codes;
        track->ResetTerrain();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }

    std::vector<std::string> ShownCodes() const {
        std::vector<std::string> out;
        for (const auto& t : track->listShowTerrain)
            out.push_back(t->GetComponent<TerrainInformation>()->codeTerrain);
        return out;
    }

    static float Z(const Ref<GameObject>& tile) { return tile->transform().position().z; }
    static float Length(const Ref<GameObject>& tile) {
        return tile->GetComponent<TerrainInformation>()->lengthTerrain;
    }

    // Codes of the tiles laid while running `frames` frames, in the order laid.
    std::vector<std::string> LaidCodes(int frames) {
        std::vector<std::string> laid;
        for (int i = 0; i < frames; ++i) {
            const Ref<GameObject> newest =
                track->listShowTerrain.empty() ? nullptr : track->listShowTerrain.back();
            scene.Tick(kFrame);
            if (!track->listShowTerrain.empty() && !(track->listShowTerrain.back() == newest))
                laid.push_back(ShownCodes().back());
        }
        return laid;
    }

    // Every shown tile touches the next one and none is shown twice.
    void ExpectEndToEnd() const {
        const auto& shown = track->listShowTerrain;
        for (std::size_t k = 0; k + 1 < shown.size(); ++k) {
            const float gap = (Z(shown[k + 1]) - Z(shown[k])) * static_cast<float>(track->runFront);
            EXPECT_NEAR(gap, 0.5f * (Length(shown[k]) + Length(shown[k + 1])), 1e-3f) << "tiles " << k;
            for (std::size_t m = k + 1; m < shown.size(); ++m) EXPECT_FALSE(shown[k] == shown[m]);
        }
        for (const auto& t : shown) EXPECT_TRUE(t->activeSelf());
    }

    std::vector<std::unique_ptr<GameObject>> templates; // outlive the scene's copies
    Scene scene;
    CreatePoolTerrains* pool = nullptr;
    TerrainController* track = nullptr;
};

} // namespace zarnivo
