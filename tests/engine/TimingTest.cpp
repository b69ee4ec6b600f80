/*
 * Checks everything in the engine that depends on time, along with the random source. FrameClock
 * is driven directly with chosen frame lengths, while delayed calls and coroutines run through
 * scene.Tick. Calls and task steps are logged with the frame number they ran in, so the tests
 * compare both order and timing. Delays count scaled time, which means a time scale of zero holds
 * them back while frames go on being counted.
 */
#include "engine/Random.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

TEST(FrameClockTest, StepsScaleAndCap) {
    struct Case {
        float scale;
        std::vector<float> frames;
        int steps;       // physics steps over all frames
        double scaled;   // scaled time at the end
        double unscaled; // real time at the end
    };
    // Scaled time divided by 0.02 s and rounded down gives the steps. The stall passes on only a
    // third of a second, and 0.3333 / 0.02 = 16.67 gives 16, while real time still counts the full
    // 5 s.
    const Case cases[] = {
        {1.0f, {0.02f}, 1, 0.02, 0.02},
        {1.0f, {1.0f / 60, 1.0f / 60, 1.0f / 60}, 2, 0.05, 0.05}, // 50 ms owes two steps
        {1.0f, {5.0f}, 16, 1.0 / 3, 5.0},                         // a stall is capped
        {0.0f, {0.1f, 0.1f}, 0, 0.0, 0.2},                        // paused: real time runs on
        {0.5f, {0.04f, 0.04f}, 2, 0.04, 0.08},
    };
    for (const Case& c : cases) {
        FrameClock clock;
        clock.SetTimeScale(c.scale);
        int steps = 0;
        for (float dt : c.frames) {
            const int n = clock.Advance(dt).fixedSteps;
            // Advance returns the steps that have fallen due, and the loop books them as run
            // before the next frame is advanced.
            clock.time().fixedStepCount += n;
            steps += n;
        }
        EXPECT_EQ(steps, c.steps) << "scale " << c.scale;
        EXPECT_NEAR(clock.time().time, c.scaled, 1e-6);
        EXPECT_NEAR(clock.time().unscaledTime, c.unscaled, 1e-6);
        // Paused frames count too, as the row with scale 0 shows.
        EXPECT_EQ(clock.time().frameCount, static_cast<std::int64_t>(c.frames.size()));
    }
}

TEST(FrameClockTest, ThousandsOfFramesDoNotDrift) {
    FrameClock clock;
    std::int64_t steps = 0;
    for (int i = 0; i < 60 * 600; ++i) {
        const int n = clock.Advance(1.0f / 60).fixedSteps;
        clock.time().fixedStepCount += n;
        steps += n;
    }
    // 36000 frames of 1/60 s make 600 s. The comparison is exact, so a single step lost or gained
    // to rounding fails it.
    EXPECT_EQ(steps, 50 * 600); // ten minutes of 0.02 s steps
}

std::vector<std::string> gCalls;

class Timed : public Component {
    ZARNIVO_COMPONENT(Timed)
public:
    static void describe(Fields<Timed>& f) {
        f.routine("Tick", &Timed::Tick);
        f.routine("CancelSelf", &Timed::CancelSelf);
        f.routine("Chain", &Timed::Chain);
        f.routine("Other", &Timed::Other);
    }
    void Tick() { gCalls.push_back("Tick@" + std::to_string(time().frameCount)); }
    // Cancels its own repetition while it is running, and also a call that may be waiting in the
    // same pass.
    void CancelSelf() {
        gCalls.push_back("CancelSelf");
        CancelInvoke("CancelSelf");
        CancelInvoke("Other");
    }
    void Chain() {
        gCalls.push_back("Chain");
        Invoke("Other", 0.0f); // scheduled from inside: runs in a later pass
    }
    void Other() { gCalls.push_back("Other@" + std::to_string(time().frameCount)); }
};

class InvokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        timed = scene.CreateObject("t")->AddComponent<Timed>();
    }
    // Frames are 0.1 s by default, so frame n ends at n tenths of a second while the time scale is
    // 1.
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) scene.Tick(dt);
    }
    Scene scene;
    Timed* timed = nullptr;
};

