#include "engine/graphics/Camera.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace zarnivo {

glm::mat4 Camera::ViewMatrix() const {
    // Rigid part of the transform only: a scaled camera object must not stretch the view.
    const Transform& t = transform();
    const glm::mat4 rotation = glm::mat4_cast(t.rotation());
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * rotation;
    // The object looks down +z; camera space looks down −z.
    cameraToWorld = cameraToWorld * glm::translate(glm::mat4(1.0f), viewShake);
    if (viewRoll != 0.0f)
        cameraToWorld = cameraToWorld * glm::rotate(glm::mat4(1.0f), glm::radians(viewRoll), glm::vec3(0, 0, 1));
    cameraToWorld = cameraToWorld * glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    aspect = std::max(aspect, 1e-4f);
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
}

} // namespace zarnivo
