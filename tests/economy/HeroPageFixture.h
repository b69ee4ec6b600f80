#pragma once

// The hero page built from the shipped scene data under one canvas, with the whole
// catalogue. The main screen and the leaderboards are stand-ins that record what is asked
// of them; saves are recorded by key.

#include "app/GameContent.h"
#include "core/SaveFixture.h"
#include "economy/ChangeImageClick.h"
#include "economy/ListCharacterUse.h"
#include "economy/PageConstructHero.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "hero/HeroController.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {

// Records the routines called on it by name.
class HeroPageCallLog final : public Component {
    ZARNIVO_COMPONENT(HeroPageCallLog)
public:
    std::vector<std::string> calls;
    void ResetGame() { calls.push_back("ResetGame"); }
    void CheckTapNow() { calls.push_back("CheckTapNow"); }
    void CallStart() { calls.push_back("CallStart"); }
    // Ties each name to its method. A routine added to the class needs a line here too, or a call
    // by name cannot reach it.
    static void describe(Fields<HeroPageCallLog>& f) {
        f.routine("ResetGame", &HeroPageCallLog::ResetGame);
        f.routine("CheckTapNow", &HeroPageCallLog::CheckTapNow);
        f.routine("CallStart", &HeroPageCallLog::CallStart);
    }
};

class HeroPageTest : public SaveFixture {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded_ = GameContent::Load(ZARNIVO_SOURCE_DIR "/data", error);
        loadError_ = error;
    }

    // The base fixture goes first, since the steps below build on its device and on Modules.
    void SetUp() override {
        SaveFixture::SetUp();
        ASSERT_TRUE(loaded_) << loadError_;
        Input::Reset();
        // The key comes from the test device's id and the default cipher key, and is in place
        // before the page can save.
        SaveLoadData::khoaBiMat = SaveLoadData::DeviceKey(device.id, GameSettings{}.cipherKey);
        SaveLoadData::onSave = [this](const std::string& key) { saves.push_back(key); };
        const GameObject* list = GameContent::Prefabs().Find("ListCharacterUse");
        ASSERT_NE(list, nullptr);
        const auto* catalogue = list->GetComponent<ListCharacterUse>();
        // Copied straight from the prefab's component, so no tick is needed for the lists to be
        // published.
        Modules.listHeroUse = catalogue->listHeroUse;
        Modules.listSkisUse = catalogue->listSkisUse;

        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* main = scene.CreateObject("ContainMainGame", canvas);
        mainLog = main->AddComponent<HeroPageCallLog>();
        main->SetActive(false);
        Modules.containMainGame = main;
        GameObject* ranks = scene.CreateObject("ContainAchievement", canvas);
        // The log sits on a child named MainCamera, the same place where the page's own component
        // is found in its container below.
        ranksLog = scene.CreateObject("MainCamera", ranks)->AddComponent<HeroPageCallLog>();
        ranks->SetActive(false);
        Modules.containAchievement = ranks;
        container = GameContent::Instantiate("ContainHeroConstruct", scene, canvas);
        ASSERT_NE(container, nullptr);
        Modules.containHeroConstruct = container;
        heroPage = container->Find("MainCamera")->GetComponent<PageConstructHero>();
        ASSERT_NE(heroPage, nullptr);
    }

    void TearDown() override {
        Input::Reset();
        SaveFixture::TearDown();
    }

    // Opens the page as the menu does and lets both lists fill.
    void Open() {
        container->SetActive(true);
        heroPage->CallStart();
        // Lists grow by one entry per physics step, so twelve steps cover the seven heroes and ten
        // boards of the catalogue.
        Steps(12);
    }
    // Input is opened before the tick and closed after it, so a press made before the call is seen
    // by this frame alone.
    void Frame(float dt = 0.02f) {
        Input::BeginFrame(scene);
        scene.Tick(dt);
        Input::EndFrame();
    }
    // Exactly n physics steps.
    void Steps(int n) {
        const auto target = scene.time().fixedStepCount + n;
        while (scene.time().fixedStepCount < target) Frame();
    }
    // Adding a half rounds to the nearest step: 0.4 s gives 20 even if the division lands just
    // below it.
    void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }

    // Lists the live entries in child order, which the tests match with the catalogue by index.
    std::vector<ChangeImageClick*> Entries(const Ref<GameObject>& content) const {
        std::vector<ChangeImageClick*> out;
        for (GameObject* entry : content->children())
            if (!entry->destroyPending()) out.push_back(entry->GetComponent<ChangeImageClick>());
        return out;
    }
    // The index counts from zero, so HeroAt(3) is the hero with code "004".
    static const HeroController& HeroAt(int i) {
        return *Modules.listHeroUse[static_cast<std::size_t>(i)]->GetComponent<HeroController>();
    }
    bool Saved(const std::string& key) const {
        for (const std::string& s : saves)
            if (s == key) return true;
        return false;
    }

    static inline bool loaded_ = false;
    static inline std::string loadError_;

    // The pointers below lead into this scene and are set anew by each SetUp. A test that calls
    // SetUp again must read them afterwards.
    Scene scene;
    GameObject* canvas = nullptr;
    GameObject* container = nullptr;
    PageConstructHero* heroPage = nullptr;
    HeroPageCallLog* mainLog = nullptr;
    HeroPageCallLog* ranksLog = nullptr;
    std::vector<std::string> saves;
};

} // namespace zarnivo
