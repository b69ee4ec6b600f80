#pragma once

// The main scene with its resources object (opponent list, country detection) and the
// shipped leaderboards page, talking to a scripted score service.

#include "core/Modules.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/PageAchievement.h"
#include "platform/FakeHttpClient.h"
#include "platform/Platform.h"
#include "ui/MainScreenFixture.h"

#include <string>

namespace zarnivo::main_screen_test {

class LeaderboardsTest : public PageMainGameTest {
protected:
    void SetUp() override {
        PageMainGameTest::SetUp();
        Platform::Current().http = &http;
        http.clock = [this] { return scene_ ? scene_->time().unscaledTime : 0.0; };
    }

    // The main screen in its menu, with the resources object the run reset reaches.
    void BuildGame() {
        Build();
        Modules.listResources = GameContent::Instantiate("ListResources", *scene_);
        ASSERT_TRUE(Modules.listResources);
        // Its first frame: the country guess is stored before anything posts.
        Frame();
    }

    // Frames with the client polled before each, as the game loop does.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            http.Poll();
            Frame();
        }
    }

    PageAchievement* Page() const {
        GameObject* camera = Modules.containAchievement ? Modules.containAchievement->Find("MainCamera") : nullptr;
        return camera ? camera->GetComponent<PageAchievement>() : nullptr;
    }

    static std::string TextOf(const Ref<Text>& label) { return label ? label->text : "<none>"; }
    static std::string ChildText(const GameObject* row, const char* name) {
        const GameObject* child = row ? row->Find(name) : nullptr;
        const Text* text = child ? child->GetComponent<Text>() : nullptr;
        return text ? text->text : "<none>";
    }

    // The requests sent to a script, in order.
    int SentTo(const std::string& script) const {
        int n = 0;
        for (const auto& s : http.sent)
            if (s.url.size() >= script.size() && s.url.compare(s.url.size() - script.size(), script.size(), script) == 0)
                ++n;
        return n;
    }

    // The service as it answers a healthy game.
    void ScriptService(const std::string& country, const std::string& world = "W;Null;10",
                       const std::string& races = "R;Null;3") {
        http.Answer("PostScoreVK.php", "Done");
        http.Answer("GetScoreCountryVK.php", country);
        http.Answer("GetScoreVK.php", world);
        http.Answer("GetDataMultiplayerVK.php", races);
    }

    FakeHttpClient http;
};

} // namespace zarnivo::main_screen_test
