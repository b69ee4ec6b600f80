#include "app/GameApp.h"

#include "app/ApplicationResume.h"
#include "app/AutoPlay.h"
#include "app/CityPreview.h"
#include "app/DataDir.h"
#include "app/GameContent.h"
#include "app/FrameTimeOverlay.h"
#include "app/InputScript.h"
#include "app/RendererViewCapture.h"
#include "app/RunSampler.h"
#include "app/RunTimings.h"
#include "app/StateRecord.h"
#include "app/VideoModule.h"
#include "app/WindowState.h"
#include "ui/LoadController.h"
#include "core/LoadDataGame.h"
#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "core/SaveNotice.h"
#include "core/Trace.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/audio/SoundRecipes.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoutineTarget.h"
#include "engine/ui/Text.h"
#include "platform/CurlHttpClient.h"
#include "platform/DesktopLocationService.h"
#include "platform/DesktopNotificationService.h"
#include "platform/Log.h"
#include "platform/OpenALAudioOutput.h"
#include "platform/Platform.h"
#include "platform/SettingsFile.h"
#include "platform/SocialGraphNetwork.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/room/EnetRoomLink.h"
#include "platform/room/RoomClient.h"
#include "platform/UserDirs.h"
#include "render/FrameGrabber.h"
#include "render/InputMapper.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "render/Screenshot.h"
#include "render/Window.h"
#include "render/ui/UiRenderer.h"
#include "social/ADSControllerPromotion.h"
#include "ui/LoadController.h"
#include "ui/PageMainGame.h"
#include "world/TerrainController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace zarnivo {

namespace {
constexpr const char* kLoadingScene = "Loading";
constexpr const char* kMainScene = "MainGame";
// The loading screen takes about five simulated seconds; a boot that has not reached the
// main scene long after that never will.
constexpr double kBootLimitSeconds = 120.0;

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

// A start that fails where a player launched the game from a menu (no terminal to read,
// nothing scripted) also says so in a message box.
void StartFailed(const AppOptions& o, const std::string& message) {
    Log::Error(message);
    const bool played = !o.headless && o.screenshotPath.empty() && o.inputPath.empty() && !o.autoplay &&
                        !o.seconds && !o.frames;
    if (played && !isatty(STDERR_FILENO) && Window::DisplayAvailable())
        Window::ShowError("Zarnivo could not start", message);
}

// The interface pass keeps GL objects of the context it drew in; they go while it is current.
struct UiRelease {
    ~UiRelease() { UiRenderer::Release(); }
};

// A phone puts a game in play on pause when the player leaves it; the window does the
// same when it loses focus or is minimised, unless a dialog is already up.
void PauseForBackground() {
    if (Modules.statusGame != StatusGame::play) return;
    GameObject* main = Modules.containMainGame.get();
    const auto* page = main ? main->GetComponent<PageMainGame>() : nullptr;
    if (page && page->CheckNoMessageShow()) RoutineTarget::Call(main, "ButtonPauseGameClick");
}

// The menu's line about the save: a dark band just above "tap to play", shown only while
// there is something to tell.
void AddSaveNotice(Scene& scene, GameObject* menu) {
    GameObject* band = scene.CreateObject("SaveNotice", menu);
    auto* rect = band->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 0.3f};
    rect->anchorMax = {1.0f, 0.3f};
    rect->pivot = {0.5f, 0.0f};
    rect->sizeDelta = {0.0f, 130.0f};
    band->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
    GameObject* line = scene.CreateObject("Line", band);
    auto* lineRect = line->AddComponent<RectTransform>();
    lineRect->anchorMin = {0.0f, 0.0f};
    lineRect->anchorMax = {1.0f, 1.0f};
    lineRect->sizeDelta = {-40.0f, -16.0f};
    auto* text = line->AddComponent<Text>();
    text->font = "font-body";
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1.0f, 0.85f, 0.3f, 1.0f};
    text->bestFit = true;
    text->minSize = 14;
    text->maxSize = 30;
    band->AddComponent<SaveNotice>()->label = text;
}

