/*
 * Turns the game's font names into opened fonts by asking fontconfig for a file and rejecting an
 * answer that differs from the request. FindKnown maps a name to a table row; Open builds the
 * query, checks the match and passes file and face index to Font::Open. Get sits in front with two
 * maps, so a name is searched for once, whether it opened or failed. Fallbacks goes through Get as
 * well and keeps plain pointers to the fonts in fonts_, which is emptied only by the destructor.
 */
#include "render/text/FontLibrary.h"

#include <array>
#include <fontconfig/fontconfig.h>

namespace zarnivo {

namespace {

// One row per font: what fontconfig is asked for and what its answer is checked against.
// `languages` must not be empty, since Open reads its front().
struct KnownFont {
    const char* name;
    const char* family;
    int weight;
    // Languages (fontconfig tags) the font must cover.
    std::vector<const char*> languages;
    const char* package; // the Debian package that installs it
};

// Must stand before kKnownFonts, which copies it while the globals here are initialised in order.
const std::vector<const char*> kDejaVuLanguages = {"en", "ru", "fr", "de", "es", "pt", "ar", "vi"};

const std::array<KnownFont, 8> kKnownFonts = {{
    {"DejaVuSans", "DejaVu Sans", FC_WEIGHT_REGULAR, kDejaVuLanguages, "fonts-dejavu-core"},
    {"DejaVuSans-Bold", "DejaVu Sans", FC_WEIGHT_BOLD, kDejaVuLanguages, "fonts-dejavu-core"},
    {"NotoSansCJK-JP", "Noto Sans CJK JP", FC_WEIGHT_REGULAR, {"ja"}, "fonts-noto-cjk"},
    {"NotoSansCJK-JP-Bold", "Noto Sans CJK JP", FC_WEIGHT_BOLD, {"ja"}, "fonts-noto-cjk"},
    {"NotoSansCJK-KR", "Noto Sans CJK KR", FC_WEIGHT_REGULAR, {"ko"}, "fonts-noto-cjk"},
    {"NotoSansCJK-KR-Bold", "Noto Sans CJK KR", FC_WEIGHT_BOLD, {"ko"}, "fonts-noto-cjk"},
    {"NotoSansCJK-SC", "Noto Sans CJK SC", FC_WEIGHT_REGULAR, {"zh-cn"}, "fonts-noto-cjk"},
    {"NotoSansCJK-SC-Bold", "Noto Sans CJK SC", FC_WEIGHT_BOLD, {"zh-cn"}, "fonts-noto-cjk"},
}};

// Font A then font B per language, in the order of AllLanguages' language list.
const std::array<std::array<std::string, 2>, 11> kLanguageFonts = {{
    {"DejaVuSans-Bold", "DejaVuSans"},         // EN
    {"DejaVuSans-Bold", "DejaVuSans"},         // RU
    {"DejaVuSans-Bold", "DejaVuSans"},         // FR
    {"DejaVuSans-Bold", "DejaVuSans"},         // DE
    {"DejaVuSans-Bold", "DejaVuSans"},         // ES
    {"DejaVuSans-Bold", "DejaVuSans"},         // PT
    {"DejaVuSans-Bold", "DejaVuSans"},         // SA
    {"NotoSansCJK-JP-Bold", "NotoSansCJK-JP"}, // JP
    {"NotoSansCJK-KR-Bold", "NotoSansCJK-KR"}, // KR
    {"NotoSansCJK-SC-Bold", "NotoSansCJK-SC"}, // CN
    {"DejaVuSans-Bold", "DejaVuSans"},         // VN
}};

const std::array<const char*, 4> kRegularFallbacks = {"DejaVuSans", "NotoSansCJK-JP", "NotoSansCJK-KR",
                                                      "NotoSansCJK-SC"};
const std::array<const char*, 4> kBoldFallbacks = {"DejaVuSans-Bold", "NotoSansCJK-JP-Bold",
                                                   "NotoSansCJK-KR-Bold", "NotoSansCJK-SC-Bold"};

// Null for a name that is neither a role nor in the table. A role shares the row of a real name:
// "font-title" yields that of DejaVuSans-Bold.
const KnownFont* FindKnown(const std::string& name) {
    // The scene data's roles: titles and numbers in the bold face, body text in the plain one
    // (labels in a language get that language's own font when they are filled).
    std::string font = name;
    if (name == "font-title" || name == "font-number")
        font = "DejaVuSans-Bold";
    else if (name == "font-body")
        font = "DejaVuSans";
    for (const KnownFont& known : kKnownFonts)
        if (font == known.name) return &known;
    return nullptr;
}

// A font can carry several family names, for instance one per language, so they are compared until
// the index runs out.
bool HasFamily(FcPattern* pattern, const char* family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
    return false;
}

// fontconfig leaves `value` alone when the property is absent. Callers pass -1 where absence must
// count as a mismatch, because 0 is a real slant (roman).
int IntOf(FcPattern* pattern, const char* object, int fallback) {
    int value = fallback;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

} // namespace

FontLibrary::FontLibrary() {
    // A private configuration, destroyed in the destructor. If it or FreeType fails to start, the
    // pointer stays null and Open turns that into a message.
    config_ = FcInitLoadConfigAndFonts();
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FontLibrary::~FontLibrary() {
    fonts_.clear(); // faces go before the FreeType library that made them
    if (library_) FT_Done_FreeType(library_);
    if (config_) FcConfigDestroy(config_);
}

std::vector<std::string> FontLibrary::Names() {
    std::vector<std::string> names;
    for (const KnownFont& known : kKnownFonts) names.emplace_back(known.name);
    return names;
}

// Index 7 with fontB false gives NotoSansCJK-JP-Bold; 11 is past the end and reads row 0. The
// reference points into a constant table, so it outlives the library object.
const std::string& FontLibrary::FontForLanguage(int index, bool fontB) {
    if (index < 0 || index >= static_cast<int>(kLanguageFonts.size())) index = 0;
    return kLanguageFonts[static_cast<std::size_t>(index)][fontB ? 1 : 0];
}

// Results are stored under the name as asked, so a role name and the font it stands for get a Font
// object each.
Font* FontLibrary::Get(const std::string& name, std::string& error) {
    if (auto found = fonts_.find(name); found != fonts_.end()) return found->second.get();
    if (auto failed = failures_.find(name); failed != failures_.end()) {
        error = failed->second;
        return nullptr;
    }
    Font* font = Open(name, error);
    if (!font) failures_[name] = error;
    return font;
}

Font* FontLibrary::Open(const std::string& name, std::string& error) {
    const KnownFont* known = FindKnown(name);
    if (!known) {
        error = "font \"" + name + "\" is not one of the game's fonts";
        return nullptr;
    }
    if (!config_ || !library_) {
        error = "font " + name + ": fontconfig or FreeType failed to start";
        return nullptr;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(known->family));
    FcPatternAddInteger(pattern, FC_WEIGHT, known->weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    // Only the first language steers the match; the whole list is checked on the result below.
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(known->languages.front()));
    // Both substitutions are required before FcFontMatch. They can add alternative families, one
    // reason the match may be another font than the one asked for.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);

    const std::string wanted = std::string(known->family) + (known->weight == FC_WEIGHT_BOLD ? " Bold" : "");
    std::string file;
    int faceIndex = 0;
    std::string problem;
    FcChar8* path = nullptr;
    FcLangSet* langs = nullptr;
    // path and langs point into `match`, so what is needed from them is copied out before `match`
    // is destroyed.
    if (!match || FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch) {
        problem = "fontconfig finds no font at all";
    } else if (!HasFamily(match, known->family) || IntOf(match, FC_WEIGHT, -1) != known->weight ||
               IntOf(match, FC_SLANT, -1) != FC_SLANT_ROMAN ||
               IntOf(match, FC_WIDTH, -1) != FC_WIDTH_NORMAL) {
        problem =
            std::string("not installed (fontconfig offers ") + reinterpret_cast<const char*>(path) + ")";
    } else {
        file = reinterpret_cast<const char*>(path);
        faceIndex = IntOf(match, FC_INDEX, 0);
        if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch) {
            // Another territory of the same language counts as covered. With ar and vi absent, the
            // text grows to "does not cover ar, vi".
            for (const char* lang : known->languages)
                if (FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) == FcLangDifferentLang)
                    problem += std::string(problem.empty() ? "does not cover " : ", ") + lang;
        } else {
            problem = "fontconfig knows no languages for " + file;
        }
    }
    if (match) FcPatternDestroy(match);
    if (!problem.empty()) {
        error = "font " + name + " (" + wanted + "): " + problem + "; the Debian package " + known->package +
                " installs it";
        return nullptr;
    }
    std::unique_ptr<Font> font =
        Font::Open(library_, name, file, faceIndex, known->weight == FC_WEIGHT_BOLD, error);
    // Only an opened font is stored; a null return makes Get record the error instead.
    if (!font) return nullptr;
    Font* opened = font.get();
    fonts_[name] = std::move(font);
    return opened;
}

const std::vector<Font*>& FontLibrary::Fallbacks(bool bold) {
    const int which = bold ? 1 : 0;
    if (!fallbacksMade_[which]) {
        // Set before the loop and kept even if the list comes out empty, so each weight is tried
        // once.
        fallbacksMade_[which] = true;
        for (const char* name : bold ? kBoldFallbacks : kRegularFallbacks) {
            std::string ignored;
            if (Font* font = Get(name, ignored)) fallbacks_[which].push_back(font);
        }
    }
    return fallbacks_[which];
}

} // namespace zarnivo
