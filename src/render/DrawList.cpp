#include "render/DrawList.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/animation/Animation.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/physics/BoxCollider.h"
#include "render/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <numbers>
#include <string_view>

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

bool HasChild(const GameObject& object, std::string_view name) {
    for (const GameObject* child : object.children())
        if (child->name == name) return true;
    return false;
}

// A coin is the pickup whose first part is its disc.
bool IsCoin(const GameObject& object) {
    return !object.children().empty() && object.children().front()->name == "Disc";
}

// The strips a building used to carry for windows; the facade now paints its own.
bool IsWindowStrip(const GameObject& object) {
    return (object.name == "WindowsLow" || object.name == "WindowsHigh") && object.parent() &&
           DrawList::SurfaceOf(*object.parent()) == Surface::facade;
}

// Contact shadows lie just above the street, under the sun's shadows' plane.
constexpr float kBlobGround = 0.02f;
// How high above the street a thing may be and still darken it (fading on the way up).
constexpr float kBlobReach = 3.5f;
constexpr float kBlobStrength = 0.55f;
// Nothing wider or longer than a vehicle gets one (the street, walls, tunnel roofs).
constexpr float kBlobMaxWidth = 6.0f, kBlobMaxLength = 22.0f;
// A character's footprint, half across and half along.
constexpr float kCharacterHalfWidth = 0.75f, kCharacterHalfLength = 0.6f;
} // namespace

Surface DrawList::SurfaceOf(const GameObject& object) {
    const std::string& n = object.name;
    if (n == "Asphalt") return Surface::road;
    if (n == "WalkLeft" || n == "WalkRight" || n == "KerbLeft" || n == "KerbRight") return Surface::paving;
    if (HasChild(object, "WindowsLow")) return Surface::facade;
    if (HasChild(object, "Windscreen") || HasChild(object, "Doors") || n == "CarFront" || n == "Front")
        return Surface::vehicle;
    if (const GameObject* up = object.parent(); up && HasChild(*up, "LightLeft") &&
                                                (n == "Roof" || n == "WallLeft" || n == "WallRight"))
        return Surface::tunnel;
    return Surface::plain;
}

void DrawList::Clear() {
    for (auto& b : batches_) b.clear();
    for (auto& c : casters_) c.clear();
    for (auto& d : depths_) d.clear();
    blobs_.clear();
    visible_ = culled_ = 0;
}

void DrawList::Collect(const Scene& scene, const glm::mat4& viewProjection, const RenderSettings& settings) {
    Clear();
    const Frustum frustum(viewProjection);
    depthRow_ =
        glm::vec4(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3], viewProjection[3][3]);
    // Scaled time: a paused run's coins stand still with it.
    const double turns = scene.time().time * kCoinTurnsPerSecond;
    coinAngle_ = static_cast<float>((turns - std::floor(turns)) * 2.0 * std::numbers::pi);
    for (const GameObject* root : scene.roots())
        if (root->activeInHierarchy()) Walk(*root, frustum, settings, nullptr, false);
    for (int surface = 0; surface < kSurfaces; ++surface)
        for (int shape = 0; shape < kShapes; ++shape)
            for (bool mirrored : {false, true})
                SortFarthestFirst(Slot(shape, mirrored, true, static_cast<Surface>(surface)));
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

void DrawList::AddBlob(const glm::vec3& lo, const glm::vec3& hi, const Frustum& frustum,
                       const RenderSettings& settings) {
    const glm::vec2 size(hi.x - lo.x, hi.z - lo.z);
    if (size.x > kBlobMaxWidth || size.y > kBlobMaxLength || size.x <= 0.0f || size.y <= 0.0f) return;
    const float above = std::max(lo.y - kBlobGround, 0.0f);
    const float strength = kBlobStrength * (1.0f - std::min(above / kBlobReach, 1.0f));
    if (strength <= 0.01f) return;
    // A little wider than the thing, softer and smaller the higher it is.
    const float grow = 1.25f - 0.35f * std::min(above / kBlobReach, 1.0f);
    const glm::vec3 centre((lo.x + hi.x) * 0.5f, kBlobGround, (lo.z + hi.z) * 0.5f);
    const glm::vec3 half(size.x * 0.5f * grow, 0.0f, size.y * 0.5f * grow);
    const glm::vec3 bend = settings.BendOffset(centre.z);
    if (!frustum.Intersects(centre - half + bend - glm::vec3(0, 0.01f, 0), centre + half + bend + glm::vec3(0, 0.01f, 0)))
        return;
    glm::mat4 model = glm::translate(glm::mat4(1.0f), centre);
    model = glm::scale(model, {half.x * 2.0f, 1.0f, half.z * 2.0f});
    blobs_.push_back({model, {0, 0, 0, strength}, glm::vec4(0.0f)});
}

void DrawList::Walk(const GameObject& object, const Frustum& frustum, const RenderSettings& settings,
                    const glm::mat4* spin, bool inCharacter) {
    glm::mat4 coinSpin;
    if (!spin && IsCoin(object)) {
        // About the coin's own upright axis; neighbours a step apart along the track turn
        // a little apart, so a line of coins ripples instead of flashing all at once.
        const glm::vec3 at = object.transform().position();
        const float angle = coinAngle_ + at.z * 0.12f;
        coinSpin = glm::translate(glm::mat4(1.0f), at) * glm::rotate(glm::mat4(1.0f), angle, {0, 1, 0}) *
                   glm::translate(glm::mat4(1.0f), -at);
        spin = &coinSpin;
    }
    if (!inCharacter && object.GetComponent<Animation>()) {
        inCharacter = true;
        const glm::vec3 feet = object.transform().position();
        const glm::vec3 half(kCharacterHalfWidth, 0.0f, kCharacterHalfLength);
        AddBlob(feet - half, feet + half, frustum, settings);
    } else if (!inCharacter) {
        if (const auto* box = object.GetComponent<BoxCollider>(); box && box->enabled()) {
            const Bounds b = box->bounds();
            AddBlob(b.min(), b.max(), frustum, settings);
        }
    }
    if (const auto* mr = object.GetComponent<MeshRenderer>(); mr && mr->enabled() && !IsWindowStrip(object)) {
        int shape = MeshLibrary::IndexOf(mr->mesh);
        if (shape >= 0) {
            const MeshData& mesh = MeshLibrary::All()[static_cast<std::size_t>(shape)];
            const glm::mat4 model = spin ? *spin * object.transform().localToWorld() : object.transform().localToWorld();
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
                const std::size_t slot = Slot(shape, mirrored, seeThrough, SurfaceOf(object));
                batches_[slot].push_back({model, mr->color, mr->emission});
                if (mr->castShadow && !seeThrough)
                    casters_[static_cast<std::size_t>(shape * 2 + (mirrored ? 1 : 0))].push_back(
                        {model, mr->color, mr->emission});
                if (seeThrough)
                    depths_[slot].push_back(glm::dot(depthRow_, glm::vec4((lo + hi) * 0.5f, 1.0f)));
                ++visible_;
            } else {
                ++culled_;
            }
        }
    }
    for (const GameObject* child : object.children())
        if (child->activeInHierarchy()) Walk(*child, frustum, settings, spin, inCharacter);
}

} // namespace zarnivo
