// Every widget a player is meant to touch in the shipped main scene can be touched: it has
// a picture or label that takes touches and hands them to it, and on each screen it is
// not hidden under a later piece of the same canvas nor pushed out of the view.

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchArea.h"
#include "ui/MainScreenFixture.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace zarnivo::main_screen_test {
namespace {

// The widget component of an object, or null.
Component* WidgetOf(const GameObject& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<Button*>(c.get()) || dynamic_cast<Slider*>(c.get()) || dynamic_cast<InputField*>(c.get()) ||
            dynamic_cast<ScrollRect*>(c.get()) || dynamic_cast<TouchArea*>(c.get()))
            return c.get();
    return nullptr;
}

bool TakesTouches(const GameObject& o) {
    const auto* image = o.GetComponent<Image>();
    const auto* label = o.GetComponent<Text>();
    return (image && image->enabled() && image->raycastTarget) || (label && label->enabled() && label->raycastTarget);
}

// Whether a touch on `hit` reaches `widget`: the nearest widget above the hit is it, or,
// for a list, a button inside it that hands a drag on to the list.
bool Reaches(const GameObject* hit, const GameObject* widget) {
    const bool list = widget->GetComponent<ScrollRect>() != nullptr;
    for (const GameObject* o = hit; o; o = o->parent()) {
        if (o == widget) return true;
        if (WidgetOf(*o) && !list) return false;
    }
    return false;
}

// Widgets (also switched-off ones) with nothing that takes a touch for them.
std::string WithoutHitArea(const GameObject& root) {
    std::ostringstream out;
    const auto visit = [&](auto& self, const GameObject& o, std::string path) -> void {
        path += "/" + o.name;
        if (WidgetOf(o)) {
            bool found = false;
            const auto find = [&](auto& inner, const GameObject& g) -> void {
                if (found) return;
                if (TakesTouches(g) && Reaches(&g, &o)) found = true;
                for (const GameObject* child : g.children()) inner(inner, *child);
            };
            find(find, o);
            if (!found) out << path << " ";
        }
        for (const GameObject* child : o.children()) self(self, *child, path);
    };
    visit(visit, root, "");
    return out.str();
}

// A piece over the whole canvas that takes touches: the shade of a dialog.
bool Shade(const GameObject& o, const Canvas& canvas) {
    const auto* rt = o.GetComponent<RectTransform>();
    if (!rt || WidgetOf(o)) return false;
    const UiRect r = rt->rect();
    return r.min.x <= 0.5f && r.min.y <= 0.5f && r.max.x >= canvas.size().x - 0.5f && r.max.y >= canvas.size().y - 0.5f;
}

// Whether the piece hit, or a panel it lies on, is an opaque picture over the whole of
// `r`: what lies under it does not show.
bool Hides(const GameObject& hit, const UiRect& r) {
    for (const GameObject* o = &hit; o; o = o->parent()) {
        const auto* rt = o->GetComponent<RectTransform>();
        const auto* image = o->GetComponent<Image>();
        if (!rt || !image || !image->enabled() || image->color.a < 0.9f) continue;
        const UiRect c = rt->rect();
        if (c.min.x <= r.min.x && c.min.y <= r.min.y && c.max.x >= r.max.x && c.max.y >= r.max.y) return true;
    }
    return false;
}

class WidgetHit : public PageMainGameTest {
protected:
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

