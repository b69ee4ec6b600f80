/*
 * Checks the rules of single widgets: how text splits into coloured runs, how fills, sliders and
 * input fields limit their values, how a body moves and how a vertical group places its rows.
 * Text, Image and the typing cases work on a bare component with no scene, since the methods they
 * call depend on the component's own fields. The body, slider, caret and layout tests build
 * objects in a Scene, because they need ticks, handlers found by name or a parent rectangle. Where
 * many inputs share one rule, a table lists each input with its expected result and a loop runs
 * through it.
 */
#include "engine/Scene.h"
#include "engine/ui/Body2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// Counts calls of its routines, for widgets that call handlers by name.
class Handler final : public Component {
    ZARNIVO_COMPONENT(Handler)
public:
    std::vector<std::string> calls;
    void Changed() { calls.push_back("Changed"); }
    void Ended() { calls.push_back("Ended"); }
    // The slider and input field tests put these names in their routine fields, and the widget
    // finds the method through this table.
    static void describe(Fields<Handler>& f) {
        f.routine("Changed", &Handler::Changed);
        f.routine("Ended", &Handler::Ended);
    }
};

// One label text with the runs it should split into; an empty list means the label gives no run at
// all.
struct RunsCase {
    const char* text;
    bool richText;
    std::vector<TextRun> runs;
};

TEST(WidgetText, ColourTagsBecomeRuns) {
    // The label's alpha is 0.5 rather than 1 so that each expected colour also shows that a tag
    // replaces red, green and blue but only multiplies the alpha.
    const glm::vec4 white(1, 1, 1, 0.5f);
    const glm::vec4 red(1, 0, 0, 0.5f);
    const glm::vec4 orange(1, 128 / 255.0f, 0, 0.5f);
    // Hex 80 is 128, so the tag's alpha is 128/255, about 0.502, and with the label's 0.5 the run
    // gets about 0.251.
    const glm::vec4 halfGreen(0, 1, 0, 128 / 255.0f * 0.5f);
    // Tags nest: in the third case the inner close tag brings back orange for C, and the outer one
    // brings back the label's white for D. A tag that cannot be read, through an unknown name,
    // five hex digits or no closing bracket, stays in the text as typed, together with its close
    // tag.
    const RunsCase cases[] = {
        {"plain", true, {{"plain", white}}},
        {"Get <color=red>5</color> keys", true, {{"Get ", white}, {"5", red}, {" keys", white}}},
        {"<color=#ff8000>A<color=red>B</color>C</color>D",
         true,
         {{"A", orange}, {"B", red}, {"C", orange}, {"D", white}}},
        {"<color=#00ff0080>x</color>", true, {{"x", halfGreen}}},         // tag alpha times label alpha
        {"<color=\"red\">q</color>", true, {{"q", red}}},                 // quoted value
        {"<color=red>open to the end", true, {{"open to the end", red}}}, // never closed
        {"a </color> b", true, {{"a </color> b", white}}},                // close without open
        {"<color=nosuch>x</color>", true, {{"<color=nosuch>x</color>", white}}},
        {"<color=#12345>x", true, {{"<color=#12345>x", white}}},
        {"<color=red", true, {{"<color=red", white}}},
        {"<b>bold</b>", true, {{"<b>bold</b>", white}}},
        {"<color=red>x</color>", false, {{"<color=red>x</color>", white}}},
        {"<color=red></color>", true, {}},
    };
    for (const RunsCase& c : cases) {
        SCOPED_TRACE(c.text);
        Text label;
        label.text = c.text;
        label.richText = c.richText;
        label.color = white;
        const std::vector<TextRun> runs = label.Runs();
        // The count is asserted first because the loop below indexes both lists by the same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].color[k], c.runs[i].color[k], 1e-4f) << i;
        }
    }
}

