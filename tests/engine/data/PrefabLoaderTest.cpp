#include "engine/data/PrefabLoader.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// {"prefabs": [P0, P1, ...]}: each prefab holds `copies` copies of the one before, under
// `wrap` plain objects.
std::string Chain(int prefabs, int copies, int wrap = 0) {
    std::string s = R"({"prefabs": [{"name": "P0"})";
    for (int i = 1; i < prefabs; ++i) {
        std::string inner;
        for (int c = 0; c < copies; ++c)
            inner += std::string(c ? ", " : "") + R"({"prefab": "P)" + std::to_string(i - 1) + R"("})";
        for (int w = 0; w < wrap; ++w) inner = R"({"name": "W", "children": [)" + inner + "]}";
        s += R"(, {"name": "P)" + std::to_string(i) + R"(", "children": [)" + inner + "]}";
    }
    return s + "]}";
}

// Copies of copies double with every line of data; a load stops at its limits instead of
// running out of memory or stack.
TEST(PrefabLoaderTest, LoadsStopAtTheirLimits) {
    const struct {
        std::string text;
        int maxObjects;
        int maxDepth;
        std::string error; // empty: loads
    } cases[] = {
        {Chain(7, 2), 247, 64, ""}, // 1 + 3 + 7 + ... + 127 objects
        {Chain(7, 2), 246, 64, "more than 246 objects in one load"},
        {Chain(4, 1), 1000, 4, ""}, // P3 is four deep
        {Chain(5, 1), 1000, 4, "objects nested deeper than 4"},
        {Chain(2, 1, 2), 1000, 4, ""},
        {Chain(2, 1, 3), 1000, 4, "objects nested deeper than 4"},
    };
    for (const auto& c : cases) {
        ComponentRegistry registry;
        PrefabLoader loader(registry, nullptr);
        loader.SetLimits({c.maxObjects, c.maxDepth});
        Json doc;
        std::string error;
        ASSERT_TRUE(Json::Parse(c.text, doc, error)) << error;
        std::vector<PrefabLoader::Prefab> out;
        const bool ok = loader.AddFile("input.json", std::move(doc), error) && loader.Build(out, error);
        if (c.error.empty()) {
            EXPECT_TRUE(ok) << c.text << ": " << error;
        } else {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_TRUE(out.empty());
            EXPECT_EQ(error.rfind("input.json: /prefabs/", 0), 0u) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// The object limit counts the whole load; the error names the file that makes the most of
// them, not a small one that happens to come after it.
TEST(PrefabLoaderTest, TooManyObjectsNamesTheFileThatMakesThem) {
    std::string big = R"({"name": "Big", "children": [)";
    for (int i = 0; i < 10; ++i) big += std::string(i ? ", " : "") + R"({"name": "a"})";
    big += "]}";
    const std::string small = R"({"name": "Small", "children": [{"name": "b"}, {"name": "c"}]})";
    for (const bool bigFirst : {true, false}) {
        ComponentRegistry registry;
        PrefabLoader loader(registry, nullptr);
        loader.SetLimits({12, 64}); // the two make 14
        std::string error;
        const auto add = [&](const std::string& file, const std::string& text) {
            Json doc;
            ASSERT_TRUE(Json::Parse(text, doc, error)) << error;
            ASSERT_TRUE(loader.AddFile(file, std::move(doc), error)) << error;
        };
        if (bigFirst) add("big.json", big);
        add("small.json", small);
        if (!bigFirst) add("big.json", big);
        std::vector<PrefabLoader::Prefab> out;
        EXPECT_FALSE(loader.Build(out, error));
        EXPECT_EQ(error.rfind("big.json: /", 0), 0u) << error;
        EXPECT_NE(error.find("more than 12 objects in one load"), std::string::npos) << error;
    }
}

} // namespace
} // namespace zarnivo
