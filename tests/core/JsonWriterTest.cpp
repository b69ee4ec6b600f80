#include "core/JsonWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace zarnivo {
namespace {

// Real numbers are written as a JSON library writes the same float's shortest double, so
// the state record reads the way it always has, and reads back to the same float.
TEST(JsonWriterTest, RealsKeepTheirPointAndReadBackToTheSameFloat) {
    const float cases[] = {0.0f,   -0.0f,  1.0f,   100.0f, 0.78f,  -29.278038f, 4983.0996f, 1e6f,  1e15f,
                           1e16f,  1e20f,  3e38f,  0.001f, 1e-4f,  1e-5f,       1.5e-7f,    -2.5f, 123456.7f,
                           0.95f,  7e-45f, 1e-38f, 65536.0f};
    for (float f : cases) {
        const std::string text = JsonWriter::Real(f);
        EXPECT_EQ(text, nlohmann::json(std::stod(JsonWriter::Number(f))).dump()) << f;
        EXPECT_EQ(nlohmann::json::parse(text).get<float>(), f) << text;
    }
    EXPECT_EQ(JsonWriter::Real(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(JsonWriter::Number(std::nan("")), "null");
}

// Saved texts come from outside: whatever bytes they hold, the line stays one valid JSON
// object that gives back every well-formed character.
TEST(JsonWriterTest, TextsOfAnyBytesStayOneValidLine) {
    const struct {
        std::string text, readBack;
    } cases[] = {
        {"plain", "plain"},
        {"quote \" and \\ back", "quote \" and \\ back"},
        {"line\nfeed\ttab\r\b\f\x01", "line\nfeed\ttab\r\b\f\x01"},
        {"Français 中文 ✓", "Français 中文 ✓"},
        {"cut \xE4\xB8", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"lone \xFF byte", "lone \xEF\xBF\xBD byte"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        JsonWriter line;
        const std::string text = line.Field("s", c.text).Field("n", 3).Field("b", true).Close();
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        const nlohmann::json back = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(back.is_object()) << text;
        EXPECT_EQ(back["s"], c.readBack);
        EXPECT_EQ(back["n"], 3);
        EXPECT_EQ(back["b"], true);
    }
}

} // namespace
} // namespace zarnivo
