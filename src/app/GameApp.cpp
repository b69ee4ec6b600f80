#include "app/GameApp.h"

#include "app/StateRecord.h"
#include "core/LoadDataGame.h"
#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "core/Trace.h"
#include "engine/Random.h"
#include "platform/Platform.h"
#include "platform/SettingsFile.h"
#include "platform/SqliteKeyValueStore.h"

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
    scene_.reset();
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
    if (!options_.headless)
        std::fprintf(stderr, "zarnivo: the game window is not part of this build yet; running headless.\n");

    BuildMainScene();
    const long frames = FramesToRun();
    for (long i = 0; i < frames; ++i) scene_->Tick(options_.frameTime);

    trace_.flush();
    if (options_.printState) std::cout << StateRecordJson(Modules) << std::endl;
    return 0;
}

} // namespace zarnivo
