// Drawing the streaming city at 1280 × 720 into an offscreen picture on the machine's GL
// (Mesa's software renderer on a server): whole frames with the simulation, and the draw
// alone. The median of the repetitions is the figure to read; fps = items per second of
// wall time (the software renderer draws on threads of its own).
#include "app/GameComponents.h"
#include "core/GameLayers.h"
#include "core/Modules.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "render/Window.h"
#include "world/CreatePoolTerrains.h"
#include "world/TerrainController.h"
#include "world/TrackData.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace zarnivo {
namespace {

// The whole setup of the drawing benchmarks: prefabs, window, renderer, target, a scene with its
// tile pools and a camera. The constructor returns at the first step that fails, leaving the
// reason in error and camera null, which is what ok() tests.
struct CityView {
    ComponentRegistry registry;
    PrefabLibrary library{registry};
    TrackData track;
    Window window;
    SceneRenderer renderer;
    RenderTarget target;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<PhysicsWorld> physics;
    Camera* camera = nullptr;
    std::string error;

    CityView() {
        DefineGameLayers();
        RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        const std::string data = std::string(ZARNIVO_SOURCE_DIR) + "/data";
        Window::Options options;
        options.offscreen = true;
        options.vsync = false;
        // The order matters, and || stops at the first failure: the track is loaded with the
        // library, and the renderer and target need the GL context that the window brings.
        if (!library.LoadFolder(data + "/prefabs/track", error) || !track.Load(data, library, error) ||
            !window.Open(options, error) || !renderer.Init(error) || !target.Create(1280, 720, error))
            return;
        Modules.reset();
        Modules.gameGuide = "NO";
        Random::Shared().Seed(1);
        scene = std::make_unique<Scene>("MainGame");
        physics = std::make_unique<PhysicsWorld>(*scene);
        if (!track.BuildPools(*scene, library, error)) return;
        auto* pool = Modules.poolTerrains->GetComponent<CreatePoolTerrains>();
        // Starts filling the pool; the ticks that follow carry it to 100 % before the terrain
        // controller asks for tiles.
        pool->CallStart();
        while (pool->GetPercent() < 1.0f) scene->Tick(0.02f);
        GameObject* eye = scene->CreateObject("MainCamera");
        // Kept inactive while its components are added and given their data, then switched on
        // below, so they do not run half configured.
        eye->SetActive(false);
        auto* stream = eye->AddComponent<TerrainController>();
        if (!track.ApplyTo(*stream, error)) return;
        // Set only once ApplyTo has succeeded, so a non-null camera means that the steps which can
        // fail are behind.
        camera = eye->AddComponent<Camera>();
        camera->farClipPlane = 220.0f;
        eye->transform().SetPosition({0, 8, -12});
        eye->transform().SetEulerAngles({14, 0, 0});
        eye->SetActive(true);
        stream->ResetTerrain();
        Modules.statusGame = StatusGame::play;
        // Two seconds of play (120 steps of 1/60 s) run before the first measurement, so timing
        // does not begin on a freshly laid track.
        for (int i = 0; i < 120; ++i) scene->Tick(1.0f / 60);
    }
    // Physics was built on the scene, so it goes first. Both go in the destructor's body, while
    // the renderer and window members still exist.
    ~CityView() {
        physics.reset();
        scene.reset();
    }
    bool ok() const { return camera != nullptr; }
    void Draw() {
        target.Bind();
        // The size has to match the one given to target.Create.
        renderer.Render(*scene, *camera, 1280, 720, RenderSettings::Current());
        glFinish(); // count the drawing, not just the queueing
    }
};

// One view serves all the benchmarks here, so the scene is not rebuilt between them. BM_CityFrame
// moves it on, and those run after it measure the place where it stopped.
CityView& TheView() {
    static CityView view;
    return view;
}

void Report(benchmark::State& state) {
    // One item per iteration, so items per second reads as frames per second. The counters below
    // come from the last frame drawn and are not averages.
    state.SetItemsProcessed(state.iterations());
    const DrawList& list = TheView().renderer.lastDrawList();
    state.counters["drawn"] = list.visibleCount();
    state.counters["culled"] = list.culledCount();
}

void BM_CityFrame(benchmark::State& state) {
    CityView& view = TheView();
    if (!view.ok()) return state.SkipWithError(view.error.c_str());
    for (auto _ : state) {
        view.scene->Tick(1.0f / 60);
        // Set after the Tick, ready for the next one; the constructor did it for the first. Should
        // a Tick end the play, the following frame still runs as play.
        Modules.statusGame = StatusGame::play;
        view.Draw();
    }
    Report(state);
}
BENCHMARK(BM_CityFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CityDraw(benchmark::State& state) {
    CityView& view = TheView();
    if (!view.ok()) return state.SkipWithError(view.error.c_str());
    // Without a Tick the same picture is drawn each time, so the difference from BM_CityFrame is
    // roughly the simulation.
    for (auto _ : state) view.Draw();
    Report(state);
}
BENCHMARK(BM_CityDraw)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The walk of the scene and the culling alone, without GL.
void BM_CityCull(benchmark::State& state) {
    CityView& view = TheView();
    if (!view.ok()) return state.SkipWithError(view.error.c_str());
    DrawList list;
    // Worked out once, as the camera stands still here. The float operands matter: 1280 / 720 in
    // integers would give 1 instead of about 1.78.
    const glm::mat4 viewProjection =
        view.camera->ProjectionMatrix(1280.0f / 720.0f) * view.camera->ViewMatrix();
    for (auto _ : state) {
        list.Collect(*view.scene, viewProjection, RenderSettings::Current());
        benchmark::DoNotOptimize(list.visibleCount());
    }
    state.counters["drawn"] = list.visibleCount();
}
BENCHMARK(BM_CityCull)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zarnivo
