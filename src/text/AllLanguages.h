#pragma once

#include <array>
#include <string>
#include <vector>

namespace zarnivo {

inline constexpr int kLanguageCount = 11;

// One interface text in every language, in the order of listLanguage.
using TextList = std::array<std::string, kLanguageCount>;

// Every interface text of the game. A screen shows list[Modules.indexLanguage] in that
// language's font.
struct AllLanguages {
    static const std::string gameName;

    static const TextList listLanguage;
    static const TextList listLangShort;
    static const std::array<bool, kLanguageCount> listSupport;

    static const TextList topNoName;

    // Entry `index` of a list; an index outside the table reads as English.
    static const std::string& Text(const TextList& list, int index);
};

} // namespace zarnivo
