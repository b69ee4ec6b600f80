/*
 * Checks a clip player on a small rig of named objects. The clips are parsed from text into the
 * static ClipLibrary, and each player names the ones it may use. Play stops the other clips,
 * rewinds the chosen one and poses the rig at once; scene.Tick then moves the clip's time on and
 * poses it again. Whatever the clip does not animate returns to the rest pose the rig had before
 * any clip played. Expected values come from straight interpolation between two keys.
 */
#include "engine/animation/Animation.h"

#include "engine/Scene.h"
#include "engine/animation/ClipLibrary.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace zarnivo {
namespace {

// "swing" loops a leg; it also names a tail the rig does not have. "jump" plays once,
// lifting the head and squashing the body with a single key.
constexpr const char* kClips = R"({"clips": [
  {"name": "swing", "length": 1, "loop": true, "tracks": [
    {"part": "LegL", "keys": [{"t": 0, "rot": [0, 0, 0]}, {"t": 0.5, "rot": [40, 0, 0]}, {"t": 1, "rot": [0, 0, 0]}]},
    {"part": "Tail", "keys": [{"t": 0, "rot": [0, 90, 0]}]}]},
  {"name": "jump", "length": 0.5, "tracks": [
    {"part": "Head", "keys": [{"t": 0, "pos": [0, 1, 0]}, {"t": 0.5, "pos": [0, 2, 0]}]},
    {"part": "Body", "keys": [{"t": 0.25, "scale": [1, 0.5, 1]}]}]}
]})";

constexpr float kEps = 1e-4f;

void ExpectVec(const glm::vec3& got, const glm::vec3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kEps) << what;
    EXPECT_NEAR(got.y, want.y, kEps) << what;
    EXPECT_NEAR(got.z, want.z, kEps) << what;
}

// The rig is Hero over Body, with LegL and Head under Body. Clip tracks find these parts by object
// name, so renaming one here would leave its track without a target.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The library is static and outlives each test, so it is emptied here and again in
        // TearDown to keep clips from leaking between tests.
        ClipLibrary::Clear();
        ClipLibrary::ClipList list;
        std::string error;
        ASSERT_TRUE(ClipLibrary::Parse(kClips, "clips.json", list, error)) << error;
        for (auto& clip : list) ClipLibrary::Add(clip);
        root = scene.CreateObject("Hero");
        body = scene.CreateObject("Body", root);
        legL = scene.CreateObject("LegL", body);
        head = scene.CreateObject("Head", body);
        // These values are the rest pose that later tests expect back: the leg at (0.3, -0.5, 0)
        // turned 5 degrees about z, and the head at height 1.6. They must be set before a clip
        // plays.
        legL->transform().SetLocalPosition({0.3f, -0.5f, 0});
        legL->transform().SetLocalEulerAngles({0, 0, 5});
        head->transform().SetLocalPosition({0, 1.6f, 0});
        anim = AddPlayer(*root);
    }
    void TearDown() override { ClipLibrary::Clear(); }

    // Builds the component on its own and fills it in before attaching it. On an active object
    // attaching wakes the player, which reads playAutomatically and defaultClip at that point, so
    // setting them afterwards would be too late.
    static Animation* AddPlayer(GameObject& g, bool playAutomatically = false,
                                const std::string& defaultClip = "") {
        auto a = std::make_unique<Animation>();
        a->clips = {"swing", "jump"};
        a->playAutomatically = playAutomatically;
        a->defaultClip = defaultClip;
        // Ownership passes to the object, and the pointer returned is only borrowed. The cast is
        // sound because the component was created as an Animation just above.
        return static_cast<Animation*>(g.AttachComponent(std::move(a)));
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }

    Scene scene;
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* legL = nullptr;
    GameObject* head = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, TimeAdvancesByScaledFrameTimeTimesSpeed) {
    struct Case {
        const char* clip;
        float speed;
        float timeScale;
        int frames;
        float dt;
        float time; // the state's time afterwards
        bool playing;
        bool finished;
        float value; // LegL's x angle for "swing", Head's y for "jump"
    };
    // At 0.25 s the leg is halfway from 0 to 40 degrees, hence 20. A loop at 1.25 s shows the pose
    // of 0.25 s, and at -0.25 s that of 0.75 s, also 20. The jump at 0.25 s is halfway from 1 to
    // 2, hence 1.5.
    const Case cases[] = {
        {"swing", 1, 1, 5, 0.25f, 1.25f, true, false, 20},   // a loop wraps and keeps counting
        {"swing", -1, 1, 1, 0.25f, -0.25f, true, false, 20}, // backwards wraps to the end
        {"jump", 1, 1, 1, 0.25f, 0.25f, true, false, 1.5f},
        {"jump", 1, 1, 3, 0.25f, 0.5f, false, true, 2},      // once: stops on its last pose
        {"jump", 2, 1, 1, 0.125f, 0.25f, true, false, 1.5f}, // speed 2 halves the duration
        {"jump", 2, 1, 2, 0.125f, 0.5f, false, true, 2},
        {"jump", 1, 0, 3, 0.25f, 0, true, false, 1}, // time scale 0 freezes the clip
        {"jump", 1, 0.5f, 2, 0.25f, 0.25f, true, false, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " speed " + std::to_string(c.speed) + " scale " +
                     std::to_string(c.timeScale) + " frames " + std::to_string(c.frames));
        scene.SetTimeScale(c.timeScale);
        AnimationState* s = anim->state(c.clip);
        ASSERT_NE(s, nullptr);
        // One player serves all the rows and a state keeps its speed, so each row sets its own.
        // Play then puts the time back to zero.
        s->speed = c.speed;
        ASSERT_TRUE(anim->Play(c.clip));
        Frames(c.frames, c.dt);
        EXPECT_NEAR(s->time, c.time, kEps);
        EXPECT_EQ(anim->IsPlaying(c.clip), c.playing);
        EXPECT_EQ(anim->isPlaying(), c.playing);
        EXPECT_EQ(s->finished(), c.finished);
        // The two clips move different parts, so the value is read from the one that the row's
        // clip animates.
        const float value = std::string(c.clip) == "swing" ? legL->transform().localEulerAngles().x
                                                           : head->transform().localPosition().y;
        EXPECT_NEAR(value, c.value, kEps);
        // A finished clip holds its pose through later frames.
        if (c.finished) {
            Frames(2, c.dt);
            EXPECT_NEAR(head->transform().localPosition().y, c.value, kEps);
            EXPECT_NEAR(s->time, c.time, kEps);
        }
    }
}

