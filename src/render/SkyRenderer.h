#pragma once

#include "render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace zarnivo {

struct RenderSettings;

// The sky behind the world: a dome from the camera's background colour overhead down to
// the fog colour at the horizon (so far geometry fades into it), with soft bands of cloud
// that turn with `RenderSettings::skyRotation`. It lies at the far plane and is drawn after
// the opaque world, so only the pixels left empty pay for it; it writes no depth.
class SkyRenderer {
public:
    SkyRenderer() = default;
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;
    ~SkyRenderer();

    // Needs a current GL context.
    bool Init(std::string& error);
    // `view` and `projection` of the camera; its position does not matter, the sky is infinitely far.
    void Render(const glm::mat4& view, const glm::mat4& projection, const glm::vec4& zenith,
                const RenderSettings& settings);

private:
    ShaderProgram program_;
    GLuint vao_ = 0;
    GLint uInverseViewProjection_ = -1, uZenith_ = -1, uHorizon_ = -1, uRotation_ = -1;
};

} // namespace zarnivo