// While connected to a room service the other side lives in real time: a run without a
// window keeps to the clock instead of racing ahead of it. `next` is when the frame is due.
void KeepToClock(const RoomService* room, double frameTime, std::chrono::steady_clock::time_point& next) {
    using Clock = std::chrono::steady_clock;
    if (!room || !room->connected()) {
        next = Clock::now();
        return;
    }
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameTime));
    std::this_thread::sleep_until(next);
    next = std::max(next, Clock::now() - frame) + frame;
}
} // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    // The save is flushed (Finish) and closed before the scenes go, so nothing their last
    // callbacks do can reach it half torn down; the scenes then go with the process in one
    // sweep instead of 18 k objects freed one by one.
    Platform::Current().store = nullptr;
    save_.reset();
    if (scenes_) scenes_->EndWithProcess();
    scenes_.reset();
    Trace::Open(nullptr, nullptr);
    SaveLoadData::onSave = nullptr;
    Input::Reset();
    Application::Reset();
    SocialNetwork::Current() = nullptr;
    Platform::Current() = Platform{};
}

int GameApp::SetUpPlatform(std::string& error) {
    Platform& platform = Platform::Current();
    // The player's own settings file, unless the command line names one.
    if (const std::string own = UserDirs::Config() + "/settings.toml";
        options_.settingsPath.empty() && std::filesystem::exists(own))
        options_.settingsPath = own;
    if (!options_.settingsPath.empty() &&
        !SettingsFile::Load(options_.settingsPath, platform.settings, error))
        return 1;
    if (options_.prefsPath.empty()) options_.prefsPath = DefaultPrefsPath();
    SaveFile::Refusal refusal;
    save_ = SaveFile::Open(options_.prefsPath, error, refusal);
    if (!save_) return refusal == SaveFile::Refusal::InUse ? kExitSaveInUse : 1;
    device_ = std::make_unique<DesktopDevice>(
        options_.prefsPath, DesktopDevice::Overrides{options_.deviceId, options_.language, options_.now});
    // A save this device cannot read is kept aside under a dated name, never overwritten.
    const std::string key =
        SaveLoadData::DeviceKey(device_->deviceUniqueIdentifier(), platform.settings.cipherKey);
    const SaveFile::Check check{
        "mh", [key](const std::string& companion) { return SaveLoadData::GiaiMaVigenere(companion, key); },
        key.size()};
    if (!save_->SetAsideIfUnreadable(check, device_->localNow(), device_->identifierNote(), error)) return 1;
    SaveNotice::startNotice = save_->notice();
    if (!save_->notice().empty()) std::fprintf(stderr, "zarnivo: %s\n", save_->notice().c_str());
    platform.store = &save_->store();
    platform.device = device_.get();
    // Replies arrive in real time; a headless run stays reproducible by staying offline.
    if (!options_.headless || options_.online) {
        http_ = std::make_unique<CurlHttpClient>();
        platform.http = http_.get();
        // The social login is kept beside the save, readable by its owner only.
        const std::string login = (std::filesystem::path(options_.prefsPath).parent_path() / "zarnivo-social-login").string();
        social_ = std::make_unique<SocialGraphNetwork>(
            *http_, *device_,
            SocialGraphNetwork::Config{platform.settings.socialGraphUrl, platform.settings.socialAppId, login});
        SocialNetwork::Current() = social_.get();
        room_ = std::make_unique<RoomClient>(std::make_unique<EnetRoomLink>(), &save_->store());
        platform.room = room_.get();
    }
    location_ = std::make_unique<DesktopLocationService>(
        platform.settings.locationEnabled ? std::optional<GeoPosition>(GeoPosition{
                                                platform.settings.locationLatitude, platform.settings.locationLongitude})
                                          : std::nullopt);
    platform.location = location_.get();
    // The game's own promotion stands for advertisements where the game is looked at;
    // headless runs show none, so bots and tests play on undisturbed.
    if (!options_.headless) {
        const DesktopAdsProvider::Timing timing{static_cast<float>(platform.settings.adsLoadMilliseconds) / 1000.0f,
                                                static_cast<float>(platform.settings.adsWatchSeconds)};
        ads_ = std::make_unique<DesktopAdsProvider>(
            timing, [this](AdsKind, float seconds, std::function<void(bool)> finished) {
                return scenes_ && ADSControllerPromotion::Present(scenes_->Current(), seconds, std::move(finished));
            });
        platform.ads = ads_.get();
    }
    // The reminder becomes a timer of the user's session only for a game played in a
    // window; other runs just record it beside the save.
    const bool window = !options_.headless && options_.screenshotPath.empty() && Window::DisplayAvailable();
    notifications_ = std::make_unique<DesktopNotificationService>(
        std::filesystem::path(options_.prefsPath).parent_path().string(),
        window ? DesktopNotificationService::Detect() : DesktopNotificationService::Tools{}, !window);
    platform.notifications = notifications_.get();
    // Gameplay videos are of the window's frames; without the video module the record
    // button simply never becomes ready.
    if (window) {
        FfmpegVideoRecorder::Config video;
        video.folder = UserDirs::Videos();
        video.now = [this] { return device_->localNow(); };
        std::error_code ec; // the kernel's link to the running program, free of symlinks
        video_ = LoadVideoRecorder(VideoModuleCandidates(std::filesystem::read_symlink("/proc/self/exe", ec)), video);
        platform.video = video_.get();
    }

    SaveLoadData::Configure(platform.settings);
    Modules.reset();
    Modules.ApplySettings(platform.settings);
    Random::Shared().Seed(options_.seed);
    return 0;
}