TEST_F(AnimationTest, PlayStopsTheOthersAndRestartsFromZero) {
    ASSERT_TRUE(anim->Play("swing"));
    Frames(1, 0.25f);
    ASSERT_TRUE(anim->Play("jump"));
    EXPECT_FALSE(anim->IsPlaying("swing"));
    EXPECT_TRUE(anim->IsPlaying("jump"));
    EXPECT_EQ(anim->current(), anim->state("jump"));
    EXPECT_NEAR(head->transform().localPosition().y, 1, kEps) << "Play shows the first pose at once";

    Frames(1, 0.25f);
    ASSERT_TRUE(anim->Play("jump")); // already playing: starts over
    EXPECT_NEAR(anim->state("jump")->time, 0, kEps);
    EXPECT_NEAR(head->transform().localPosition().y, 1, kEps);
    EXPECT_NEAR(anim->state("swing")->time, 0.25f, kEps) << "a stopped clip keeps its time";

    EXPECT_FALSE(anim->Play("fly")) << "a clip the player lacks";
    EXPECT_EQ(anim->state("fly"), nullptr);
    // The refused request did not stop the clip that was playing.
    EXPECT_TRUE(anim->IsPlaying("jump"));

    Frames(1, 0.125f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->current(), nullptr);
    Frames(1, 0.125f);
    // The jump had run 0.125 of its 0.5 s when it was stopped, so the head is a quarter of the way
    // from 1 to 2. The frame after Stop neither moves it on nor returns it to rest.
    EXPECT_NEAR(head->transform().localPosition().y, 1.25f, kEps) << "Stop leaves the pose";
}

TEST_F(AnimationTest, UntouchedChannelsAndPartsTakeTheRestPose) {
    ASSERT_TRUE(anim->Play("jump"));
    Frames(2, 0.25f); // finished: head up, body squashed
    ExpectVec(head->transform().localPosition(), {0, 2, 0}, "jump moves the head");
    // The only key sits at 0.25 s, but its value also applies at the clip's end, with no second
    // key to interpolate towards.
    ExpectVec(body->transform().localScale(), {1, 0.5f, 1}, "a single key holds all clip long");
    ExpectVec(legL->transform().localEulerAngles(), {0, 0, 5}, "jump leaves the leg at rest");

    ASSERT_TRUE(anim->Play("swing"));
    Frames(1, 0.25f);
    // The rotation track sets all three angles, so the leg's resting 5 degrees about z give way to
    // 0 while swing plays.
    ExpectVec(legL->transform().localEulerAngles(), {20, 0, 0}, "swing turns the leg");
    ExpectVec(legL->transform().localPosition(), {0.3f, -0.5f, 0}, "the leg's position is not animated");
    ExpectVec(head->transform().localPosition(), {0, 1.6f, 0}, "the head goes back to rest");
    ExpectVec(body->transform().localScale(), {1, 1, 1}, "the body goes back to rest");
}

