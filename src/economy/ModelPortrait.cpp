#include "economy/ModelPortrait.h"

#include "engine/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ViewCapture.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <memory>
#include <vector>

namespace zarnivo {

namespace {

// Far from the track, the page previews and the other list models, so the model is
// alone in the frame.
const glm::vec3 kStudioShift(400.0f, 0.0f, 0.0f);
// The camera stands this far in front of the model's box.
constexpr float kDistance = 10.0f;

void Grow(const GameObject& object, bool& any, glm::vec3& lo, glm::vec3& hi) {
    if (!object.activeSelf()) return;
    if (const auto* mesh = object.GetComponent<MeshRenderer>(); mesh && mesh->enabled()) {
        // Every shape is a unit shape about its object's origin: its corners bound it.
        const glm::mat4& m = object.transform().localToWorld();
        const glm::vec3 centre(m[3]);
        glm::vec3 half(0.0f);
        for (int axis = 0; axis < 3; ++axis) half += glm::abs(glm::vec3(m[axis])) * 0.5f;
        lo = any ? glm::min(lo, centre - half) : centre - half;
        hi = any ? glm::max(hi, centre + half) : centre + half;
        any = true;
    }
    for (const GameObject* child : object.children()) Grow(*child, any, lo, hi);
}

} // namespace

bool ModelPortrait::MeshBounds(const GameObject& model, glm::vec3& lo, glm::vec3& hi) {
    bool any = false;
    Grow(model, any, lo, hi);
    return any;
}

PictureRef ModelPortrait::Take(GameObject& model, GameObject& studio, int size) {
    ViewCapture* capture = ViewCapture::Current();
    Camera* camera = studio.GetComponent<Camera>();
    if (!capture || !camera || size <= 0) return nullptr;
    glm::vec3 lo, hi;
    if (!MeshBounds(model, lo, hi)) return nullptr;

    const glm::vec3 home = model.transform().position();
    model.transform().SetPosition(home + kStudioShift);
    lo += kStudioShift;
    hi += kStudioShift;
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const glm::vec3 extent = hi - lo;
    camera->orthographic = true;
    camera->orthographicSize = std::max(extent.x, extent.y) * 0.55f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = kDistance * 2.0f + extent.z;
    camera->plainBackground = true;
    camera->backgroundColor = {kKey[0] / 255.0f, kKey[1] / 255.0f, kKey[2] / 255.0f, 1.0f};
    // Looking along +z at the front of the box (heroes face the camera turned to -z).
    studio.transform().SetPosition({centre.x, centre.y, lo.z - kDistance});
    studio.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});

    std::vector<std::uint8_t> rgb;
    const bool taken = capture->Capture(studio, size, size, rgb);
    model.transform().SetPosition(home);
    if (!taken || rgb.size() != static_cast<std::size_t>(size * size * 3)) return nullptr;

    auto picture = std::make_shared<Picture>();
    picture->width = picture->height = size;
    picture->rgba.resize(static_cast<std::size_t>(size * size * 4));
    for (std::size_t i = 0, o = 0; i < rgb.size(); i += 3, o += 4) {
        const bool key = rgb[i] == kKey[0] && rgb[i + 1] == kKey[1] && rgb[i + 2] == kKey[2];
        picture->rgba[o] = rgb[i];
        picture->rgba[o + 1] = rgb[i + 1];
        picture->rgba[o + 2] = rgb[i + 2];
        picture->rgba[o + 3] = key ? 0 : 255;
    }
    return picture;
}

} // namespace zarnivo
