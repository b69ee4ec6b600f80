#include "app/GameApp.h"

#include "app/StateRecord.h"
#include "core/LoadDataGame.h"
#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "core/Trace.h"
#include "engine/Random.h"
#include "engine/audio/SoundRecipes.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "platform/OpenALAudioOutput.h"
#include "platform/Platform.h"
#include "platform/SettingsFile.h"
#include "platform/SqliteKeyValueStore.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "render/Screenshot.h"
#include "render/Window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace zarnivo {

namespace {
// The user's data folder for the save file when none is given.
std::string DefaultPrefsPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = ".";
    std::error_code ec;
    std::filesystem::create_directories(base / "zarnivo", ec);
    return (base / "zarnivo" / "prefs.db").string();
}
} // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    if (preview_) preview_->LeaveScene();
    scene_.reset();
    preview_.reset();
    Trace::Open(nullptr, nullptr);
    SaveLoadData::onSave = nullptr;
    Platform::Current() = Platform{};
}

bool GameApp::SetUpPlatform(std::string& error) {
    Platform& platform = Platform::Current();
    if (!options_.settingsPath.empty() &&
        !SettingsFile::Load(options_.settingsPath, platform.settings, error))
        return false;
    if (options_.prefsPath.empty()) options_.prefsPath = DefaultPrefsPath();
    store_ = SqliteKeyValueStore::Open(options_.prefsPath, error);
    if (!store_) return false;
    device_ = std::make_unique<DesktopDevice>(
        options_.prefsPath, DesktopDevice::Overrides{options_.deviceId, options_.language, options_.now});
    platform.store = store_.get();
    platform.device = device_.get();

    SaveLoadData::Configure(platform.settings);
    Modules.reset();
    Modules.ApplySettings(platform.settings);
    Random::Shared().Seed(options_.seed);
    return true;
}

void GameApp::BuildMainScene() {
    scene_ = std::make_unique<Scene>("MainGame");
    scene_->clock().time().fixedDeltaTime = 0.02f;
    if (!options_.tracePath.empty()) {
        Trace::Open(&trace_, &scene_->time());
        SaveLoadData::onSave = [](const std::string& key) { Trace::Emit("save", {{"key", key}}); };
    }
    // Saved progress is read before any other part of the scene looks at the record.
    scene_->CreateObject("LoadDataGame")->AddComponent<LoadDataGame>();
}

long GameApp::FramesToRun() const {
    if (options_.frames) return *options_.frames;
    if (options_.seconds) return static_cast<long>(std::ceil(*options_.seconds / options_.frameTime - 1e-9));
    return 1; // boot to the menu and stop
}

bool GameApp::EnsureCamera(std::string& error) {
    if (SceneRenderer::FindMainCamera(*scene_)) return true;
    preview_ = std::make_unique<CityPreview>();
    return preview_->Build(*scene_, options_.dataDir.empty() ? ZARNIVO_DATA_DIR : options_.dataDir, error);
}

int GameApp::RunScreenshot() {
    std::string error;
    Window window;
    SceneRenderer renderer;
    RenderTarget target;
    Window::Options look;
    look.width = options_.screenWidth;
    look.height = options_.screenHeight;
    look.offscreen = true;
    if (!window.Open(look, error) || !renderer.Init(error) ||
        !target.Create(options_.screenWidth, options_.screenHeight, error)) {
        std::fprintf(stderr, "zarnivo: cannot render offscreen: %s\n", error.c_str());
        return 1;
    }
    BuildMainScene();
    if (!EnsureCamera(error)) {
        std::fprintf(stderr, "zarnivo: %s\n", error.c_str());
        return 1;
    }
    const auto frames =
        std::max(1L, static_cast<long>(std::ceil(options_.screenshotAt / options_.frameTime - 1e-9)));
    for (long i = 0; i < frames; ++i) scene_->Tick(options_.frameTime);
    const Camera* camera = SceneRenderer::FindMainCamera(*scene_);
    if (!camera) {
        std::fprintf(stderr, "zarnivo: no camera shows the scene at %.2f s\n", options_.screenshotAt);
        return 1;
    }
    target.Bind();
    renderer.Render(*scene_, *camera, target.width(), target.height(), RenderSettings::Current());
    if (!Screenshot::WritePng(options_.screenshotPath, target.width(), target.height(), target.ReadPixels(),
                              error)) {
        std::fprintf(stderr, "zarnivo: %s\n", error.c_str());
        return 1;
    }
    Finish();
    return 0;
}

