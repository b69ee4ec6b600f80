#include "engine/ui/EventSystem.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchArea.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// Records the routines widgets call on it.
class Page final : public Component {
    ZARNIVO_COMPONENT(Page)
public:
    std::vector<std::string> calls;
    void ButtonShopClick() { calls.push_back("ButtonShopClick"); }
    void ButtonHeroClick() { calls.push_back("ButtonHeroClick"); }
    void InputButtonDown() { calls.push_back("down"); }
    void InputButtonStay() { calls.push_back("held"); }
    void InputButtonUp() { calls.push_back("up"); }
    void NameDone() { calls.push_back("NameDone"); }
    static void describe(Fields<Page>& f) {
        f.routine("ButtonShopClick", &Page::ButtonShopClick);
        f.routine("ButtonHeroClick", &Page::ButtonHeroClick);
        f.routine("InputButtonDown", &Page::InputButtonDown);
        f.routine("InputButtonStay", &Page::InputButtonStay);
        f.routine("InputButtonUp", &Page::InputButtonUp);
        f.routine("NameDone", &Page::NameDone);
    }
};

// A 480x800 canvas on a 1080x1920 screen (scale 2.25 when matching the width).
class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = scene.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        canvas->screenSize = {1080, 1920};
        GameObject* systemObject = scene.CreateObject("EventSystem");
        events = systemObject->AddComponent<EventSystem>();
        page = systemObject->AddComponent<Page>();
    }

    // A box by its lower-left corner and size in canvas pixels, with a picture.
    GameObject* Box(const std::string& name, GameObject* parent, glm::vec2 at, glm::vec2 size) {
        GameObject* o = scene.CreateObject(name, parent ? parent : root);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        o->AddComponent<Image>();
        return o;
    }
    Button* ButtonBox(const std::string& name, glm::vec2 at, glm::vec2 size, const std::string& routine,
                      GameObject* parent = nullptr) {
        auto* b = Box(name, parent, at, size)->AddComponent<Button>();
        b->AddOnClick(&page->gameObject(), routine);
        return b;
    }
    // Canvas pixels to screen pixels.
    static glm::vec2 S(float x, float y) { return glm::vec2(x, y) * 2.25f; }
    void Tap(glm::vec2 canvasPoint) {
        events->PointerDown(S(canvasPoint.x, canvasPoint.y));
        events->PointerUp(S(canvasPoint.x, canvasPoint.y));
    }
    std::string HitName(float x, float y) const {
        GameObject* hit = events->Raycast(S(x, y));
        return hit ? hit->name : "";
    }

    Scene scene;
    GameObject* root = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    Page* page = nullptr;
};

