/*
 * Feeds texts to Json::Parse and checks both sides of its contract: a good text fills the value, a
 * bad one sets an error that begins with line and column and leaves the value untouched. Tables of
 * cases drive the string, number and refusal tests. The others cover accessors asked for the wrong
 * type, adjustable limits, and two ways of spelling a JSON Pointer, which must agree on escaping.
 */
#include "engine/data/Json.h"
#include "engine/data/JsonPath.h"

#include <charconv>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zarnivo {
namespace {

// Nested(3) gives "[[[]]]": the innermost array is empty, so the depth of the text equals the
// argument.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// An object of many keys whose last key repeats the first: big objects check through a set.
std::string ManyKeys() {
    // The text before the repeated key is 421 characters: 1 for the brace, 10 entries of 9
    // characters and, from k10 on, 30 of 11. The second k0 therefore starts at column 422, which
    // the refusal table expects, so changing the count or spacing here moves that number too.
    std::string s = "{";
    for (int i = 0; i < 40; ++i) s += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    return s + "\"k0\": 1}";
}

TEST(JsonTest, ReadsValuesKeepingKeyOrder) {
    Json v;
    std::string error;
    ASSERT_TRUE(Json::Parse(" {\"b\": [true, false, null], \"a\": -12.5e-1, \"c\": {}}\r\n\t", v, error))
        << error;
    ASSERT_EQ(v.members().size(), 3u);
    EXPECT_EQ(v.members()[0].first, "b");
    EXPECT_EQ(v.members()[1].first, "a");
    EXPECT_EQ(v.members()[2].first, "c");
    const Json& list = *v.Find("b");
    ASSERT_EQ(list.items().size(), 3u);
    EXPECT_TRUE(list.items()[0].isBool() && list.items()[0].asBool());
    EXPECT_TRUE(list.items()[1].isBool() && !list.items()[1].asBool());
    EXPECT_TRUE(list.items()[2].isNull());
    EXPECT_DOUBLE_EQ(v.Find("a")->asNumber(), -1.25);
    EXPECT_TRUE(v.Find("c")->isObject());
    EXPECT_EQ(v.Find("missing"), nullptr);
    // Asking a value for another type gives an empty answer, not a crash.
    EXPECT_EQ(list.asString(), "");
    EXPECT_TRUE(v.Find("a")->items().empty());
}

TEST(JsonTest, StringsAndNumbers) {
    const struct {
        const char* text;
        Json expected;
    } cases[] = {
        {R"("\"\\\/\b\f\n\r\t")", Json(std::string("\"\\/\b\f\n\r\t"))},
        {R"("caf\u00e9 \u20AC")", Json(std::string("caf\xC3\xA9 \xE2\x82\xAC"))},
        {R"("\ud83d\ude00")", Json(std::string("\xF0\x9F\x98\x80"))}, // a surrogate pair is one character
        {R"("a\u0000b")", Json(std::string("a\0b", 3))},
        {"\"\xD0\xBF\xD1\x80\xD0\xB8 \xE6\x97\xA5 \xF0\x9F\x8E\xAE\"",
         Json(std::string("\xD0\xBF\xD1\x80\xD0\xB8 \xE6\x97\xA5 \xF0\x9F\x8E\xAE"))},
        {"0", Json(0.0)},
        {"-0.0", Json(-0.0)},
        {"1E+3", Json(1000.0)},
        {"2.5e-3", Json(0.0025)},
        {"9007199254740993", Json(9007199254740992.0)},
        {"4.9e-324", Json(4.9e-324)},
    };
    for (const auto& c : cases) {
        Json v;
        std::string error;
        ASSERT_TRUE(Json::Parse(c.text, v, error)) << c.text << ": " << error;
        // The type comes first since a value asked for another type gives an empty answer: without
        // this check, two different kinds could agree on one of the comparisons below.
        ASSERT_EQ(v.type(), c.expected.type()) << c.text;
        EXPECT_EQ(v.asString(), c.expected.asString()) << c.text;
        EXPECT_EQ(v.asNumber(), c.expected.asNumber()) << c.text;
    }
}

// Short decimals are read by a quicker route than long ones: every number must still come
// out as the very double the standard conversion makes, sign of zero included.
TEST(JsonTest, NumbersAreTheCorrectlyRoundedDouble) {
    for (const char* text : {"0.1", "0.3", "-0", "-0.0", "0.319", "-2.75", "180", "1.7976931348623157",
                             "0.000000000000000000001", "0.0000000000000000000000001", "123456.789012345",
                             "9007199254740992", "9007199254740993", "12345678901234567890.5", "1e22", "5e-324"}) {
        Json v;
        std::string error;
        ASSERT_TRUE(Json::Parse(text, v, error)) << text << ": " << error;
        double expected = 0.0;
        std::from_chars(text, text + std::strlen(text), expected);
        const double got = v.asNumber();
        // Bytes are compared because == would accept 0.0 for -0.0, as the test above does.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << " read as " << got;
    }
}