bool GameApp::StartGame(std::string& error) {
    if (!GameContent::Load(FindDataDir(options_.dataDir), error) || !GameContent::CheckClips(error))
        return false;
    Input::Reset();
    Input::SetScreenSize(
        {static_cast<float>(options_.screenWidth), static_cast<float>(options_.screenHeight)});
    Application::Reset();

    scenes_ = std::make_unique<SceneManager>();
    scenes_->Register(kLoadingScene, [this](SceneManager& m, Scene& s) { BuildLoadingScene(m, s); });
    scenes_->Register(kMainScene, [this](SceneManager& m, Scene& s) { BuildMainScene(m, s); });
    if (!options_.tracePath.empty()) {
        SaveLoadData::onSave = [](const std::string& key) { Trace::Emit("save", {{"key", key}}); };
        // Each line is stamped with the current scene's clock, which runs on across changes.
        scenes_->onSceneChanged = [this](Scene& s) { Trace::Open(&trace_, &s.time()); };
    }
    scenes_->Load(kLoadingScene);
    error = bootError_;
    return bootError_.empty();
}

void GameApp::BuildLoadingScene(SceneManager& scenes, Scene& scene) {
    scene.clock().time().fixedDeltaTime = 0.02f;
    GameObject* screen = GameContent::Instantiate("Loading", scene);
    auto* loader = screen ? screen->GetComponentInChildren<LoadController>(true) : nullptr;
    if (!loader) {
        bootError_ = "the prefab \"Loading\" with its LoadController is missing";
        return;
    }
    std::string error;
    if (!GameContent::Track().BuildPools(scene, GameContent::Prefabs(), error)) {
        bootError_ = error;
        return;
    }
    loader->poolTerrains = Modules.poolTerrains;
    loader->poolOthers = Modules.poolOthers;
    scenes.DontDestroyOnLoad(Modules.poolTerrains.get());
    scenes.DontDestroyOnLoad(Modules.poolOthers.get());
    // The hero and hoverboard catalogue is made once and kept for the whole launch.
    if (GameContent::Prefabs().Find("ListCharacterUse"))
        scenes.DontDestroyOnLoad(GameContent::Instantiate("ListCharacterUse", scene));
    // The social network's controller lives for the whole launch as well.
    if (GameContent::Prefabs().Find("FacebookController"))
        scenes.DontDestroyOnLoad(GameContent::Instantiate("FacebookController", scene));
}

