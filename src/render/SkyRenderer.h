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
// the opaque world, so only the pixels left empty pay for it; it writes no depth. Below the
// horizon it is the haze colour the picture is cleared to.
class SkyRenderer {
public:
    SkyRenderer() = default;
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;
    ~SkyRenderer();

    // Needs a current GL context.
    bool Init(std::string& error);
    // The colour at and below the horizon, which the picture is cleared to before the
    // world and the sky are drawn.
    static glm::vec4 Horizon(const glm::vec4& zenith, const RenderSettings& settings);
    // `view` and `projection` of the camera; its position does not matter, the sky is infinitely far.
    void Render(const glm::mat4& view, const glm::mat4& projection, const glm::vec4& zenith,
                const RenderSettings& settings);

private:
    ShaderProgram program_;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    GLsizei indexCount_ = 0;
    GLint uViewProjection_ = -1, uZenith_ = -1, uHorizon_ = -1, uRotation_ = -1;
};

} // namespace zarnivo
