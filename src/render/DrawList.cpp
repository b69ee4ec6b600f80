#include "render/DrawList.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "render/MeshLibrary.h"

#include <algorithm>
#include <glm/mat3x3.hpp>

namespace zarnivo {

namespace {
// The world box around a local box carried by a transform.
void WorldBounds(const glm::mat4& m, const glm::vec3& lo, const glm::vec3& hi, glm::vec3& outLo,
                 glm::vec3& outHi) {
    const glm::vec3 centre = glm::vec3(m * glm::vec4((lo + hi) * 0.5f, 1.0f));
    const glm::vec3 half = (hi - lo) * 0.5f;
    glm::vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(m[axis])) * half[axis];
    outLo = centre - extent;
    outHi = centre + extent;
}
} // namespace

void DrawList::Clear() {
    for (auto& b : batches_) b.clear();
    for (auto& c : casters_) c.clear();
    for (auto& d : depths_) d.clear();
    visible_ = culled_ = 0;
}

void DrawList::Collect(const Scene& scene, const glm::mat4& viewProjection, const RenderSettings& settings) {
    Clear();
    const Frustum frustum(viewProjection);
    depthRow_ =
        glm::vec4(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3], viewProjection[3][3]);
    for (const GameObject* root : scene.roots())
        if (root->activeInHierarchy()) Walk(*root, frustum, settings);
    for (int shape = 0; shape < kShapes; ++shape)
        for (bool mirrored : {false, true}) SortFarthestFirst(Slot(shape, mirrored, true));
}

void DrawList::SortFarthestFirst(std::size_t slot) {
    std::vector<MeshInstance>& batch = batches_[slot];
    const std::vector<float>& depth = depths_[slot];
    if (batch.size() < 2) return;
    order_.resize(batch.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Stable, so equally deep instances keep the scene's order and frames repeat exactly.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
    sorted_.clear();
    for (std::size_t i : order_) sorted_.push_back(batch[i]);
    batch.swap(sorted_);
}

void DrawList::Walk(const GameObject& object, const Frustum& frustum, const RenderSettings& settings) {
    if (const auto* mr = object.GetComponent<MeshRenderer>(); mr && mr->enabled()) {
        int shape = MeshLibrary::IndexOf(mr->mesh);
        if (shape >= 0) {
            const MeshData& mesh = MeshLibrary::All()[static_cast<std::size_t>(shape)];
            const glm::mat4& model = object.transform().localToWorld();
            glm::vec3 lo, hi;
            WorldBounds(model, mesh.boundsMin, mesh.boundsMax, lo, hi);
            shape = MeshLibrary::CutFor(shape, settings.curvedWorld ? hi.z - lo.z : 0.0f);
            // The bend grows with depth, so its extremes over the box are at the box's ends.
            const glm::vec3 a = settings.BendOffset(lo.z), b = settings.BendOffset(hi.z);
            lo += glm::min(a, b);
            hi += glm::max(a, b);
            if (frustum.Intersects(lo, hi)) {
                const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
                const bool seeThrough = mr->color.a < 1.0f;
                const std::size_t slot = Slot(shape, mirrored, seeThrough);
                batches_[slot].push_back({model, mr->color, mr->emission});
                if (mr->castShadow && !seeThrough)
                    casters_[static_cast<std::size_t>(shape)].push_back({model, mr->color, mr->emission});
                if (seeThrough)
                    depths_[slot].push_back(glm::dot(depthRow_, glm::vec4((lo + hi) * 0.5f, 1.0f)));
                ++visible_;
            } else {
                ++culled_;
            }
        }
    }
    for (const GameObject* child : object.children())
        if (child->activeInHierarchy()) Walk(*child, frustum, settings);
}

} // namespace zarnivo