void GameApp::BuildMainScene(SceneManager& scenes, Scene& scene) {
    scenes.AddSystem<PhysicsWorld>();
    // Saved progress is read before any other part of the scene looks at the record: the
    // first step runs when its object is switched on, before the main screen is made.
    GameObject* first = scene.CreateObject("LoadDataGame");
    first->SetActive(false);
    auto* loadData = first->AddComponent<LoadDataGame>();
    loadData->listResources = GameContent::Instantiate("ListResources", scene);
    first->SetActive(true);

    std::string error;
    if (GameObject* mainGame = GameContent::Instantiate(kMainScene, scene)) {
        if (const auto* page = mainGame->GetComponentInChildren<PageMainGame>(true);
            page && page->containUIMenu)
            AddSaveNotice(scene, page->containUIMenu.get());
        if (auto* stream = mainGame->GetComponentInChildren<TerrainController>(true);
            stream && !GameContent::Track().ApplyTo(*stream, error))
            bootError_ = error;
        // The race manager listens to the room service for as long as the main scene lives.
        GameContent::Instantiate("NetworkManager", scene);
    } else if (preview_ && !CityPreview::Build(scene, error)) {
        bootError_ = error;
    }
}

void GameApp::Frame(float delta) {
    Scene& scene = scenes_->Current();
    const bool inMenu = options_.timings && scene.name() == kMainScene;
    if (beforeFrame) beforeFrame(scene, scene.time().unscaledTime);
    Input::BeginFrame(scene);
    if (http_) http_->Poll();
    if (ads_) ads_->Poll(delta);
    if (video_) video_->Poll();
    if (room_) room_->Poll(delta);
    scenes_->Tick(delta);
    Input::EndFrame();
    if (options_.timings) RunTimings::FrameDone(inMenu);
}

bool GameApp::RunToMainScene() {
    while (scenes_->Current().name() != kMainScene) {
        if (scenes_->Current().time().unscaledTime > kBootLimitSeconds) {
            bootError_ = "the loading screen never finished";
            return false;
        }
        Frame(options_.frameTime);
        if (!bootError_.empty()) return false;
    }
    return true;
}

long GameApp::FramesToRun() const {
    if (options_.frames) return *options_.frames;
    if (options_.seconds) return static_cast<long>(std::ceil(*options_.seconds / options_.frameTime - 1e-9));
    return -1; // boot to the menu and stop
}

int GameApp::RunHeadless() {
    const long frames = FramesToRun();
    if (options_.timings) RunTimings::BeginFrames(frames);
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames && !device_->quitRequested(); ++i) {
        KeepToClock(room_.get(), options_.frameTime, next);
        Frame(options_.frameTime);
        if (!bootError_.empty()) {
            std::fprintf(stderr, "zarnivo: %s\n", bootError_.c_str());
            return 1;
        }
    }
    // However short the run, it ends on the menu or later (up once the main scene has run
    // its first frame): the record it leaves is the loaded save's, not the defaults.
    if (scenes_->Current().name() != kMainScene) {
        if (!RunToMainScene()) {
            std::fprintf(stderr, "zarnivo: %s\n", bootError_.c_str());
            return 1;
        }
        Frame(options_.frameTime);
    }
    return Finish();
}

