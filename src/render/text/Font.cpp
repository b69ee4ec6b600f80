/*
 * Opens a font file twice, through FreeType and through HarfBuzz, and checks both before handing
 * out a Font. Each error path drops the half-built object, whose destructor frees what was already
 * made.
 */
#include "render/text/Font.h"

namespace zarnivo {

Font::~Font() {
    if (hb_) hb_font_destroy(hb_);
    if (face_) FT_Done_Face(face_);
}

std::unique_ptr<Font> Font::Open(FT_Library library, const std::string& name, const std::string& file,
                                 int faceIndex, bool bold, std::string& error) {
    std::unique_ptr<Font> font(new Font());
    font->name_ = name;
    font->file_ = file;
    font->faceIndex_ = faceIndex;
    font->bold_ = bold;
    if (FT_New_Face(library, file.c_str(), faceIndex, &font->face_) != 0) {
        // The destructor frees a non-null face_, so a failed open must leave it null.
        font->face_ = nullptr;
        error = "font " + name + ": FreeType cannot open face " + std::to_string(faceIndex) + " of " + file;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(font->face_) || font->face_->units_per_EM == 0) {
        error = "font " + name + ": " + file + " is not a scalable font";
        return nullptr;
    }
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    // HarfBuzz counts references: the face keeps the blob and the font keeps the face.
    hb_blob_destroy(blob);
    font->hb_ = hb_font_create(face);
    hb_face_destroy(face);
    const int upem = static_cast<int>(font->face_->units_per_EM);
    // With 2048 units per em, an advance of half an em comes out as 1024.
    hb_font_set_scale(font->hb_, upem, upem);
    if (hb_face_get_glyph_count(hb_font_get_face(font->hb_)) == 0) {
        error = "font " + name + ": HarfBuzz finds no glyphs in face " + std::to_string(faceIndex) + " of " +
                file;
        return nullptr;
    }
    return font;
}

} // namespace zarnivo
