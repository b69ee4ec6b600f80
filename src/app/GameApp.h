#pragma once

#include "app/AppOptions.h"
#include "engine/SceneManager.h"
#include "platform/DesktopAdsProvider.h"
#include "platform/DesktopDevice.h"
#include "platform/WindowVideoRecorder.h"
#include "platform/HttpClient.h"
#include "platform/LocationService.h"
#include "platform/SaveFile.h"
#include "platform/KeyValueStore.h"
#include "platform/NotificationService.h"
#include "platform/SocialNetwork.h"
#include "platform/room/RoomService.h"

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace zarnivo {

class OpenALAudioOutput;
class Scene;

// One launch of the game: wires the real platform services, loads the game's content and
// sounds, and runs the frames of its two scenes: the loading screen ("Loading"), which
// builds the pools, then the main scene ("MainGame").
class GameApp {
public:
    // Exit codes of a launch cut short by its save.
    static constexpr int kExitSaveInUse = 3; // another copy of the game holds the save
    static constexpr int kExitNotSaved = 4;  // the session's progress could not be written

    explicit GameApp(AppOptions options);
    ~GameApp();

    // The process exit code.
    int Run();

    // Called once per frame in every loop (headless, window, screenshot), before the
    // frame's input is handed to the scene and the scene ticks, with the scene about to
    // tick and the simulated seconds since launch (unscaled: they run on through a pause
    // and across the change of scene). The input script and the autoplay bot queue their
    // touches and presses here. Empty: nobody plays.
    std::function<void(Scene& scene, double now)> beforeFrame;

private:
    // The exit code to end with at once (with `error`), or 0 when the platform is up.
    int SetUpPlatform(std::string& error);
    // Content, input and the two scenes; the loading screen is current afterwards.
    bool StartGame(std::string& error);
    void BuildLoadingScene(SceneManager& scenes, Scene& scene);
    void BuildMainScene(SceneManager& scenes, Scene& scene);
    void Frame(float delta);
    // Runs frames until the main scene is current; false (with a message) when it never comes.
    bool RunToMainScene();
    long FramesToRun() const;
    int RunHeadless();
    int RunScreenshot();
    int RunWindow();
    // The exit code: 0, or kExitNotSaved when the session's progress did not reach the disk.
    int Finish();

    AppOptions options_;
    std::unique_ptr<SaveFile> save_;
    std::unique_ptr<DesktopDevice> device_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<LocationService> location_;
    std::unique_ptr<DesktopAdsProvider> ads_;
    std::unique_ptr<NotificationService> notifications_;
    std::unique_ptr<WindowVideoRecorder> video_; // gameplay videos of a game played in a window
    std::unique_ptr<SocialNetwork> social_;
    std::unique_ptr<RoomService> room_;
    std::unique_ptr<SceneManager> scenes_;
    OpenALAudioOutput* sound_ = nullptr; // the window's sound, held while paused or minimised
    std::ofstream trace_;
    std::string bootError_; // set by a scene builder that could not build its scene
    bool preview_ = false;  // a camera on the city while there is no main screen to show
};

} // namespace zarnivo