// The first two arguments act as the text's width and height per unit of font size. The fitted
// size is the smaller of box width / width and box height / height, held between minSize and
// maxSize: 100 / 5 = 20, then 30 / 1.5 = 20, then 500 cut to 40, then 100 / 50 = 2 raised to 10.
TEST(WidgetText, BestFitPicksLargestSizeThatFits) {
    Text label;
    label.fontSize = 24;
    label.minSize = 10;
    label.maxSize = 40;
    // With bestFit off the size stays 24 even though the text would be 5 * 24 = 120 wide in a box
    // of 100.
    EXPECT_EQ(label.FittedSize(5, 1, {100, 100}), 24); // off: the set size
    label.bestFit = true;
    EXPECT_EQ(label.FittedSize(5, 1, {100, 100}), 20);   // width-bound
    EXPECT_EQ(label.FittedSize(1, 1.5f, {500, 30}), 20); // height-bound
    EXPECT_EQ(label.FittedSize(1, 1, {500, 500}), 40);   // capped
    EXPECT_EQ(label.FittedSize(50, 1, {100, 100}), 10);  // nothing fits: the smallest
}

// Linear fills shorten the rectangle and leave the angle at 360; radial fills keep the full
// rectangle and shorten the angle, in degrees.
struct FillCase {
    FillMethod method;
    int origin;
    float amount;
    UiRect shown;
    float angle;
};

TEST(WidgetImage, FillShowsPartOfTheRect) {
    const UiRect full{{0, 0}, {200, 40}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Origin 0 keeps the low edge and origin 1 the high edge: a quarter of 200 is 50, so the shown
    // part is 0..50 or 150..200. Amounts are held to 0..1 before use, and NaN counts as 0.
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {{0, 0}, {50, 40}}, 360},
        {FillMethod::Horizontal, 1, 0.25f, {{150, 0}, {200, 40}}, 360},
        {FillMethod::Horizontal, 0, 1.7f, {{0, 0}, {200, 40}}, 360}, // held to full
        {FillMethod::Horizontal, 0, -1, {{0, 0}, {0, 40}}, 360},
        {FillMethod::Horizontal, 0, nan, {{0, 0}, {0, 40}}, 360}, // a 0/0 timer shows nothing
        {FillMethod::Vertical, 0, 0.5f, {{0, 0}, {200, 20}}, 360},
        {FillMethod::Vertical, 1, 0.5f, {{0, 20}, {200, 40}}, 360},
        {FillMethod::Radial360, 0, 0.75f, full, 270},
        {FillMethod::Radial360, 0, 2, full, 360},
    };
    for (const FillCase& c : cases) {
        Image image;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount);
        const UiRect r = image.FilledRect(full);
        EXPECT_FLOAT_EQ(r.min.x, c.shown.min.x);
        EXPECT_FLOAT_EQ(r.min.y, c.shown.min.y);
        EXPECT_FLOAT_EQ(r.max.x, c.shown.max.x);
        EXPECT_FLOAT_EQ(r.max.y, c.shown.max.y);
        EXPECT_FLOAT_EQ(image.FilledAngle(), c.angle);
    }
}

TEST(WidgetBody2D, FallsUnderGravityAndForcesAndRestsOnItsFloor) {
    Scene scene;
    GameObject* panel = scene.CreateObject("Indicator");
    auto* body = panel->AddComponent<Body2D>();
    body->gravityScale = 100; // 981 px/s²
    scene.Tick(0.0f);         // Start
    for (int i = 0; i < 50; ++i) scene.Tick(0.02f);
    // Semi-implicit Euler over 50 steps of 0.02 s: v = -981, y = -981 * 0.02² * (1 + ... + 50).
    EXPECT_NEAR(body->velocity.y, -981.0f, 0.05f);
    // The sum 1 + ... + 50 is 1275, which gives about -500.3. Moving before updating the velocity
    // would sum to 1225 and end near -480.7, far outside the tolerance, so this line pins the
    // order of the two updates.
    EXPECT_NEAR(panel->transform().localPosition().y, -981.0f * 0.0004f * 1275.0f, 0.5f);

    // A push of (1, -7000) over one step with mass 2; then the floor stops it.
    body->velocity = {0, 0};
    // With gravity off, the force is the only thing that can change the velocity in the next step.
    body->gravityScale = 0;
    body->mass = 2;
    body->hasFloor = true;
    body->floorY = -600;
    panel->transform().SetLocalPosition({0, -500, 0});
    body->AddForce({1, -7000});
    scene.Tick(0.02f);
    // Velocity gains force / mass * time: 1 / 2 * 0.02 = 0.01 across and -7000 / 2 * 0.02 = -70
    // down.
    EXPECT_NEAR(body->velocity.x, 0.01f, 1e-5f);
    EXPECT_NEAR(body->velocity.y, -70.0f, 1e-3f);
    // At -70 px/s a step covers 1.4 px, so the 100 px from -500 to the floor take 72 steps, and
    // the remaining ones check that the body rests there.
    for (int i = 0; i < 100; ++i) scene.Tick(0.02f);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, -600.0f);
    EXPECT_FLOAT_EQ(body->velocity.y, 0.0f);

    // Not simulated: it stays and forget its pushes.
    body->simulated = false;
    // Without the floor, nothing but the rule under test can keep the body still.
    body->hasFloor = false;
    body->AddForce({0, -7000});
    scene.Tick(0.02f);
    body->simulated = true;
    // If the push had been stored while the body was not simulated, this step would show it as a
    // velocity of -70.
    scene.Tick(0.02f);
    EXPECT_FLOAT_EQ(body->velocity.y, 0.0f);
}

