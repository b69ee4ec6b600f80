/*
 * Pins the language-to-code lookup with sample names and the size of its table.
 */
#include "text/CountryCodes.h"

#include <gtest/gtest.h>

namespace zarnivo {
namespace {

// The codes are the table's own, such as "JR" for Greek. Unlisted names give the text "Null", and
// case matters, so "russian" misses.
TEST(CountryCodes, LanguageToCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"Russian", "RU"},
        {"English", "US"},
        {"Czech", "HK"},
        {"Greek", "JR"},
        {"Basque", "US"},
        {"Bulgarian", "BJ"},
        {"Faroese", "FU"},
        {"Serbo-Croatian", "SP"},
        {"Vietnamese", "VN"},
        {"Chinese (simplified)", "CN"},
        {"Chinese (traditional)", "CN"},
        {"Klingon", "Null"},
        {"Unknown", "Null"},
        {"russian", "Null"},
    };
    for (const auto& [language, code] : cases) EXPECT_EQ(ToCountryCode(language), code) << language;
    EXPECT_EQ(COUTRY_CODES.size(), 42u);
}

} // namespace
} // namespace zarnivo