TEST_F(EventTest, PointerReachesTopMostObjectThatTakesRaycasts) {
    GameObject* back = Box("Back", nullptr, {0, 0}, {480, 800});
    GameObject* panel = Box("Panel", nullptr, {100, 100}, {200, 200});
    Box("Child", panel, {50, 50}, {50, 50});       // (150, 150) on the canvas, drawn over its parent
    Box("Later", nullptr, {250, 250}, {100, 100}); // a later sibling over the panel's corner
    GameObject* off = Box("Off", nullptr, {0, 600}, {100, 100});
    off->SetActive(false);
    GameObject* ghost = Box("Ghost", nullptr, {200, 600}, {100, 100});
    ghost->GetComponent<Image>()->raycastTarget = false;
    GameObject* label = Box("Label", nullptr, {350, 600}, {100, 100});
    label->GetComponent<Image>()->SetEnabled(false); // a switched-off picture takes nothing
    label->AddComponent<Text>();                     // a label lets touches through unless asked
    GameObject* hint = Box("Hint", nullptr, {350, 700}, {100, 50});
    hint->GetComponent<Image>()->SetEnabled(false);
    hint->AddComponent<Text>()->raycastTarget = true;

    // A second canvas sorted above the first covers the top strip.
    GameObject* overlayRoot = scene.CreateObject("Overlay");
    auto* overlay = overlayRoot->AddComponent<Canvas>();
    overlay->screenSize = canvas->screenSize;
    overlay->sortOrder = 5;
    Box("Banner", overlayRoot, {0, 760}, {480, 40});

    const struct {
        glm::vec2 at;
        const char* hit;
    } cases[] = {
        {{10, 10}, "Back"},     {{120, 120}, "Panel"}, {{160, 160}, "Child"},
        {{260, 260}, "Later"},  {{320, 320}, "Later"}, {{50, 650}, "Back"}, // inactive box skipped
        {{250, 650}, "Back"},                                               // raycastTarget off
        {{400, 650}, "Back"},                                               // text only
        {{400, 720}, "Hint"},                                               // a label that asks for touches
        {{240, 780}, "Banner"}, {{-5, 10}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HitName(c.at.x, c.at.y), c.hit) << c.at.x << "," << c.at.y;

    overlay->sortOrder = -1; // now under the main canvas
    EXPECT_EQ(HitName(240, 780), "Back");
    back->SetActive(false);
    EXPECT_EQ(HitName(240, 780), "Banner");
}

TEST_F(EventTest, ButtonClicksWhenPressedAndReleasedOnIt) {
    Button* shop = ButtonBox("Shop", {0, 0}, {100, 100}, "ButtonShopClick");
    ButtonBox("Hero", {200, 0}, {100, 100}, "ButtonHeroClick");
    GameObject* icon = Box("Icon", &shop->gameObject(), {10, 10}, {40, 40}); // hits bubble up to the button
    (void)icon;
    scene.Tick(0.0f);

    events->PointerDown(S(20, 20));
    EXPECT_TRUE(shop->pressed());
    EXPECT_TRUE(page->calls.empty()); // nothing until release
    events->PointerUp(S(25, 25));
    EXPECT_FALSE(shop->pressed());
    EXPECT_EQ(page->calls, std::vector<std::string>{"ButtonShopClick"});

    // Released over another button: neither clicks.
    events->PointerDown(S(50, 50));
    events->PointerUp(S(250, 50));
    EXPECT_EQ(page->calls.size(), 1u);

    // Not interactable: no press, no click.
    shop->interactable = false;
    Tap({50, 50});
    EXPECT_FALSE(shop->pressed());
    EXPECT_EQ(page->calls.size(), 1u);

    // Switched off mid-press: the release does nothing.
    shop->interactable = true;
    events->PointerDown(S(50, 50));
    shop->gameObject().SetActive(false);
    events->PointerUp(S(50, 50));
    Tap({250, 50});
    EXPECT_EQ(page->calls, (std::vector<std::string>{"ButtonShopClick", "ButtonHeroClick"}));
}

TEST_F(EventTest, SliderFollowsTheDrag) {
    auto* slider = Box("Slider", nullptr, {40, 100}, {400, 30})->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    scene.Tick(0.0f);
    events->PointerDown(S(140, 110)); // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 25);
    events->PointerMove(S(340, 300)); // off the bar vertically: still dragging
    EXPECT_FLOAT_EQ(slider->value(), 75);
    events->PointerMove(S(900, 110)); // past the end
    EXPECT_FLOAT_EQ(slider->value(), 100);
    events->PointerUp(S(900, 110));
    events->PointerMove(S(40, 110)); // no touch: nothing moves
    EXPECT_FLOAT_EQ(slider->value(), 100);
}

TEST_F(EventTest, ScrollListDragsWithinItsEdgesAndTakesDragsFromItsButtons) {
    GameObject* list = Box("List", nullptr, {0, 100}, {480, 400});
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* content = scene.CreateObject("Content", list);
    auto* contentRect = content->AddComponent<RectTransform>();
    contentRect->anchorMin = contentRect->anchorMax = {0, 1};
    contentRect->pivot = {0, 1};
    contentRect->sizeDelta = {480, 1000};
    scroll->content = contentRect;
    // Rows of the list: the first fully shown, one far below the viewport.
    ButtonBox("Row0", {0, 900}, {480, 100}, "ButtonShopClick", content);
    ButtonBox("RowFar", {0, 0}, {480, 100}, "ButtonHeroClick", content);
    scene.Tick(0.0f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4f); // at the top

    // Content outside the viewport is clipped: the far row (y -500..-400) takes nothing.
    EXPECT_EQ(HitName(240, -450), "");
    scroll->clip = false;
    EXPECT_EQ(HitName(240, -450), "RowFar");
    scroll->clip = true;

    // A drag that starts on a row scrolls the list and does not click the row.
    events->PointerDown(S(240, 450));
    events->PointerMove(S(240, 460));
    events->PointerMove(S(240, 650));
    events->PointerUp(S(240, 650));
    EXPECT_TRUE(page->calls.empty());
    EXPECT_NEAR(contentRect->rect().max.y, 500 + 200, 1e-3f); // moved up by 200
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f - 200.0f / 600.0f, 1e-4f);

    // Dragging far past the end stops at the bottom edge.
    scroll->ScrollBy({50, 5000});
    EXPECT_NEAR(contentRect->rect().min.y, 100, 1e-3f);
    EXPECT_NEAR(contentRect->rect().min.x, 0, 1e-3f); // vertical only
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-4f);
    Tap({240, 150});
    EXPECT_EQ(page->calls, std::vector<std::string>{"ButtonHeroClick"});

    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(contentRect->rect().max.y, 800, 1e-3f);
}

