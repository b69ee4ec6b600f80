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
    visible_ = culled_ = 0;
}

void DrawList::Collect(const Scene& scene, const glm::mat4& viewProjection, const RenderSettings& settings) {
    Clear();
    const Frustum frustum(viewProjection);
    for (const GameObject* root : scene.roots())
        if (root->activeInHierarchy()) Walk(*root, frustum, settings);
}

void DrawList::Walk(const GameObject& object, const Frustum& frustum, const RenderSettings& settings) {
    if (const auto* mr = object.GetComponent<MeshRenderer>(); mr && mr->enabled()) {
        int shape = MeshLibrary::IndexOf(mr->mesh);
        if (shape >= 0) {
            const MeshData& mesh = MeshLibrary::All()[static_cast<std::size_t>(shape)];
            const glm::mat4& model = object.transform().localToWorld();
            glm::vec3 lo, hi;
            WorldBounds(model, mesh.boundsMin, mesh.boundsMax, lo, hi);
            if (!settings.curvedWorld || hi.z - lo.z <= MeshLibrary::kShortLength)
                shape = MeshLibrary::OnePieceOf(shape);
            // The bend grows with depth, so its extremes over the box are at the box's ends.
            const glm::vec3 a = settings.BendOffset(lo.z), b = settings.BendOffset(hi.z);
            lo += glm::min(a, b);
            hi += glm::max(a, b);
            if (frustum.Intersects(lo, hi)) {
                const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
                batches_[static_cast<std::size_t>(shape * 2 + (mirrored ? 1 : 0))].push_back(
                    {model, mr->color, mr->emission});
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
