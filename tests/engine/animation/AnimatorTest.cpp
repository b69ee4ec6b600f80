/*
 * Drives animators through scene frames and checks their states, poses and event calls, then
 * checks that faulty controller text is refused with an error naming the place. The fixture parses
 * one JSON text into the static AnimatorLibrary, and Make builds an object whose Animator names
 * one of those controllers. From there triggers and frame time move the state machine, tracks
 * write to transforms and images, and events are logged by a Listener on the same object. The
 * library has to be filled before the first frame runs, and it is cleared around each fixture test
 * because its contents would otherwise carry over.
 */
#include "engine/animation/Animator.h"

#include "engine/Scene.h"
#include "engine/animation/AnimatorLibrary.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// A dialog that pops open and closes itself at the end, a flash that holds a "show"
// state, and a countdown number that loops in unscaled time with an event per count.
constexpr const char* kControllers = R"({"controllers": [
  {"name": "Dialog", "default": "Hidden",
   "states": [
     {"name": "Hidden"},
     {"name": "Open", "duration": 0.4, "next": "Shown",
      "tracks": [{"keys": [{"t": 0, "scale": [0, 0, 1]}, {"t": 0.4, "scale": [1, 1, 1]}]},
                 {"part": "Box", "keys": [{"t": 0, "alpha": 0, "pos": [0, -50, 0]}, {"t": 0.2, "alpha": 1, "pos": [0, 0, 0]}]}],
      "events": [{"t": 0, "routine": "PlayAudioShow"}]},
     {"name": "Shown"},
     {"name": "Close", "duration": 0.2, "events": [{"routine": "DeactiveBox"}]}],
   "transitions": [{"trigger": "TriOpen", "to": "Open"},
                   {"trigger": "TriClose", "from": "Shown", "to": "Close"}]},
  {"name": "Flash", "default": "Idle",
   "states": [{"name": "Idle"},
              {"name": "Rise", "duration": 0.1, "next": "Cover",
               "tracks": [{"keys": [{"t": 0, "rot": [0, 0, 0]}, {"t": 0.1, "rot": [25, 0, 0]}]}]},
              {"name": "Cover", "next": "BGEffectBonusRoadShow"},
              {"name": "BGEffectBonusRoadShow"}],
   "transitions": [{"trigger": "TriOpen", "from": "Idle", "to": "Rise"}]},
  {"name": "Count", "default": "Tick",
   "states": [{"name": "Tick", "duration": 1, "loop": true, "events": [{"t": 0.5, "routine": "UpdateValueCount"}]}]}
]})";

// Records the routines that animator events call, in call order. It sits on the same object as the
// Animator, and the strings registered in describe have to match the "routine" values in
// kControllers, since events know a routine only by its name.
class Listener final : public Component {
    ZARNIVO_COMPONENT(Listener)
public:
    std::vector<std::string> calls;
    // When set, DeactiveBox switches off its own object from inside the event call, so the
    // animator has to cope with being deactivated while it is still stepping.
    bool hideOnClose = false;
    void PlayAudioShow() { calls.push_back("PlayAudioShow"); }
    void DeactiveBox() {
        calls.push_back("DeactiveBox");
        if (hideOnClose) gameObject().SetActive(false);
    }
    void UpdateValueCount() { calls.push_back("UpdateValueCount"); }
    static void describe(Fields<Listener>& f) {
        f.routine("PlayAudioShow", &Listener::PlayAudioShow);
        f.routine("DeactiveBox", &Listener::DeactiveBox);
        f.routine("UpdateValueCount", &Listener::UpdateValueCount);
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // ASSERT_TRUE leaves SetUp early on a parse error, and gtest then skips the test body, so no
    // test runs against a half-filled library.
    void SetUp() override {
        AnimatorLibrary::Clear();
        AnimatorLibrary::ControllerList list;
        std::string error;
        ASSERT_TRUE(AnimatorLibrary::Parse(kControllers, "ui.json", list, error)) << error;
        for (auto& c : list) AnimatorLibrary::Add(c);
    }
    void TearDown() override { AnimatorLibrary::Clear(); }

    // The object takes the controller's name, and the controller is set before any frame has run.
    // Each call also points listener at the new object's Listener, so after a second Make the
    // earlier log can no longer be reached through the fixture.
    Animator* Make(const std::string& controller, GameObject*& object) {
        object = scene.CreateObject(controller);
        listener = object->AddComponent<Listener>();
        auto* a = object->AddComponent<Animator>();
        a->controller = controller;
        return a;
    }
    // Ticks whole frames until the given time is covered. The 1e-4 slack absorbs float error in
    // the running sum: Run(0.35f) gives 7 frames of 0.05, where a sum landing just under 0.35
    // would otherwise add an eighth.
    void Run(float seconds, float frame = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += frame) scene.Tick(frame);
    }

    Scene scene;
    Listener* listener = nullptr;
};

