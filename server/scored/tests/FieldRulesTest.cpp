// What may reach the database from a score post.
#include "FieldRules.h"

#include "FormDecoder.h"

#include <gtest/gtest.h>

namespace {

using zarnivo::scored::FieldRules;
using zarnivo::scored::FormDecoder;

// The limit itself is excluded: 999999999 parses and 1000000000 does not. Leading zeros are
// allowed, so "007" is 7. The 23-digit case would not fit in 64 bits and must come back empty
// rather than wrapped to some smaller number.
TEST(FieldRules, ScoresArePlainDigitsBelowOneBillion) {
    const struct {
        const char* text;
        std::optional<std::uint64_t> value;
    } cases[] = {{"0", 0},
                 {"007", 7},
                 {"999999999", 999999999},
                 {"1000000000", std::nullopt},
                 {"-1", std::nullopt},
                 {"1e9", std::nullopt},
                 {"abc", std::nullopt},
                 {"2.5", std::nullopt},
                 {"", std::nullopt},
                 {" 5", std::nullopt},
                 {"5 ", std::nullopt},
                 {"+5", std::nullopt},
                 {"99999999999999999999999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(FieldRules::ParseCount(c.text, FieldRules::kScoreLimit), c.value) << c.text;
}

// Unwanted characters are removed, not replaced, so "A;n\nn\ra" closes up to "Anna". Spaces at the
// ends go and those inside stay. A name with nothing left becomes "Null", so the stored field is
// not empty.
TEST(FieldRules, NamesLoseSeparatorsAndLineBreaksAndAreCapped) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Anna", "Anna"},
        {"A;n\nn\ra", "Anna"},
        {"  Mai Linh  ", "Mai Linh"},
        {"\u0633\u0627\u0631\u0629", "\u0633\u0627\u0631\u0629"}, // Arabic kept whole
        {"\u3055\u304f\u3089\u2028", "\u3055\u304f\u3089"},       // a Unicode line break dropped
        {"bad\xff\xfe utf8\xc3", "bad utf8"},                     // broken bytes dropped
        {"", "Null"},
        {" ;\n ", "Null"},
        {std::string(60, 'z'), std::string(FieldRules::kNameChars, 'z')},
    };
    for (const auto& c : cases) EXPECT_EQ(FieldRules::CleanName(c.in), c.out) << c.in;
    // The cap counts characters, so a long name in a wide script is never cut mid-letter.
    const std::string kana = [] {
        // This letter takes three bytes in UTF-8, so sixty of them make 180 bytes. The expected
        // size is the character cap times three, which a cap on bytes would miss.
        std::string s;
        for (int i = 0; i < 60; ++i) s += "\u3042";
        return s;
    }();
    EXPECT_EQ(FieldRules::CleanName(kana).size(), FieldRules::kNameChars * 3);
}

TEST(FieldRules, OnlyWebAddressesAreKeptAsAvatars) {
    EXPECT_EQ(FieldRules::CleanAvatar("https://pics.example/a.png"), "https://pics.example/a.png");
    // The scheme matches in either case and is kept as typed. A separator or line break is dropped
    // from the address, but a space inside it, as in the list below, turns the whole address into
    // "Null".
    EXPECT_EQ(FieldRules::CleanAvatar("HTTP://pics.example/a;b\n.png"), "HTTP://pics.example/ab.png");
    for (const char* other : {"Null", "", "file:///etc/passwd", "javascript:alert(1)", "http://a b/c"})
        EXPECT_EQ(FieldRules::CleanAvatar(other), "Null") << other;
}

TEST(FieldRules, CountriesAndDevices) {
    // Codes come back in capitals. "Null" in exactly this spelling is accepted as the mark for no
    // country, while "null" is refused.
    EXPECT_EQ(FieldRules::Country("vn"), "VN");
    EXPECT_EQ(FieldRules::Country("Null"), "Null");
    for (const char* bad : {"", "V", "VNMX", "V1", "null", "V;"})
        EXPECT_FALSE(FieldRules::Country(bad)) << bad;
    // For a device "Null" is no valid value, unlike for a country: the device says whose row a
    // post belongs to. A length of 129 is refused too.
    EXPECT_TRUE(FieldRules::ValidDevice("4f2a9c-77"));
    for (const std::string& bad : {std::string("Null"), std::string(""), std::string("a b"),
                                   std::string("a;b"), std::string(129, 'd')})
        EXPECT_FALSE(FieldRules::ValidDevice(bad)) << bad;
}

TEST(FormDecoder, DecodesTheGamesForms) {
    const auto form =
        FormDecoder::Decode("table=useZarnivo&name=Mai+Linh%3B%0A&&empty=&flag&=skipped&score=1&score=2");
    ASSERT_TRUE(form);
    // The gap between the two ampersands and the pair without a name are skipped, and the second
    // score replaces the first. That leaves table, name, empty, flag and score, the five fields
    // counted below.
    EXPECT_EQ(form->Get("table"), "useZarnivo");
    EXPECT_EQ(form->Get("name"), "Mai Linh;\n");
    EXPECT_EQ(form->Get("empty"), "");
    EXPECT_EQ(form->Get("flag"), "");
    EXPECT_EQ(form->Get("score"), "2");
    EXPECT_EQ(form->Fields().size(), 5u);
    // One bad escape refuses the whole form, whether it is cut short, holds a letter that is no
    // hex digit or stands in a field's name.
    for (const char* broken : {"a=%", "a=%4", "a=%g0", "%zz=1"})
        EXPECT_FALSE(FormDecoder::Decode(broken)) << broken;
    std::string many;
    // Running up to and including kMaxFields makes one field too many. The names differ because
    // repeated names merge into one field and would not reach the limit.
    for (int i = 0; i <= static_cast<int>(FormDecoder::kMaxFields); ++i)
        many += "f" + std::to_string(i) + "=1&";
    EXPECT_FALSE(FormDecoder::Decode(many));
}

} // namespace
