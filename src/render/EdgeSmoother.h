#pragma once

#include "render/RenderTarget.h"
#include "render/ShaderProgram.h"

#include <chrono>
#include <cstdint>
#include <epoxy/gl.h>
#include <string>
#include <vector>

namespace zarnivo {

// Smooths the stair-stepped edges of the world in one pass over the finished picture:
// where the brightness steps across a pixel, the pixel is blended with its neighbour across
// the edge, by how far along the edge's stair it sits (so long, shallow edges ramp evenly)
// or, for specks and thin poles, by how much it stands out.
//
// On a graphics card this runs as a shader. On a software renderer the "card" is the
// processor, and a shader pays for every pixel the same (it cannot skip the flat ones, and
// each texture read costs as much as drawing the pixel), so there the picture is read back,
// smoothed by the game's own code over a few threads (flat pixels cost a comparison; only
// edges are worked on) and put back, at a small part of the shader's cost.
//
// It is also where the screen's 3D view may be drawn smaller than the screen (when frames
// run late) and scaled up on the way to it.
//
// Begin sends the drawing into an offscreen picture; End puts it, smoothed and scaled up,
// into the framebuffer that was bound at Begin (the interface is drawn after, crisp and at
// full size). Needs a current GL context.
class EdgeSmoother {
public:
    enum class Path { shader, processor };

    EdgeSmoother() = default;
    EdgeSmoother(const EdgeSmoother&) = delete;
    EdgeSmoother& operator=(const EdgeSmoother&) = delete;
    ~EdgeSmoother();

    // Picks the processor path on a software renderer, the shader otherwise.
    bool Init(std::string& error);
    Path path() const { return path_; }
    void UsePath(Path path) { path_ = path; }
    // For a screen of width × height, the view drawn at `share` of its size (1: full size),
    // smoothed or not. False when there is nothing to do on the way (full size, not
    // smoothed) or no offscreen picture can be had: draw straight on then.
    bool Begin(int width, int height, bool smooth, float share = 1.0f);
    // The size to draw the view at after a true Begin.
    int viewWidth() const { return viewWidth_; }
    int viewHeight() const { return viewHeight_; }
    // The seconds the view took to draw, where that is known without waiting for it (the
    // processor path reads it back anyway), else 0.
    double End();

    // The processor's filter over RGBA pixels, rows [rowBegin, rowEnd) of `out` from `in`
    // (both width × height); `luma` holds every pixel's brightness (see Brightness).
    static void Smooth(const std::uint8_t* in, const std::uint8_t* luma, std::uint8_t* out, int width, int height,
                       int rowBegin, int rowEnd);
    static void Brightness(const std::uint8_t* in, std::uint8_t* luma, std::size_t pixels);
    // Scales an RGBA picture of inWidth × inHeight to outWidth × outHeight (bilinear, pixel
    // centres on pixel centres), rows [rowBegin, rowEnd) of `out` counted like the input's
    // (from the bottom, as GL reads them), written BGRA and top row first.
    static void ScaleToBgra(const std::uint8_t* in, int inWidth, int inHeight, std::uint8_t* out, int outWidth,
                            int outHeight, int rowBegin, int rowEnd);

private:
    double EndOnProcessor();
    // Copies the view to the framebuffer of Begin, scaled to the screen's size.
    void Present(GLenum filter);

    Path path_ = Path::shader;
    ShaderProgram program_;
    RenderTarget picture_;
    // The processor's finished view at the screen's size, in the window's channel order.
    RenderTarget screen_;
    GLuint emptyVao_ = 0;
    GLint previous_ = 0;
    GLint uScene_ = -1, uTexel_ = -1;
    bool smooth_ = false, scaled_ = false;
    int viewWidth_ = 0, viewHeight_ = 0, screenWidth_ = 0, screenHeight_ = 0;
    std::chrono::steady_clock::time_point began_;
    std::vector<std::uint8_t> frame_, luma_, smoothed_, screenPixels_;
    int threads_ = 1;
};

} // namespace zarnivo
