/*
 * Checks the label of a loading text by running the scene clock forward in small frames and
 * reading the text at chosen times. The fixture links a Text to the component, and CallStart
 * begins the chain of steps, so each test calls it before running the clock. Modules is state
 * shared between tests, so it is reset on both sides of each one.
 */
#include "ui/TextLoading.h"

#include "core/Modules.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

class TextLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules.reset();
        GameObject* g = scene.CreateObject("TextLoading");
        label = g->AddComponent<Text>();
        loading = g->AddComponent<TextLoading>();
        loading->textLoading = label;
    }
    void TearDown() override { Modules.reset(); }
    // Runs on to scaled time `t` in frames of 0.05 s.
    void RunTo(double t) {
        while (scene.time().time < t - 1e-6) scene.Tick(0.05f);
    }

    Scene scene;
    Text* label = nullptr;
    TextLoading* loading = nullptr;
};

TEST_F(TextLoadingTest, OneTwoThreeThenNoDotsOneStepASecond) {
    const struct {
        int language;
        const char* word;
    } languages[] = {{0, "Loading"}, {1, "Загрузка"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.word);
        Modules.indexLanguage = l.language;
        // The clock runs on from one language to the next, so each pass measures its times from
        // its own start.
        const double start = scene.time().time;
        loading->CallStart();
        const std::string w = l.word;
        const std::string expected[] = {w + ".", w + "..", w + "...", w, w + "."};
        RunTo(start + 0.2);
        EXPECT_NE(label->text, expected[0]) << "the first step comes after a quarter second";
        for (int step = 0; step < 5; ++step) {
            RunTo(start + 0.25 + step);
            EXPECT_EQ(label->text, expected[step]) << step;
            // Step 0 appears at 0.25 and is read again at 1.15, shortly before step 1 is due at
            // 1.25.
            RunTo(start + 0.25 + step + 0.9);
            EXPECT_EQ(label->text, expected[step]) << "holds for the second " << step;
        }
    }
}

TEST_F(TextLoadingTest, CallingStartAgainRestartsOneChainOfSteps) {
    loading->CallStart();
    RunTo(2.5); // "Loading.." by now
    loading->CallStart();
    EXPECT_EQ(loading->numDots, 0);
    RunTo(2.75);
    EXPECT_EQ(label->text, "Loading.");
    RunTo(3.70);
    EXPECT_EQ(label->text, "Loading.") << "the old chain's step at 3.25 was cancelled";
    RunTo(3.75);
    EXPECT_EQ(label->text, "Loading..");
}

} // namespace
} // namespace zarnivo
