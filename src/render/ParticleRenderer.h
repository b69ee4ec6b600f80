#pragma once

#include "render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace zarnivo {

class GameObject;
class Scene;
struct RenderSettings;

// Draws the particles of every playing ParticleSystem of a scene as round, soft sprites
// that face the camera, blended over what is drawn (after the opaque meshes: they test
// depth but do not write it). A particle fades out over its life and is bent by the
// curved world like the ground under it.
class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;
    ~ParticleRenderer();

    // Needs a current GL context.
    bool Init(std::string& error);
    void Render(const Scene& scene, const glm::mat4& view, const glm::mat4& projection,
                const RenderSettings& settings);

    // Sprites drawn by the last Render.
    int drawnCount() const { return static_cast<int>(sprites_.size()); }

private:
    struct Sprite {
        glm::vec4 centreSize; // world position, size
        glm::vec4 color;
    };
    void Collect(const GameObject& object);

    ShaderProgram program_;
    GLuint vao_ = 0, corners_ = 0, instances_ = 0;
    GLsizeiptr capacity_ = 0; // bytes
    std::vector<Sprite> sprites_;
    GLint uView_ = -1, uProjection_ = -1, uBend_ = -1, uBendScale_ = -1;
};

} // namespace zarnivo
