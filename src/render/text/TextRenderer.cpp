/*
 * Draws UI labels as textured quads in canvas coordinates. Draw resolves the font, takes the
 * shaped text from the layout cache, picks a size, places the glyphs, fetches their atlas places,
 * then builds vertices for shadow copies and label and sends them in one draw call. Measure shares
 * the first steps and stops at the arranged lines. Init has to succeed first, with a GL context
 * current, or Draw returns without drawing. positions_, colors_ and vertices_ are scratch buffers,
 * emptied before they are filled for a label.
 */
#include "render/text/TextRenderer.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextShadow.h"
#include "platform/Log.h"
#include "render/ShaderProgram.h"
#include "render/text/FontLibrary.h"
#include "render/text/GlyphAtlas.h"
#include "render/text/TextLayoutCache.h"
#include "render/text/TextShaper.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace zarnivo {

namespace {

const char* const kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uCanvasToClip;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uCanvasToClip * vec4(aPosition, 0.0, 1.0);
}
)";

// Coverage from the atlas scales only the alpha; the colour stays unmultiplied, which the blend
// function in Draw relies on.
const char* const kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// What a label's shaping depends on: its font, text and whether tags count. Colours are
// put on afresh at every use.
std::string ShapeKey(const Text& label, const Font& font) {
    // The separator ends the font name and the flag is one character wide, so different labels do
    // not run together into one key.
    std::string key = font.name();
    key += '\x1f';
    key += label.richText ? '1' : '0';
    key += label.text;
    return key;
}

} // namespace

TextRenderer::TextRenderer()
    : fonts_(std::make_unique<FontLibrary>()), atlas_(std::make_unique<GlyphAtlas>()),
      layouts_(std::make_unique<TextLayoutCache>()) {}

// Deleting needs the context that made these objects to be current.
TextRenderer::~TextRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool TextRenderer::Init(std::string& error) {
    if (!fonts_->Get(FontLibrary::kDefaultFont, error)) return false;
    auto program = std::make_unique<ShaderProgram>();
    // program_ is set only after a successful build, since Draw takes a null program_ as not
    // ready.
    if (!program->Build(kVertexShader, kFragmentShader, error)) return false;
    program_ = std::move(program);
    uCanvasToClip_ = program_->Uniform("uCanvasToClip");
    uAtlas_ = program_->Uniform("uAtlas");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the attribute layout and the index buffer binding, so it is bound
    // first. The GL_ARRAY_BUFFER binding is not part of it, hence Draw binds vbo_ again before
    // filling it.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
    return true;
}

// Null only when the default font cannot be opened either. Asking for a missing font every frame
// stays cheap, as FontLibrary remembers the failure.
Font* TextRenderer::ResolveFont(const std::string& name) {
    std::string error;
    if (!name.empty()) {
        if (Font* font = fonts_->Get(name, error)) return font;
        // Said once per font: its labels fall back to the default font (boxes for scripts it lacks).
        if (missingFonts_.insert(name).second) Log::Warning(error);
    }
    return fonts_->Get(FontLibrary::kDefaultFont, error);
}

TextLayoutCache::Entry& TextRenderer::Shaped(const Text& label, const Font& font) {
    const std::vector<TextRun> runs = label.Runs();
    bool made = false;
    TextLayoutCache::Entry& entry = layouts_->Get(ShapeKey(label, font), [&] {
        made = true;
        return TextShaper(*fonts_).Shape(runs, font);
    });
    // A cached text may come from a label with the same words in other colours, so a hit is
    // recoloured; a fresh one was shaped from these very runs.
    if (!made) TextShaper::Recolor(entry.text, runs);
    return entry;
}

// Measures at fontSize even for a best-fit label, and gives zero when no font opens.
glm::vec2 TextRenderer::Measure(const Text& label, float maxWidth) {
    const Font* font = ResolveFont(label.font);
    if (!font) return glm::vec2(0.0f);
    const TextLines lines =
        TextShaper::Arrange(Shaped(label, *font).text, static_cast<float>(label.fontSize), maxWidth);
    return {lines.width(), lines.height()};
}

// The indices depend only on the number of quads, so the buffer is refilled only to grow. Capacity
// doubles from 64: 100 quads give room for 128, or 768 indices. Quad 1 reads vertices 4, 5, 6, 4,
// 6, 7.
void TextRenderer::EnsureIndices(std::size_t quads) {
    if (static_cast<std::size_t>(indexCapacity_) >= quads * 6) return;
    std::size_t capacity = 64;
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices;
    indices.reserve(capacity * 6);
    for (std::uint32_t q = 0; q < capacity; ++q)
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCapacity_ = static_cast<GLsizei>(indices.size());
}