int GameApp::RunScreenshot() {
    std::string error;
    Window window;
    SceneRenderer renderer;
    renderer.sky = true;
    RenderTarget target;
    Window::Options look;
    look.width = options_.screenWidth;
    look.height = options_.screenHeight;
    look.offscreen = true;
    const UiRelease ui;
    if (!window.Open(look, error) || !renderer.Init(error) ||
        !target.Create(options_.screenWidth, options_.screenHeight, error)) {
        std::fprintf(stderr, "zarnivo: cannot render offscreen: %s\n", error.c_str());
        return 1;
    }
    RendererViewCapture viewCapture(renderer);
    // `--at` counts from the launch, like the input script and the trace; the picture is of
    // the main scene, so one asked for during the loading screen waits for the menu.
    const auto frames = static_cast<long>(std::ceil(options_.screenshotAt / options_.frameTime - 1e-9));
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames && !device_->quitRequested(); ++i) {
        KeepToClock(room_.get(), options_.frameTime, next);
        Frame(options_.frameTime);
    }
    if (scenes_->Current().name() != kMainScene) {
        if (!RunToMainScene()) {
            std::fprintf(stderr, "zarnivo: %s\n", bootError_.c_str());
            return 1;
        }
        Frame(options_.frameTime);
    }
    Scene& scene = scenes_->Current();
    target.Bind();
    renderer.RenderScreen(scene, target.width(), target.height(), RenderSettings::Current());
    UiRenderer::Render(scene, target.width(), target.height());
    if (!Screenshot::WritePng(options_.screenshotPath, target.width(), target.height(), target.ReadPixels(),
                              error)) {
        std::fprintf(stderr, "zarnivo: %s\n", error.c_str());
        return 1;
    }
    return Finish();
}

int GameApp::RunWindow() {
    std::string error;
    Window window;
    SceneRenderer renderer;
    renderer.sky = true;
    Window::Options look;
    look.width = options_.screenWidth;
    look.height = options_.screenHeight;
    const WindowState remembered = WindowState::Load();
    look.fullscreen = remembered.fullscreen;
    const UiRelease ui;
    if (!window.Open(look, error) || !renderer.Init(error)) {
        StartFailed(options_, error);
        return 1;
    }
    // A race films this player's view for the opponent with the same renderer.
    RendererViewCapture viewCapture(renderer);
    const bool limited = options_.frames || options_.seconds;
    const long frames = FramesToRun();
    int vsync = Application::vSyncCount;
    window.SetVsync(vsync > 0);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    InputMapper input;
    FrameTimeOverlay overlay;
    FrameGrabber grabber;
    const auto toVideo = [this](const FrameGrabber::Frame& f) { video_->SubmitFrame(f.tag, f.rgba, f.width, f.height); };
    // The frame-rate bench reads each frame's logic, drawing and whole time (milliseconds).
    std::ofstream frameLog;
    if (const char* path = std::getenv("ZARNIVO_FRAME_LOG"); path && *path) frameLog.open(path);
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    // `--frames` and `--seconds`, like `--at`, count from the launch, and a limited run still
    // reaches the menu. Only the main scene's frames are logged: the loading screen's say
    // nothing of how the game plays.
    for (long i = 0; window.PollEvents(input) && !device_->quitRequested() &&
                     (!limited || i < frames || scenes_->Current().name() != kMainScene);
         ++i) {
        const auto now = Clock::now();
        // A stall (a dragged window, a debugger) must not fast-forward the run.
        const float delta = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        if (input.TakeFocusLost()) PauseForBackground();
        if (input.TakeResumed()) SendApplicationResume(scenes_->Current());
        input.Frame();
        input.Navigate(scenes_->Current());
        if (input.TakeOverlayToggle()) overlay.Toggle();
        overlay.Frame(scenes_->Current());
        Frame(delta);
        // Out of a run, and under a paused run's dialogs, the arrows and the pad move the focus.
        input.SetNavigating(Modules.statusGame != StatusGame::play || scenes_->Current().time().timeScale == 0);
        if (!bootError_.empty()) {
            std::fprintf(stderr, "zarnivo: %s\n", bootError_.c_str());
            return 1;
        }
        const auto drawStart = Clock::now();
        Scene& scene = scenes_->Current();
        RenderTarget::BindScreen();
        renderer.RenderScreen(scene, window.drawableWidth(), window.drawableHeight(),
                              RenderSettings::Current());
        UiRenderer::Render(scene, window.drawableWidth(), window.drawableHeight());
        if (vsync != Application::vSyncCount) {
            vsync = Application::vSyncCount;
            window.SetVsync(vsync > 0);
        }
        if (video_) grabber.Grab(window.drawableWidth(), window.drawableHeight(), video_->ClaimFrame(), toVideo);
        window.SwapBuffers();
        if (sound_)
            sound_->Frame(std::chrono::duration<double>(now - start).count(),
                          scene.time().timeScale == 0 || window.minimised());
        if (scene.name() == kMainScene && frameLog.is_open()) {
            const auto drawEnd = Clock::now();
            frameLog << ms(drawStart - now) << ' ' << ms(drawEnd - drawStart) << ' ' << ms(drawEnd - now)
                     << '\n';
        }
        // Without vertical sync the game keeps to its own frame rate instead of spinning.
        if (const double frameTime = Application::TargetFrameTime(); frameTime > 0)
            std::this_thread::sleep_until(
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameTime)));
    }
    if (video_) grabber.Flush(toVideo);
    if (window.fullscreen() != remembered.fullscreen) WindowState{window.fullscreen()}.Save();
    return Finish();
}

