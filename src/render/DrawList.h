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

// The painted detail a surface gets in the shaders instead of a flat fill: windows and
// doors on buildings, worn asphalt, paving joints, vehicle fronts, the tunnel's ceiling
// lights. Each is its own shader program, so plain surfaces pay nothing for it.
enum class Surface { plain, facade, road, paving, vehicle, tunnel };

// The meshes of a scene that a camera can see, grouped for one instanced draw per shape,
// surface and handedness (a mirrored object's triangles turn the other way). Each object
// is drawn in the coarsest cut its length along z allows; any object in one piece when the
// world is flat. Coins spin about their upright axis as they are drawn (the game's own
// coins stand still), and the people, vehicles and pickups get a soft contact shadow.
class DrawList {
public:
    static constexpr int kShapes = MeshLibrary::kShapeCount;
    static constexpr int kSurfaces = 6;
    // Turns a second of a spinning coin.
    static constexpr float kCoinTurnsPerSecond = 0.6f;

    void Clear();
    // Every active, enabled MeshRenderer of the scene whose world bounds — moved the way
    // the curved world moves them — meet the view volume.
    void Collect(const Scene& scene, const glm::mat4& viewProjection, const RenderSettings& settings);

    // See-through batches run farthest first, so each blends over what is behind it.
    const std::vector<MeshInstance>& Batch(int shape, bool mirrored, bool seeThrough = false,
                                           Surface surface = Surface::plain) const {
        return batches_[Slot(shape, mirrored, seeThrough, surface)];
    }
    // Opaque instances that cast the sun's shadow.
    const std::vector<MeshInstance>& Casters(int shape, bool mirrored) const {
        return casters_[static_cast<std::size_t>(shape * 2 + (mirrored ? 1 : 0))];
    }
    // Contact shadows: a unit square on the street (x, z) under each, its strength in colour.a.
    const std::vector<MeshInstance>& Blobs() const { return blobs_; }
    int visibleCount() const { return visible_; }
    int culledCount() const { return culled_; }

    // Which painted detail an object's mesh gets, from the parts the city is built of.
    static Surface SurfaceOf(const GameObject& object);

private:
    static std::size_t Slot(int shape, bool mirrored, bool seeThrough, Surface surface) {
        return static_cast<std::size_t>(((static_cast<int>(surface) * kShapes + shape) * 2 + (mirrored ? 1 : 0)) * 2 +
                                        (seeThrough ? 1 : 0));
    }
    void Walk(const GameObject& object, const Frustum& frustum, const RenderSettings& settings,
              const glm::mat4* spin, bool inCharacter);
    void AddBlob(const glm::vec3& lo, const glm::vec3& hi, const Frustum& frustum, const RenderSettings& settings);
    void SortFarthestFirst(std::size_t slot);

    static constexpr std::size_t kSlots = static_cast<std::size_t>(kSurfaces * kShapes * 4);
    std::array<std::vector<MeshInstance>, kSlots> batches_;
    std::array<std::vector<MeshInstance>, kShapes * 2> casters_;
    std::array<std::vector<float>, kSlots> depths_; // see-through instances' centres
    std::vector<MeshInstance> blobs_;
    glm::vec4 depthRow_{0.0f}; // gives a point's depth in view
    float coinAngle_ = 0.0f;   // radians, this frame's turn of the coins
    std::vector<std::size_t> order_;
    std::vector<MeshInstance> sorted_;
    int visible_ = 0;
    int culled_ = 0;
};

} // namespace zarnivo
