// The settings dialog and the language list in the shipped main scene: each setting
// applies, shows and saves at once; a language choice reaches every open screen and the
// next launch; the back key closes the dialogs.

#include "core/Trace.h"
#include "engine/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFocus.h"
#include "text/AllLanguages.h"
#include "ui/ButtonLanguage.h"
#include "ui/MainScreenFixture.h"
#include "ui/MessageListLanguage.h"
#include "ui/MessagePauseGame.h"
#include "ui/MessageSetting.h"

#include <algorithm>
#include <sstream>
#include <tuple>
#include <vector>

namespace zarnivo::main_screen_test {
namespace {

class SettingsTest : public PageMainGameTest {
protected:
    void TearDown() override {
        RenderSettings::Current().curvedWorld = true;
        Application::Reset();
        PageMainGameTest::TearDown();
    }

    // Opens the settings dialog from the menu and lets its opening run.
    void OpenSettings() {
        page->ButtonSettingClick();
        Seconds(0.4f);
        ASSERT_TRUE(Shown(page->mesSetting));
    }
    void OpenLanguages() {
        Press("RowLanguage/Value");
        Seconds(0.4f);
        ASSERT_TRUE(Shown(page->listLanguageBox));
    }

    GameObject* At(GameObject* root, const std::string& path) const {
        GameObject* g = root;
        std::size_t from = 0;
        while (g) {
            const std::size_t slash = path.find('/', from);
            g = g->Find(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        EXPECT_NE(g, nullptr) << path;
        return g;
    }
    // Clicks a button of the settings panel: its handlers run as after a tap on it.
    void Press(const std::string& path) {
        At(page->mesSetting.get(), "Panel/" + path)->GetComponent<Button>()->Click();
    }
    std::string SettingText(const std::string& path) {
        return At(page->mesSetting.get(), "Panel/" + path)->GetComponent<Text>()->text;
    }
    std::vector<GameObject*> Rows() const {
        std::vector<GameObject*> rows;
        for (GameObject* row : At(page->listLanguageBox.get(), "Panel/Scroll/Content")->children())
            if (!row->destroyPending()) rows.push_back(row);
        return rows;
    }
    static std::string Saved(const std::string& key) { return SaveLoadData::LoadData(key, true); }
};

TEST_F(SettingsTest, EachToggleStepsShowsAndSavesItsSetting) {
    Build();
    OpenSettings();
    struct Step {
        int value;
        const char* label;
    };
    const struct {
        const char* row;
        int* field;
        const char* key;
        std::vector<Step> steps;
    } cases[] = {
        {"RowLevelEffect",
         &Modules.reducedEffect,
         "SaveReducedEffect",
         {{2, "Low"}, {1, "Medium"}, {0, "High"}}},
        {"RowBGMusic", &Modules.volumeBackground, "SaveSetVolumeBG", {{0, "Off"}, {1, "On"}}},
        {"RowAGMusic", &Modules.volumeAction, "SaveSetVolumeAT", {{0, "Off"}, {1, "On"}}},
        {"RowCompetitor", &Modules.countryEnemy, "SaveCountryEnemy", {{0, "Friend"}, {1, "Country"}}},
        {"RowCurvedWorld", &Modules.curvedWorld, "SaveCurvedWorld", {{0, "Off"}, {1, "On"}}},
    };
    for (const auto& c : cases) {
        for (const Step& step : c.steps) {
            Press(std::string(c.row) + "/Value");
            EXPECT_EQ(*c.field, step.value) << c.row;
            EXPECT_EQ(SettingText(std::string(c.row) + "/Value/Text"), step.label) << c.row;
            EXPECT_EQ(Saved(c.key), std::to_string(step.value)) << c.row;
        }
    }
    EXPECT_EQ(SettingText("RowSkyEffect/Value/Text"), "Off");
}

TEST_F(SettingsTest, SwitchesApplyToMusicClickSoundAndCurvedWorldAtOnce) {
    Build();
    OpenSettings();
    // Two shared players for the click sound.
    GameObject* players = scene_->CreateObject("Players");
    Modules.audioSource = {players->AddComponent<AudioSource>(), players->AddComponent<AudioSource>()};
    Modules.audioButton = "Button";
    auto* music = Modules.containMainGame->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    Press("RowBGMusic/Value");
    EXPECT_EQ(music->volume, 0.0f);
    Press("RowBGMusic/Value");
    EXPECT_EQ(music->volume, 1.0f);

    // The click sounds after the change: switching game sounds off is silent, on is heard.
    std::ostringstream trace;
    Trace::Open(&trace, &scene_->time());
    Press("RowAGMusic/Value");
    const bool heardOff = trace.str().find("\"clip\":\"" + Modules.audioButton + "\"") != std::string::npos;
    Press("RowAGMusic/Value");
    const bool heardOn = trace.str().find("\"clip\":\"" + Modules.audioButton + "\"") != std::string::npos;
    Trace::Open(nullptr, nullptr);
    EXPECT_FALSE(heardOff);
    EXPECT_TRUE(heardOn);

    Press("RowCurvedWorld/Value");
    EXPECT_FALSE(RenderSettings::Current().curvedWorld);
    Press("RowCurvedWorld/Value");
    EXPECT_TRUE(RenderSettings::Current().curvedWorld);
}

TEST_F(SettingsTest, SliderSetsSensitivityAndSwipeThresholds) {
    Modules.valueSensitivity = 30;
    Build();
    OpenSettings();
    Slider* slider = At(page->mesSetting.get(), "Panel/RowSensitivity/Slider")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.3f) << "the dialog shows the saved sensitivity";
    EXPECT_EQ(Modules.valueSensitivity, 30) << "filling the dialog changes nothing";

    slider->SetValue(0.73f);
    EXPECT_EQ(Modules.valueSensitivity, 73);
    // 50 + round(2 × (50 − 73) / 10) reference pixels.
    EXPECT_EQ(page->minSwipeDistX, 45.0f);
    EXPECT_EQ(page->minSwipeDistY, 45.0f);
    EXPECT_EQ(Saved("SaveSensitivity"), "73");

    // The step buttons beside it, for the keyboard and the controller: to the next tenth.
    Press("RowSensitivity/ButtonSensitivityDown");
    EXPECT_EQ(Modules.valueSensitivity, 70);
    Press("RowSensitivity/ButtonSensitivityUp");
    Press("RowSensitivity/ButtonSensitivityUp");
    EXPECT_EQ(Modules.valueSensitivity, 90);
    EXPECT_EQ(page->minSwipeDistX, 42.0f); // 50 + round(2 × (50 − 90) / 10)
    EXPECT_EQ(Saved("SaveSensitivity"), "90");
}

TEST_F(SettingsTest, LanguageChoiceReachesEveryScreenAndTheNextLaunch) {
    // A Russian device: the first launch has chosen Russian and stopped following the device.
    device.language = "Russian";
    Boot();
    ASSERT_EQ(Modules.indexLanguage, 1);
    ASSERT_EQ(Modules.autoCheckLang, 0);
    Build();
    OpenSettings();
    EXPECT_EQ(SettingText("RowLanguage/Value/Text"), "RU");
    OpenLanguages();
    // Opening the list again starts over from the template row.
    page->listLanguageBox->GetComponent<MessageListLanguage>()->StartShowMessage();
    Frame();
    const std::vector<GameObject*> rows = Rows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kLanguageCount));
    for (int i = 0; i < kLanguageCount; ++i) {
        const Text* name = rows[i]->Find("Name")->GetComponent<Text>();
        EXPECT_EQ(name->text, AllLanguages::listLanguage[i]);
        EXPECT_EQ(name->font, AllLanguages::listFontLangA[i]) << "each name in its own script";
        EXPECT_EQ(rows[i]->Find("Avatar")->GetComponent<Image>()->sprite, AllLanguages::listIconLang[i]);
        EXPECT_EQ(rows[i]->GetComponent<ButtonLanguage>()->indexLang, i);
    }