int GameApp::Finish() {
    trace_.flush();
    if (options_.printState) std::cout << StateRecordJson(Modules) << std::endl;
    if (const std::string lost = save_->FinalFlush(); !lost.empty()) {
        std::fprintf(stderr, "zarnivo: %s\n", lost.c_str());
        return kExitNotSaved;
    }
    return 0;
}

int GameApp::Run() {
    std::string error;
    DesktopDevice::QuitOnSignals();
    if (!options_.tracePath.empty()) {
        trace_.open(options_.tracePath, std::ios::binary | std::ios::trunc);
        if (!trace_) {
            std::fprintf(stderr, "zarnivo: cannot write the trace file %s\n", options_.tracePath.c_str());
            return 1;
        }
    }
    if (!options_.headless && options_.screenshotPath.empty() &&
        Log::OpenFile(UserDirs::State() + "/zarnivo.log", error))
        Log::Info(AppOptions::VersionText() + " starts");
    if (const int code = SetUpPlatform(error); code != 0) {
        StartFailed(options_, error);
        return code;
    }
    // Scripted input, the bot and the trace's once-a-second sample join every frame.
    auto script = std::make_shared<InputScript>();
    if (!options_.inputPath.empty() && !script->Load(options_.inputPath, error)) {
        std::fprintf(stderr, "zarnivo: %s\n", error.c_str());
        return 2;
    }
    auto bot = options_.autoplay ? std::make_shared<AutoPlay>(options_.seed) : nullptr;
    auto sampler = std::make_shared<RunSampler>();
    beforeFrame = [script, bot, sampler](Scene& scene, double now) {
        sampler->Frame(scene);
        script->Feed(scene, now);
        if (bot) bot->Frame(scene, now);
    };
    // Every recipe is read at boot; its samples are made only where a window's sound plays them.
    if (!SoundRecipes::LoadFolder(FindDataDir(options_.dataDir) + "/sounds", error)) {
        StartFailed(options_, error);
        return 1;
    }
    const auto unhook = [](OpenALAudioOutput* output) {
        AudioSource::SetOutput(nullptr);
        delete output;
    };
    std::unique_ptr<OpenALAudioOutput, decltype(unhook)> sound(nullptr, unhook);
    const bool window = !options_.headless && options_.screenshotPath.empty() && Window::DisplayAvailable();
    if (window) {
        sound.reset(new OpenALAudioOutput());
        AudioSource::SetOutput(sound.get());
        sound_ = sound.get();
    }
    if (!options_.headless && !window && options_.screenshotPath.empty())
        std::fprintf(stderr,
                     "zarnivo: no display found (DISPLAY and WAYLAND_DISPLAY are not set), so no window "
                     "can open; running headless instead. Use --headless for runs without a window, "
                     "and --screenshot FILE for a picture of the game.\n");
    // Runs that are looked at get the city to look at until the main screen exists.
    preview_ = window || !options_.screenshotPath.empty();
    if (!StartGame(error)) {
        StartFailed(options_, error);
        return 1;
    }
    if (!options_.screenshotPath.empty()) return RunScreenshot();
    if (window) return RunWindow();
    return RunHeadless();
}

} // namespace zarnivo
