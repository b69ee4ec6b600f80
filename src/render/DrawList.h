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
// and handedness (a mirrored object's triangles turn the other way). Each object is drawn
// in the coarsest cut its length along z allows; any object in one piece when the world
// is flat.
class DrawList {
public:
    static constexpr int kShapes = MeshLibrary::kShapeCount;

    void Clear();
    // Every active, enabled MeshRenderer of the scene whose world bounds — moved the way
    // the curved world moves them — meet the view volume.
    void Collect(const Scene& scene, const glm::mat4& viewProjection, const RenderSettings& settings);

    // See-through batches run farthest first, so each blends over what is behind it.
    const std::vector<MeshInstance>& Batch(int shape, bool mirrored, bool seeThrough = false) const {
        return batches_[Slot(shape, mirrored, seeThrough)];
    }
    // Opaque instances that cast the sun's shadow, whichever way they turn.
    const std::vector<MeshInstance>& Casters(int shape) const { return casters_[static_cast<std::size_t>(shape)]; }
    int visibleCount() const { return visible_; }
    int culledCount() const { return culled_; }

private:
    static std::size_t Slot(int shape, bool mirrored, bool seeThrough) {
        return static_cast<std::size_t>(shape * 4 + (mirrored ? 1 : 0) + (seeThrough ? 2 : 0));
    }
    void Walk(const GameObject& object, const Frustum& frustum, const RenderSettings& settings);
    void SortFarthestFirst(std::size_t slot);

    std::array<std::vector<MeshInstance>, kShapes * 4> batches_;
    std::array<std::vector<MeshInstance>, kShapes> casters_;
    std::array<std::vector<float>, kShapes * 4> depths_; // see-through instances' centres
    glm::vec4 depthRow_{0.0f};                           // gives a point's depth in view
    std::vector<std::size_t> order_;
    std::vector<MeshInstance> sorted_;
    int visible_ = 0;
    int culled_ = 0;
};

} // namespace zarnivo
