#pragma once

namespace zarnivo {

class ComponentRegistry;

// The track, its tiles, obstacles and pickups, the sky and the world effects.
void RegisterWorldComponents(ComponentRegistry& registry);

} // namespace zarnivo
