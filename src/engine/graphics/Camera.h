#pragma once

#include "engine/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace zarnivo {

// A view into the scene from its object's transform, looking down the object's +z. With a
// `targetTexture` name it draws into that picture instead of the screen (the small views).
class Camera final : public Component {
    ZARNIVO_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Cleared to the background colour only, even where the renderer draws a sky (a page
    // that shows a hero against its own colour).
    bool plainBackground = false;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height in world units
    std::string targetTexture;
    int depth = 0; // cameras draw in increasing depth
    // A shake of the picture only: moves the view by this much along the camera's own
    // right, up and forward axes and rolls it by `viewRoll` degrees, without moving the
    // object, so nothing that reads the camera's place sees it. Not scene data.
    glm::vec3 viewShake{0.0f};
    float viewRoll = 0.0f;

    // World to camera space, in the usual right-handed convention (looking down −z).
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space for a view of that width / height.
    glm::mat4 ProjectionMatrix(float aspect) const;

    static void describe(Fields<Camera>& f) {
        f.field("fieldOfView", &Camera::fieldOfView);
        f.field("nearClipPlane", &Camera::nearClipPlane);
        f.field("farClipPlane", &Camera::farClipPlane);
        f.field("backgroundColor", &Camera::backgroundColor);
        f.field("plainBackground", &Camera::plainBackground);
        f.field("orthographic", &Camera::orthographic);
        f.field("orthographicSize", &Camera::orthographicSize);
        f.field("targetTexture", &Camera::targetTexture);
        f.field("depth", &Camera::depth);
    }
};

} // namespace zarnivo