TEST_F(AnimationTest, TimeSetByHand) {
    ASSERT_TRUE(anim->Play("swing"));
    AnimationState* s = anim->state("swing");
    // Writing the time does not move the rig by itself; Sample applies it without waiting for a
    // frame. At 0.75 s the leg is halfway back from 40 to 0.
    s->time = 0.75f;
    anim->Sample();
    EXPECT_NEAR(legL->transform().localEulerAngles().x, 20, kEps);
    // Two and a half lengths of a one-second clip are 2.5 s. The time keeps the whole loops, while
    // the pose is that of 0.5 s, the peak of 40 degrees.
    s->SetNormalizedTime(2.5f);
    EXPECT_NEAR(s->time, 2.5f, kEps);
    anim->Sample();
    EXPECT_NEAR(legL->transform().localEulerAngles().x, 40, kEps);

    ASSERT_TRUE(anim->Play("jump"));
    AnimationState* j = anim->state("jump");
    EXPECT_NEAR(j->length(), 0.5f, kEps);
    j->time = 0.4f;
    EXPECT_NEAR(j->normalizedTime(), 0.8f, kEps);
    // 0.4 + 0.25 would be 0.65 s, but a clip that plays once stops at its length of 0.5, so the
    // normalized time reads exactly 1.
    Frames(1, 0.25f); // runs past its end
    EXPECT_TRUE(j->finished());
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(j->normalizedTime(), 1, kEps);

    // A once clip switched to looping by hand keeps going past its end.
    j->wrapMode = WrapMode::Loop;
    // Play is needed because the clip had already finished; changing the wrap mode alone does not
    // start it again.
    ASSERT_TRUE(anim->Play("jump"));
    Frames(3, 0.25f);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FALSE(j->finished());
    EXPECT_NEAR(head->transform().localPosition().y, 1.5f, kEps); // 0.75 s wraps to 0.25
}

TEST_F(AnimationTest, AMissingPartIsSkippedUntilItAppears) {
    ASSERT_TRUE(anim->Play("swing"));
    // The Tail track has no object to move yet, and the leg's track works regardless.
    Frames(1, 0.25f);
    EXPECT_NEAR(legL->transform().localEulerAngles().x, 20, kEps);

    GameObject* tail = scene.CreateObject("Tail", body);
    // Parts are looked up again here, and the first pose is applied at once, so the tail turns
    // without a frame passing.
    ASSERT_TRUE(anim->Play("swing"));
    ExpectVec(tail->transform().localEulerAngles(), {0, 90, 0}, "found at the next Play");
}

TEST_F(AnimationTest, ACopyAnimatesItsOwnRigFromTheOriginalRest) {
    ASSERT_TRUE(anim->Play("swing"));
    Frames(1, 0.25f); // the original's leg is at 20°
    // Copied in the middle of the swing on purpose. If the copy took its present pose as the rest,
    // its leg would later settle at 20 degrees instead of 5 about z.
    GameObject* copy = scene.Instantiate(*root);
    auto* copyAnim = copy->GetComponent<Animation>();
    ASSERT_NE(copyAnim, nullptr);
    // The leg lies two levels below the copy's root, so the search has to go deeper than direct
    // children.
    GameObject* copyLeg = GetChildObject(copy, "LegL");
    GameObject* copyHead = GetChildObject(copy, "Head");
    ASSERT_NE(copyLeg, nullptr);
    EXPECT_TRUE(copyAnim->IsPlaying("swing")) << "the copy carries on where the original was";

    ASSERT_TRUE(copyAnim->Play("jump"));
    ExpectVec(copyLeg->transform().localEulerAngles(), {0, 0, 5}, "the copy's leg goes to the true rest");
    EXPECT_NEAR(copyHead->transform().localPosition().y, 1, kEps);
    EXPECT_NEAR(head->transform().localPosition().y, 1.6f, kEps) << "the original's head is not touched";
    EXPECT_NEAR(legL->transform().localEulerAngles().x, 20, kEps);

    // One tick drives both players independently: the original's swing reaches 0.5 s and 40
    // degrees, while the copy's jump reaches 0.25 s and a height of 1.5.
    Frames(1, 0.25f);
    EXPECT_NEAR(legL->transform().localEulerAngles().x, 40, kEps);
    EXPECT_NEAR(copyHead->transform().localPosition().y, 1.5f, kEps);
}

TEST_F(AnimationTest, DefaultClipPlaysWhenThePlayerWakes) {
    struct Case {
        bool playAutomatically;
        const char* defaultClip;
        bool playing;
    };
    // Only the first row plays. The others lack the switch, the clip name, or a clip of that name
    // among the player's own, and waking copes with each by staying still.
    const Case cases[] = {
        {true, "swing", true}, {false, "swing", false}, {true, "", false}, {true, "fly", false}};
    for (const Case& c : cases) {
        GameObject* rig = scene.CreateObject("Rig");
        scene.CreateObject("LegL", rig);
        // The rig is already active, so the player wakes inside this call and the result can be
        // checked without a tick.
        Animation* a = AddPlayer(*rig, c.playAutomatically, c.defaultClip);
        EXPECT_EQ(a->IsPlaying("swing"), c.playing) << c.playAutomatically << " " << c.defaultClip;
        // Removed at once, so each row starts with no rig left over from the one before.
        scene.DestroyImmediate(rig);
    }
}

} // namespace
} // namespace zarnivo
