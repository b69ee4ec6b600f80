#pragma once

#include "render/Frustum.h"
#include "render/MeshLibrary.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace zarnivo {

class GameObject;
class Scene;
struct RenderSettings;

// What one instance of a shape needs on the GPU.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;
};

// The meshes of a scene that a camera can see, grouped for one instanced draw per shape
// and handedness (a mirrored object's triangles turn the other way). Objects that are
// short along z, or any object when the world is flat, use the one-piece shapes.
class DrawList {
public:
    static constexpr int kShapes = MeshLibrary::kShapeCount;

    void Clear();
    // Every active, enabled MeshRenderer of the scene whose world bounds — moved the way
    // the curved world moves them — meet the view volume.
    void Collect(const Scene& scene, const glm::mat4& viewProjection, const RenderSettings& settings);

    const std::vector<MeshInstance>& Batch(int shape, bool mirrored) const {
        return batches_[static_cast<std::size_t>(shape * 2 + (mirrored ? 1 : 0))];
    }
    int visibleCount() const { return visible_; }
    int culledCount() const { return culled_; }

private:
    void Walk(const GameObject& object, const Frustum& frustum, const RenderSettings& settings);

    std::array<std::vector<MeshInstance>, kShapes * 2> batches_;
    int visible_ = 0;
    int culled_ = 0;
};

} // namespace zarnivo