TEST(WidgetSlider, ValueHeldToRangeRoundedAndReported) {
    Scene scene;
    GameObject* o = scene.CreateObject("Sensitivity");
    auto* handler = o->AddComponent<Handler>();
    auto* slider = o->AddComponent<Slider>();
    slider->minValue = 10;
    slider->maxValue = 110;
    slider->wholeNumbers = true;
    slider->onValueChangedTarget = o;
    slider->onValueChangedRoutine = "Changed";
    // The calls column is a running total over the steps, not a count for each step.
    struct Step {
        float set;
        float value;
        std::size_t calls;
    };
    // 60.4 and 60.2 both round to 60, so the second set changes nothing and makes no call. 500 and
    // -3 are held to the ends of the range, and NaN leaves the last value in place without a call.
    const Step steps[] = {{60.4f, 60, 1}, {60.2f, 60, 1}, {500, 110, 2}, {-3, 10, 3}, {std::nanf(""), 10, 3}};
    for (const Step& s : steps) {
        slider->SetValue(s.set);
        EXPECT_FLOAT_EQ(slider->value(), s.value) << s.set;
        EXPECT_EQ(handler->calls.size(), s.calls) << s.set;
    }
    slider->SetValueWithoutNotify(85);
    // (85 - 10) / (110 - 10) = 0.75, measured from minValue and not from zero.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.75f);
    EXPECT_EQ(handler->calls.size(), 3u);
}

// A limit of 0 means no limit.
struct TypeCase {
    ContentType type;
    int limit;
    const char* typed;
    const char* text;
};

TEST(WidgetInputField, TypingFollowsContentTypeAndLimit) {
    // Characters that do not fit the type are dropped one by one and the rest are kept: in
    // "-12a-3" the letter and the second minus go, leaving "-123". Name drops the digit but keeps
    // the space before it.
    const TypeCase cases[] = {
        {ContentType::Standard, 0, "Zoë runs", "Zoë runs"},
        {ContentType::Standard, 3, "Zoë runs", "Zoë"}, // the limit counts characters, not bytes
        {ContentType::Standard, 0, "a\nb\tc", "abc"},  // one line
        {ContentType::IntegerNumber, 0, "-12a-3", "-123"},
        {ContentType::DecimalNumber, 0, "1.5.2", "1.52"},
        {ContentType::Alphanumeric, 0, "ab_c 9é", "abc9"},
        {ContentType::Name, 0, "Anne-Marie O'Neil 3", "Anne-Marie O'Neil "},
        {ContentType::EmailAddress, 0, "me@x.org ", "me@x.org"},
        {ContentType::Standard, 0,
         "\x80\xbf"
         "ok",
         "ok"}, // stray continuation bytes
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.typed);
        InputField field;
        field.contentType = c.type;
        field.characterLimit = c.limit;
        // A field takes typing only while it is being edited, so it must be activated before
        // InsertText.
        field.ActivateInputField();
        field.InsertText(c.typed);
        EXPECT_EQ(field.text, c.text);
        EXPECT_EQ(field.caretPosition(), field.length());
    }
    // A second sign in front of a signed number is refused.
    InputField number;
    number.contentType = ContentType::IntegerNumber;
    number.ActivateInputField();
    number.InsertText("-12");
    // The caret moves in front of the existing minus, the one place where a sign could otherwise
    // go.
    number.SetCaretPosition(0);
    number.InsertText("-");
    EXPECT_EQ(number.text, "-12");
}