TEST_F(AnimatorTest, TriggersMoveThroughStatesAndEventsCallRoutinesByName) {
    GameObject* dialog = nullptr;
    Animator* anim = Make("Dialog", dialog);
    // The name has to be "Box" and the parent the dialog, because the Open state's second track
    // finds its target by that part name.
    GameObject* box = scene.CreateObject("Box", dialog);
    auto* image = box->AddComponent<Image>();
    // The first frame brings the animator into its default state before any trigger is set.
    scene.Tick(0.05f);
    EXPECT_TRUE(anim->IsInState("Hidden"));

    // A trigger no transition from this state takes waits: TriClose only leaves Shown.
    anim->SetTrigger("TriClose");
    scene.Tick(0.05f);
    EXPECT_TRUE(anim->IsInState("Hidden"));
    EXPECT_TRUE(anim->IsTriggerSet("TriClose"));
    // Without this reset the waiting TriClose would fire as soon as the dialog reached Shown and
    // spoil the checks further down.
    anim->ResetTrigger("TriClose");

    anim->SetTrigger("TriOpen");
    // The trigger is taken and the whole 0.1 s is spent in Open within this one frame. Scale is
    // then 0.1 / 0.4 = 0.25, alpha 0.1 / 0.2 = 0.5, and y is halfway from -50 to 0, which is -25.
    scene.Tick(0.1f);
    EXPECT_TRUE(anim->IsInState("Open"));
    EXPECT_FALSE(anim->IsTriggerSet("TriOpen")); // used up
    EXPECT_EQ(listener->calls, std::vector<std::string>{"PlayAudioShow"});
    // 0.1 s in: the dialog is a quarter grown, its box halfway faded in and risen.
    EXPECT_NEAR(dialog->transform().localScale().x, 0.25f, 1e-4f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(box->transform().localPosition().y, -25.0f, 1e-4f);

    // Open has now had 0.1 + 0.35 = 0.45 s, just past its 0.4 s, so it has handed over to Shown,
    // which has no tracks and leaves the full scale in place.
    Run(0.35f);
    EXPECT_TRUE(anim->IsInState("Shown")); // the once state went on to its next
    EXPECT_NEAR(dialog->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(listener->calls.size(), 1u); // the event at 0 fired once

    listener->hideOnClose = true;
    anim->SetTrigger("TriClose");
    // 0.3 s outlasts the 0.2 s of Close, so its event has fired wherever in the state it sits.
    Run(0.3f);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"PlayAudioShow", "DeactiveBox"}));
    EXPECT_FALSE(dialog->activeSelf());

    // Shown again, the animator starts over at its default state; a trigger set while
    // the dialog was off is kept and opens it.
    anim->SetTrigger("TriOpen");
    dialog->SetActive(true);
    // Checked before the next frame on purpose: activation itself puts the animator back to
    // Hidden, and only the following tick consumes the kept trigger.
    EXPECT_TRUE(anim->IsInState("Hidden"));
    scene.Tick(0.05f);
    EXPECT_TRUE(anim->IsInState("Open"));
}

TEST_F(AnimatorTest, StatesOfNoLengthPassWithinAFrameAndHold) {
    GameObject* flash = nullptr;
    Animator* anim = Make("Flash", flash);
    scene.Tick(0.02f);
    anim->SetTrigger("TriOpen");
    scene.Tick(0.02f);
    EXPECT_TRUE(anim->IsInState("Rise"));
    EXPECT_FALSE(anim->IsInState("BGEffectBonusRoadShow"));
    // Rise has had 0.02 s, so this frame takes it to 0.12 s, past its 0.1 s end. Cover has no
    // duration and must be crossed in the same frame, not cost one of its own.
    scene.Tick(0.1f); // Rise ends, Cover lasts no time, the show state holds
    EXPECT_TRUE(anim->IsInState("BGEffectBonusRoadShow"));
    EXPECT_NEAR(flash->transform().localEulerAngles().x, 25.0f, 1e-3f); // Rise's last pose stays
    // A state with neither a duration nor a "next" has nowhere to go, so another second must
    // change nothing.
    Run(1.0f);
    EXPECT_TRUE(anim->IsInState("BGEffectBonusRoadShow"));
    EXPECT_EQ(anim->currentState(), "BGEffectBonusRoadShow");
    // Play reports an unknown state by returning false, while a known one takes effect at once,
    // with no frame needed before IsInState sees it.
    EXPECT_FALSE(anim->Play("NoSuchState"));
    EXPECT_TRUE(anim->Play("Idle"));
    EXPECT_TRUE(anim->IsInState("Idle"));
}

// One row of clock settings with the number of "UpdateValueCount" events they should give. The
// Count state fires at 0.5 s of each 1 s cycle, so the count is how many half-second marks the
// animator's own time has passed.
struct TimeCase {
    const char* what;
    float timeScale;
    bool unscaled;
    float speed;
    std::size_t counts; // events after 3.2 s of frames
};