TEST_F(InvokeTest, OnceAfterTheDelay) {
    timed->Invoke("Tick", 0.25f);
    EXPECT_TRUE(timed->IsInvoking("Tick"));
    Run(5);
    // Frames end at 0.1, 0.2 and 0.3 s, and the third is the first to reach 0.25.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Tick@3"}));
    EXPECT_FALSE(timed->IsInvoking());
}

TEST_F(InvokeTest, RepeatingCatchesUpAndCancelsByName) {
    timed->InvokeRepeating("Tick", 0.1f, 0.05f);
    timed->Invoke("Other", 10.0f);
    Run(2); // due at 0.1, 0.15, 0.2
    // Frame 2 covers both 0.15 and 0.2 s, so the call runs twice in it.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Tick@1", "Tick@2", "Tick@2"}));
    timed->CancelInvoke("Tick");
    EXPECT_FALSE(timed->IsInvoking("Tick"));
    EXPECT_TRUE(timed->IsInvoking("Other"));
    timed->CancelInvoke();
    EXPECT_FALSE(timed->IsInvoking());
}

// A rate of zero or below used to make the call due again at once, forever, inside one frame.
TEST_F(InvokeTest, RepeatingWithoutARateRunsOnceAFrame) {
    // The tiny positive rate matters as much as the other two: taken literally, it would owe a
    // hundred million calls in one frame of 0.1 s.
    for (float rate : {0.0f, -1.0f, 1e-9f}) {
        SCOPED_TRACE(rate);
        gCalls.clear();
        timed->InvokeRepeating("Tick", 0.1f, rate);
        std::vector<std::string> expected;
        // The same scene serves all three rates and its frame count keeps rising, so the expected
        // names start from the present count.
        for (int i = 1; i <= 4; ++i) expected.push_back("Tick@" + std::to_string(scene.time().frameCount + i));
        Run(4);
        EXPECT_EQ(gCalls, expected);
        scene.SetTimeScale(0.0f);
        Run(2);
        EXPECT_EQ(gCalls.size(), 4u) << "paused time runs no call";
        scene.SetTimeScale(1.0f);
        timed->CancelInvoke();
    }
}

TEST_F(InvokeTest, SameNameTwiceRunsTwice) {
    timed->Invoke("Tick", 0.1f);
    timed->Invoke("Tick", 0.1f);
    Run(1);
    // Calls are not merged by name; each request stands for itself.
    EXPECT_EQ(gCalls.size(), 2u);
}

TEST_F(InvokeTest, CancelAndScheduleFromInsideACall) {
    timed->InvokeRepeating("CancelSelf", 0.1f, 0.1f);
    timed->Invoke("Other", 0.1f); // due in the same pass, cancelled before its turn
    timed->Invoke("Chain", 0.2f);
    Run(4);
    // Frame 1 runs CancelSelf, which removes its own repeat and the waiting Other. Frame 2 runs
    // Chain, and the Other it schedules with no delay comes in frame 3.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"CancelSelf", "Chain", "Other@3"}));
}

TEST_F(InvokeTest, TimeScaleZeroFreezesCalls) {
    timed->Invoke("Tick", 0.2f);
    scene.SetTimeScale(0.0f);
    Run(10);
    EXPECT_TRUE(gCalls.empty());
    scene.SetTimeScale(1.0f);
    // The ten paused frames used up none of the delay, so the full 0.2 s is still needed.
    Run(2);
    EXPECT_EQ(gCalls.size(), 1u);
}

TEST_F(InvokeTest, UnknownRoutineAndDestroyedOwnerScheduleNothing) {
    // An unknown name is ignored and leaves nothing pending.
    timed->Invoke("NoSuchRoutine", 0.0f);
    EXPECT_FALSE(timed->IsInvoking());
    timed->Invoke("Tick", 0.3f);
    scene.Destroy(&timed->gameObject());
    Run(5);
    EXPECT_TRUE(gCalls.empty());
    // The call would have been due in frame 3, but it goes with its owner and leaves no entry
    // behind.
    EXPECT_EQ(scene.invokes().PendingCount(), 0u);
}

