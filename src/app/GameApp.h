#pragma once

#include "app/AppOptions.h"
#include "app/CityPreview.h"
#include "engine/Scene.h"
#include "platform/DesktopDevice.h"
#include "platform/KeyValueStore.h"

#include <fstream>
#include <memory>
#include <string>

namespace zarnivo {

// One launch of the game: wires the real platform services, builds the main scene and
// runs its frames.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // The process exit code.
    int Run();

private:
    bool SetUpPlatform(std::string& error);
    void BuildMainScene();
    long FramesToRun() const;
    // Puts the city preview in when the scene has no camera to show it through yet.
    bool EnsureCamera(std::string& error);
    int RunScreenshot();
    int RunWindow();
    void Finish();

    AppOptions options_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<DesktopDevice> device_;
    std::unique_ptr<CityPreview> preview_; // outlives the scene that uses its templates
    std::unique_ptr<Scene> scene_;
    std::ofstream trace_;
};

} // namespace zarnivo
