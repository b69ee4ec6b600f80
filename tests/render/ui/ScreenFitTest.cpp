// Every screen of the shipped interface, opened the way a player opens it, fits a
// landscape window and a tall phone: no picture or label that shows lies outside the view.

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/MainScreenFixture.h"

#include <algorithm>
#include <sstream>

namespace zarnivo::main_screen_test {
namespace {

class ScreenFit : public PageMainGameTest {
protected:
    // Presses the first active button that calls `routine`, as a player would.
    bool Press(const std::string& routine) {
        Button* found = nullptr;
        const auto visit = [&](auto& self, GameObject& o) -> void {
            if (found || !o.activeInHierarchy()) return;
            if (auto* b = o.GetComponent<Button>();
                b && b->interactable && std::ranges::find(b->onClickRoutines, routine) != b->onClickRoutines.end())
                found = b;
            for (GameObject* child : o.children()) self(self, *child);
        };
        for (GameObject* root : scene_->roots()) visit(visit, *root);
        if (found) found->Click();
        return found != nullptr;
    }

    // What shows and lies outside the view of its canvas, one line each.
    std::string OutOfView() const {
        std::ostringstream out;
        const auto visit = [&](auto& self, const GameObject& o, const Canvas* canvas, float alpha) -> void {
            if (!o.activeInHierarchy()) return;
            if (const Canvas* own = o.GetComponent<Canvas>()) canvas = own;
            const auto* rt = o.GetComponent<RectTransform>();
            const auto* image = o.GetComponent<Image>();
            const auto* label = o.GetComponent<Text>();
            const bool shows = (image && image->enabled() && image->color.a * alpha > 0.02f) ||
                               (label && label->enabled() && !label->text.empty() && label->color.a * alpha > 0.02f);
            if (canvas && rt && shows) {
                const UiRect r = rt->rect(), view = canvas->viewRect();
                // A piece shrunk to nothing (a closed dialog's scale) shows nothing.
                constexpr float kSlack = 1.0f;
                if (r.size().x > kSlack && r.size().y > kSlack &&
                    (r.min.x < view.min.x - kSlack || r.min.y < view.min.y - kSlack ||
                     r.max.x > view.max.x + kSlack || r.max.y > view.max.y + kSlack))
                    out << o.name << " [" << r.min.x << "," << r.min.y << " .. " << r.max.x << "," << r.max.y
                        << "] ";
            }
            // A list's rows scroll out of its viewport on purpose: its viewport is what shows.
            if (const auto* list = o.GetComponent<ScrollRect>(); list && list->enabled() && list->clip) return;
            for (const GameObject* child : o.children()) self(self, *child, canvas, alpha);
        };
        for (const GameObject* root : scene_->roots()) visit(visit, *root, nullptr, 1.0f);
        return out.str();
    }
};

TEST_F(ScreenFit, EveryScreenFitsALandscapeWindowAndATallPhone) {
    // The buttons that open each screen from the menu; "run" and "pause" are in a run.
    const std::vector<std::string> screens = {
        "menu",          "ButtonSettingClick",  "ButtonShopClick",     "ButtonHeroClick",
        "ButtonMissionsClick", "ButtonChallengeClick", "ButtonRankingClick", "ButtonOnlineClick",
        "ButtonKeyMenuClick",  "ButtonSkisMenuClick",  "ButtonRateClick",    "run",
        "ButtonPauseGameClick"};
    for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(720, 1560)}) {
        for (const std::string& open : screens) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " " << open);
            TearDown();
            SetUp();
            Input::SetScreenSize(screen);
            Build();
            if (open == "run" || open == "ButtonPauseGameClick") {
                Tap(screen * 0.5f); // tap to play, in the middle of this screen
                for (int i = 0; i < 500 && Modules.statusGame != StatusGame::play; ++i) Frame();
                ASSERT_EQ(Modules.statusGame, StatusGame::play);
            }
            if (open != "menu" && open != "run") {
                ASSERT_TRUE(Press(open)) << "nothing answers " << open;
            }
            Seconds(2.0f); // opening animations run out
            EXPECT_EQ(OutOfView(), "");
        }
    }
}

} // namespace
} // namespace zarnivo::main_screen_test
