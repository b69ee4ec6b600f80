/*
 * Builds the run's dialogs and results pages in a test scene, drives them by hand and reads back
 * what they show. The content is loaded once for the suite; SetUp then makes the dialogs for each
 * test and points the shared Modules record at them, which is how they are reached from outside
 * the scene. Time and input move only through Frame, which the other stepping helpers call in a
 * loop or after a key press. Tests open a dialog, step, then check labels, the page showing, or
 * the call logs.
 */
#pragma once

// The screens that interrupt or close a run, built from the shipped dialogs under one
// canvas. The main screen and the other results pages are small stand-ins that record
// what is asked of them.

#include "app/GameContent.h"
#include "core/SaveFixture.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RoutineTarget.h"
#include "engine/ui/Text.h"
#include "hero/HeroController.h"
#include "text/AllLanguages.h"
#include "ui/EffectUpScore.h"
#include "ui/MessageBonusFirst.h"
#include "ui/MessageNotEnoughKey.h"
#include "ui/MessagePauseGame.h"
#include "ui/MessageSaveMe.h"
#include "ui/MessageTimeCount.h"
#include "ui/PageHighScore.h"
#include "ui/UpdateCountTime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {

// Records the routines called on it by name: the main screen and the results pages.
class RunScreensCallLog final : public Component {
    ZARNIVO_COMPONENT(RunScreensCallLog)
public:
    // In call order, repeats kept. Nothing here clears it, so comparing the whole list also proves
    // that no other logged routine ran since SetUp.
    std::vector<std::string> calls;
    void ResetGame() { calls.push_back("ResetGame"); }
    void ButtonKeyMenuClick() { calls.push_back("ButtonKeyMenuClick"); }
    void ButtonSettingClick() { calls.push_back("ButtonSettingClick"); }
    void CallStart() { calls.push_back("CallStart"); }
    static void describe(Fields<RunScreensCallLog>& f) {
        f.routine("ResetGame", &RunScreensCallLog::ResetGame);
        f.routine("ButtonKeyMenuClick", &RunScreensCallLog::ButtonKeyMenuClick);
        f.routine("ButtonSettingClick", &RunScreensCallLog::ButtonSettingClick);
        f.routine("CallStart", &RunScreensCallLog::CallStart);
    }
};

// The main screen's part in pausing: the back key in a run opens the pause dialog.
class RunScreensPauseOnBack final : public Component {
    ZARNIVO_COMPONENT(RunScreensPauseOnBack)
public:
    Ref<GameObject> dialog;

protected:
    // The key is tested first, so the dialog reference is needed only once back is pressed. With
    // the dialog already open the press is left alone, and the dialog is not started a second
    // time.
    void Update() override {
        if (!Input::GetBackKeyDown() || dialog->activeSelf()) return;
        dialog->SetActive(true);
        dialog->GetComponent<Animator>()->SetTrigger("TriOpen");
        dialog->GetComponent<MessagePauseGame>()->ShowMessageBox();
    }
};

// SetUp makes the first six by these names. EffectCountNumber is not made there; Number() looks
// for it under the count-down.
inline const char* const kRunScreens[] = {"MesPauseGame",     "MesCountTime",  "MesSaveMe",
                                          "MesNotEnoughKey",  "BonusFirstBox", "ContainHighScore",
                                          "EffectCountNumber"};

