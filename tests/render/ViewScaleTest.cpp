/*
 * Drives ViewScale with made-up view and frame times in seconds and watches its share of the full
 * size, so no rendering or real clock is involved. The share depends on the frames fed before, so
 * the order of the calls matters.
 */
#include "render/ViewScale.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

// Feeds the same frame n times.
void Frames(ViewScale& scale, int n, double view, double frame) {
    for (int i = 0; i < n; ++i) scale.Frame(view, frame);
}

TEST(ViewScale, ShrinksWhileFramesRunLateAndGrowsBackWhenThereIsRoom) {
    struct Case {
        const char* what;
        double view, frame;
        bool shrinks;
    };
    const Case cases[] = {
        {"a view over its budget", ViewScale::kViewBudget * 2, 1.0 / 60, true},
        {"frames missing the game's rate", 0.0, 1.0 / 40, true},
        {"a view within its budget", ViewScale::kViewBudget * 0.9, 1.0 / 60, false},
        {"an unknown view cost at the game's rate", 0.0, 1.0 / 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scale for each case, since late frames from an earlier one would carry over.
        ViewScale scale;
        Frames(scale, 5, c.view, c.frame);
        if (c.shrinks)
            EXPECT_LT(scale.share(), 0.9f);
        else
            EXPECT_EQ(scale.share(), 1.0f);
    }
}

TEST(ViewScale, NeverShrinksBelowItsLeastAndClimbsBackAStepAtATime) {
    ViewScale scale;
    Frames(scale, 200, 0.05, 0.06);
    EXPECT_EQ(scale.share(), ViewScale::kLowest);
    // Ample room: one step up after a run of calm frames, not all the way at once.
    int calm = 0;
    // Counts the calm frames until the share first leaves its floor; the limit of 1000 keeps a
    // scale that never grows from looping for ever.
    for (; scale.share() == ViewScale::kLowest && calm < 1000; ++calm) scale.Frame(0.001, 1.0 / 60);
    EXPECT_GE(calm, ViewScale::kCalmFrames);
    EXPECT_LT(calm, ViewScale::kCalmFrames * 2);
    EXPECT_NEAR(scale.share(), ViewScale::kLowest + ViewScale::kStep, 1e-6f);
    Frames(scale, ViewScale::kCalmFrames * 20, 0.001, 1.0 / 60);
    EXPECT_EQ(scale.share(), 1.0f);
    // One late frame in a calm run starts the count again.
    scale = ViewScale();
    scale.Frame(0.05, 0.06);
    const float shrunk = scale.share();
    Frames(scale, ViewScale::kCalmFrames - 1, 0.001, 1.0 / 60);
    scale.Frame(0.0, 1.0 / 30);
    const float later = scale.share();
    EXPECT_LT(later, shrunk);
    // The two calm runs together exceed kCalmFrames, so the share would have grown here if the
    // late frame between them had not restarted the count.
    Frames(scale, ViewScale::kCalmFrames - 1, 0.001, 1.0 / 60);
    EXPECT_EQ(scale.share(), later);
}

} // namespace
} // namespace zarnivo
