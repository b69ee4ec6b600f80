/*
 * Checks that a full cache drops the text unused for longest and calls the maker again only for a
 * text it no longer holds.
 */
#include "render/text/TextLayoutCache.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace zarnivo {
namespace {

TEST(TextLayoutCache, KeepsTheMostRecentlyUsedTexts) {
    TextLayoutCache cache(2);
    std::map<std::string, int> made;
    // The maker counts its calls per key and stores the key's length as line height, which shows
    // that the right entry came back.
    const auto get = [&](const std::string& key) {
        return cache
            .Get(key,
                 [&] {
                     ++made[key];
                     ShapedText text;
                     text.lineHeight = static_cast<float>(key.size());
                     return text;
                 })
            .text.lineHeight;
    };
    EXPECT_EQ(get("a"), 1.0f);
    EXPECT_EQ(get("bb"), 2.0f);
    EXPECT_EQ(get("a"), 1.0f); // "a" is now the more recent one
    EXPECT_EQ(get("ccc"), 3.0f);
    EXPECT_EQ(cache.size(), 2u);
    get("a");
    get("bb"); // dropped for "ccc", so made again
    EXPECT_EQ(made["a"], 1);
    EXPECT_EQ(made["bb"], 2);
    EXPECT_EQ(made["ccc"], 1);
}

} // namespace
} // namespace zarnivo
