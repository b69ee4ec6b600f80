// Cost of one physics step for a body running on the ground near the origin while thousands
// of other boxes are active far ahead along z. With the track standing still the step should
// cost the same whatever the number of far boxes; with the track moving, every cached box is
// refreshed (a small cost per box) but the pair search still only looks near the body.
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <string>

namespace zarnivo {
namespace {

struct Track {
    Scene scene;
    PhysicsWorld world{scene};
    GameObject* far = nullptr;
    Rigidbody* body = nullptr;

    explicit Track(int farBoxes) {
        GameObject* ground = scene.CreateObject("ground");
        ground->transform().SetLocalScale({15, 1, 30});
        ground->AddComponent<BoxCollider>();
        for (int lane = -1; lane <= 1; ++lane) { // a few obstacles beside the hero
            GameObject* car = scene.CreateObject("car");
            car->transform().SetLocalPosition({5.0f * static_cast<float>(lane), 1.5f, 6});
            car->transform().SetLocalScale({1, 2, 4});
            car->AddComponent<BoxCollider>();
        }
        far = scene.CreateObject("far");
        for (int i = 0; i < farBoxes; ++i) {
            GameObject* box = scene.CreateObject("box", far);
            box->transform().SetLocalPosition({5.0f * static_cast<float>(i % 3 - 1),
                                               1.0f + static_cast<float>(i % 2),
                                               100.0f + 0.5f * static_cast<float>(i)});
            box->AddComponent<BoxCollider>()->isTrigger = i % 4 == 0;
        }
        GameObject* hero = scene.CreateObject("hero");
        hero->transform().SetLocalPosition({0, 1, 0});
        scene.CreateObject("heroBox", hero)->AddComponent<BoxCollider>();
        body = hero->AddComponent<Rigidbody>();
        body->freezePositionZ = true;
        world.FixedStep(0.02f); // settle and sort once
    }
};

void BM_StepTrackStill(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    for (auto _ : state) track.world.FixedStep(0.02f);
    state.counters["active"] = static_cast<double>(track.world.colliderCount());
}
BENCHMARK(BM_StepTrackStill)->Arg(0)->Arg(1000)->Arg(4000);

void BM_StepTrackMoving(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    float dz = 0.3f;
    for (auto _ : state) {
        track.far->transform().Translate({0, 0, dz}); // back and forth, so it stays far
        dz = -dz;
        track.world.FixedStep(0.02f);
    }
    state.counters["active"] = static_cast<double>(track.world.colliderCount());
}
BENCHMARK(BM_StepTrackMoving)->Arg(0)->Arg(1000)->Arg(4000);

// The hero's probes: a ray down, a ray up and the sphere of barriers around it.
void BM_QueriesNearTheHero(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    RaycastHit hit;
    std::vector<Ref<BoxCollider>> near; // kept, as the hero keeps his
    for (auto _ : state) {
        benchmark::DoNotOptimize(track.world.Raycast({0, 1, 0}, {0, -1, 0}, PhysicsWorld::kInfinity,
                                                     PhysicsWorld::kAllLayers, hit));
        benchmark::DoNotOptimize(track.world.Raycast({0, 1, 0}, {0, 1, 0}, PhysicsWorld::kInfinity,
                                                     PhysicsWorld::kAllLayers, hit));
        track.world.OverlapSphere({0, 1, 0}, 15.0f, near);
        benchmark::DoNotOptimize(near.data());
    }
}
BENCHMARK(BM_QueriesNearTheHero)->Arg(0)->Arg(1000)->Arg(4000);

} // namespace
} // namespace zarnivo