class Worker : public Component {
    ZARNIVO_COMPONENT(Worker)
public:
    std::vector<std::string> log;
    bool flag = false;

    // Passes through each kind of wait in turn, ending with a wait on another task.
    Task Blink() {
        log.push_back("begin@" + std::to_string(time().frameCount));
        co_await NextFrame{};
        log.push_back("next@" + std::to_string(time().frameCount));
        co_await WaitForSeconds{0.3f};
        log.push_back("waited@" + std::to_string(time().frameCount));
        // The condition captures this, so it reads the flag afresh whenever it is tested and needs
        // the component to be alive for as long as the task waits.
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("flag@" + std::to_string(time().frameCount));
        // Blink stays suspended until Inner has finished, so "end" cannot come before "inner
        // done".
        co_await Inner();
        log.push_back("end");
    }
    Task Inner() {
        log.push_back("inner");
        co_await WaitForSeconds{0.1f};
        log.push_back("inner done");
    }
    Task Forever() {
        for (;;) {
            log.push_back("loop");
            co_await NextFrame{};
        }
    }
};

TEST(TaskTest, WaitsResumeInOrder) {
    Scene scene;
    auto* w = scene.CreateObject("w")->AddComponent<Worker>();
    EXPECT_NE(w->StartCoroutine(w->Blink()), 0);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin@0"})); // runs at once to its first wait
    for (int i = 0; i < 5; ++i) scene.Tick(0.1f);
    w->flag = true;
    for (int i = 0; i < 4; ++i) scene.Tick(0.1f);
    // The wait of 0.3 s starts at 0.1 s and ends in frame 4. The flag is set after frame 5, so
    // frame 6 sees it, and Inner's 0.1 s ends in frame 7.
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin@0", "next@1", "waited@4", "flag@6", "inner",
                                                "inner done", "end"}));
    EXPECT_EQ(scene.RunningTaskCount(), 0u);
}

TEST(TaskTest, EndsWhenTheOwnerIsSwitchedOffOrDestroyed) {
    Scene scene;
    GameObject* g = scene.CreateObject("w");
    auto* w = g->AddComponent<Worker>();
    w->StartCoroutine(w->Forever());
    scene.Tick(0.02f);
    // One entry comes from the start itself and one from the frame.
    EXPECT_EQ(w->log.size(), 2u);
    w->SetEnabled(false); // a switched-off component keeps its tasks...
    scene.Tick(0.02f);
    EXPECT_EQ(w->log.size(), 3u);
    g->SetActive(false); // ...its switched-off object does not
    scene.Tick(0.02f);
    EXPECT_EQ(scene.RunningTaskCount(), 0u);
    EXPECT_EQ(w->log.size(), 3u);
    EXPECT_EQ(w->StartCoroutine(w->Forever()), 0) << "an inactive object starts no task";
    g->SetActive(true);
    EXPECT_NE(w->StartCoroutine(w->Forever()), 0);
    scene.Destroy(g);
    scene.Tick(0.02f);
    scene.Tick(0.02f);
    // Destroying the object ends its task, although Forever never returns by itself.
    EXPECT_EQ(scene.RunningTaskCount(), 0u);
}

TEST(RandomTest, RulesOfTheGame) {
    Random a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        const int r = a.Range(3, 7);
        ASSERT_GE(r, 3);
        ASSERT_LT(r, 7); // upper bound excluded
        sawLow |= r == 3;
        sawHigh |= r == 6;
        EXPECT_EQ(r, b.Range(3, 7)); // same seed, same draws
        const float f = a.Range(glm::vec2(1.5f, 2.5f));
        // The result is dropped. The draw only keeps b level with a, so that the next pair of
        // integers can be compared.
        b.Range(glm::vec2(1.5f, 2.5f));
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(a.Range(5, 5), 5);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += a.Chance(30) ? 1 : 0;
    // Thirty percent of 10000 is 3000 with a standard deviation of about 46, so the margin is over
    // five deviations wide.
    EXPECT_NEAR(hits, 3000, 250);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(a.Chance(0));
        EXPECT_TRUE(a.Chance(100));
    }
}

} // namespace
} // namespace zarnivo
