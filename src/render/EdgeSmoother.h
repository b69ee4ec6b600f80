#pragma once

#include "render/RenderTarget.h"
#include "render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <string>

namespace zarnivo {

// Smooths the stair-stepped edges of the world in one pass over the finished picture:
// where the brightness steps across a pixel, it is blended along the edge's direction.
// On a software renderer this costs far less than several samples per pixel, yet still
// about as much as the world itself, so it is kept for the high effects level.
//
// Begin sends the drawing into an offscreen picture of the frame's size; End puts it,
// smoothed, into the framebuffer that was bound at Begin (the interface is drawn after,
// crisp). Needs a current GL context.
class EdgeSmoother {
public:
    EdgeSmoother() = default;
    EdgeSmoother(const EdgeSmoother&) = delete;
    EdgeSmoother& operator=(const EdgeSmoother&) = delete;
    ~EdgeSmoother();

    bool Init(std::string& error);
    // False when no offscreen picture of that size can be had: draw straight on then.
    bool Begin(int width, int height);
    void End();

private:
    ShaderProgram program_;
    RenderTarget picture_;
    GLuint emptyVao_ = 0;
    GLint previous_ = 0;
    GLint uScene_ = -1, uTexel_ = -1;
};

} // namespace zarnivo
