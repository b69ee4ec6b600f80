#pragma once

#include "render/text/Font.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct _FcConfig;

namespace zarnivo {

// The game's fonts by name, found through fontconfig and opened on first use:
//   "DejaVuSans", "DejaVuSans-Bold"           Latin, Cyrillic, Vietnamese, Arabic
//   "NotoSansCJK-JP", "NotoSansCJK-JP-Bold"    Japanese (face of the collection with JP shapes)
//   "NotoSansCJK-KR", "NotoSansCJK-KR-Bold"    Korean
//   "NotoSansCJK-SC", "NotoSansCJK-SC-Bold"    Simplified Chinese
// A name resolves only to the family, weight and face asked for, covering the languages it
// is used for; fontconfig's nearest substitute is refused with a message instead.
class FontLibrary {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";

    FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // Every font name the game knows.
    static std::vector<std::string> Names();
    // Font A (titles, buttons, short labels: bold) or B (body texts) of interface language
    // `index` (the order of AllLanguages); an index outside the table reads as English.
    static const std::string& FontForLanguage(int index, bool fontB);

    // The opened font, or null with a message naming it when the name is unknown, the font
    // is not installed or does not cover its languages. Failures are remembered.
    Font* Get(const std::string& name, std::string& error);

    // Fonts tried, in order, for characters a label's own font lacks (bold ones for a bold
    // font); those that cannot be opened are left out.
    const std::vector<Font*>& Fallbacks(bool bold);

private:
    Font* Open(const std::string& name, std::string& error);

    _FcConfig* config_ = nullptr;
    FT_Library library_ = nullptr;
    std::map<std::string, std::unique_ptr<Font>> fonts_;
    std::map<std::string, std::string> failures_;
    std::vector<Font*> fallbacks_[2];
    bool fallbacksMade_[2] = {false, false};
};

} // namespace zarnivo