void TextRenderer::Draw(const Text& label, const UiRect& rect, float canvasToPixels,
                        const glm::mat4& canvasToClip, float alpha, const VertexColorHook& recolor,
                        const TextShadow* shadow) {
    // The scale test is written as a negation so that NaN is turned away too.
    if (!program_ || label.text.empty() || !(canvasToPixels > 0.0f)) return;
    const Font* font = ResolveFont(label.font);
    if (!font) return;
    // The reference stays good to the end because Draw asks the layout cache only once.
    TextLayoutCache::Entry& entry = Shaped(label, *font);
    const ShapedText& shaped = entry.text;
    // Fitting tries sizes down the range: done again only when box or range change.
    const int low = label.bestFit ? label.minSize : label.fontSize;
    // A negative high keeps a fixed size apart from a range: fontSize 30 stores 30 and -30, while
    // best fit from 30 to 30 stores 30 and 30.
    const int high = label.bestFit ? label.maxSize : -label.fontSize;
    if (entry.fitBox != rect.size() || entry.fitLow != low || entry.fitHigh != high) {
        entry.fitBox = rect.size();
        entry.fitLow = low;
        entry.fitHigh = high;
        entry.fitSize = TextShaper::FitSize(shaped, label, rect.size());
    }
    const int size = entry.fitSize;
    if (size <= 0) return;
    const std::vector<PlacedGlyph> placed = TextShaper::Place(
        TextShaper::Arrange(shaped, static_cast<float>(size), rect.size().x), rect, label.alignment);
    // Glyphs are rasterised for the screen, not the canvas: size 24 at 1.6 pixels per unit is
    // 38.4, so 38.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(size) * canvasToPixels));
    if (pixelSize < 1) return;

    // Atlas places of every glyph; if the atlas starts over halfway, the places from
    // before are gone and the label is collected again.
    std::vector<GlyphAtlas::Entry> entries;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const unsigned generation = atlas_->generation();
        entries.clear();
        for (const PlacedGlyph& g : placed) entries.push_back(atlas_->Get(*g.font, g.glyph, pixelSize));
        if (atlas_->generation() == generation) break;
    }

    positions_.clear();
    colors_.clear();
    std::vector<glm::vec4> uvs; // min and max per glyph
    // Read after the glyphs are collected, since the atlas may have grown meanwhile and texture
    // coordinates depend on its final size.
    const float atlasSize = static_cast<float>(atlas_->size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const GlyphAtlas::Entry& e = entries[i];
        if (e.size.x == 0 || e.size.y == 0) continue;
        // Glyphs clamped to the largest rasterised size are scaled up to the one asked for.
        const float scale = static_cast<float>(pixelSize) / static_cast<float>(e.pixelSize);
        // Whole pixels keep linear filtering from blurring an unscaled bitmap: 10.3 at 2 pixels
        // per unit is 20.6, so the pen goes to 21.
        const glm::vec2 pen = glm::round(placed[i].origin * canvasToPixels);
        const glm::vec2 topLeft = pen + glm::vec2(e.bearing) * scale;
        const glm::vec2 extent = glm::vec2(e.size) * scale;
        const float left = topLeft.x / canvasToPixels, right = (topLeft.x + extent.x) / canvasToPixels;
        const float top = topLeft.y / canvasToPixels, bottom = (topLeft.y - extent.y) / canvasToPixels;
        // Counter-clockwise from the lower left.
        positions_.insert(
            positions_.end(),
            {{left, bottom, 0.0f}, {right, bottom, 0.0f}, {right, top, 0.0f}, {left, top, 0.0f}});
        colors_.insert(colors_.end(), 4, placed[i].color);
        uvs.push_back(glm::vec4(glm::vec2(e.position), glm::vec2(e.position + e.size)) / atlasSize);
    }
    if (positions_.empty()) return;
    // The hook may move corners and change colours but must keep four positions per glyph, as emit
    // indexes them by q * 4 + c.
    if (recolor) recolor(positions_, colors_);
    // Colours the hook left out are filled with the label's own, so that each position has one.
    colors_.resize(positions_.size(), label.color);

    // The shadow's copies first, so the label is drawn over them; moved by whole
    // framebuffer pixels to stay as crisp as the glyphs.
    std::vector<glm::vec2> copies;
    if (shadow) {
        // At 1.6 pixels per unit, a distance of 1 is 1.6 pixels, rounded to 2, which is 1.25
        // units.
        const glm::vec2 d = glm::round(shadow->effectDistance * canvasToPixels) / canvasToPixels;
        if (shadow->outline)
            copies = {{-d.x, d.y}, {d.x, d.y}, {-d.x, -d.y}, {d.x, -d.y}};
        else
            copies = {d};
    }
    vertices_.clear();
    const auto emit = [&](const glm::vec2& offset, const glm::vec4* tint) {
        for (std::size_t q = 0; q < uvs.size(); ++q) {
            const glm::vec4& uv = uvs[q];
            // Atlas rows run from the top, so the two lower corners, which come first, take the
            // larger v (uv.w).
            const glm::vec2 corners[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
            for (std::size_t c = 0; c < 4; ++c) {
                glm::vec4 color = colors_[q * 4 + c];
                // A shadow has its own colour but fades with the glyph: tint alpha 0.5 on a glyph
                // of 0.8, drawn at alpha 0.5, gives 0.2.
                if (tint) color = glm::vec4(glm::vec3(*tint), tint->a * color.a);
                color.a *= alpha;
                vertices_.push_back({glm::vec2(positions_[q * 4 + c]) + offset, corners[c], color});
            }
        }
    };
    for (const glm::vec2& offset : copies) emit(offset, &shadow->effectColor);
    emit(glm::vec2(0.0f), nullptr);
    const std::size_t quads = vertices_.size() / 4;

    EnsureIndices(quads);
    // Chosen before Upload, which binds the atlas to whichever unit is active; uAtlas then names
    // unit 0.
    glActiveTexture(GL_TEXTURE0);
    atlas_->Upload(); // binds the atlas
    glUseProgram(program_->id());
    glUniformMatrix4fv(uCanvasToClip_, 1, GL_FALSE, glm::value_ptr(canvasToClip));
    glUniform1i(uAtlas_, 0);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it accumulates: 0.5 drawn over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blending stays on and depth test and culling stay off after return, so later drawing that
    // needs them otherwise must set them.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace zarnivo