TEST_F(EventTest, ScrollListGlidesAfterReleaseAndSpringsBackPastItsEdge) {
    GameObject* list = Box("List", nullptr, {0, 100}, {480, 400});
    auto* scroll = list->AddComponent<ScrollRect>();
    auto* contentRect = scene.CreateObject("Content", list)->AddComponent<RectTransform>();
    contentRect->anchorMin = contentRect->anchorMax = {0, 1};
    contentRect->pivot = {0, 1};
    contentRect->sizeDelta = {480, 3000};
    scroll->content = contentRect;
    const float frame = 1 / 60.0f;
    scene.Tick(0.0f);

    // A flick of 20 px per frame (1200 px/s), then the finger lifts.
    const auto flick = [&](float decelerationRate) {
        scroll->decelerationRate = decelerationRate;
        contentRect->anchoredPosition = {0, 0};
        events->PointerDown(S(240, 200));
        for (int i = 1; i <= 6; ++i) {
            events->PointerMove(S(240, 200.0f + 20.0f * static_cast<float>(i)));
            scene.Tick(frame);
        }
        events->PointerUp(S(240, 320));
        return contentRect->anchoredPosition.y;
    };
    const float released = flick(0.135f);
    EXPECT_NEAR(released, 120, 1e-3f);
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 400);
    scene.Tick(frame);
    EXPECT_GT(contentRect->anchoredPosition.y, released + speed * frame * 0.9f); // glides on
    for (int i = 0; i < 60; ++i) scene.Tick(frame);
    EXPECT_LT(scroll->velocity().y, speed * 0.2f); // slowed to about 0.135 of it in a second
    EXPECT_GT(contentRect->anchoredPosition.y, released + 100);

    const float stopped = flick(0.0f); // no glide at all
    scene.Tick(frame);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition.y, stopped);

    // Moved past the top edge by the game: it springs back, gradually or at once.
    scroll->StopMovement();
    contentRect->anchoredPosition = {0, -300};
    scene.Tick(frame);
    EXPECT_GT(contentRect->anchoredPosition.y, -300);
    EXPECT_LT(contentRect->anchoredPosition.y, -100);
    for (int i = 0; i < 60; ++i) scene.Tick(frame);
    EXPECT_NEAR(contentRect->anchoredPosition.y, 0, 1e-3f);
    scroll->elasticity = 0;
    contentRect->anchoredPosition = {0, -300};
    scene.Tick(frame);
    EXPECT_NEAR(contentRect->anchoredPosition.y, 0, 1e-3f);
}