    constexpr int kJapanese = 7;
    rows[kJapanese]->GetComponent<Button>()->Click();
    auto* pause = page->mesPauseGame->GetComponent<MessagePauseGame>();
    EXPECT_EQ(Modules.indexLanguage, kJapanese);
    EXPECT_EQ(Modules.autoCheckLang, 0) << "a manual choice leaves the automatic one alone";
    EXPECT_EQ(Saved("SaveSetLanguage"), "JP");
    EXPECT_EQ(SettingText("TextTitle"), AllLanguages::menuSetting[kJapanese]);
    EXPECT_EQ(SettingText("RowLanguage/Value/Text"), "JP");
    EXPECT_EQ(At(page->mesSetting.get(), "Panel/RowLanguage/Value/Flag")->GetComponent<Image>()->sprite,
              AllLanguages::listIconLang[kJapanese]);
    EXPECT_EQ(At(page->mesSetting.get(), "Panel/TextTitle")->GetComponent<Text>()->font,
              AllLanguages::listFontLangA[kJapanese]);
    EXPECT_EQ(page->textTapToPlay->text, AllLanguages::menuTapToPlay[kJapanese]);
    EXPECT_EQ(pause->textSetting->text, AllLanguages::playSetting[kJapanese]);
    Seconds(0.4f);
    EXPECT_FALSE(Shown(page->listLanguageBox));
    EXPECT_TRUE(Shown(page->mesSetting));