    // Showing widgets that no touch reaches (a button's middle, any point of a list or a
    // touch area) or that stick out of the view, one each. What waits under an open
    // dialog's shade, or lies wholly under an opaque panel (the shop's second tab), does
    // not show as touchable and is left out.
    std::string Unreachable() const {
        // Draw order: a parent before its children, an earlier sibling before a later one.
        std::map<const GameObject*, int> order;
        std::vector<std::pair<const Canvas*, int>> shades;
        const auto number = [&](auto& self, const GameObject& o, const Canvas* canvas) -> void {
            if (!o.activeInHierarchy()) return;
            if (const Canvas* own = o.GetComponent<Canvas>()) canvas = own;
            const int at = static_cast<int>(order.size());
            order[&o] = at;
            if (canvas && TakesTouches(o) && Shade(o, *canvas)) shades.emplace_back(canvas, at);
            for (const GameObject* child : o.children()) self(self, *child, canvas);
        };
        for (const GameObject* root : scene_->roots()) number(number, *root, nullptr);

        std::ostringstream out;
        const auto* events = main_->GetComponent<EventSystem>();
        const auto visit = [&](auto& self, const GameObject& o, const Canvas* canvas) -> void {
            if (!o.activeInHierarchy()) return;
            if (const Canvas* own = o.GetComponent<Canvas>()) canvas = own;
            const Component* widget = WidgetOf(o);
            const auto* rt = o.GetComponent<RectTransform>();
            const bool shaded = std::ranges::any_of(
                shades, [&](const auto& s) { return s.first == canvas && s.second > order.at(&o); });
            if (widget && widget->isActiveAndEnabled() && canvas && rt && !shaded) {
                const UiRect r = canvas->ReachSides(rt->rect()), view = canvas->viewRect();
                const bool wholeArea = dynamic_cast<const ScrollRect*>(widget) || dynamic_cast<const TouchArea*>(widget);
                bool reached = false;
                const GameObject* cover = nullptr;
                for (int i = 0; i < 5 && !reached; ++i)
                    for (int j = 0; j < 5 && !reached; ++j) {
                        const glm::vec2 f = wholeArea ? glm::vec2(0.1f + 0.2f * i, 0.1f + 0.2f * j) : glm::vec2(0.5f);
                        const glm::vec2 p = r.min + r.size() * f;
                        const GameObject* hit = view.Contains(p) ? events->Raycast(canvas->CanvasToScreen(p)) : nullptr;
                        reached = Reaches(hit, &o);
                        if (!reached && !cover) cover = hit;
                    }
                constexpr float kSlack = 1.0f;
                const bool inView = r.min.x >= view.min.x - kSlack && r.min.y >= view.min.y - kSlack &&
                                    r.max.x <= view.max.x + kSlack && r.max.y <= view.max.y + kSlack;
                if (!reached && !(cover && Hides(*cover, r)))
                    out << o.name << " (under " << (cover ? cover->name : "nothing") << ") ";
                else if (reached && !inView)
                    out << o.name << " (out of view) ";
            }
            if (const auto* list = o.GetComponent<ScrollRect>(); list && list->enabled() && list->clip) {
                // Rows scrolled out of a list's viewport are out of reach on purpose.
                for (const GameObject* child : o.children())
                    if (child->GetComponent<RectTransform>() != list->content.get()) self(self, *child, canvas);
                return;
            }
            for (const GameObject* child : o.children()) self(self, *child, canvas);
        };
        for (const GameObject* root : scene_->roots()) visit(visit, *root, nullptr);
        return out.str();
    }
};

TEST_F(WidgetHit, EveryWidgetOfTheMainSceneHasAHitArea) {
    Build();
    EXPECT_EQ(WithoutHitArea(*main_), "");
}

TEST_F(WidgetHit, EveryShowingWidgetCanBeTouchedOnEachScreen) {
    const std::vector<std::string> screens = {
        "menu",          "ButtonSettingClick",   "ButtonLanguageClick", "ButtonShopClick",
        "ButtonHeroClick", "ButtonMissionsClick", "ButtonChallengeClick", "ButtonRankingClick",
        "ButtonKeyMenuClick", "ButtonSkisMenuClick", "ButtonMoreClick",   "run",
        "ButtonPauseGameClick"};
    for (const glm::vec2 screen : {kScreen, glm::vec2(1280, 720)}) {
        for (const std::string& open : screens) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " " << open);
            TearDown();
            SetUp();
            Input::SetScreenSize(screen);
            Build();
            if (open == "run" || open == "ButtonPauseGameClick") {
                Tap(screen * 0.5f);
                for (int i = 0; i < 500 && Modules.statusGame != StatusGame::play; ++i) Frame();
                ASSERT_EQ(Modules.statusGame, StatusGame::play);
            }
            if (open == "ButtonLanguageClick" || open == "ButtonMoreClick") {
                ASSERT_TRUE(Press("ButtonSettingClick"));
            }
            if (open != "menu" && open != "run") {
                Seconds(1.0f);
                ASSERT_TRUE(Press(open)) << "nothing answers " << open;
            }
            Seconds(2.0f);
            EXPECT_EQ(Unreachable(), "");
        }
    }
}

} // namespace
} // namespace zarnivo::main_screen_test