// Columns start at 1 and point at the offending character, or one past the last when the input
// ends early: "[1, 2" has five characters, so its error is at 1:6. A number out of range is
// reported where it starts, so "[-1e-400]" gives 1:2.
TEST(JsonTest, RefusesWithLineAndColumn) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "1:1: unexpected end of input"},
        {"   ", "1:4: unexpected end of input"},
        {"[1, 2", "1:6: unexpected end of input"},
        {"[1 2]", "1:4: expected ',' or ']'"},
        {"[1,]", "1:4: unexpected character ']'"},
        {"{\"a\": 1,}", "1:9: expected a string key"},
        {"{\"a\" 1}", "1:6: expected ':'"},
        {"{a: 1}", "1:2: expected a string key"},
        {"{\"a\": 1, \"a\": 2}", "1:10: duplicate key \"a\""},
        {ManyKeys(), "1:422: duplicate key \"k0\""},
        {"[1] x", "1:5: unexpected text after the value"},
        {"{}{}", "1:3: unexpected text after the value"},
        {"// note\n{}", "1:1: unexpected character '/'"},
        {"\xEF\xBB\xBF{}", "1:1: unexpected byte 0xef"},
        {"[\n  1,\n  tru]", "3:3: expected true, false or null"},
        {"NaN", "1:1: unexpected character 'N'"},
        {"01", "1:2: leading zeros are not allowed"},
        {"-", "1:2: unexpected end of input"},
        {"1.", "1:3: unexpected end of input"},
        {"[.5]", "1:2: unexpected character '.'"},
        {"1e", "1:3: unexpected end of input"},
        {"+1", "1:1: unexpected character '+'"},
        {"1e400", "1:1: number out of range"},
        {"[-1e-400]", "1:2: number out of range"},
        {"\"abc", "1:5: unterminated string"},
        {"\"a\tb\"", "1:3: control character in a string (write it as an escape)"},
        {R"("\x")", "1:3: invalid escape"},
        {R"("\u12G4")", R"(1:6: expected four hex digits after \u)"},
        {R"("\ud800")", "1:2: high surrogate without a low one"},
        {R"("\ud800\u0041")", "1:2: high surrogate without a low one"},
        {R"("\udc00")", "1:2: low surrogate without a high one"},
        {"\"\xC3\x28\"", "1:2: invalid UTF-8"},
        {"\"\xC0\xAF\"", "1:2: invalid UTF-8"},                     // overlong '/'
        {"\"\xED\xA0\x80\"", "1:2: invalid UTF-8"},                 // a surrogate written as UTF-8
        {"\"\xF4\x90\x80\x80\"", "1:2: invalid UTF-8"},             // past U+10FFFF
        {"\"\xE2\x82\"", "1:2: invalid UTF-8"},                     // cut short
        {"\"\xC3\xBC\" x", "1:5: unexpected text after the value"}, // columns count characters
        {Nested(65), "1:65: nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        // Starts as a bool, a type no text in the table yields, so the last check notices if a
        // refused parse overwrote it.
        Json v(true);
        std::string error;
        EXPECT_FALSE(Json::Parse(c.text, v, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(v.isBool()) << "a failed parse leaves the value alone: " << c.text;
    }
}

TEST(JsonTest, LimitsAreConfigurable) {
    Json v;
    std::string error;
    EXPECT_TRUE(Json::Parse(Nested(64), v, error)) << error;
    Json::Limits small;
    small.maxDepth = 2;
    small.maxBytes = 16;
    // Two levels in 5 bytes meet both limits. The next text is 7 bytes, so depth alone refuses it,
    // at the third bracket.
    EXPECT_TRUE(Json::Parse("[[1]]", v, error, small)) << error;
    EXPECT_FALSE(Json::Parse("[[[1]]]", v, error, small));
    EXPECT_EQ(error, "1:3: nested deeper than 2 levels");
    // Seven digits, six separators of two characters and two brackets make 21 bytes. One level is
    // within the depth limit, so the size is what fails.
    EXPECT_FALSE(Json::Parse("[1, 2, 3, 4, 5, 6, 7]", v, error, small));
    EXPECT_EQ(error, "1:1: input too large (21 bytes, at most 16)");
}

TEST(JsonTest, PointersEscapeKeys) {
    // Each call appends one step, a key or an array index, to the pointer it is given; the empty
    // string stands for the whole document.
    EXPECT_EQ(Json::Pointer(Json::Pointer("", "components"), 2), "/components/2");
    // Unescaped, the slash would split the key into two steps, and ~ needs escaping as well since
    // it introduces the escapes.
    EXPECT_EQ(Json::Pointer("/set", "a/b~c"), "/set/a~1b~0c");
    // The readers' chained paths spell the same pointers, only later.
    const std::string root, set = "/prefabs/3";
    const JsonPath top(root), components(top, "components"), third(components, 2);
    EXPECT_EQ(top.str(), "");
    EXPECT_EQ(third.str(), "/components/2");
    const JsonPath prefab(set), overrides(prefab, "set");
    EXPECT_EQ(JsonPath(overrides, "a/b~c").str(), "/prefabs/3/set/a~1b~0c");
}

} // namespace
} // namespace zarnivo