    // The next launch: a new record read from the same store, a new main scene.
    for (GameObject* root : std::vector<GameObject*>(scene_->roots())) scene_->DestroyImmediate(root);
    physics_.reset();
    scene_.reset();
    Boot();
    EXPECT_EQ(Modules.indexLanguage, kJapanese);
    Build();
    EXPECT_EQ(page->textTapToPlay->text, AllLanguages::menuTapToPlay[kJapanese]);
}

TEST_F(SettingsTest, OneBackKeyClosesTheLanguageListAndTheSettingsTogether) {
    Build();
    OpenSettings();
    OpenLanguages();
    Input::PressBack();
    Frame();
    Seconds(0.4f);
    EXPECT_FALSE(Shown(page->listLanguageBox));
    EXPECT_FALSE(Shown(page->mesSetting));
    // The main screen left that press to the dialogs.
    Frames(2);
    EXPECT_FALSE(Shown(page->mesSetting));
    EXPECT_EQ(Modules.indexLanguage, 0);
}

TEST_F(SettingsTest, ClosesOverThePausedRun) {
    Build();
    StartRun();
    page->ButtonPauseGameClick();
    Seconds(0.4f);
    page->mesPauseGame->GetComponent<MessagePauseGame>()->ButtonSettingClick();
    Seconds(0.4f);
    ASSERT_TRUE(Shown(page->mesSetting));
    Press("ButtonClose");
    Seconds(0.4f);
    // The run stays frozen under the pause dialog while the settings animate shut.
    EXPECT_FALSE(Shown(page->mesSetting));
    EXPECT_TRUE(Shown(page->mesPauseGame));
    EXPECT_EQ(scene_->time().timeScale, 0.0f);
}

TEST_F(SettingsTest, PrivacyPageAndQuitGoToTheDevice) {
    Build();
    OpenSettings();
    Press("ButtonPrivacyPolicy");
    EXPECT_EQ(device.openedUrls, std::vector<std::string>{Platform::Current().settings.privacyPolicyUrl});
    EXPECT_EQ(device.quitCount, 0);
    Press("ButtonQuitGame");
    EXPECT_EQ(device.quitCount, 1);
}

// The second page: the volume sliders follow a finger and are heard at once, the frame
// rate walks through its choices into the window's pace, all saved; the back key closes
// this page alone.
TEST_F(SettingsTest, TheSecondPageSetsVolumesAndFrameRateAndKnowsTheControls) {
    Build();
    GameObject* players = scene_->CreateObject("Players");
    Modules.audioSource = {players->AddComponent<AudioSource>()};
    Modules.audioButton = "Button";
    OpenSettings();
    Press("ButtonMore");
    Seconds(0.4f);
    GameObject* more = At(page->mesSetting.get(), "MesSettingMore");
    ASSERT_TRUE(more && more->activeInHierarchy());
    const auto text = [&](const std::string& path) { return At(more, "Panel/" + path)->GetComponent<Text>()->text; };
    EXPECT_EQ(text("TextTitle"), "MORE SETTINGS");
    EXPECT_EQ(text("RowMusicVolume/Caption"), "MUSIC VOLUME");
    EXPECT_EQ(text("Controls/Row4/Caption"), "Hoverboard");
    EXPECT_EQ(text("Controls/Row4/Keys"), "Space \u00b7 A");
    EXPECT_EQ(text("RowFrameRate/Value/Text"), "60");

    // A drag along each slider, in screen pixels, from its left end to `t` of its length.
    const auto drag = [&](const std::string& row, float t) {
        const auto* rt = At(more, "Panel/" + row + "/Slider")->GetComponent<RectTransform>();
        const Canvas* canvas = rt->canvas();
        const UiRect r = rt->rect();
        const float y = r.center().y;
        Drag(canvas->CanvasToScreen({r.min.x + 4.0f, y}),
             {canvas->CanvasToScreen({r.min.x + r.size().x * t * 0.5f, y}),
              canvas->CanvasToScreen({r.min.x + r.size().x * t, y})});
    };
    auto* music = Modules.containMainGame->GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    drag("RowMusicVolume", 0.4f);
    EXPECT_EQ(Modules.musicVolume, 40);
    EXPECT_FLOAT_EQ(music->volume, 0.4f) << "the music playing follows";
    EXPECT_EQ(Saved("SaveMusicVolume"), "40");
    drag("RowSoundVolume", 0.25f);
    EXPECT_EQ(Modules.soundVolume, 25);
    EXPECT_EQ(Saved("SaveSoundVolume"), "25");
    Modules.PlayAudioClipFree(Modules.audioButton);
    EXPECT_FLOAT_EQ(Modules.audioSource[0]->volume, 0.25f);
    // The keyboard and the controller reach the volumes through the step buttons beside
    // the sliders; the click after a step is heard at the new loudness.
    const auto step = [&](const std::string& path) {
        Button* button = At(more, "Panel/" + path)->GetComponent<Button>();
        const std::vector<Button*> focusable = UiFocus::Candidates(*scene_);
        EXPECT_NE(std::ranges::find(focusable, button), focusable.end()) << path;
        button->Click();
    };
    step("RowSoundVolume/ButtonSoundsUp");
    EXPECT_EQ(Modules.soundVolume, 30);
    EXPECT_FLOAT_EQ(Modules.audioSource[0]->volume, 0.3f);
    step("RowMusicVolume/ButtonMusicDown");
    step("RowMusicVolume/ButtonMusicDown");
    EXPECT_EQ(Modules.musicVolume, 20);
    EXPECT_FLOAT_EQ(music->volume, 0.2f);
    EXPECT_EQ(Saved("SaveMusicVolume"), "20");
    // The music switch still silences it, and brings it back at the chosen volume.
    Press("RowBGMusic/Value");
    EXPECT_EQ(music->volume, 0.0f);
    Press("RowBGMusic/Value");
    EXPECT_FLOAT_EQ(music->volume, 0.2f);

    const struct {
        const char* shown;
        int vsync, target;
    } rates[] = {{"120", 0, 120}, {"NO LIMIT", 0, -1}, {"V-SYNC", 1, -1}, {"30", 0, 30}, {"60", 0, 60}};
    for (const auto& r : rates) {
        At(more, "Panel/RowFrameRate/Value")->GetComponent<Button>()->Click();
        EXPECT_EQ(text("RowFrameRate/Value/Text"), r.shown);
        EXPECT_EQ(Application::vSyncCount, r.vsync) << r.shown;
        EXPECT_EQ(Application::targetFrameRate, r.target) << r.shown;
        EXPECT_EQ(Saved("SaveFrameRate"), std::to_string(Modules.frameRate));
    }

    Input::PressBack();
    Frame();
    Seconds(0.4f);
    EXPECT_FALSE(more->activeInHierarchy());
    EXPECT_TRUE(Shown(page->mesSetting)) << "the settings stay under it";
    Input::PressBack();
    Frame();
    Seconds(0.4f);
    EXPECT_FALSE(Shown(page->mesSetting));
}

// The frame rate saved last time paces the window from the main screen on; a value no
// choice has paces at 60.
TEST_F(SettingsTest, TheSavedFrameRatePacesTheNextLaunch) {
    for (const auto& [saved, vsync, target] : {std::tuple{"0", 1, -1}, {"120", 0, 120}, {"7", 0, 60}}) {
        SCOPED_TRACE(saved);
        TearDown();
        SetUp();
        SaveChecked("SaveFrameRate", saved);
        Boot();
        Build();
        EXPECT_EQ(Application::vSyncCount, vsync);
        EXPECT_EQ(Application::targetFrameRate, target);
    }
}

} // namespace
} // namespace zarnivo::main_screen_test