TEST_F(EventTest, TouchAreaForwardsDownHeldAndUp) {
    GameObject* area = Box("TouchArea", nullptr, {0, 0}, {480, 800});
    auto* touch = area->AddComponent<TouchArea>();
    touch->handler = &page->gameObject();
    touch->onDown = "InputButtonDown";
    touch->onHeld = "InputButtonStay";
    touch->onUp = "InputButtonUp";
    ButtonBox("Pause", {400, 720}, {80, 80}, "ButtonShopClick");
    scene.Tick(0.0f);

    events->PointerDown(S(240, 400));
    scene.Tick(1 / 60.0f);
    events->PointerMove(S(100, 400));
    EXPECT_EQ(touch->position(), S(100, 400));
    scene.Tick(1 / 60.0f);
    events->PointerUp(S(100, 400));
    scene.Tick(1 / 60.0f); // released: no more held calls
    EXPECT_EQ(page->calls, (std::vector<std::string>{"down", "held", "held", "up"}));

    // The pause button over the area takes its own touches.
    page->calls.clear();
    Tap({440, 760});
    EXPECT_EQ(page->calls, std::vector<std::string>{"ButtonShopClick"});

    // Switched off while held: the handler hears the end.
    page->calls.clear();
    events->PointerDown(S(240, 400));
    area->SetActive(false);
    EXPECT_EQ(page->calls, (std::vector<std::string>{"down", "up"}));
}

// In a landscape window the canvas stands centred with the world at its sides: touches
// land where the pieces are drawn, and a piece that spans the canvas (the swipe area)
// takes touches on the sides too.
TEST_F(EventTest, LandscapeTouchesLandWhereThePiecesAreDrawn) {
    canvas->screenSize = {1280, 720}; // scale 0.9, the canvas from x 424 to 856
    GameObject* area = Box("TouchArea", nullptr, {0, 0}, {480, 800});
    auto* touch = area->AddComponent<TouchArea>();
    touch->handler = &page->gameObject();
    touch->onDown = "InputButtonDown";
    touch->onUp = "InputButtonUp";
    ButtonBox("Shop", {0, 0}, {100, 100}, "ButtonShopClick");
    auto* slider = Box("Slider", nullptr, {40, 400}, {400, 30})->AddComponent<Slider>();
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    scene.Tick(0.0f);
    const auto screen = [&](float x, float y) { return canvas->CanvasToScreen({x, y}); };

    EXPECT_EQ(screen(0, 0), glm::vec2(424, 0));
    EXPECT_EQ(events->Raycast(screen(50, 50))->name, "Shop");
    EXPECT_EQ(events->Raycast({10, 50})->name, "TouchArea");   // the left side of the window
    EXPECT_EQ(events->Raycast({1270, 700})->name, "TouchArea"); // the right side
    EXPECT_EQ(events->Raycast({1290, 700}), nullptr);           // past the window

    events->PointerDown(screen(140, 410)); // a quarter along the bar
    EXPECT_FLOAT_EQ(slider->value(), 25);
    events->PointerMove(screen(340, 410));
    EXPECT_FLOAT_EQ(slider->value(), 75);
    events->PointerUp(screen(340, 410));

    events->PointerDown({10, 50});
    events->PointerUp({10, 50});
    events->PointerDown(screen(50, 50));
    events->PointerUp(screen(50, 50));
    EXPECT_EQ(page->calls, (std::vector<std::string>{"down", "up", "ButtonShopClick"}));
}

TEST_F(EventTest, TouchElsewhereEndsTheEdit) {
    GameObject* box = Box("Name", nullptr, {0, 0}, {200, 50});
    auto* field = box->AddComponent<InputField>();
    field->onEndEditTarget = &page->gameObject();
    field->onEndEditRoutine = "NameDone";
    scene.Tick(0.0f);
    events->TypeText("lost"); // nothing focused yet
    Tap({10, 10});
    EXPECT_TRUE(field->isFocused());
    events->TypeText("Ann");
    events->Backspace();
    Tap({20, 20}); // on the field again: keeps editing
    events->TypeText("a");
    EXPECT_EQ(field->text, "Ana");
    Tap({300, 300});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(page->calls, std::vector<std::string>{"NameDone"});
    events->Submit(); // already ended
    EXPECT_EQ(page->calls.size(), 1u);
}

} // namespace
} // namespace zarnivo
