#pragma once

#include "engine/ui/RectTransform.h"
#include "render/text/TextLayoutCache.h"

#include <epoxy/gl.h>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zarnivo {

class Font;
class FontLibrary;
class GlyphAtlas;
class ShaderProgram;
class Text;
class TextShadow;

// Draws interface labels into whatever framebuffer is bound: the label's colour runs,
// shaped in its font (with the other game fonts standing in for characters it lacks),
// wrapped to its rectangle, aligned by its anchor and sized by its best-fit range.
//
// Drawing turns blending on (straight alpha) and depth testing and face culling off, and
// leaves them so: the interface is drawn after the world in one pass.
class TextRenderer {
public:
    // Recolours a label's vertices before they are drawn; positions are in canvas pixels
    // (z 0), four per glyph, and colours start as each glyph's run colour. The label
    // gradient plugs in here.
    using VertexColorHook =
        std::function<void(const std::vector<glm::vec3>& positions, std::vector<glm::vec4>& colors)>;

    TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    // Needs a current GL context; false with a message when the shader does not build or
    // the game's default font is missing.
    bool Init(std::string& error);

    // Draws `label` in `rect` (canvas pixels, y up). `canvasToPixels` is the framebuffer
    // pixels per canvas pixel (glyphs are rasterised at that scale and snapped to whole
    // pixels); `canvasToClip` maps canvas pixels to clip space; `alpha` multiplies every
    // colour's alpha after `recolor` ran. A `shadow` draws its copies behind the glyphs.
    void Draw(const Text& label, const UiRect& rect, float canvasToPixels, const glm::mat4& canvasToClip,
              float alpha, const VertexColorHook& recolor = {}, const TextShadow* shadow = nullptr);

    // The size in canvas pixels the label takes at its font size, wrapped at `maxWidth`
    // (0 or less: no wrapping). Needs no GL context.
    glm::vec2 Measure(const Text& label, float maxWidth);

    FontLibrary& fonts() { return *fonts_; }
    // Font names labels asked for that could not be found (they draw in the default font).
    const std::set<std::string>& missingFonts() const { return missingFonts_; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    // The label's font; the default one when it names none or one that cannot be had.
    Font* ResolveFont(const std::string& name);
    // The label's shaped text from the cache, in the label's current colours.
    TextLayoutCache::Entry& Shaped(const Text& label, const Font& font);
    void EnsureIndices(std::size_t quads);

    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<TextLayoutCache> layouts_;
    std::unique_ptr<ShaderProgram> program_;
    std::set<std::string> missingFonts_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec4> colors_;
    std::vector<Vertex> vertices_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCapacity_ = 0;
    GLint uCanvasToClip_ = -1, uAtlas_ = -1;
};

} // namespace zarnivo
