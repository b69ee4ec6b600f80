#pragma once

#include "render/Window.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace zarnivo {

// One offscreen GL context for a test suite (SDL's offscreen driver on Mesa); tests that
// need it are skipped on a machine where none can be made.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window_ = std::make_unique<Window>();
        Window::Options options;
        options.width = 64;
        options.height = 64;
        options.offscreen = true;
        if (!window_->Open(options, reason_)) window_.reset();
    }
    static void TearDownTestSuite() { window_.reset(); }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no offscreen OpenGL context: " << reason_;
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::string reason_;
};

} // namespace zarnivo
