#pragma once

#include "core/Modules.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "world/BarrierController.h"
#include "world/HighItemsController.h"
#include "world/ItemInformation.h"

#include <gtest/gtest.h>
#include <string>

namespace zarnivo {

// A headless scene in the middle of a normal run (status play, guide done) with the hero
// standing at the origin. One tick is exactly one physics step and one frame.
class PickupFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        Modules.reset();
        Modules.gameGuide = "NO";
        Modules.statusGame = StatusGame::play;
        Random::Shared().Seed(7);
        hero = scene.CreateObject("Hero");
        Modules.mainCharacter = hero;
    }
    void TearDown() override { Modules.reset(); }

    // A pickup at (x, 0, z) with `parts` visible child parts (a coin's model).
    ItemInformation* MakeItem(float z, TypeItems type = TypeItems::coin, int parts = 1,
                              GameObject* parent = nullptr, float x = 0.0f) {
        GameObject* g = scene.CreateObject("Item", parent);
        for (int i = 0; i < parts; ++i) scene.CreateObject("Part", g);
        g->transform().SetPosition({x, 0.0f, z});
        auto* item = g->AddComponent<ItemInformation>();
        item->typeItem = type;
        return item;
    }

    BarrierController* MakeBarrier(float z, float length, float x = 0.0f) {
        GameObject* g = scene.CreateObject("Barrier");
        g->transform().SetPosition({x, 0.0f, z});
        auto* barrier = g->AddComponent<BarrierController>();
        barrier->lengthBarrier = length;
        return barrier;
    }

    // The spawner on the pool object of other things, as the game finds it.
    HighItemsController* MakeSpawner() {
        GameObject* pool = scene.CreateObject("PoolOthers");
        Modules.poolOthers = pool;
        return pool->AddComponent<HighItemsController>();
    }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) scene.Tick(kStep);
    }

    static bool Live(const ItemInformation* item) {
        return item->gameObject().activeSelf() && item->startNow;
    }
    static bool PartsShown(const ItemInformation* item) {
        for (const GameObject* part : item->gameObject().children())
            if (!part->activeSelf()) return false;
        return true;
    }

    Scene scene;
    GameObject* hero = nullptr;
};

} // namespace zarnivo
