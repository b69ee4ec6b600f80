/*
 * Builds one page of interface widgets from JSON text and checks that field values, references
 * between objects and calls by name work from end to end. The text goes through a PrefabLoader,
 * which finds component types in a registry, and the resulting prefab is instantiated in a Scene
 * and ticked once before the widgets are read. Taps sent to the EventSystem and a trigger set on
 * the Animator then end up in the Menu component, whose list of calls is what the checks compare.
 * The animator's controller is held in the AnimatorLibrary, which outlives the scene, so the test
 * clears it at both ends.
 */
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorLibrary.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefabLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchArea.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// The page's controller: what the buttons and the animator call by name.
class Menu final : public Component {
    ZARNIVO_COMPONENT(Menu)
public:
    std::vector<std::string> calls;
    void ButtonShopClick() { calls.push_back("ButtonShopClick"); }
    void InputButtonDown() { calls.push_back("InputButtonDown"); }
    void StartMainGame() { calls.push_back("StartMainGame"); }
    // These strings are the link between data and code: kPage uses the first two in
    // onClickRoutines and onDown, and kMenuController uses the third in its event. Renaming one
    // here without changing the JSON breaks that call.
    static void describe(Fields<Menu>& f) {
        f.routine("ButtonShopClick", &Menu::ButtonShopClick);
        f.routine("InputButtonDown", &Menu::InputButtonDown);
        f.routine("StartMainGame", &Menu::StartMainGame);
    }
};

// A page as scene data writes it: every interface component by its field names.
constexpr const char* kPage = R"({"name": "MainPage", "components": [
    {"type": "Canvas", "referenceResolution": [480, 800], "sortOrder": 2},
    {"type": "Menu"},
    {"type": "Animator", "controller": "Menu", "eventTarget": "", "unscaledTime": true}],
  "children": [
    {"name": "TouchArea", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Image", "color": [1, 1, 1, 0]},
       {"type": "TouchArea", "handler": "", "onDown": "InputButtonDown"}]},
    {"name": "Shop", "components": [
       {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
        "anchoredPosition": [-10, 10], "sizeDelta": [100, 60]},
       {"type": "Image", "sprite": "button", "fillMethod": "Radial360", "fillAmount": 0.5},
       {"type": "Button", "onClickTargets": [""], "onClickRoutines": ["ButtonShopClick"]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "text": "<color=yellow>SHOP</color>", "alignment": "MiddleCenter", "bestFit": true}]}]},
    {"name": "Volume", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 20]},
       {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4}]},
    {"name": "List", "components": [
       {"type": "RectTransform", "sizeDelta": [300, 200]},
       {"type": "ScrollRect", "content": "List/Content", "vertical": true}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [300, 600]},
                                                      {"type": "VerticalLayoutGroup", "spacing": 2},
                                                      {"type": "LayoutElement", "preferredHeight": 40}]}]},
    {"name": "Indicator", "components": [{"type": "Body2D", "gravityScale": 0, "hasFloor": true, "floorY": -60}]},
    {"name": "Name", "components": [{"type": "InputField", "characterLimit": 12, "contentType": "Name",
                                      "textComponent": "Shop/Label"}]}]})";

// The transition gives no source state, and the event gives no time. The test sets TriPlay while
// the default state, Idle, is active.
constexpr const char* kMenuController = R"({"controllers": [{"name": "Menu", "default": "Idle",
  "states": [{"name": "Idle"}, {"name": "Play", "duration": 0.5, "events": [{"routine": "StartMainGame"}]}],
  "transitions": [{"trigger": "TriPlay", "to": "Play"}]}]})";

TEST(WidgetData, PagesBuildFromDataAndAnswerTouches) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    // Menu belongs to this test, so RegisterEngineComponents cannot supply it; kPage names it as a
    // component type and the loader looks types up in this registry.
    registry.Register<Menu>();
    PrefabLoader loader(registry, nullptr);
    Json doc;
    std::string error;
    ASSERT_TRUE(Json::Parse(kPage, doc, error)) << error;
    std::vector<PrefabLoader::Prefab> prefabs;
    // The && keeps Build from running on a file that was refused, and error then holds the message
    // of the step that failed. The document is moved in, so doc is not used again.
    ASSERT_TRUE(loader.AddFile("page.json", std::move(doc), error) && loader.Build(prefabs, error)) << error;
    ASSERT_EQ(prefabs.size(), 1u);

    AnimatorLibrary::Clear();
    AnimatorLibrary::ControllerList controllers;
    ASSERT_TRUE(AnimatorLibrary::Parse(kMenuController, "menu.json", controllers, error)) << error;
    // Added before the page is instantiated, so that the name "Menu" in the Animator's data has a
    // controller to refer to.
    AnimatorLibrary::Add(controllers[0]);

    Scene scene;
    GameObject* page = scene.Instantiate(*prefabs[0].root);
    auto* events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    auto* canvas = page->GetComponent<Canvas>();
    canvas->screenSize = {960, 1600}; // twice the reference
    auto* menu = page->GetComponent<Menu>();
    // A tick of zero length lets the components start without moving any animation forward.
    scene.Tick(0.0f);

    const Text* label = GetChildObject(page, "Label")->GetComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    // The colour tag encloses the whole text, so one yellow run is left and the tags themselves
    // are gone.
    ASSERT_EQ(label->Runs().size(), 1u);
    EXPECT_EQ(label->Runs()[0].color, glm::vec4(1, 1, 0, 1));
    // A fillAmount of 0.5 on a Radial360 image is half of 360 degrees.
    EXPECT_FLOAT_EQ(GetChildObject(page, "Shop")->GetComponent<Image>()->FilledAngle(), 180.0f);
    EXPECT_FLOAT_EQ(GetChildObject(page, "Volume")->GetComponent<Slider>()->value(), 4.0f);
    EXPECT_EQ(GetChildObject(page, "List")->GetComponent<ScrollRect>()->content.get(),
              GetChildObject(page, "Content")->GetComponent<RectTransform>());

    // The shop button sits 10 px in from the lower-right corner: (370..470, 10..70).
    events->PointerDown({900, 60});
    // Touches are in screen pixels and the canvas scale is 2, so (900, 60) is (450, 30) on the
    // page, inside the button.
    events->PointerUp({900, 60});
    events->PointerDown({100, 100}); // elsewhere: the touch area
    events->PointerUp({100, 100});
    // Exactly two entries also shows that the tap on the button did not reach the page-wide touch
    // area as well.
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"ButtonShopClick", "InputButtonDown"}));

    // The page's animator calls back by name when its play state ends, paused or not.
    scene.SetTimeScale(0);
    page->GetComponent<Animator>()->SetTrigger("TriPlay");
    // 40 ticks of 1/60 s make about 0.67 s, enough to pass the 0.5 s of Play. With the time scale
    // at 0, only the Animator's unscaledTime setting lets it advance.
    for (int i = 0; i < 40; ++i) scene.Tick(1 / 60.0f);
    EXPECT_EQ(menu->calls.back(), "StartMainGame");
    AnimatorLibrary::Clear();
}

} // namespace
} // namespace zarnivo
