#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>
#include <memory>
#include <string>

namespace zarnivo {

// One opened font face: FreeType rasterises it, HarfBuzz shapes with it. Shaping works in
// font units (size-free), so one shaped text serves every size; metrics are in font units
// too.
class Font {
public:
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // Opens face `faceIndex` of `file`; null with a message when FreeType cannot read it.
    static std::unique_ptr<Font> Open(FT_Library library, const std::string& name, const std::string& file,
                                      int faceIndex, bool bold, std::string& error);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    int faceIndex() const { return faceIndex_; }
    bool bold() const { return bold_; }

    // Whether the face has its own glyph for this character (not the missing-glyph box).
    bool HasChar(char32_t c) const { return FT_Get_Char_Index(face_, c) != 0; }

    float unitsPerEm() const { return static_cast<float>(face_->units_per_EM); }
    // Above the baseline (positive), below it (negative) and baseline to baseline.
    float ascender() const { return static_cast<float>(face_->ascender); }
    float descender() const { return static_cast<float>(face_->descender); }
    float lineHeight() const { return static_cast<float>(face_->height); }

    FT_Face face() const { return face_; }
    hb_font_t* shaper() const { return hb_; }

private:
    Font() = default;

    std::string name_;
    std::string file_;
    int faceIndex_ = 0;
    bool bold_ = false;
    FT_Face face_ = nullptr;
    hb_font_t* hb_ = nullptr;
};

} // namespace zarnivo