class RunScreensTest : public SaveFixture {
protected:
    // Runs once before the suite's first test. The error is kept so that SetUp can report it in
    // the tests themselves.
    static void SetUpTestSuite() {
        std::string error;
        loaded_ = GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error);
        loadError_ = error;
    }

    void SetUp() override {
        SaveFixture::SetUp();
        // A failed load ends SetUp here: the test body is skipped, but TearDown still runs, with
        // the object pointers below still null.
        ASSERT_TRUE(loaded_) << loadError_;
        Input::Reset();
        // An install that has had its first bonus already, unless a test says otherwise.
        Modules.bonusFirst = 1;
        Modules.audioButton = "button";
        SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(device.id, GameSettings{}.cipherKey);

        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        main = scene.CreateObject("MainGame", canvas);
        mainLog = main->AddComponent<RunScreensCallLog>();
        Modules.containMainGame = main;
        pause = Make("MesPauseGame");
        count = Make("MesCountTime");
        saveMe = Make("MesSaveMe");
        keys = Make("MesNotEnoughKey");
        bonus = Make("BonusFirstBox");
        high = Make("ContainHighScore");
        // The dialogs are instantiated separately, so the link from pause to count-down has to be
        // made by hand.
        pause->GetComponent<MessagePauseGame>()->countTimeResume = count;
        Modules.mesSaveMeBox = saveMe;
        Modules.mesNotEnoughKey = keys;
        Modules.bonusFirstBox = bonus;
        Modules.containHighScore = high;
        Modules.containOpenBox = Page("OpenBox", openBoxLog);
        Modules.containAchievement = Page("Achievement", achievementLog);
        // The first tick comes after the wiring, so updates start with these references in place.
        Frame();
    }

    void TearDown() override {
        // Input is shared by all tests; without this a key pressed late in one could reach the
        // next.
        Input::Reset();
        SaveFixture::TearDown();
    }

    GameObject* Make(const std::string& prefab) {
        GameObject* g = GameContent::Instantiate(prefab, scene, canvas);
        // EXPECT, because ASSERT cannot be used in a function that returns a value. A failed
        // prefab is named, and null is returned.
        EXPECT_NE(g, nullptr) << prefab;
        return g;
    }
    // A results page: a container, off, with its controller on the child "MainCamera".
    GameObject* Page(const std::string& name, RunScreensCallLog*& log) {
        GameObject* page = scene.CreateObject(name, canvas);
        log = scene.CreateObject("MainCamera", page)->AddComponent<RunScreensCallLog>();
        page->SetActive(false);
        return page;
    }

    void Frame(float dt = 1.0f / 60.0f) {
        Input::BeginFrame(scene);
        scene.Tick(dt);
        Input::EndFrame();
    }
    // Real time passing in frames of 1/60 s, paused or not.
    void Seconds(float seconds) {
        // Rounded, not cut off, so a product just under a whole number loses no frame: 0.3 s gives
        // 18 frames, 0.01 s gives one, 0.008 s none.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) Frame();
    }
    // Exactly n physics steps.
    void Steps(int n) {
        // Counts the steps really taken, since time left over from earlier frames can shift when
        // the next one falls. The loop ends only when steps are counted, so physics time must be
        // running.
        const auto target = scene.time().fixedStepCount + n;
        while (scene.time().fixedStepCount < target) Frame(0.02f);
    }
    void Back() {
        Input::PressBack();
        Frame();
    }

    // The run has just crashed and the save-me dialog opens, as the hero opens it.
    MessageSaveMe* OpenSaveMe() {
        // The state is set before the dialog starts. No frame runs here; the caller steps time
        // itself.
        Modules.statusGame = StatusGame::over;
        saveMe->SetActive(true);
        saveMe->GetComponent<Animator>()->SetTrigger("TriOpen");
        auto* offer = saveMe->GetComponent<MessageSaveMe>();
        offer->StartShowMessage();
        return offer;
    }
    MessagePauseGame* OpenPause() {
        // Opens the dialog as the back key does in RunScreensPauseOnBack, but puts the run in play
        // first and needs no key or frame.
        Modules.statusGame = StatusGame::play;
        pause->SetActive(true);
        pause->GetComponent<Animator>()->SetTrigger("TriOpen");
        auto* dialog = pause->GetComponent<MessagePauseGame>();
        dialog->ShowMessageBox();
        return dialog;
    }

    static std::string TextAt(GameObject* root, const std::string& path) {
        GameObject* g = root;
        std::size_t from = 0;
        while (g && from <= path.size()) {
            const std::size_t slash = path.find('/', from);
            // Takes one name per pass: "Panel/TextHighScore" finds "Panel", then "TextHighScore"
            // under it. A missing name leaves g null and ends the walk.
            g = g->Find(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        const Text* text = g ? g->GetComponent<Text>() : nullptr;
        // A marker rather than a crash, so a failed comparison prints the path that was not found.
        return text ? text->text : "<no label " + path + ">";
    }
    // Which results page is showing.
    std::string Results() const {
        // The first active page wins, so "achievement" also proves that the other two are closed,
        // while "highScore" says nothing about them.
        if (high->activeSelf()) return "highScore";
        if (Modules.containOpenBox->activeSelf()) return "openBox";
        if (Modules.containAchievement->activeSelf()) return "achievement";
        return "none";
    }
    GameObject* Number() const { return count->Find("EffectCountNumber"); }

    static inline bool loaded_ = false;
    static inline std::string loadError_;

    // The raw pointers below refer to objects living in this scene and are good only while those
    // objects exist.
    Scene scene;
    GameObject* canvas = nullptr;
    GameObject* main = nullptr;
    RunScreensCallLog* mainLog = nullptr;
    RunScreensCallLog* openBoxLog = nullptr;
    RunScreensCallLog* achievementLog = nullptr;
    GameObject *pause = nullptr, *count = nullptr, *saveMe = nullptr, *keys = nullptr, *bonus = nullptr,
               *high = nullptr;
};

} // namespace zarnivo
