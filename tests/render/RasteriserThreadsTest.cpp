/*
 * Checks that SetRasteriserThreads keeps a thread count already in the environment and otherwise
 * sets one from the cores this process may use.
 */
#include "render/RasteriserThreads.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sched.h>
#include <string>

namespace zarnivo {
namespace {

// The software renderer's thread count is only a default: a player's own setting stays.
TEST(RasteriserThreads, SetsFourACoreUnlessThePlayerChoseACount) {
    const char* before = std::getenv("LP_NUM_THREADS");
    // Copied because the calls below change the variable, after which the pointer from getenv may
    // no longer hold the old text.
    const std::string kept = before ? before : "";

    setenv("LP_NUM_THREADS", "3", 1);
    SetRasteriserThreads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");

    unsetenv("LP_NUM_THREADS");
    SetRasteriserThreads();
    cpu_set_t cores;
    ASSERT_EQ(sched_getaffinity(0, sizeof cores, &cores), 0);
    const char* set = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(set, nullptr);
    const int threads = std::atoi(set);
    // Two cores need at least 8 threads; six would give 24, so 16 is expected.
    EXPECT_GE(threads, std::min(CPU_COUNT(&cores) * 4, 16));
    EXPECT_LE(threads, 16);

    if (before)
        setenv("LP_NUM_THREADS", kept.c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}

} // namespace
} // namespace zarnivo