int GameApp::RunWindow() {
    std::string error;
    Window window;
    SceneRenderer renderer;
    Window::Options look;
    look.width = options_.screenWidth;
    look.height = options_.screenHeight;
    if (!window.Open(look, error) || !renderer.Init(error)) {
        std::fprintf(stderr, "zarnivo: %s\n", error.c_str());
        return 1;
    }
    BuildMainScene();
    if (!EnsureCamera(error)) {
        std::fprintf(stderr, "zarnivo: %s\n", error.c_str());
        return 1;
    }
    const bool limited = options_.frames || options_.seconds;
    const long frames = FramesToRun();
    auto last = std::chrono::steady_clock::now();
    for (long i = 0; window.PollEvents() && (!limited || i < frames); ++i) {
        const auto now = std::chrono::steady_clock::now();
        // A stall (a dragged window, a debugger) must not fast-forward the run.
        const float delta = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        scene_->Tick(delta);
        RenderTarget::BindScreen();
        if (const Camera* camera = SceneRenderer::FindMainCamera(*scene_))
            renderer.Render(*scene_, *camera, window.drawableWidth(), window.drawableHeight(),
                            RenderSettings::Current());
        window.SwapBuffers();
    }
    Finish();
    return 0;
}

void GameApp::Finish() {
    trace_.flush();
    if (options_.printState) std::cout << StateRecordJson(Modules) << std::endl;
}

int GameApp::Run() {
    std::string error;
    if (!options_.tracePath.empty()) {
        trace_.open(options_.tracePath, std::ios::binary | std::ios::trunc);
        if (!trace_) {
            std::fprintf(stderr, "zarnivo: cannot write the trace file %s\n", options_.tracePath.c_str());
            return 1;
        }
    }
    if (!SetUpPlatform(error)) {
        std::fprintf(stderr, "zarnivo: %s\n", error.c_str());
        return 1;
    }
    // Every clip is synthesised at boot; only a run in a window is heard, a headless one is silent.
    if (!SoundRecipes::LoadFolder(
            (options_.dataDir.empty() ? ZARNIVO_DATA_DIR : options_.dataDir) + "/sounds", error)) {
        std::fprintf(stderr, "zarnivo: %s\n", error.c_str());
        return 1;
    }
    const auto unhook = [](OpenALAudioOutput* output) {
        AudioSource::SetOutput(nullptr);
        delete output;
    };
    std::unique_ptr<OpenALAudioOutput, decltype(unhook)> sound(nullptr, unhook);
    if (!options_.headless && options_.screenshotPath.empty() && Window::DisplayAvailable()) {
        sound.reset(new OpenALAudioOutput());
        AudioSource::SetOutput(sound.get());
    }
    if (!options_.screenshotPath.empty()) return RunScreenshot();
    if (!options_.headless) {
        if (Window::DisplayAvailable()) return RunWindow();
        std::fprintf(stderr,
                     "zarnivo: no display found (DISPLAY and WAYLAND_DISPLAY are not set), so no window "
                     "can open; running headless instead. Use --headless for runs without a window, "
                     "and --screenshot FILE for a picture of the game.\n");
    }

    BuildMainScene();
    const long frames = FramesToRun();
    for (long i = 0; i < frames; ++i) scene_->Tick(options_.frameTime);
    Finish();
    return 0;
}

} // namespace zarnivo
