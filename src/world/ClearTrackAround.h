#pragma once

#include <glm/vec3.hpp>

namespace zarnivo {

class Scene;

// Clears the track within `radius` of `center` so the hero gets a clean restart: obstacles
// (unless marked never to be cleared) and pickups are reset and switched off; gates and
// tunnel markers steer the camera and the hoverbike, so they stay.
void ClearTrackAround(Scene& scene, const glm::vec3& center, float radius);

} // namespace zarnivo