TEST(WidgetInputField, CaretEditsInPlaceAndEndEditCallsHandler) {
    Scene scene;
    GameObject* o = scene.CreateObject("NameBox");
    auto* handler = o->AddComponent<Handler>();
    auto* field = o->AddComponent<InputField>();
    GameObject* labelObject = scene.CreateObject("Label", o);
    auto* label = labelObject->AddComponent<Text>();
    field->textComponent = label;
    field->onEndEditTarget = o;
    field->onEndEditRoutine = "Ended";
    field->text = "Zoë";
    field->InsertText("x"); // not editing: ignored
    EXPECT_EQ(field->text, "Zoë");
    field->ActivateInputField();
    // Activation puts the caret at the end, counted in characters: 3 here, although the last
    // letter takes two bytes in UTF-8.
    EXPECT_EQ(field->caretPosition(), 3);
    field->SetCaretPosition(2);
    field->InsertText("-");
    EXPECT_EQ(field->text, "Zo-ë");
    // The caret stands after the inserted dash, so the first delete removes the dash and the
    // second the "o" before it.
    field->DeleteBackward();
    field->DeleteBackward();
    EXPECT_EQ(field->text, "Zë");
    EXPECT_EQ(label->text, "Zë");
    // A position past the end is held to the text's length, now 2.
    field->SetCaretPosition(99);
    EXPECT_EQ(field->caretPosition(), 2);
    field->contentType = ContentType::Password;
    field->DeactivateInputField();
    // The second call finds the field no longer being edited, so the handler list below holds a
    // single "Ended". The label shows one star for each character, not for each byte.
    field->DeactivateInputField();
    EXPECT_EQ(label->text, "**");
    EXPECT_EQ(handler->calls, std::vector<std::string>{"Ended"});
}

TEST(WidgetLayout, VerticalGroupStacksChildrenAndFitsItsHeight) {
    Scene scene;
    GameObject* root = scene.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* list = scene.CreateObject("List", root);
    auto* listRect = list->AddComponent<RectTransform>();
    // Anchors and pivot at the top left fix the list's top edge, so a change of height moves only
    // its bottom edge.
    listRect->anchorMin = listRect->anchorMax = {0, 1};
    listRect->pivot = {0, 1};
    listRect->sizeDelta = {300, 10};
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // In the order left, right, top, bottom, as the expected edges below show: x runs from 10 to
    // 300 - 20 = 280.
    group->padding = {10, 20, 5, 7};
    group->spacing = 4;
    group->fitContentHeight = true;
    const float heights[] = {50, 30, 40};
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        GameObject* row = scene.CreateObject("Row", list);
        auto* rt = row->AddComponent<RectTransform>();
        rt->sizeDelta = {80, heights[i]};
        // The preferred height of 60 takes the place of this row's own 30.
        if (i == 1) row->AddComponent<LayoutElement>()->preferredHeight = 60;
        rows.push_back(rt);
    }
    GameObject* hidden = scene.CreateObject("Hidden", list);
    hidden->AddComponent<RectTransform>()->sizeDelta = {80, 999};
    // An inactive child takes no space; its 999 would otherwise show in the list's height.
    hidden->SetActive(false);
    // No tick runs in this test, so the layout is asked for directly.
    group->Rebuild();
    // Rows at 5, 5+50+4, 5+50+4+60+4 below the top (800); 270 wide from x = 10.
    const float tops[] = {795, 741, 677};
    const float sizes[] = {50, 60, 40};
    for (int i = 0; i < 3; ++i) {
        const UiRect r = rows[static_cast<std::size_t>(i)]->rect();
        EXPECT_NEAR(r.max.y, tops[i], 1e-3f) << i;
        EXPECT_NEAR(r.size().y, sizes[i], 1e-3f) << i;
        EXPECT_NEAR(r.min.x, 10, 1e-3f) << i;
        EXPECT_NEAR(r.max.x, 280, 1e-3f) << i;
    }
    // The sum is 170, which replaces the height of 10 set above: top padding, three rows with two
    // gaps, then bottom padding.
    EXPECT_NEAR(listRect->rect().size().y, 5 + 50 + 4 + 60 + 4 + 40 + 7, 1e-3f);
}

} // namespace
} // namespace zarnivo