TEST_F(AnimatorTest, TimeScaleSpeedAndUnscaledTime) {
    const TimeCase cases[] = {
        {"normal", 1, false, 1, 3},
        {"paused game freezes it", 0, false, 1, 0},
        {"unscaled runs while paused", 0, true, 1, 3},
        {"double speed", 1, false, 2, 6},
        {"half time scale", 0.5f, false, 1, 2},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* number = nullptr;
        Animator* anim = Make("Count", number);
        anim->unscaledTime = c.unscaled;
        anim->speed = c.speed;
        scene.SetTimeScale(c.timeScale);
        // Animator time reaches 3.2 s at normal speed (events at 0.5, 1.5, 2.5), 6.4 s at double
        // speed (six events) and 1.6 s at half scale (two). No total falls on an event mark, so
        // float error in the frame sum cannot change a count.
        Run(3.2f);
        EXPECT_EQ(listener->calls.size(), c.counts);
        // Removes this row's object so that only one animator runs per row. The next Make brings a
        // new Listener with an empty log.
        scene.DestroyImmediate(number);
        scene.SetTimeScale(1);
    }
}

TEST_F(AnimatorTest, LongFrameFiresEachLoopOnceAndMissingControllerIsHarmless) {
    GameObject* number = nullptr;
    Animator* anim = Make("Count", number);
    // A frame of no length enters the Tick state without using any time, so the step below starts
    // from exactly 0.
    scene.Tick(0.0f);
    // The step passes 0.5, 1.5, 2.5 and 3.5, one event for each cycle begun, and three full cycles
    // come off the time: 3.7 - 3 = 0.7.
    anim->Step(3.7f); // one stalled frame over three and a bit cycles
    EXPECT_EQ(listener->calls.size(), 4u);
    EXPECT_NEAR(anim->stateTime(), 0.7f, 1e-4f);

    GameObject* other = nullptr;
    // No controller of this name is in the library, so the animator has no state to enter; a
    // trigger and a frame must still pass without trouble.
    Animator* orphan = Make("NotLoaded", other);
    orphan->SetTrigger("TriOpen");
    scene.Tick(0.1f);
    EXPECT_EQ(orphan->currentState(), "");
    EXPECT_FALSE(orphan->IsInState(""));
}

struct BadCase {
    const char* json;
    const char* error;
};

TEST(AnimatorLibraryTest, ErrorsNameFileAndPath) {
    // Each text holds one fault, and the path in the message counts array entries from 0, so
    // /states/1 is the second state. A looping state with no "duration" is refused because its
    // length counts as 0, and a misspelt "form" is an error, not a silently ignored key.
    const BadCase cases[] = {
        {R"({"controllers": 3})", "ui.json: /controllers: expected an array, got a number"},
        {R"({"controllers": [{"name": "A", "default": "X", "states": [{"name": "S"}]}]})",
         "ui.json: /controllers/0/default: no state \"X\" in controller \"A\""},
        {R"({"controllers": [{"name": "A", "default": "S", "states": [{"name": "S", "next": "Q"}]}]})",
         "ui.json: /controllers/0/states/0/next: no state \"Q\" in controller \"A\""},
        {R"({"controllers": [{"name": "A", "default": "S", "states": [{"name": "S"}, {"name": "S"}]}]})",
         "ui.json: /controllers/0/states/1/name: state \"S\" is already defined at /controllers/0/states/0"},
        {R"({"controllers": [{"name": "A", "default": "S", "states": [{"name": "S", "loop": true}]}]})",
         "ui.json: /controllers/0/states/0/loop: a looping state lasts more than 0 seconds"},
        {R"({"controllers": [{"name": "A", "default": "S", "states": [{"name": "S", "duration": 1,
           "tracks": [{"keys": [{"t": 0.5, "alpha": 1}, {"t": 0.5, "alpha": 0}]}]}]}]})",
         "ui.json: /controllers/0/states/0/tracks/0/keys/1/t: key times must ascend"},
        {R"({"controllers": [{"name": "A", "default": "S", "states": [{"name": "S", "duration": 1,
           "events": [{"t": 2, "routine": "R"}]}]}]})",
         "ui.json: /controllers/0/states/0/events/0/t: time is outside the state (0 to its duration)"},
        {R"({"controllers": [{"name": "A", "default": "S", "states": [{"name": "S"}],
           "transitions": [{"trigger": "TriOpen", "to": "S", "form": "S"}]}]})",
         "ui.json: /controllers/0/transitions/0/form: unknown key \"form\" (expected \"trigger\", \"from\", "
         "\"to\")"},
        {R"({"controllers": [{"name": "A", "default": "S", "states": [{"name": "S", "duration": -1}]}]})",
         "ui.json: /controllers/0/states/0/duration: a duration is not negative"},
        {R"({"controllers": [{"name": "A", "default": "S", "states": [{"name": "S"}]},
                             {"name": "A", "default": "S", "states": [{"name": "S"}]}]})",
         "ui.json: /controllers/1/name: controller \"A\" is already defined at /controllers/0"},
        {"{", "ui.json: 1:2: "},
    };
    for (const BadCase& c : cases) {
        AnimatorLibrary::ControllerList out;
        std::string error;
        EXPECT_FALSE(AnimatorLibrary::Parse(c.json, "ui.json", out, error)) << c.json;
        // rfind with position 0 matches only at the start, so this is a prefix test. The last row
        // needs it: after "1:2: " comes the JSON parser's own wording, which is not pinned down
        // here.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_TRUE(out.empty());
    }
}

} // namespace
} // namespace zarnivo
