/*
 * Checks that ListResourcesGame copies its audio players, clip names, fonts and frame pacing into
 * the shared Modules, AllLanguages and Application state. SetUp clears Modules and Application and
 * builds the objects in a small scene; one test then lets a scene tick trigger the copy, the other
 * calls CopyToModules directly. TearDown undoes the changes so that later tests start from the
 * usual state.
 */
#include "core/ListResourcesGame.h"

#include "core/Modules.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "text/AllLanguages.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

class ListResourcesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules.reset();
        Application::Reset();
        GameObject* g = scene.CreateObject("ListResources");
        resources = g->AddComponent<ListResourcesGame>();
        for (const char* name : {"Player1", "Player2"})
            resources->audioSource.emplace_back(scene.CreateObject(name, g)->AddComponent<AudioSource>());
        label = scene.CreateObject("TextWait")->AddComponent<Text>();
        // A name found in neither font list, so a test can tell a label that was left alone from
        // one that was given a font.
        label->font = "Initial";
        resources->textWaitAMoment = label;
        resources->listFontLangA = {"TitleEN", "TitleRU"};
        resources->listFontLangB = {"BodyEN", "BodyRU"};
    }
    void TearDown() override {
        Modules.reset();
        Application::Reset();
        AllLanguages::listFontLangA = fontsA;
        AllLanguages::listFontLangB = fontsB;
    }

    // The copy goes into the shared text tables: put them back for the other tests.
    const std::vector<std::string> fontsA = AllLanguages::listFontLangA;
    const std::vector<std::string> fontsB = AllLanguages::listFontLangB;

    Scene scene;
    ListResourcesGame* resources = nullptr;
    Text* label = nullptr;
};

TEST_F(ListResourcesGameTest, StartHandsPlayersClipsAndFramePacingToTheGame) {
    // Set before the tick, since the copy happens during it; the clips not set here show their
    // default names.
    resources->audioPoFar = "PoFarQuiet";
    Modules.indexLanguage = 1;
    scene.Tick(0.02f);
    ASSERT_EQ(Modules.audioSource.size(), 2u);
    EXPECT_EQ(Modules.audioSource[1], resources->audioSource[1]);
    EXPECT_EQ(Modules.audioButton, "Button");
    EXPECT_EQ(Modules.audioBackgrond, "Background");
    EXPECT_EQ(Modules.audioPoFar, "PoFarQuiet");
    EXPECT_EQ(label->text, AllLanguages::menuWaitMoment[1]);
    EXPECT_EQ(label->font, "BodyRU");
    EXPECT_EQ(AllLanguages::FontA(1), "TitleRU");
    EXPECT_EQ(AllLanguages::FontB(1), "BodyRU");
    EXPECT_EQ(Application::targetFrameRate, 60);
    EXPECT_EQ(Application::vSyncCount, 0);
    // The first one-shot sound now has a player to go to.
    Modules.PlayAudioClipFree(Modules.audioButton);
    EXPECT_EQ(resources->audioSource[0]->clip, "Button");
}

// Index 7 has a waiting text but lies past the two-entry font lists, so only the text changes.
TEST_F(ListResourcesGameTest, ALanguageWithoutAFontKeepsTheLabelsFont) {
    Modules.indexLanguage = 7;
    resources->CopyToModules();
    EXPECT_EQ(label->text, AllLanguages::menuWaitMoment[7]);
    EXPECT_EQ(label->font, "Initial");
}

} // namespace
} // namespace zarnivo
